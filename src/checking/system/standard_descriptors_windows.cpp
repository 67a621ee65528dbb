// Windows needs nothing of this kind: its file handles never stand for a standard stream.
#include "checking/system/standard_descriptors.h"

namespace logwer {

// Nothing to do on Windows: the program opens its files through CreateFileW, whose handles never
// take the place of a standard stream, however the process was started.
void OpenClosedStandardDescriptors() {}

}  // namespace logwer
