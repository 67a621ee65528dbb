// Sixteen bytes classed at once, one bit a byte: the reader looks for line ends and the rules for
// blanks in every byte of every log, and one vector compare does sixteen of them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace logwer {

// With GCC's and Clang's vectors alone, for any machine: the top bit of each byte of a compare's
// result is gathered by a multiplication in which no two products meet.
namespace portable_bytes {

class TSixteenBytes {
 public:
  // The 16 bytes from bytes on, which must all be readable.
  explicit TSixteenBytes(const char* bytes) { std::memcpy(&bytes_, bytes, sizeof bytes_); }

  // Bit i is set when byte i is c.
  unsigned Equal(unsigned char c) const { return Bits(bytes_ == c); }
  // Bit i is set when byte i, unsigned, is at most c.
  unsigned AtMost(unsigned char c) const { return Bits(bytes_ <= c); }

 private:
  using TVector = unsigned char __attribute__((vector_size(16)));

  template <typename TCompare>
  static unsigned Bits(TCompare flags) {
    unsigned char bytes[16];
    std::memcpy(bytes, &flags, sizeof bytes);
    return Gather(bytes) | Gather(bytes + 8) << 8;
  }
  // The top bits of eight bytes as they lie in memory, the first one lowest.
  static unsigned Gather(const unsigned char* bytes) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, bytes, sizeof word);
    } else {
      for (unsigned i = 0; i < sizeof word; ++i) {
        word |= std::uint64_t{bytes[i]} << (8 * i);
      }
    }
    return static_cast<unsigned>(((word & 0x8080808080808080u) * 0x0002040810204081u) >> 56);
  }

  TVector bytes_;
};

}  // namespace portable_bytes

#if defined(__SSE2__)

// x86-64, where every processor has SSE2: a compare and one instruction that takes the top bit
// of each byte.
namespace sse2_bytes {

class TSixteenBytes {
 public:
  explicit TSixteenBytes(const char* bytes)
      : bytes_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))) {}

  unsigned Equal(unsigned char c) const {
    return Bits(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(static_cast<char>(c))));
  }
  // A byte is at most c when the smaller of the two is the byte itself.
  unsigned AtMost(unsigned char c) const {
    return Bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes_, _mm_set1_epi8(static_cast<char>(c))), bytes_));
  }

 private:
  static unsigned Bits(__m128i flags) { return static_cast<unsigned>(_mm_movemask_epi8(flags)); }

  __m128i bytes_;
};

}  // namespace sse2_bytes

using TSixteenBytes = sse2_bytes::TSixteenBytes;

#else

using TSixteenBytes = portable_bytes::TSixteenBytes;

#endif

}  // namespace logwer
