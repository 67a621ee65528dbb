// What the run demands of a file it has just opened, before it reads or writes a byte.
#pragma once

#include <windows.h>

#include <cstdint>

#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"
#include "checking/system/raw_file.h"

namespace logwer {

// The code for a name that is no file, such as a device.
inline constexpr int kAccessDenied = ERROR_ACCESS_DENIED;

// Refuses anything but a file on a disk: a device (NUL, CON, COM1 and their like, which the
// system finds under any folder) or a pipe is never read or written.
inline void RequireDiskFile(HANDLE file) {
  // A type the system cannot tell comes with NO_ERROR, a failure with its code; what the last
  // call left behind (CreateFileW's ERROR_ALREADY_EXISTS, say) must not pass for either.
  ::SetLastError(NO_ERROR);
  const DWORD type = ::GetFileType(file);
  if (type == FILE_TYPE_DISK) {
    return;
  }
  if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) {
    ThrowLastIoError();
  }
  throw EInOutError(kAccessDenied);
}

// Takes what CreateFileW returned: raises its error when nothing was opened, and refuses what is
// no file on a disk (closing it again).
inline TRawFile TakeDiskFile(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) {
    ThrowLastIoError();
  }
  TRawFile file(reinterpret_cast<std::intptr_t>(handle));
  RequireDiskFile(handle);
  return file;
}

}  // namespace logwer
