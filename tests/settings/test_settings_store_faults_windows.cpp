/*
 * Saves settings into a real temporary folder while something stands in the way, then checks the
 * error raised and the bytes left on disk. Each obstacle is an object in an inner scope, so it is
 * released before the file is read back. The last test checks where the default settings path
 * points.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/ini_file_error.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"
#include "support/temp_folder.h"
#include "windows/closed_folder.h"
#include "windows/held_handle.h"

namespace logwer {
namespace {

const TShortDateFormat kDayFirst{"dd.mm.yyyy", '.'};

TEST(SettingsStoreFaults, AFailedSaveRaisesAndLeavesTheOldFile) {
  const logwer::testing::TTempFolder folder;
  const std::string old = "[Parametry]\r\nKatalog=C:\\old\r\n";
  folder.Write("logwer.ini", old);
  const std::string path = folder.Path() + "\\logwer.ini";
  try {
    // FILE_SHARE_DELETE is not granted, so Windows lets nobody rename over or delete the file
    // while this handle is open. The handle closes when the try block is left, before the checks
    // below.
    const logwer::testing::THeldHandle editor(path, GENERIC_READ | GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE);
    SaveAll(path, TCheckCriteria{}, "C:\\new", kDayFirst);
    FAIL() << "saved over a file another program holds open";
  } catch (const EIniFileError& error) {
    EXPECT_EQ(error.what(), "Unable to write to " + path);
  }
  EXPECT_EQ(folder.Read("logwer.ini"), old);
  // One entry means that no temporary file stayed beside logwer.ini.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SettingsStoreFaults, SavesInPlaceWhenOnlyTheFileIsWritable) {
  const logwer::testing::TTempFolder folder;
  folder.Write("logwer.ini", "[Inne]\r\nk=v\r\n");
  const std::string path = folder.Path() + "\\logwer.ini";
  {
    const logwer::testing::TClosedFolder closed(folder.Path());
    if (!closed.Ready()) {
      GTEST_SKIP() << "cannot make a folder refuse new files here (wine keeps no such rule)";
    }
    SaveAll(path, TCheckCriteria{}, "C:\\new", kDayFirst);
  }
  EXPECT_EQ(LoadFolder(path, ""), "C:\\new");
  // The 13 bytes are the whole original text, so a section the program does not use must survive
  // unchanged, ahead of what the save adds.
  EXPECT_EQ(folder.Read("logwer.ini").substr(0, 13), "[Inne]\r\nk=v\r\n");
}

TEST(SettingsStorePath, IsLogwerIniBesideTheRunningProgram) {
  const std::string path = DefaultSettingsPath();
  const std::size_t backslash = path.rfind('\\');
  ASSERT_NE(backslash, std::string::npos) << path;
  EXPECT_EQ(path.substr(backslash), "\\logwer.ini");
  EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
  const std::string program = path.substr(0, backslash + 1) + "test_settings_store_faults.exe";
  EXPECT_NE(::GetFileAttributesA(program.c_str()), INVALID_FILE_ATTRIBUTES) << program;
}

}  // namespace
}  // namespace logwer
