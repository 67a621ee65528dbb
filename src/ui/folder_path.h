#pragma once

#include <string>
#include <vector>

// How folder paths are spelt: the levels from the root down, a subfolder's path, and whether one
// path lies inside another.
namespace logwer {

struct TFolderLevel {
  std::string Name;  // the root's path for the root, otherwise the last name of Path
  std::string Path;
};

// One level per folder from the root down to folder itself, an absolute path.
std::vector<TFolderLevel> FolderLevels(const std::string& folder);

// The path of the subfolder name of folder.
std::string ChildFolder(const std::string& folder, const std::string& name);

// True when path is folder itself or lies anywhere below it.
bool IsInsideFolder(const std::string& path, const std::string& folder);

}  // namespace logwer
