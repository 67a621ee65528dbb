// A file name's sort key, so that a big folder is sorted as the system sorts names, but quickly.
#pragma once

#include <string>

namespace logwer {

// The system's sort key of a file name with letter case ignored: comparing two keys byte by byte
// is comparing the names in the order of the system's sorted lists, at a fraction of the cost in
// a big folder. Raises EInOutError when the system cannot make one.
std::string NameSortKey(const std::string& name);

}  // namespace logwer
