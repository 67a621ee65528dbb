// Runs the built logwer-check on small folders and looks at what a script would see: the exit
// status, standard output, standard error and the report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_run_posix.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::RunProgram;
using testing::TChildSetup;
using testing::TOutputTo;
using testing::TRunResult;
using testing::TTempFolder;

constexpr const char* kUsageHint = "Try 'logwer-check --help' for more information.\n";

// Criteria that do not depend on any settings file.
const std::vector<std::string> kCriteria = {"--settings", "/nonexistent/logwer.ini",
                                            "--rules",    "date,time,band",
                                            "--date",     "2009-01-04",
                                            "--start",    "1500",
                                            "--end",      "1659",
                                            "--bands",    "80M,40M"};

std::vector<std::string> With(std::vector<std::string> arguments,
                              std::initializer_list<std::string> more) {
  arguments.insert(arguments.end(), more);
  return arguments;
}

class LogwerCheck : public ::testing::Test {
 protected:
  LogwerCheck() : logs_(scratch_.MakeFolder("logs")) {}

  // A folder of three logs, two with a finding, and a file that is no log.
  void WriteMixedFolder() const {
    scratch_.Write("logs/A.cbr",
                   "START-OF-LOG: 3.0\r\nCALLSIGN: SP9\xA3OD\r\n"
                   "QSO: 3512 CW 2009-01-04 1502 SP9\xA3OD 599 001\r\n"
                   "QSO: 3512 CW 2009-01-05 1503 SP9\xA3OD \x1B[2J 002\r\n"
                   "QSO: 3512 CW 2009-01-06 1504 SP9\xA3OD 599 003\r\nEND-OF-LOG:\r\n");
    scratch_.Write("logs/b.log", "QSO: 7012 CW 2009-01-04 1600 SP5AAA 599 001\r\n");
    scratch_.Write("logs/C.LOG", "QSO: 14012 CW 2009-01-04 1600 SP6BBB 599 001\n");
    scratch_.Write("logs/notes.txt", "QSO: 1 bad record, but not a log\r\n");
  }

  std::string Report() const { return scratch_.Read("logs/_logwer.txt"); }

  // The report on the mixed folder under kCriteria.
  const std::string kMixedFolderReport =
      "Nieprawid\xB3owa data:\r\nQSO: 3512 CW 2009-01-05 1503 SP9\xA3OD \x1B[2J 002\r\n\r\n"
      "Nieprawid\xB3owe pasmo:\r\nQSO: 14012 CW 2009-01-04 1600 SP6BBB 599 001\r\n\r\n";

  TTempFolder scratch_;
  std::string logs_;
};

TEST_F(LogwerCheck, PrintsEachFindingAndWritesTheReport) {
  WriteMixedFolder();
  const TRunResult result = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, {logs_}));
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(result.Output,
            "A.cbr: Nieprawid\xC5\x82owa data: QSO: 3512 CW 2009-01-05 1503 SP9\xC5\x81OD "
            "\xEF\xBF\xBD[2J 002\n"
            "C.LOG: Nieprawid\xC5\x82owe pasmo: QSO: 14012 CW 2009-01-04 1600 SP6BBB 599 001\n"
            "Sprawdzone logi: 3, z b\xC5\x82\xC4\x99"
            "dami: 2.\n");
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(Report(), kMixedFolderReport);
}

// A standard descriptor closed at the start must not become the report, or the lines meant for
// the terminal would be written into it.
TEST_F(LogwerCheck, ClosedStandardDescriptorsNeverTakeTheReport) {
  WriteMixedFolder();
  const std::vector<std::vector<int>> cases = {{1}, {0}, {2}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::filesystem::remove(scratch_.PathOf("logs/_logwer.txt"));
    TChildSetup setup;
    setup.Closed = closed;
    const TRunResult result =
        RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, {logs_}), setup);
    EXPECT_EQ(result.ExitStatus, 1) << closed.size() << " closed, first " << closed[0];
    EXPECT_EQ(Report(), kMixedFolderReport) << closed.size() << " closed, first " << closed[0];
  }
}

TEST_F(LogwerCheck, ExitsWithZeroWhenNoLogHasAFinding) {
  scratch_.Write("logs/b.log", "QSO: 7012 CW 2009-01-04 1600 SP5AAA 599 001\r\n");
  scratch_.Write("logs/_logwer.txt", "an old report\r\n");
  const TRunResult result = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, {logs_}));
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Output,
            "Sprawdzone logi: 1, z b\xC5\x82\xC4\x99"
            "dami: 0.\n");
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(Report(), "");
}

