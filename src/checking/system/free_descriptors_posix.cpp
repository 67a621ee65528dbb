// The descriptors left on Linux: the limit less those open.
#include "checking/system/free_descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace logwer {

namespace {

// The descriptors open now, counted in /proc/self/fd (less the one that lists it), or where there
// is none by asking each below the limit.
rlim_t OpenDescriptors(rlim_t limit) {
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    rlim_t count = 0;
    while (const dirent* entry = ::readdir(fds)) {
      count += entry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(fds);
    return count > 0 ? count - 1 : 0;
  }
  rlim_t count = 0;
  for (rlim_t fd = 0; fd < std::min<rlim_t>(limit, 65536); ++fd) {
    count += ::fcntl(static_cast<int>(fd), F_GETFD) != -1 || errno != EBADF ? 1 : 0;
  }
  return count;
}

}  // namespace

unsigned FreeDescriptors() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return UINT_MAX;
  }
  const rlim_t open = OpenDescriptors(limit.rlim_cur);
  return open >= limit.rlim_cur
             ? 0
             : static_cast<unsigned>(std::min<rlim_t>(limit.rlim_cur - open, UINT_MAX));
}

}  // namespace logwer
