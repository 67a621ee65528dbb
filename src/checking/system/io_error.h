// EInOutError, how a failed file operation reaches the user: the system's code and the message
// the program shows for it.
#pragma once

#include <stdexcept>
#include <string>

namespace logwer {

// A system code of EInOutError's for a name that is no regular file (a device, a pipe, a
// socket), which no errno says.
inline constexpr int kNoRegularFile = -1;

// A failed file operation. Carries the Windows error code of the failure (on Linux mapped from
// errno) and the message the program shows for it: "File not found", "Invalid filename",
// "Too many open files", "File access denied", otherwise "I/O error <code>". It carries the
// system's own code too (errno on Linux, the same code on Windows; 0 when none is known), from
// which logwer-score says what happened where the folder check's message cannot tell.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorCode, int systemCode = 0);
  int ErrorCode() const noexcept { return errorCode_; }
  int SystemCode() const noexcept { return systemCode_; }

 private:
  int errorCode_;
  int systemCode_;
};

std::string InOutErrorMessage(int errorCode);

}  // namespace logwer
