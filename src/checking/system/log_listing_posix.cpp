// The logs of a folder on Linux: the regular files ending in .cbr or .log, in the locale's order.
#include "checking/system/log_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "checking/system/folder_visit_posix.h"
#include "checking/system/last_io_error.h"
#include "checking/system/name_sort_key.h"
#include "checking/system/names_in_key_order.h"
#include "checking/text/byte_text.h"

namespace logwer {

namespace {

// Whether name ends in one of the endings (lower-case), in any letter case.
bool EndsInOneOf(std::string_view name, std::initializer_list<std::string_view> endings) {
  for (const std::string_view ending : endings) {
    if (name.size() < ending.size()) {
      continue;
    }
    std::string tail(name.substr(name.size() - ending.size()));
    for (char& c : tail) {
      c = AsciiLower(c);
    }
    if (tail == ending) {
      return true;
    }
  }
  return false;
}

bool HasLogExtension(std::string_view name) {
  return EndsInOneOf(name, {".cbr", ".log"});
}

bool HasContestLogExtension(std::string_view name) {
  return EndsInOneOf(name, {".cbr", ".log", ".edi", ".adi", ".adif"});
}

// A regular file, or a link that leads to one. An entry that vanished since it was listed, or a
// link that leads nowhere, is no file; any other failure means the folder cannot be read.
bool IsRegularFile(DIR* dir, const dirent& entry) {
  if (entry.d_type == DT_REG) {
    return true;
  }
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
    return false;
  }
  struct stat status {};
  if (::fstatat(::dirfd(dir), entry.d_name, &status, 0) != 0) {
    if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) {
      return false;
    }
    ThrowLastIoError();
  }
  return S_ISREG(status.st_mode);
}

// The folder's regular files, hidden ones left out, whose names the test takes.
std::vector<std::string> ListFilesNamed(const std::string& folder,
                                        bool (*named)(std::string_view)) {
  TKeyedNames keyed;  // collation key, name
  VisitFolderEntries(folder.c_str(), [&](DIR* dir, const dirent& entry) {
    const std::string_view name = entry.d_name;
    if (name.front() == '.' || !named(name) || !IsRegularFile(dir, entry)) {
      return;
    }
    std::string bare(name);
    std::string key = NameSortKey(bare);
    keyed.emplace_back(std::move(key), std::move(bare));
  });
  return NamesInKeyOrder(std::move(keyed));
}

}  // namespace

std::vector<std::string> ListLogFiles(const std::string& folder) {
  return ListFilesNamed(folder, HasLogExtension);
}

std::vector<std::string> ListContestLogFiles(const std::string& folder) {
  return ListFilesNamed(folder, HasContestLogExtension);
}

}  // namespace logwer
