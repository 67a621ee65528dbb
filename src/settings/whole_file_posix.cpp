// The settings file read and replaced on Linux: a fresh file flushed and renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "settings/whole_file.h"

namespace logwer {

namespace {

// Takes errno before anything else can change it, so no text may be built for the call.
[[noreturn]] void ThrowErrno(const char* action, const std::string& path) {
  const int error = errno;
  throw std::system_error(error, std::system_category(), std::string(action) + " " + path);
}

// A file descriptor closed when it goes; Close() reports the close's own failure.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);  // only on a path that is already failing
    }
  }
  int Get() const { return fd_; }
  void Close(const std::string& path) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      ThrowErrno("close", path);
    }
  }

 private:
  int fd_;
};

void WriteAllAt(int fd, std::string_view bytes, const std::string& path) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowErrno("write", path);
    }
    if (written == 0) {
      errno = EIO;
      ThrowErrno("write", path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
}

// Makes the open file hold exactly bytes, flushed to the disk.
void WriteExactly(int fd, std::string_view bytes, const std::string& path) {
  WriteAllAt(fd, bytes, path);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    ThrowErrno("truncate", path);
  }
  if (::fsync(fd) != 0) {
    ThrowErrno("sync", path);
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to path lands in: a link's target, or path itself.
std::string FileBehind(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return path;
  }
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  if (!resolved) {
    if (errno == ENOENT) {
      return path;  // a dangling link: the new file takes its place
    }
    ThrowErrno("resolve", path);
  }
  return resolved.get();
}

// Writes the new bytes over the old ones and, should that fail half-way, puts the old ones back.
void RewriteInPlace(const std::string& path, std::string_view bytes) {
  const std::optional<std::string> old = ReadWholeFile(path);
  if (!old) {
    errno = ENOENT;
    ThrowErrno("open", path);
  }
  TDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    ThrowErrno("open", path);
  }
  try {
    WriteExactly(file.Get(), bytes, path);
  } catch (const std::system_error&) {
    try {
      WriteExactly(file.Get(), *old, path);
    } catch (const std::system_error&) {
      // The first failure is the one to report; this was the last chance to undo it.
    }
    throw;
  }
  file.Close(path);
}

void SyncFolder(const std::string& folder) {
  TDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) {
    ThrowErrno("open", folder);
  }
  // Some file systems cannot sync a folder (EINVAL); the rename is then as safe as they allow.
  if (::fsync(dir.Get()) != 0 && errno != EINVAL) {
    ThrowErrno("sync", folder);
  }
  dir.Close(folder);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // O_NONBLOCK: a FIFO of that name must not stall the program until someone writes to it.
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT) {
      return std::nullopt;
    }
    ThrowErrno("open", path);
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    ThrowErrno("stat", path);
  }
  // A device or a FIFO could yield bytes for ever, and a folder none.
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
    ThrowErrno("read", path);
  }
  std::string bytes;
  char buffer[16384];
  // The size the file claims is not trusted: a kernel file says 0 and may never end.
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowErrno("read", path);
    }
    if (got == 0) {
      break;
    }
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxWholeFileSize) {
      errno = EFBIG;
      ThrowErrno("read", path);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  file.Close(path);
  return bytes;
}

void ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::string target = FileBehind(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) {
    ThrowErrno("stat", target);
  }
  // A file its owner made read-only stays as it is, as the Windows program's save is refused
  // there. The bit decides, not the right to write: root may write any file, and rename over it.
  if (exists && (old.st_mode & S_IWUSR) == 0) {
    errno = EACCES;
    ThrowErrno("replace", target);
  }
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  const std::string folder = FolderOf(target);
  const std::string stem = folder + "/." + target.substr(target.rfind('/') + 1) + ".tmp" +
                           std::to_string(::getpid()) + "-";

  std::string temporary;
  int fd = -1;
  int createError = 0;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = stem + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    createError = errno;
    if (fd < 0 && createError != EEXIST) {
      break;
    }
  }
  if (fd < 0) {
    // A folder that refuses new files (not a file system that refuses every write).
    if (exists && (createError == EACCES || createError == EPERM)) {
      RewriteInPlace(target, bytes);
      return;
    }
    errno = createError;
    ThrowErrno("create", temporary);
  }

  TDescriptor file(fd);
  try {
    // open() applied the umask; the old file's permissions are to stay exactly as they were.
    if (exists && ::fchmod(file.Get(), mode) != 0) {
      ThrowErrno("chmod", temporary);
    }
    WriteAllAt(file.Get(), bytes, temporary);
    if (::fsync(file.Get()) != 0) {
      ThrowErrno("sync", temporary);
    }
    file.Close(temporary);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
      ThrowErrno("rename", temporary);
    }
  } catch (const std::system_error&) {
    ::unlink(temporary.c_str());
    throw;
  }
  SyncFolder(folder);
}

}  // namespace logwer
