// Paths joined with "\".
#include "checking/system/file_path.h"

namespace logwer {

// The separator is added even after a drive root, so "C:\" and "x" give "C:\\x", which the
// system reads as "C:\x".
std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder).append("\\").append(name);
  return path;
}

}  // namespace logwer
