// The running program's folder on Windows, from GetModuleFileNameW.
#include <windows.h>

#include <system_error>
#include <vector>

#include "checking/system/executable_folder.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

std::string ExecutableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) {
      throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                              "GetModuleFileNameW");
    }
    // A name that fills the buffer has been cut: try again with more room.
    if (length < size) {
      const std::string executable = PathFromWide(std::wstring_view(buffer.data(), length));
      return executable.substr(0, executable.rfind('\\') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace logwer
