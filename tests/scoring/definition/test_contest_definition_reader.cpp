#include "scoring/definition/contest_definition_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "checking/system/io_error.h"
#include "scoring/data_files/source_error.h"
#include "scoring/definition/definition_fault.h"
#include "scoring/definition/utc_minute.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

// The smallest definition there is; the refused ones below are this with one fault.
constexpr const char* kSmallest = R"(name = "Test"
[qso]
sent = ["rst"]
received = ["rst"]
[field.rst]
pattern = '\d{3}'
)";

using testing::ReadFault;

TEST(ContestDefinitionReaderTest, ReadsEveryPartOfADefinition) {
  const TContestDefinition definition = ParseContestDefinition(R"(
name = "Test Contest"
rules = "https://example.org/rules"
bands = ["80M", "40m"]
modes = ["CW", "SSB"]

[[period]]
start = 2025-04-06T08:00:00Z
end = 2025-04-06T10:00:00Z
[[period]]
start = 2025-04-05T15:00:00+02:00
end = 2025-04-05T16:00:00

[qso]
sent = ["rst", "exchange"]
received = ["rst", "exchange"]
transmitter-id = "none"
trailing = "ignore"

[field.rst]
pattern = '[1-5][1-9][1-9]?'
compare = "ignore"
[field.exchange]
glued = true
choose = [
  { field = "province", when = { country = ["SP", "so"] }, unless = { continent = "AS" } },
  "serial",
]
[field.province]
values = ["k", "B"]
compare = "ignore-case"
[field.serial]
pattern = '\d{1,4}'
compare = "number"

[dupes]
scope = "contest"
repeat-after = 30
repeat-of-uncounted = "counts"
[cross-check]
tolerance = 3
min-appearances = 2
same-mode = false
count-uniques = false
miscopy-loses = "both"
count-no-log = false
clock-offset = "none"
[penalties]
nil = 2
busted-call = 1.5

[[points]]
when = { own-country = "SP", worked-continent = ["EU"], band = "80M", mode = "CW", relation = "other-country" }
unless = { worked-country = "SP" }
points = 3
[[points]]
points = 1

[[multiplier]]
name = "provinces"
kind = "field"
field = "province"
per = "band"
[[multiplier]]
name = "prefixes"
kind = "prefix"

[score]
per-band = true

[categories]
results-by = ["category-operator"]
[categories.permitted]
CATEGORY-OPERATOR = ["single-op", "MULTI-OP"]
)",
                                                               "test.toml");
  EXPECT_EQ(definition.Name, "Test Contest");
  EXPECT_EQ(definition.Rules, "https://example.org/rules");
  EXPECT_EQ(definition.SourceFile, "test.toml");
  EXPECT_EQ(definition.Bands, BandBit(TCabrilloBand::k80M) | BandBit(TCabrilloBand::k40M));
  EXPECT_EQ(definition.Modes, ModeBit(TMode::kCW) | ModeBit(TMode::kPH));

  // In time order, in UTC: 15:00+02:00 is 13:00 UTC, a time without offset is UTC.
  ASSERT_EQ(definition.Periods.size(), 2U);
  EXPECT_EQ(definition.Periods[0].Start, *UtcMinute(2025, 4, 5, 13, 0));
  EXPECT_EQ(definition.Periods[0].End, *UtcMinute(2025, 4, 5, 16, 0));
  EXPECT_EQ(definition.Periods[1].Start, *UtcMinute(2025, 4, 6, 8, 0));

  // Fields in the order of the file.
  ASSERT_EQ(definition.Fields.size(), 4U);
  const TExchangeField& exchange = definition.Fields[1];
  EXPECT_EQ(exchange.Name, "exchange");
  EXPECT_TRUE(exchange.Glued);
  ASSERT_EQ(exchange.Choices.size(), 2U);
  EXPECT_EQ(definition.Fields[exchange.Choices[0].Field].Name, "province");
  EXPECT_EQ(exchange.Choices[0].When.Countries, (std::vector<std::string>{"SP", "SO"}));
  ASSERT_TRUE(exchange.Choices[0].Unless);
  EXPECT_EQ(exchange.Choices[0].Unless->Continents, (std::vector<std::string>{"AS"}));
  EXPECT_EQ(definition.Fields[exchange.Choices[1].Field].Name, "serial");
  EXPECT_TRUE(exchange.Choices[1].When.Empty());
  EXPECT_EQ(definition.Fields[2].Values, (std::vector<std::string>{"B", "K"}));
  EXPECT_EQ(definition.Fields[2].Compare, TCompareRule::kIgnoreCase);
  EXPECT_EQ(definition.Fields[3].Compare, TCompareRule::kNumber);
  EXPECT_EQ(definition.Fields[0].Compare, TCompareRule::kIgnore);

  EXPECT_EQ(definition.Layout.Sent, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(definition.Layout.Received, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(definition.Layout.Transmitter, TTransmitterId::kNone);
  EXPECT_EQ(definition.SlotCount(), 4U);

  EXPECT_EQ(definition.Dupes.Scope, TDupeScope::kContest);
  EXPECT_EQ(definition.Dupes.RepeatAfter, 30U);
  EXPECT_EQ(definition.CrossCheck.Tolerance, 3U);
  EXPECT_EQ(definition.CrossCheck.MinAppearances, 2U);
  EXPECT_FALSE(definition.CrossCheck.SameMode);
  EXPECT_FALSE(definition.CrossCheck.CountUniques);
  EXPECT_EQ(definition.Dupes.RepeatOfUncounted, TRepeatOfUncounted::kCounts);
  EXPECT_EQ(definition.CrossCheck.MiscopyLoses, TMiscopyLoses::kBoth);
  EXPECT_FALSE(definition.CrossCheck.CountNoLog);
  EXPECT_EQ(definition.CrossCheck.ClockOffsets, TClockOffsets::kNone);
  EXPECT_EQ(definition.Layout.Trailing, TTrailingField::kIgnore);
  EXPECT_EQ(definition.Penalties[static_cast<int>(TErrorClass::kNotInLog)], 2.0);
  EXPECT_EQ(definition.Penalties[static_cast<int>(TErrorClass::kBustedCall)], 1.5);
  EXPECT_EQ(definition.Penalties[static_cast<int>(TErrorClass::kDupe)], 0.0);

  ASSERT_EQ(definition.Points.size(), 2U);
  const TPointsRow& row = definition.Points[0];
  EXPECT_EQ(row.Points, 3U);
  EXPECT_EQ(row.When.OwnCountries, (std::vector<std::string>{"SP"}));
  EXPECT_EQ(row.When.WorkedContinents, (std::vector<std::string>{"EU"}));
  EXPECT_EQ(row.When.Bands, BandBit(TCabrilloBand::k80M));
  EXPECT_EQ(row.When.Modes, ModeBit(TMode::kCW));
  EXPECT_EQ(row.When.Relation, TRelation::kOtherCountry);
  ASSERT_TRUE(row.Unless);
  EXPECT_EQ(row.Unless->WorkedCountries, (std::vector<std::string>{"SP"}));
  EXPECT_EQ(definition.Points[1].When.Bands, kAllBands);
  EXPECT_FALSE(definition.Points[1].Unless);

  ASSERT_EQ(definition.Multipliers.size(), 2U);
  EXPECT_EQ(definition.Multipliers[0].Kind, TMultiplierKind::kField);
  EXPECT_EQ(definition.Multipliers[0].Field, 2U);
  EXPECT_TRUE(definition.Multipliers[0].PerBand);
  EXPECT_EQ(definition.Multipliers[1].Kind, TMultiplierKind::kPrefix);
  EXPECT_FALSE(definition.Multipliers[1].PerBand);
  EXPECT_TRUE(definition.ScorePerBand);

  EXPECT_EQ(definition.ResultsBy, (std::vector<std::string>{"CATEGORY-OPERATOR"}));
  const TCategoryTag* operatorTag = definition.CategoryTag("CATEGORY-OPERATOR");
  ASSERT_NE(operatorTag, nullptr);
  EXPECT_EQ(operatorTag->Values, (std::vector<std::string>{"SINGLE-OP", "MULTI-OP"}));
}

TEST(ContestDefinitionReaderTest, LeavesWhatADefinitionDoesNotSayAtItsDefaults) {
  const TContestDefinition definition = ParseContestDefinition(kSmallest, "test.toml");
  EXPECT_TRUE(definition.Periods.empty());
  EXPECT_EQ(definition.Bands, kAllBands);
  EXPECT_EQ(definition.Modes, kAllModes);
  EXPECT_EQ(definition.Fields[0].Compare, TCompareRule::kExact);
  EXPECT_EQ(definition.Layout.Transmitter, TTransmitterId::kOptional);
  EXPECT_EQ(definition.Dupes.Scope, TDupeScope::kBand);
  EXPECT_EQ(definition.Dupes.RepeatAfter, 0U);
  EXPECT_EQ(definition.CrossCheck.Tolerance, 5U);
  EXPECT_EQ(definition.CrossCheck.MinAppearances, 1U);
  EXPECT_TRUE(definition.CrossCheck.SameMode);
  EXPECT_EQ(definition.Dupes.RepeatOfUncounted, TRepeatOfUncounted::kDupe);
  EXPECT_EQ(definition.CrossCheck.MiscopyLoses, TMiscopyLoses::kMiscopier);
  EXPECT_TRUE(definition.CrossCheck.CountNoLog);
  EXPECT_EQ(definition.CrossCheck.ClockOffsets, TClockOffsets::kEstimate);
  EXPECT_EQ(definition.Layout.Trailing, TTrailingField::kRefuse);
  for (const double penalty : definition.Penalties) {
    EXPECT_EQ(penalty, 0.0);
  }
  EXPECT_TRUE(definition.Points.empty());
  EXPECT_TRUE(definition.Multipliers.empty());
  EXPECT_TRUE(definition.Categories.empty());
  EXPECT_EQ(definition.Countries, TCountryList::kDxccAndWae);
  EXPECT_EQ(ParseContestDefinition("country-list = \"dxcc\"\n" + std::string(kSmallest), "t.toml")
                .Countries,
            TCountryList::kDxcc);
}

struct TRefusal {
  std::string Text;
  const char* Fault;
};

// Each definition is refused whole, with the file, the line and what is wrong.
TEST(ContestDefinitionReaderTest, RefusesABadDefinitionNamingTheLineAndTheFault) {
  const std::string smallest = kSmallest;
  const TRefusal cases[] = {
      // TOML itself
      {smallest + "oops\n",
       "test.toml:7: Error while parsing key-value pair: expected '=', saw "
       "'\\n'"},
      {"name = \"x\"\nname = \"y\"\n",
       "test.toml:2: Error while parsing key-value pair: cannot "
       "redefine existing string 'name'"},
      // keys and types
      {smallest + "colour = \"red\"\n", "test.toml:7: unknown key \"colour\" in [field.rst]"},
      {"nmae = \"Test\"\n" + smallest, "test.toml:1: unknown key \"nmae\" in the definition"},
      {"name = 3\n[qso]\nsent = []\nreceived = []\n",
       "test.toml:1: \"name\" must be a text in quotes"},
      {"[qso]\nsent = []\nreceived = []\n", "test.toml:1: the definition needs \"name\""},
      {"name = \"Test\\nContest\"\n" + smallest.substr(smallest.find('\n') + 1),
       "test.toml:1: \"name\" must be one line without control characters"},
      {smallest + "[dupes]\nrepeat-after = \"30\"\n",
       "test.toml:8: \"repeat-after\" must be a whole number from 0 to 100000"},
      {smallest + "[cross-check]\ntolerance = -1\n",
       "test.toml:8: \"tolerance\" must be a whole number from 0 to 1440"},
      {smallest + "[cross-check]\nsame-mode = \"yes\"\n",
       "test.toml:8: \"same-mode\" must be true or false"},
      {smallest + "[penalties]\nnil = -2\n",
       "test.toml:8: \"nil\" must be a number from 0 to 1000"},
      {smallest + "[penalties]\nnil-2 = 2\n", "test.toml:8: unknown key \"nil-2\" in [penalties]"},
      {"country-list = \"wae\"\n" + smallest,
       "test.toml:1: \"country-list\" must be one of dxcc-wae, dxcc, not \"wae\""},
      {smallest + "[dupes]\nscope = \"mode\"\n",
       "test.toml:8: \"scope\" must be one of band, band-mode, contest, not \"mode\""},
      {smallest + "[dupes]\nrepeat-of-uncounted = \"count\"\n",
       "test.toml:8: \"repeat-of-uncounted\" must be one of dupe, counts, not \"count\""},
      {smallest + "[cross-check]\nmiscopy-loses = \"neither\"\n",
       "test.toml:8: \"miscopy-loses\" must be one of miscopier, both, not \"neither\""},
      {smallest + "[cross-check]\ncount-no-log = \"no\"\n",
       "test.toml:8: \"count-no-log\" must be true or false"},
      {smallest + "[cross-check]\nclock-offset = 5\n",
       "test.toml:8: \"clock-offset\" must be a text in quotes"},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"]\ntrailing = \"drop\"\n"
       "[field.rst]\npattern = '\\d{3}'\n",
       "test.toml:5: \"trailing\" must be one of refuse, ignore, not \"drop\""},
      {smallest + "[points]\npoints = 1\n",
       "test.toml:7: \"points\" must be tables, written as [[points]]"},
      {smallest + "[[points]]\nwhen = { own-country = \"SP\" }\n",
       "test.toml:7: a [[points]] row needs \"points\""},
      {smallest + "[[points]]\npoints = 1\nwhen = { own-contry = \"SP\" }\n",
       "test.toml:9: unknown key \"own-contry\" in \"when\""},
      {smallest + "[[points]]\npoints = 1\nwhen = { relation = \"near\" }\n",
       "test.toml:9: \"relation\" must be one of same-country, other-country, same-continent, "
       "other-continent, same-cq-zone, other-cq-zone, same-itu-zone, other-itu-zone, not "
       "\"near\""},
      {smallest + "[[points]]\npoints = 1\nwhen = { worked-continent = \"EUR\" }\n",
       "test.toml:9: unknown continent \"EUR\"; the continents are EU, AS, AF, NA, SA, OC and AN"},
      // bands, modes, periods
      {"bands = [\"80M\", \"11M\"]\n" + smallest,
       "test.toml:1: unknown band \"11M\"; the bands are 160M, 80M, 40M, 30M, 20M, 17M, 15M, 12M, "
       "10M, 6M, 4M, 2M, 222, 432, 902, 1.2G, 2.3G, 3.4G, 5.7G, 10G, 24G, 47G, 75G, 122G, 134G, "
       "241G, LIGHT"},
      {"bands = []\n" + smallest, "test.toml:1: \"bands\" must name at least one band"},
      {"modes = [\"CW\", \"FT8\"]\n" + smallest,
       "test.toml:1: unknown mode \"FT8\"; the modes are CW, PH, FM, RY and DG (SSB, USB, LSB and "
       "AM are PH)"},
      {smallest + "[[period]]\nstart = 2025-04-05\nend = 2025-04-06T15:00:00Z\n",
       "test.toml:8: \"start\" must be a date and a time in UTC, as 2025-04-05T15:00:00Z"},
      {smallest + "[[period]]\nstart = 2025-04-05T15:00:30Z\nend = 2025-04-06T15:00:00Z\n",
       "test.toml:8: \"start\" must be a whole minute: the log's times have no seconds"},
      {smallest + "[[period]]\nstart = 2025-04-06T15:00:00Z\nend = 2025-04-05T15:00:00Z\n",
       "test.toml:7: the period ends before it starts"},
      {smallest + "[[period]]\nstart = 2025-04-05T15:00:00Z\nend = 2025-04-05T17:00:00Z\n"
                  "[[period]]\nstart = 2025-04-05T16:00:00Z\nend = 2025-04-05T18:00:00Z\n",
       "test.toml:10: two periods overlap"},
      {smallest + "[[period]]\nstart = 2025-04-05T15:00:00Z\n",
       "test.toml:7: a [[period]] needs \"end\""},
      // fields and patterns
      {smallest + "[field.serial]\npattern = '(\\d{1,4}'\n",
       "test.toml:8: the pattern \"(\\d{1,4}\" of field \"serial\": a '(' without its ')' (at "
       "character 1)"},
      {smallest + "[field.serial]\npattern = '\\d*'\n",
       "test.toml:8: the pattern \"\\d*\" of field \"serial\" matches an empty value, which a log "
       "cannot hold"},
      {smallest + "[field.serial]\npattern = '\\d+[A-Z]?'\ncompare = \"number\"\n",
       "test.toml:9: field \"serial\" is compared as a number, but its pattern or values allow "
       "more than digits"},
      {smallest + "[field.serial]\ncompare = \"number\"\n",
       "test.toml:7: field \"serial\" needs a \"pattern\", \"values\" or \"choose\""},
      {smallest + "[field.zone]\npattern = '\\d\\d'\nvalues = [\"01\", \"1A\"]\n",
       "test.toml:9: the value \"1A\" does not match the field's pattern \"\\d\\d\""},
      {smallest + "[field.zone]\nvalues = [\"E U\"]\n",
       "test.toml:8: the value \"E U\" may hold only ASCII characters other than the blank"},
      {smallest + "[field.zone]\nvalues = []\n",
       "test.toml:8: \"values\" must list at least one "
       "value"},
      {smallest + "[field.zone]\npattern = '\\d\\d'\ncompare = \"numeric\"\n",
       "test.toml:9: \"compare\" must be one of exact, ignore-case, number, ignore, not "
       "\"numeric\""},
      {smallest + "[field.\"2nd\"]\npattern = '\\d'\n",
       "test.toml:7: the field name \"2nd\" must begin with a letter and hold only letters, "
       "digits, - and _"},
      {smallest + "[field.either]\nchoose = [\"rst\"]\npattern = '\\d'\n",
       "test.toml:9: a field with \"choose\" takes its pattern from the fields it chooses among"},
      {smallest + "[field.either]\nchoose = []\n",
       "test.toml:8: \"choose\" must list the fields to choose among"},
      {smallest + "[field.either]\nchoose = [\"zone\"]\n",
       "test.toml:8: a choice of field \"either\" names the field \"zone\", which no [field.zone] "
       "defines"},
      {smallest + "[field.either]\nchoose = [\"other\"]\n[field.other]\nchoose = [\"rst\"]\n",
       "test.toml:8: field \"other\" chooses among fields itself; a choice names plain fields"},
      {smallest + "[field.either]\nchoose = [{ field = \"rst\", unless = {} }]\n",
       "test.toml:8: \"unless\" must name a condition"},
      {smallest + "[field.either]\nchoose = [{ field = \"rst\", when = { zone = 5 } }]\n",
       "test.toml:8: unknown key \"zone\" in \"when\""},
      // the layout
      {"name = \"Test\"\n[field.rst]\npattern = '\\d{3}'\n",
       "test.toml:1: the definition needs "
       "\"qso\""},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\n[field.rst]\npattern = '\\d{3}'\n",
       "test.toml:2: [qso] needs \"received\""},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rts\"]\n[field.rst]\n"
       "pattern = '\\d{3}'\n",
       "test.toml:4: [qso] received names the field \"rts\", which no [field.rts] defines"},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\", \"rst\"]\nreceived = []\n[field.rst]\n"
       "pattern = '\\d{3}'\n",
       "test.toml:3: the field \"rst\" stands twice in \"sent\""},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = []\n[field.rst]\n"
       "pattern = '\\d{3}'\nglued = true\n",
       "test.toml:3: the field \"rst\" is glued, but it is the first of \"sent\": only a call "
       "stands before it"},
      {smallest + "[field.serial]\npattern = '\\d+'\n",
       "test.toml:7: field \"serial\" is defined, but neither [qso] nor a choice uses it"},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\", \"x\"]\nreceived = []\n[field.rst]\n"
       "pattern = '\\d{3}'\n[field.x]\nchoose = [\"y\"]\n[field.y]\npattern = 'A'\nglued = true\n",
       "test.toml:9: field \"y\" is glued, but only a choice uses it; \"glued\" belongs on the "
       "field [qso] names"},
      {smallest + "[qso.extra]\n", "test.toml:7: unknown key \"extra\" in [qso]"},
      {smallest + "[qso]\n",
       "test.toml:7: Error while parsing table header: cannot redefine "
       "existing table 'qso'"},
      {"name = \"Test\"\n[qso]\nsent = []\nreceived = []\ntransmitter-id = \"two\"\n[field]\n",
       "test.toml:6: [field] defines no field"},
      // multipliers and categories
      {smallest + "[[multiplier]]\nname = \"zones\"\nkind = \"field\"\n",
       "test.toml:7: a multiplier of kind \"field\" needs \"field\""},
      {smallest + "[[multiplier]]\nname = \"zones\"\nkind = \"zone\"\n",
       "test.toml:9: \"kind\" must be one of field, country, prefix, call, large-square, square, "
       "not \"zone\""},
      {smallest + "[[multiplier]]\nname = \"countries\"\nkind = \"country\"\nfield = \"rst\"\n",
       "test.toml:10: only a multiplier of kind \"field\" names a field"},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\", \"serial\"]\nreceived = [\"rst\"]\n"
       "[field.rst]\npattern = '\\d{3}'\n[field.serial]\npattern = '\\d+'\n"
       "[[multiplier]]\nname = \"serials\"\nkind = \"field\"\nfield = \"serial\"\n",
       "test.toml:12: the multiplier \"serials\" counts \"serial\", which is not a plain field of "
       "the received exchange"},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"]\n"
       "[field.rst]\npattern = '\\d{3}'\ncompare = \"ignore\"\n"
       "[[multiplier]]\nname = \"reports\"\nkind = \"field\"\nfield = \"rst\"\n",
       "test.toml:11: the multiplier \"reports\" counts \"rst\", whose values are never compared "
       "(compare = \"ignore\")"},
      {smallest + "[[multiplier]]\nname = \"zones\"\nkind = \"call\"\nper = \"day\"\n",
       "test.toml:10: \"per\" must be one of band, contest, not \"day\""},
      {smallest + "[categories]\nresults-by = [\"OPERATORS\"]\n",
       "test.toml:8: the tag \"OPERATORS\" is no category: category tags are CATEGORY and "
       "CATEGORY-..."},
      {smallest + "[categories.permitted]\nCATEGORY-MODE = []\n",
       "test.toml:8: \"CATEGORY-MODE\" must permit at least one value"},
      {smallest + "[categories.permitted]\nCATEGORY-OPERATOR = [\"SOLO\", \"\u00D3\"]\n",
       "test.toml:8: the value \"\xC3\x93\" may hold only ASCII characters"},
      {smallest + "[categories]\norder = 1\n",
       "test.toml:8: unknown key \"order\" in "
       "[categories]"},
  };
  for (const TRefusal& c : cases) {
    EXPECT_EQ(ReadFault(c.Text), c.Fault) << c.Text;
  }
}

