// Tables keyed by strings that can be searched with a view, without building a string.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace logwer {

// Hashes a key and any view of the same bytes alike, so that a table keyed by std::string can be
// searched with a std::string_view: a look-up of part of a call sign builds no string.
struct TStringViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

template <typename Value>
using TStringMap = std::unordered_map<std::string, Value, TStringViewHash, std::equal_to<>>;
using TStringSet = std::unordered_set<std::string, TStringViewHash, std::equal_to<>>;

}  // namespace logwer
