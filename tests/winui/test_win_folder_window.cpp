// The folder window with the system's controls: the tree of the process's current directory, the
// drive list, the logs of the tree's folder, and its buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checking/system/io_error.h"
#include "forms/top_level_handler.h"
#include "winui/box_answerer.h"
#include "winui/folder_window.h"
#include "winui/program_fixture.h"

namespace logwer::testing {
namespace {

using TRows = std::vector<std::string>;

void MakeHidden(const std::string& path) {
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
}

// Chooses the drive list's row as the user does, with the list dropped down.
void ChooseDrive(TWinProgramFixture& program, int row) {
  const HWND box = program.Form2().ControlHandle("DriveComboBox2");
  ::SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
  ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  ::SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
  ::SendMessageW(program.Form2().Handle(), WM_COMMAND,
                 MAKEWPARAM(::GetDlgCtrlID(box), CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
  program.Pump();
}

TRows TreeRows(TWinProgramFixture& program) {
  return program.Rows(program.Form2(), "DirectoryListBox1");
}

TEST(WinFolderWindow, TreeShowsLevelsThenSubfoldersAndListsLogs) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  const TTempFolder& folder = program.Folder();
  folder.MakeFolder("start/beta");
  folder.MakeFolder("start/Alfa");
  MakeHidden(folder.MakeFolder("start/ukryty"));
  folder.MakeFolder("start/sub.log");
  for (const char* name : {"c.log", "B.cbr", "a.LOG", "notes.txt", "x.log.bak", "x.log"}) {
    folder.Write(std::string("start/") + name, "QSO:\r\n");
  }
  MakeHidden(folder.PathOf("start/x.log"));
  program.Click(program.Form1(), "Button4");
  ASSERT_TRUE(::IsWindowVisible(program.Form2().Handle()));
  program.OpenRow(program.FolderRow());
  program.OpenRow("start");

  const TRows rows = TreeRows(program);
  ASSERT_GE(rows.size(), 5U);
  EXPECT_EQ(rows.front(), "C:\\");
  EXPECT_EQ(TRows(rows.end() - 5, rows.end()),
            (TRows{program.FolderRow(), "start", "Alfa", "beta", "sub.log"}));
  const HWND tree = program.Form2().ControlHandle("DirectoryListBox1");
  EXPECT_EQ(::SendMessageW(tree, LB_GETCURSEL, 0, 0), static_cast<LRESULT>(rows.size() - 4));
  EXPECT_EQ(program.ListedFiles(), (TRows{"a.LOG", "B.cbr", "c.log"}));
  EXPECT_FALSE(::IsWindowEnabled(program.Form2().ControlHandle("FileListBox1")));
  char current[MAX_PATH + 1] = {};
  ::GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(std::string(current), program.RealPath("start"));
  EXPECT_TRUE(answerer.Seen().empty());
}

// "Anuluj" after browsing: the folder field keeps the old folder, the tree keeps the new one, and
// a run judges the new one. Closing with the title bar's button hides the window as it was.
TEST(WinFolderWindow, AnulujAndCloseButtonKeepTheTree) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  program.Folder().MakeFolder("logs");
  program.Folder().MakeFolder("other");
  program.Folder().Write("other/late.log",
                         "QSO: 3512 CW 2007-10-01 2300 SP1AAA 599 1 SP2BBB 599 2\r\n");
  program.ChooseFolder("logs");
  EXPECT_EQ(program.FolderField(), program.RealPath("logs"));
  EXPECT_FALSE(::IsWindowVisible(program.Form2().Handle()));

  program.Click(program.Form1(), "Button4");
  program.OpenRow(program.FolderRow());
  program.OpenRow("other");
  program.Click(program.Form2(), "Button2");
  EXPECT_FALSE(::IsWindowVisible(program.Form2().Handle()));
  EXPECT_EQ(program.FolderField(), program.RealPath("logs"));

  program.Click(program.Form1(), "Button4");
  ::ShowWindow(program.Form2().Handle(), SW_MINIMIZE);  // "Wybierz" brings it back
  program.Click(program.Form1(), "Button4");
  EXPECT_FALSE(::IsIconic(program.Form2().Handle()));
  ::SendMessageW(program.Form2().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  program.Pump();
  EXPECT_FALSE(::IsWindowVisible(program.Form2().Handle()));
  EXPECT_TRUE(::IsWindowVisible(program.Form1().Handle()));
  program.Click(program.Form1(), "Button4");
  EXPECT_TRUE(::IsWindowVisible(program.Form2().Handle()));
  EXPECT_EQ(program.ListedFiles(), TRows{"late.log"});

  program.Click(program.Form1(), "Button1");
  EXPECT_EQ(answerer.Texts(), TRows{"Sprawdzanie zakończone!"});
  EXPECT_NE(program.Folder().Read("other/_logwer.txt").find(" 2300 "), std::string::npos);
  EXPECT_EQ(::GetFileAttributesA(program.Folder().PathOf("logs/_logwer.txt").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

// A stored folder that cannot be entered: the error box, and start-up goes on; the folder field
// shows the stored text, and the tree stays at the start directory.
TEST(WinFolderWindow, StoredFolderThatCannotBeEnteredLeavesTreeAtStart) {
  TBoxAnswerer answerer;
  TWinProgramFixture program("[Parametry]\r\nKatalog=C:\\nie ma\\takiego\r\n");
  const std::vector<TSeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].Caption, "Logwer");
  EXPECT_EQ(seen[0].Text, ErrorBoxMessage(EInOutError(ERROR_PATH_NOT_FOUND).what()));
  EXPECT_EQ(program.FolderField(), "C:\\nie ma\\takiego");
  EXPECT_TRUE(::IsWindowVisible(program.Form1().Handle()));
  EXPECT_EQ(TreeRows(program).back(), "start");
  char current[MAX_PATH + 1] = {};
  ::GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(std::string(current), program.RealPath("start"));
}

// A stored folder deeper than MAX_PATH characters is entered at the start as any other: the tree
// holds it, the list shows its logs and "Start" judges them; the tree moves on from it.
TEST(WinFolderWindow, AStoredFolderBeyondMaxPathIsEnteredAndJudged) {
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  std::string relative = "start";
  for (int level = 0; level < 8; ++level) {
    relative += "/zawody-krotkofalarskie-" + std::to_string(level) + "-xxxxxxxxxxxx";
    folder.MakeFolder(relative);
  }
  folder.MakeFolder(relative + "/inner");
  folder.Write(relative + "/SP9LOD.cbr",
               "QSO: 7012 CW 2007-10-01 1502 SP9LOD 599 AB12 SP2BBB 599 015\r\n");
  std::string deep = folder.Path() + "\\" + relative;
  std::replace(deep.begin(), deep.end(), '/', '\\');
  ASSERT_GT(deep.size(), 300U);
  folder.Write("logwer.ini", "[Parametry]\r\nKatalog=" + deep + "\r\n");
  TWinProgramFixture program(folder, TWinProgramFixture::Environment(folder));
  EXPECT_TRUE(answerer.Seen().empty()) << answerer.Texts().front();
  EXPECT_EQ(program.FolderField(), deep);
  program.Click(program.Form1(), "Button4");
  EXPECT_EQ(TreeRows(program).back(), "inner");
  EXPECT_EQ(program.ListedFiles(), TRows{"SP9LOD.cbr"});
  program.Click(program.Form2(), "Button2");
  program.Click(program.Form1(), "Button1");
  EXPECT_EQ(answerer.Texts(), TRows{"Sprawdzanie zakończone!"});
  EXPECT_NE(folder.Read(relative + "/_logwer.txt").find(" SP9LOD "), std::string::npos);
  program.Click(program.Form1(), "Button4");
  program.OpenRow("inner");
  EXPECT_EQ(TreeRows(program).back(), "inner");
  EXPECT_EQ(program.ListedFiles(), TRows{});
}

// The main window owns the folder window: one button on the taskbar, the program's, and the folder
// window goes out of sight with the main window minimised and comes back with it; a folder window
// the user had not shown stays hidden.
TEST(WinFolderWindow, IsOwnedByTheMainWindowAndMinimisedWithIt) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  const HWND main = program.Form1().Handle();
  const HWND folders = program.Form2().Handle();
  EXPECT_EQ(::GetWindow(folders, GW_OWNER), main);
  EXPECT_EQ(::GetWindow(main, GW_OWNER), nullptr);
  EXPECT_EQ(::GetWindowLongPtrW(folders, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

  const auto minimiseAndRestore = [&](bool shown) {
    ::ShowWindow(main, SW_MINIMIZE);
    program.Pump();
    EXPECT_TRUE(::IsIconic(main));
    EXPECT_FALSE(::IsWindowVisible(folders));
    ::ShowWindow(main, SW_RESTORE);
    program.Pump();
    EXPECT_EQ(::IsWindowVisible(folders) != FALSE, shown);
  };
  minimiseAndRestore(false);
  program.Click(program.Form1(), "Button4");
  ASSERT_TRUE(::IsWindowVisible(folders));
  minimiseAndRestore(true);
  EXPECT_TRUE(answerer.Seen().empty());
}

// Enter on a row of the tree opens it, as a double click does.
TEST(WinFolderWindow, EnterOpensSelectedRow) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  program.Folder().MakeFolder("start/inner");
  program.Click(program.Form1(), "Button4");
  const HWND tree = program.Form2().ControlHandle("DirectoryListBox1");
  ::SendMessageW(program.Form2().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
  const TRows rows = TreeRows(program);
  ASSERT_EQ(rows.back(), "inner");
  ::SendMessageW(tree, LB_SETCURSEL, rows.size() - 1, 0);
  program.PressKey(VK_RETURN);
  EXPECT_EQ(TreeRows(program).back(), "inner");
  EXPECT_EQ(::SendMessageW(tree, LB_GETCURSEL, 0, 0), static_cast<LRESULT>(rows.size() - 1));
  char current[MAX_PATH + 1] = {};
  ::GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(std::string(current), program.RealPath("start/inner"));
}

// A drive that cannot be entered shows the error box; the drive list shows the new drive while the
// tree and the file list stay on the old folder. The drive list's rows are the system's.
TEST(WinFolderWindow, DriveThatCannotBeEnteredLeavesTree) {
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  folder.Write("start/a.log", "");
  TProgramEnvironment environment = TWinProgramFixture::Environment(folder);
  // No drive of wine's is ever missing or not ready; one that is not there stands in for it.
  environment.Drives = {{"C:", "", TDriveKind::dkVolume},
                        {"Q:", "", TDriveKind::dkRemovable},
                        {"R:", "\\\\Serwer\\Logi", TDriveKind::dkNetwork}};
  TWinProgramFixture program(folder, environment);
  program.Click(program.Form1(), "Button4");
  EXPECT_EQ(program.Rows(program.Form2(), "DriveComboBox2"),
            (TRows{"c: []", "q:", "r: \\\\serwer\\logi"}));
  const TRows before = TreeRows(program);

  ChooseDrive(program, 1);
  const std::vector<TSeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].Caption, "Logwer");
  EXPECT_EQ(seen[0].Icon, IDI_ERROR);
  // Missing (3), or not ready (21) on a machine with such a drive.
  EXPECT_TRUE(seen[0].Text == ErrorBoxMessage(EInOutError(3).what()) ||
              seen[0].Text == ErrorBoxMessage(EInOutError(21).what()))
      << seen[0].Text;
  EXPECT_EQ(::SendMessageW(program.Form2().ControlHandle("DriveComboBox2"), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(TreeRows(program), before);
  EXPECT_EQ(program.ListedFiles(), TRows{"a.log"});

  ChooseDrive(program, 0);  // back on the tree's drive: nothing moves
  EXPECT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(TreeRows(program), before);
}

}  // namespace
}  // namespace logwer::testing
