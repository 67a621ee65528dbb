// The message of a source error, laid out as a compiler's.
#include "scoring/data_files/source_error.h"

#include <utility>

namespace logwer {

namespace {

std::string Located(const std::string& file, std::size_t line, const std::string& message) {
  std::string text = file;
  if (line != 0) {
    text += ':';
    text += std::to_string(line);
  }
  text += ": ";
  text += message;
  return text;
}

}  // namespace

ESourceError::ESourceError(std::string file, std::size_t line, std::string message)
    : std::runtime_error(Located(file, line, message)),
      file_(std::move(file)),
      line_(line),
      message_(std::move(message)) {}

}  // namespace logwer
