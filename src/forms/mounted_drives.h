#pragma once

#include <vector>

#include "forms/folder_system.h"

namespace logwer {

// The drives of this system: the mounted volumes that hold real file systems and can be read,
// each once, "/" first and the others in the order of their roots; the label is the volume's
// name among the system's disk labels.
std::vector<TDrive> MountedDrives();

}  // namespace logwer
