// Paths beyond the system's old limit of MAX_PATH (260) characters, as deep folders of a user's
// make them: the run lists, opens and reports there, the settings file is written and read there,
// and logwer-check.exe and logwer-score.exe take such a folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checking/rules/rule_messages.h"
#include "checking/run/log_folder_check.h"
#include "checking/system/log_listing.h"
#include "settings/settings_store.h"
#include "support/temp_folder.h"
#include "windows/program_run.h"

namespace logwer {
namespace {

using testing::Quoted;
using testing::RunProgram;
using testing::TTempFolder;

const std::string kBadBand = "QSO: 7012 CW 2007-10-01 1502 SP9LOD 599 AB12 SP2BBB 599 015";
const std::string kGood = "QSO: 3512 CW 2007-10-01 1503 SP1AAA 599 AB12 SP2BBB 599 015";

class TQuietProgress : public TRunProgress {
 public:
  void Position(std::size_t) override {}
};

// A folder some 300 characters deep in folder, with a bad log and a good one; its path.
std::string DeepContest(const TTempFolder& folder) {
  std::string relative;
  for (int level = 0; level < 8; ++level) {
    relative += (relative.empty() ? "" : "/") + std::string("zawody-krotkofalarskie-") +
                std::to_string(level) + "-" + std::string(12, 'x');
    folder.MakeFolder(relative);
  }
  folder.Write(relative + "/SP9LOD.cbr", kBadBand + "\r\n");
  folder.Write(relative + "/SP1AAA.log", kGood + "\r\n");
  std::string path = folder.Path() + "\\" + relative;
  std::replace(path.begin(), path.end(), '/', '\\');
  EXPECT_GT(path.size(), 300U);
  return path;
}

const std::string kReport = std::string(messages::kBadBand) + "\r\n" + kBadBand + "\r\n\r\n";

std::string ReadReport(const std::string& folder) {
  std::ifstream in(testing::FileSystemPath(folder + "\\_logwer.txt"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LongPaths, TheRunListsOpensAndReportsThere) {
  const TTempFolder folder;
  const std::string contest = DeepContest(folder);
  const std::vector<std::string> names = ListLogFiles(contest);
  EXPECT_EQ(names, (std::vector<std::string>{"SP1AAA.log", "SP9LOD.cbr"}));
  TQuietProgress progress;
  CheckLogFolder(contest, names, TCheckCriteria{}, progress);
  EXPECT_EQ(ReadReport(contest), kReport);
}

TEST(LongPaths, TheSettingsFileIsSavedAndReadThere) {
  const TTempFolder folder;
  const std::string contest = DeepContest(folder);
  const std::string settings = contest + "\\logwer.ini";
  TCheckCriteria criteria;
  criteria.CheckBand = false;
  SaveAll(settings, criteria, contest, TShortDateFormat{});
  ASSERT_TRUE(SettingsFileExists(settings));
  TCheckCriteria loaded;
  LoadRules(settings, loaded, {TShortDateFormat{}, {2009, 1, 5}});
  EXPECT_FALSE(loaded.CheckBand);
  EXPECT_EQ(LoadFolder(settings, ""), contest);
}

TEST(LongPaths, LogwerCheckTakesSuchAFolderAndSettingsFile) {
  const TTempFolder folder;
  const std::string contest = DeepContest(folder);
  const auto result = RunProgram(Quoted(testing::BuiltPath(LOGWER_CHECK_PROGRAM)) + " --settings " +
                                     Quoted(contest + "\\none.ini") + " " + Quoted(contest),
                                 folder);
  EXPECT_EQ(result.ExitCode, 1U) << result.Errors;
  EXPECT_EQ(result.Errors, "");
  EXPECT_NE(result.Output.find("SP9LOD.cbr"), std::string::npos) << result.Output;
  EXPECT_EQ(ReadReport(contest), kReport);
}

TEST(LongPaths, LogwerScoreTakesSuchAFolder) {
  const TTempFolder folder;
  const std::string contest = DeepContest(folder);
  const auto result = RunProgram(Quoted(testing::BuiltPath(LOGWER_SCORE_PROGRAM)) +
                                     " --check-only --contest generic " + Quoted(contest),
                                 folder);
  EXPECT_EQ(result.Errors, "");
  EXPECT_NE(result.Output.find("Sprawdzone logi: 2"), std::string::npos) << result.Output;
}

}  // namespace
}  // namespace logwer
