/*
 * Table-driven tests of the command-line parser: argument lists go into ParseCheckOptions, and
 * what comes back is either options or a usage error. An accepted case is judged by effect. Its
 * overrides are applied to a fixed set of criteria, and the result must equal the same set as
 * edited by the case's own function. A rejected case is judged by the exact text of its
 * explanation. Two plain tests at the end cover malformed dates and the option list in the help
 * text.
 */
#include "cli/check_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/criteria_overrides.h"

namespace logwer {
namespace {

// Criteria as a settings file might leave them, each field unlike both the initial values and
// what the cases below set, so that an option that touched the wrong field would show.
TCheckCriteria CriteriaFromFile() {
  TCheckCriteria criteria;
  criteria.CheckDate = false;
  criteria.CheckTime = false;
  criteria.CheckBand = false;
  // Of the seven rule switches only this one and CheckReceivedGroup start on, so these two show
  // whether --rules turns off what it does not name.
  criteria.CheckCategory = true;
  criteria.CheckReports = false;
  criteria.CheckSentGroup = false;
  criteria.CheckReceivedGroup = true;
  criteria.SentGroupKind = TGroupKind::gkLetters;
  criteria.ReceivedGroupKind = TGroupKind::gkLetters;
  // Emptied first, so that 15M is the only band left whatever the initial value holds.
  criteria.Bands = TBandSet{};
  criteria.Bands.Include(TBand::bd15M);
  criteria.ContestDate = TDate{2001, 2, 3};
  criteria.StartTime = "0800";
  criteria.EndTime = "0900";
  return criteria;
}

TBandSet Bands(std::initializer_list<TBand> bands) {
  TBandSet set;
  for (const TBand band : bands) {
    set.Include(band);
  }
  return set;
}

// One accepted command line. Folder, SettingsPath and Expect are looked at only when Action is
// Run; in help and version rows they just fill the place.
struct TParseCase {
  const char* Name;
  std::vector<std::string_view> Arguments;
  TCheckAction Action;
  std::string Folder;
  // Without a value when --settings was not given, which the comparison keeps apart from an empty
  // path.
  std::optional<std::string> SettingsPath;
  // Turns CriteriaFromFile() into the criteria the options must give.
  void (*Expect)(TCheckCriteria&);
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const TParseCase& c, std::ostream* out) {
  *out << c.Name;
}

// For rows whose options change no criterion. The test calls Expect without a null check, so a Run
// row needs a function here.
void Unchanged(TCheckCriteria&) {}

class ParseCheckOptionsAccepts : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseCheckOptionsAccepts, AndOverridesOnlyWhatTheOptionsName) {
  const TParseCase& c = GetParam();
  const auto parsed = ParseCheckOptions(c.Arguments);
  // Must be the fatal ASSERT: the std::get below would throw on a usage error. The message may
  // itself use std::get<TUsageError>, because it is evaluated only when the assertion has failed.
  ASSERT_TRUE(std::holds_alternative<TCheckOptions>(parsed))
      << std::get<TUsageError>(parsed).Explanation;
  const TCheckOptions& options = std::get<TCheckOptions>(parsed);
  EXPECT_EQ(options.Action, c.Action);
  if (c.Action != TCheckAction::Run) {
    return;
  }
  EXPECT_EQ(options.Folder, c.Folder);
  EXPECT_EQ(options.SettingsPath, c.SettingsPath);
  // Both sides start from the same criteria; the case edits one by hand and the parsed overrides
  // edit the other. Comparing them whole also catches a change to a field the case does not
  // mention.
  TCheckCriteria expected = CriteriaFromFile();
  c.Expect(expected);
  TCheckCriteria actual = CriteriaFromFile();
  ApplyOverrides(options.Overrides, actual);
  EXPECT_EQ(actual, expected);
}

const TParseCase kAccepted[] = {
    {"FolderAlone", {"logs"}, TCheckAction::Run, "logs", std::nullopt, Unchanged},
    {"FolderAfterOptions",
     {"logs", "--rules", "none"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) { c.CheckCategory = c.CheckReceivedGroup = false; }},
    {"RulesReplaceAllSevenSwitches",
     {"--rules", "band,date", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // Time, reports and sent group are off from the start, so four assignments describe the
       // result: band and date go on, category and received group go off.
       c.CheckBand = c.CheckDate = true;
       c.CheckCategory = c.CheckReceivedGroup = false;
     }},
    {"EveryRule",
     {"--rules=category,received-group,sent-group,reports,band,time,date", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // The list names the rules in the reverse of the order the error messages give them, so
       // this also shows that order does not matter.
       c.CheckDate = c.CheckTime = c.CheckBand = c.CheckReports = true;
       c.CheckSentGroup = c.CheckReceivedGroup = c.CheckCategory = true;
     }},
    {"DateBothForms",
     {"--date", "2009-01-04", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // The order is year, month, day: 2009-01-04 is 4 January, not 1 April.
       c.ContestDate = TDate{2009, 1, 4};
     }},
    {"DateEarliestOfThePicker",
     {"--date=1601-01-01", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // The lower bound itself is accepted; the day before it, 1600-12-31, is among the bad dates
       // below.
       c.ContestDate = TDate{1601, 1, 1};
     }},
    {"DateLeapDayAndLastWins",
     {"--date=9999-12-31", "logs", "--date", "2024-02-29"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // The overridden 9999-12-31 still has to be valid, since a bad value would fail the whole
       // parse. So this row covers the upper bound as well as 29 February in a leap year.
       c.ContestDate = TDate{2024, 2, 29};
     }},
    {"HoursAsTypedWithBlanks",
     {"--start", " 1500", "--end=1659 ", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // The blanks stay in the text: the parser neither trims nor rejects them.
       c.StartTime = " 1500";
       c.EndTime = "1659 ";
     }},
    {"HoursEmpty",
     {"--start=", "--end", "", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) { c.StartTime = c.EndTime = ""; }},
    // The value is the next argument whatever it looks like, as with getopt.
    {"HourThatLooksLikeAnOption",
     {"--start", "--end", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) { c.StartTime = "--end"; }},
    {"BandsLetterCaseIgnored",
     {"--bands", "70cm,160M,2m", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       // The list replaces the bands instead of adding to them: 15M from the starting criteria is
       // gone.
       c.Bands = Bands({TBand::bd160M, TBand::bd2M, TBand::bd70CM});
     }},
    {"EveryBand",
     {"--bands=160M,80M,40M,20M,15M,10M,2M,70CM", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       c.Bands = Bands({TBand::bd160M, TBand::bd80M, TBand::bd40M, TBand::bd20M, TBand::bd15M,
                        TBand::bd10M, TBand::bd2M, TBand::bd70CM});
     }},
    {"NoBands",
     {"--bands", "none", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) { c.Bands = TBandSet{}; }},
    {"Kinds",
     {"--sent-kind", "digits", "--received-kind=none", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) {
       c.SentGroupKind = TGroupKind::gkDigits;
       c.ReceivedGroupKind = TGroupKind::gkNone;
     }},
    {"KindLastWins",
     {"--sent-kind=letters", "--sent-kind", "digits-letters", "logs"},
     TCheckAction::Run,
     "logs",
     std::nullopt,
     [](TCheckCriteria& c) { c.SentGroupKind = TGroupKind::gkDigitsLetters; }},
    {"Settings",
     {"--settings", "contest.ini", "logs", "--settings=other.ini"},
     TCheckAction::Run,
     "logs",
     "other.ini",
     Unchanged},
    {"DoubleDashEndsOptions",
     {"--", "--rules"},
     TCheckAction::Run,
     "--rules",
     std::nullopt,
     Unchanged},
    {"LoneDashIsAFolder", {"-"}, TCheckAction::Run, "-", std::nullopt, Unchanged},
    {"ShortHelp", {"-h"}, TCheckAction::ShowHelp, "", std::nullopt, Unchanged},
    {"HelpBeforeAProblem",
     {"logs", "--help", "--no-such-option"},
     TCheckAction::ShowHelp,
     "",
     std::nullopt,
     Unchanged},
    {"Version", {"--version"}, TCheckAction::ShowVersion, "", std::nullopt, Unchanged},
};

// ValuesIn reads the table during static initialization, so the table has to be defined above this
// point. The row names become part of the test names: keep them unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ParseCheckOptionsAccepts, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TRejectCase {
  const char* Name;
  std::vector<std::string_view> Arguments;
  // Compared as a whole, so rewording a message in the parser means changing its row. It has no
  // program name in front; the "logwer-check: " prefix appears only in the program's own output.
  std::string Explanation;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const TRejectCase& c, std::ostream* out) {
  *out << c.Name;
}

