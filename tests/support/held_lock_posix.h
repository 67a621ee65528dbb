#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace logwer::testing {

// Another open file description of a file that holds an advisory lock on all of it, as another
// program reading or writing the file would, until the object goes.
class THeldLock {
 public:
  // lockType is F_RDLCK or F_WRLCK.
  THeldLock(const std::string& path, short lockType)
      : descriptor_(::open(path.c_str(), (lockType == F_RDLCK ? O_RDONLY : O_RDWR) | O_CLOEXEC)) {
    if (descriptor_ < 0) {
      throw std::runtime_error("cannot open " + path);
    }
    struct flock lock {};
    lock.l_type = lockType;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor_, F_OFD_SETLK, &lock) != 0) {
      ::close(descriptor_);
      throw std::runtime_error("cannot lock " + path);
    }
  }
  THeldLock(const THeldLock&) = delete;
  THeldLock& operator=(const THeldLock&) = delete;
  ~THeldLock() { ::close(descriptor_); }

 private:
  int descriptor_;
};

}  // namespace logwer::testing
