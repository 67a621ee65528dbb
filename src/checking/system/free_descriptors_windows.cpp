// The descriptors left on Windows, which bounds them by memory alone.
#include "checking/system/free_descriptors.h"

namespace logwer {

// Handles of files are bounded only by memory.
unsigned FreeDescriptors() {
  return 1u << 16;
}

}  // namespace logwer
