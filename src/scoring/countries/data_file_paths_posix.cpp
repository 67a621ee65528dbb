// The data files on Linux where Debian's hamradio-files puts them, and the shipped definitions in
// the share folder beside the program's bin.
#include "scoring/countries/data_file_paths.h"

#include <unistd.h>

#include <vector>

#include "checking/system/last_io_error.h"

namespace logwer {

namespace {
constexpr const char* kPackageFolder = "/usr/share/hamradio-files/";
}  // namespace

std::string DefaultCountryFilePath() {
  return std::string(kPackageFolder) + "cty.dat";
}

std::string DefaultKnownCallsPath() {
  return std::string(kPackageFolder) + "MASTER.SCP";
}

std::string ShippedContestsFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      ThrowLastIoError();
    }
    // A name that fills the buffer may have been cut: try again with more room.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      const std::string executable(buffer.data(), static_cast<std::size_t>(length));
      const std::string folder = executable.substr(0, executable.rfind('/'));
      return folder.substr(0, folder.rfind('/')) + "/share/logwer/contests";
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string MissingDataFileHint(const std::string& path) {
  return path +
         " is missing: cty.dat and MASTER.SCP come with the Debian package hamradio-files "
         "(apt-get install hamradio-files), which puts them in " +
         kPackageFolder;
}

}  // namespace logwer
