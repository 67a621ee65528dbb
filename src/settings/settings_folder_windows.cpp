// The settings folder made on Windows, each missing parent first, with the rights of the folder
// it is made in.
#include <windows.h>

#include <string>
#include <system_error>

#include "checking/system/wide_path_windows.h"
#include "settings/settings_folder.h"

namespace logwer {

namespace {

[[noreturn]] void ThrowError(DWORD error, const char* action, const std::string& path) {
  throw std::system_error(static_cast<int>(error), std::system_category(),
                          std::string(action) + " " + path);
}

// Where the parent folder's path ends in path; npos when path holds none that could be made or
// looked at: a bare name, or a name just under a drive ("C:", "C:\") or a share
// ("\\server\share").
std::size_t ParentEnd(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos || separator == 0 || path[separator - 1] == ':') {
    return std::string::npos;
  }
  if (path.starts_with("\\\\") && path.find_first_of("\\/", 2) == separator) {
    return std::string::npos;
  }
  return separator;
}

}  // namespace

// The parents first, so that each folder is made in one that exists.
void MakePrivateFolders(const std::string& folder) {
  const std::wstring wide = WidePath(folder);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ThrowError(ERROR_DIRECTORY, "create folder", folder);
    }
    return;
  }
  const DWORD lookError = ::GetLastError();
  if (lookError != ERROR_FILE_NOT_FOUND && lookError != ERROR_PATH_NOT_FOUND) {
    ThrowError(lookError, "attributes", folder);
  }
  if (const std::size_t end = ParentEnd(folder); end != std::string::npos) {
    MakePrivateFolders(folder.substr(0, end));
  }
  // The folder takes the access list of its parent, the user's own. Another process may have
  // made it in the meantime; that is as good.
  if (!::CreateDirectoryW(wide.c_str(), nullptr)) {
    const DWORD createError = ::GetLastError();
    if (createError != ERROR_ALREADY_EXISTS) {
      ThrowError(createError, "create folder", folder);
    }
  }
}

}  // namespace logwer
