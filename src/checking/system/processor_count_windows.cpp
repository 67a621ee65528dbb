// The processors of the affinity mask on Windows.
#include "checking/system/processor_count.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

namespace logwer {

unsigned UsableProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace logwer
