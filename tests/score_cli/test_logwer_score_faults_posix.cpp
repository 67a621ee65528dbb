// logwer-score where things go wrong around it, as a hostile folder or a tight machine makes them:
// standard output full or closed, few descriptors, little memory, files that are not what they
// should be, logs that hide lines from a simple reading; and what it then tells and leaves.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/program_run_posix.h"
#include "support/sanitizers.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;
using testing::TChildSetup;
using testing::TOutputTo;
using testing::TRunResult;
using testing::TTempFolder;
using testing::UnderSanitizers;

constexpr int kStations = 24;

std::string Call(int station) {
  return "SP" + std::to_string(station % 10) +
         std::string(1, static_cast<char>('A' + station / 10)) + "AA";
}

// A contact between two stations as one of them logs it; both log the same minute.
std::string Qso(int own, int worked) {
  const int minute = (own + worked) % 60;
  return "QSO: 3512 CW 2009-01-04 15" + std::string(minute < 10 ? "0" : "") +
         std::to_string(minute) + " " + Call(own) + " 599 G" + std::to_string(own) + " " +
         Call(worked) + " 599 G" + std::to_string(worked) + "\r\n";
}

// Every file of a folder and its bytes, hidden ones too.
std::map<std::string, std::string> Files(const TTempFolder& scratch, const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(scratch.PathOf(folder))) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_regular_file() ? scratch.Read(folder + "/" + name) : "(folder)";
  }
  return files;
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class LogwerScoreFaults : public ::testing::Test {
 protected:
  // kStations logs, each station working the next two and worked by the two before it, with a
  // duplicate and a station that sent no log: every report quotes lines of the logs again.
  void WriteContest() const {
    for (int station = 0; station < kStations; ++station) {
      std::string log = "START-OF-LOG: 3.0\r\nCALLSIGN: " + Call(station) + "\r\n";
      for (const int step : {-2, -1, 1, 2}) {
        log += Qso(station, (station + step + kStations) % kStations);
      }
      log += Qso(station, (station + 1) % kStations);
      log += "QSO: 3512 CW 2009-01-04 1659 " + Call(station) + " 599 G1 SP9ZZZ 599 G2\r\n";
      scratch_.Write("logs/" + Call(station) + ".cbr", log + "END-OF-LOG:\r\n");
    }
  }

  TRunResult Score(std::vector<std::string> arguments, const TChildSetup& setup = {}) const {
    return RunProgram(scratch_, LOGWER_SCORE_PROGRAM, std::move(arguments), setup);
  }

  TTempFolder scratch_;
  std::string logs_ = scratch_.MakeFolder("logs");
  std::string out_ = scratch_.PathOf("out");
};

// The summary is told before the outputs take their place: with nowhere to tell it, the run
// fails and the earlier outputs stand as they were, with nothing of the run beside them.
TEST_F(LogwerScoreFaults, WithNowhereToTellItsSummaryTheRunLeavesTheEarlierOutputs) {
  WriteContest();
  struct TCase {
    TOutputTo To;
    const char* Said;
  };
  const TCase cases[] = {
      {TOutputTo::FullDisk, "logwer-score: standardowe wyjście: brak miejsca na dysku.\n"},
      {TOutputTo::ClosedPipe,
       "logwer-score: standardowe wyjście: nikt go już nie czyta: potok jest zamknięty.\n"},
  };
  for (const bool checkOnly : {false, true}) {
    std::vector<std::string> arguments = {"--out", out_, logs_};
    if (checkOnly) {
      arguments.insert(arguments.begin(), "--check-only");
    }
    ASSERT_EQ(Score(arguments).ExitStatus, checkOnly ? 1 : 0);
    const std::map<std::string, std::string> earlier = Files(scratch_, "out");
    fs::remove(logs_ + "/" + Call(3) + ".cbr");
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Said);
      TChildSetup setup;
      setup.OutputTo = c.To;
      const TRunResult result = Score(arguments, setup);
      EXPECT_EQ(result.ExitStatus, 2);
      EXPECT_EQ(result.Errors, c.Said);
      EXPECT_EQ(Files(scratch_, "out"), earlier);
      EXPECT_EQ(Names(scratch_.Path()), (std::set<std::string>{"logs", "out", "stdout", "stderr"}));
    }
    WriteContest();
  }
}

// With few descriptors for the threads, every reading and writing falls back to fewer of them
// and the run makes the same outputs.
TEST_F(LogwerScoreFaults, WithFewDescriptorsTheRunMakesTheSameOutputs) {
  if (UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
  }
  WriteContest();
  for (const bool checkOnly : {false, true}) {
    std::vector<std::string> arguments = {"--out", out_, logs_};
    if (checkOnly) {
      arguments.insert(arguments.begin(), "--check-only");
    }
    const TRunResult free = Score(arguments);
    ASSERT_EQ(free.ExitStatus, checkOnly ? 1 : 0) << free.Errors;
    const std::map<std::string, std::string> expected = Files(scratch_, "out");
    for (const rlim_t descriptors : {8, 9, 10, 12}) {
      SCOPED_TRACE(descriptors);
      TChildSetup setup;
      setup.Limits.emplace_back(RLIMIT_NOFILE, descriptors);
      const TRunResult limited = Score(arguments, setup);
      EXPECT_EQ(limited.ExitStatus, free.ExitStatus) << limited.Errors;
      EXPECT_EQ(limited.Errors, "");
      EXPECT_EQ(limited.Output, free.Output);
      EXPECT_EQ(Files(scratch_, "out"), expected);
    }
  }
}

