/*
 * Checks dates written and read by a short date pattern, and the translation of strftime formats
 * into such patterns. Tables of cases feed the parameterized tests, and a separate loop passes
 * written dates back to the parser. The parser takes the current year as an argument, so the
 * results do not depend on the clock.
 */
#include "settings/short_date_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "settings/strftime_date_format.h"

namespace logwer {
namespace {

constexpr int kCurrentYear = 2025;  // two-digit years then lie in 1975..2074

// Plain texts rather than a TShortDateFormat member: GCC 12 at -O3 warns falsely about the
// default-initialised strings of nested aggregates in a table.
struct Formatting {
  const char* pattern;
  char separator;
  TDate date;
  const char* text;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const Formatting& c, std::ostream* os) {
  *os << c.pattern << " gives " << c.text;
}

class ShortDateFormatting : public testing::TestWithParam<Formatting> {};

TEST_P(ShortDateFormatting, WritesThePattern) {
  const TShortDateFormat format{GetParam().pattern, GetParam().separator};
  EXPECT_EQ(FormatShortDate(GetParam().date, format), GetParam().text) << GetParam().pattern;
}

// A slash in the pattern stands for the separator, not for itself: d/m/yyyy with '-' writes
// 4-1-2009. Capital letters count like small ones, and a single y still writes two digits, so 1601
// ends in 01. Three letters give a short name and four the full one, in English.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ShortDateFormatting,
    testing::Values(Formatting{"m/d/yy", '/', {2007, 10, 1}, "10/1/07"},
                    Formatting{"dd.mm.yyyy", '.', {2007, 10, 1}, "01.10.2007"},
                    Formatting{"yyyy-mm-dd", '-', {2009, 1, 4}, "2009-01-04"},
                    Formatting{"d/m/yyyy", '-', {2009, 1, 4}, "4-1-2009"},
                    Formatting{"DD.MM.YY", '.', {2000, 3, 9}, "09.03.00"},
                    Formatting{"d.m.y", '.', {1601, 1, 1}, "1.1.01"},
                    Formatting{"dd-mmm-yy", '-', {2007, 10, 1}, "01-Oct-07"},
                    Formatting{"dddd d mmmm yyyy", ' ', {2007, 10, 1}, "Monday 1 October 2007"},
                    Formatting{"ddd yyyy", ' ', {2000, 2, 29}, "Tue 2000"}));

struct Parsing {
  std::string text;
  TShortDateFormat format;
  // Empty when the text must be refused.
  std::optional<TDate> date;
};

void PrintTo(const Parsing& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " as " << c.format.Pattern;
}

class ShortDateParsing : public testing::TestWithParam<Parsing> {};

// Whole optionals are compared, so a text wrongly accepted, a text wrongly refused and a wrong
// date all fail here.
TEST_P(ShortDateParsing, ReadsOnlyWholeRealDates) {
  const Parsing& c = GetParam();
  EXPECT_EQ(ParseShortDate(c.text, c.format, kCurrentYear), c.date)
      << '"' << c.text << "\" as " << c.format.Pattern;
}

const TShortDateFormat kMonthFirst{"m/d/yy", '/'};
const TShortDateFormat kDayFirst{"dd.mm.yyyy", '.'};
const TShortDateFormat kYearFirst{"yyyy-mm-dd", '-'};

// With mm.yy.dd only the leading m matters, so 1.10.2007 is 10 January, and a pattern without
// letters reads the same way. In 12345 the digits stop at 1234, and the 5 left over makes the text
// invalid. The window starts at 2025 - 50 = 1975, so 75 is 1975 but 74 is 2074. The count of
// written digits decides whether it applies: 7 becomes 2007, while 007 stays the year 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShortDateParsing,
    testing::Values(
        // The order comes from the first of d, y and m in the pattern.
        Parsing{"10/1/07", kMonthFirst, TDate{2007, 10, 1}},
        Parsing{"01.10.2007", kDayFirst, TDate{2007, 10, 1}},
        Parsing{"2007-10-01", kYearFirst, TDate{2007, 10, 1}},
        Parsing{"1.10.2007", {"mm.yy.dd", '.'}, TDate{2007, 1, 10}},
        Parsing{"1.10.2007", {".", '.'}, TDate{2007, 1, 10}},
        // Blanks before a number or a separator; one more separator and blanks at the end.
        Parsing{"  1 . 10 .2007", kDayFirst, TDate{2007, 10, 1}},
        Parsing{"1.10.2007. ", kDayFirst, TDate{2007, 10, 1}},
        Parsing{"1.10.2007..", kDayFirst, std::nullopt},
        Parsing{"\t1.10.2007", kDayFirst, std::nullopt},
        Parsing{"1/10/2007", kDayFirst, std::nullopt},
        Parsing{"1.10.2007x", kDayFirst, std::nullopt},
        // Two numbers: the current year; day-month only for a day-first pattern.
        Parsing{"1.10", kDayFirst, TDate{kCurrentYear, 10, 1}},
        Parsing{"1.10.", kDayFirst, TDate{kCurrentYear, 10, 1}},
        Parsing{"10/1", kMonthFirst, TDate{kCurrentYear, 10, 1}},
        Parsing{"10-1", kYearFirst, TDate{kCurrentYear, 10, 1}},
        Parsing{"1", kDayFirst, std::nullopt}, Parsing{"", kDayFirst, std::nullopt},
        Parsing{".10.2007", kDayFirst, std::nullopt},
        // Digits are taken while the value is below 1000; leading zeros do not count.
        Parsing{"1.10.0009", kDayFirst, TDate{9, 10, 1}},
        Parsing{"0001.0010.2007", kDayFirst, TDate{2007, 10, 1}},
        Parsing{"1.10.12345", kDayFirst, std::nullopt},
        // At most two digits written: the hundred years from fifty years before this one.
        Parsing{"1.10.75", kDayFirst, TDate{1975, 10, 1}},
        Parsing{"1.10.74", kDayFirst, TDate{2074, 10, 1}},
        Parsing{"1.10.7", kDayFirst, TDate{2007, 10, 1}},
        Parsing{"1.10.007", kDayFirst, TDate{7, 10, 1}},
        // Only real dates in the years 1 to 9999.
        Parsing{"29.2.2008", kDayFirst, TDate{2008, 2, 29}},
        Parsing{"29.2.2007", kDayFirst, std::nullopt},
        Parsing{"31.9.2007", kDayFirst, std::nullopt},
        Parsing{"0.10.2007", kDayFirst, std::nullopt},
        Parsing{"1.13.2007", kDayFirst, std::nullopt},
        Parsing{"1.10.0000", kDayFirst, std::nullopt},
        // A pattern with names never reads back, even a text of numbers.
        Parsing{"01-Oct-07", {"dd-mmm-yy", '-'}, std::nullopt},
        Parsing{"01-10-07", {"dd-mmm-yy", '-'}, std::nullopt},
        Parsing{"Mon 01.10.2007", {"ddd dd.mm.yyyy", '.'}, std::nullopt},
        // A blank separator is the blanks between the numbers.
        Parsing{"1 10  2007 ", {"d m yyyy", ' '}, TDate{2007, 10, 1}},
        Parsing{"1102007", {"d m yyyy", ' '}, std::nullopt}));

