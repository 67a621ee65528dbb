// logwer-check: the run of Logwer's "Start" from the command line.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checking/error_box_text.h"
#include "cli/check_options.h"
#include "cli/check_run.h"
#include "cli/console_output.h"
#include "cli/standard_streams.h"
#include "cli/system_text.h"
#include "settings/settings_location.h"

namespace {

constexpr std::string_view kProgramName = "logwer-check";

// Standard error is the last resort: a failure to write there has nowhere to be told.
void TellError(const std::string& text) {
  const std::string line = std::string(kProgramName) + ": " + text + "\n";
  static_cast<void>(std::fwrite(line.data(), 1, line.size(), stderr));
}

int ShowText(std::string_view text) {
  logwer::TConsoleOutput output(stdout);
  output.Write(text);
  output.Finish();
  return logwer::kExitNoFinding;
}

int Run(const logwer::TCheckOptions& options) {
  switch (options.Action) {
    case logwer::TCheckAction::ShowHelp:
      return ShowText(logwer::HelpText(logwer::FileNameToUtf8(logwer::DefaultSettingsPath())));
    case logwer::TCheckAction::ShowVersion:
      return ShowText(std::string(kProgramName) + " (Logwer) " LOGWER_VERSION "\n");
    case logwer::TCheckAction::Run:
      break;
  }
  return logwer::RunFolderCheck(options);
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = logwer::ParseCheckOptions(arguments);
  if (const auto* usageError = std::get_if<logwer::TUsageError>(&parsed)) {
    TellError(usageError->Explanation + "\nTry '" + std::string(kProgramName) +
              " --help' for more information.");
    return logwer::kExitFailure;
  }
  try {
    logwer::PrepareStandardStreams();
    return Run(std::get<logwer::TCheckOptions>(parsed));
  } catch (const std::exception& error) {
    // Shown as the program's error box shows it, message and full stop alike.
    TellError(logwer::ErrorBoxText(error.what()));
    return logwer::kExitFailure;
  }
}
