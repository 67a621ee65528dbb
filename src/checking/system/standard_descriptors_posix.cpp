// The closed standard descriptors opened on /dev/null on Linux.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "checking/system/last_io_error.h"
#include "checking/system/standard_descriptors.h"

namespace logwer {

void OpenClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lower ones are open by now, so this one is the lowest free number, which open takes.
    // Without O_CLOEXEC: a child the program starts inherits its standard descriptors.
    if (::open("/dev/null", O_RDWR | O_NOCTTY) < 0) {
      ThrowLastIoError();
    }
  }
}

}  // namespace logwer