TEST(ShortDate, WhatIsWrittenReadsBack) {
  // Only patterns made of numbers belong here, because one with month or day names is never read
  // back.
  const TShortDateFormat formats[] = {kMonthFirst,        kDayFirst,       kYearFirst,
                                      {"d/m/yy", '-'},    {"yy.m.d", '.'}, {"d m yyyy", ' '},
                                      {"mm/dd/yyyy", '/'}};
  // Formats with yy lose the century, so each year must lie in 1975..2074 to return unchanged.
  // 2074 is the last such year; 1974 would come back as 2074. 29 February 2024 checks that a leap
  // day survives.
  const TDate dates[] = {{2007, 10, 1}, {1999, 12, 31}, {2074, 2, 28}, {2024, 2, 29}};
  for (const TShortDateFormat& format : formats) {
    for (const TDate& date : dates) {
      const std::string text = FormatShortDate(date, format);
      EXPECT_EQ(ParseShortDate(text, format, kCurrentYear), date) << text;
    }
  }
}

// A missing pattern means that the format must be refused; the separator then stays 0 and is not
// compared.
struct Translation {
  std::string dateFormat;
  std::optional<std::string> pattern;
  char separator = 0;
};

void PrintTo(const Translation& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.dateFormat);
}

class StrftimeTranslation : public testing::TestWithParam<Translation> {};

TEST_P(StrftimeTranslation, TurnsTheCLibraryFormatIntoLetters) {
  const Translation& c = GetParam();
  const auto format = ShortDateFormatFromStrftime(c.dateFormat);
  // This has to stop the test on a mismatch, since the block below dereferences the expected
  // pattern as soon as a format was returned.
  ASSERT_EQ(format.has_value(), c.pattern.has_value()) << c.dateFormat;
  if (format) {
    EXPECT_EQ(format->Pattern, *c.pattern) << c.dateFormat;
    EXPECT_EQ(format->Separator, c.separator) << c.dateFormat;
  }
}

// %D and %F stand for whole dates and are expanded, the E and O modifiers are dropped, and %e and
// %-d both give a single d. The separator is the first character between the fields: a comma in
// "%A, %B %d, %Y", although blanks follow it. Among the refused formats, %Y%m%d has no separator,
// %d.%m has no year, two have words or bytes beyond ASCII between the fields, and the last ends in
// a lone percent sign.
INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeTranslation,
    testing::Values(Translation{"%m/%d/%y", "mm/dd/yy", '/'},
                    Translation{"%d.%m.%Y", "dd.mm.yyyy", '.'},
                    Translation{"%Y-%m-%d", "yyyy-mm-dd", '-'}, Translation{"%D", "mm/dd/yy", '/'},
                    Translation{"%F", "yyyy-mm-dd", '-'}, Translation{"%e/%m/%Y", "d/mm/yyyy", '/'},
                    Translation{"%-d.%-m.%Y", "d.m.yyyy", '.'},
                    Translation{"%Y. %m. %d.", "yyyy. mm. dd.", '.'},
                    Translation{"%Ey/%Om/%Od", "yy/mm/dd", '/'},
                    Translation{"%d %b %Y", "dd mmm yyyy", ' '},
                    Translation{"%A, %B %d, %Y", "dddd, mmmm dd, yyyy", ','},
                    // Nothing usable: the caller falls back to m/d/yy and /.
                    Translation{"", std::nullopt}, Translation{"%Y%m%d", std::nullopt},
                    Translation{"%d.%m", std::nullopt}, Translation{"%d.%m.%C", std::nullopt},
                    Translation{"%d de %m de %Y", std::nullopt},
                    Translation{"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", std::nullopt},
                    Translation{"%d/%m/%Y %", std::nullopt}));

}  // namespace
}  // namespace logwer
