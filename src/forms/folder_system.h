// What the folder window needs of the system: the process's current directory, which the tree
// always holds, the folders the tree shows, the logs the file list shows, and how paths are
// spelt. Paths and names are the file system's bytes. A system's own implementation comes from
// SystemFolders().
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace logwer {

struct TFolderLevel {
  std::string Name;  // the root's path for the root, otherwise the last name of Path
  std::string Path;
  friend bool operator==(const TFolderLevel&, const TFolderLevel&) = default;
};

// What kind of drive a drive is, which decides how a system of drive letters shows it in the
// drive list: a removable drive by its letter alone, a network drive with its network name, any
// other with its volume label.
enum class TDriveKind { dkVolume, dkRemovable, dkNetwork };

// One drive of the folder window's drive list: its root folder and its label, if any.
struct TDrive {
  std::string Root;
  std::string Label;  // a network drive's network name
  TDriveKind Kind = TDriveKind::dkVolume;
};

class TFolderSystem {
 public:
  virtual ~TFolderSystem() = default;

  // The process's current directory as the system spells it: an absolute path. Raises
  // EInOutError.
  virtual std::string CurrentFolder() = 0;
  // The folder a move to path enters: path itself, or the folder of the file it names.
  virtual std::string FolderToEnter(const std::string& path) = 0;
  // Makes folder the process's current directory. Raises EInOutError, leaving the current
  // directory as it was, when the folder cannot be entered.
  virtual void EnterFolder(const std::string& folder) = 0;
  // The names of the subfolders of folder (a link to a folder counts), hidden ones left out, in
  // the system's alphabetical order with letter case ignored. Raises EInOutError when the folder
  // cannot be read.
  virtual std::vector<std::string> SubfolderNames(const std::string& folder) = 0;
  // The logs of folder as a run walks them (ListLogFiles). Raises EInOutError.
  virtual std::vector<std::string> LogFileNames(const std::string& folder) = 0;

  // One level per folder from the root down to folder itself, an absolute path.
  virtual std::vector<TFolderLevel> FolderLevels(const std::string& folder) = 0;
  // The path of the subfolder name of folder.
  virtual std::string ChildFolder(const std::string& folder, const std::string& name) = 0;
  // True when the two paths name the same folder as the system compares paths.
  virtual bool SamePath(const std::string& a, const std::string& b) = 0;
  // True when path is folder itself or lies anywhere below it.
  virtual bool IsInsideFolder(const std::string& path, const std::string& folder) = 0;
  // A path or name as UTF-8 for the windows.
  virtual std::string DisplayText(std::string_view name) = 0;
  // The drive list's row of a drive, UTF-8.
  virtual std::string DriveRowText(const TDrive& drive) = 0;
};

// This system's folders.
TFolderSystem& SystemFolders();

}  // namespace logwer
