#include "checking/report_file_create.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "checking/file_guards_posix.h"
#include "checking/io_error.h"
#include "checking/last_io_error.h"

namespace logwer {

namespace {

// O_NOFOLLOW refuses a link in the last place of the path with ELOOP; O_NONBLOCK keeps a FIFO
// from stalling the run. No O_TRUNC: the file is emptied only once it is locked.
int OpenWithoutFollowing(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                0666);
}

}  // namespace

TRawFile CreateReportFile(const std::string& path) {
  int descriptor = OpenWithoutFollowing(path);
  if (descriptor < 0 && errno == ELOOP) {
    // A link named like the report (say, from an unpacked log archive): drop the link itself.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      ThrowLastIoError();
    }
    descriptor = OpenWithoutFollowing(path);
  }
  if (descriptor < 0) {
    // A FIFO that no one reads cannot be opened for writing without blocking.
    if (errno == ENXIO) {
      throw EInOutError(kAccessDenied);
    }
    ThrowLastIoError();
  }
  TRawFile file(descriptor);
  RequireRegularFile(descriptor);
  LockWholeFileWithoutWaiting(descriptor, F_WRLCK);
  if (::ftruncate(descriptor, 0) != 0) {
    ThrowLastIoError();
  }
  return file;
}

}  // namespace logwer
