// Private folders made on Linux, each missing parent first, with mode 0700.
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "settings/settings_folder.h"

namespace logwer {

namespace {

[[noreturn]] void ThrowErrno(const char* action, const std::string& path) {
  const int error = errno;
  throw std::system_error(error, std::system_category(), std::string(action) + " " + path);
}

// Where the parent folder's path ends in path; npos when path holds none (a bare name, or a
// name just under the root).
std::size_t ParentEnd(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == 0 ? std::string::npos : slash;
}

}  // namespace

// The parents first, so that each folder is made in one that exists.
void MakePrivateFolders(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) {
      errno = ENOTDIR;
      ThrowErrno("create folder", folder);
    }
    return;
  }
  if (errno != ENOENT) {
    ThrowErrno("stat", folder);
  }
  if (const std::size_t end = ParentEnd(folder); end != std::string::npos) {
    MakePrivateFolders(folder.substr(0, end));
  }
  // Another process may have made it in the meantime; that is as good.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    ThrowErrno("create folder", folder);
  }
}

}  // namespace logwer
