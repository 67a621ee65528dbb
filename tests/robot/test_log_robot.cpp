// The robot's work without HTTP: a log taken goes into the folder whole with its record, a later
// one of the same call takes its place and sends it to the history, and a start after a kill
// finishes what was recorded and removes what was not.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "robot/crypto.h"
#include "robot/log_robot.h"
#include "scoring/run/contest_inputs.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

std::string LogOf(const std::string& call, const std::string& worked, int contacts) {
  std::string log = "START-OF-LOG: 3.0\nCALLSIGN: " + call + "\nCATEGORY-OPERATOR: SINGLE-OP\n";
  for (int i = 0; i < contacts; ++i) {
    log += "QSO: 3512 CW 2009-01-04 15" + std::to_string(10 + i) + " " + call + " 599 00" +
           std::to_string(i) + " " + worked + " 599 00" + std::to_string(i) + "\n";
  }
  return log + "END-OF-LOG:\n";
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class LogRobot : public ::testing::Test {
 protected:
  TRobotSetup Setup(std::optional<TUtcSeconds> deadline = std::nullopt) const {
    TRobotSetup setup;
    setup.Folder = folder_.Path();
    setup.Definition = &definition_;
    setup.Deadline = deadline;
    setup.MaxLogSize = 100000;
    return setup;
  }
  std::string History() const { return folder_.PathOf(TContestFolder::kHistoryName); }

  const TContestDefinition definition_ = LoadContestDefinition(std::nullopt);
  const TUtcSeconds now_ = *ParseDeadline("2024-04-07T12:00Z");
  TTempFolder folder_;
};

TEST_F(LogRobot, KeepsTheLastLogOfACallAndTheEarlierOnesInTheHistory) {
  TLogRobot robot(Setup());
  const std::string first = LogOf("SP1AAA", "SP2BBB", 2);
  const std::string second = LogOf("SP1AAA", "SP3CCC", 3);
  const TUploadResult one = robot.Upload("sp1aaa", "a@example.pl", first, "10.0.0.1", now_);
  const TUploadResult two =
      robot.Upload("SP1AAA", "b@example.pl", second, "10.0.0.2", now_ + std::chrono::minutes(5));
  ASSERT_EQ(two.Judgement.Refusal, TRefusal::kNone);
  EXPECT_EQ(one.Submission.Receipt, 1);
  EXPECT_EQ(two.Submission.Receipt, 2);
  EXPECT_EQ(two.Submission.Sha256, Sha256Hex(second));
  EXPECT_EQ(two.Submission.Received, "2024-04-07T12:05:00Z");
  EXPECT_EQ(folder_.Read("SP1AAA.log"), second);
  EXPECT_EQ(Entries(History()), std::set<std::string>{"SP1AAA-1.log"});
  EXPECT_EQ(folder_.Read("_history/SP1AAA-1.log"), first);

  const std::vector<TReceivedLog> logs = robot.Store().ReceivedLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].QsoLines, 3);
  EXPECT_EQ(logs[0].Times, 2);
  const std::vector<TSubmission> all = robot.Store().Submissions();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Email, "b@example.pl");
  EXPECT_EQ(all[1].Address, "10.0.0.1");
}

TEST_F(LogRobot, KeepsNothingOfALogRefused) {
  TLogRobot robot(Setup());
  EXPECT_EQ(robot.Upload("SP9ZZZ", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 1), "x", now_)
                .Judgement.Refusal,
            TRefusal::kOtherCall);
  EXPECT_EQ(Entries(folder_.Path()),
            (std::set<std::string>{"_history", "_logwer_robot.sqlite", "_logwer_robot.sqlite-shm",
                                   "_logwer_robot.sqlite-wal"}));
  EXPECT_TRUE(Entries(History()).empty());
  EXPECT_TRUE(robot.Store().Submissions().empty());
}

TEST_F(LogRobot, TakesNothingFromTheDeadlineOn) {
  TLogRobot robot(Setup(now_));
  EXPECT_TRUE(robot.Open(now_ - std::chrono::seconds(1)));
  EXPECT_FALSE(robot.Open(now_));
  const TUploadResult late = robot.Upload("SP1AAA", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 1),
                                          "x", now_ + std::chrono::seconds(1));
  EXPECT_TRUE(late.Closed);
  EXPECT_FALSE(fs::exists(folder_.PathOf("SP1AAA.log")));
}

