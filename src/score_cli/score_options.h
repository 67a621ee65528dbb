// logwer-score's command line: what it asks for, read from the arguments, and the help it prints.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/check_options.h"
#include "scoring/outputs/finding_text.h"

namespace logwer {

enum class TScoreAction { Results, CheckOnly, ShowHelp, ShowVersion };

// What logwer-score's command line asks for. Paths are file-system bytes as given.
struct TScoreOptions {
  TScoreAction Action = TScoreAction::Results;
  std::optional<std::string> Contest;       // --contest: a path or a shipped one's name
  TLanguage Language = TLanguage::kPolish;  // --lang
  std::optional<std::string> OutputFolder;  // --out; FOLDER/_logwer_wyniki without it
  std::string Folder;

  friend bool operator==(const TScoreOptions&, const TScoreOptions&) = default;
};

// Reads the arguments that follow the program's name, as logwer-check reads its own: -h, --help
// and --version end the reading at once, a value follows its option or an '=', an option given
// twice counts as given last, "--" ends the options, and the first problem found is reported.
std::variant<TScoreOptions, TUsageError> ParseScoreOptions(
    std::span<const std::string_view> arguments);

// The text of --help, ending in a line feed.
std::string_view ScoreHelpText();

}  // namespace logwer
