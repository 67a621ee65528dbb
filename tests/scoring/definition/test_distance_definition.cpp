// Tests of the definition keys of contests scored by distance and of logs in other formats:
// locator fields, [distance], the squares' and bonus multipliers, [edi] and [adif].
#include <gtest/gtest.h>

#include <string>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/definition_fault.h"

namespace logwer {
namespace {

// A contest of report and locator; more is added after [qso], what replaces stands for the
// locator field's table.
std::string Contest(const std::string& more, const std::string& locator = "kind = \"locator\"") {
  return "name = \"VHF\"\n[qso]\nsent = [\"rst\", \"locator\"]\nreceived = [\"rst\", "
         "\"locator\"]\n[field.rst]\npattern = '\\d{2,3}'\ncompare = \"ignore\"\n"
         "[field.locator]\n" +
         locator + "\n" + more;
}

using testing::ReadFault;

TEST(DistanceDefinitionTest, ReadsTheLocatorsTheDistanceAndTheTablesOfOtherFormats) {
  const TContestDefinition definition =
      ParseContestDefinition(Contest(R"(
[distance]
field = "locator"
band-multiple = { "432" = 2, "1.2G" = 3 }
[[multiplier]]
name = "squares"
kind = "square"
field = "locator"
bonus = 500
[[multiplier]]
name = "fields"
kind = "large-square"
field = "locator"
[edi]
sent = ["sent-rst", "own-locator"]
received = ["received-rst", "received-locator"]
[adif]
sent = ["RST_SENT", "my_gridsquare|MY_GRID"]
received = ["RST_RCVD", "GRIDSQUARE"]
)",
                                     "kind = \"locator\"\nlength = 6"),
                             "test.toml");
  const TExchangeField& locator = definition.Fields[1];
  EXPECT_TRUE(locator.Locator);
  EXPECT_EQ(locator.LocatorLength, 6);
  EXPECT_EQ(locator.Compare, TCompareRule::kIgnoreCase);
  ASSERT_TRUE(locator.Matcher);
  EXPECT_TRUE(locator.Matcher->Matches("jo91ab"));
  EXPECT_FALSE(locator.Matcher->Matches("JO91"));
  ASSERT_TRUE(definition.Distance);
  EXPECT_EQ(definition.Distance->Field, 1U);
  EXPECT_EQ(definition.Distance->BandMultiple[static_cast<int>(TCabrilloBand::k432)], 2U);
  EXPECT_EQ(definition.Distance->BandMultiple[static_cast<int>(TCabrilloBand::k1_2G)], 3U);
  EXPECT_EQ(definition.Distance->BandMultiple[static_cast<int>(TCabrilloBand::k2M)], 1U);
  ASSERT_EQ(definition.Multipliers.size(), 2U);
  EXPECT_EQ(definition.Multipliers[0].Kind, TMultiplierKind::kSquare);
  EXPECT_EQ(definition.Multipliers[0].Bonus, 500U);
  EXPECT_EQ(definition.Multipliers[1].Kind, TMultiplierKind::kLargeSquare);
  ASSERT_TRUE(definition.Edi);
  EXPECT_EQ(definition.Edi->Sent[1], TEdiColumn::kOwnLocator);
  EXPECT_EQ(definition.Edi->Received[1], TEdiColumn::kReceivedLocator);
  ASSERT_TRUE(definition.Adif);
  EXPECT_EQ(definition.Adif->Sent[1], (std::vector<std::string>{"MY_GRIDSQUARE", "MY_GRID"}));
  // A locator of 4 characters is taken where the length is not asked.
  const TContestDefinition squares = ParseContestDefinition(Contest(""), "test.toml");
  EXPECT_TRUE(squares.Fields[1].Matcher->Matches("JO91"));
  EXPECT_FALSE(squares.Fields[1].Matcher->Matches("JO91A"));
}

TEST(DistanceDefinitionTest, RefusesWhatCannotBeMeantNamingTheLine) {
  struct TCase {
    std::string Text;
    std::string Fault;
  };
  const TCase cases[] = {
      {Contest("", "kind = \"grid\""),
       "test.toml:9: \"kind\" must be one of locator, not \"grid\""},
      {Contest("", "kind = \"locator\"\npattern = '[A-R]{2}'"),
       "test.toml:10: a field of kind \"locator\" takes no pattern: it takes the locators AA00 "
       "to RR99XX"},
      {Contest("", "kind = \"locator\"\nlength = 5"),
       "test.toml:10: \"length\" must be 4 (a locator of 4 or 6 characters) or 6"},
      {Contest("", "kind = \"locator\"\ncompare = \"number\""),
       "test.toml:10: \"compare\" must be one of ignore-case, ignore, not \"number\""},
      {Contest("", "pattern = '[A-Z]{4}'\nlength = 6"),
       "test.toml:10: only a field of kind \"locator\" has a \"length\""},
      {Contest("[distance]\nfield = \"rst\"\n"),
       "test.toml:11: [distance] counts the km of \"rst\", which is not a locator field that both "
       "[qso] sent and received name"},
      {Contest("[distance]\nfield = \"locator\"\n", "kind = \"locator\"\ncompare = \"ignore\""),
       "test.toml:12: [distance] counts the km of \"locator\", whose values are never kept "
       "(compare = \"ignore\")"},
      {Contest("[distance]\nfield = \"locator\"\nband-multiple = { \"3cm\" = 2 }\n"),
       "test.toml:12: unknown band \"3cm\" in [distance.band-multiple]; write a band as \"bands\" "
       "does, in quotes where it holds a point: \"1.2G\" = 3"},
      {Contest("[distance]\nfield = \"locator\"\n[[points]]\npoints = 1\n"),
       "test.toml:10: a contest scored by [distance] takes no [[points]] rows"},
      {Contest("[[multiplier]]\nname = \"squares\"\nkind = \"square\"\n"),
       "test.toml:10: the multiplier \"squares\" needs \"field\", the locator field it counts"},
      {Contest("[[multiplier]]\nname = \"squares\"\nkind = \"square\"\nfield = \"rst\"\n"),
       "test.toml:13: the multiplier \"squares\" counts \"rst\", which is not a locator field of "
       "the received exchange"},
      {Contest("[[multiplier]]\nname = \"calls\"\nkind = \"call\"\nbonus = 0\n"),
       "test.toml:13: \"bonus\" must be a whole number from 1 to 100000"},
      {Contest("[edi]\nsent = [\"sent-rst\"]\nreceived = [\"received-rst\", "
               "\"received-locator\"]\n"),
       "test.toml:11: [edi] sent must name 2 entries, one for each field of [qso] sent"},
      {Contest("[edi]\nsent = [\"sent-rst\", \"received-locator\"]\nreceived = [\"received-rst\", "
               "\"received-locator\"]\n"),
       "test.toml:11: [edi] sent names \"received-locator\"; the sent side takes sent-rst, "
       "sent-number, own-locator, own-exchange"},
      {Contest("[edi]\nsent = [\"sent-rst\", \"own-locator\"]\n"),
       "test.toml:10: [edi] needs \"received\""},
      {Contest("[adif]\nsent = [\"RST_SENT\", \"MY GRID\"]\nreceived = [\"RST_RCVD\", "
               "\"GRIDSQUARE\"]\n"),
       "test.toml:11: [adif] sent names \"MY GRID\": ADIF field names hold letters, digits and _, "
       "and alternatives stand between |"},
      {Contest("[adif]\nsent = [\"RST_SENT\", \"MY_GRIDSQUARE|\"]\nreceived = [\"RST_RCVD\", "
               "\"GRIDSQUARE\"]\n"),
       "test.toml:11: [adif] sent names \"MY_GRIDSQUARE|\": ADIF field names hold letters, "
       "digits and _, and alternatives stand between |"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ReadFault(c.Text), c.Fault) << c.Text;
  }
}

}  // namespace
}  // namespace logwer
