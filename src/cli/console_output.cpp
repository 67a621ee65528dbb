// The checked writes to standard output and the first failure kept for the end.
#include "cli/console_output.h"

#include <cerrno>
#include <system_error>

namespace logwer {

namespace {

// The errno of a failed stdio call; EIO should a library leave it unset.
int FailureCode() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

void TConsoleOutput::Write(std::string_view text) {
  if (firstError_ != 0 || text.empty()) {
    return;
  }
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
    firstError_ = FailureCode();
  }
}

void TConsoleOutput::Finish() {
  if (firstError_ == 0 && std::fflush(stream_) != 0) {
    firstError_ = FailureCode();
  }
  if (firstError_ != 0) {
    throw std::system_error(firstError_, std::generic_category(), "standard output");
  }
}

}  // namespace logwer
