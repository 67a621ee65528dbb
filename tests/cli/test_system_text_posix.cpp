#include "cli/system_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/check_options.h"
#include "cli/terminal_text.h"

namespace logwer {
namespace {

TEST(SystemText, ArgumentsAreUtf8AndBecomeWindows1250) {
  EXPECT_EQ(ArgumentToCp1250("1500"), "1500");
  // z with dot above, the equals sign, the euro sign; a character the code page lacks.
  EXPECT_EQ(ArgumentToCp1250("\xC5\xBC=\xE2\x82\xAC"), "\xBF=\x80");
  EXPECT_EQ(ArgumentToCp1250("\xE6\x97\xA5"), "?");
}

TEST(SystemText, TheHourOptionsTakeWindows1250) {
  const std::vector<std::string_view> arguments = {"--start=\xC5\xBC", "--end=\xE6\x97\xA5",
                                                   "logs"};
  const auto parsed = ParseCheckOptions(arguments);
  const auto* options = std::get_if<TCheckOptions>(&parsed);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Overrides.StartTime, "\xBF");
  EXPECT_EQ(options->Overrides.EndTime, "?");
}

TEST(SystemText, FileNamesKeepTheirBytes) {
  // Already UTF-8 on disk, and not UTF-8 at all: shown as they are stored either way.
  for (const std::string name : {"SP9\xC5\x81OD.cbr",
                                 "\xA3\xF3"
                                 "d\xBC.log"}) {
    EXPECT_EQ(FileNameToUtf8(name), name);
    EXPECT_EQ(TerminalFileName(name), name);
  }
}

}  // namespace
}  // namespace logwer