class ParseCheckOptionsRejects : public ::testing::TestWithParam<TRejectCase> {};

TEST_P(ParseCheckOptionsRejects, WithOneLineNamingTheProblem) {
  const TRejectCase& c = GetParam();
  const auto parsed = ParseCheckOptions(c.Arguments);
  // Fatal for the same reason as in the accepting test: std::get would throw if the options had
  // been accepted.
  ASSERT_TRUE(std::holds_alternative<TUsageError>(parsed));
  EXPECT_EQ(std::get<TUsageError>(parsed).Explanation, c.Explanation);
}

// Arguments are judged from left to right, and the first problem or help request decides. Here
// "--date soon --help" fails on the date, while "logs --help --no-such-option" in the accepted
// table shows help. Messages quote items as typed, so the repeated band is reported as '80m' and
// the blank in ' 40M' is kept.
const TRejectCase kRejected[] = {
    {"NoArguments", {}, "no folder given"},
    {"OptionsButNoFolder", {"--rules", "none"}, "no folder given"},
    {"SecondFolder", {"logs", "more"}, "more than one folder given: 'logs' and 'more'"},
    {"SecondFolderAfterDoubleDash",
     {"logs", "--", "-x"},
     "more than one folder given: 'logs' and '-x'"},
    {"EmptyFolder", {""}, "the folder name is empty"},
    {"UnknownLongOption", {"--foo", "logs"}, "unknown option '--foo'"},
    {"UnknownOptionWithValue", {"--foo=1", "logs"}, "unknown option '--foo'"},
    {"UnknownShortOption", {"-x", "logs"}, "unknown option '-x'"},
    {"NoAbbreviations", {"--rule", "date", "logs"}, "unknown option '--rule'"},
    {"MissingValue", {"logs", "--date"}, "option '--date' needs a value"},
    {"FlagWithValue", {"--help=yes"}, "option '--help' takes no value"},
    {"FirstProblemWins",
     {"--date", "soon", "--help"},
     "invalid date 'soon' for --date: expected a real date YYYY-MM-DD from 1601-01-01 to "
     "9999-12-31"},
    {"EmptySettingsPath", {"--settings=", "logs"}, "option '--settings' needs a file name"},
    {"EmptyRules", {"--rules=", "logs"}, "option '--rules' needs a list (or 'none')"},
    {"EmptyRuleItem", {"--rules", "date,,time", "logs"}, "empty item in --rules list 'date,,time'"},
    {"TrailingComma", {"--bands", "80M,", "logs"}, "empty item in --bands list '80M,'"},
    {"NoneInAList", {"--rules", "date,none", "logs"}, "'none' must stand alone in --rules"},
    {"RuleNamesAreLowerCase",
     {"--rules", "Date", "logs"},
     "unknown rule 'Date' in --rules (known: date,time,band,reports,sent-group,received-group,"
     "category)"},
    {"RuleTwice", {"--rules", "date,time,date", "logs"}, "rule 'date' given twice in --rules"},
    {"BandTwiceInAnyCase", {"--bands", "80M,80m", "logs"}, "band '80m' given twice in --bands"},
    {"UnknownBand",
     {"--bands", "80M,30M", "logs"},
     "unknown band '30M' in --bands (known: 160M,80M,40M,20M,15M,10M,2M,70CM)"},
    {"BlankInAList",
     {"--bands", "80M, 40M", "logs"},
     "unknown band ' 40M' in --bands (known: 160M,80M,40M,20M,15M,10M,2M,70CM)"},
    {"UnknownKind",
     {"--received-kind", "digit", "logs"},
     "unknown kind 'digit' for --received-kind (known: digits, letters, digits-letters, none)"},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseCheckOptionsRejects, ::testing::ValuesIn(kRejected),
                         [](const auto& info) { return std::string(info.param.Name); });

