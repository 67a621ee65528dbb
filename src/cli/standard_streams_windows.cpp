// The console told to show UTF-8 on Windows.
#include <windows.h>

#include "cli/standard_streams.h"

namespace logwer {

// Windows has no SIGPIPE: a write to a pipe whose reader has gone already fails as an error
// (ERROR_NO_DATA, EINVAL to the C library). A console shows its own code page unless told
// otherwise; when the output goes to a file or a pipe the call fails harmlessly.
void PrepareStandardStreams() {
  SetConsoleOutputCP(CP_UTF8);
}

}  // namespace logwer
