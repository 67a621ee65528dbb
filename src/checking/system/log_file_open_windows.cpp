// Opening a log on Windows: shared for reading only, and nothing but a file on a disk taken.
#include "checking/system/log_file_open.h"

#include <windows.h>

#include <cstdint>
#include <utility>

#include "checking/system/file_guards_windows.h"
#include "checking/system/last_io_error.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

// Others may read the log meanwhile, not write it; one that another program holds open for
// writing fails with the sharing violation (32). A folder fails to open with access denied (5).
TLogFile OpenLogForReading(const std::string& path) {
  const HANDLE handle =
      ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  TRawFile file = TakeDiskFile(handle);
  LARGE_INTEGER size{};
  FILETIME written{};
  if (!::GetFileSizeEx(handle, &size) || !::GetFileTime(handle, nullptr, nullptr, &written)) {
    ThrowLastIoError();
  }
  // FILETIME counts 100 ns from 1601; 11644473600 seconds lie between 1601 and 1970.
  const std::int64_t ticks = static_cast<std::int64_t>(std::uint64_t{written.dwHighDateTime} << 32 |
                                                       written.dwLowDateTime);
  return TLogFile(std::move(file), static_cast<std::uint64_t>(size.QuadPart),
                  (ticks - 116444736000000000) * 100);
}

}  // namespace logwer
