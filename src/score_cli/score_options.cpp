#include "score_cli/score_options.h"

#include "cli/command_line.h"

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

TScoreOptions OnlyAction(TScoreAction action) {
  TScoreOptions options;
  options.Action = action;
  return options;
}

}  // namespace

std::variant<TScoreOptions, TUsageError> ParseScoreOptions(
    std::span<const std::string_view> arguments) {
  static constexpr std::string_view kFlags[] = {"--help", "--version", "--check-only"};
  static constexpr std::string_view kValued[] = {"--contest", "--lang", "--out"};
  TScoreOptions options;
  bool checkOnly = false;
  const std::optional<std::string> problem =
      ReadCommandLine(arguments, kFlags, kValued, [&](const TCommandArgument& part) {
        TArgumentVerdict verdict;
        if (part.Kind == TCommandArgument::TKind::kFolder) {
          options.Folder = std::string(part.Value);
        } else if (part.Name == "--check-only") {
          checkOnly = true;
        } else if (part.Kind == TCommandArgument::TKind::kFlag) {
          // Help and version ignore the rest of the command line.
          options = OnlyAction(part.Name == "--help" ? TScoreAction::ShowHelp
                                                     : TScoreAction::ShowVersion);
          verdict.Stop = true;
        } else if (part.Name == "--lang") {
          if (part.Value != "pl" && part.Value != "en") {
            verdict.Problem =
                "unknown language " + QuotedArgument(part.Value) + " for --lang (known: pl, en)";
          }
          options.Language = part.Value == "pl" ? TLanguage::kPolish : TLanguage::kEnglish;
        } else if (part.Value.empty()) {
          verdict.Problem = "option " + QuotedArgument(part.Name) + " needs a " +
                            (part.Name == "--out" ? "folder" : "file") + " name";
        } else {
          (part.Name == "--contest" ? options.ContestPath : options.OutputFolder) =
              std::string(part.Value);
        }
        return verdict;
      });
  if (problem) {
    return TUsageError{*problem};
  }
  if (options.Action == TScoreAction::CheckOnly && !checkOnly) {
    return TUsageError{
        "--check-only is needed: this version checks the logs one by one; the cross-check and "
        "the results come later"};
  }
  return options;
}

std::string_view ScoreHelpText() {
  return kHelpText;
}

}  // namespace logwer
