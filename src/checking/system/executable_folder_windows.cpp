// The running program's folder on Windows, from GetModuleFileNameA.
#include <windows.h>

#include <system_error>
#include <vector>

#include "checking/system/executable_folder.h"

namespace logwer {

std::string ExecutableFolder() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), size);
    if (length == 0) {
      throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                              "GetModuleFileNameA");
    }
    // A name that fills the buffer has been cut: try again with more room.
    if (length < size) {
      const std::string executable(buffer.data(), length);
      return executable.substr(0, executable.rfind('\\') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace logwer
