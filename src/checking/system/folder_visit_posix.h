// A walk over a folder's entries on Linux that closes the folder however it ends, shared by the
// listings that each choose their own entries.
#pragma once

#include <dirent.h>

#include <cerrno>
#include <memory>

#include "checking/system/last_io_error.h"

namespace logwer {

// Walks a folder's entries in the order the system lists them, "." and ".." included, for the
// listings that each pick their own: visit(dir, entry) gets the open folder too, so that it can
// ask fstatat about an entry. Raises EInOutError when the folder cannot be opened, read or
// closed; a visitor's exception closes it and passes on.
template <class Visit>
void VisitFolderEntries(const char* folder, Visit&& visit) {
  struct TCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  std::unique_ptr<DIR, TCloser> dir(::opendir(folder));
  if (!dir) {
    ThrowLastIoError();
  }
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) {
        ThrowLastIoError();
      }
      break;
    }
    visit(dir.get(), *entry);
  }
  if (::closedir(dir.release()) != 0) {
    ThrowLastIoError();
  }
}

}  // namespace logwer
