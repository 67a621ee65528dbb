#include "score_cli/score_options.h"

namespace logwer {

namespace {

constexpr std::string_view kHelpText =
    R"(Usage: logwer-score --check-only [--contest FILE] [--lang pl|en] [--out DIR] FOLDER
Checks every line of every log (*.cbr, *.log) of FOLDER by a contest's rules:
prints each finding as "FILE:LINE: message" ("FILE: message" for one about the
whole log), one a line, and writes a report for each log into DIR.

  --check-only     check the logs one by one (the cross-check of the logs
                   against each other and the results come in a later version)
  --contest FILE   the contest definition (see contests/README.md); without it
                   the generic contest, the layout of Logwer's folder check
  --lang pl|en     the language of the findings and the reports (default pl)
  --out DIR        where the reports go (default FOLDER/_logwer_wyniki); DIR is
                   written whole or not at all, and a DIR that holds files
                   logwer-score did not write is never touched
  -h, --help       show this help and exit
  --version        show the version and exit

A value follows its option either as the next argument or after '='
(--lang=en). An option given more than once counts as given last. '--' ends
the options, so that a FOLDER beginning with '-' can follow it.

Exit status: 0 when no log has a finding, 1 when at least one has or a file
is no log, 2 on a usage error, a bad contest definition or an I/O error (whose
message goes to standard error).
)";

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

TScoreOptions OnlyAction(TScoreAction action) {
  TScoreOptions options;
  options.Action = action;
  return options;
}

}  // namespace

std::variant<TScoreOptions, TUsageError> ParseScoreOptions(
    std::span<const std::string_view> arguments) {
  TScoreOptions options;
  bool checkOnly = false;
  bool haveFolder = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      if (haveFolder) {
        return TUsageError{"more than one folder given: " + Quoted(options.Folder) + " and " +
                           Quoted(argument)};
      }
      if (argument.empty()) {
        return TUsageError{"the folder name is empty"};
      }
      options.Folder = std::string(argument);
      haveFolder = true;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-h") {
      return OnlyAction(TScoreAction::ShowHelp);
    }
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
    const std::string_view name = argument.substr(0, equals);
    if (name == "--help" || name == "--version" || name == "--check-only") {
      if (equals != argument.npos) {
        return TUsageError{"option " + Quoted(name) + " takes no value"};
      }
      if (name == "--check-only") {
        checkOnly = true;
        continue;
      }
      return OnlyAction(name == "--help" ? TScoreAction::ShowHelp : TScoreAction::ShowVersion);
    }
    if (name != "--contest" && name != "--lang" && name != "--out") {
      return TUsageError{"unknown option " + Quoted(name)};
    }
    std::string_view value;
    if (equals != argument.npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return TUsageError{"option " + Quoted(name) + " needs a value"};
    }
    if (name == "--lang") {
      if (value != "pl" && value != "en") {
        return TUsageError{"unknown language " + Quoted(value) + " for --lang (known: pl, en)"};
      }
      options.Language = value == "pl" ? TLanguage::kPolish : TLanguage::kEnglish;
      continue;
    }
    if (value.empty()) {
      return TUsageError{"option " + Quoted(name) + " needs a " +
                         (name == "--out" ? "folder" : "file") + " name"};
    }
    (name == "--contest" ? options.ContestPath : options.OutputFolder) = std::string(value);
  }
  if (!checkOnly) {
    return TUsageError{
        "--check-only is needed: this version checks the logs one by one; the cross-check and "
        "the results come later"};
  }
  if (!haveFolder) {
    return TUsageError{"no folder given"};
  }
  return options;
}

std::string_view ScoreHelpText() {
  return kHelpText;
}

}  // namespace logwer