// The transmitter id some categories need, the rules in both languages, and the entry that
// decides which contacts score.
TEST(ContestDefinitionReaderTest, ReadsTheTransmitterIdOfSomeCategoriesTheRulesAndTheEntry) {
  const std::string layout =
      "[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"]\n"
      "transmitter-id = { required-for = [{ CATEGORY-OPERATOR = \"MULTI-OP\", "
      "CATEGORY-TRANSMITTER = [\"TWO\", \"unlimited\"] }, { CATEGORY-STATION = \"HQ\" }] }\n"
      "[field.rst]\npattern = '\\d{3}'\n";
  const TContestDefinition definition = ParseContestDefinition(
      "name = \"Test\"\nrules = { en = \"The rules\", pl = \"Regulamin\" }\n" + layout +
          "[score]\nentry = [\"band\", \"mode\"]\n",
      "test.toml");
  EXPECT_EQ(definition.Rules, "The rules");
  EXPECT_EQ(definition.RulesPolish, "Regulamin");
  EXPECT_TRUE(definition.EntryBand);
  EXPECT_TRUE(definition.EntryMode);
  EXPECT_EQ(definition.Layout.Transmitter, TTransmitterId::kOptional);
  const auto& required = definition.Layout.TransmitterRequiredFor;
  ASSERT_EQ(required.size(), 2U);
  ASSERT_EQ(required[0].size(), 2U);
  EXPECT_EQ(required[0][1].Tag, "CATEGORY-TRANSMITTER");
  EXPECT_EQ(required[0][1].Values, std::vector<std::string>({"TWO", "UNLIMITED"}));
  EXPECT_EQ(required[1][0].Tag, "CATEGORY-STATION");

  const std::string smallest = kSmallest;
  const TRefusal cases[] = {
      {"name = \"Test\"\nrules = { en = \"The rules\" }\n" + smallest.substr(14),
       "test.toml:2: \"rules\" needs \"pl\""},
      {"name = \"Test\"\nrules = { en = \"a\", pl = \"b\", de = \"c\" }\n" + smallest.substr(14),
       "test.toml:2: unknown key \"de\" in \"rules\""},
      {smallest + "[score]\nentry = [\"power\"]\n",
       "test.toml:8: \"entry\" names what of the entry decides which contacts score: band "
       "(CATEGORY-BAND) or mode (CATEGORY-MODE), not \"power\""},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"]\n"
       "transmitter-id = { required-for = [] }\n[field.rst]\npattern = '\\d{3}'\n",
       "test.toml:5: \"required-for\" must name a category"},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"]\n"
       "transmitter-id = { required-for = { OPERATORS = \"2\" } }\n[field.rst]\n"
       "pattern = '\\d{3}'\n",
       "test.toml:5: unknown key \"OPERATORS\" in \"required-for\""},
      {"name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"]\n"
       "transmitter-id = { when = { CATEGORY-TRANSMITTER = \"TWO\" } }\n[field.rst]\n"
       "pattern = '\\d{3}'\n",
       "test.toml:5: \"transmitter-id\" needs \"required-for\""},
  };
  for (const TRefusal& c : cases) {
    EXPECT_EQ(ReadFault(c.Text), c.Fault) << c.Text;
  }
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// What the TOML reader is not safe on is refused before it reads a byte: texts that are no UTF-8
// or hold control characters, characters beyond ASCII outside quotes, and values nested deeper
// than any definition needs, which would make it recurse without end. Small files, every one.
TEST(ContestDefinitionReaderTest, RefusesTextsTheTomlReaderIsNotSafeOn) {
  const std::string smallest = kSmallest;
  const char* const deep =
      "test.toml:7: a value nested more than 64 deep (the parts of its "
      "table's name and of its key, and the lists and inline tables around "
      "it); a contest definition needs a few";
  const std::string deep1 = "test.toml:1" + std::string(deep).substr(11);
  const TRefusal cases[] = {
      {"\xcc\xaa",
       "test.toml:1: a character beyond ASCII outside quotes: TOML takes them only in "
       "texts in quotes and in comments"},
      {"[\x02",
       "test.toml:1: a control character (0x02): a contest definition holds no control "
       "characters but tabs and line ends"},
      {"name = \"Test\"\nrules = \"A\x7F\"\n",
       "test.toml:2: a control character (0x7F): a contest definition holds no control "
       "characters but tabs and line ends"},
      {"# \xC2\x85\n",
       "test.toml:1: a control character (U+0085): a contest definition holds "
       "no control characters but tabs and line ends"},
      {"name = \"Zawody \xB3\xF3\"\n",
       "test.toml:1: not UTF-8 text: the byte 0xB3 cannot stand there; save the definition as "
       "UTF-8"},
      {"name = \"\xED\xA0\x80\"\n",
       "test.toml:1: not UTF-8 text: the byte 0xED cannot stand "
       "there; save the definition as UTF-8"},
      {"name = \"\xC0\xAF\"\n",
       "test.toml:1: not UTF-8 text: the byte 0xC0 cannot stand there; "
       "save the definition as UTF-8"},
      {"name = \"Test\" # \xE2\x82\n",
       "test.toml:1: not UTF-8 text: the byte 0xE2 cannot stand "
       "there; save the definition as UTF-8"},
      {smallest + Repeated("a.", 400000) + "a = 1\n", deep},
      {smallest + "[" + Repeated("a.", 64) + "a]\n", deep},
      {smallest + "x = " + Repeated("[", 100000) + "\n", deep},
      {smallest + "x = " + Repeated("{a = ", 100) + "1" + Repeated("}", 100) + "\n", deep},
      {"x = [[" + Repeated("{c.d = [", 20) + "\n" + smallest, deep1.c_str()},
      // the same in quotes, or in comments, is text
      {smallest + "rules = \"" + Repeated("a.[{", 1000) + "\"\n",
       "test.toml:7: unknown key \"rules\" in [field.rst]"},
      {smallest + "rules = '''\n" + Repeated("[a.b.c.d]\n", 100) + "'''\n",
       "test.toml:7: unknown key \"rules\" in [field.rst]"},
      {smallest + "# " + Repeated("[", 1000) + "\xC5\x82\n", "(taken)"},
      // what a definition may hold
      {"\xEF\xBB\xBFname = \"Zawody \xC5\x81\xC3\xB3\xC5\xBA \xF0\x9F\x93\xBB\"\n" +
           smallest.substr(smallest.find('\n') + 1) + "\t# \xE2\x80\x94\r\n",
       "(taken)"},
      {smallest + "[" + Repeated("a.", 60) + "a]\n",
       "test.toml:7: unknown key \"a\" in the definition"},
  };
  for (const TRefusal& c : cases) {
    EXPECT_EQ(ReadFault(c.Text), c.Fault) << c.Text.substr(0, 200);
  }
}

