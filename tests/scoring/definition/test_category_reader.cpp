// The contest's own categories ([[category]]) and the rankings beside them ([[ranking]]): how
// they read, and every misuse refused with its line.
#include "scoring/definition/category_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/definition_fault.h"

namespace logwer {
namespace {

// Nine lines: a state sent, a report never compared.
constexpr const char* kBase = R"(name = "Test"
[qso]
sent = ["rst", "state"]
received = ["rst", "state"]
[field.rst]
pattern = '\d{3}'
compare = "ignore"
[field.state]
values = ["KS", "MO"]
)";

using testing::ReadFault;

TEST(CategoryReaderTest, ReadsCategoriesAndRankingsInTheirOrder) {
  const TContestDefinition definition = ParseContestDefinition(std::string(kBase) + R"(
[[category]]
name = "Kansas"
when = { sent = { state = "ks" } }
[[category]]
name = "Others"
[[ranking]]
name = "By state and overlay"
by = ["category", "sent:state", "CATEGORY-OVERLAY", "cq-zone", "itu-zone", "country", "continent"]
)",
                                                               "test.toml");
  ASSERT_EQ(definition.NamedCategories.size(), 2U);
  EXPECT_EQ(definition.NamedCategories[0].Name, "Kansas");
  EXPECT_EQ(definition.NamedCategories[0].Line, 11U);
  EXPECT_EQ(definition.NamedCategories[1].Name, "Others");
  ASSERT_EQ(definition.Rankings.size(), 1U);
  const std::vector<TRankingKey>& by = definition.Rankings[0].By;
  ASSERT_EQ(by.size(), 7U);
  EXPECT_EQ(by[0].Part, TRankingPart::kCategory);
  EXPECT_EQ(by[1].Part, TRankingPart::kSentField);
  EXPECT_EQ(definition.Fields[by[1].Field].Name, "state");
  EXPECT_EQ(by[2].Part, TRankingPart::kTag);
  EXPECT_EQ(by[2].Tag, "CATEGORY-OVERLAY");
  EXPECT_EQ(by[3].Part, TRankingPart::kCqZone);
  EXPECT_EQ(by[4].Part, TRankingPart::kItuZone);
  EXPECT_EQ(by[5].Part, TRankingPart::kCountry);
  EXPECT_EQ(by[6].Part, TRankingPart::kContinent);
}

struct TRefusal {
  std::string Text;
  const char* Fault;
};

TEST(CategoryReaderTest, RefusesACategoryOrRankingThatCannotBe) {
  const std::string base = kBase;
  const TRefusal cases[] = {
      {base + "[categories]\nresults-by = [\"CATEGORY-POWER\"]\n[[category]]\nname = \"A\"\n",
       "test.toml:12: [[category]] names the contest's categories, and [categories] results-by "
       "makes them of tags: give one or the other"},
      {base + "[[category]]\nname = \"A\"\n[[category]]\nname = \"A\"\n",
       "test.toml:12: two categories are called \"A\" (the first on line 10)"},
      {base + "[[category]]\nname = \"\"\n",
       "test.toml:10: a category's \"name\" may not be empty"},
      {base + "[[category]]\nwhen = { CATEGORY-BAND = \"ALL\" }\n",
       "test.toml:10: a [[category]] needs \"name\""},
      {base + "[[category]]\nname = \"A\"\nwhen = { own-country = \"K\", colour = \"red\" }\n",
       "test.toml:12: unknown key \"colour\" in \"when\""},
      {base + "[[ranking]]\nname = \"R\"\nby = [\"category\"]\n",
       "test.toml:12: a ranking of every log by the category alone is the categories' own "
       "tables"},
      {base + "[[ranking]]\nname = \"R\"\nby = []\n",
       "test.toml:12: \"by\" must name what the ranking groups the logs by"},
      {base + "[[ranking]]\nname = \"R\"\nby = [\"planet\"]\n",
       "test.toml:12: \"by\" takes category, country, continent, cq-zone, itu-zone, a CATEGORY-... "
       "tag or sent:FIELD, not \"planet\""},
      {base + "[[ranking]]\nname = \"R\"\nby = [\"sent:county\"]\n",
       "test.toml:12: \"by\" names the field \"county\", which no [field.county] defines"},
      {base + "[[ranking]]\nname = \"R\"\nby = [\"sent:rst\"]\n",
       "test.toml:12: \"by\" names \"rst\", which is no plain field of the sent exchange whose "
       "values are compared"},
      {base + "[[ranking]]\nby = [\"country\"]\n", "test.toml:10: a [[ranking]] needs \"name\""},
  };
  for (const TRefusal& refusal : cases) {
    EXPECT_EQ(ReadFault(refusal.Text), refusal.Fault) << refusal.Text;
  }
}

}  // namespace
}  // namespace logwer
