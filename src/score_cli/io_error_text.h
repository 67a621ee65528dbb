// What logwer-score says of a failed file operation, in the run's language.
#pragma once

#include <string>

#include "checking/system/io_error.h"
#include "scoring/outputs/finding_text.h"

// What logwer-score says of a failed file operation: what happened, in the run's language ("brak
// miejsca na dysku", "is a folder, not a file"), from the system's own code. The folder check
// keeps the Windows program's messages ("I/O error 39"), which on Linux can even name another
// failure than the one that happened.
namespace logwer {

std::string IoErrorText(const EInOutError& error, TLanguage language);

// The same from a Windows error code, for a failure whose system code is not known.
std::string WindowsErrorText(int code, TLanguage language);

}  // namespace logwer
