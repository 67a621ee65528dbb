// A symbolic link told on Windows: a reparse point.
#include <windows.h>

#include <exception>

#include "checking/system/path_link.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

bool IsSymbolicLink(const std::string& path) {
  std::wstring wide;
  try {
    wide = WidePath(path);
  } catch (const std::exception&) {
    return false;  // no path, so no link
  }
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace logwer
