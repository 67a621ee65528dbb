// Creating _logwer.txt so that nothing but the report itself is ever overwritten.
#pragma once

#include <string>

#include "checking/system/raw_file.h"

namespace logwer {

// Creates the report anew, or empties the file of that name, for writing; others may still read
// it. A symbolic link of that name is replaced by a new file, never followed, so the link's target
// is left alone; so is a name with more than one hard link, whose other names keep their bytes. A
// report that someone else holds open under a lock cannot be created (error 32) and is then left
// exactly as it was; anything but a regular file is refused (error 5).
TRawFile CreateReportFile(const std::string& path);

}  // namespace logwer
