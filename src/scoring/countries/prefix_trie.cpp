// The prefix tree's nodes: one branch for each letter, digit and '/'.
#include "scoring/countries/prefix_trie.h"

#include <stdexcept>

namespace logwer {

std::size_t TPrefixTrie::SymbolOf(char c) {
  if (c >= 'A' && c <= 'Z') {
    return static_cast<std::size_t>(c - 'A');
  }
  if (c >= '0' && c <= '9') {
    return static_cast<std::size_t>(c - '0') + 26;
  }
  return c == '/' ? 36 : kNoSymbol;
}

void TPrefixTrie::Add(std::string_view prefix, std::uint32_t value) {
  std::size_t node = 0;
  for (const char c : prefix) {
    const std::size_t symbol = SymbolOf(c);
    if (symbol == kNoSymbol) {
      throw std::invalid_argument("a prefix of capital letters, digits and '/' only");
    }
    if (nodes_[node].Children[symbol] == 0) {
      nodes_[node].Children[symbol] = static_cast<std::uint32_t>(nodes_.size());
      nodes_.emplace_back();
    }
    node = nodes_[node].Children[symbol];
  }
  nodes_[node].Value = value;
}

std::uint32_t TPrefixTrie::LongestPrefixOf(std::string_view text) const {
  std::uint32_t found = kNone;
  std::size_t node = 0;
  for (const char c : text) {
    const std::size_t symbol = SymbolOf(c);
    if (symbol == kNoSymbol || nodes_[node].Children[symbol] == 0) {
      break;
    }
    node = nodes_[node].Children[symbol];
    if (nodes_[node].Value != kNone) {
      found = nodes_[node].Value;
    }
  }
  return found;
}

}  // namespace logwer
