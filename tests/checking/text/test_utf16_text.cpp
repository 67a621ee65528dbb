// The names of files between UTF-16 and UTF-8, every one coming back as it was.
#include "checking/text/utf16_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace logwer {
namespace {

struct TNameCase {
  const char* What;
  std::u16string Utf16;
  std::string Utf8;
};

TEST(Utf16TextTest, NamesGoBothWaysAndComeBackAsTheyWere) {
  const TNameCase cases[] = {
      {"nothing", u"", ""},
      {"ASCII", u"SP1AAA.log", "SP1AAA.log"},
      {"Polish letters", u"\u0141\u00F3d\u017A.cbr", "\xC5\x81\xC3\xB3\x64\xC5\xBA.cbr"},
      {"Cyrillic, beyond Windows-1250", u"\u041A\u0438\u0457\u0432-UR5.log",
       "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log"},
      {"a character beyond U+FFFF, a pair in UTF-16", u"\U0001F4FB.log", "\xF0\x9F\x93\xBB.log"},
      {"the last characters of the three-byte and four-byte forms", u"\uFFFF\U0010FFFF",
       "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
      {"a lone high surrogate", std::u16string{u'a', char16_t{0xD83D}, u'b'},
       "a\xED\xA0\xBD"
       "b"},
      {"a lone low surrogate", std::u16string{char16_t{0xDCFB}}, "\xED\xB3\xBB"},
      {"a low surrogate before a high one: two lone ones",
       std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, "\xED\xB0\x80\xED\xA0\x80"},
      {"a high surrogate at the end", std::u16string{u'x', char16_t{0xDBFF}}, "x\xED\xAF\xBF"},
  };
  for (const TNameCase& name : cases) {
    EXPECT_EQ(Utf8FromUtf16(name.Utf16), name.Utf8) << name.What;
    EXPECT_EQ(Utf16FromUtf8(name.Utf8), name.Utf16) << name.What;
  }
}

TEST(Utf16TextTest, BytesThatAreNoSuchTextAreRefused) {
  const char* const refused[] = {
      "\x80",   // a continuation byte with no lead
      "a\xC5",  // a sequence cut short
      "\xC5"
      "a",                         // a lead byte followed by no continuation
      "\xC0\xAF",                  // an overlong form of '/', which must never pass for one
      "\xE0\x80\xAF",              // the same in three bytes
      "\xF0\x80\x80\xAF",          // and in four
      "\xF4\x90\x80\x80",          // beyond U+10FFFF
      "\xF5\x80\x80\x80",          // a lead byte no sequence begins with
      "\xFF",                      //
      "\xED\xA0\xBD\xED\xB3\xBB",  // a pair spelt as two surrogates: its character, spelt twice
  };
  for (const char* bytes : refused) {
    EXPECT_EQ(Utf16FromUtf8(bytes), std::nullopt) << ::testing::PrintToString(std::string(bytes));
  }
}

TEST(Utf16TextTest, ANameIsShownWithTheReplacementCharacterForWhatIsNoText) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA.cbr", "\xC5\x81\xC3\xB3\x64\xC5\xBA.cbr"},
      {"a\xED\xA0\xBD"
       "b",
       "a\xEF\xBF\xBD"
       "b"},                                                     // one for a lone surrogate
      {"\xED\xB0\x80\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // one for each of two
      {"x\xB3.log", "x\xEF\xBF\xBD.log"},                        // one for a stray byte
      {"\xED\xA0", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate cut short
  };
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(Utf8WithoutLoneSurrogates(name), shown) << ::testing::PrintToString(name);
  }
}

}  // namespace
}  // namespace logwer
