#include "checking/log_line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace logwer {
namespace {

using namespace std::string_literals;

// Bytes held in memory, handed out at most maxRead at a time, so that every place in the text can
// be made to fall on the edge between two reads.
class TMemorySource : public TByteSource {
 public:
  TMemorySource(std::string bytes, std::size_t maxRead) : bytes_(std::move(bytes)), max_(maxRead) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, max_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t max_;
  std::size_t at_ = 0;
};

// The lines the run sees: it reads a line before it tests for the end.
std::vector<std::string> LinesOf(TLogLineReader& reader) {
  std::vector<std::string> lines;
  do {
    lines.emplace_back(reader.ReadLine());
  } while (!reader.AtEnd());
  return lines;
}

std::vector<std::string> LinesOf(const std::string& bytes, std::size_t maxRead) {
  TMemorySource source(bytes, maxRead);
  TLogLineReader reader;
  reader.Start(source);
  return LinesOf(reader);
}

struct TLinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LogLineReaderTest : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(LogLineReaderTest, SplitsTheTextIntoTheLinesTheRunSees) {
  const TLinesCase& c = GetParam();
  for (std::size_t maxRead : {TLogLineReader::kChunkSize, std::size_t{1}, std::size_t{2}}) {
    EXPECT_EQ(LinesOf(c.bytes, maxRead), c.lines) << "reads of at most " << maxRead;
  }
}

const std::string kBomLe = "\xFF\xFE";
const std::string kBomBe = "\xFE\xFF";

INSTANTIATE_TEST_SUITE_P(
    Cases, LogLineReaderTest,
    ::testing::Values(
        TLinesCase{"Empty", "", {""}}, TLinesCase{"NoLineEnd", "QSO: a", {"QSO: a"}},
        TLinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, TLinesCase{"LoneCr", "a\rb\r", {"a", "b"}},
        TLinesCase{"LoneLf", "a\nb\n", {"a", "b"}}, TLinesCase{"LfLf", "a\n\n", {"a", ""}},
        TLinesCase{"CrLfCrLf", "a\r\n\r\n", {"a", ""}},
        TLinesCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        TLinesCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        TLinesCase{"MixedEnds", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        TLinesCase{"CtrlZEndsTheLineInProgress",
                   "a\r\nbc\x1A"
                   "de\r\nQSO: x\r\n",
                   {"a", "bc"}},
        TLinesCase{"CtrlZAfterALineEnd",
                   "a\r\n\x1A"
                   "b",
                   {"a"}},
        TLinesCase{"CtrlZFirst",
                   "\x1A"
                   "QSO: x",
                   {""}},
        TLinesCase{"OddBytesStayInTheLine", "\0\t\xA0\xB3\xFF\x7F\r\n"s, {"\0\t\xA0\xB3\xFF\x7F"s}},
        TLinesCase{"Utf16LittleEndian",
                   kBomLe + "Q\0S\0O\0:\0 \0B\x01\r\0\n\0x\0\n\0"s,
                   {"QSO: \xB3", "x"}},
        TLinesCase{"Utf16BigEndian", kBomBe + "\0Q\0S\0O\x01\x42\0\r\0y"s, {"QSO\xB3", "y"}},
        TLinesCase{"Utf16CtrlZ", kBomLe + "a\0\x1A\0b\0"s, {"a"}},
        TLinesCase{"Utf16MarkAlone", kBomLe, {""}},
        TLinesCase{"Utf16OddByteAtTheEnd", kBomBe + "\0a\0"s, {"a?"}},
        TLinesCase{"MarkAfterTheStartIsText", "a" + kBomLe, {"a" + kBomLe}},
        TLinesCase{"HalfAMarkIsText", "\xFF", {"\xFF"}}),
    [](const ::testing::TestParamInfo<TLinesCase>& info) { return std::string(info.param.name); });

TEST(LogLineReaderScanTest, FindsLineEndsWhereverTheyFallAmongTheBytes) {
  // Lines of every length from 0 to 70, ended in turn by CR LF, LF and CR, put a line end at every
  // place of the blocks the reader scans at once.
  const char* const ends[] = {"\r\n", "\n", "\r"};
  std::string bytes;
  std::vector<std::string> lines;
  for (std::size_t length = 0; length <= 70; ++length) {
    lines.emplace_back(length, static_cast<char>('a' + length % 26));
    bytes += lines.back() + ends[length % 3];
  }
  for (std::size_t maxRead : {TLogLineReader::kChunkSize, std::size_t{1}, std::size_t{37}}) {
    EXPECT_EQ(LinesOf(bytes, maxRead), lines) << "reads of at most " << maxRead;
  }
}

TEST(LogLineReaderLongLineTest, ALineLongerThanManyChunksIsReadWhole) {
  std::string longLine(5 * TLogLineReader::kChunkSize + 17, 'x');
  longLine[TLogLineReader::kChunkSize] = '\0';
  // The line's CR falls on the last byte of a chunk and its LF on the first of the next.
  std::string head(TLogLineReader::kChunkSize - 1, 'h');
  const std::string bytes = head + "\r\n" + longLine + "\r\nQSO: end";
  for (std::size_t maxRead : {TLogLineReader::kChunkSize, std::size_t{4096}}) {
    const std::vector<std::string> lines = LinesOf(bytes, maxRead);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], head);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "QSO: end");
  }
}

TEST(LogLineReaderReuseTest, EachLogStartsAfresh) {
  TLogLineReader reader;
  // A UTF-16 log read through its Ctrl-Z, then one left after a line ended by CR, as a run leaves
  // a log at its first bad record: neither the encoding, the end nor the CR carries over.
  TMemorySource utf16(kBomLe + "a\0\x1A\0"s, 1);
  reader.Start(utf16);
  EXPECT_EQ(LinesOf(reader), std::vector<std::string>{"a"});
  TMemorySource leftEarly("x\ry", 1);
  reader.Start(leftEarly);
  EXPECT_EQ(reader.ReadLine(), "x");
  TMemorySource next("\nb\0c"s, 3);
  reader.Start(next);
  EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{"", "b\0c"s}));
}

}  // namespace
}  // namespace logwer
