// logwer-check: the run of Logwer's "Start" from the command line.
#include <clocale>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/check_options.h"
#include "cli/check_run.h"
#include "cli/command_arguments.h"
#include "cli/program_frame.h"
#include "cli/system_text.h"
#include "settings/settings_location.h"

namespace {

constexpr std::string_view kProgramName = "logwer-check";

int Run(const logwer::TCheckOptions& options) {
  switch (options.Action) {
    case logwer::TCheckAction::ShowHelp:
      return logwer::ShowText(
          logwer::HelpText(logwer::FileNameToUtf8(logwer::DefaultSettingsPath())));
    case logwer::TCheckAction::ShowVersion:
      return logwer::ShowText(std::string(kProgramName) + " (Logwer) " LOGWER_VERSION "\n");
    case logwer::TCheckAction::Run:
      break;
  }
  return logwer::RunFolderCheck(options);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!logwer::OpenStandardDescriptors(kProgramName)) {
    return logwer::kExitProgramFailure;
  }
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> given = logwer::CommandArguments(argc, argv);
  const std::vector<std::string_view> arguments(given.begin(), given.end());
  const auto parsed = logwer::ParseCheckOptions(arguments);
  if (const auto* usageError = std::get_if<logwer::TUsageError>(&parsed)) {
    return logwer::TellUsageError(kProgramName, usageError->Explanation);
  }
  return logwer::RunGuarded(kProgramName,
                            [&] { return Run(std::get<logwer::TCheckOptions>(parsed)); });
}
