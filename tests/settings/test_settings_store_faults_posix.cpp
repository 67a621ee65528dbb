#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/ini_file_error.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"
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

TEST(SettingsStorePath, IsLogwerIniBesideTheRunningProgram) {
  const std::filesystem::path path = DefaultSettingsPath();
  EXPECT_EQ(path.filename(), "logwer.ini");
  EXPECT_TRUE(path.is_absolute());
  EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "test_settings_store_faults"));
}

}  // namespace
}  // namespace logwer
