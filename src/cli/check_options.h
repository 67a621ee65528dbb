// logwer-check's command line: what it asks for, read from the arguments, and the help it prints.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/criteria_overrides.h"

namespace logwer {

enum class TCheckAction { Run, ShowHelp, ShowVersion };

// What the command line asks for. Folder and SettingsPath are file-system bytes as given.
struct TCheckOptions {
  TCheckAction Action = TCheckAction::Run;
  std::optional<std::string> SettingsPath;
  std::string Folder;
  TCriteriaOverrides Overrides;

  friend bool operator==(const TCheckOptions&, const TCheckOptions&) = default;
};

// A command line that cannot be run, with a one-line explanation of the problem.
struct TUsageError {
  std::string Explanation;

  friend bool operator==(const TUsageError&, const TUsageError&) = default;
};

// Reads the arguments that follow the program's name. They are taken in order: -h, --help and
// --version end the reading at once, and the first problem found is the one reported.
std::variant<TCheckOptions, TUsageError> ParseCheckOptions(
    std::span<const std::string_view> arguments);

// The text of --help, ending in a line feed, naming settingsPath (UTF-8) as the settings file.
std::string HelpText(std::string_view settingsPath);

}  // namespace logwer
