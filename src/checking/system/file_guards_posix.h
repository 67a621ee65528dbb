// What the run demands of a file it has just opened, before it reads or writes a byte.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"

namespace logwer {

// The Windows code of a sharing violation, which a lock held elsewhere stands for.
inline constexpr int kSharingViolation = 32;
// The Windows code for a name that is no file, such as a folder or a device.
inline constexpr int kAccessDenied = 5;

// Refuses anything but a regular file: FIFOs, devices and folders are never read or written.
// Returns what the system says of the file.
inline struct stat RequireRegularFile(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    ThrowLastIoError();
  }
  if (!S_ISREG(status.st_mode)) {
    throw EInOutError(kAccessDenied, S_ISDIR(status.st_mode) ? EISDIR : kNoRegularFile);
  }
  return status;
}

// Takes an advisory lock on the whole file for this open file description, without waiting.
// lockType is F_RDLCK (others may read too) or F_WRLCK (no one else may lock it). A lock held by
// another open file description, in this process or another, raises error 32.
inline void LockWholeFileWithoutWaiting(int descriptor, short lockType) {
  struct flock lock {};
  lock.l_type = lockType;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far the file grows
  if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) {
    return;
  }
  if (errno == EACCES || errno == EAGAIN) {
    throw EInOutError(kSharingViolation, EWOULDBLOCK);
  }
  ThrowLastIoError();
}

}  // namespace logwer
