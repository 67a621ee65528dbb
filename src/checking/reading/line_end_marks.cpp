// The marking of a chunk's line ends, 64 bytes to a word: with AVX2 where the processor has it (on
// Linux), else sixteen bytes at a time.
#include "checking/reading/line_end_marks.h"

#include <cstring>

#include "checking/text/byte_masks.h"

#if defined(__x86_64__) && !defined(_WIN32)
// MinGW's GCC does not align the stack for the AVX registers it spills, so Windows keeps to SSE2.
#define LOGWER_AVX2_LINE_ENDS 1
#include <immintrin.h>
#endif

namespace logwer {

namespace {

std::uint64_t SixtyFourBySixteen(const char* bytes) {
  std::uint64_t marks = 0;
  for (unsigned at = 0; at < 64; at += 16) {
    const TSixteenBytes block(bytes + at);
    marks |= std::uint64_t{block.Equal('\r') | block.Equal('\n')} << at;
  }
  return marks;
}

// The chunk's last bytes, padded with bytes that are no line end.
struct TLastWord {
  TLastWord(const char* bytes, std::size_t count) {
    std::memset(Bytes, 'x', sizeof Bytes);
    std::memcpy(Bytes, bytes, count);
  }
  char Bytes[64];
};

void MarkBySixteen(const char* data, std::size_t size, std::uint64_t* words) {
  std::size_t word = 0;
  for (; 64 * word + 64 <= size; ++word) {
    words[word] = SixtyFourBySixteen(data + 64 * word);
  }
  if (64 * word < size) {
    words[word] = SixtyFourBySixteen(TLastWord(data + 64 * word, size - 64 * word).Bytes);
  }
}

#if defined(LOGWER_AVX2_LINE_ENDS)

__attribute__((target("avx2"))) std::uint64_t SixtyFourByAvx2(const char* bytes) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
  const auto lowMarks = static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, lf))));
  const auto highMarks = static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, lf))));
  return std::uint64_t{highMarks} << 32 | lowMarks;
}

// The same walk as MarkBySixteen's, in a function of its own so that the AVX2 marking is taken
// into it.
__attribute__((target("avx2"))) void MarkByAvx2(const char* data, std::size_t size,
                                                std::uint64_t* words) {
  std::size_t word = 0;
  for (; 64 * word + 64 <= size; ++word) {
    words[word] = SixtyFourByAvx2(data + 64 * word);
  }
  if (64 * word < size) {
    words[word] = SixtyFourByAvx2(TLastWord(data + 64 * word, size - 64 * word).Bytes);
  }
}

#endif

}  // namespace

TLineEndMarks::TLineEndMarks(std::size_t capacity, TWidth width)
    : words_(std::make_unique<std::uint64_t[]>(capacity / 64 + 1)), marker_(MarkBySixteen) {
#if defined(LOGWER_AVX2_LINE_ENDS)
  if (width == TWidth::kWidest && __builtin_cpu_supports("avx2")) {
    marker_ = MarkByAvx2;
  }
#else
  static_cast<void>(width);
#endif
}

void TLineEndMarks::Mark(const char* data, std::size_t size) {
  marker_(data, size, words_.get());
}

}  // namespace logwer
