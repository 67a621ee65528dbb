// EInOutError, how a failed file operation reaches the user: the system's code and the message
// the program shows for it.
#pragma once

#include <stdexcept>
#include <string>

namespace logwer {

// A failed file operation. Carries the Windows error code of the failure (on Linux mapped from
// errno) and the message the program shows for it: "File not found", "Invalid filename",
// "Too many open files", "File access denied", otherwise "I/O error <code>".
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorCode);
  int ErrorCode() const noexcept { return errorCode_; }

 private:
  int errorCode_;
};

std::string InOutErrorMessage(int errorCode);

}  // namespace logwer
