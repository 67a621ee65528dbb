// The folder window's pieces of Windows: paths spelt with "\" and drive letters, compared without
// regard to case, real folders entered and read, and the system's drives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "checking/system/io_error.h"
#include "forms/folder_system.h"
#include "forms/mounted_drives.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using ::testing::ElementsAre;
using testing::TTempFolder;

TFolderSystem& Folders() {
  return SystemFolders();
}

std::string Current() {
  char folder[MAX_PATH + 1] = {};
  ::GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

// Leaves the current directory as it was.
class TKeptCurrentFolder {
 public:
  TKeptCurrentFolder() : folder_(Current()) {}
  TKeptCurrentFolder(const TKeptCurrentFolder&) = delete;
  TKeptCurrentFolder& operator=(const TKeptCurrentFolder&) = delete;
  ~TKeptCurrentFolder() { ::SetCurrentDirectoryA(folder_.c_str()); }

 private:
  std::string folder_;
};

TEST(WindowsFolderPathsTest, LevelsRunFromTheRootDown) {
  EXPECT_THAT(Folders().FolderLevels("C:\\"), ElementsAre(TFolderLevel{"C:\\", "C:\\"}));
  EXPECT_THAT(
      Folders().FolderLevels("C:\\Zawody 2009\\logi"),
      ElementsAre(TFolderLevel{"C:\\", "C:\\"}, TFolderLevel{"Zawody 2009", "C:\\Zawody 2009"},
                  TFolderLevel{"logi", "C:\\Zawody 2009\\logi"}));
  EXPECT_THAT(Folders().FolderLevels("\\\\serwer\\logi\\2009"),
              ElementsAre(TFolderLevel{"\\\\serwer\\logi\\", "\\\\serwer\\logi\\"},
                          TFolderLevel{"2009", "\\\\serwer\\logi\\2009"}));
}

TEST(WindowsFolderPathsTest, ChildrenInsidenessAndCase) {
  EXPECT_EQ(Folders().ChildFolder("C:\\", "logi"), "C:\\logi");
  EXPECT_EQ(Folders().ChildFolder("C:\\logi", "2009"), "C:\\logi\\2009");
  const struct {
    const char* Path;
    const char* Folder;
    bool Inside;
  } cases[] = {
      {"C:\\logi", "C:", true},
      {"c:\\LOGI\\2009", "C:\\logi", true},
      {"C:\\logi", "C:\\logi", true},
      {"C:\\logix", "C:\\logi", false},
      {"D:\\logi", "C:", false},
      {"C:\\lo", "C:\\logi", false},
      {"\\\\s\\l\\x", "\\\\S\\L\\", true},
      {"C:\\", "C:", true},
  };
  for (const auto& path : cases) {
    EXPECT_EQ(Folders().IsInsideFolder(path.Path, path.Folder), path.Inside)
        << path.Path << " in " << path.Folder;
  }
  EXPECT_TRUE(Folders().SamePath("C:\\Logi", "c:\\LOGI"));
  EXPECT_FALSE(Folders().SamePath("C:\\Logi", "C:\\Logi2"));
}

// In lower case: a removable drive by its letter, a fixed one with its label in brackets, even an
// empty one, a network drive with its network name.
TEST(WindowsFolderPathsTest, DriveRowsAreLowerCase) {
  EXPECT_EQ(Folders().DriveRowText({"A:", "", TDriveKind::dkRemovable}), "a:");
  EXPECT_EQ(Folders().DriveRowText({"C:", "SYSTEM", TDriveKind::dkVolume}), "c: [system]");
  EXPECT_EQ(Folders().DriveRowText({"D:", "", TDriveKind::dkVolume}), "d: []");
  EXPECT_EQ(Folders().DriveRowText({"Z:", "\\\\Serwer\\Logi", TDriveKind::dkNetwork}),
            "z: \\\\serwer\\logi");
}

// Names are the system's own, whatever the code pages spell: shown as they are, but for a lone
// surrogate, which stands for no character, and the drive list's rows alike.
TEST(WindowsFolderPathsTest, TextsAreTheNamesAsTheSystemSpellsThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA", "C:\\Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA"},
      {"\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2"},
      {"x\xED\xA0\xBD.log", "x\xEF\xBF\xBD.log"},
  };
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(Folders().DisplayText(name), shown);
  }
  EXPECT_EQ(
      Folders().DriveRowText({"D:", "\xD0\x9A\xD0\x98\xD0\x87\xD0\x92", TDriveKind::dkVolume}),
      "d: [\xD0\xBA\xD0\xB8\xD1\x97\xD0\xB2]");  // КИЇВ in lower case
}

TEST(WindowsFoldersTest, SubfoldersLeaveOutHiddenAndSystemOnes) {
  TTempFolder folder;
  folder.MakeFolder("beta");
  folder.MakeFolder("Alfa");
  folder.MakeFolder("gamma.log");
  ASSERT_TRUE(::SetFileAttributesA(folder.MakeFolder("ukryty").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(::SetFileAttributesA(folder.MakeFolder("systemowy").c_str(), FILE_ATTRIBUTE_SYSTEM));
  folder.Write("plik.log", "");
  EXPECT_THAT(Folders().SubfolderNames(folder.Path()), ElementsAre("Alfa", "beta", "gamma.log"));
  EXPECT_THAT(Folders().LogFileNames(folder.Path()), ElementsAre("plik.log"));
}

TEST(WindowsFoldersTest, EnteringMovesTheCurrentDirectoryOrNothing) {
  const TKeptCurrentFolder kept;
  TTempFolder folder;
  const std::string logs = folder.MakeFolder("logs");
  const std::string log = folder.Write("logs/a.log", "");
  Folders().EnterFolder(Folders().FolderToEnter(log));  // a file's folder
  const std::string entered = Current();
  char full[MAX_PATH + 1] = {};
  ::GetFullPathNameA(logs.c_str(), MAX_PATH, full, nullptr);
  EXPECT_TRUE(Folders().SamePath(entered, full)) << entered;
  EXPECT_EQ(Folders().CurrentFolder(), entered);

  try {
    Folders().EnterFolder(folder.PathOf("missing"));
    ADD_FAILURE() << "entered a folder that is not there";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), ERROR_FILE_NOT_FOUND);
  }
  EXPECT_EQ(Current(), entered);
  EXPECT_THROW(Folders().SubfolderNames(folder.PathOf("missing")), EInOutError);
  EXPECT_THROW(Folders().EnterFolder(std::string("C:\\x\0y", 6)), EInOutError);
}

// A bare drive is the folder the system keeps for that drive; a root stays a root.
TEST(WindowsFoldersTest, BareDriveIsItsCurrentFolder) {
  const TKeptCurrentFolder kept;
  ASSERT_TRUE(::SetCurrentDirectoryA("C:\\windows"));
  EXPECT_TRUE(Folders().SamePath(Folders().FolderToEnter("C:"), "C:\\windows"))
      << Folders().FolderToEnter("C:");
  EXPECT_EQ(Folders().FolderToEnter("C:\\"), "C:\\");
}

TEST(WindowsDrivesTest, SystemDriveIsListedAsVolume) {
  const std::vector<TDrive> drives = MountedDrives();
  bool found = false;
  for (const TDrive& drive : drives) {
    EXPECT_EQ(drive.Root.size(), 2U) << drive.Root;
    if (drive.Root == "C:") {
      found = true;
      EXPECT_EQ(drive.Kind, TDriveKind::dkVolume);
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace logwer
