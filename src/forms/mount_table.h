// The table of mounts read into its file systems, for the drive list on Linux.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace logwer {

// A mounted file system as the system's table of mounts gives it.
struct TMountPoint {
  std::string Device;
  std::string Root;
  std::string Type;
  friend bool operator==(const TMountPoint&, const TMountPoint&) = default;
};

// The lines of a table of mounts in the layout of /proc/self/mounts: device, mount point and type
// separated by blanks, with a blank, tab, line feed or backslash in them written as \040, \011,
// \012 or \134. Lines that are not of that layout are left out.
std::vector<TMountPoint> ReadMountTable(std::string_view table);

}  // namespace logwer
