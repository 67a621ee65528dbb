#include "cli/system_text.h"

#include <gtest/gtest.h>

#include <string>

namespace logwer {
namespace {

// The arguments arrive in UTF-8, whatever the ANSI code page could spell.
TEST(SystemText, ArgumentsBecomeWindows1250) {
  EXPECT_EQ(ArgumentToCp1250("1500"), "1500");
  EXPECT_EQ(ArgumentToCp1250("\xC5\xBC="), "\xBF=");  // z with dot above
  // U+00C5 (A with ring above) is not in Windows-1250.
  EXPECT_EQ(ArgumentToCp1250("\xC3\x85"), "?");
}

// A name is shown as the system spells it, Cyrillic and all; a lone surrogate, which the
// terminal could not show, as the replacement character.
TEST(SystemText, FileNamesAreShownAsTheSystemSpellsThem) {
  EXPECT_EQ(FileNameToUtf8("SP9LOD.cbr"), "SP9LOD.cbr");
  EXPECT_EQ(FileNameToUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA.log"), "\xC5\x81\xC3\xB3\x64\xC5\xBA.log");
  EXPECT_EQ(FileNameToUtf8("\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log"),
            "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log");
  EXPECT_EQ(FileNameToUtf8("x\xED\xA0\xBD.log"), "x\xEF\xBF\xBD.log");
}

}  // namespace
}  // namespace logwer
