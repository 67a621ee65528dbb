// Paths handed to the system's functions, refused when a NUL byte would cut them short.
#pragma once

#include <string>

namespace logwer {

// The path for the system's functions. A NUL byte would silently cut it short and name another
// folder, so such a path names none at all: EInOutError 123 (a bad name).
const char* SystemPath(const std::string& path);

}  // namespace logwer
