// The messages of the error codes a run meets most.
#include "checking/system/io_error.h"

namespace logwer {

std::string InOutErrorMessage(int errorCode) {
  switch (errorCode) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(errorCode);
  }
}

EInOutError::EInOutError(int errorCode, int systemCode)
    : std::runtime_error(InOutErrorMessage(errorCode)),
      errorCode_(errorCode),
      systemCode_(systemCode) {}

}  // namespace logwer
