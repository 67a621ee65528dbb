#include "winui/date_picker_format.h"

#include <gtest/gtest.h>

namespace logwer {
namespace {

struct TFormatCase {
  TShortDateFormat Format;
  std::wstring Picker;
};

class DatePickerFormatTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(DatePickerFormatTest, ShowsDateAsWritten) {
  EXPECT_EQ(DatePickerFormat(GetParam().Format), GetParam().Picker);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DatePickerFormatTest,
    ::testing::Values(TFormatCase{{"m/d/yy", '/'}, L"M'/'d'/'yy"},
                      TFormatCase{{"yyyy-mm-dd", '-'}, L"yyyy'-'MM'-'dd"},
                      // "/" is the separator, whatever it is; other characters stand as they are.
                      TFormatCase{{"dd/mm/yyyy", '.'}, L"dd'.'MM'.'yyyy"},
                      TFormatCase{{"dd-mm-yy", '.'}, L"dd'-'MM'-'yy"},
                      TFormatCase{{"d mmmm yyyy", ' '}, L"d' 'MMMM' 'yyyy"},
                      // Characters side by side are quoted together.
                      TFormatCase{{"dddddd, d.MM.y", '.'}, L"dddd', 'd'.'MM'.'yy"},
                      // An apostrophe is written twice within the quotes.
                      TFormatCase{{"yyy'mm", '/'}, L"yyyy''''MM"},
                      TFormatCase{{"'dd mm' yy", '/'}, L"''''dd' 'MM''' 'yy"},
                      // A separator beyond ASCII, in the program's code page.
                      TFormatCase{{"dd/mm/yyyy", '\xB7'}, L"dd'\u00B7'MM'\u00B7'yyyy"}));

}  // namespace
}  // namespace logwer
