// Opening a log on Windows: shared for reading only, and nothing but a file on a disk taken.
#include "checking/system/log_file_open.h"

#include <windows.h>

#include <cstdint>
#include <utility>

#include "checking/system/file_guards_windows.h"
#include "checking/system/last_io_error.h"

namespace logwer {

// Others may read the log meanwhile, not write it; one that another program holds open for
// writing fails with the sharing violation (32). A folder fails to open with access denied (5).
TLogFile OpenLogForReading(const std::string& path) {
  const HANDLE handle =
      ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  TRawFile file = TakeDiskFile(handle);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle, &size)) {
    ThrowLastIoError();
  }
  return TLogFile(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace logwer
