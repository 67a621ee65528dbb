#include "cli/system_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace logwer {
namespace {

// The text a program receives for these characters through the ANSI functions, or nothing when
// the machine's ANSI code page lacks one of them (no best-fit look-alikes).
std::string InAnsiCodePage(const std::wstring& text) {
  BOOL lacking = FALSE;
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, nullptr, &lacking);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, ansi.data(), length, nullptr,
                      &lacking);
  return lacking ? std::string() : ansi;
}

TEST(SystemText, ArgumentsInTheAnsiCodePageBecomeWindows1250) {
  EXPECT_EQ(ArgumentToCp1250("1500"), "1500");
  const std::string zDotAbove = InAnsiCodePage(L"\u017C=");
  if (zDotAbove.empty()) {
    GTEST_SKIP() << "the ANSI code page has no z with dot above";
  }
  EXPECT_EQ(ArgumentToCp1250(zDotAbove), "\xBF=");
}

TEST(SystemText, ACharacterWindows1250LacksBecomesAQuestionMark) {
  // Whatever the ANSI code page, U+00C5 (A with ring above) is not in Windows-1250.
  const std::string ring = InAnsiCodePage(L"\u00C5");
  if (ring.empty()) {
    GTEST_SKIP() << "the ANSI code page has no A with ring above";
  }
  EXPECT_EQ(ArgumentToCp1250(ring), "?");
}

TEST(SystemText, FileNamesInTheAnsiCodePageAreShownAsUtf8) {
  EXPECT_EQ(FileNameToUtf8("SP9LOD.cbr"), "SP9LOD.cbr");
  const std::string name = InAnsiCodePage(L"\u00F3.log");
  if (name.empty()) {
    GTEST_SKIP() << "the ANSI code page has no o with acute";
  }
  EXPECT_EQ(FileNameToUtf8(name), "\xC3\xB3.log");
}

}  // namespace
}  // namespace logwer
