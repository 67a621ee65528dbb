// A folder held on Linux: an exclusive flock on it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "checking/system/folder_hold.h"
#include "checking/system/last_io_error.h"

namespace logwer {

std::optional<TFolderHold> TFolderHold::TryHold(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    ThrowLastIoError();
  }
  TFolderHold hold(descriptor);
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      return std::nullopt;
    }
    ThrowLastIoError();
  }
  return hold;
}

void TFolderHold::Release() noexcept {
  if (handle_ != kNone) {
    ::close(static_cast<int>(handle_));  // the lock goes with the descriptor
    handle_ = kNone;
  }
}

}  // namespace logwer
