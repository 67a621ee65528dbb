// Joining a folder and a name into a path, with the system's own separator.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// The path of the entry name inside folder: folder, the system's separator, name. The separator is
// added even after a root, so "/" and "x" give "//x", which the system reads as "/x".
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace logwer
