// Folders and logs whose names the ANSI code page cannot spell: Cyrillic on any Windows, Polish
// letters on an English one. Each is listed, opened and judged as the system names it, the report
// written beside it as ever, and the programs run from such a folder (a user's profile
// C:\Users\Łukasz, an install in C:\Narzędzia) find their settings and data beside themselves.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checking/rules/rule_messages.h"
#include "checking/run/log_folder_check.h"
#include "checking/system/log_listing.h"
#include "support/temp_folder.h"
#include "windows/program_run.h"

namespace logwer {
namespace {

using testing::Quoted;
using testing::RunProgram;
using testing::TTempFolder;

constexpr const char* kContestFolder = "Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA";  // Zawody Łódź
constexpr const char* kProgramFolder =
    "Narz\xC4\x99"
    "dzia";                                                                   // Narzędzia
constexpr const char* kKyivLog = "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log";  // Київ-UR5.log
constexpr const char* kLodzLog = "SP9\xC5\x81\xC3\x93\x44.cbr";               // SP9ŁÓD.cbr

const std::string kBadDate = "QSO: 3512 CW 2007-10-02 1502 UR5ABC 599 AB12 SP2BBB 599 015";
const std::string kBadBand = "QSO: 7012 CW 2007-10-01 1502 SP9LOD 599 AB12 SP2BBB 599 015";
const std::string kGood = "QSO: 3512 CW 2007-10-01 1503 SP1AAA 599 AB12 SP2BBB 599 015";

class TQuietProgress : public TRunProgress {
 public:
  void Position(std::size_t) override {}
};

// A contest folder of such a name, with a log of each kind of name; returns its path.
std::string WriteContest(const TTempFolder& folder) {
  const std::string contest = folder.MakeFolder(kContestFolder);
  folder.Write(std::string(kContestFolder) + "/" + kKyivLog, kBadDate + "\r\n");
  folder.Write(std::string(kContestFolder) + "/" + kLodzLog, kBadBand + "\r\n");
  folder.Write(std::string(kContestFolder) + "/a.log", kGood + "\r\n");
  return folder.Path() + "\\" + kContestFolder;
}

std::string Entry(std::string_view message, const std::string& line) {
  return std::string(message) + "\r\n" + line + "\r\n\r\n";
}

TEST(NamesBeyondTheCodePage, EveryLogIsListedAndJudgedAndTheReportIsAsEver) {
  const TTempFolder folder;
  const std::string contest = WriteContest(folder);
  const std::vector<std::string> names = ListLogFiles(contest);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{kLodzLog, "a.log", kKyivLog}));

  TQuietProgress progress;
  CheckLogFolder(contest, names, TCheckCriteria{}, progress);
  std::string report;
  for (const std::string& name : names) {
    if (name == kKyivLog) {
      report += Entry(messages::kBadDate, kBadDate);
    } else if (name == kLodzLog) {
      report += Entry(messages::kBadBand, kBadBand);
    }
  }
  EXPECT_EQ(folder.Read(std::string(kContestFolder) + "/_logwer.txt"), report);
}

// logwer-check.exe copied into C:\...\Narzędzia and run on C:\...\Zawody Łódź: it takes the
// folder as given, reads logwer.ini beside itself (which turns the date rule off, so the
// Cyrillic log passes), and names the failing log as the system does.
TEST(NamesBeyondTheCodePage, LogwerCheckRunsFromAndOnSuchFolders) {
  const TTempFolder folder;
  const std::string contest = WriteContest(folder);
  folder.MakeFolder(kProgramFolder);
  const std::string programs = folder.Path() + "\\" + kProgramFolder;
  testing::CopyInto(testing::BuiltPath(LOGWER_CHECK_PROGRAM), programs + "\\logwer-check.exe");
  folder.Write(std::string(kProgramFolder) + "/logwer.ini", "[Kryteria]\r\nData=0\r\n");

  const auto result =
      RunProgram(Quoted(programs + "\\logwer-check.exe") + " " + Quoted(contest), folder);
  EXPECT_EQ(result.ExitCode, 1U) << result.Errors;
  EXPECT_EQ(result.Errors, "");
  EXPECT_NE(result.Output.find(kLodzLog), std::string::npos) << result.Output;
  EXPECT_EQ(result.Output.find(kKyivLog), std::string::npos) << result.Output;
  EXPECT_EQ(folder.Read(std::string(kContestFolder) + "/_logwer.txt"),
            Entry(messages::kBadBand, kBadBand));
}

// logwer-score.exe in such a folder finds the shipped definitions and MASTER.SCP beside itself,
// and makes the results of a contest whose logs have such names.
TEST(NamesBeyondTheCodePage, LogwerScoreFindsItsContestsAndScoresTheLogs) {
  const TTempFolder folder;
  folder.MakeFolder(kContestFolder);
  const std::string contest = folder.Path() + "\\" + kContestFolder;
  folder.Write(std::string(kContestFolder) + "/" + kKyivLog,
               "START-OF-LOG: 3.0\r\nCALLSIGN: UR5ABC\r\n"
               "QSO: 3512 CW 2007-10-01 1502 UR5ABC 599 001 SP2BBB 599 015\r\nEND-OF-LOG:\r\n");
  folder.Write(std::string(kContestFolder) + "/" + kLodzLog,
               "START-OF-LOG: 3.0\r\nCALLSIGN: SP2BBB\r\n"
               "QSO: 3512 CW 2007-10-01 1502 SP2BBB 599 015 UR5ABC 599 001\r\nEND-OF-LOG:\r\n");
  folder.MakeFolder(kProgramFolder);
  folder.MakeFolder(std::string(kProgramFolder) + "/contests");
  const std::string programs = folder.Path() + "\\" + kProgramFolder;
  testing::CopyInto(testing::BuiltPath(LOGWER_SCORE_PROGRAM), programs + "\\logwer-score.exe");
  testing::CopyInto(testing::BuiltPath(LOGWER_GENERIC_CONTEST),
                    programs + "\\contests\\generic.toml");
  testing::CopyInto(testing::BuiltPath(LOGWER_KNOWN_CALLS), programs + "\\MASTER.SCP");

  const auto result = RunProgram(
      Quoted(programs + "\\logwer-score.exe") + " --contest generic " + Quoted(contest), folder);
  EXPECT_EQ(result.ExitCode, 0U) << result.Errors;
  EXPECT_EQ(result.Errors, "");
  EXPECT_NE(result.Output.find("Logi: 2, odrzucone: 0"), std::string::npos) << result.Output;
  const std::string json =
      folder.Read(std::string(kContestFolder) + "/_logwer_wyniki/crosscheck.json");
  EXPECT_NE(json.find(kKyivLog), std::string::npos);
  EXPECT_NE(json.find(kLodzLog), std::string::npos);
}

}  // namespace
}  // namespace logwer
