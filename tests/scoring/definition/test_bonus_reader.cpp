// The bonuses of a definition ([[bonus]]): for the bonus stations worked, or for the values of a
// multiplier.
#include "scoring/definition/bonus_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/definition_fault.h"

namespace logwer {
namespace {

// Ten lines, with a multiplier called "states".
constexpr const char* kBase = R"(name = "Test"
[qso]
sent = ["state"]
received = ["state"]
[field.state]
values = ["KS", "MO"]
[[multiplier]]
name = "states"
kind = "field"
field = "state"
)";

using testing::ReadFault;

TEST(BonusReaderTest, ReadsBonusStationsAndAMultipliersBonus) {
  const TContestDefinition definition = ParseContestDefinition(std::string(kBase) + R"(
[[bonus]]
name = "club station"
points = 100
calls = ["ks0ks", "W0BH"]
per = "band-mode"
when = { mode = "CW" }
[[bonus]]
name = "each state"
points = 5
multiplier = "states"
)",
                                                               "test.toml");
  ASSERT_EQ(definition.Bonuses.size(), 2U);
  const TBonus& stations = definition.Bonuses[0];
  EXPECT_EQ(stations.Points, 100U);
  EXPECT_EQ(stations.Calls, std::vector<std::string>({"KS0KS", "W0BH"}));
  EXPECT_EQ(stations.Per, TBonusPer::kBandMode);
  EXPECT_EQ(stations.When.Modes, ModeBit(TMode::kCW));
  EXPECT_FALSE(stations.Multiplier.has_value());
  EXPECT_EQ(definition.Bonuses[1].Multiplier, std::optional<std::size_t>(0));
  EXPECT_EQ(definition.Bonuses[1].Per, TBonusPer::kContest);
}

struct TRefusal {
  std::string Text;
  const char* Fault;
};

TEST(BonusReaderTest, RefusesABonusThatSaysNotWhatItCounts) {
  const std::string bonus = std::string(kBase) + "[[bonus]]\nname = \"B\"\npoints = 10\n";
  const TRefusal cases[] = {
      {bonus,
       "test.toml:11: a [[bonus]] needs \"calls\" (the bonus stations) or \"multiplier\" "
       "(a bonus for each of its values), not both"},
      {bonus + "calls = [\"KS0KS\"]\nmultiplier = \"states\"\n",
       "test.toml:11: a [[bonus]] needs \"calls\" (the bonus stations) or \"multiplier\" (a bonus "
       "for each of its values), not both"},
      {bonus + "calls = [\"KS 0KS\"]\n",
       "test.toml:14: the bonus station \"KS 0KS\" is no call sign"},
      {bonus + "calls = []\n", "test.toml:14: \"calls\" must name at least one station"},
      {bonus + "multiplier = \"counties\"\n",
       "test.toml:14: the bonus \"B\" names the multiplier \"counties\", which no [[multiplier]] "
       "is called"},
      {bonus + "multiplier = \"states\"\nper = \"band\"\n",
       "test.toml:15: a multiplier's bonus counts the multiplier's values as it counts them: it "
       "takes no \"per\""},
      {bonus + "multiplier = \"states\"\nwhen = { mode = \"CW\" }\n",
       "test.toml:15: a multiplier's bonus counts the multiplier's values as it counts them: it "
       "takes no \"when\""},
      {bonus + "calls = [\"KS0KS\"]\nper = \"mode\"\n",
       "test.toml:15: \"per\" must be one of contest, band, band-mode, not \"mode\""},
      {std::string(kBase) + "[[bonus]]\nname = \"B\"\npoints = 0\ncalls = [\"KS0KS\"]\n",
       "test.toml:13: \"points\" must be a whole number from 1 to 1000000"},
  };
  for (const TRefusal& refusal : cases) {
    EXPECT_EQ(ReadFault(refusal.Text), refusal.Fault) << refusal.Text;
  }
}

}  // namespace
}  // namespace logwer
