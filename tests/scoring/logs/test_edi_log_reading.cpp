// Tests of the reading of EDI (REG1TEST) logs: the header, the records as contacts, every finding
// of a bad line, and the logger's own points, marks and count of records held against the rules'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/country_file_fixture.h"
#include "scoring/definition/utc_minute.h"
#include "scoring/logs/log_reading_fixture.h"

namespace logwer {
namespace {

using testing::FileOf;
using testing::Finding;
using testing::FindingTexts;
using testing::TLogReading;
using testing::VhfContest;
using Texts = std::vector<std::string>;

// SP9XYZ in JO90SK on 145 MHz: the header to line 10, the records from line 11.
Texts Header(const std::string& records = "2") {
  return {"[REG1TEST;1]",        "TName=VHF",
          "PCall=SP9XYZ",        "PWWLo=JO90SK",
          "PSect=SINGLE",        "PBand=145 MHz",
          "CToSc=672",           "[Remarks]",
          "A remark; no record", "[QSORecords;" + records + "]"};
}
const std::string kSp6abc = "240907;1402;SP6ABC;1;59;001;59;004;;JO80LR;186;;N;;";
const std::string kDl1abc = "240907;1410;DL1ABC;2;599;002;579;012;;jo62qm;486;;N;;";

Texts With(Texts lines, const Texts& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(EdiLogReadingTest, ReadsTheHeaderAndEachRecordAsAContact) {
  TLogReading reading(VhfContest());
  const TParsedLog log =
      reading.Read(FileOf(With(Header(), {kSp6abc, kDl1abc, "[END;test]"})), "SP9XYZ.edi");
  ASSERT_EQ(log.Rejection, TRejection::kNone);
  EXPECT_EQ(FindingTexts(log), Texts{});
  EXPECT_EQ(log.Call, "SP9XYZ");
  EXPECT_EQ(log.ClaimedScore, 672U);
  for (const auto& [tag, value] :
       std::vector<std::pair<std::string, std::string>>{{"CALLSIGN", "SP9XYZ"},
                                                        {"CATEGORY-BAND", "2M"},
                                                        {"CATEGORY-OPERATOR", "SINGLE-OP"},
                                                        {"GRID-LOCATOR", "JO90SK"},
                                                        {"PSECT", "SINGLE"},
                                                        {"TNAME", "VHF"},
                                                        {"REMARKS", "A remark; no record"}}) {
    ASSERT_NE(log.Tag(tag), nullptr) << tag;
    EXPECT_EQ(log.Tag(tag)->Value, value) << tag;
  }
  ASSERT_EQ(log.Contacts.Contacts.size(), 2U);
  const TContact& second = log.Contacts.Contacts[1];
  EXPECT_EQ(second.Line, 12U);
  EXPECT_EQ(second.BandOf(), TCabrilloBand::k2M);
  EXPECT_EQ(second.ModeOf(), TMode::kCW);
  EXPECT_EQ(second.Minute, *UtcMinute(2024, 9, 7, 14, 10));
  EXPECT_EQ(reading.Names().Text(second.WorkedCall), "DL1ABC");
  EXPECT_EQ(second.State, TContactState::kValid);
  // The own locator stands in the sent slot of every contact, the worked one's received.
  EXPECT_EQ(reading.SlotText(log, 1, 2), "JO90SK");
  EXPECT_EQ(reading.SlotText(log, 1, 5), "JO62QM");
  EXPECT_EQ(log.Contacts.KeysOf(1)[4], 13U);  // serial 012, a number
  EXPECT_EQ(log.Contacts.Contacts[0].ModeOf(), TMode::kPH);
}

// Known by its content, however it is named, ended or encoded.
TEST(EdiLogReadingTest, IsKnownByItsContentWhateverItsNameLineEndsOrEncoding) {
  const Texts lines = With(Header(), {kSp6abc, kDl1abc});
  std::string utf16 = "\xFF\xFE";
  for (const char c : FileOf(lines)) {
    utf16 += c;
    utf16 += '\0';
  }
  const std::pair<const char*, std::string> cases[] = {
      {"SP9XYZ.log", FileOf(lines)},
      {"SP9XYZ.cbr", FileOf(lines, "\n")},
      {"SP9XYZ.edi", "\xEF\xBB\xBF" + FileOf(lines, "\r")},
      {"sp9xyz.EDI", utf16},
  };
  TLogReading reading(VhfContest());
  for (const auto& [name, bytes] : cases) {
    const TParsedLog log = reading.Read(bytes, name);
    EXPECT_EQ(log.Rejection, TRejection::kNone) << name;
    EXPECT_EQ(FindingTexts(log), Texts{}) << name;
    EXPECT_EQ(log.Contacts.Contacts.size(), 2U) << name;
  }
  // A blank line before the first is no line of another format.
  EXPECT_EQ(reading.Read("\r\n" + FileOf(lines), "SP9XYZ.edi").Contacts.Contacts.size(), 2U);
}

TEST(EdiLogReadingTest, EveryBadRecordIsAFindingWithItsLineAndDoesNotCount) {
  struct TCase {
    std::string Record;
    TFindingKind Kind;
    std::string Finding;  // after the line and the kind
  };
  const TCase cases[] = {
      {"240931;1410;DL1ABC;2;599;002;579;012;;JO62QM;486;;;;", TFindingKind::kBadRecordField,
       "Date 240931 > YYMMDD"},
      {"240907;2460;DL1ABC;2;599;002;579;012;;JO62QM;486;;;;", TFindingKind::kBadRecordField,
       "Time 2460 > HHMM"},
      {"240907;1410;DL1ABC;S;599;002;579;012;;JO62QM;486;;;;", TFindingKind::kBadRecordField,
       "Mode S > 0-9"},
      {"240907;1410;DL1ABC;2;599;002;579;012;;JO62;486;;;;", TFindingKind::kShortLocator,
       "locator JO62 > AA00AA-RR99XX"},
      {"240907;1410;DL1ABC;2;599;002;579;012;;JO6;486;;;;", TFindingKind::kFieldMismatch,
       "locator JO6 > AA00AA-RR99XX"},
      {"240907;1410;DL1ABC;2;599;002;579;;;JO62QM;486;;;;", TFindingKind::kFieldMismatch,
       "serial > \\d{1,4}"},
      {"240907;1410;;2;599;002;579;012;;JO62QM;486;;;;", TFindingKind::kBadCall, ""},
      {"240907;1410;DL1ABC;2;599", TFindingKind::kNotEdiRecord, "5"},
      {"240908;1400;DL1ABC;2;599;002;579;012;;JO62QM;486;;;;", TFindingKind::kOutsidePeriods,
       "2024-09-08 1400"},
  };
  TLogReading reading(VhfContest());
  for (const TCase& c : cases) {
    const TParsedLog log = reading.Read(FileOf(With(Header(), {kSp6abc, c.Record})), "SP9XYZ.edi");
    EXPECT_EQ(FindingTexts(log), Texts{Finding(12, c.Kind, c.Finding)}) << c.Record;
    ASSERT_EQ(log.Contacts.Contacts.size(), 2U) << c.Record;
    EXPECT_EQ(log.Contacts.Contacts[1].State, TContactState::kInvalid) << c.Record;
    EXPECT_EQ(log.Contacts.Contacts[0].State, TContactState::kValid) << c.Record;
  }
}

TEST(EdiLogReadingTest, FindsWhatIsWrongWithTheHeaderAndTheLinesBetweenRecords) {
  TLogReading reading(VhfContest());
  // The call from the file's name where PCall is missing; a band that is none, for the header and
  // for each record; a section the contest does not know; lines of no part of the format.
  const Texts lines = {"[REG1TEST;1]", "PWWLo=JO90SK",      "PSect=Rookie", "PBand=100 MHz",
                       "CToSc=12a",    "not a header line", "[Extra]",      "[QSORecords;1]",
                       kSp6abc,        "[END;test]",        "after the end"};
  const TParsedLog log = reading.Read(FileOf(lines), "sp9xyz_144.edi");
  EXPECT_EQ(log.Call, "SP9XYZ");
  EXPECT_EQ(
      FindingTexts(log),
      (Texts{Finding(0, TFindingKind::kNoCallsign, "PCall SP9XYZ"),
             Finding(0, TFindingKind::kMissingCategory, "CATEGORY-BAND PBand="),
             Finding(3, TFindingKind::kCategoryNotPermitted, "PSect ROOKIE > SINGLE-OP, MULTI-OP"),
             Finding(4, TFindingKind::kBadRecordField,
                     "PBand 100 MHz > 145 MHz, 435 MHz, 1,3 GHz ..."),
             Finding(5, TFindingKind::kBadClaimedScore, "CToSc 12a"),
             Finding(6, TFindingKind::kNotEdiLine), Finding(7, TFindingKind::kNotEdiLine),
             Finding(9, TFindingKind::kBadRecordField,
                     "PBand 100 MHz > 145 MHz, 435 MHz, 1,3 GHz ..."),
             Finding(11, TFindingKind::kNotEdiLine)}));
  EXPECT_EQ(log.Contacts.Contacts[0].State, TContactState::kInvalid);
  const TParsedLog noName =
      reading.Read(FileOf({"[REG1TEST;1]", "PCall=?", "[QSORecords;0]"}), "log.edi");
  EXPECT_EQ(FindingTexts(noName)[0], Finding(0, TFindingKind::kNoCallsign, "PCall"));
  EXPECT_EQ(FindingTexts(noName)[3], Finding(2, TFindingKind::kBadCallsign, "PCall ?"));
}

TEST(EdiLogReadingTest, HoldsTheNumberOfRecordsAnnouncedAgainstTheRecords) {
  TLogReading reading(VhfContest());
  EXPECT_EQ(FindingTexts(reading.Read(FileOf(With(Header("3"), {kSp6abc, kDl1abc})), "a.edi")),
            Texts{Finding(10, TFindingKind::kRecordCountDiffers, "3 > 2")});
  EXPECT_EQ(FindingTexts(reading.Read(FileOf(With(Header("x"), {kSp6abc})), "a.edi")),
            Texts{Finding(10, TFindingKind::kBadRecordField, "QSORecords x > 0-999999")});
  Texts noRecords = Header();
  noRecords.pop_back();
  EXPECT_EQ(FindingTexts(reading.Read(FileOf(noRecords), "a.edi")),
            Texts{Finding(0, TFindingKind::kRecordCountDiffers, "> 0")});
  // A line too long to read is a record all the same.
  EXPECT_EQ(FindingTexts(reading.Read(
                FileOf(With(Header(), {kSp6abc, kDl1abc + std::string(5000, ';')})), "a.edi")),
            Texts{Finding(12, TFindingKind::kLineTooLong, "4096")});
}

// The logger's points and marks never count: a difference from the rules' is a finding.
TEST(EdiLogReadingTest, HoldsTheLoggersPointsAndMarksAgainstTheRules) {
  TLogReading reading(VhfContest());
  const TParsedLog log = reading.Read(
      FileOf(With(Header("5"),
                  {"240907;1402;SP6ABC;1;59;001;59;004;;JO80LR;187;;N;;",     // 186 by the rules
                   kDl1abc,                                                   // right
                   "240907;1420;SP6ABC;1;59;003;59;005;;JO80LR;0;;;;D",       // a dupe marked
                   "240907;1430;SP6ABC;1;59;004;59;006;;JO80LR;186;;;;",      // a dupe claimed
                   "240907;1440;OK1ABC;1;59;005;59;001;;JO70ND;316;;;;D"})),  // no dupe
      "SP9XYZ.edi");
  EXPECT_EQ(FindingTexts(log), (Texts{Finding(11, TFindingKind::kClaimedPointsDiffer, "187 > 186"),
                                      Finding(13, TFindingKind::kDuplicate, "SP6ABC > 2M"),
                                      Finding(14, TFindingKind::kDuplicate, "SP6ABC > 2M"),
                                      Finding(14, TFindingKind::kClaimedPointsDiffer, "186 > 0"),
                                      Finding(14, TFindingKind::kClaimedMarkDiffers, "D > D"),
                                      Finding(15, TFindingKind::kClaimedMarkDiffers, "D D")}));
  EXPECT_EQ(log.Contacts.Contacts[2].State, TContactState::kDupe);
  EXPECT_EQ(log.Contacts.Contacts[3].State, TContactState::kDupe);
  EXPECT_EQ(log.Contacts.Contacts[4].State, TContactState::kValid);
  EXPECT_EQ(log.MarkedDupes, std::vector<std::uint32_t>{2});
}

// Where a band's distances count more, the points claimed are held against the multiple.
TEST(EdiLogReadingTest, HoldsThePointsClaimedAgainstTheBandsMultiple) {
  TLogReading reading(VhfContest("[distance.band-multiple]\n\"2M\" = 2\n"));
  const TParsedLog log = reading.Read(
      FileOf(With(Header("3"), {"240907;1402;SP6ABC;1;59;001;59;004;;JO80LR;372;;N;;",
                                "240907;1410;OK1ABC;1;59;002;59;001;;JO80LR;186;;N;;",
                                "240907;1420;DL1ABC;1;59;003;59;012;;JO80LR;373;;N;;"})),
      "SP9XYZ.edi");
  EXPECT_EQ(FindingTexts(log),
            (Texts{Finding(12, TFindingKind::kClaimedPointsDiffer, "186 > 372"),
                   Finding(13, TFindingKind::kClaimedPointsDiffer, "373 > 372")}));
}

// The marks of new squares and countries are held against the rules where the contest counts
// them, first in time on the band; elsewhere they say nothing.
TEST(EdiLogReadingTest, HoldsTheMarksOfNewSquaresAndCountriesWhereTheyCount) {
  const TCountryTable countries =
      TCountryTable::FromText(testing::kCountryFile, "cty.dat", TCountryList::kDxccAndWae);
  TLogReading reading(VhfContest(R"(
[[multiplier]]
name = "squares"
kind = "square"
field = "locator"
[[multiplier]]
name = "countries"
kind = "country"
)"),
                      &countries);
  const Texts records = {
      "240907;1402;SP6ABC;1;59;001;59;004;;JO80LR;186;;N;N;",  // new square, new country
      "240907;1403;SP6ABD;1;59;002;59;004;;JO80LS;187;;N;;",   // the same square and country
      "240907;1401;DL1ABC;2;599;003;579;012;;JO62QM;486;;;;",  // earlier in time: both new
  };
  const TParsedLog log = reading.Read(FileOf(With(Header("3"), records)), "SP9XYZ.edi");
  EXPECT_EQ(FindingTexts(log), (Texts{Finding(12, TFindingKind::kClaimedMarkDiffers, "WWL N"),
                                      Finding(13, TFindingKind::kClaimedMarkDiffers, "WWL > N"),
                                      Finding(13, TFindingKind::kClaimedMarkDiffers, "DXCC > N")}));
  TLogReading plain(VhfContest());
  EXPECT_EQ(FindingTexts(plain.Read(FileOf(With(Header("3"), records)), "SP9XYZ.edi")), Texts{});
}

TEST(EdiLogReadingTest, IsRefusedByAContestThatTakesNoEdiLogs) {
  TLogReading reading(R"(name = "HF"
[qso]
sent = ["rst"]
received = ["rst"]
[field.rst]
pattern = '\d{3}'
)");
  const TParsedLog log = reading.Read(FileOf(With(Header(), {kSp6abc})), "SP9XYZ.edi");
  EXPECT_EQ(log.Rejection, TRejection::kNoEdiMapping);
  EXPECT_TRUE(log.Contacts.Contacts.empty());
}

}  // namespace
}  // namespace logwer
