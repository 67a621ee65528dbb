// A folder search of Windows that closes itself, however the listing that opened it ends.
#pragma once

#include <windows.h>

namespace logwer {

// A search of a folder's entries (FindFirstFileW), closed when it goes.
class TFileSearch {
 public:
  explicit TFileSearch(HANDLE handle) : handle_(handle) {}
  TFileSearch(const TFileSearch&) = delete;
  TFileSearch& operator=(const TFileSearch&) = delete;
  ~TFileSearch() { ::FindClose(handle_); }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace logwer
