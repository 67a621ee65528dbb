// Where logwer-score finds its data files and shipped definitions when it is not told.
#pragma once

#include <string>

namespace logwer {

// Where cty.dat and MASTER.SCP are found when no other place is given: where the Debian package
// hamradio-files puts them (/usr/share/hamradio-files) on Linux, the folder of the running
// executable on Windows.
std::string DefaultCountryFilePath();
std::string DefaultKnownCallsPath();

// Where the shipped contest definitions are: share/logwer/contests in the folder above the running
// executable's on Linux (/usr/share/logwer/contests for /usr/bin/logwer-score), the folder
// contests beside the executable on Windows.
std::string ShippedContestsFolder();

// What a program tells the user when the data file at path is missing: where the file comes from.
std::string MissingDataFileHint(const std::string& path);

}  // namespace logwer
