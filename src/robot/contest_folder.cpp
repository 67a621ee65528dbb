// The folder's files on Linux: the incoming log written and synced, the old one linked into the
// history, the new one renamed into place.
#include "robot/contest_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "checking/system/file_path.h"
#include "checking/system/last_io_error.h"
#include "robot/crypto.h"

namespace logwer {

namespace {

constexpr std::string_view kIncomingPrefix = ".incoming-";

// An open descriptor, closed when it goes out of scope.
class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : descriptor_(descriptor) {
    if (descriptor_ < 0) {
      ThrowLastIoError();
    }
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  int Get() const { return descriptor_; }
  // Syncs and closes, raising on a failure of either.
  void SyncAndClose() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    const bool synced = ::fsync(descriptor) == 0;
    const int syncError = errno;
    if (::close(descriptor) != 0 || !synced) {
      errno = synced ? errno : syncError;
      ThrowLastIoError();
    }
  }

 private:
  int descriptor_;
};

void SyncFolder(const std::string& folder) {
  TDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)).SyncAndClose();
}

bool Exists(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    return true;
  }
  if (errno != ENOENT) {
    ThrowLastIoError();
  }
  return false;
}

}  // namespace

TContestFolder::TContestFolder(std::string folder)
    : folder_(std::move(folder)), history_(JoinPath(folder_, kHistoryName)) {
  struct stat status {};
  if (::stat(folder_.c_str(), &status) != 0) {
    ThrowLastIoError();
  }
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    ThrowLastIoError();
  }
  if (::mkdir(history_.c_str(), 0755) != 0 && errno != EEXIST) {
    ThrowLastIoError();
  }
  // A _history that is a link or a file would take the logs elsewhere.
  if (::lstat(history_.c_str(), &status) != 0) {
    ThrowLastIoError();
  }
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    ThrowLastIoError();
  }
  held_ = ::open(history_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (held_ < 0) {
    ThrowLastIoError();
  }
  if (::flock(held_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(held_);
    if (error == EWOULDBLOCK) {
      throw std::runtime_error(folder_ + ": another logwer-robot serves this folder");
    }
    errno = error;
    ThrowLastIoError();
  }
}

TContestFolder::~TContestFolder() {
  ::close(held_);
}

std::string TContestFolder::WriteIncoming(std::string_view bytes) {
  const std::string name = std::string(kIncomingPrefix) + Hex(RandomBytes(12));
  const std::string path = JoinPath(history_, name);
  TDescriptor file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  try {
    while (!bytes.empty()) {
      const ssize_t written = ::write(file.Get(), bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        errno = written == 0 ? ENOSPC : errno;
        ThrowLastIoError();
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    file.SyncAndClose();
    // Its name too, before anything records it.
    SyncFolder(history_);
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
  return name;
}

bool TContestFolder::HasIncoming(const std::string& incoming) const {
  return Exists(JoinPath(history_, incoming));
}

void TContestFolder::PutInPlace(const std::string& incoming, const std::string& fileName,
                                const std::string& historyName) {
  const std::string target = JoinPath(folder_, fileName);
  if (Exists(target) && ::link(target.c_str(), JoinPath(history_, historyName).c_str()) != 0 &&
      errno != EEXIST) {
    ThrowLastIoError();
  }
  if (std::rename(JoinPath(history_, incoming).c_str(), target.c_str()) != 0) {
    ThrowLastIoError();
  }
  SyncFolder(history_);
  SyncFolder(folder_);
}

std::vector<std::string> TContestFolder::IncomingFiles() const {
  DIR* folder = ::opendir(history_.c_str());
  if (folder == nullptr) {
    ThrowLastIoError();
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with(kIncomingPrefix)) {
      names.emplace_back(name);
    }
  }
  const int error = errno;
  ::closedir(folder);
  if (error != 0) {
    errno = error;
    ThrowLastIoError();
  }
  return names;
}

void TContestFolder::RemoveIncoming(const std::string& incoming) {
  if (::unlink(JoinPath(history_, incoming).c_str()) != 0 && errno != ENOENT) {
    ThrowLastIoError();
  }
}

}  // namespace logwer
