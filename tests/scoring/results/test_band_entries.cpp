// Tests of a station's EDI logs of several bands as one entry of the results, where the contest
// does not rank each band apart, and as entries of their own where it does.
#include "scoring/results/band_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/logs/log_reading_fixture.h"
#include "scoring/run/results_run.h"

namespace logwer {
namespace {

using testing::TContestFolder;

// A VHF contest of 2M and 432 whose results are one table, or one a band; multipliers: the
// squares, once in the contest.
std::string Contest(bool byBand) {
  std::string text = testing::VhfContest(
      "[[multiplier]]\nname = \"squares\"\nkind = \"square\"\nfield = \"locator\"\n");
  if (!byBand) {
    const std::string by = "results-by = [\"CATEGORY-BAND\", \"CATEGORY-OPERATOR\"]";
    text.replace(text.find(by), by.size(), "results-by = [\"CATEGORY-OPERATOR\"]");
  }
  return text;
}

// An EDI log of one record.
void EdiLog(TContestFolder& folder, const std::string& file, const std::string& call,
            const std::string& locator, const std::string& band, const std::string& worked,
            const std::string& received) {
  folder.WriteFile(file, "[REG1TEST;1]\r\nPCall=" + call + "\r\nPWWLo=" + locator +
                             "\r\nPSect=SINGLE\r\nPBand=" + band + "\r\n[QSORecords;1]\r\n" +
                             "240907;1402;" + worked + ";1;59;1;59;1;;" + received + ";;;;;\r\n");
}

// SP9XYZ (JO90SK) works SP6ABC (JO80LR, 186 km points) on 2M and on 432; each station sends a
// log for each band, SP6ABC's 432 one twice.
void WriteContest(TContestFolder& folder) {
  EdiLog(folder, "SP9XYZ_144.edi", "SP9XYZ", "JO90SK", "145 MHz", "SP6ABC", "JO80LR");
  EdiLog(folder, "SP9XYZ_432.edi", "SP9XYZ", "JO90SK", "435 MHz", "SP6ABC", "JO80LR");
  EdiLog(folder, "SP6ABC_144.edi", "SP6ABC", "JO80LR", "145 MHz", "SP9XYZ", "JO90SK");
  EdiLog(folder, "SP6ABC_432.edi", "SP6ABC", "JO80LR", "435 MHz", "SP9XYZ", "JO90SK");
  EdiLog(folder, "SP6ABC_432b.edi", "SP6ABC", "JO80LR", "435 MHz", "SP9XYZ", "JO90SK");
}

TEST(BandEntriesTest, AStationsLogsOfDifferentBandsAreOneEntryUnlessEachBandIsATable) {
  for (const bool byBand : {false, true}) {
    TContestFolder folder(Contest(byBand));
    WriteContest(folder);
    folder.Run();
    const std::vector<TParsedLog>& logs = folder.Logs();
    const std::vector<std::size_t> leads = BandEntryLeads(folder.Definition(), logs);
    const auto lead = [&](const std::string& file) {
      return logs[leads[folder.LogOfFile(file)]].FileName;
    };
    EXPECT_EQ(lead("SP9XYZ_432.edi"), byBand ? "SP9XYZ_432.edi" : "SP9XYZ_144.edi");
    EXPECT_EQ(lead("SP9XYZ_144.edi"), "SP9XYZ_144.edi");
    // A band twice is a log sent again: those are judged one by one.
    EXPECT_EQ(lead("SP6ABC_432.edi"), "SP6ABC_432.edi");
    EXPECT_EQ(lead("SP6ABC_144.edi"), "SP6ABC_144.edi");
  }
}

// One row for the entry, scored as one log: the km of both bands, the square counted once.
TEST(BandEntriesTest, AnEntrysRowAndScoreAreItsBandsTogether) {
  TContestFolder folder(Contest(false));
  WriteContest(folder);
  const std::vector<std::string> files = {"SP6ABC_144.edi", "SP6ABC_432.edi", "SP6ABC_432b.edi",
                                          "SP9XYZ_144.edi", "SP9XYZ_432.edi"};
  {
    TOutputFolder output(folder.Folder().PathOf("out"));
    WriteContestResults(folder.Folder().Path(), files, files, folder.Definition(), nullptr, nullptr,
                        TLanguage::kEnglish, 2, output);
    output.Commit();
  }
  const std::string csv = folder.Folder().Read("out/results.csv");
  EXPECT_NE(csv.find("SINGLE-OP,1,SP9XYZ,SP9XYZ_144.edi + SP9XYZ_432.edi,,372,2,2,372,0,1,"),
            std::string::npos)
      << csv;
  EXPECT_EQ(csv.find(",SP9XYZ_432.edi,"), std::string::npos) << csv;
  std::map<std::string, std::string> reports;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Folder().PathOf("out"))) {
    const std::string text = folder.Folder().Read("out/" + entry.path().filename().string());
    if (text.find("File: SP9XYZ_") != std::string::npos) {
      reports[text.substr(text.find("File: ") + 6, 14)] = text;
    }
  }
  ASSERT_EQ(reports.size(), 2U);
  for (const auto& [file, report] : reports) {
    // Each file's report gives its own contacts and the entry's files, score and place.
    EXPECT_NE(report.find("Place: 1 of "), std::string::npos) << file;
    EXPECT_NE(report.find("Entry: SP9XYZ_144.edi + SP9XYZ_432.edi\r\n"), std::string::npos) << file;
    EXPECT_NE(report.find("Score of the entry: 372\r\n"), std::string::npos) << file;
    EXPECT_NE(report.find("Points: 186\r\n"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace logwer
