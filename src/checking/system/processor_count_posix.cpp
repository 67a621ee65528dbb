// The processors of the affinity mask on Linux.
#include "checking/system/processor_count.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace logwer {

unsigned UsableProcessorCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<unsigned>(std::max(CPU_COUNT(&allowed), 1));
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace logwer
