#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "settings/settings_folder.h"
#include "settings/settings_location.h"
#include "settings/settings_location_posix.h"
#include "settings/settings_store.h"
#include "support/temp_folder.h"
#include "support/unprivileged_posix.h"

namespace logwer {
namespace {

struct TXdgCase {
  const char* Name;
  std::optional<std::string> XdgConfigHome;
  std::optional<std::string> Home;
  std::optional<std::string> PasswordHome;
  std::optional<std::string> Expected;
};

void PrintTo(const TXdgCase& c, std::ostream* out) {
  *out << c.Name;
}

class XdgConfig : public ::testing::TestWithParam<TXdgCase> {};

TEST_P(XdgConfig, FollowsTheBaseDirectoryRules) {
  const TXdgCase& c = GetParam();
  const std::optional<std::string> password = c.PasswordHome;
  EXPECT_EQ(XdgConfigFolder({c.XdgConfigHome, c.Home, [password] { return password; }}),
            c.Expected);
}

const std::string kPassword = "/var/lib/sp1aaa";

const TXdgCase kXdgCases[] = {
    {"ConfigHomeWhenAbsolute", "/srv/conf", "/home/sp1aaa", kPassword, "/srv/conf"},
    {"ConfigHomeWithoutItsTrailingSlashes", "/srv/conf//", "/home/sp1aaa", kPassword, "/srv/conf"},
    {"ConfigHomeTheRoot", "/", "/home/sp1aaa", kPassword, "/"},
    {"RelativeConfigHomeIgnored", "conf", "/home/sp1aaa", kPassword, "/home/sp1aaa/.config"},
    {"EmptyConfigHomeIgnored", "", "/home/sp1aaa", kPassword, "/home/sp1aaa/.config"},
    {"HomeWithoutConfigHome", std::nullopt, "/home/sp1aaa", kPassword, "/home/sp1aaa/.config"},
    {"HomeWithATrailingSlash", std::nullopt, "/home/sp1aaa/", kPassword, "/home/sp1aaa/.config"},
    {"HomeTheRoot", std::nullopt, "/", kPassword, "/.config"},
    {"PasswordDatabaseWithoutHome", std::nullopt, std::nullopt, kPassword,
     "/var/lib/sp1aaa/.config"},
    {"PasswordDatabaseForAnEmptyHome", std::nullopt, "", kPassword, "/var/lib/sp1aaa/.config"},
    {"PasswordDatabaseForARelativeHome", std::nullopt, "sp1aaa", kPassword,
     "/var/lib/sp1aaa/.config"},
    {"NoneWhenTheDatabaseKnowsNoHome", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"NoneWhenTheDatabaseHomeIsRelative", "", "", "sp1aaa", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, XdgConfig, ::testing::ValuesIn(kXdgCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sets an environment variable for the life of the object, or unsets it for nullopt.
class TVariable {
 public:
  TVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    Set(value);
  }
  TVariable(const TVariable&) = delete;
  TVariable& operator=(const TVariable&) = delete;
  ~TVariable() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    const int result = value ? ::setenv(name_, value->c_str(), 1) : ::unsetenv(name_);
    if (result != 0) {
      throw std::system_error(errno, std::system_category(), name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

TEST(ThisMachine, TakesTheUserFolderFromTheEnvironment) {
  {
    const TVariable config("XDG_CONFIG_HOME", "/srv/conf");
    const TVariable home("HOME", "/home/sp1aaa");
    EXPECT_EQ(ThisMachine().UserSettingsFolder(), "/srv/conf/logwer/");
  }
  {
    const TVariable config("XDG_CONFIG_HOME", std::nullopt);
    const TVariable home("HOME", "/home/sp1aaa");
    EXPECT_EQ(ThisMachine().UserSettingsFolder(), "/home/sp1aaa/.config/logwer/");
  }
}

TEST(ThisMachine, TellsWhetherTheUserMayWriteAFolder) {
  const logwer::testing::TTempFolder folder;
  EXPECT_TRUE(ThisMachine().FolderWritable(folder.Path() + "/"));
  EXPECT_FALSE(ThisMachine().FolderWritable(folder.PathOf("missing/")));
  // As an ordinary user, for whom permissions count; the answers come back as the exit status.
  const std::string open = folder.MakeFolder("open") + "/";
  const std::string closed = folder.MakeFolder("closed") + "/";
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
  EXPECT_EXIT(
      {
        if (!logwer::testing::BecomeOrdinaryUser()) {
          std::_Exit(3);
        }
        const bool right =
            ThisMachine().FolderWritable(open) && !ThisMachine().FolderWritable(closed);
        std::_Exit(right ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(closed.c_str(), 0755);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    throw std::system_error(errno, std::system_category(), path);
  }
  return info.st_mode & 07777;
}

TEST(MakePrivateFolders, MakesEachMissingFolderPrivateAndLeavesTheOthers) {
  const logwer::testing::TTempFolder home;
  ASSERT_EQ(::chmod(home.Path().c_str(), 0751), 0);
  MakePrivateFolders(home.PathOf(".config/logwer"));
  EXPECT_EQ(ModeOf(home.Path()), 0751);
  EXPECT_EQ(ModeOf(home.PathOf(".config")), 0700);
  EXPECT_EQ(ModeOf(home.PathOf(".config/logwer")), 0700);
  // Once they exist, nothing changes.
  ASSERT_EQ(::chmod(home.PathOf(".config").c_str(), 0755), 0);
  MakePrivateFolders(home.PathOf(".config/logwer"));
  EXPECT_EQ(ModeOf(home.PathOf(".config")), 0755);
}

TEST(MakePrivateFolders, RaisesTheSystemsErrorForAFileInTheWay) {
  const logwer::testing::TTempFolder home;
  home.Write(".config", "");
  try {
    MakePrivateFolders(home.PathOf(".config/logwer"));
    FAIL() << "made a folder beneath a file";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOTDIR);
  }
}

// An installed program's first save, with the folder named by the environment.
TEST(ThisMachine, TheFirstSaveMakesTheUserSettingsFolder) {
  const logwer::testing::TTempFolder home;
  const TVariable config("XDG_CONFIG_HOME", home.PathOf("conf"));
  const std::string path = home.PathOf("conf/logwer/logwer.ini");
  SaveAll(path, TCheckCriteria{}, "/logs", TShortDateFormat{"dd.mm.yyyy", '.'});
  EXPECT_EQ(ModeOf(home.PathOf("conf/logwer")), 0700);
  EXPECT_EQ(LoadFolder(path, ""), "/logs");
}

}  // namespace
}  // namespace logwer
