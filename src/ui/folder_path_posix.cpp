#include "ui/folder_path.h"

namespace logwer {

std::vector<TFolderLevel> FolderLevels(const std::string& folder) {
  std::vector<TFolderLevel> levels{{"/", "/"}};
  std::string::size_type start = 1;
  while (start < folder.size()) {
    std::string::size_type end = folder.find('/', start);
    if (end == std::string::npos) {
      end = folder.size();
    }
    if (end > start) {
      levels.push_back({folder.substr(start, end - start), folder.substr(0, end)});
    }
    start = end + 1;
  }
  return levels;
}

std::string ChildFolder(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  if (!path.starts_with(folder)) {
    return false;
  }
  return path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/';
}

}  // namespace logwer
