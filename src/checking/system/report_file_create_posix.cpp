// Creating the report on Linux: never through a link, emptied only once it is locked.
#include "checking/system/report_file_create.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "checking/system/file_guards_posix.h"
#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"

namespace logwer {

namespace {

// O_NOFOLLOW refuses a link in the last place of the path with ELOOP; O_NONBLOCK keeps a FIFO
// from stalling the run. No O_TRUNC: the file is emptied only once it is locked.
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Raises the error of an open that failed.
[[noreturn]] void ThrowOpenError() {
  // A FIFO that no one reads cannot be opened for writing without blocking.
  if (errno == ENXIO) {
    throw EInOutError(kAccessDenied);
  }
  ThrowLastIoError();
}

void Unlink(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    ThrowLastIoError();
  }
}

}  // namespace

TRawFile CreateReportFile(const std::string& path) {
  int descriptor = ::open(path.c_str(), kOpenFlags, 0666);
  if (descriptor < 0 && errno == ELOOP) {
    // A link named like the report (say, from an unpacked log archive): drop the link itself.
    Unlink(path);
    descriptor = ::open(path.c_str(), kOpenFlags, 0666);
  }
  if (descriptor < 0) {
    ThrowOpenError();
  }
  TRawFile file(descriptor);
  const nlink_t links = RequireRegularFile(descriptor).st_nlink;
  LockWholeFileWithoutWaiting(descriptor, F_WRLCK);
  if (links > 1) {
    // The name shares its file with others (a hard link from an unpacked archive, to a log or to
    // a file elsewhere): the report gets a file of its own, and the others keep their bytes.
    Unlink(path);
    descriptor = ::open(path.c_str(), kOpenFlags | O_EXCL, 0666);
    if (descriptor < 0) {
      ThrowOpenError();
    }
    file = TRawFile(descriptor);
    LockWholeFileWithoutWaiting(descriptor, F_WRLCK);
  }
  if (::ftruncate(descriptor, 0) != 0) {
    ThrowLastIoError();
  }
  return file;
}

}  // namespace logwer
