// logwer-score: the contest results: every log checked by the contest's rules, cross-checked
// against the others and scored.
#include <clocale>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_arguments.h"
#include "cli/program_frame.h"
#include "score_cli/score_check_run.h"
#include "score_cli/score_errors.h"
#include "score_cli/score_options.h"
#include "score_cli/score_results_run.h"

namespace {

constexpr std::string_view kProgramName = "logwer-score";

int Run(const logwer::TScoreOptions& options) {
  switch (options.Action) {
    case logwer::TScoreAction::ShowHelp:
      return logwer::ShowText(logwer::ScoreHelpText());
    case logwer::TScoreAction::ShowVersion:
      return logwer::ShowText(std::string(kProgramName) + " (Logwer) " LOGWER_VERSION "\n");
    case logwer::TScoreAction::CheckOnly:
      return logwer::RunSayingWhatWentWrong(options.Language,
                                            [&] { return logwer::RunCheckOnly(options); });
    case logwer::TScoreAction::Results:
      break;
  }
  return logwer::RunSayingWhatWentWrong(options.Language,
                                        [&] { return logwer::RunResults(options); });
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!logwer::OpenStandardDescriptors(kProgramName)) {
    return logwer::kExitProgramFailure;
  }
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> given = logwer::CommandArguments(argc, argv);
  const std::vector<std::string_view> arguments(given.begin(), given.end());
  const auto parsed = logwer::ParseScoreOptions(arguments);
  if (const auto* usageError = std::get_if<logwer::TUsageError>(&parsed)) {
    return logwer::TellUsageError(kProgramName, usageError->Explanation);
  }
  return logwer::RunGuarded(kProgramName,
                            [&] { return Run(std::get<logwer::TScoreOptions>(parsed)); });
}
