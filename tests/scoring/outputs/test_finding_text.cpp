#include "scoring/outputs/finding_text.h"

#include <gtest/gtest.h>

#include <string>

namespace logwer {
namespace {

constexpr TFindingKind kLast = TFindingKind::kTrailingIgnored;

// Every finding reads in both languages, and shows the log's value with its control characters
// written out and its Windows-1250 letters as UTF-8.
TEST(FindingTextTest, WordsEveryFindingInBothLanguagesShowingTheValueSafely) {
  for (int k = 0; k <= static_cast<int>(kLast); ++k) {
    TLogFinding finding;
    finding.Kind = static_cast<TFindingKind>(k);
    finding.Value = "\xB3\x1B";
    finding.Subject = "CATEGORY-MODE";
    finding.Side = TFieldSide::kSent;
    for (const TLanguage language : {TLanguage::kPolish, TLanguage::kEnglish}) {
      const std::string message = FindingMessage(finding, language);
      EXPECT_FALSE(message.empty()) << k;
      EXPECT_EQ(message.find('\x1B'), std::string::npos) << message;
    }
  }
  TLogFinding badDate;
  badDate.Kind = TFindingKind::kBadDate;
  badDate.Value = "\xB3\x1B";
  EXPECT_EQ(FindingMessage(badDate, TLanguage::kEnglish),
            "date \"\xC5\x82\\x1B\" is not a date written YYYY-MM-DD");
  EXPECT_EQ(FindingMessage(badDate, TLanguage::kPolish),
            "data „\xC5\x82\\x1B” nie jest datą zapisaną jako RRRR-MM-DD");
}

// A value that looks right but holds a byte that shows nothing says which byte it is.
TEST(FindingTextTest, ShowsTheBytesAValueHidesAsTheyAre) {
  const std::pair<const char*, const char*> cases[] = {
      {"599\xA0"
       "001",
       "599\\xA0001"},  // the no-break space
      {"SP1\xAD"
       "AAA",
       "SP1\\xADAAA"},  // the soft hyphen
      {"00\t1", "00\\x091"},
      {"\x81", "\\x81"},  // undefined in Windows-1250
      {"\xA3\xF3"
       "d\xBF",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBC"},  // Łódż stays letters
  };
  for (const auto& [value, shown] : cases) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kFieldMismatch;
    finding.Subject = "serial";
    finding.Value = value;
    finding.Expected = "\\d{1,4}";
    EXPECT_EQ(FindingMessage(finding, TLanguage::kEnglish),
              std::string("serial \"") + shown + "\" does not match \\d{1,4}");
  }
}

TEST(FindingTextTest, CountsFieldsInPolishAsPolishCountsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "1 pole"},  {"2", "2 pola"},  {"4", "4 pola"},   {"5", "5 pól"},
      {"12", "12 pól"}, {"14", "14 pól"}, {"22", "22 pola"}, {"0", "0 pól"},
  };
  for (const auto& [count, words] : cases) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kLayoutMismatch;
    finding.Value = count;
    finding.Expected = "frequency mode";
    EXPECT_EQ(
        FindingMessage(finding, TLanguage::kPolish),
        std::string("wiersz ma ") + words + ", niezgodnie z układem QSO zawodów: frequency mode");
  }
}

TEST(FindingTextTest, SaysWhyAFileIsRejectedInBothLanguages) {
  for (const TRejection rejection :
       {TRejection::kEmpty, TRejection::kBinary, TRejection::kAdif, TRejection::kNotCabrillo}) {
    EXPECT_TRUE(RejectionMessage(rejection, TLanguage::kPolish).starts_with("odrzucony: "));
    EXPECT_TRUE(RejectionMessage(rejection, TLanguage::kEnglish).starts_with("rejected: "));
  }
}

}  // namespace
}  // namespace logwer
