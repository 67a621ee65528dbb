// A symbolic link told on Windows: a reparse point.
#include <windows.h>

#include "checking/system/path_link.h"

namespace logwer {

bool IsSymbolicLink(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace logwer
