// The thread's last error on Windows, which is already the program's code.
#include "checking/system/last_io_error.h"

#include <windows.h>

#include "checking/system/io_error.h"

namespace logwer {

// The system's own code, as it is: 2 not found, 3 bad path, 5 access denied, 32 sharing
// violation, 112 disk full, 123 bad name, ...
int LastIoErrorCode() {
  return static_cast<int>(::GetLastError());
}

void ThrowLastIoError() {
  throw EInOutError(LastIoErrorCode());
}

}  // namespace logwer
