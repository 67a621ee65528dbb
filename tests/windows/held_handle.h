#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace logwer::testing {

// Another open handle of a file, as another program would hold it, until the object goes:
// access is what it does with the file (GENERIC_READ, GENERIC_WRITE), share what it lets others do.
class THeldHandle {
 public:
  THeldHandle(const std::string& path, DWORD access, DWORD share)
      : handle_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) {
      throw std::runtime_error("cannot open " + path + ": error " +
                               std::to_string(::GetLastError()));
    }
  }
  THeldHandle(const THeldHandle&) = delete;
  THeldHandle& operator=(const THeldHandle&) = delete;
  ~THeldHandle() { ::CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

}  // namespace logwer::testing
