// The XDG rules for the user's configuration folder on Linux, apart so that tests can feed them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace logwer {

// What the XDG rules read to find the user's configuration folder.
struct TXdgEnvironment {
  // The variables as set; nullopt when unset.
  std::optional<std::string> XdgConfigHome;
  std::optional<std::string> Home;
  // The user's home folder in the password database, asked only when HOME cannot be used.
  std::function<std::optional<std::string>()> PasswordHome;
};

// The user's configuration folder by the XDG rules, without a trailing '/': XDG_CONFIG_HOME when
// it is an absolute path (an empty or relative one is ignored), else .config in the home folder,
// HOME when it is an absolute path and the password database's home when not. nullopt when no
// absolute home folder is known either.
std::optional<std::string> XdgConfigFolder(const TXdgEnvironment& environment);

}  // namespace logwer
