// A symbolic link told on Linux: lstat.
#include <sys/stat.h>

#include "checking/system/path_link.h"

namespace logwer {

bool IsSymbolicLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace logwer
