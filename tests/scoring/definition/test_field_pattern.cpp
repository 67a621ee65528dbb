#include "scoring/definition/field_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logwer {
namespace {

struct TMatchCase {
  const char* Pattern;
  const char* Value;
  bool Matches;
};

TEST(FieldPatternTest, MatchesWholeValuesWithLettersInEitherCase) {
  const TMatchCase cases[] = {
      {"599", "599", true},
      {"599", "5999", false},  // the whole value, not a part of it
      {"599", "59", false},
      {"[1-5][1-9][1-9]?", "59", true},
      {"[1-5][1-9][1-9]?", "599", true},
      {"[1-5][1-9][1-9]?", "509", false},
      {"[1-5][1-9][1-9]?", "6", false},
      {"\\d{1,4}", "0001", true},
      {"\\d{1,4}", "12345", false},
      {"\\d{3,}", "12", false},
      {"\\d{3,}", "1234567", true},
      {"\\d{2}", "12", true},
      {"\\d{2}", "123", false},
      {"B|C|D", "c", true},  // a log's letters in either case
      {"B|C|D", "E", false},
      {"[a-z]+", "KOWALSKI", true},
      {"[A-Z]+", "kowalski", true},
      {"[^0-9]+", "ABC", true},
      {"[^0-9]+", "AB1", false},
      {"[^a]", "A", false},  // a negated letter is excluded in both cases
      {"(AB)+", "ABAB", true},
      {"(AB)+", "ABA", false},
      {"A.C", "A/C", true},
      {"A\\.C", "A/C", false},
      {"A\\.C", "A.C", true},
      {"[0-9]{1,3}[A-Z]{2}", "001KR", true},
      {"[0-9]{1,3}[A-Z]{2}", "1K", false},
      {"(|A)B", "B", true},
      {"x*", "xxx", true},
      {"[-/]", "/", true},
      {"[-/]", "-", true},
      {"[\\]]", "]", true},
  };
  for (const TMatchCase& c : cases) {
    EXPECT_EQ(TFieldPattern(c.Pattern).Matches(c.Value), c.Matches)
        << c.Pattern << " against " << c.Value;
  }
}

TEST(FieldPatternTest, FindsEveryMatchingPrefixLongestFirst) {
  std::vector<std::size_t> lengths;
  TFieldPattern("[1-5][1-9][1-9]?").MatchingPrefixes("599001", lengths);
  EXPECT_EQ(lengths, (std::vector<std::size_t>{3, 2}));
  TFieldPattern("\\d+").MatchingPrefixes("12G", lengths);
  EXPECT_EQ(lengths, (std::vector<std::size_t>{2, 1}));
  TFieldPattern("\\d+").MatchingPrefixes("G12", lengths);
  EXPECT_TRUE(lengths.empty());
}

TEST(FieldPatternTest, TellsWhatItsValuesCanBe) {
  EXPECT_TRUE(TFieldPattern("\\d{1,4}").DigitsOnly());
  EXPECT_TRUE(TFieldPattern("[0-5]|7").DigitsOnly());
  EXPECT_FALSE(TFieldPattern("\\d{1,4}[A-Z]?").DigitsOnly());
  EXPECT_FALSE(TFieldPattern(".").DigitsOnly());
  EXPECT_TRUE(TFieldPattern("A?").MatchesEmpty());
  EXPECT_TRUE(TFieldPattern("\\d*").MatchesEmpty());
  EXPECT_FALSE(TFieldPattern("\\d+").MatchesEmpty());
}

struct TBadPattern {
  const char* Pattern;
  const char* Message;
  std::size_t Offset;
};

TEST(FieldPatternTest, RefusesBadPatternsSayingWhereAndWhy) {
  const TBadPattern cases[] = {
      {"(AB", "a '(' without its ')'", 0},
      {"AB)", "a ')' without its '('", 2},
      {"[AB", "a '[' without its ']'", 0},
      {"[]", "an empty set []", 0},
      {"[Z-A]", "the range Z-A runs backwards", 1},
      {"*A", "nothing before the '*' to repeat", 0},
      {"A|+", "nothing before the '+' to repeat", 2},
      {"A{2", "a '{' without its '}'", 1},
      {"A{x}", "a repeat count must be a number, as in {2} or {1,4}", 2},
      {"A{4,2}", "the repeat {4,2} allows fewer than it demands", 1},
      {"A{65}", "a repeat count above 64", 2},
      {"A B", "a field never holds a blank", 1},
      {"\xC5\x82", "patterns hold ASCII characters only", 0},
      {"A\\", "a '\\' at the end of the pattern", 2},
      {"\\w", "unknown escape \\w", 1},
      {"A}", "a '}' without its opening bracket", 1},
  };
  for (const TBadPattern& c : cases) {
    try {
      TFieldPattern pattern(c.Pattern);
      ADD_FAILURE() << c.Pattern << " was taken";
    } catch (const EPatternError& error) {
      EXPECT_STREQ(error.what(), c.Message) << c.Pattern;
      EXPECT_EQ(error.Offset(), c.Offset) << c.Pattern;
    }
  }
}

// Patterns whose automaton would grow without end are refused when the definition is read; no
// value is ever matched by backtracking, so no log can make a match slow.
TEST(FieldPatternTest, RefusesPatternsTooLargeToCompile) {
  EXPECT_THROW(TFieldPattern("(.{64}){64}"), EPatternError);
  EXPECT_THROW(TFieldPattern("[AB]*A[AB]{20}"), EPatternError);
  const TFieldPattern nested("((A*)*)*B");
  EXPECT_FALSE(nested.Matches(std::string(10000, 'A')));
  EXPECT_TRUE(nested.Matches(std::string(10000, 'A') + "B"));
}

// Parentheses nested without end would take the parser's stack; the bound is far below it.
TEST(FieldPatternTest, RefusesParenthesesNestedTooDeep) {
  const std::string deepest = std::string(32, '(') + "A" + std::string(32, ')');
  EXPECT_TRUE(TFieldPattern(deepest).Matches("a"));
  for (const std::size_t depth : {33, 8000, 200000}) {
    try {
      TFieldPattern pattern(std::string(depth, '(') + "A" + std::string(depth, ')'));
      ADD_FAILURE() << depth << " deep was taken";
    } catch (const EPatternError& error) {
      EXPECT_STREQ(error.what(), "parentheses nested more than 32 deep");
      EXPECT_EQ(error.Offset(), 32u);
    }
  }
  // A repeat copies what it repeats, however deep: A followed by 2,000 ?.
  const TFieldPattern optional("(A" + std::string(2000, '?') + "B){2}");
  EXPECT_TRUE(optional.Matches("ABB"));
  EXPECT_FALSE(optional.Matches("AAB"));
}

// The starts that MarkMatchStarts finds are those a match of every part of the text tells.
TEST(FieldPatternTest, MarksWhereAMatchRunsToAMarkedEnd) {
  const char* const patterns[] = {"\\d+", "[A-Z]{1,2}", "(AB|A)B*", "5[1-9]{2}", "(AB)+C?", "."};
  const char* const texts[] = {"599001", "AB12CD", "ABABBAB", "5595995", "", "ABABC"};
  for (const char* patternText : patterns) {
    const TFieldPattern pattern(patternText);
    for (const std::string text : texts) {
      // Every end, only the end of the text, and every second place.
      for (int ends = 0; ends < 3; ++ends) {
        std::vector<std::uint8_t> endMarks(text.size() + 1);
        for (std::size_t p = 0; p <= text.size(); ++p) {
          endMarks[p] = ends == 0 || (ends == 1 && p == text.size()) || (ends == 2 && p % 2 == 0);
        }
        std::vector<std::uint8_t> expected(text.size() + 1);
        for (std::size_t o = 0; o < text.size(); ++o) {
          for (std::size_t p = o + 1; p <= text.size(); ++p) {
            expected[o] = expected[o] || (endMarks[p] && pattern.Matches(text.substr(o, p - o)));
          }
        }
        std::vector<std::uint8_t> starts(text.size() + 1);
        pattern.MarkMatchStarts(text, endMarks, starts);
        EXPECT_EQ(starts, expected) << patternText << " in " << text << ", ends " << ends;
      }
    }
  }
}

}  // namespace
}  // namespace logwer
