// "Start" in the Windows window: the run over the folder chosen in the folder window, the same
// report as logwer-check.exe writes with the settings the window saved, and an I/O error that
// ends a run and leaves the program going.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "windows/held_handle.h"
#include "winui/box_answerer.h"
#include "winui/program_fixture.h"

namespace logwer::testing {
namespace {

constexpr const char* kGood = "QSO: 3512 CW 2007-10-01 1502 SP1AAA 599 AB12 SP2BBB 599 015\r\n";
constexpr const char* kBadDate = "QSO: 3512 CW 2007-10-02 1502 SP1AAA 599 AB12 SP2BBB 599 015\r\n";
constexpr const char* kBadBand = "QSO: 7012 CW 2007-10-01 1503 SP1AAA 599 AB12 SP2BBB 599 015\r\n";
constexpr const char* kBadTime = "QSO: 3512 CW 2007-10-01 1700 SP1AAA 599 AB12 SP2BBB 599 015\r\n";
constexpr const char* kLettersSent =
    "QSO: 3512 CW 2007-10-01 1505 SP1AAA 599 ABCD SP2BBB 599 XY\r\n";

bool Exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs a program to its end; its exit code.
DWORD RunProgram(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  const HANDLE nul =
      ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  static_cast<void>(inherit);
  ::SetHandleInformation(nul, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process)) {
    ::CloseHandle(nul);
    throw std::runtime_error("cannot start " + commandLine);
  }
  ::WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(nul);
  return status;
}

// The path the build gave, in the system's spelling: wine shows the Linux root as Z:.
std::string ProgramPath(std::string path) {
  if (path.starts_with('/')) {
    path = "Z:" + path;
  }
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void WriteLogs(const TTempFolder& folder, const std::string& name) {
  folder.MakeFolder(name);
  folder.Write(name + "/A.cbr",
               std::string("START-OF-LOG: 3.0\r\n") + kGood + kBadDate + "END-OF-LOG:\r\n");
  folder.Write(name + "/b.LOG", std::string(kGood) + kGood);
  folder.Write(name + "/c.log", std::string(kGood) + kBadTime);
  folder.Write(name + "/d.log", std::string(kBadBand));
  folder.Write(name + "/e.log", std::string(kLettersSent));
  folder.Write(name + "/notes.txt", std::string(kBadDate));
}

// Rules set through the controls, the folder chosen in the folder window: the window's report,
// and logwer-check.exe's over a copy of the folder with the settings the window saved on closing,
// are the same byte for byte.
TEST(WinStartAction, WritesSameReportAsLogwerCheck) {
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  WriteLogs(folder, "logs");
  // The date is stored in the user's short date format, which logwer-check reads it in.
  TProgramEnvironment environment = TWinProgramFixture::Environment(folder);
  environment.Settings.DateFormat = TShortDateFormat::FromLocale();
  {
    TWinProgramFixture program(folder, environment, &TShortDateFormat::FromLocale);
    program.Toggle(program.Form1(), "CheckBox2");     // no times
    program.Toggle(program.Form1(), "CheckBox15");    // the received group
    program.Toggle(program.Form1(), "RadioButton1");  // sent: digits
    program.Toggle(program.Form1(), "RadioButton5");  // received: letters
    program.ChooseFolder("logs");
    program.Click(program.Form1(), "Button1");
    const std::vector<TSeenBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].Caption, "Komunikat");
    EXPECT_EQ(seen[0].Text, "Sprawdzanie zakończone!");
    EXPECT_EQ(seen[0].Icon, IDI_INFORMATION);
    EXPECT_TRUE(seen[0].ProgramWindowsDisabled);
    EXPECT_FALSE(::IsWindowVisible(program.Form1().ControlHandle("ProgressBar1")));
    program.Click(program.Form1(), "Button3");
  }
  ASSERT_TRUE(Exists(folder.PathOf("logwer.ini")));
  const std::string report = folder.Read("logs/_logwer.txt");
  EXPECT_NE(report.find("pasmo"), std::string::npos);
  EXPECT_EQ(report.find(" 1700 "), std::string::npos);  // times were not checked

  std::filesystem::copy(folder.PathOf("logs"), folder.PathOf("copy"));
  std::filesystem::remove(folder.PathOf("copy/_logwer.txt"));
  const DWORD status =
      RunProgram("\"" + ProgramPath(LOGWER_CHECK_PROGRAM) + "\" --settings \"" +
                 folder.PathOf("logwer.ini") + "\" \"" + folder.PathOf("copy") + "\"");
  EXPECT_EQ(status, 1U);  // findings
  EXPECT_EQ(folder.Read("copy/_logwer.txt"), report)
      << "with " << folder.Read("logwer.ini") << "in the user's short date format now "
      << TShortDateFormat::FromLocale().Pattern;
}

// A log another program holds open for writing ends the run with the error box; the bar stays
// until the next run, and the program goes on: the next run, with the log let go, ends as usual.
TEST(WinStartAction, IoErrorShowsErrorBoxAndProgramGoesOn) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  WriteLogs(program.Folder(), "logs");
  program.ChooseFolder("logs");
  {
    const THeldHandle writer(program.Folder().PathOf("logs/c.log"), GENERIC_WRITE, 0);
    program.Click(program.Form1(), "Button1");
    const std::vector<TSeenBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].Caption, "Logwer");
    EXPECT_EQ(seen[0].Text, "I/O error 32.");
    EXPECT_EQ(seen[0].Icon, IDI_ERROR);
    EXPECT_EQ(seen[0].Buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(seen[0].ProgramWindowsDisabled);
    EXPECT_TRUE(::IsWindowVisible(program.Form1().ControlHandle("ProgressBar1")));
    EXPECT_TRUE(::IsWindowEnabled(program.Form1().Handle()));
  }
  program.Click(program.Form1(), "Button1");
  EXPECT_EQ(answerer.Texts(),
            (std::vector<std::string>{"I/O error 32.", "Sprawdzanie zakończone!"}));
  EXPECT_FALSE(::IsWindowVisible(program.Form1().ControlHandle("ProgressBar1")));
  EXPECT_NE(program.Folder().Read("logs/_logwer.txt").find("1700"), std::string::npos);
}

// Start reads the folder again: a log added after the folder was chosen is judged.
TEST(WinStartAction, ReadsListAgain) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  program.Folder().MakeFolder("logs");
  program.ChooseFolder("logs");
  EXPECT_TRUE(program.ListedFiles().empty());
  program.Folder().Write("logs/late.log", kBadDate);
  program.Click(program.Form1(), "Button1");
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Sprawdzanie zakończone!"});
  EXPECT_EQ(program.ListedFiles(), std::vector<std::string>{"late.log"});
  EXPECT_NE(program.Folder().Read("logs/_logwer.txt").find("2007-10-02"), std::string::npos);
}

}  // namespace
}  // namespace logwer::testing
