// The settings location on Linux: the executable's folder, whether it may be written, and
// $XDG_CONFIG_HOME or the home folder.
#include "settings/settings_location_posix.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "checking/system/executable_folder.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

bool IsAbsolute(const std::optional<std::string>& path) {
  return path && path->starts_with('/');
}

// The path without the slashes it ends in; the root stays "/".
std::string Trimmed(const std::string& path) {
  const std::size_t end = path.find_last_not_of('/');
  return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

// folder/name with one '/' between them, whatever slashes folder ends in.
std::string Joined(const std::string& folder, const char* name) {
  const std::string trimmed = Trimmed(folder);
  return (trimmed == "/" ? trimmed : trimmed + "/") + name;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> PasswordDatabaseHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // A user the database does not know (or cannot be asked about) has no home there.
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) {
      return std::nullopt;
    }
    return std::string(found->pw_dir);
  }
}

class TPosixMachine final : public TSettingsMachine {
 public:
  std::string ExecutableFolder() const override { return logwer::ExecutableFolder(); }

  bool FileExists(const std::string& path) const override { return SettingsFileExists(path); }

  // Creating a file takes both the right to write the folder and the right to search it.
  bool FolderWritable(const std::string& folder) const override {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
  }

  std::optional<std::string> UserSettingsFolder() const override {
    const std::optional<std::string> config =
        XdgConfigFolder({Variable("XDG_CONFIG_HOME"), Variable("HOME"), &PasswordDatabaseHome});
    return config ? std::optional<std::string>(Joined(*config, "logwer/")) : std::nullopt;
  }
};

}  // namespace

std::optional<std::string> XdgConfigFolder(const TXdgEnvironment& environment) {
  if (IsAbsolute(environment.XdgConfigHome)) {
    return Trimmed(*environment.XdgConfigHome);
  }
  std::optional<std::string> home = environment.Home;
  if (!IsAbsolute(home)) {
    home = environment.PasswordHome();
    if (!IsAbsolute(home)) {
      return std::nullopt;
    }
  }
  return Joined(*home, ".config");
}

const char* const kUserSettingsPlace =
    "$XDG_CONFIG_HOME/logwer/logwer.ini (by default ~/.config/logwer/logwer.ini)";

const TSettingsMachine& ThisMachine() {
  static const TPosixMachine machine;
  return machine;
}

}  // namespace logwer
