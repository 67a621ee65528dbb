// The frame of both command-line programs: the standard descriptors and streams made ready, usage
// errors, and the error that ends a run told on standard error.
#include "cli/program_frame.h"

#include <cstdio>
#include <exception>

#include "checking/system/error_box_text.h"
#include "checking/system/standard_descriptors.h"
#include "cli/console_output.h"
#include "cli/standard_streams.h"

namespace logwer {

void TellError(std::string_view program, const std::string& text) {
  const std::string line = std::string(program) + ": " + text + "\n";
  static_cast<void>(std::fwrite(line.data(), 1, line.size(), stderr));
}

bool OpenStandardDescriptors(std::string_view program) {
  try {
    OpenClosedStandardDescriptors();
    return true;
  } catch (const std::exception& error) {
    TellError(program, ErrorBoxText(error.what()));
    return false;
  }
}

int TellUsageError(std::string_view program, const std::string& explanation) {
  TellError(program,
            explanation + "\nTry '" + std::string(program) + " --help' for more information.");
  return kExitProgramFailure;
}

int ShowText(std::string_view text) {
  TConsoleOutput output(stdout);
  output.Write(text);
  output.Finish();
  return 0;
}

int RunGuarded(std::string_view program, const std::function<int()>& work) {
  try {
    PrepareStandardStreams();
    return work();
  } catch (const std::exception& error) {
    // Shown as the program's error box shows it, message and full stop alike.
    TellError(program, ErrorBoxText(error.what()));
    return kExitProgramFailure;
  }
}

}  // namespace logwer
