#include "settings/settings_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "support/temp_folder.h"

namespace logwer {
namespace {

// A machine that answers only for the executable's folder, as the tables below set it.
class TFakeMachine final : public TSettingsMachine {
 public:
  static constexpr const char* kFolder = "/opt/logwer/";

  TFakeMachine(bool fileBeside, bool writable, std::optional<std::string> userFolder)
      : fileBeside_(fileBeside), writable_(writable), userFolder_(std::move(userFolder)) {}

  std::string ExecutableFolder() const override { return kFolder; }
  bool FileExists(const std::string& path) const override {
    return fileBeside_ && path == std::string(kFolder) + "logwer.ini";
  }
  bool FolderWritable(const std::string& folder) const override {
    return writable_ && folder == kFolder;
  }
  std::optional<std::string> UserSettingsFolder() const override { return userFolder_; }

 private:
  bool fileBeside_;
  bool writable_;
  std::optional<std::string> userFolder_;
};

struct TPlaceCase {
  const char* Name;
  bool FileBeside;
  bool FolderWritable;
  std::optional<std::string> UserFolder;
  std::string Expected;
};

void PrintTo(const TPlaceCase& c, std::ostream* out) {
  *out << c.Name;
}

class SettingsPlace : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(SettingsPlace, IsBesideTheProgramUnlessItsFolderIsClosedToTheUser) {
  const TPlaceCase& c = GetParam();
  EXPECT_EQ(SettingsPathOn(TFakeMachine(c.FileBeside, c.FolderWritable, c.UserFolder)), c.Expected);
}

const std::string kUserFolder = "/home/sp1aaa/.config/logwer/";

const TPlaceCase kPlaceCases[] = {
    {"CopyInAFolderOfTheUsers", false, true, kUserFolder, "/opt/logwer/logwer.ini"},
    {"CopyWithItsFile", true, true, kUserFolder, "/opt/logwer/logwer.ini"},
    // Someone put the file there on purpose: it is read, and a save says if it cannot be written.
    {"FileBesideAClosedFolder", true, false, kUserFolder, "/opt/logwer/logwer.ini"},
    {"InstalledProgram", false, false, kUserFolder, kUserFolder + "logwer.ini"},
    // The save then names the file it could not write, as the program always did.
    {"InstalledForAUserWithoutSettingsFolder", false, false, std::nullopt,
     "/opt/logwer/logwer.ini"},
};

INSTANTIATE_TEST_SUITE_P(Table, SettingsPlace, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The user's settings folder does not exist before the first save.
class UserSettingsFolder : public ::testing::Test {
 protected:
  const logwer::testing::TTempFolder home_;
  const std::string folder_ = home_.PathOf(".config/logwer/");
  const TFakeMachine machine_{false, false, folder_};
};

TEST_F(UserSettingsFolder, IsMadeForTheFileInIt) {
  MakeUserSettingsFolder(folder_ + "logwer.ini", machine_);
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(UserSettingsFolder, IsNotMadeForAnyOtherFile) {
  for (const std::string& path :
       {folder_ + "other.ini", folder_ + "sub/logwer.ini", home_.PathOf(".config/logwer.ini")}) {
    MakeUserSettingsFolder(path, machine_);
    EXPECT_FALSE(std::filesystem::exists(home_.PathOf(".config"))) << path;
  }
  MakeUserSettingsFolder(folder_ + "logwer.ini", TFakeMachine(false, false, std::nullopt));
  EXPECT_FALSE(std::filesystem::exists(home_.PathOf(".config")));
}

TEST_F(UserSettingsFolder, AFileWhereAFolderShouldBeRaisesTheSystemsError) {
  home_.Write(".config", "not a folder");
  EXPECT_THROW(MakeUserSettingsFolder(folder_ + "logwer.ini", machine_), std::system_error);
  EXPECT_EQ(home_.Read(".config"), "not a folder");
}

}  // namespace
}  // namespace logwer
