// The data files and the shipped definitions on Windows: beside the program, as the installer
// leaves them.
#include <string>

#include "checking/system/executable_folder.h"
#include "scoring/countries/data_file_paths.h"

namespace logwer {

std::string DefaultCountryFilePath() {
  return ExecutableFolder() + "cty.dat";
}

std::string DefaultKnownCallsPath() {
  return ExecutableFolder() + "MASTER.SCP";
}

std::string ShippedContestsFolder() {
  return ExecutableFolder() + "contests";
}

std::string MissingDataFileHint(const std::string& path) {
  return path +
         " is missing: copy cty.dat and MASTER.SCP, as the Debian package hamradio-files ships "
         "them (from country-files.com and supercheckpartial.com), beside the program";
}

}  // namespace logwer
