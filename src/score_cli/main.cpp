// logwer-score: the contest results, from the check of every log by the contest's rules.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checking/error_box_text.h"
#include "cli/console_output.h"
#include "cli/standard_streams.h"
#include "score_cli/score_check_run.h"
#include "score_cli/score_options.h"

namespace {

constexpr std::string_view kProgramName = "logwer-score";

// Standard error is the last resort: a failure to write there has nowhere to be told.
void TellError(const std::string& text) {
  const std::string line = std::string(kProgramName) + ": " + text + "\n";
  static_cast<void>(std::fwrite(line.data(), 1, line.size(), stderr));
}

int ShowText(std::string_view text) {
  logwer::TConsoleOutput output(stdout);
  output.Write(text);
  output.Finish();
  return logwer::kScoreExitClean;
}

int Run(const logwer::TScoreOptions& options) {
  switch (options.Action) {
    case logwer::TScoreAction::ShowHelp:
      return ShowText(logwer::ScoreHelpText());
    case logwer::TScoreAction::ShowVersion:
      return ShowText(std::string(kProgramName) + " (Logwer) " LOGWER_VERSION "\n");
    case logwer::TScoreAction::CheckOnly:
      break;
  }
  return logwer::RunCheckOnly(options);
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = logwer::ParseScoreOptions(arguments);
  if (const auto* usageError = std::get_if<logwer::TUsageError>(&parsed)) {
    TellError(usageError->Explanation + "\nTry '" + std::string(kProgramName) +
              " --help' for more information.");
    return logwer::kScoreExitFailure;
  }
  try {
    logwer::PrepareStandardStreams();
    return Run(std::get<logwer::TScoreOptions>(parsed));
  } catch (const std::exception& error) {
    TellError(logwer::ErrorBoxText(error.what()));
    return logwer::kScoreExitFailure;
  }
}
