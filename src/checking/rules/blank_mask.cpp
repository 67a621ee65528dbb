// The blanks of 64 bytes as a mask of bits, made with the machine's vector instructions: the field
// cursor asks for one for nearly every block of every contact record.
#include "checking/rules/blank_mask.h"

#include <bit>
#include <cstring>

namespace logwer {

namespace {

constexpr std::size_t kBlock = 64;

// Sixteen bytes compared at once (GCC and Clang turn this into the machine's vector instructions).
using TByteVector = unsigned char __attribute__((vector_size(16)));

// The eight bytes from bytes on as a number whose lowest byte is the first, on any machine.
std::uint64_t LittleEndianWord(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native != std::endian::little) {
    word = 0;
    for (std::size_t i = 0; i < sizeof word; ++i) {
      word |= std::uint64_t{bytes[i]} << (8 * i);
    }
  }
  return word;
}

// Swaps bit 8r + c with bit 8c + r: the transpose of an 8 x 8 bit matrix, by three exchanges of
// ever larger squares across the diagonal.
std::uint64_t TransposeBits(std::uint64_t x) {
  std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
  x ^= t ^ (t << 28);
  return x;
}

// The blanks of the 16 bytes from bytes on, bit i for the i-th. One vector compare, then the top
// bit of each byte of its two halves gathered into one byte by a multiplication in which no two
// products meet.
std::uint64_t BlankMask16(const char* bytes) {
  TByteVector chunk;
  std::memcpy(&chunk, bytes, sizeof chunk);
  const auto blanks = chunk == 32;
  unsigned char flags[sizeof blanks];
  std::memcpy(flags, &blanks, sizeof flags);
  auto gather = [](std::uint64_t word) {
    return ((word & 0x8080808080808080u) * 0x0002040810204081u) >> 56;
  };
  return gather(LittleEndianWord(flags)) | gather(LittleEndianWord(flags + 8)) << 8;
}

}  // namespace

std::uint64_t BlankMask(const char* bytes) {
  // The machine has no portable way to take one bit from each byte of a vector. Instead the blank
  // flags of all eight 8-byte words w = 0..7 are packed into one word, byte j holding in bit w
  // the flag of byte j of word w; a bit transpose then puts that flag at bit 8w + j.
  constexpr TByteVector kHalves = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
  TByteVector packed{};
  for (std::size_t v = 4; v-- > 0;) {
    TByteVector chunk;
    std::memcpy(&chunk, bytes + sizeof chunk * v, sizeof chunk);
    // From the last vector to the first: doubling twice moves the bits packed so far two places
    // up, so that vector v's words 2v and 2v + 1 end in bits 2v and 2v + 1.
    packed += packed;
    packed += packed;
    packed |= static_cast<TByteVector>(chunk == 32) & kHalves;
  }
  unsigned char halves[sizeof packed];
  std::memcpy(halves, &packed, sizeof halves);
  return TransposeBits(LittleEndianWord(halves) | LittleEndianWord(halves + 8));
}

std::uint64_t BlankMaskUpTo(const char* text, std::size_t from, std::size_t end) {
  const std::size_t count = end - from;
  if (count >= kBlock) {
    return BlankMask(text + from);
  }
  // The bytes that end at `end`, moved down to start at `from`: for the last few bytes of a line
  // the sixteen before its end are enough.
  constexpr std::size_t kShort = 16;
  if (count <= kShort && end >= kShort) {
    return BlankMask16(text + end - kShort) >> (kShort - count);
  }
  if (end >= kBlock) {
    return BlankMask(text + end - kBlock) >> (kBlock - count);
  }
  // A text shorter than a block: its bytes, then NULs, which are not blanks.
  char padded[kBlock] = {};
  std::memcpy(padded, text + from, count);
  return BlankMask(padded);
}

}  // namespace logwer
