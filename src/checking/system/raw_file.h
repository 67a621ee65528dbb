// An open file as raw bytes, closed when it goes: the one way the libraries read and write files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checking/system/byte_source.h"

namespace logwer {

// An open file of a run, read and written as raw bytes and closed when it goes out of scope.
// Every failure raises EInOutError with the Windows error code of the failing call.
class TRawFile final : public TByteSource {
 public:
  // The system's handle of a file that was just opened (a descriptor on POSIX); becomes owned.
  explicit TRawFile(std::intptr_t nativeHandle) noexcept : handle_(nativeHandle) {}
  TRawFile(TRawFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }
  TRawFile& operator=(TRawFile&& other) noexcept {
    if (this != &other) {
      CloseQuietly();
      handle_ = other.handle_;
      other.handle_ = kNoHandle;
    }
    return *this;
  }
  TRawFile(const TRawFile&) = delete;
  TRawFile& operator=(const TRawFile&) = delete;
  // Closes a file that is still open, without a word: there is no one left to tell.
  ~TRawFile() override { CloseQuietly(); }

  std::size_t Read(char* buffer, std::size_t size) override;
  void Seek(std::uint64_t offset) override;
  // Writes all of bytes.
  void Write(std::string_view bytes);
  // Closes the file; a failure (a write the system could not complete, for one) raises.
  void Close();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  void CloseQuietly() noexcept;

  std::intptr_t handle_;
};

}  // namespace logwer
