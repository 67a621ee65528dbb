#include "ui/folder_navigation.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "checking/io_error.h"
#include "checking/last_io_error.h"

namespace logwer {

namespace {

constexpr int kBadNameCode = 123;

// A NUL byte would silently cut the path short and name another folder, so such a path names
// none at all.
const char* SystemPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) {
    throw EInOutError(kBadNameCode);
  }
  return path.c_str();
}

std::string ParentOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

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

}  // namespace

std::string CurrentFolder() {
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

std::string FolderToEnter(const std::string& path) {
  struct stat status {};
  if (::stat(SystemPath(path), &status) == 0 && !S_ISDIR(status.st_mode)) {
    return ParentOf(path);
  }
  return path;  // a folder, or nothing at all: entering it reports why
}

void EnterFolder(const std::string& folder) {
  if (::chdir(SystemPath(folder)) != 0) {
    ThrowLastIoError();
  }
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
  std::unique_ptr<DIR, TDirCloser> dir(::opendir(SystemPath(folder)));
  if (!dir) {
    ThrowLastIoError();
  }
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) {
        ThrowLastIoError();
      }
      break;
    }
    if (entry->d_name[0] != '.' && IsFolder(dir.get(), *entry)) {
      names.emplace_back(entry->d_name);
    }
  }
  if (::closedir(dir.release()) != 0) {
    ThrowLastIoError();
  }
  return names;
}

}  // namespace logwer
