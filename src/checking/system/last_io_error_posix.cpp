// errno mapped to the Windows codes the program's messages are keyed by.
#include "checking/system/last_io_error.h"

#include <cerrno>

#include "checking/system/io_error.h"

namespace logwer {

int LastIoErrorCode() {
  const int error = errno;
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    case EWOULDBLOCK:  // a lease or lock held by another open file
      return 32;
    case ENOSPC:
    case EDQUOT:
      return 112;
    case ENAMETOOLONG:
    case EILSEQ:
      return 123;
    case EIO:
      // Kept as it is, EIO (5 on Linux) would read "File access denied"; a failing disk is the
      // system's "device not functioning".
      return 31;
    default:
      return error;
  }
}

void ThrowLastIoError() {
  const int error = errno;
  throw EInOutError(LastIoErrorCode(), error);
}

}  // namespace logwer
