// Tests of the pieces of an EDI (REG1TEST) log: its sections, header lines and QSO records.
#include "scoring/logs/edi_format.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/definition/utc_minute.h"

namespace logwer {
namespace {

TEST(EdiFormatTest, KnowsTheFirstLineAndTheSections) {
  EXPECT_TRUE(OpensEdiLog("[REG1TEST;1]"));
  EXPECT_TRUE(OpensEdiLog("  [reg1test;1] "));
  EXPECT_FALSE(OpensEdiLog("[REG1TEST]"));
  EXPECT_FALSE(OpensEdiLog("REG1TEST;1"));

  const std::optional<TEdiSection> records = EdiSectionOf("[QSORecords;42]");
  ASSERT_TRUE(records);
  EXPECT_EQ(records->Name, "QSORecords");
  EXPECT_EQ(records->Argument, "42");
  EXPECT_EQ(EdiSectionOf("[Remarks]")->Argument, "");
  EXPECT_EQ(EdiSectionOf("[END; TACLog 2.02 ]")->Argument, "TACLog 2.02");
  EXPECT_FALSE(EdiSectionOf("[]"));
  EXPECT_FALSE(EdiSectionOf("[QSO Records;3]"));
  EXPECT_FALSE(EdiSectionOf("240907;1402;DL1ABC;1;59;001;59;012;;JO62QM;412;;N;;"));
}

TEST(EdiFormatTest, HeaderLinesAreKeyEqualsValue) {
  const std::optional<TEdiHeaderLine> line = EdiHeaderLineOf("PBand= 145 MHz ");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Key, "PBand");
  EXPECT_EQ(line->Value, "145 MHz");
  EXPECT_EQ(EdiHeaderLineOf("PExch=")->Value, "");
  EXPECT_EQ(EdiHeaderLineOf("RName=A=B")->Value, "A=B");
  EXPECT_FALSE(EdiHeaderLineOf("=JO91AB"));
  EXPECT_FALSE(EdiHeaderLineOf("P Call=SP1AAA"));
  EXPECT_FALSE(EdiHeaderLineOf("no equals sign"));
}

// Writers leave the empty columns at the end off, or add one empty column after the last.
TEST(EdiFormatTest, RecordsHaveTheirColumnsUpToTheLocatorAndAtMostAllFifteen) {
  TEdiRecord full;
  ASSERT_TRUE(SplitEdiRecord("240907;1402;DL1ABC;1;59;001;59;012; ;JO62QM;412;;N;;D", full));
  EXPECT_EQ(full[2], "DL1ABC");
  EXPECT_EQ(full[8], "");
  EXPECT_EQ(full[9], "JO62QM");
  EXPECT_EQ(full[14], "D");
  // A record longer than the 64 bytes split at once, its columns blank around.
  TEdiRecord padded;
  ASSERT_TRUE(
      SplitEdiRecord("240907 ; 1402 ;  DL1ABC/P ; 1 ; 59  ; 001 ; 59 ; 012 ;  ; JO62QM ; "
                     "412 ; ; N",
                     padded));
  EXPECT_EQ(padded[2], "DL1ABC/P");
  EXPECT_EQ(padded[10], "412");
  EXPECT_EQ(padded[12], "N");
  EXPECT_EQ(padded[14], "");
  // Its first blank past those 64 bytes.
  ASSERT_TRUE(SplitEdiRecord(
      "240907;1402;DL1ABC/P;1;59;0001;59;0012;RECEIVEDEXCHANGE;JO62QM;412;;  N ;;D", padded));
  EXPECT_EQ(padded[8], "RECEIVEDEXCHANGE");
  EXPECT_EQ(padded[12], "N");
  EXPECT_EQ(padded[14], "D");
  TEdiRecord shorter;
  shorter.fill("stale");
  ASSERT_TRUE(SplitEdiRecord("240907;1402;DL1ABC;1;59;001;59;012;;JO62QM", shorter));
  EXPECT_EQ(shorter[10], "");
  EXPECT_EQ(shorter[14], "");
  TEdiRecord record;
  EXPECT_TRUE(SplitEdiRecord("240907;1402;DL1ABC;1;59;001;59;012;;JO62QM;412;;N;;;", record));
  EXPECT_FALSE(SplitEdiRecord("240907;1402;DL1ABC;1;59;001;59;012;;JO62QM;412;;N;;;X", record));
  EXPECT_FALSE(SplitEdiRecord("240907;1402;DL1ABC;1;59;001;59;012;", record));
  EXPECT_FALSE(SplitEdiRecord(
      "QSO: 144 PH 2024-09-07 1402 SP1AAA 59 001 JO73PS DL1ABC 59 012 JO62QM", record));
}

TEST(EdiFormatTest, DatesAreYymmddAndTimesHhmm) {
  EXPECT_EQ(EdiMidnight("240907"), UtcMinute(2024, 9, 7, 0, 0));
  EXPECT_EQ(EdiMidnight("991231"), UtcMinute(1999, 12, 31, 0, 0));
  EXPECT_EQ(EdiMidnight("690101"), UtcMinute(2069, 1, 1, 0, 0));
  for (const char* bad : {"20240907", "240931", "24097", "2409O7", ""}) {
    EXPECT_FALSE(EdiMidnight(bad)) << bad;
  }
  EXPECT_EQ(EdiMinuteOfDay("1402"), 842);
  EXPECT_EQ(EdiMinuteOfDay("0000"), 0);
  for (const char* bad : {"2400", "1460", "142", "14:02", "140200"}) {
    EXPECT_EQ(EdiMinuteOfDay(bad), -1) << bad;
  }
}

TEST(EdiFormatTest, ModeCodesGiveCabrilloModes) {
  const std::pair<const char*, std::optional<TMode>> known[] = {
      {"1", TMode::kPH}, {"2", TMode::kCW},   {"3", TMode::kPH},  {"4", TMode::kCW},
      {"5", TMode::kPH}, {"6", TMode::kFM},   {"7", TMode::kRY},  {"8", TMode::kDG},
      {"9", TMode::kDG}, {"0", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [code, mode] : known) {
    EXPECT_TRUE(EdiModeOf(code).Known()) << code;
    EXPECT_EQ(EdiModeOf(code).Mode(), mode) << code;
  }
  for (const char* bad : {"SSB", "10", "A"}) {
    EXPECT_FALSE(EdiModeOf(bad).Known()) << bad;
  }
}

TEST(EdiFormatTest, SectionsReadAsTheCategoriesOfCabrillo) {
  const std::pair<const char*, const char*> cases[] = {
      {"SINGLE", "SINGLE-OP"},       {"Single Operator", "SINGLE-OP"},
      {"SO", "SINGLE-OP"},           {"so-lp", "SINGLE-OP"},
      {"MULTI", "MULTI-OP"},         {"MO", "MULTI-OP"},
      {"Multi-Op", "MULTI-OP"},      {"6H", "6-HOURS"},
      {"6 hours single", "6-HOURS"}, {"CHECKLOG", "CHECKLOG"},
      {"check log", "CHECKLOG"},     {" Rookie ", "ROOKIE"},
  };
  for (const auto& [section, category] : cases) {
    EXPECT_EQ(EdiSectionCategory(section), category) << section;
  }
}

}  // namespace
}  // namespace logwer
