// Sorting the keyed names, each name kept once.
#include "checking/system/names_in_key_order.h"

#include <algorithm>

namespace logwer {

std::vector<std::string> NamesInKeyOrder(TKeyedNames keyed) {
  std::sort(keyed.begin(), keyed.end());
  keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& [key, name] : keyed) {
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace logwer
