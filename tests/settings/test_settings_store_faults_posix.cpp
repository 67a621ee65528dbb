#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/ini_file_error.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"
#include "settings/whole_file.h"
#include "support/temp_folder.h"
#include "write_faults_posix.h"

namespace logwer {
namespace {

const TShortDateFormat kDayFirst{"dd.mm.yyyy", '.'};

TEST(SettingsStoreFaults, AFailedSaveRaisesAndLeavesTheOldFile) {
  const logwer::testing::TTempFolder folder;
  const std::string old = "[Parametry]\r\nKatalog=/old\r\n";
  const std::string path = folder.Write("logwer.ini", old);
  try {
    const logwer::testing::TFileSizeLimit limit(old.size());
    SaveAll(path, TCheckCriteria{}, "/new", kDayFirst);
    FAIL() << "saved beyond the file size limit";
  } catch (const EIniFileError& error) {
    EXPECT_EQ(error.what(), "Unable to write to " + path);
  }
  EXPECT_EQ(folder.Read("logwer.ini"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SettingsStoreFaults, SavesInPlaceWhenOnlyTheFileIsWritable) {
  const logwer::testing::TTempFolder folder;
  const std::string path = folder.Write("logwer.ini", "[Inne]\r\nk=v\r\n");
  {
    const logwer::testing::TClosedFolder closed(folder.Path());
    if (!closed.Ready()) {
      GTEST_SKIP() << "cannot make a folder refuse new files here";
    }
    SaveAll(path, TCheckCriteria{}, "/new", kDayFirst);
  }
  EXPECT_EQ(LoadFolder(path, ""), "/new");
  EXPECT_EQ(folder.Read("logwer.ini").substr(0, 13), "[Inne]\r\nk=v\r\n");
}

// A file its owner made read-only is not replaced, whoever saves (root may write it, and may
// rename over it). The bits are what counts, in the folder that takes new files and in one that
// does not, where the file would be rewritten in place.
TEST(SettingsStoreFaults, AReadOnlyFileIsNeitherReplacedNorRewritten) {
  const std::string old = "[Parametry]\r\nKatalog=/old\r\n";
  for (const mode_t mode : {0444, 0400, 0464}) {
    for (const bool folderClosed : {false, true}) {
      SCOPED_TRACE(std::to_string(mode) + (folderClosed ? " in a closed folder" : ""));
      const logwer::testing::TTempFolder folder;
      const std::string path = folder.Write("logwer.ini", old);
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      try {
        std::optional<logwer::testing::TClosedFolder> closed;
        if (folderClosed && !closed.emplace(folder.Path()).Ready()) {
          continue;  // this file system lets nothing close a folder
        }
        SaveAll(path, TCheckCriteria{}, "/new", kDayFirst);
        ADD_FAILURE() << "saved over a read-only file";
      } catch (const EIniFileError& error) {
        EXPECT_EQ(error.what(), "Unable to write to " + path);
      }
      EXPECT_EQ(folder.Read("logwer.ini"), old);
      struct stat info {};
      ASSERT_EQ(::stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode);
    }
  }
}

// A logwer.ini that is no regular file (a FIFO would keep the program from ever starting, a
// device would be read until memory ran out) or too large reads as unreadable, and is kept.
TEST(SettingsStoreFaults, WhatIsNoSettingsFileGivesTheInitialValuesAndIsLeftAlone) {
  const logwer::testing::TTempFolder folder;
  ASSERT_EQ(::mkfifo(folder.PathOf("fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder.PathOf("device.ini"));
  const std::string huge =
      "[Parametry]\r\n80M=0\r\nKatalog=/big\r\n;" + std::string(kMaxWholeFileSize, 'x') + "\r\n";
  folder.Write("huge.ini", huge);
  const TSettingsEnvironment env{kDayFirst, {2009, 1, 5}};
  for (const char* name : {"fifo.ini", "device.ini", "huge.ini"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.PathOf(name);
    ASSERT_TRUE(SettingsFileExists(path));
    TCheckCriteria criteria;
    LoadRules(path, criteria, env);
    EXPECT_EQ(criteria, TCheckCriteria{});
    EXPECT_EQ(LoadFolder(path, "/start"), "/start");
    EXPECT_THROW(SaveAll(path, TCheckCriteria{}, "/new", kDayFirst), EIniFileError);
  }
  EXPECT_EQ(std::filesystem::status(folder.PathOf("fifo.ini")).type(),
            std::filesystem::file_type::fifo);
  EXPECT_EQ(folder.Read("huge.ini"), huge);
}

TEST(SettingsStorePath, IsLogwerIniBesideTheRunningProgram) {
  const std::filesystem::path path = DefaultSettingsPath();
  EXPECT_EQ(path.filename(), "logwer.ini");
  EXPECT_TRUE(path.is_absolute());
  EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "test_settings_store_faults"));
}

}  // namespace
}  // namespace logwer
