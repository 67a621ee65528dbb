#include "checking/log_file_open.h"

#include <windows.h>

#include "checking/file_guards_windows.h"

namespace logwer {

// Others may read the log meanwhile, not write it; one that another program holds open for
// writing fails with the sharing violation (32). A folder fails to open with access denied (5).
TRawFile OpenLogForReading(const std::string& path) {
  return TakeDiskFile(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace logwer
