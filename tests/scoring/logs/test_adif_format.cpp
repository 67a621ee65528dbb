// Tests of the text form of ADIF: the scanner of its fields and marks, and its bands, modes,
// dates and times.
#include "scoring/logs/adif_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/definition/utc_minute.h"

namespace logwer {
namespace {

// The events of text fed in the pieces given, written "NAME=value", "EOH", "EOR", "bad <...>".
std::vector<std::string> Events(std::initializer_list<std::string_view> pieces,
                                bool* inData = nullptr) {
  TAdifScanner scanner;
  std::vector<std::string> events;
  for (const std::string_view piece : pieces) {
    scanner.Feed(piece, [&](const TAdifScanner::TEvent& event) {
      switch (event.Kind) {
        case TAdifScanner::TEventKind::kField:
          events.push_back(std::string(event.Name) + "=" + std::string(event.Value) +
                           (event.Cut ? " (cut)" : ""));
          break;
        case TAdifScanner::TEventKind::kEndOfHeader:
          events.push_back("EOH");
          break;
        case TAdifScanner::TEventKind::kEndOfRecord:
          events.push_back("EOR");
          break;
        case TAdifScanner::TEventKind::kBadSpecifier:
          events.push_back("bad " + std::string(event.Value));
          break;
      }
    });
  }
  if (inData != nullptr) {
    *inData = scanner.InData();
  }
  return events;
}

using Texts = std::vector<std::string>;

TEST(AdifScannerTest, ReadsFieldsByTheirLengthsWhateverTheyHold) {
  EXPECT_EQ(Events({"Exported by a logger <3:x>\n<adif_ver:5>3.1.4 <EOH>\n",
                    "<CALL:6>DL1ABC<qso_date:8:D>20240907 <COMMENT:9><EOR> \nhi<eor>\n"}),
            (Texts{"bad <3:x>", "ADIF_VER=3.1.4", "EOH", "CALL=DL1ABC", "QSO_DATE=20240907",
                   "COMMENT=<EOR> \nhi", "EOR"}));
  // Pieces may end anywhere, and an empty field is a field.
  EXPECT_EQ(Events({"<CA", "LL:6>DL", "1ABC <NAME:0><e", "or>"}),
            (Texts{"CALL=DL1ABC", "NAME=", "EOR"}));
}

TEST(AdifScannerTest, TellsWhatIsNoSpecifierAndWhereTheTextEndsInsideAField) {
  EXPECT_EQ(Events({"<CALL:x>DL1ABC <b>bold</b> <CALL 6>"}),
            (Texts{"bad <CALL:x>", "bad <b>", "bad </b>", "bad <CALL 6>"}));
  EXPECT_EQ(Events({"<CALL:6>DL1ABC <COMMENT:"}), (Texts{"CALL=DL1ABC"}));
  bool inData = false;
  EXPECT_EQ(Events({"<CALL:6>DL1"}, &inData), Texts{});
  EXPECT_TRUE(inData);
}

// A value is kept to its first bytes, whatever the length a specifier claims.
TEST(AdifScannerTest, KeepsAValueBoundedAndReadsOnAfterIt) {
  const std::string longValue(TAdifScanner::kMaxValue + 10, 'x');
  const Texts events = Events(
      {"<COMMENT:" + std::to_string(longValue.size()) + ">", longValue, "<CALL:6>DL1ABC<EOR>"});
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0], "COMMENT=" + std::string(TAdifScanner::kMaxValue, 'x') + " (cut)");
  EXPECT_EQ(events[1], "CALL=DL1ABC");
  bool inData = false;
  EXPECT_EQ(Events({"<COMMENT:999999999>short"}, &inData), Texts{});
  EXPECT_TRUE(inData);
}

TEST(AdifFormatTest, BandsModesDatesAndTimes) {
  const std::pair<const char*, std::optional<TCabrilloBand>> bands[] = {
      {"20m", TCabrilloBand::k20M},   {"2M", TCabrilloBand::k2M},   {"70cm", TCabrilloBand::k432},
      {"23CM", TCabrilloBand::k1_2G}, {"3cm", TCabrilloBand::k10G}, {"1.25m", TCabrilloBand::k222},
      {"60m", std::nullopt},          {"144", std::nullopt},
  };
  for (const auto& [band, expected] : bands) {
    EXPECT_EQ(AdifBandOf(band), expected) << band;
  }
  const std::pair<const char*, std::optional<TMode>> modes[] = {
      {"CW", TMode::kCW},  {"SSB", TMode::kPH}, {"usb", TMode::kPH},
      {"AM", TMode::kPH},  {"FM", TMode::kFM},  {"RTTY", TMode::kRY},
      {"FT8", TMode::kDG}, {"PSK", TMode::kDG}, {"", std::nullopt},
  };
  for (const auto& [mode, expected] : modes) {
    EXPECT_EQ(AdifModeOf(mode), expected) << mode;
  }
  EXPECT_EQ(AdifMidnight("20240907"), UtcMinute(2024, 9, 7, 0, 0));
  EXPECT_FALSE(AdifMidnight("240907"));
  EXPECT_FALSE(AdifMidnight("19691231"));
  EXPECT_EQ(AdifMinuteOfDay("1402"), 842);
  EXPECT_EQ(AdifMinuteOfDay("140259"), 842);
  EXPECT_FALSE(AdifMinuteOfDay("140260"));
  EXPECT_FALSE(AdifMinuteOfDay("14025"));
}

TEST(AdifFormatTest, KnowsAdifByItsMarks) {
  for (const char* line : {"<CALL:6>DL1ABC", "header text <adif_ver:5>3.1.4", "<EOH>", "x <eor>"}) {
    EXPECT_TRUE(HoldsAdif(line)) << line;
  }
  for (const char* line : {"QSO: 3512 CW 2024-09-07 1402 SP1AAA 599 1 SP2BBB 599 4", "<html>",
                           "<b:>", "a < b: 3", "<CALL:>"}) {
    EXPECT_FALSE(HoldsAdif(line)) << line;
  }
}

}  // namespace
}  // namespace logwer
