// The arguments a program was started with, as the programs hold texts and paths.
#pragma once

#include <string>
#include <vector>

namespace logwer {

// The arguments after the program's own name. On Linux the bytes the system passed (argv); on
// Windows the wide command line in UTF-8, since the ANSI one turns every character its code page
// lacks into '?' (a folder C:\Zawody Łódź on an English Windows would be no folder).
std::vector<std::string> CommandArguments(int argc, char* argv[]);

}  // namespace logwer
