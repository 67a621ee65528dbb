// A set of keys emptied at once, for a search that starts over for every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace logwer {

// A set of 64-bit keys emptied at once, for the search's dead ends of one line: an open hash
// table whose slots are stamped with the round that filled them, so that emptying it writes
// nothing and filling it allocates only when it grows.
class TKeySet {
 public:
  bool Contains(std::uint64_t key) const {
    if (count_ == 0) {
      return false;
    }
    for (std::size_t at = SlotOf(key);; at = (at + 1) & (slots_.size() - 1)) {
      const TSlot& slot = slots_[at];
      if (slot.Round != round_) {
        return false;
      }
      if (slot.Key == key) {
        return true;
      }
    }
  }
  void Insert(std::uint64_t key) {
    if ((count_ + 1) * 2 > slots_.size()) {
      Grow();
    }
    std::size_t at = SlotOf(key);
    while (slots_[at].Round == round_) {
      if (slots_[at].Key == key) {
        return;
      }
      at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = TSlot{key, round_};
    ++count_;
  }
  void Clear() {
    if (count_ != 0) {
      count_ = 0;
      ++round_;
    }
  }

 private:
  struct TSlot {
    std::uint64_t Key = 0;
    std::uint64_t Round = 0;
  };

  std::size_t SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<TSlot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    const std::uint64_t round = round_;
    count_ = 0;
    ++round_;  // every new slot's stamp (0) differs from it
    for (const TSlot& slot : old) {
      if (slot.Round == round) {
        Insert(slot.Key);
      }
    }
  }

  std::vector<TSlot> slots_;
  std::size_t count_ = 0;
  std::uint64_t round_ = 1;
};

}  // namespace logwer
