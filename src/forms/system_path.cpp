// A path's C string, once it is known to hold no NUL byte.
#include "forms/system_path.h"

#include "checking/system/io_error.h"

namespace logwer {

namespace {

constexpr int kBadNameCode = 123;

}  // namespace

const char* SystemPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) {
    throw EInOutError(kBadNameCode);
  }
  return path.c_str();
}

}  // namespace logwer
