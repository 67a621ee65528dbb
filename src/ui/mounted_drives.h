#pragma once

#include <QString>
#include <string>
#include <vector>

namespace logwer {

// One volume of the drive list: its root folder (file-system bytes) and its label, if any.
struct TDrive {
  std::string Root;
  QString Label;
};

// The drive list's row of a volume: its root path, then a blank and the label in square brackets
// when it has one.
QString DriveRowText(const TDrive& drive);

// The mounted volumes that hold real file systems, valid and ready, "/" first and the others in
// the order of their roots.
std::vector<TDrive> MountedDrives();

}  // namespace logwer
