#include "scoring/data_file_paths.h"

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

std::string MissingDataFileHint(const std::string& path) {
  return path +
         " is missing: cty.dat and MASTER.SCP come with the Debian package hamradio-files "
         "(apt-get install hamradio-files), which puts them in " +
         kPackageFolder;
}

}  // namespace logwer