// A log's lines after a Ctrl-Z are read and cross-checked, a QSO line too long to judge stays a
// contact, and results.csv never hands a spreadsheet a formula from a file's name.
TEST_F(LogwerScoreFaults, ReadsEveryLineAndWritesNoFormula) {
  WriteContest();
  const std::string first = Call(0) + ".cbr";
  std::string log = scratch_.Read("logs/" + first);
  const std::size_t third = log.find("QSO:", log.find("QSO:", log.find("QSO:") + 1) + 1);
  log.insert(third, "\x1A\r\n" + Qso(0, 3).substr(0, 20) + std::string(5000, ' ') + "x\r\n");
  scratch_.Write("logs/" + first, log);
  fs::rename(logs_ + "/" + Call(5) + ".cbr", logs_ + "/@SUM(1+1)cmd.cbr");
  const TRunResult result = Score({"--out", out_, logs_});
  ASSERT_EQ(result.ExitStatus, 0) << result.Errors;
  const std::string json = scratch_.Read("out/crosscheck.json");
  const std::size_t ours = json.find("{\"file\":\"" + first + "\"");
  ASSERT_NE(ours, std::string::npos);
  const std::string contacts = json.substr(ours, json.find("]}", ours) - ours);
  EXPECT_EQ(contacts.find("\"nil\""), std::string::npos) << contacts;
  EXPECT_NE(contacts.find("{\"line\":6,\"class\":\"invalid\"}"), std::string::npos) << contacts;
  EXPECT_NE(scratch_.Read("out/" + Call(0) + ".txt").find("wiersz 5: znak Ctrl-Z"),
            std::string::npos);
  const std::string csv = scratch_.Read("out/results.csv");
  EXPECT_NE(csv.find(",\"'@SUM(1+1)cmd.cbr\","), std::string::npos) << csv;
}

// What went wrong with a file is said as what happened, with its path, in the run's language.
TEST_F(LogwerScoreFaults, SaysWhatHappenedToAFile) {
  WriteContest();
  const std::string contests = scratch_.MakeFolder("contests");
  scratch_.MakeFolder("real");
  fs::create_directory_symlink(scratch_.PathOf("real"), scratch_.PathOf("link"));
  scratch_.Write("file", "a file");
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Said;
  };
  const TCase cases[] = {
      {{"--contest", contests, logs_}, contests + ": to folder, a nie plik"},
      {{"--lang", "en", "--contest", contests, logs_}, contests + ": it is a folder, not a file"},
      {{"--out", scratch_.PathOf("link"), logs_},
       scratch_.PathOf("link") +
           " jest dowiązaniem symbolicznym; podaj sam folder, który wyniki zastępują w całości"},
      {{"--lang", "en", "--out", scratch_.PathOf("file"), logs_},
       scratch_.PathOf("file") + " is a file, not a folder; name another output folder"},
      {{"--lang", "en", scratch_.PathOf("file")},
       scratch_.PathOf("file") + ": a part of the path is not a folder"},
  };
  for (const TCase& c : cases) {
    const TRunResult result = Score(c.Arguments);
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_EQ(result.Errors, "logwer-score: " + c.Said + ".\n");
  }
}

// A log of 400,000 lines, 96 % of them dupes, checked in a bounded memory: the findings refer to
// the lines they are about, kept once, and the report is written as it is made. (Each finding
// kept a copy of its line, and the report was made whole first: some 250 MB at the peak.)
TEST_F(LogwerScoreFaults, ChecksALogOfDupesInABoundedMemory) {
  if (UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers reserve more address space than the bound";
  }
  std::string log = "START-OF-LOG: 3.0\r\nCALLSIGN: " + Call(0) + "\r\n";
  log.reserve(26 * 1000 * 1000);
  for (int line = 0; line < 400000; ++line) {
    std::string worked = "SP" + std::to_string(line % 10);
    for (int letters = line % 16000 / 10, n = 0; n < 3; ++n, letters /= 26) {
      worked += static_cast<char>('A' + letters % 26);
    }
    log += "QSO: 3512 CW 2009-01-04 1500 " + Call(0) + " 599 G1 " + worked + " 599 G2\r\n";
  }
  scratch_.Write("logs/dupes.cbr", log + "END-OF-LOG:\r\n");
  TChildSetup setup;
  setup.Limits.emplace_back(RLIMIT_AS, 240 * 1024 * 1024);
  const TRunResult result = Score({"--check-only", "--out", out_, logs_}, setup);
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 384000 + 1);
}

// A run the system gives too little memory says so, and leaves nothing.
TEST_F(LogwerScoreFaults, SaysWhenItRunsOutOfMemory) {
  if (UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers reserve more address space than the bound";
  }
  std::string log = "START-OF-LOG: 3.0\r\nCALLSIGN: " + Call(0) + "\r\n";
  for (int line = 0; line < 400000; ++line) {
    log += Qso(0, 1 + line % 4000);
  }
  scratch_.Write("logs/big.cbr", log);
  TChildSetup setup;
  setup.Limits.emplace_back(RLIMIT_AS, 96 * 1024 * 1024);
  const TRunResult result = Score({"--lang", "en", "--out", out_, logs_}, setup);
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Errors, "logwer-score: out of memory: the system gave the run no more.\n");
  EXPECT_EQ(Names(scratch_.Path()), (std::set<std::string>{"logs", "stdout", "stderr"}));
}

}  // namespace
}  // namespace logwer
