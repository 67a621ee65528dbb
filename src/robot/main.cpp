// logwer-robot: the web page through which the stations of a contest send their logs, each
// checked at once by the contest's rules.
#include <clocale>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/program_frame.h"
#include "robot/robot_options.h"
#include "robot/robot_program.h"

namespace {

constexpr std::string_view kProgramName = "logwer-robot";

int Run(const logwer::TRobotOptions& options) {
  switch (options.Action) {
    case logwer::TRobotAction::ShowHelp:
      return logwer::ShowText(logwer::RobotHelpText());
    case logwer::TRobotAction::ShowVersion:
      return logwer::ShowText(std::string(kProgramName) + " (Logwer) " LOGWER_VERSION "\n");
    case logwer::TRobotAction::HashPassword:
      return logwer::PrintPasswordHash();
    case logwer::TRobotAction::Serve:
      break;
  }
  return logwer::RunRobot(options);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!logwer::OpenStandardDescriptors(kProgramName)) {
    return logwer::kExitProgramFailure;
  }
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = logwer::ParseRobotOptions(arguments);
  if (const auto* usageError = std::get_if<logwer::TUsageError>(&parsed)) {
    return logwer::TellUsageError(kProgramName, usageError->Explanation);
  }
  return logwer::RunGuarded(kProgramName,
                            [&] { return Run(std::get<logwer::TRobotOptions>(parsed)); });
}
