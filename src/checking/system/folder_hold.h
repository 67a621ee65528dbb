// A folder held by the run working in it, so that another run leaves it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace logwer {

// A folder a run is working in, held so that another run can tell it is in use and leaves it
// alone: on Linux an exclusive lock on the folder (flock), which follows it through renames; on
// Windows an open handle that lets the folder be renamed, while a run that wants it alone cannot
// open it. A run that is killed lets go of its folders with its process, so what it left behind
// can be told from what a living run is writing.
class TFolderHold {
 public:
  // Holds the folder path; nothing when another holds it (on Windows: has it open at all).
  // Raises EInOutError when the folder cannot be opened.
  static std::optional<TFolderHold> TryHold(const std::string& path);

  TFolderHold(TFolderHold&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  TFolderHold& operator=(TFolderHold&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }
  TFolderHold(const TFolderHold&) = delete;
  TFolderHold& operator=(const TFolderHold&) = delete;
  ~TFolderHold() { Release(); }

  // Lets go of the folder before the hold goes.
  void Release() noexcept;

 private:
  static constexpr std::intptr_t kNone = -1;
  explicit TFolderHold(std::intptr_t handle) : handle_(handle) {}

  std::intptr_t handle_;
};

}  // namespace logwer
