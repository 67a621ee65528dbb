// Texts the system hands the checker in its own encoding: UTF-8 on Linux, the ANSI code page on
// Windows (where the arguments and the file names arrive through the ANSI functions).
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// A command-line argument as Windows-1250, '?' for a character the code page lacks.
std::string ArgumentToCp1250(std::string_view argument);
// A file name as UTF-8 for the terminal.
std::string FileNameToUtf8(std::string_view name);

}  // namespace logwer
