// The reading of logwer-score's options and its help text.
#include "score_cli/score_options.h"

#include "cli/command_line.h"

namespace logwer {

namespace {

constexpr std::string_view kHelpText =
    R"(Usage: logwer-score [--check-only] [--contest FILE] [--lang pl|en] [--out DIR] FOLDER
Cross-checks the logs of FOLDER (Cabrillo, EDI and ADIF: *.cbr, *.log, *.edi,
*.adi, *.adif, each read as what its content is) against each other by a
contest's rules, scores them and writes the results into DIR: a report for each
log (CALL.txt), results.csv, results.html and crosscheck.json. Prints a one-line
summary.

  --check-only     check the logs one by one only: print each finding as
                   "FILE:LINE: message" ("FILE: message" for one about the whole
                   log) and write a report of the findings for each log
  --contest FILE   the contest definition: a TOML file (see contests/README.md),
                   or the name of a shipped one (sp-dx-contest, cq-ww-dx,
                   cq-wpx, arrl-dx, iaru-hf, kansas-qso-party, umb, cwops-cwt,
                   lz-open-80m, iaru-r1-vhf, sp-vhf, generic); without it the
                   generic contest, the layout of Logwer's folder check
  --lang pl|en     the language of the reports and the results (default pl)
  --out DIR        where the outputs go (default FOLDER/_logwer_wyniki); DIR is
                   written whole or not at all, and a DIR that holds files
                   logwer-score did not write is never touched
  -h, --help       show this help and exit
  --version        show the version and exit

A value follows its option either as the next argument or after '='
(--lang=en). An option given more than once counts as given last. '--' ends
the options, so that a FOLDER beginning with '-' can follow it.

Exit status: 0 when the results are written (with --check-only: when no log
has a finding), 1 with --check-only when a log has a finding or a file is no
log, 2 on a usage error, a bad contest definition or an I/O error (whose
message goes to standard error); no outputs are written then.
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
  const std::optional<std::string> problem =
      ReadCommandLine(arguments, kFlags, kValued, [&](const TCommandArgument& part) {
        TArgumentVerdict verdict;
        if (part.Kind == TCommandArgument::TKind::kFolder) {
          options.Folder = std::string(part.Value);
        } else if (part.Name == "--check-only") {
          options.Action = TScoreAction::CheckOnly;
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
          (part.Name == "--contest" ? options.Contest : options.OutputFolder) =
              std::string(part.Value);
        }
        return verdict;
      });
  if (problem) {
    return TUsageError{*problem};
  }
  return options;
}

std::string_view ScoreHelpText() {
  return kHelpText;
}

}  // namespace logwer
