#include <windows.h>

#include <string>
#include <system_error>
#include <vector>

#include "scoring/data_file_paths.h"

namespace logwer {

namespace {

// The folder of the running executable, with its closing '\'.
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

}  // namespace

std::string DefaultCountryFilePath() {
  return ExecutableFolder() + "cty.dat";
}

std::string DefaultKnownCallsPath() {
  return ExecutableFolder() + "MASTER.SCP";
}

std::string MissingDataFileHint(const std::string& path) {
  return path +
         " is missing: copy cty.dat and MASTER.SCP, as the Debian package hamradio-files ships "
         "them (from country-files.com and supercheckpartial.com), beside the program";
}

}  // namespace logwer
