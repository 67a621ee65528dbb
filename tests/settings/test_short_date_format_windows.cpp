/*
 * Checks how a Windows date picture becomes a short date format. Fixed pictures come first, with
 * literal results that do not depend on the machine. The later tests take pictures from the
 * system's locale data, so they compare with the system's own formatting or read the written date
 * back instead of expecting fixed texts.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "settings/short_date_format.h"
#include "settings/short_date_format_windows.h"

namespace logwer {
namespace {

struct TPictureCase {
  const char* Name;
  const wchar_t* Picture;
  // Empty when the picture must be refused.
  std::optional<TShortDateFormat> Expected;
};

void PrintTo(const TPictureCase& c, std::ostream* out) {
  *out << c.Name;
}

class ShortDateFormatFromPictureTest : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(ShortDateFormatFromPictureTest, GivesTheLettersAndTheSeparator) {
  const auto format = ShortDateFormatFromPicture(GetParam().Picture);
  // Stops on a mismatch, so that Expected is never dereferenced while empty.
  ASSERT_EQ(format.has_value(), GetParam().Expected.has_value());
  if (format) {
    EXPECT_EQ(format->Pattern, GetParam().Expected->Pattern);
    EXPECT_EQ(format->Separator, GetParam().Expected->Separator);
  }
}

// Case matters in a picture: MM is the month but mm means minutes, so dd.mm.yyyy is refused, while
// the resulting pattern uses small letters throughout. A single y becomes yy, and five become
// yyyy. Quotes around a separator vanish, and a doubled quote is one apostrophe, which then serves
// as the separator. The names also become test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ShortDateFormatFromPictureTest,
    ::testing::Values(
        TPictureCase{"UnitedStates", L"M/d/yyyy", TShortDateFormat{"m/d/yyyy", '/'}},
        TPictureCase{"Poland", L"dd.MM.yyyy", TShortDateFormat{"dd.mm.yyyy", '.'}},
        TPictureCase{"Sweden", L"yyyy-MM-dd", TShortDateFormat{"yyyy-mm-dd", '-'}},
        TPictureCase{"Hungary", L"yyyy. MM. dd.", TShortDateFormat{"yyyy. mm. dd.", '.'}},
        TPictureCase{"ShortYear", L"d/M/y", TShortDateFormat{"d/m/yy", '/'}},
        TPictureCase{"FiveYearLetters", L"yyyyy/MM/dd", TShortDateFormat{"yyyy/mm/dd", '/'}},
        TPictureCase{"MonthName", L"dd-MMM-yy", TShortDateFormat{"dd-mmm-yy", '-'}},
        TPictureCase{"QuotedSeparators", L"dd'.'MM'.'yyyy", TShortDateFormat{"dd.mm.yyyy", '.'}},
        TPictureCase{"DoubledQuote", L"dd''MM''yyyy", TShortDateFormat{"dd'mm'yyyy", '\''}},
        TPictureCase{"Era", L"gg yyyy/MM/dd", std::nullopt},
        TPictureCase{"QuotedLetters", L"d' de 'MM' de 'yyyy", std::nullopt},
        TPictureCase{"BeyondAscii", L"yyyy'\u5e74'M'\u6708'd'\u65e5'", std::nullopt},
        TPictureCase{"MinutesAreNoMonth", L"dd.mm.yyyy", std::nullopt},
        TPictureCase{"NoYear", L"MM/dd", std::nullopt},
        TPictureCase{"NoSeparator", L"ddMMyyyy", std::nullopt},
        TPictureCase{"Empty", L"", std::nullopt}),
    [](const ::testing::TestParamInfo<TPictureCase>& info) { return info.param.Name; });

// Lets the system write the day by the given picture. A failure is only recorded and gives an
// empty string, because GoogleTest's ASSERT macros cannot be used in a function that returns a
// value.
std::string SystemShortDate(const wchar_t* locale, const wchar_t* picture, const SYSTEMTIME& day) {
  wchar_t text[128] = {};
  const int length = ::GetDateFormatEx(locale, 0, &day, picture, text, 128, nullptr);
  EXPECT_GT(length, 0) << "GetDateFormatEx failed";
  std::string narrow;
  // The returned length counts the closing null: ten characters give 11, and the loop copies
  // indexes 0 to 9.
  for (int i = 0; i + 1 < length; ++i) {
    narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  }
  return narrow;
}

// For the pictures of real locales that convert (and write no names), the program writes a date
// exactly as the system's own formatting does, and reads it back.
TEST(ShortDateFormatOfLocales, WritesDatesAsTheSystemDoesAndReadsThemBack) {
  const wchar_t* locales[] = {L"en-US", L"pl-PL", L"de-DE", L"sv-SE", L"hu-HU", L"en-GB",
                              L"fr-FR", L"nl-NL", L"cs-CZ", L"ru-RU", L"fi-FI", L"ja-JP"};
  int converted = 0;
  for (const wchar_t* locale : locales) {
    wchar_t picture[128] = {};
    ASSERT_GT(::GetLocaleInfoEx(locale, LOCALE_SSHORTDATE, picture, 128), 0);
    const auto format = ShortDateFormatFromPicture(picture);
    // The system writes names in the locale's language, the program in English.
    if (!format || format->Pattern.find("mmm") != std::string::npos ||
        format->Pattern.find("ddd") != std::string::npos) {
      continue;
    }
    // Counts the locales really compared, so that the check after the loop fails if too many are
    // skipped. Of the twelve, at most four may be.
    ++converted;
    for (const TDate date : {TDate{2007, 10, 1}, TDate{2009, 1, 5}, TDate{1999, 12, 31}}) {
      // The weekday stays 0, which does no harm because pictures with day names were skipped
      // above.
      SYSTEMTIME day{};
      day.wYear = static_cast<WORD>(date.Year);
      day.wMonth = static_cast<WORD>(date.Month);
      day.wDay = static_cast<WORD>(date.Day);
      const std::string text = FormatShortDate(date, *format);
      EXPECT_EQ(text, SystemShortDate(locale, picture, day)) << format->Pattern;
      // With 2009 as the current year, two-digit years lie in 1959..2058, so 99 and 07 return as
      // 1999 and 2007.
      EXPECT_EQ(ParseShortDate(text, *format, 2009), date) << text;
    }
  }
  EXPECT_GE(converted, 8) << "the system reports pictures of another kind";
}

// Whatever the user's locale, the format read from it works both ways.
TEST(ShortDateFormatOfLocales, TheUsersFormatReadsBackWhatItWrites) {
  const TShortDateFormat format = TShortDateFormat::FromLocale();
  EXPECT_NE(format.Pattern.find(format.Separator), std::string::npos);
  if (format.Pattern.find("mmm") == std::string::npos &&
      format.Pattern.find("ddd") == std::string::npos) {
    // The parentheses around the expected date keep the macro from splitting it at its commas.
    EXPECT_EQ(ParseShortDate(FormatShortDate({2007, 10, 1}, format), format, 2009),
              (TDate{2007, 10, 1}));
  }
}

}  // namespace
}  // namespace logwer