// "+009-01-04" and "2009-01- 4" have the right length and dashes in the right places, but a
// lenient number reader would take the sign or the blank. "2009-02-29" fails because 2009 is no
// leap year.
TEST(ParseCheckOptionsDate, TakesOnlyRealDatesOfThePickerInTheFormYYYYMMDD) {
  for (const std::string_view bad :
       {"2009-1-4", "2009-02-29", "2009-13-01", "2009-00-10", "2009-04-31", "1600-12-31",
        "0000-01-01", "2009-01-04x", "20090104", "2009/01/04", "+009-01-04", "2009-01- 4", ""}) {
    // The folder is valid, so the date is the only thing that can be refused.
    const std::vector<std::string_view> arguments = {"--date", bad, "logs"};
    // Non-fatal, so one date wrongly accepted does not hide the others; the message names it.
    EXPECT_TRUE(std::holds_alternative<TUsageError>(ParseCheckOptions(arguments))) << bad;
  }
}

TEST(HelpText, DocumentsEveryOptionAndTheRuleForRepeats) {
  const std::string help = HelpText("/home/sp1aaa/.config/logwer/logwer.ini");
  for (const std::string_view option :
       {"--settings FILE", "--rules LIST|none", "--date YYYY-MM-DD", "--start TEXT", "--end TEXT",
        "--bands LIST|none", "--sent-kind KIND", "--received-kind KIND", "-h, --help", "--version",
        "counts as given last", "Exit status"}) {
    // Looks only for the text, wherever it stands, so the layout of the help may change freely. A
    // new option needs its own entry in the list above, or its absence from the help goes
    // unnoticed.
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace logwer
