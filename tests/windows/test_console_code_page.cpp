// logwer-check.exe and logwer-score.exe in a console of their own, as cmd.exe runs them: while
// they run the console shows UTF-8, and when they end, however they end, it shows the code page
// it showed before, so that the shell and the programs after them read as they did.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "windows/program_run.h"

namespace logwer {
namespace {

using testing::Quoted;

constexpr UINT kShellCodePage = 852;  // a Polish console's

// Runs the command line in this process's console, as a shell does, to its end; its exit code.
DWORD RunInConsole(const std::string& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  std::wstring line = testing::WideOf(commandLine);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  ::WaitForSingleObject(process.hProcess, 120000);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return status;
}

class ConsoleCodePage : public ::testing::Test {
 protected:
  void SetUp() override {
    // A console of the test's own: under CTest it has none the programs could share.
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole());
    ASSERT_TRUE(::SetConsoleOutputCP(kShellCodePage));
  }
  void TearDown() override { ::FreeConsole(); }
};

TEST_F(ConsoleCodePage, IsGivenBackWhenTheProgramsEnd) {
  const testing::TTempFolder folder;
  folder.MakeFolder("logs");
  folder.Write("logs/a.log", "QSO: 7012 CW 2007-10-01 1502 SP1AAA 599 AB12 SP2BBB 599 015\r\n");
  const std::string check = Quoted(testing::BuiltPath(LOGWER_CHECK_PROGRAM));
  const std::string score = Quoted(testing::BuiltPath(LOGWER_SCORE_PROGRAM));
  const struct {
    std::string Arguments;
    DWORD Status;
  } runs[] = {
      {check + " --version", 0},
      {check + " --settings NUL " + Quoted(folder.PathOf("logs")), 1},     // a finding
      {check + " --settings NUL " + Quoted(folder.PathOf("missing")), 2},  // an I/O error
      {check + " --no-such-option x", 2},                                  // a usage error
      {score + " --version", 0},
      {score + " --check-only --contest generic " + Quoted(folder.PathOf("logs")), 1},
      {score + " --contest no-such-contest " + Quoted(folder.PathOf("logs")), 2},
  };
  for (const auto& run : runs) {
    EXPECT_EQ(RunInConsole(run.Arguments), run.Status) << run.Arguments;
    EXPECT_EQ(::GetConsoleOutputCP(), kShellCodePage) << run.Arguments;
  }
}

}  // namespace
}  // namespace logwer