// The TOML reader is given the text in ASCII alone: every character beyond ASCII in quotes as an
// escape, a text in single quotes in double ones; the values are those written, whatever quotes
// they stand in, and the reader never meets a Polish letter where it would ask whether it is a
// blank (after a line-ending backslash, or where a bad text makes it lose its place).
TEST(ContestDefinitionReaderTest, ReadsEveryCharacterOfItsTextsAsWritten) {
  const std::string rest = std::string(kSmallest).substr(std::string(kSmallest).find('\n') + 1);
  struct TText {
    std::string Written;
    std::string Read;
  };
  const TText cases[] = {
      {"\"Zawody Łódź 📻\"", "Zawody Łódź 📻"},   {"'C:\\Zawody\\\"Łódź\"'", "C:\\Zawody\\\"Łódź\""},
      {"\"\\u0141 \\\"x\\\"\"", "Ł \"x\""},     {"\"\"\"\\\n   Łódź \\\n  \"\"\"", "Łódź "},
      {"'''Łódź '' x'''", "Łódź '' x"},         {"'''''Łódź'''''", "''Łódź''"},
      {"\"\"\"\"Łódź\"\"\"\"\"", "\"Łódź\"\""}, {"\"\" # Łódź \\u", ""},
  };
  for (const TText& c : cases) {
    const std::string text = "name = \"Test\"\nrules = " + c.Written + "\n" + rest;
    try {
      EXPECT_EQ(ParseContestDefinition(text, "test.toml").Rules, c.Read) << c.Written;
    } catch (const ESourceError& error) {
      ADD_FAILURE() << c.Written << ": " << error.what();
    }
  }
  // An escape of a character beyond ASCII stays no escape, a text that lost its place no crash.
  EXPECT_NE(ReadFault("name = \"\\Ł\"\n" + rest).find("test.toml:1: "), std::string::npos);
  EXPECT_NE(ReadFault("# SP DXt\nCATEGORB-YAND = [+\"ALL\xEF\xB7\xBF\"1SO\"1   QSO: 3511\n")
                .find("test.toml:2: "),
            std::string::npos);
}

