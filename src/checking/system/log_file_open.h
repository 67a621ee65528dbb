// Opening a log: shared with readers, refused when someone writes it or it is no regular file.
#pragma once

#include <string>

#include "checking/system/log_file.h"

namespace logwer {

// Opens a log for reading. Others may read it at the same time; a log that someone holds open
// for writing cannot be opened (error 32), nor can anything but a regular file (error 5).
TLogFile OpenLogForReading(const std::string& path);

}  // namespace logwer
