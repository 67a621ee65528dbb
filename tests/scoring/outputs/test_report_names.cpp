#include "scoring/outputs/report_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logwer {
namespace {

TParsedLog Log(const std::string& call, const std::string& fileName = "log.cbr") {
  TParsedLog log;
  log.Call = call;
  log.FileName = fileName;
  return log;
}

TEST(ReportNamesTest, NamesEachReportAfterItsCallAndNeverOutsideTheFolder) {
  TReportNames names;
  const std::vector<std::pair<TParsedLog, std::string>> cases = {
      {Log("SP9XYZ"), "SP9XYZ.txt"},
      {Log("SP9XYZ/P"), "SP9XYZ-P.txt"},
      {Log("sp9xyz"), "sp9xyz-2.txt"},  // one station twice: letter case aside, the same name
      {Log("SP9XYZ"), "SP9XYZ-3.txt"},
      {Log("", "moja lista.log"), "moja-lista.txt"},
      {Log("", "../../etc/passwd.log"), "------etc-passwd.txt"},
      {Log("", ".log"), "-log.txt"},
      {Log("", "CON.log"), "CON_.txt"},
      {Log("", "com1.cbr"), "com1_.txt"},
      {Log("", "COM10.cbr"), "COM10.txt"},
      {Log("", "\xB3\xF3\xE6.log"), "---.txt"},
  };
  for (const auto& [log, name] : cases) {
    EXPECT_EQ(names.Next(log), name) << log.Call << " " << log.FileName;
  }
}

// Many logs of one call, and calls whose names the numbers of another's would take.
TEST(ReportNamesTest, NumbersManyLogsOfOneCallInTheOrderTheyCome) {
  TReportNames names;
  EXPECT_EQ(names.Next(Log("SP9XYZ/3")), "SP9XYZ-3.txt");
  for (int n = 1; n <= 20000; ++n) {
    const std::string expected =
        n == 1 ? "SP9XYZ.txt" : "SP9XYZ-" + std::to_string(n < 3 ? n : n + 1) + ".txt";
    ASSERT_EQ(names.Next(Log(n % 2 == 0 ? "sp9xyz" : "SP9XYZ")),
              n % 2 == 0 ? "sp9xyz" + expected.substr(6) : expected)
        << n;
  }
  EXPECT_EQ(names.Next(Log("SP9XYZ/20001")), "SP9XYZ-20001-2.txt");
  EXPECT_EQ(names.Next(Log("SP9XYZ/20003")), "SP9XYZ-20003.txt");
  EXPECT_EQ(names.Next(Log("SP9XYZ")), "SP9XYZ-20002.txt");
  EXPECT_EQ(names.Next(Log("SP9XYZ")), "SP9XYZ-20004.txt");
}

}  // namespace
}  // namespace logwer
