// The field split over masks of separator bytes, sixteen bytes compared at once.
#include "scoring/logs/field_separators.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace logwer {

namespace {

// Sixteen bytes compared at once (GCC and Clang turn this into the machine's vector instructions).
using TByteVector = unsigned char __attribute__((vector_size(16)));

// One bit for each byte of a word whose bytes are 0xFF or 0, bit i for the i-th byte in memory.
std::uint64_t ByteBits(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);
  }
  return ((word & 0x8080808080808080ULL) * 0x0002040810204081ULL) >> 56;
}

// Sixteen bits, one for each byte of the vector that is a separator.
std::uint64_t SeparatorBits16(const char* bytes) {
  TByteVector vector;
  std::memcpy(&vector, bytes, sizeof vector);
  const auto hits = vector <= 32;
  std::uint64_t words[2];
  std::memcpy(words, &hits, sizeof words);
  return ByteBits(words[0]) | ByteBits(words[1]) << 8;
}

// Bit i set when byte i of the 64 from `bytes` on is a separator; only `count` of them are read,
// the others count as separators.
std::uint64_t SeparatorBits(const char* bytes, std::size_t count) {
  std::uint64_t bits = 0;
  std::size_t at = 0;
  for (; at < 64 && count - at >= 16; at += 16) {
    bits |= SeparatorBits16(bytes + at) << at;
  }
  if (at < 64) {
    char tail[16];
    std::memset(tail, ' ', sizeof tail);
    std::memcpy(tail, bytes + at, count - at < 16 ? count - at : 16);
    bits |= SeparatorBits16(tail) << at;
    if (at + 16 < 64) {
      bits |= ~std::uint64_t{0} << (at + 16);
    }
  }
  return bits;
}

}  // namespace

std::size_t SplitFields(std::string_view text, std::string_view* fields, std::size_t most) {
  std::size_t count = 0;
  std::size_t fieldStart = 0;
  bool inField = false;
  for (std::size_t block = 0; block < text.size(); block += 64) {
    const std::uint64_t separators = SeparatorBits(text.data() + block, text.size() - block);
    // The bits where a field starts or ends in this block.
    std::uint64_t edges = separators ^ ((separators << 1) | (inField ? 0 : 1));
    while (edges != 0) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(edges));
      edges &= edges - 1;
      if (!inField) {
        fieldStart = at;
      } else {
        if (count < most) {
          fields[count] = text.substr(fieldStart, at - fieldStart);
        }
        ++count;
      }
      inField = !inField;
    }
    inField = (separators >> 63) == 0;
  }
  if (inField) {
    if (count < most) {
      fields[count] = text.substr(fieldStart);
    }
    ++count;
  }
  return count;
}

}  // namespace logwer
