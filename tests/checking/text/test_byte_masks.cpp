// The marks of sixteen bytes against a byte loop, for every byte value at every place: the
// portable form everywhere, and on x86-64 the SSE2 form the program runs.
#include "checking/text/byte_masks.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace logwer {
namespace {

// The values the reader and the rules look for, and the edges of what "at most" may meet.
constexpr std::array<unsigned char, 9> kValues = {0, '\n', '\r', 31, ' ', '0', 0x7F, 0x80, 0xFF};

template <typename TBytes>
void ExpectTheLoopsMarks(const std::array<char, 16>& block) {
  const TBytes bytes(block.data());
  for (const unsigned char value : kValues) {
    unsigned equal = 0;
    unsigned atMost = 0;
    for (unsigned i = 0; i < block.size(); ++i) {
      const auto byte = static_cast<unsigned char>(block[i]);
      equal |= unsigned{byte == value} << i;
      atMost |= unsigned{byte <= value} << i;
    }
    ASSERT_EQ(bytes.Equal(value), equal) << "value " << int{value};
    ASSERT_EQ(bytes.AtMost(value), atMost) << "value " << int{value};
  }
}

template <typename TBytes>
void ExpectTheLoopsMarksForManyBlocks() {
  // Every byte value at every place among bytes that are the values looked for, then blocks of
  // any bytes at all.
  std::array<char, 16> block{};
  for (unsigned place = 0; place < block.size(); ++place) {
    for (unsigned value = 0; value < 256; ++value) {
      for (unsigned i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>(kValues[(i + value) % kValues.size()]);
      }
      block[place] = static_cast<char>(value);
      ExpectTheLoopsMarks<TBytes>(block);
    }
  }
  std::mt19937 random(3512);
  for (int round = 0; round < 5000; ++round) {
    for (char& byte : block) {
      byte = static_cast<char>(random() & 0xFF);
    }
    ExpectTheLoopsMarks<TBytes>(block);
  }
}

TEST(ByteMasks, ThePortableMarksAreTheLoops) {
  ExpectTheLoopsMarksForManyBlocks<portable_bytes::TSixteenBytes>();
}

#if defined(__SSE2__)
TEST(ByteMasks, TheSse2MarksAreTheLoops) {
  ExpectTheLoopsMarksForManyBlocks<sse2_bytes::TSixteenBytes>();
}
#endif

}  // namespace
}  // namespace logwer
