// A tree of prefixes that finds the longest one a call begins with in one walk over the call.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace logwer {

// Prefixes of capital letters, digits and '/' in a tree of their characters, each with a value:
// the longest of them that begins a text is found in as many steps as it has characters, without
// hashing the text once for every length it might have.
class TPrefixTrie {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // Adds a prefix (not empty, of capital letters, digits and '/' only), or gives one added before
  // the new value.
  void Add(std::string_view prefix, std::uint32_t value);

  // Gives back the room kept for prefixes not added yet.
  void ShrinkToFit() { nodes_.shrink_to_fit(); }

  // The value of the longest added prefix that begins text; kNone when none does.
  std::uint32_t LongestPrefixOf(std::string_view text) const;

 private:
  static constexpr std::size_t kSymbols = 37;  // A-Z, 0-9, '/'
  static constexpr std::size_t kNoSymbol = kSymbols;

  struct TNode {
    std::array<std::uint32_t, kSymbols> Children{};  // 0: no child (the root is no one's child)
    std::uint32_t Value = kNone;
  };

  static std::size_t SymbolOf(char c);

  std::vector<TNode> nodes_ = std::vector<TNode>(1);
};

}  // namespace logwer
