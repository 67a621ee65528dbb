// A test's process left few descriptors while an object lives.
#pragma once

#include <sys/resource.h>

#include <stdexcept>

#include "checking/system/free_descriptors.h"

namespace logwer::testing {

// Leaves the test's process `free` more files it may open while it lives, by lowering its limit
// on descriptors (ulimit -n) to those open now and that many; the old limit comes back after.
// Not under the sanitizers: their runtime opens a pipe to tell whether memory can be read, and
// without a descriptor for it takes good objects for bad ones (UnderSanitizers in sanitizers.h).
class TFewDescriptors {
 public:
  explicit TFewDescriptors(rlim_t free) {
    if (::getrlimit(RLIMIT_NOFILE, &old_) != 0) {
      throw std::runtime_error("cannot read the limit on descriptors");
    }
    rlimit lower = old_;
    lower.rlim_cur = old_.rlim_cur - FreeDescriptors() + free;
    if (::setrlimit(RLIMIT_NOFILE, &lower) != 0) {
      throw std::runtime_error("cannot lower the limit on descriptors");
    }
  }
  TFewDescriptors(const TFewDescriptors&) = delete;
  TFewDescriptors& operator=(const TFewDescriptors&) = delete;
  ~TFewDescriptors() { ::setrlimit(RLIMIT_NOFILE, &old_); }

 private:
  rlimit old_{};
};

}  // namespace logwer::testing
