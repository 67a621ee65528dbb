// logwer-score: the contest results, from the check of every log by the contest's rules.
#include <clocale>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/program_frame.h"
#include "score_cli/score_check_run.h"
#include "score_cli/score_options.h"

namespace {

constexpr std::string_view kProgramName = "logwer-score";

int Run(const logwer::TScoreOptions& options) {
  switch (options.Action) {
    case logwer::TScoreAction::ShowHelp:
      return logwer::ShowText(logwer::ScoreHelpText());
    case logwer::TScoreAction::ShowVersion:
      return logwer::ShowText(std::string(kProgramName) + " (Logwer) " LOGWER_VERSION "\n");
    case logwer::TScoreAction::CheckOnly:
      break;
  }
  return logwer::RunCheckOnly(options);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!logwer::OpenStandardDescriptors(kProgramName)) {
    return logwer::kExitProgramFailure;
  }
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = logwer::ParseScoreOptions(arguments);
  if (const auto* usageError = std::get_if<logwer::TUsageError>(&parsed)) {
    return logwer::TellUsageError(kProgramName, usageError->Explanation);
  }
  return logwer::RunGuarded(kProgramName,
                            [&] { return Run(std::get<logwer::TScoreOptions>(parsed)); });
}
