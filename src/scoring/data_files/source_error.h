// ESourceError, how a fault in a file's content reaches the organiser: file, line and message.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace logwer {

// A file whose content cannot be used: a contest definition, cty.dat, MASTER.SCP. It names the
// file, the line (0 when the fault is the whole file's) and what is wrong, so that the message
// reads as a compiler's does and editors can jump to it: "FILE:LINE: message".
class ESourceError : public std::runtime_error {
 public:
  ESourceError(std::string file, std::size_t line, std::string message);

  const std::string& File() const noexcept { return file_; }
  std::size_t Line() const noexcept { return line_; }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string file_;
  std::size_t line_;
  std::string message_;
};

}  // namespace logwer
