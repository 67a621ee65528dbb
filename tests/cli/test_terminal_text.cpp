#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace logwer {
namespace {

using namespace std::string_literals;

struct TShownCase {
  std::string Given;
  std::string Shown;
};

TEST(TerminalTextFromCp1250, ConvertsToUtf8AndDefusesControlCharacters) {
  const TShownCase cases[] = {
      {"", ""},
      {"Nieprawid\xB3owa data:", "Nieprawid\xC5\x82owa data:"},
      {"\xA5\xB9\x8C\x9C\x80", "\xC4\x84\xC4\x85\xC5\x9A\xC5\x9B\xE2\x82\xAC"},
      {"QSO:\t3512\tCW", "QSO:\t3512\tCW"},  // a tab is harmless and often in logs
      {"\x1B[2J\x1B]0;title\x07", "\xEF\xBF\xBD[2J\xEF\xBF\xBD]0;title\xEF\xBF\xBD"},
      {"a\0b\x7F"s,
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
      {"\x01", "\xEF\xBF\xBD"},
      {"QSO\x1F", "QSO\xEF\xBF\xBD"},
  };
  for (const TShownCase& c : cases) {
    EXPECT_EQ(TerminalTextFromCp1250(c.Given), c.Shown) << c.Given;
  }
}

TEST(TerminalFileName, KeepsTheFileSystemBytesButNotControlCharacters) {
  const TShownCase cases[] = {
      {"SP9LOD.cbr", "SP9LOD.cbr"},
      {"two\nlines.log", "two\xEF\xBF\xBDlines.log"},
      {"tab\t.log", "tab\xEF\xBF\xBD.log"},
      {"\x1B[31mred.cbr", "\xEF\xBF\xBD[31mred.cbr"},
  };
  for (const TShownCase& c : cases) {
    EXPECT_EQ(TerminalFileName(c.Given), c.Shown) << c.Given;
  }
}

}  // namespace
}  // namespace logwer
