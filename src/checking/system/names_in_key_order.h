// Names sorted by their sort keys, ties in byte order: the listings' common last step.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace logwer {

// Each name beside the system's sort key for it (its collation key, letter case ignored).
using TKeyedNames = std::vector<std::pair<std::string, std::string>>;  // key, name

// The names in the order of their keys. Names the system ranks equal keep their byte order, so a
// list never depends on the order in which a folder gives its entries; a name given twice is
// listed once.
std::vector<std::string> NamesInKeyOrder(TKeyedNames keyed);

}  // namespace logwer
