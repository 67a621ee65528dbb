// The rules of a field beyond what it may hold: who sends it (sent-by), which of its values mean
// the same (equivalent), what a received value is checked against (check).
#include "scoring/definition/field_rules_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/definition_fault.h"

namespace logwer {
namespace {

// A layout whose last field, on both sides, is the one under test (from line 6).
std::string WithField(const std::string& field) {
  return "name = \"Test\"\n[qso]\nsent = [\"rst\", \"x\"]\nreceived = [\"rst\", \"x\"]\n"
         "[field.rst]\npattern = '\\d{3}'\n[field.x]\n" +
         field;
}

using testing::ReadFault;

TEST(FieldRulesReaderTest, ReadsWhoSendsAFieldWhatMeansTheSameAndWhatIsChecked) {
  const TContestDefinition definition = ParseContestDefinition(
      WithField("pattern = '[A-Z0-9]{1,4}'\ncompare = \"ignore-case\"\n"
                "sent-by = { country = [\"sp\", \"SQ\"], continent = \"EU\" }\n"
                "equivalent = [[\"kw\", \"1000\", \"1K\"], [\"100\", \"C\"]]\n"),
      "test.toml");
  const TExchangeField& field = definition.Fields[1];
  ASSERT_TRUE(field.SentBy.has_value());
  EXPECT_EQ(field.SentBy->Countries, std::vector<std::string>({"SP", "SQ"}));
  EXPECT_EQ(field.SentBy->Continents, std::vector<std::string>({"EU"}));
  EXPECT_EQ(field.Equivalents,
            std::vector<std::vector<std::string>>({{"KW", "1000", "1K"}, {"100", "C"}}));
  EXPECT_TRUE(definition.ReadingNeedsPlaces());

  const TContestDefinition zones = ParseContestDefinition(
      WithField("pattern = '\\d{1,2}'\ncompare = \"number\"\ncheck = \"itu-zone\"\n"), "test.toml");
  EXPECT_EQ(zones.Fields[1].Check, TFieldCheck::kItuZone);
  EXPECT_FALSE(zones.ReadingNeedsPlaces());  // the check is the cross-check's
}

struct TRefusal {
  std::string Text;
  const char* Fault;
};

TEST(FieldRulesReaderTest, RefusesAFieldRuleThatCannotHold) {
  const TRefusal cases[] = {
      {WithField("pattern = '\\d{1,4}'\ncompare = \"number\"\nequivalent = [[\"1\", \"01\"]]\n"),
       "test.toml:10: field \"x\" is compared as a number or not at all: \"equivalent\" needs "
       "compare = \"exact\" or \"ignore-case\""},
      {WithField("pattern = '[A-Z]{1,2}'\nequivalent = [\"A\", \"B\"]\n"),
       "test.toml:9: each group of \"equivalent\" must be a list of values"},
      {WithField("pattern = '[A-Z]{1,2}'\nequivalent = []\n"),
       "test.toml:9: \"equivalent\" must be a list of lists of values, as [[\"KW\", \"1000\"]]"},
      {WithField("pattern = '[A-Z]{1,2}'\nequivalent = [[\"A\"]]\n"),
       "test.toml:9: a group of \"equivalent\" must name at least two values"},
      {WithField("pattern = '[A-Z]{1,2}'\nequivalent = [[\"A\", \"B\"], [\"C\", \"A\"]]\n"),
       "test.toml:9: the value \"A\" stands twice in \"equivalent\"; a value means one thing"},
      {WithField("pattern = '[A-Z]{1,2}'\ncompare = \"ignore-case\"\n"
                 "equivalent = [[\"A\", \"a\"]]\n"),
       "test.toml:10: the value \"a\" stands twice in \"equivalent\"; a value means one thing"},
      {WithField("pattern = '[A-Z]{1,2}'\nequivalent = [[\"A\", \"ABC\"]]\n"),
       "test.toml:9: the field \"x\" never holds \"ABC\", which \"equivalent\" names"},
      {WithField("pattern = '\\d{1,2}'\ncheck = \"cq-zone\"\n"),
       "test.toml:9: field \"x\" is checked as a zone, which is a number: it needs compare = "
       "\"number\""},
      {WithField("pattern = '\\d{1,2}'\ncompare = \"number\"\ncheck = \"zone\"\n"),
       "test.toml:10: \"check\" must be one of cq-zone, itu-zone, not \"zone\""},
      {WithField("pattern = '\\d{1,2}'\nsent-by = {}\n"),
       "test.toml:9: \"sent-by\" must name who sends the field"},
      {WithField("pattern = '\\d{1,2}'\nsent-by = { country = \"SP\", zone = 15 }\n"),
       "test.toml:9: unknown key \"zone\" in \"sent-by\""},
      // where a rule stands
      {WithField("choose = [\"y\"]\n[field.y]\npattern = '\\d'\nsent-by = { country = \"SP\" }\n"),
       "test.toml:9: field \"y\" has \"sent-by\", but only a choice uses it; \"sent-by\" belongs "
       "on the field [qso] names"},
      {WithField("choose = [\"y\"]\nequivalent = [[\"1\", \"2\"]]\n[field.y]\npattern = '\\d'\n"),
       "test.toml:9: a field with \"choose\" takes its equivalent from the fields it chooses "
       "among"},
      {"name = \"Test\"\n[qso]\nsent = [\"zone\"]\nreceived = [\"rst\"]\n[field.rst]\n"
       "pattern = '\\d{3}'\n[field.zone]\npattern = '\\d{1,2}'\ncompare = \"number\"\n"
       "check = \"cq-zone\"\n",
       "test.toml:7: field \"zone\" has \"check\", but no station receives it: only a received "
       "value is checked"},
  };
  for (const TRefusal& refusal : cases) {
    EXPECT_EQ(ReadFault(refusal.Text), refusal.Fault) << refusal.Text;
  }
}

}  // namespace
}  // namespace logwer
