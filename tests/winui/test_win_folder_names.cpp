// The folder window on folders and logs whose names the ANSI code page cannot spell (Cyrillic on
// any Windows, Polish letters on an English one): the tree shows and enters them, the file list
// shows the logs as the system names them, "Start" judges them, and the folder chosen comes back
// at the next start.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "winui/box_answerer.h"
#include "winui/program_fixture.h"

namespace logwer::testing {
namespace {

using TRows = std::vector<std::string>;

constexpr const char* kKyiv = "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2";             // Київ
constexpr const char* kLodz = "Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA";          // Zawody Łódź
constexpr const char* kKyivLog = "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log";  // Київ-UR5.log
constexpr const char* kLodzLog = "SP9\xC5\x81\xC3\x93\x44.cbr";               // SP9ŁÓD.cbr

TEST(WinFolderNames, TheTreeEntersThemAndTheRunJudgesTheirLogs) {
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  const std::string contest = std::string("start/") + kLodz + "/" + kKyiv;
  folder.MakeFolder(std::string("start/") + kLodz);
  folder.MakeFolder(contest);
  folder.Write(contest + "/" + kKyivLog,
               "QSO: 3512 CW 2007-10-02 1502 UR5ABC 599 AB12 SP2BBB 599 015\r\n");
  folder.Write(contest + "/" + kLodzLog,
               "QSO: 3512 CW 2007-10-01 1502 SP9LOD 599 AB12 SP2BBB 599 015\r\n");
  {
    TWinProgramFixture program(folder, TWinProgramFixture::Environment(folder));
    program.Click(program.Form1(), "Button4");
    EXPECT_EQ(program.Rows(program.Form2(), "DirectoryListBox1").back(), kLodz);
    program.OpenRow(kLodz);
    program.OpenRow(kKyiv);
    const TRows listed = program.ListedFiles();
    EXPECT_EQ(listed.size(), 2U);
    for (const char* name : {kKyivLog, kLodzLog}) {
      EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    }
    program.Click(program.Form2(), "Button1");
    EXPECT_EQ(program.FolderField(), program.RealPath(contest));

    program.Click(program.Form1(), "Button1");
    EXPECT_EQ(answerer.Texts(), TRows{"Sprawdzanie zakończone!"});
    EXPECT_NE(folder.Read(contest + "/_logwer.txt").find(" UR5ABC "), std::string::npos);
    program.Click(program.Form1(), "Button3");
  }
  // The next start: the folder comes back from logwer.ini, the tree and the list with it.
  TWinProgramFixture program(folder, TWinProgramFixture::Environment(folder));
  EXPECT_EQ(program.FolderField(), program.RealPath(contest));
  program.Click(program.Form1(), "Button4");
  EXPECT_EQ(program.ListedFiles().size(), 2U);
  EXPECT_EQ(answerer.Texts(), TRows{"Sprawdzanie zakończone!"});
}

}  // namespace
}  // namespace logwer::testing
