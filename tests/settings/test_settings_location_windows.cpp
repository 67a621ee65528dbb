#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "settings/settings_folder.h"
#include "settings/settings_location.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

// What the system's known folder of roaming application data holds, the environment names too.
TEST(ThisMachine, KeepsTheUserSettingsInTheRoamingApplicationData) {
  const char* appData = std::getenv("APPDATA");
  ASSERT_NE(appData, nullptr);
  EXPECT_EQ(ThisMachine().UserSettingsFolder(), std::string(appData) + "\\Logwer\\");
}

TEST(ThisMachine, TellsWhetherTheUserMayWriteAFolderAndLeavesNothingThere) {
  const logwer::testing::TTempFolder folder;
  const std::string path = folder.Path() + "\\";
  EXPECT_TRUE(ThisMachine().FolderWritable(path));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_FALSE(ThisMachine().FolderWritable(path + "missing\\"));
}

TEST(MakePrivateFolders, MakesEachMissingFolder) {
  const logwer::testing::TTempFolder home;
  const std::string roaming = home.Path() + "\\AppData\\Roaming";
  MakePrivateFolders(roaming + "\\Logwer");
  EXPECT_TRUE(std::filesystem::is_directory(roaming + "\\Logwer"));
  MakePrivateFolders(roaming + "\\Logwer");  // once it exists, nothing to do
  EXPECT_TRUE(std::filesystem::is_empty(roaming + "\\Logwer"));
}

TEST(MakePrivateFolders, RaisesTheSystemsErrorForAFileInTheWay) {
  const logwer::testing::TTempFolder home;
  home.Write("AppData", "");
  EXPECT_THROW(MakePrivateFolders(home.Path() + "\\AppData\\Roaming"), std::system_error);
  EXPECT_EQ(home.Read("AppData"), "");
}

}  // namespace
}  // namespace logwer
