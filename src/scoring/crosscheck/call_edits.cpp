// The test of one edit between two calls, and the lists of calls filed by the texts they leave
// with one character dropped.
#include "scoring/crosscheck/call_edits.h"

#include <algorithm>

namespace logwer {

bool OneEditApart(std::string_view a, std::string_view b) {
  if (a.size() == b.size()) {
    std::size_t first = 0;
    while (first < a.size() && a[first] == b[first]) {
      ++first;
    }
    if (first == a.size()) {
      return false;  // the same call
    }
    if (a.substr(first + 1) == b.substr(first + 1)) {
      return true;  // one changed
    }
    // Two neighbours swapped, and nothing else changed.
    return first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first] &&
           a.substr(first + 2) == b.substr(first + 2);
  }
  if (a.size() > b.size()) {
    std::swap(a, b);
  }
  if (b.size() - a.size() != 1) {
    return false;
  }
  // b is a with one added: they agree before it and after it.
  std::size_t first = 0;
  while (first < a.size() && a[first] == b[first]) {
    ++first;
  }
  return a.substr(first) == b.substr(first + 1);
}

TCallNeighbours::TCallNeighbours(const std::vector<std::string_view>& calls) : calls_(calls) {
  byKey_.reserve(calls.size() * 8);
  for (std::uint32_t i = 0; i < calls.size(); ++i) {
    const std::string_view call = calls[i];
    byKey_[std::string(call)].push_back(i);
    for (std::size_t drop = 0; drop < call.size(); ++drop) {
      std::string key(call.substr(0, drop));
      key += call.substr(drop + 1);
      std::vector<std::uint32_t>& filed = byKey_[key];
      // A call with a doubled character leaves the same text twice (SP9XXY).
      if (filed.empty() || filed.back() != i) {
        filed.push_back(i);
      }
    }
  }
}

void TCallNeighbours::Near(std::string_view call, std::vector<std::uint32_t>& found) const {
  found.clear();
  auto look = [&](std::string_view key) {
    const auto at = byKey_.find(key);
    if (at == byKey_.end()) {
      return;
    }
    for (const std::uint32_t index : at->second) {
      if (OneEditApart(call, calls_[index])) {
        found.push_back(index);
      }
    }
  };
  look(call);
  std::string key;
  for (std::size_t drop = 0; drop < call.size(); ++drop) {
    key.assign(call.substr(0, drop));
    key += call.substr(drop + 1);
    look(key);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace logwer