TEST_F(LogRobot, AStartFinishesWhatAKillLeftAndRemovesWhatWasNeverRecorded) {
  const std::string first = LogOf("SP1AAA", "SP2BBB", 1);
  const std::string second = LogOf("SP1AAA", "SP2BBB", 2);
  {
    TLogRobot robot(Setup());
    robot.Upload("SP1AAA", "a@example.pl", first, "x", now_);
  }
  {
    // Killed after the second upload was recorded, before its file reached its place; and while
    // a third was written, before it was recorded.
    TContestFolder folder(folder_.Path());
    TSubmissionStore store(folder_.PathOf(TLogRobot::kDatabaseName));
    TSubmission submission;
    submission.Call = "SP1AAA";
    submission.FileName = "SP1AAA.log";
    submission.Sha256 = Sha256Hex(second);
    store.Add(submission, {"SP2BBB"}, folder.WriteIncoming(second));
    folder.WriteIncoming("a third log, half written");
    ASSERT_EQ(Entries(History()).size(), 2u);
  }
  TLogRobot robot(Setup());
  EXPECT_EQ(folder_.Read("SP1AAA.log"), second);
  EXPECT_EQ(Entries(History()), std::set<std::string>{"SP1AAA-1.log"});
  EXPECT_EQ(folder_.Read("_history/SP1AAA-1.log"), first);
  EXPECT_TRUE(robot.Store().Unsettled().empty());
  // And it goes on from there.
  const TUploadResult next =
      robot.Upload("SP1AAA", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 3), "x", now_);
  EXPECT_EQ(next.Submission.Receipt, 3);
  EXPECT_EQ(Entries(History()), (std::set<std::string>{"SP1AAA-1.log", "SP1AAA-2.log"}));
}

TEST_F(LogRobot, KeepsALogItDidNotTakeWhenOneReplacesIt) {
  folder_.Write("SP1AAA.log", "the organiser's own copy");
  TLogRobot robot(Setup());
  const TUploadResult taken =
      robot.Upload("SP1AAA", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 1), "x", now_);
  ASSERT_EQ(taken.Judgement.Refusal, TRefusal::kNone);
  EXPECT_EQ(folder_.Read("_history/SP1AAA-before-1.log"), "the organiser's own copy");
}

TEST_F(LogRobot, WantsTheLogsOfStationsThreeLogsShow) {
  TLogRobot robot(Setup());
  for (const char* call : {"SP1AAA", "SP2BBB", "SP3CCC"}) {
    robot.Upload(call, "a@example.pl", LogOf(call, "SP9ZZZ", 1), "x", now_);
  }
  robot.Upload("SP4DDD", "a@example.pl", LogOf("SP4DDD", "SP8YYY", 1), "x", now_);
  robot.Upload("SP5EEE", "a@example.pl", LogOf("SP5EEE", "SP1AAA", 1), "x", now_);
  const std::vector<TWantedLog> wanted = robot.Store().WantedLogs(3);
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_EQ(wanted[0].Call, "SP9ZZZ");
  EXPECT_EQ(wanted[0].Logs, 3);
  // A station's earlier log counts no more once it sent another.
  robot.Upload("SP3CCC", "a@example.pl", LogOf("SP3CCC", "SP1AAA", 1), "x", now_);
  EXPECT_TRUE(robot.Store().WantedLogs(3).empty());
  // A station that sends its log is wanted no more.
  EXPECT_EQ(robot.Store().WantedLogs(2).size(), 1u);
  robot.Upload("SP9ZZZ", "a@example.pl", LogOf("SP9ZZZ", "SP1AAA", 1), "x", now_);
  EXPECT_TRUE(robot.Store().WantedLogs(2).empty());
}

TEST_F(LogRobot, ServesAFolderAlone) {
  TLogRobot robot(Setup());
  EXPECT_THROW(TLogRobot second(Setup()), std::runtime_error);
  EXPECT_EQ(robot.Upload("SP1AAA", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 1), "x", now_)
                .Judgement.Refusal,
            TRefusal::kNone);
}

TEST_F(LogRobot, KeepsItsSecretsAndItsRecordOverARestart) {
  std::string secret;
  {
    TLogRobot robot(Setup());
    robot.Upload("SP1AAA", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 1), "x", now_);
    secret = robot.Store().Secret("form-tokens", 32);
    EXPECT_EQ(secret.size(), 64u);
  }
  TLogRobot robot(Setup());
  EXPECT_EQ(robot.Store().Secret("form-tokens", 32), secret);
  EXPECT_EQ(robot.Store().Submissions().size(), 1u);
  EXPECT_EQ(fs::status(folder_.PathOf(TLogRobot::kDatabaseName)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogRobot, MakesTheResultsOfTheFolder) {
  TLogRobot robot(Setup());
  robot.Upload("SP1AAA", "a@example.pl", LogOf("SP1AAA", "SP2BBB", 2), "x", now_);
  robot.Upload("SP2BBB", "a@example.pl", LogOf("SP2BBB", "SP1AAA", 2), "x", now_);
  if (!fs::exists("/usr/share/hamradio-files/MASTER.SCP")) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  const TFolderResults results = robot.MakeResults(TLanguage::kEnglish);
  EXPECT_EQ(results.Summary.Logs, 2u);
  EXPECT_EQ(results.Summary.Contacts, 4u);
  for (const char* output : {"SP1AAA.txt", "SP2BBB.txt", "results.html", "results.csv"}) {
    EXPECT_TRUE(fs::exists(robot.ResultsPath() + "/" + output)) << output;
  }
}

}  // namespace
}  // namespace logwer
