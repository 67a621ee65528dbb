// What the output of a run does to folders and their entries, one small function each, for each
// system. Failures raise EInOutError with the system's code (on Linux mapped from errno).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checking/system/raw_file.h"

namespace logwer {

enum class TPathKind { kMissing, kFolder, kOther };

// What path names, its last part not followed when it is a link (a link is kOther).
TPathKind PathKind(const std::string& path);
// The entries of a folder, hidden ones too, without "." and "..", each with its kind as
// PathKind would give it.
struct TFolderEntry {
  std::string Name;
  TPathKind Kind = TPathKind::kOther;
};
std::vector<TFolderEntry> FolderEntries(const std::string& folder);
// Creates the folder; false when something of that name exists already.
bool MakeFolder(const std::string& path);
// Creates a new file, open for writing; fails when anything of that name exists, a link included.
TRawFile CreateNewFile(const std::string& path);
// Gives a file or folder another name in the same file system; fails when to exists.
void MovePath(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);
// Removes a folder that is empty; fails when it is not.
void RemoveEmptyFolder(const std::string& path);

// The folder path is in and its last part: "out/reports" gives "out" and "reports", "reports"
// gives "." and "reports". Separators at the end are dropped first. An empty part when the path
// names a root or nothing.
struct TPathParts {
  std::string Parent;
  std::string Name;
};
TPathParts SplitPath(const std::string& path);

}  // namespace logwer
