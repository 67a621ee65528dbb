// Raw file access on Windows: ReadFile, WriteFile, SetFilePointerEx and CloseHandle, each call
// checked, large transfers cut into pieces the system can count.
#include "checking/system/raw_file.h"

#include <windows.h>

#include <algorithm>

#include "checking/system/last_io_error.h"

namespace logwer {

namespace {

HANDLE Handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// One call moves at most this much, as the system counts in 32 bits.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

}  // namespace

void TRawFile::CloseQuietly() noexcept {
  if (handle_ != kNoHandle) {
    ::CloseHandle(Handle(handle_));
    handle_ = kNoHandle;
  }
}

std::size_t TRawFile::Read(char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!::ReadFile(Handle(handle_), buffer, static_cast<DWORD>(std::min(size, kLargestTransfer)),
                  &got, nullptr)) {
    ThrowLastIoError();
  }
  return got;
}

void TRawFile::Seek(std::uint64_t offset) {
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(Handle(handle_), distance, nullptr, FILE_BEGIN)) {
    ThrowLastIoError();
  }
}

void TRawFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(Handle(handle_), bytes.data(),
                     static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer)), &written,
                     nullptr)) {
      ThrowLastIoError();
    }
    if (written == 0) {
      // The system took nothing and named no reason: the only one it can have is a full disk.
      ::SetLastError(ERROR_DISK_FULL);
      ThrowLastIoError();
    }
    bytes.remove_prefix(written);
  }
}

void TRawFile::Close() {
  const HANDLE handle = Handle(handle_);
  handle_ = kNoHandle;
  // The handle is gone even when closing fails, so it is never closed a second time.
  if (!::CloseHandle(handle)) {
    ThrowLastIoError();
  }
}

}  // namespace logwer
