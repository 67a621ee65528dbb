// Files and full paths of the settings on Windows, through the wide functions: the standard
// library's file system would read the program's UTF-8 paths in the ANSI code page.
#include <windows.h>

#include <exception>

#include "checking/system/wide_path_windows.h"
#include "settings/settings_path.h"

namespace logwer {

bool FileStandsAt(const std::string& path) {
  std::wstring wide;
  try {
    wide = WidePath(path);
  } catch (const std::exception&) {
    return false;  // nothing can stand at what is no path
  }
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }
  // A link: what it leads to decides, and a link that leads nowhere holds no file.
  const HANDLE target = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(target, &information) != 0;
  ::CloseHandle(target);
  return known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A path that is absolute already keeps its spelling, separators and all.
std::string AbsolutePath(const std::string& path) {
  const auto separator = [&](std::size_t at) { return path[at] == '\\' || path[at] == '/'; };
  if ((path.size() >= 3 && path[1] == ':' && separator(2)) ||
      (path.size() >= 2 && separator(0) && separator(1))) {
    return path;
  }
  try {
    return FullPath(path);
  } catch (const std::exception&) {
    return path;
  }
}

}  // namespace logwer
