// Folders and their entries on Linux: listed, made, moved and removed through the system's own
// calls, every failure raised with its code.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "checking/system/folder_entries.h"
#include "checking/system/folder_visit_posix.h"
#include "checking/system/last_io_error.h"
#include "checking/system/raw_file.h"

namespace logwer {

TPathKind PathKind(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) {
      return TPathKind::kMissing;
    }
    ThrowLastIoError();
  }
  return S_ISDIR(status.st_mode) ? TPathKind::kFolder : TPathKind::kOther;
}

// The kind readdir tells, asked of the file system only where it does not.
std::vector<TFolderEntry> FolderEntries(const std::string& folder) {
  std::vector<TFolderEntry> entries;
  VisitFolderEntries(folder.c_str(), [&](DIR*, const dirent& entry) {
    std::string name = entry.d_name;
    if (name == "." || name == "..") {
      return;
    }
    const TPathKind kind = entry.d_type == DT_UNKNOWN ? PathKind(folder + "/" + name)
                           : entry.d_type == DT_DIR   ? TPathKind::kFolder
                                                      : TPathKind::kOther;
    entries.push_back({std::move(name), kind});
  });
  return entries;
}

TRawFile CreateNewFile(const std::string& path) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    ThrowLastIoError();
  }
  return TRawFile(descriptor);
}

bool MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) {
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
  ThrowLastIoError();
}

// rename() would put a folder over an empty one and a file over a file; a move never replaces.
void MovePath(const std::string& from, const std::string& to) {
  if (PathKind(to) != TPathKind::kMissing) {
    errno = EEXIST;
    ThrowLastIoError();
  }
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    ThrowLastIoError();
  }
}

void RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    ThrowLastIoError();
  }
}

void RemoveEmptyFolder(const std::string& path) {
  if (::rmdir(path.c_str()) != 0) {
    ThrowLastIoError();
  }
}

TPathParts SplitPath(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') {
    trimmed.pop_back();
  }
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) {
    return {".", trimmed};
  }
  if (trimmed == "/") {
    return {"/", ""};
  }
  return {slash == 0 ? "/" : trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

}  // namespace logwer
