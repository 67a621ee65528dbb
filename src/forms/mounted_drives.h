// The drives the folder window lists, on either system.
#pragma once

#include <vector>

#include "forms/folder_system.h"

namespace logwer {

// The drives of this system, for the folder window's drive list.
// - On Linux: the mounted volumes that hold real file systems and can be read, each once, "/"
//   first and the others in the order of their roots; the label is the volume's name among the
//   system's disk labels.
// - On Windows: the drive letters the system reports, in their order, each with its root as the
//   bare drive ("C:", so that entering it enters the folder the system keeps for that drive,
//   normally its root), its kind, and the volume label or network name. A drive whose type the
//   system cannot tell, or that has no root folder, is left out. A drive that is not ready (a
//   card reader without a card) is listed with no label, without the system asking for a disk.
std::vector<TDrive> MountedDrives();

}  // namespace logwer
