// The console told to show UTF-8 on Windows, and given back the code page it had when the
// program ends.
#include <windows.h>

#include <cstdlib>

#include "cli/standard_streams.h"

namespace logwer {

namespace {

// The code page the console showed before the program told it to show UTF-8; 0 when the program
// has no console (its output goes to a file or a pipe) or has told it nothing.
UINT foundCodePage = 0;

void RestoreCodePage() {
  if (foundCodePage != 0) {
    ::SetConsoleOutputCP(foundCodePage);
  }
}

// Ctrl+C, Ctrl+Break and a closed console end the program without its exit handlers: the code
// page is given back here first, and the system's own handling then ends the program.
BOOL WINAPI RestoreOnInterrupt(DWORD /*event*/) {
  RestoreCodePage();
  return FALSE;
}

}  // namespace

// Windows has no SIGPIPE: a write to a pipe whose reader has gone already fails as an error
// (ERROR_NO_DATA, EINVAL to the C library). A console shows its own code page unless told
// otherwise; the console is shared with the shell and the programs after this one, so the code
// page it had is given back when the program ends, however it ends.
void PrepareStandardStreams() {
  const UINT found = ::GetConsoleOutputCP();
  if (found == 0 || found == CP_UTF8 || foundCodePage != 0) {
    return;  // no console, one that shows UTF-8 already, or one told so before
  }
  if (::SetConsoleOutputCP(CP_UTF8)) {
    foundCodePage = found;
    std::atexit(RestoreCodePage);
    ::SetConsoleCtrlHandler(RestoreOnInterrupt, TRUE);
  }
}

}  // namespace logwer