// Refusals of what reading would make large or slow: a pattern nested so deep that parsing it
// would run out of stack, patterns too large together, more multipliers than a score can keep.
TEST(ContestDefinitionReaderTest, RefusesWhatWouldMakeReadingItLargeOrSlow) {
  const std::string smallest = kSmallest;
  std::string patterns = "name = \"Test\"\n[qso]\nsent = [\"rst\"]\nreceived = [\"rst\"";
  std::string fields = "[field.rst]\npattern = '\\d{3}'\n";
  // Each alone some 3,000 states of 51 columns, 20 ms to build; 1,024 of them took 20 s and
  // 1.4 GB.
  const std::string heavy =
      ".*A.{10}(0|1|2|3|4|5|6|7|8|9|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z|!|#|%|&|,|/"
      "|:|;|<|=|>|@|_|~)";
  for (int f = 0; f < 1024; ++f) {
    patterns += ", \"f" + std::to_string(f) + "\"";
    fields += "[field.f" + std::to_string(f) + "]\npattern = '" + heavy + "'\n";
  }
  patterns += "]\n" + fields;
  const std::string refused = ReadFault(patterns);
  EXPECT_NE(refused.find(": the definition's patterns are too large together (their automata "
                         "would take more than 16 MB or too long to build); make them simpler or "
                         "fewer"),
            std::string::npos)
      << refused;

  std::string multipliers = smallest;
  for (int m = 0; m <= 256; ++m) {
    multipliers += "[[multiplier]]\nname = \"m" + std::to_string(m) + "\"\nkind = \"call\"\n";
  }
  EXPECT_EQ(ReadFault(multipliers), "test.toml:775: more than 256 [[multiplier]] tables");
  EXPECT_EQ(ReadFault(multipliers.substr(0, multipliers.rfind("[[multiplier]]"))), "(taken)");

  EXPECT_EQ(ReadFault(smallest + "[field.serial]\npattern = '" + Repeated("(", 8000) + "\\d" +
                      Repeated(")", 8000) + "'\n"),
            "test.toml:8: the pattern \"" + Repeated("(", 8000) + "\\d" + Repeated(")", 8000) +
                "\" of field \"serial\": parentheses nested more than 32 deep (at character 33)");
}