TEST_F(LogwerCheck, AFolderThatCannotBeListedIsAnIoError) {
  scratch_.Write("file.log", "");
  const struct {
    std::string Folder;
    std::string Errors;
  } cases[] = {
      {scratch_.PathOf("missing"), "logwer-check: File not found.\n"},
      {scratch_.PathOf("file.log"), "logwer-check: Invalid filename.\n"},
  };
  for (const auto& c : cases) {
    const TRunResult result =
        RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, {c.Folder}));
    EXPECT_EQ(result.ExitStatus, 2) << c.Folder;
    EXPECT_EQ(result.Output, "") << c.Folder;
    EXPECT_EQ(result.Errors, c.Errors) << c.Folder;
  }
}

TEST_F(LogwerCheck, AUsageErrorTouchesNothing) {
  WriteMixedFolder();
  const TRunResult result =
      RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, {"--bands", "30M", logs_}));
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(result.Errors, std::string("logwer-check: unknown band '30M' in --bands (known: "
                                       "160M,80M,40M,20M,15M,10M,2M,70CM)\n") +
                               kUsageHint);
  EXPECT_FALSE(std::filesystem::exists(scratch_.PathOf("logs/_logwer.txt")));
}

TEST_F(LogwerCheck, HelpAndVersionGoToStandardOutput) {
  const TRunResult help = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, {"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_TRUE(help.Output.starts_with("Usage: logwer-check [OPTIONS] FOLDER\n")) << help.Output;
  // The settings file it names is the one the program reads: beside it, in a writable folder.
  const std::string beside =
      std::filesystem::path(LOGWER_CHECK_PROGRAM).parent_path() / "logwer.ini";
  EXPECT_NE(help.Output.find("\n  " + beside + "\n"), std::string::npos) << help.Output;
  EXPECT_EQ(help.Errors, "");
  const TRunResult version = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, {"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Output, "logwer-check (Logwer) 1.04\n");
}

// Standard output that refuses the findings (a full disk, a reader gone) must neither cost the
// report nor pass for success. The findings outgrow the output buffer, so the first write fails
// while logs are still to be checked.
TEST_F(LogwerCheck, AFailedWriteToStandardOutputFinishesTheReportAndFails) {
  std::string report;
  for (int i = 0; i < 300; ++i) {
    const std::string record = "QSO: 14012 CW 2009-01-04 1600 SP" + std::to_string(i) + " 599 001";
    scratch_.Write("logs/L" + std::to_string(1000 + i) + ".log", record + "\r\n");
    report += "Nieprawid\xB3owe pasmo:\r\n" + record + "\r\n\r\n";
  }
  const struct {
    TOutputTo OutputTo;
    std::string Errors;
  } cases[] = {
      {TOutputTo::FullDisk, "logwer-check: standard output: No space left on device.\n"},
      {TOutputTo::ClosedPipe, "logwer-check: standard output: Broken pipe.\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(scratch_.PathOf("logs/_logwer.txt"));
    TChildSetup setup;
    setup.OutputTo = c.OutputTo;
    const TRunResult result =
        RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, {logs_}), setup);
    EXPECT_EQ(result.ExitStatus, 2) << c.Errors;
    EXPECT_EQ(result.Errors, c.Errors);
    EXPECT_EQ(Report(), report) << c.Errors;
  }
  TChildSetup toFullDisk;
  toFullDisk.OutputTo = TOutputTo::FullDisk;
  const TRunResult help = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, {"--help"}, toFullDisk);
  EXPECT_EQ(help.ExitStatus, 2);
}

// Where the criteria come from. The log breaks the initial criteria only by its band (40M), and
// the criteria of contest.ini only by its date; the logwer.ini beside the program lets it pass.
struct TSettingsCase {
  const char* Name;
  // "CONTEST" and "MISSING" stand for the paths of contest.ini and of a file that does not exist.
  std::vector<std::string> Arguments;
  const char* Finding;  // nullptr when the log passes
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const TSettingsCase& c, std::ostream* out) {
  *out << c.Name;
}

