// Texts the system hands the checker: its arguments and the names of files, UTF-8 on both systems
// (on Linux as the locale spells them, on Windows from the system's UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// A command-line argument as Windows-1250, '?' for a character the code page lacks.
std::string ArgumentToCp1250(std::string_view argument);
// A file name as UTF-8 for the terminal.
std::string FileNameToUtf8(std::string_view name);

}  // namespace logwer