TEST(ContestDefinitionReaderTest, ReadsAFileAndRefusesOneThatIsNoDefinition) {
  const testing::TTempFolder folder;
  const std::string path = folder.Write("contest.toml", kSmallest);
  EXPECT_EQ(ReadContestDefinition(path).SourceFile, path);

  try {
    ReadContestDefinition(folder.PathOf("missing.toml"));
    ADD_FAILURE() << "a missing file was read";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 2);
  }

  const std::string huge = folder.Write("huge.toml", std::string(kMaxDefinitionSize + 1, '#'));
  try {
    ReadContestDefinition(huge);
    ADD_FAILURE() << "a huge file was read";
  } catch (const ESourceError& error) {
    EXPECT_EQ(std::string(error.what()), huge + ": larger than 1024 KB: not a contest definition");
  }
}

// Every definition shipped in contests/ reads, and names the public rules it follows.
TEST(ContestDefinitionReaderTest, ReadsEveryShippedDefinition) {
  std::set<std::string> read;
  for (const auto& entry : std::filesystem::directory_iterator(LOGWER_CONTESTS_DIR)) {
    if (entry.path().extension() != ".toml") {
      continue;
    }
    SCOPED_TRACE(entry.path().string());
    const TContestDefinition definition = ReadContestDefinition(entry.path().string());
    EXPECT_FALSE(definition.Name.empty());
    EXPECT_NE(definition.Rules.find("http"), std::string::npos);
    read.insert(entry.path().filename().string());
  }
  for (const char* shipped :
       {"generic.toml", "sp-dx-contest.toml", "cwops-cwt.toml", "lz-open-80m.toml", "cq-ww-dx.toml",
        "cq-wpx.toml", "arrl-dx.toml", "iaru-hf.toml", "kansas-qso-party.toml", "umb.toml",
        "iaru-r1-vhf.toml", "sp-vhf.toml"}) {
    EXPECT_TRUE(read.contains(shipped)) << shipped;
  }
}

// The whole definition that contests/README.md shows is one that reads.
TEST(ContestDefinitionReaderTest, ReadsTheDefinitionTheReadmeShows) {
  std::ifstream readme(std::string(LOGWER_CONTESTS_DIR) + "/README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)),
                         std::istreambuf_iterator<char>());
  const std::size_t start = text.find("```toml\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = text.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  const TContestDefinition definition =
      ParseContestDefinition(text.substr(start + 8, end - start - 8), "README.md");
  EXPECT_EQ(definition.Name, "SP DX Contest");
  EXPECT_EQ(definition.Multipliers.size(), 1U);
}

// And so is every other whole definition it shows.
TEST(ContestDefinitionReaderTest, ReadsEveryDefinitionTheReadmeShows) {
  std::ifstream readme(std::string(LOGWER_CONTESTS_DIR) + "/README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)),
                         std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  for (std::size_t start = text.find("```toml\n"); start != std::string::npos;
       start = text.find("```toml\n", start + 8)) {
    const std::size_t end = text.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    names.push_back(
        ParseContestDefinition(text.substr(start + 8, end - start - 8), "README.md").Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"SP DX Contest", "HQ Day (an example)"}));
}

}  // namespace
}  // namespace logwer