class LogwerCheckSettings : public LogwerCheck,
                            public ::testing::WithParamInterface<TSettingsCase> {
 protected:
  LogwerCheckSettings() {
    scratch_.Write("logs/SP5AAA.cbr",
                   "QSO: 7012 CW 2009-01-05 1502 SP5AAA 599 001A SP6BBB 599 002B\r\n");
    // Band rule off and contest date 2009-01-04; the rest as the program starts.
    scratch_.Write("contest.ini", "[Kryteria]\r\nPasmo=0\r\n[Parametry]\r\nData=01/04/09\r\n");
    scratch_.MakeFolder("bin");
    std::filesystem::copy_file(LOGWER_CHECK_PROGRAM, program_);
    scratch_.Write("bin/logwer.ini", "[Kryteria]\r\nPasmo=0\r\nData=0\r\n");
    if (::mkfifo(scratch_.PathOf("fifo.ini").c_str(), 0644) != 0) {
      throw std::runtime_error("cannot make a FIFO");
    }
  }

  std::vector<std::string> Arguments(const std::vector<std::string>& pattern) const {
    std::vector<std::string> arguments;
    for (const std::string& argument : pattern) {
      arguments.push_back(argument == "CONTEST"   ? scratch_.PathOf("contest.ini")
                          : argument == "MISSING" ? scratch_.PathOf("missing.ini")
                          : argument == "FIFO"    ? scratch_.PathOf("fifo.ini")
                                                  : argument);
    }
    arguments.push_back(logs_);
    return arguments;
  }

  std::string program_ = scratch_.PathOf("bin/logwer-check");
};

TEST_P(LogwerCheckSettings, TakesTheCriteriaFromTheRightPlace) {
  const TSettingsCase& c = GetParam();
  const TRunResult result = RunProgram(scratch_, program_, Arguments(c.Arguments));
  EXPECT_EQ(result.Errors, "");
  if (c.Finding == nullptr) {
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(result.Output,
              "Sprawdzone logi: 1, z b\xC5\x82\xC4\x99"
              "dami: 0.\n");
  } else {
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(result.Output, "SP5AAA.cbr: " + std::string(c.Finding) +
                                 " QSO: 7012 CW 2009-01-05 1502 SP5AAA 599 001A SP6BBB 599 002B\n"
                                 "Sprawdzone logi: 1, z b\xC5\x82\xC4\x99"
                                 "dami: 1.\n");
  }
}

TEST_F(LogwerCheckSettings, AFifoBesideTheProgramGivesTheInitialValues) {
  std::filesystem::remove(scratch_.PathOf("bin/logwer.ini"));
  std::filesystem::rename(scratch_.PathOf("fifo.ini"), scratch_.PathOf("bin/logwer.ini"));
  const TRunResult result = RunProgram(scratch_, program_, Arguments({}));
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_TRUE(result.Output.starts_with("SP5AAA.cbr: Nieprawid\xC5\x82owe pasmo:"))
      << result.Output;
  EXPECT_EQ(result.Errors, "");
}

