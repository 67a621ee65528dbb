#include "scoring/outputs/csv_field.h"

#include <gtest/gtest.h>

namespace logwer {
namespace {

struct TCsvCase {
  const char* Text;
  const char* Field;
};

TEST(CsvFieldTest, QuotesWhatNeedsItAndNeverLetsASpreadsheetRunAFormula) {
  const TCsvCase cases[] = {
      {"SP9XYZ", "SP9XYZ"},
      {"", ""},
      {"12345", "12345"},
      {"Kowalski, Jan", "\"Kowalski, Jan\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      // what a spreadsheet would run, from a file's name or a log's category
      {"@SUM(1+1)cmd.cbr", "\"'@SUM(1+1)cmd.cbr\""},
      {"=1+1 ALL CW LOW", "\"'=1+1 ALL CW LOW\""},
      {"+48 600", "\"'+48 600\""},
      {"-2+3", "\"'-2+3\""},
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"\t=1", "\"'\t=1\""},
      {"\r=1", "\"'\r=1\""},
      {"SP-=1", "SP-=1"},  // only the first character starts a formula
  };
  for (const TCsvCase& c : cases) {
    EXPECT_EQ(CsvField(c.Text), c.Field) << c.Text;
  }
}

}  // namespace
}  // namespace logwer
