// Received zones held against cty.dat where the station that sent them sent no log.
#include "scoring/crosscheck/zone_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/country_file_fixture.h"

namespace logwer {
namespace {

using testing::TContestFolder;

constexpr const char* kZoneContest = R"(name = "Zones"
bands = ["80M", "40M"]
[qso]
sent = ["rst", "zone"]
received = ["rst", "zone"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.zone]
pattern = '\d{1,2}'
compare = "number"
check = "cq-zone"
)";

std::string Line(const std::string& time, const std::string& own, const std::string& sent,
                 const std::string& worked, const std::string& received) {
  return "QSO: 3510 CW 2024-04-06 " + time + " " + own + " 599 " + sent + " " + worked + " 599 " +
         received;
}

TEST(ZoneCheckTest, MakesAZoneCtyDatDoesNotGiveTheStationABustedExchange) {
  const TCountryTable countries = TCountryTable::FromText(testing::kCountryFile, "cty.dat");
  TContestFolder folder(kZoneContest);
  folder.Log("SP1AAA", {Line("1500", "SP1AAA", "15", "K1ABC", "05"),     // its prefix's zone
                        Line("1501", "SP1AAA", "15", "K6XYZ", "4"),      // one of its country's
                        Line("1502", "SP1AAA", "15", "DL1ABC", "39"),    // none of Germany's
                        Line("1503", "SP1AAA", "15", "DL0XX", "38"),     // its own entry's
                        Line("1504", "SP1AAA", "15", "XX9ABC", "99"),    // placed nowhere
                        Line("1505", "SP1AAA", "15", "SP2BBB", "33"),    // SP2BBB sent 33
                        Line("1506", "SP1AAA", "15", "GM3ABC", "15")});  // Scotland is 14
  folder.Log("SP2BBB", {Line("1505", "SP2BBB", "33", "SP1AAA", "15")});
  TCrossCheck check = folder.Run(1, {}, nullptr, &countries);
  const TZoneMismatches mismatches =
      CheckReceivedZones(folder.Logs(), folder.Definition(), folder.Names(), countries, check);
  std::vector<std::string> classes;
  for (TContactIndex c = check.LogStart[folder.LogOfFile("SP1AAA.cbr")];
       c < check.LogStart[folder.LogOfFile("SP1AAA.cbr") + 1]; ++c) {
    classes.push_back(std::string(ContactClassName(check.Classes[c])) +
                      (check.Marked(c, TCrossCheck::kCounts) ? " *" : ""));
  }
  EXPECT_EQ(classes,
            std::vector<std::string>({"unique *", "unique *", "busted-exchange", "unique *",
                                      "unique *", "confirmed *", "busted-exchange"}));
  ASSERT_EQ(mismatches.size(), 2U);
  const TZoneMismatch& germany =
      mismatches.at(folder.Check().IndexOf(folder.LogOfFile("SP1AAA.cbr"), 2));
  EXPECT_EQ(germany.Slot, 3U);
  EXPECT_EQ(germany.Received, 39U);
  EXPECT_EQ(germany.Zones, std::vector<int>({14, 38}));
}

TEST(ZoneCheckTest, ChecksNothingWhereNoFieldIsChecked) {
  const TCountryTable countries = TCountryTable::FromText(testing::kCountryFile, "cty.dat");
  std::string unchecked = kZoneContest;
  unchecked.erase(unchecked.find("check = "));
  TContestFolder folder(unchecked);
  folder.Log("SP1AAA", {Line("1502", "SP1AAA", "15", "DL1ABC", "39")});
  TCrossCheck check = folder.Run(1, {}, nullptr, &countries);
  EXPECT_FALSE(ChecksZones(folder.Definition()));
  EXPECT_TRUE(
      CheckReceivedZones(folder.Logs(), folder.Definition(), folder.Names(), countries, check)
          .empty());
  EXPECT_EQ(check.Classes[0], TContactClass::kUnique);
}

}  // namespace
}  // namespace logwer
