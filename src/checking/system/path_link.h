// Whether a path names a symbolic link.
#pragma once

#include <string>

namespace logwer {

// Whether path names a symbolic link (on Windows, any reparse point: a link or a junction), not
// followed: what a message says when a link stands where a folder was wanted.
bool IsSymbolicLink(const std::string& path);

}  // namespace logwer