const TSettingsCase kSettingsCases[] = {
    {"FileBesideTheProgramWithoutTheOption", {}, nullptr},
    {"NamedFileInsteadOfTheOneBeside", {"--settings", "CONTEST"}, "Nieprawid\xC5\x82owa data:"},
    {"MissingFileGivesTheInitialValues", {"--settings", "MISSING"}, "Nieprawid\xC5\x82owe pasmo:"},
    // What is no regular file is never waited for nor read without end: it counts as unreadable.
    {"FifoGivesTheInitialValues", {"--settings", "FIFO"}, "Nieprawid\xC5\x82owe pasmo:"},
    {"DeviceGivesTheInitialValues", {"--settings", "/dev/zero"}, "Nieprawid\xC5\x82owe pasmo:"},
    // --date replaces the file's date and nothing else: the file's band switch stays off.
    {"OptionReplacesOnlyItsOwnSetting", {"--settings", "CONTEST", "--date", "2009-01-05"}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, LogwerCheckSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Which settings file a copy of the program reads without --settings, run by an ordinary user,
// for whom a read-only folder is closed. Each file gives the log a finding of its own.
struct TPlaceCase {
  const char* Name;
  bool ReadOnlyFolder;
  bool FileBeside;
  // XDG_CONFIG_HOME: "XDG" stands for the folder xdg/, nullptr for no variable.
  const char* XdgConfigHome;
  bool XdgFile;
  const char* Finding;    // nullptr when the log passes
  const char* NamedFile;  // the settings file --help names, in the scratch folder
};

void PrintTo(const TPlaceCase& c, std::ostream* out) {
  *out << c.Name;
}

class LogwerCheckSettingsPlace : public LogwerCheck,
                                 public ::testing::WithParamInterface<TPlaceCase> {
 protected:
  LogwerCheckSettingsPlace() {
    scratch_.Write("logs/SP5AAA.cbr",
                   "QSO: 7012 CW 2009-01-05 1502 SP5AAA 599 001A SP6BBB 599 002B\r\n");
    scratch_.MakeFolder("bin");
    std::filesystem::copy_file(LOGWER_CHECK_PROGRAM, scratch_.PathOf("bin/logwer-check"));
    std::filesystem::create_directories(scratch_.PathOf("xdg/logwer"));
    std::filesystem::create_directories(scratch_.PathOf("home/.config/logwer"));
    scratch_.Write(
        "home/.config/logwer/logwer.ini",
        "[Kryteria]\r\nPasmo=0\r\nData=0\r\nCzas=1\r\n[Parametry]\r\nPocz\xB9tek=1600\r\n");
    // The report is written by the user who runs the check.
    std::filesystem::permissions(logs_, std::filesystem::perms::all);
  }
  ~LogwerCheckSettingsPlace() override {
    std::filesystem::permissions(scratch_.PathOf("bin"), std::filesystem::perms::owner_all);
  }

  TChildSetup Child(const TPlaceCase& c) const {
    TChildSetup child;
    child.Variables = {"HOME=" + scratch_.PathOf("home")};
    child.OrdinaryUser = true;
    if (c.XdgConfigHome == nullptr) {
      child.Variables.emplace_back("XDG_CONFIG_HOME");
    } else {
      child.Variables.push_back("XDG_CONFIG_HOME=" + (c.XdgConfigHome == std::string("XDG")
                                                          ? scratch_.PathOf("xdg")
                                                          : std::string(c.XdgConfigHome)));
    }
    return child;
  }
};

TEST_P(LogwerCheckSettingsPlace, ReadsTheFileTheProgramWouldKeep) {
  const TPlaceCase& c = GetParam();
  if (c.FileBeside) {
    scratch_.Write("bin/logwer.ini", "[Kryteria]\r\nPasmo=0\r\nData=0\r\n");
  }
  if (c.XdgFile) {
    scratch_.Write("xdg/logwer/logwer.ini",
                   "[Kryteria]\r\nPasmo=0\r\n[Parametry]\r\nData=01/04/09\r\n");
  }
  std::filesystem::permissions(scratch_.PathOf("bin"), c.ReadOnlyFolder
                                                           ? std::filesystem::perms(0555)
                                                           : std::filesystem::perms::all);
  const std::string program = scratch_.PathOf("bin/logwer-check");

  const TRunResult result = RunProgram(scratch_, program, {logs_}, Child(c));
  EXPECT_EQ(result.Errors, "");
  if (c.Finding == nullptr) {
    EXPECT_EQ(result.Output,
              "Sprawdzone logi: 1, z b\xC5\x82\xC4\x99"
              "dami: 0.\n");
  } else {
    EXPECT_EQ(result.Output, "SP5AAA.cbr: " + std::string(c.Finding) +
                                 " QSO: 7012 CW 2009-01-05 1502 SP5AAA 599 001A SP6BBB 599 002B\n"
                                 "Sprawdzone logi: 1, z b\xC5\x82\xC4\x99"
                                 "dami: 1.\n");
  }

  const TRunResult help = RunProgram(scratch_, program, {"--help"}, Child(c));
  const std::string named = "\n  " + scratch_.PathOf(c.NamedFile) + "\n";
  EXPECT_NE(help.Output.find(named), std::string::npos) << help.Output;
}

constexpr const char* kXdgIni = "xdg/logwer/logwer.ini";
constexpr const char* kHomeIni = "home/.config/logwer/logwer.ini";
constexpr const char* kDateFinding = "Nieprawid\xC5\x82owa data:";
constexpr const char* kTimeFinding = "Nieprawid\xC5\x82owa godzina:";
constexpr const char* kBandFinding = "Nieprawid\xC5\x82owe pasmo:";

const TPlaceCase kPlaceCases[] = {
    {"InstalledReadsXdgConfigHome", true, false, "XDG", true, kDateFinding, kXdgIni},
    {"InstalledWithoutXdgConfigHomeReadsHomeConfig", true, false, nullptr, true, kTimeFinding,
     kHomeIni},
    {"InstalledIgnoresARelativeXdgConfigHome", true, false, "xdg", true, kTimeFinding, kHomeIni},
    {"InstalledWithoutAFileGivesTheInitialValues", true, false, "XDG", false, kBandFinding,
     kXdgIni},
    {"AFileBesideAReadOnlyFolderWins", true, true, "XDG", true, nullptr, "bin/logwer.ini"},
    {"AWritableFolderKeepsTheFileBeside", false, false, "XDG", true, kBandFinding,
     "bin/logwer.ini"},
};

INSTANTIATE_TEST_SUITE_P(Table, LogwerCheckSettingsPlace, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace logwer
