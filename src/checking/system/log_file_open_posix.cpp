// Opening a log on Linux: a read lock tried without waiting, and nothing but a regular file taken.
#include "checking/system/log_file_open.h"

#include <fcntl.h>

#include <cstdint>
#include <utility>

#include "checking/system/file_guards_posix.h"
#include "checking/system/last_io_error.h"

namespace logwer {

TLogFile OpenLogForReading(const std::string& path) {
  // O_NONBLOCK keeps a FIFO named like a log from stalling the run until a writer comes; it has
  // no effect on the regular files that are actually read.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    ThrowLastIoError();
  }
  TRawFile file(descriptor);
  const struct stat status = RequireRegularFile(descriptor);
  LockWholeFileWithoutWaiting(descriptor, F_RDLCK);
  return TLogFile(std::move(file), static_cast<std::uint64_t>(status.st_size),
                  std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec);
}

}  // namespace logwer
