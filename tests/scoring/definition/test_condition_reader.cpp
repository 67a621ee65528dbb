// The conditions of points rows, multipliers and bonuses on the exchange, the zones and the two
// sides compared, and those of categories and rankings on whole logs: how they read, and every
// misuse refused with its line.
#include "scoring/definition/condition_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/definition_fault.h"

namespace logwer {
namespace {

// An exchange with every kind of field a condition may name: a zone or a society (a choice), a
// member number only some stations send, a power with values that mean the same, a report never
// compared.
constexpr const char* kExchange = R"(name = "Test"
[qso]
sent = ["rst", "exchange", "member"]
received = ["rst", "exchange", "member", "power"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.exchange]
choose = ["zone", "society"]
[field.zone]
pattern = '\d{1,2}'
compare = "number"
[field.society]
pattern = '[A-Z][A-Z0-9]{1,5}'
compare = "ignore-case"
[field.member]
pattern = '[A-Z]{2}'
compare = "ignore-case"
sent-by = { country = "SP" }
[field.power]
pattern = '\d{1,4}|K|KW|1K'
compare = "ignore-case"
equivalent = [["KW", "1000", "1K", "K"]]
[categories.permitted]
CATEGORY-POWER = ["HIGH", "LOW", "QRP"]
)";

using testing::ReadFault;

TEST(ConditionReaderTest, ReadsConditionsOnTheExchangeZonesAndBothSides) {
  const TContestDefinition definition = ParseContestDefinition(std::string(kExchange) + R"(
[[points]]
points = 1
when = { received = { zone = "07", member = ["ep", "Ab"] }, sent-has = ["member"], received-has = ["society"], same = ["zone"], different = ["member"], own-cq-zone = 15, worked-itu-zone = [28, 29] }
unless = { received = { power = "1k" } }
)",
                                                               "test.toml");
  ASSERT_EQ(definition.Points.size(), 1U);
  const TContactCondition& when = definition.Points[0].When;
  // Values as the fields compare them: numbers without their zeros, letters upper-cased, a value
  // by the first of its equivalents.
  ASSERT_EQ(when.Received.size(), 3U);
  auto valuesOf = [&](const std::string& field) {
    for (const TFieldValueCondition& condition : when.Received) {
      if (definition.Fields[condition.Field].Name == field) {
        return condition.Values;
      }
    }
    return std::vector<std::string>({"(none)"});
  };
  EXPECT_EQ(valuesOf("zone"), std::vector<std::string>({"7"}));
  EXPECT_EQ(valuesOf("member"), std::vector<std::string>({"EP", "AB"}));
  EXPECT_TRUE(valuesOf("society").empty());  // any value
  ASSERT_EQ(when.Sent.size(), 1U);
  EXPECT_EQ(definition.Fields[when.Sent[0].Field].Name, "member");
  EXPECT_EQ(when.Same.size(), 1U);
  EXPECT_EQ(when.Different.size(), 1U);
  EXPECT_EQ(when.OwnCqZones, std::vector<int>({15}));
  EXPECT_EQ(when.WorkedItuZones, std::vector<int>({28, 29}));
  ASSERT_TRUE(definition.Points[0].Unless.has_value());
  EXPECT_EQ(definition.Points[0].Unless->Received[0].Values, std::vector<std::string>({"KW"}));
}

