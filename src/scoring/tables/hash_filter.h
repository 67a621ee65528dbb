// A quick "certainly not" in front of a table that most look-ups miss.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace logwer {

// A quick "certainly not" for look-ups that mostly miss: one bit for each hash of a key added.
// A clear bit means no key of that hash was added; a set bit means one may have been (for about
// one hash in a hundred that was not). The bits of a few ten thousand keys fit in a processor's
// cache, where the table behind them does not.
class THashFilter {
 public:
  // Room for keys keys; more may be added, at a higher rate of false hits.
  explicit THashFilter(std::size_t keys = 0);

  void Add(std::size_t hash) { bits_[Word(hash)] |= Bit(hash); }
  bool MayHold(std::size_t hash) const { return (bits_[Word(hash)] & Bit(hash)) != 0; }

 private:
  std::size_t Word(std::size_t hash) const { return (hash >> 6) & mask_; }
  static std::uint64_t Bit(std::size_t hash) { return std::uint64_t{1} << (hash & 63); }

  std::vector<std::uint64_t> bits_;
  std::size_t mask_;  // of a word's index: the number of words is a power of two
};

}  // namespace logwer
