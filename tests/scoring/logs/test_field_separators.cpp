#include "scoring/logs/field_separators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logwer {
namespace {

std::vector<std::string> Fields(const std::string& text, std::size_t most = 64) {
  std::vector<std::string_view> views(most);
  const std::size_t count = SplitFields(text, views.data(), most);
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < std::min(count, most); ++i) {
    fields.emplace_back(views[i]);
  }
  if (count > most) {
    fields.push_back("+" + std::to_string(count - most));
  }
  return fields;
}

// Any byte up to 32 separates fields; runs of them are one separator, also across the 64-byte
// blocks the bytes are classed in.
TEST(FieldSeparatorsTest, SplitsAtRunsOfBlanksTabsAndControlBytes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Fields(""), V{});
  EXPECT_EQ(Fields("   \t  "), V{});
  EXPECT_EQ(Fields("A"), V{"A"});
  EXPECT_EQ(Fields("  3512 CW\t2025-04-05\r1502 \x01 SP1AAA  "),
            (V{"3512", "CW", "2025-04-05", "1502", "SP1AAA"}));
  EXPECT_EQ(Fields("\xB3\xF3\xE6 x"), (V{"\xB3\xF3\xE6", "x"}));  // bytes above 127 are text
  for (std::size_t at : {62, 63, 64, 65, 127, 128, 129}) {
    // A field that begins, ends or straddles the edge of a block.
    const std::string text = std::string(at, ' ') + "ABC" + std::string(70, ' ') + "DEF";
    EXPECT_EQ(Fields(text), (V{"ABC", "DEF"})) << at;
    const std::string edge = std::string(at - 1, 'x') + " " + std::string(5, 'y');
    EXPECT_EQ(Fields(edge), (V{std::string(at - 1, 'x'), "yyyyy"})) << at;
  }
  EXPECT_EQ(Fields(std::string(200, 'Q')), V{std::string(200, 'Q')});
}

TEST(FieldSeparatorsTest, CountsFieldsBeyondThoseItKeeps) {
  EXPECT_EQ(Fields("a b c d e", 3), (std::vector<std::string>{"a", "b", "c", "+2"}));
}

// The last bytes of a line are classed apart from the whole blocks before them; on every length
// and every place of a blank the split is the plain one, and bytes after the end of the text
// (here letters of the buffer it lies in) are never taken for its own.
TEST(FieldSeparatorsTest, SplitsTheLastBytesOfEveryLengthAsThePlainSplitDoes) {
  const std::string buffer(200, 'Q');
  for (std::size_t length = 1; length <= 140; ++length) {
    for (std::size_t blank = 0; blank < length; ++blank) {
      std::string storage = buffer;
      storage[blank] = ' ';
      const std::string_view text(storage.data(), length);
      std::vector<std::string> expected;
      if (blank > 0) {
        expected.emplace_back(text.substr(0, blank));
      }
      if (blank + 1 < length) {
        expected.emplace_back(text.substr(blank + 1));
      }
      std::string_view views[4];
      const std::size_t count = SplitFields(text, views, 4);
      ASSERT_EQ(count, expected.size()) << length << " " << blank;
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(views[i], expected[i]) << length << " " << blank;
      }
    }
  }
}

}  // namespace
}  // namespace logwer
