// The folder the running program lies in: where a copy of it keeps its settings and its data files.
#pragma once

#include <string>

namespace logwer {

// The folder of the running executable, with its closing separator: where a copy of the program
// keeps its settings and, on Windows, the data files it ships with. File-system bytes (on Windows
// UTF-8). Raises std::system_error when the system cannot say.
std::string ExecutableFolder();

}  // namespace logwer
