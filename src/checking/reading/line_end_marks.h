// The line ends of a chunk marked once, one bit a byte, with the widest vector instructions the
// processor has: the search for each line's end then reads a word or two of marks.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace logwer {

class TLineEndMarks {
 public:
  // How a chunk is marked: with the widest instructions the processor has, or sixteen bytes at a
  // time, as every x86-64 processor can (and elsewhere without the machine's own instructions).
  enum class TWidth { kWidest, kSixteen };

  explicit TLineEndMarks(std::size_t capacity, TWidth width = TWidth::kWidest);

  // Marks the CR and LF bytes among the first size bytes of data (size <= capacity).
  void Mark(const char* data, std::size_t size);

  // The first CR or LF at or after from and before to, or to; from < to <= the size marked.
  std::size_t Next(std::size_t from, std::size_t to) const {
    std::size_t word = from / 64;
    std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (64 * ++word >= to) {
        return to;
      }
      bits = words_[word];
    }
    const std::size_t end = 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
    return end < to ? end : to;
  }

  using TMarker = void (*)(const char* data, std::size_t size, std::uint64_t* words);

 private:
  std::unique_ptr<std::uint64_t[]> words_;
  TMarker marker_;
};

}  // namespace logwer
