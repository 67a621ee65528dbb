// The arguments on Linux: argv as it is.
#include "cli/command_arguments.h"

namespace logwer {

std::vector<std::string> CommandArguments(int argc, char* argv[]) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace logwer
