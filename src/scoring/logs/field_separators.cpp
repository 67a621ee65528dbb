// The field split over masks of separator bytes, sixteen bytes compared at once.
#include "scoring/logs/field_separators.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace logwer {

namespace {

#if defined(__SSE2__)
// Sixteen bits, one for each byte of the sixteen from `bytes` on that is a separator: the byte
// is at most 32 when the smaller of it and 32 is itself; the mask takes one instruction.
std::uint64_t SeparatorBits16(const char* bytes) {
  const __m128i vector = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(vector, _mm_set1_epi8(32)), vector);
  return static_cast<std::uint16_t>(_mm_movemask_epi8(hits));
}
#else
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
#endif

// Bit i set when byte i of the 64 from `block` on in `text` is a separator; bytes past the end
// of the text count as separators.
std::uint64_t SeparatorBits(std::string_view text, std::size_t block) {
  const char* bytes = text.data() + block;
  const std::size_t count = text.size() - block;
  std::uint64_t bits = 0;
  std::size_t at = 0;
  for (; at < 64 && count - at >= 16; at += 16) {
    bits |= SeparatorBits16(bytes + at) << at;
  }
  if (at < 64) {
    const std::size_t left = count - at;
    std::uint64_t tailBits;
    if (text.size() >= 16) {
      // The sixteen bytes that end the text, already classed in part: no copy of the tail.
      tailBits = left == 0 ? 0 : SeparatorBits16(text.data() + text.size() - 16) >> (16 - left);
    } else {
      char tail[16];
      std::memset(tail, ' ', sizeof tail);
      std::memcpy(tail, bytes + at, left);
      tailBits = SeparatorBits16(tail) & ((std::uint64_t{1} << left) - 1);
    }
    bits |= (tailBits | ~std::uint64_t{0} << left) << at;
  }
  return bits;
}

}  // namespace

std::size_t SplitFields(std::string_view text, std::string_view* fields, std::size_t most) {
  std::size_t count = 0;
  std::size_t fieldStart = 0;
  bool inField = false;
  for (std::size_t block = 0; block < text.size(); block += 64) {
    const std::uint64_t separators = SeparatorBits(text, block);
    // The bits where a field starts or ends in this block.
    std::uint64_t edges = separators ^ ((separators << 1) | (inField ? 0 : 1));
    while (edges != 0) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(edges));
      edges &= edges - 1;
      if (!inField) {
        fieldStart = at;
      } else {
        if (count < most) {
          fields[count] = std::string_view(text.data() + fieldStart, at - fieldStart);
        }
        ++count;
      }
      inField = !inField;
    }
    inField = (separators >> 63) == 0;
  }
  if (inField) {
    if (count < most) {
      fields[count] = std::string_view(text.data() + fieldStart, text.size() - fieldStart);
    }
    ++count;
  }
  return count;
}

}  // namespace logwer