TEST(ConditionReaderTest, ReadsConditionsOnWholeLogs) {
  const TContestDefinition definition = ParseContestDefinition(std::string(kExchange) + R"(
[[category]]
name = "SP club members, QRP"
when = { category-power = "qrp", own-country = "SP", sent = { member = "ep" } }
[[category]]
name = "Others"
[[ranking]]
name = "Continents"
by = ["category", "continent"]
unless = { in-category = "Others", own-continent = ["EU", "AS"], own-cq-zone = [14, 15] }
)",
                                                               "test.toml");
  ASSERT_EQ(definition.NamedCategories.size(), 2U);
  const TLogCondition& when = definition.NamedCategories[0].When;
  ASSERT_EQ(when.Tags.size(), 1U);
  EXPECT_EQ(when.Tags[0].Tag, "CATEGORY-POWER");
  EXPECT_EQ(when.Tags[0].Values, std::vector<std::string>({"QRP"}));
  EXPECT_EQ(when.OwnCountries, std::vector<std::string>({"SP"}));
  ASSERT_EQ(when.Sent.size(), 1U);
  EXPECT_EQ(when.Sent[0].Values, std::vector<std::string>({"EP"}));
  const TLogCondition& unless = *definition.Rankings[0].Unless;
  EXPECT_EQ(unless.Categories, std::vector<std::string>({"Others"}));
  EXPECT_EQ(unless.OwnContinents, std::vector<std::string>({"EU", "AS"}));
  EXPECT_EQ(unless.OwnCqZones, std::vector<int>({14, 15}));
}

struct TRefusal {
  std::string Text;
  const char* Fault;
};

TEST(ConditionReaderTest, RefusesAConditionThatCouldNeverMeanWhatItSays) {
  const std::string base = kExchange;
  const std::string row = base + "[[points]]\npoints = 1\n";  // the condition on line 28
  const TRefusal cases[] = {
      {row + "when = { received = { zone = 123 } }\n",
       "test.toml:28: the field \"zone\" never holds \"123\", which \"received\" names"},
      {row + "when = { received = { exchange = \"7\" } }\n",
       "test.toml:28: \"received\" names \"exchange\", which chooses among fields: name the field "
       "it chooses"},
      {row + "when = { received = { rst = \"599\" } }\n",
       "test.toml:28: \"received\" names \"rst\", whose values are never compared (compare = "
       "\"ignore\")"},
      {row + "when = { sent = { power = \"100\" } }\n",
       "test.toml:28: \"sent\" names \"power\", which is no field of the sent exchange"},
      {row + "when = { same = [\"power\"] }\n",
       "test.toml:28: \"same\" names \"power\", which is no field of both the sent and the "
       "received exchange"},
      {row + "when = { received = { zone = [] } }\n",
       "test.toml:28: \"received\" must name at least one value of \"zone\"; \"received-has\" "
       "asks for any value"},
      {row + "when = { received = {} }\n", "test.toml:28: \"received\" must name a field"},
      {row + "when = { received-has = [\"zonk\"] }\n",
       "test.toml:28: \"received-has\" names the field \"zonk\", which no [field.zonk] defines"},
      {row + "when = { own-cq-zone = 41 }\n",
       "test.toml:28: \"own-cq-zone\" must be a whole number from 1 to 40"},
      {row + "when = { worked-itu-zone = [] }\n",
       "test.toml:28: \"worked-itu-zone\" must name at least one zone"},
      {row + "unless = {}\n", "test.toml:28: \"unless\" must name a condition"},
      // on whole logs
      {base + "[[category]]\nname = \"A\"\nwhen = { CATEGORY-POWER = \"HGH\" }\n",
       "test.toml:28: \"CATEGORY-POWER\" is never \"HGH\": [categories.permitted] does not permit "
       "it"},
      {base + "[[category]]\nname = \"A\"\nwhen = { CATEGORY-MODE = [] }\n",
       "test.toml:28: \"CATEGORY-MODE\" must name at least one value"},
      {base + "[[category]]\nname = \"A\"\nwhen = { in-category = \"A\" }\n",
       "test.toml:28: unknown key \"in-category\" in \"when\""},
      {base + "[[category]]\nname = \"A\"\nwhen = { worked-country = \"SP\" }\n",
       "test.toml:28: unknown key \"worked-country\" in \"when\""},
      {base + "[[ranking]]\nname = \"R\"\nby = [\"country\"]\nwhen = { in-category = \"B\" }\n",
       "test.toml:29: \"in-category\" names \"B\", which no [[category]] is called"},
  };
  for (const TRefusal& refusal : cases) {
    EXPECT_EQ(ReadFault(refusal.Text), refusal.Fault) << refusal.Text;
  }
}

}  // namespace
}  // namespace logwer
