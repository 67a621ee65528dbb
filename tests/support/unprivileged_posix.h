#pragma once

#include <grp.h>
#include <unistd.h>

// What a user may not do cannot be shown by root, who may do anything but write to a read-only
// file system. A test process of root's that is to show it gives its rights away first, to the
// user nobody (uid and gid 65534 on every Debian system).
namespace logwer::testing {

inline constexpr uid_t kNobody = 65534;

// Makes the calling process an ordinary user's: nobody's when it is root's, unchanged otherwise.
// false when that fails. Meant for a child process about to run what is tested.
inline bool BecomeOrdinaryUser() {
  if (::geteuid() != 0) {
    return true;
  }
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace logwer::testing
