// The arguments on Windows: the wide command line, split as the system splits it.
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <system_error>

#include "checking/system/wide_path_windows.h"
#include "cli/command_arguments.h"

namespace logwer {

std::vector<std::string> CommandArguments(int /*argc*/, char* /*argv*/[]) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                            "CommandLineToArgvW");
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    arguments.push_back(PathFromWide(wide[i]));
  }
  ::LocalFree(wide);
  return arguments;
}

}  // namespace logwer
