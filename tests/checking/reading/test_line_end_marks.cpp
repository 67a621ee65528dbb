// The marks of a chunk's line ends against a byte loop, with the widest instructions the machine
// has and sixteen bytes at a time: every search from every place, over chunks of every length up
// to a few words and a full-size chunk of sparse line ends.
#include "checking/reading/line_end_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace logwer {
namespace {

std::size_t LoopsLineEnd(const std::string& bytes, std::size_t from, std::size_t to) {
  while (from < to && bytes[from] != '\r' && bytes[from] != '\n') {
    ++from;
  }
  return from;
}

void ExpectTheLoopsLineEnds(TLineEndMarks& marks, const std::string& bytes, std::size_t step) {
  marks.Mark(bytes.data(), bytes.size());
  for (std::size_t from = 0; from < bytes.size(); from += step) {
    for (const std::size_t to : {from + 1, from + 64, from + 200, bytes.size()}) {
      const std::size_t end = to < bytes.size() ? to : bytes.size();
      ASSERT_EQ(marks.Next(from, end), LoopsLineEnd(bytes, from, end))
          << "from " << from << " to " << end << " of " << bytes.size() << " bytes";
    }
  }
}

class LineEndMarksTest : public ::testing::TestWithParam<TLineEndMarks::TWidth> {};

TEST_P(LineEndMarksTest, FindTheLoopsLineEnds) {
  std::mt19937 random(7012);
  TLineEndMarks marks(64 * 1024, GetParam());
  // Line ends among bytes that look like them (0x0B, 0x0C, 0x8A, 0x8D) and any others, in chunks
  // of every length to past three words, so that the padded last word ends at every place.
  const std::string bytesOfKind("\r\n\x0B\x0C\x8A\x8Dx \0", 9);
  for (std::size_t size = 1; size <= 200; ++size) {
    std::string bytes(size, 'x');
    for (char& byte : bytes) {
      byte = random() % 4 == 0 ? bytesOfKind[random() % bytesOfKind.size()]
                               : static_cast<char>(random() & 0xFF);
    }
    ExpectTheLoopsLineEnds(marks, bytes, 1);
  }
  // A full chunk with line ends far apart, marked after a chunk full of them: no old mark stays.
  std::string full(64 * 1024, '\n');
  marks.Mark(full.data(), full.size());
  std::string sparse(64 * 1024 - 7, 'y');
  for (std::size_t at = 0; at < sparse.size(); at += 1 + random() % 700) {
    sparse[at] = random() % 2 == 0 ? '\r' : '\n';
  }
  ExpectTheLoopsLineEnds(marks, sparse, 13);
}

INSTANTIATE_TEST_SUITE_P(Widths, LineEndMarksTest,
                         ::testing::Values(TLineEndMarks::TWidth::kWidest,
                                           TLineEndMarks::TWidth::kSixteen),
                         [](const auto& info) {
                           return info.param == TLineEndMarks::TWidth::kWidest ? "Widest"
                                                                               : "Sixteen";
                         });

}  // namespace
}  // namespace logwer
