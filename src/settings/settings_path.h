// What the settings ask of a path beyond its file's bytes: whether a file stands there, and its
// full spelling for a message that names it.
#pragma once

#include <string>

namespace logwer {

// True when something other than a folder stands at path, a link followed to what it leads to.
bool FileStandsAt(const std::string& path);

// The path made absolute; the path itself when the system cannot say.
std::string AbsolutePath(const std::string& path);

}  // namespace logwer
