#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

// Ways to make writes fail that hold for root too, since the tests may run as root, for whom
// permission bits stop nothing.
namespace logwer::testing {

// While it lives, writing a file beyond limit bytes fails with EFBIG.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t limit) {
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) {
      throw std::runtime_error("getrlimit");
    }
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a signal would end the test instead
    rlimit lower = old_;
    lower.rlim_cur = limit;
    if (oldHandler_ == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &lower) != 0) {
      throw std::runtime_error("setrlimit");
    }
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// While it lives, the folder refuses new entries but its files stay writable: through the
// immutable attribute where the file system and the process's rights allow it (it stops root),
// otherwise by taking away its write permission. Ready() tells whether either worked.
class TClosedFolder {
 public:
  explicit TClosedFolder(std::string path) : path_(std::move(path)) {
    if (SetImmutable(true)) {
      immutable_ = true;
    } else if (::chmod(path_.c_str(), 0555) == 0) {
      chmodded_ = true;
    }
    const std::string probe = path_ + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ready_ = (immutable_ || chmodded_) && fd < 0;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  TClosedFolder(const TClosedFolder&) = delete;
  TClosedFolder& operator=(const TClosedFolder&) = delete;
  ~TClosedFolder() {
    if (immutable_) {
      SetImmutable(false);
    }
    if (chmodded_) {
      ::chmod(path_.c_str(), 0755);
    }
  }

  bool Ready() const { return ready_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
      return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string path_;
  bool immutable_ = false;
  bool chmodded_ = false;
  bool ready_ = false;
};

}  // namespace logwer::testing
