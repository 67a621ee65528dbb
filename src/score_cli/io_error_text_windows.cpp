// The words for a failure on Windows, whose code is the system's own.
#include "score_cli/io_error_text.h"

namespace logwer {

// On Windows the error code is the system's own.
std::string IoErrorText(const EInOutError& error, TLanguage language) {
  return WindowsErrorText(error.ErrorCode(), language);
}

}  // namespace logwer
