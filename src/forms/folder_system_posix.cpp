// The folder window's view of Linux: the current directory, the folders below it, paths spelt
// with "/", and one root.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "checking/system/folder_visit_posix.h"
#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"
#include "checking/system/log_listing.h"
#include "checking/system/name_sort_key.h"
#include "checking/system/names_in_key_order.h"
#include "checking/text/utf8_text.h"
#include "forms/folder_system.h"
#include "forms/system_path.h"

namespace logwer {

namespace {

std::string ParentOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A folder, or a link that leads to one. An entry whose status cannot be read (it vanished, or it
// is a link that leads nowhere) is no folder to show.
bool IsFolder(DIR* dir, const dirent& entry) {
  if (entry.d_type == DT_DIR) {
    return true;
  }
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
    return false;
  }
  struct stat status {};
  return ::fstatat(::dirfd(dir), entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// Folders are separated by "/", the root is "/", paths are compared byte by byte, names that begin
// with "." are hidden, and a name's bytes are shown as UTF-8.
class TPosixFolders : public TFolderSystem {
 public:
  std::string CurrentFolder() override {
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (errno != ERANGE) {
        ThrowLastIoError();
      }
      buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
  }

  std::string FolderToEnter(const std::string& path) override {
    struct stat status {};
    if (::stat(SystemPath(path), &status) == 0 && !S_ISDIR(status.st_mode)) {
      return ParentOf(path);
    }
    return path;  // a folder, or nothing at all: entering it reports why
  }

  void EnterFolder(const std::string& folder) override {
    if (::chdir(SystemPath(folder)) != 0) {
      ThrowLastIoError();
    }
  }

  std::vector<std::string> SubfolderNames(const std::string& folder) override {
    TKeyedNames keyed;  // sort key, name
    VisitFolderEntries(SystemPath(folder), [&](DIR* dir, const dirent& entry) {
      if (entry.d_name[0] != '.' && IsFolder(dir, entry)) {
        std::string name = entry.d_name;
        std::string key = NameSortKey(name);
        keyed.emplace_back(std::move(key), std::move(name));
      }
    });
    return NamesInKeyOrder(std::move(keyed));
  }

  std::vector<std::string> LogFileNames(const std::string& folder) override {
    return ListLogFiles(SystemPath(folder));
  }

  std::vector<TFolderLevel> FolderLevels(const std::string& folder) override {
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

  std::string ChildFolder(const std::string& folder, const std::string& name) override {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
  }

  bool SamePath(const std::string& a, const std::string& b) override { return a == b; }

  bool IsInsideFolder(const std::string& path, const std::string& folder) override {
    if (!path.starts_with(folder)) {
      return false;
    }
    return path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/';
  }

  std::string DisplayText(std::string_view name) override { return Utf8WithReplacements(name); }

  std::string DriveRowText(const TDrive& drive) override {
    std::string row = drive.Root;
    if (!drive.Label.empty()) {
      row += " [" + drive.Label + "]";
    }
    return DisplayText(row);
  }
};

}  // namespace

TFolderSystem& SystemFolders() {
  static TPosixFolders folders;
  return folders;
}

}  // namespace logwer
