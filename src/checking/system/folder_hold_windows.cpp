// A folder held on Windows: a handle open on it.
#include <windows.h>

#include "checking/system/folder_hold.h"
#include "checking/system/last_io_error.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

namespace {

HANDLE OpenFolder(const std::string& path, DWORD share) {
  return ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

// Open alone first: that fails while any other handle to the folder is open, a living run's
// among them. The hold itself shares everything, so that the run may rename and remove it.
std::optional<TFolderHold> TFolderHold::TryHold(const std::string& path) {
  const HANDLE alone = OpenFolder(path, 0);
  if (alone == INVALID_HANDLE_VALUE) {
    if (::GetLastError() == ERROR_SHARING_VIOLATION) {
      return std::nullopt;
    }
    ThrowLastIoError();
  }
  ::CloseHandle(alone);
  const HANDLE shared = OpenFolder(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (shared == INVALID_HANDLE_VALUE) {
    ThrowLastIoError();
  }
  return TFolderHold(reinterpret_cast<std::intptr_t>(shared));
}

void TFolderHold::Release() noexcept {
  if (handle_ != kNone) {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kNone;
  }
}

}  // namespace logwer
