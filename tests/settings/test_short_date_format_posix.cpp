#include <gtest/gtest.h>

#include "settings/short_date_format.h"

namespace logwer {
namespace {

// A program starts in the C locale until it calls setlocale, whatever the machine is set to.
TEST(ShortDateFormatFromLocale, TheCLocaleGivesMonthFirstWithSlashes) {
  const TShortDateFormat format = TShortDateFormat::FromLocale();
  EXPECT_EQ(format.Pattern, "mm/dd/yy");
  EXPECT_EQ(format.Separator, '/');
}

}  // namespace
}  // namespace logwer
