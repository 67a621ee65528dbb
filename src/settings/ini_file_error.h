// EIniFileError, how a settings file that could not be written reaches the user.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace logwer {

// The settings file could not be written. The message names the file's full path; the cause is
// the failed system call's error, kept for anyone who wants to say more than the message does.
class EIniFileError : public std::runtime_error {
 public:
  EIniFileError(const std::string& path, std::error_code cause)
      : std::runtime_error("Unable to write to " + path), cause_(cause) {}

  std::error_code Cause() const noexcept { return cause_; }

 private:
  std::error_code cause_;
};

}  // namespace logwer
