#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace logwer {
namespace {

using namespace std::string_literals;

struct Reading {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::string expected;  // "DEF" is the default passed to the read
};

void PrintTo(const Reading& c, std::ostream* os) {
  *os << c.what;
}

class ProfileReading : public testing::TestWithParam<Reading> {};

TEST_P(ProfileReading, ReadsAsTheProfileFunctionsDo) {
  const Reading& c = GetParam();
  EXPECT_EQ(TProfileFile(c.file).ReadString(c.section, c.key, "DEF"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReading,
    testing::Values(
        Reading{"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
        Reading{"names in other letter cases", "[kRYTERIA]\nDATA=1\n", "Kryteria", "Data", "1"},
        Reading{"blanks around everything", "  [  S  ]  \n   k   =   a b   \n", "S", "k", "a b"},
        Reading{"tabs around everything", "\t[\tS\t]\t\n\tk\t=\tv\t\n", "S", "k", "v"},
        Reading{"double quotes dropped", "[S]\nk=\" a b \"\n", "S", "k", " a b "},
        Reading{"single quotes dropped", "[S]\nk='v'\n", "S", "k", "v"},
        Reading{"only one pair dropped", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
        Reading{"unmatched quotes kept", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
        Reading{"a lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
        Reading{"the first of a repeated key", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        Reading{"a line without = is no key", "[S]\nk\nk=2\n", "S", "k", "2"},
        Reading{"only a line without =", "[S]\nk\n", "S", "k", "DEF"},
        Reading{"only the first of a repeated section", "[S]\na=1\n[s]\nk=2\n", "S", "k", "DEF"},
        Reading{"the first section's key", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "1"},
        Reading{"a key of another section", "[T]\nk=1\n[S]\n", "S", "k", "DEF"},
        Reading{"a key before any section", "k=1\n[S]\n", "S", "k", "DEF"},
        Reading{"a comment", "[S]\n;k=1\n", "S", "k", "DEF"},
        Reading{"a missing section", "[T]\nk=1\n", "S", "k", "DEF"},
        Reading{"an empty value is no default", "[S]\nk=\n", "S", "k", ""},
        Reading{"a last line without its end", "[S]\r\nk=v", "S", "k", "v"},
        Reading{"the first = splits", "[S]\nk==a=b\n", "S", "k", "=a=b"},
        Reading{"text after ]", "[S] note\nk=v\n", "S", "k", "v"},
        Reading{"[ without ] is no section", "[S]\n[T\nk=v\n", "S", "k", "v"},
        Reading{"Ctrl-Z after the last line", "[S]\r\nk=v\r\n\x1A", "S", "k", "v"},
        Reading{"Windows-1250 bytes", "[Parametry]\r\nPocz\xB9tek=12\xB9\r\n", "Parametry",
                "Pocz\xB9tek", "12\xB9"},
        Reading{"Polish letters have a case", "[S]\nPOCZ\xA5TEK=1\n", "S", "Pocz\xB9tek", "1"},
        Reading{"in section names too", "[\xA3\xD3\xCF\x8F]\nk=1\n", "\xB3\xF3\xEF\x9F", "k", "1"},
        Reading{"letters of the code page beyond Polish", "[S]\n\x8A\x8D\xBC\xD8=1\n", "S",
                "\x9A\x9D\xBE\xF8", "1"},
        Reading{"sharp s is no capital of the dot above", "[S]\n\xDF=1\n", "S", "\xFF", "DEF"},
        Reading{"nor the multiplication sign of the division sign", "[S]\n\xD7=1\n", "S", "\xF7",
                "DEF"},
        Reading{"a NUL ends a value", "[S]\nk=ab\0cd\n"s, "S", "k", "ab"},
        Reading{"binary bytes before the section", "\0\x01\xFF\xFE\n[S]\nk=v\n"s, "S", "k", "v"},
        Reading{"an empty file", "", "S", "k", "DEF"}));

TEST(ProfileFile, LongValuesComeBackCutTo2047Bytes) {
  const TProfileFile file("[S]\nlong=\"" + std::string(3000, 'x') +
                          "\"\nexact=" + std::string(2047, 'y') + "\n");
  EXPECT_EQ(file.ReadString("S", "long", ""), std::string(2047, 'x'));
  EXPECT_EQ(file.ReadString("S", "exact", ""), std::string(2047, 'y'));
}

TEST(ProfileFile, KeepsEveryByteOfAFileNotWrittenTo) {
  const std::string bytes = "\xEF\xBB\xBF; note\r\n[S]\nk = v \r\n\r\n\0bin\r\xFF\n[T"s;
  EXPECT_EQ(TProfileFile(bytes).Bytes(), bytes);
}

struct Writing {
  const char* what;
  std::string before;
  std::string after;  // after writing S / k = new
};

void PrintTo(const Writing& c, std::ostream* os) {
  *os << c.what;
}

class ProfileWriting : public testing::TestWithParam<Writing> {};

TEST_P(ProfileWriting, ChangesOnlyWhatTheWriteOwns) {
  TProfileFile file(GetParam().before);
  file.WriteString("S", "k", "new");
  EXPECT_EQ(file.Bytes(), GetParam().after) << GetParam().what;
  EXPECT_EQ(file.ReadString("S", "k", "DEF"), "new") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileWriting,
    testing::Values(
        Writing{"replaced where it stands, the rest kept",
                "; c\r\n[S]\r\na=1\r\n  K = old  \r\nb=2\n",
                "; c\r\n[S]\r\na=1\r\n  K = new\r\nb=2\n"},
        Writing{"the first of a repeated key", "[S]\nk=1\nk=2\n", "[S]\nk=new\nk=2\n"},
        Writing{"added after the last key, not after blank lines",
                "[S]\r\na=1\r\n; about T\r\n\r\n[T]\r\nb=2\r\n",
                "[S]\r\na=1\r\nk=new\r\n; about T\r\n\r\n[T]\r\nb=2\r\n"},
        Writing{"added to a section without keys", "[S]\r\n\r\n[T]\r\n",
                "[S]\r\nk=new\r\n\r\n[T]\r\n"},
        Writing{"added to the first of a repeated section", "[S]\na=1\n[S]\nb=2\n",
                "[S]\na=1\nk=new\r\n[S]\nb=2\n"},
        Writing{"added after a last line without its end", "[S]\na=1", "[S]\na=1\r\nk=new\r\n"},
        Writing{"a missing section at the end", "[T]\nb=2\n", "[T]\nb=2\n[S]\r\nk=new\r\n"},
        Writing{"a missing section after a last line without its end", "[T]\nb=2",
                "[T]\nb=2\r\n[S]\r\nk=new\r\n"},
        Writing{"a new file", "", "[S]\r\nk=new\r\n"}));

TEST(ProfileFile, WritesAnEmptyTextAsAnEmptyValue) {
  TProfileFile file("[S]\nk=old\n");
  file.WriteString("S", "k", "");
  file.WriteString("S", "added", "");
  EXPECT_EQ(file.Bytes(), "[S]\nk=\nadded=\r\n");
  EXPECT_EQ(file.ReadString("S", "k", "DEF"), "");
  EXPECT_EQ(file.ReadString("S", "added", "DEF"), "");
}

TEST(ProfileFile, RefusesEntriesThatWouldSplitTheirLine) {
  const std::string before = "[S]\nk=1\n";
  TProfileFile file(before);
  EXPECT_THROW(file.WriteString("S", "k", "1\r\n[T]"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("S", "k", "a\nb"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("S", "k", "a\0b"s), std::invalid_argument);
  EXPECT_THROW(file.WriteString("S", "a=b", "1"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("S\nT", "k", "1"), std::invalid_argument);
  EXPECT_EQ(file.Bytes(), before);
}

struct BackReading {
  std::string text;
  std::optional<std::string> value;
};

void PrintTo(const BackReading& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text.substr(0, 16)) << " of " << c.text.size() << " bytes";
}

class ValueReadingBack : public testing::TestWithParam<BackReading> {};

TEST_P(ValueReadingBack, QuotesOnlyWhatReadingWouldChange) {
  const BackReading& c = GetParam();
  const auto value = ValueReadingBackAs(c.text);
  ASSERT_EQ(value, c.value);
  if (value) {
    TProfileFile file;
    file.WriteString("S", "k", *value);
    EXPECT_EQ(file.ReadString("S", "k", "DEF"), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValueReadingBack,
    testing::Values(BackReading{"/home/op/logi", "/home/op/logi"},
                    BackReading{"/a b/c\xB9", "/a b/c\xB9"}, BackReading{"", ""},
                    BackReading{"/logi ", "\"/logi \""}, BackReading{"\t/x", "\"\t/x\""},
                    BackReading{"\"q\"", "\"\"q\"\""}, BackReading{"'q'", "\"'q'\""},
                    BackReading{"\"q", "\"q"},
                    BackReading{std::string(2047, 'x'), std::string(2047, 'x')},
                    BackReading{std::string(2048, 'x'), std::nullopt},
                    BackReading{"/a\nb", std::nullopt}, BackReading{"/a\rb", std::nullopt}));

}  // namespace
}  // namespace logwer
