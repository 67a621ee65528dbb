// Raw file access on Linux: read, write, lseek and close, each call checked, interruptions
// retried and short writes carried on.
#include "checking/system/raw_file.h"

#include <unistd.h>

#include <cerrno>

#include "checking/system/last_io_error.h"

namespace logwer {

namespace {
int Descriptor(std::intptr_t handle) {
  return static_cast<int>(handle);
}
}  // namespace

void TRawFile::CloseQuietly() noexcept {
  if (handle_ != kNoHandle) {
    ::close(Descriptor(handle_));
    handle_ = kNoHandle;
  }
}

std::size_t TRawFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(Descriptor(handle_), buffer, size);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      ThrowLastIoError();
    }
  }
}

void TRawFile::Seek(std::uint64_t offset) {
  if (::lseek(Descriptor(handle_), static_cast<off_t>(offset), SEEK_SET) < 0) {
    ThrowLastIoError();
  }
}

void TRawFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(Descriptor(handle_), bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written == 0) {
      // The system took nothing and named no reason: the only one it can have is a full disk.
      errno = ENOSPC;
    }
    if (errno != EINTR) {
      ThrowLastIoError();
    }
  }
}

void TRawFile::Close() {
  const int descriptor = Descriptor(handle_);
  handle_ = kNoHandle;
  // The descriptor is gone even when close fails, so it is never closed a second time.
  if (::close(descriptor) != 0) {
    ThrowLastIoError();
  }
}

}  // namespace logwer
