// The swap of two folders' names on Linux: renameat2 with RENAME_EXCHANGE.
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

#include "checking/system/folder_exchange.h"
#include "checking/system/last_io_error.h"

namespace logwer {

bool ExchangeFolders(const std::string& first, const std::string& second) {
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == ENOTSUP) {
    return false;
  }
  ThrowLastIoError();
}

}  // namespace logwer
