#include "scoring/crosscheck/cross_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"

namespace logwer {
namespace {

using testing::Qso;
using testing::TContestFolder;

struct TCase {
  const char* Name;
  std::map<std::string, std::vector<std::string>> Logs;  // by call, their QSO lines
  std::vector<std::string> Expected;                     // TContestFolder::Outcome()
  // Added to the contest, whose last table is [dupes]: more of it, or other tables.
  std::string Rules = "";
};

// Each class, in folders of two or three logs whose QSO lines start at line 3.
const TCase kClassCases[] = {
    {"BothLoggedItRight",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 001")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}},
    {"OneCopiedTheSerialWrong",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 8")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 busted-exchange SP2BBB.cbr:3", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}},
    {"ClocksFiveMinutesApartStillMatch",
     {{"SP1AAA", {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1505 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}},
    {"ClocksSixMinutesApartDoNot",
     {{"SP1AAA", {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1506 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 nil", "SP2BBB.cbr:3 nil"}},
    {"ToleranceOfTheDefinition",
     {{"SP1AAA", {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1506 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"},
     "[cross-check]\ntolerance = 6\n"},
    {"OnlyOneSideLoggedIt",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("7011 CW 1502 SP2BBB 7 SP3CCC 4")}},
      {"SP3CCC", {Qso("7012 CW 1502 SP3CCC 4 SP2BBB 7")}}},
     {"SP1AAA.cbr:3 nil", "SP2BBB.cbr:3 confirmed SP3CCC.cbr:3 *",
      "SP3CCC.cbr:3 confirmed SP2BBB.cbr:3 *"}},
    {"OtherBandIsNotTheContact",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("7011 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 nil", "SP2BBB.cbr:3 nil"}},
    {"OtherModeIsNotTheContact",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3700 PH 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 nil", "SP2BBB.cbr:3 nil"}},
    {"OtherModeIsWhereTheDefinitionSaysSo",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3700 PH 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"},
     "[cross-check]\nsame-mode = false\n"},
    // B logged A's call one edit off: A's contact stands, B's is the busted call.
    {"TheOtherSideBustedMyCall",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SP1AAB 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 busted-call SP1AAA.cbr:3"}},
    // A copied C as B, and B sent no log.
    {"ICopiedAStationWithALogAsOneWithout",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBC 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 busted-call SP2BBB.cbr:3", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}},
    // A copied C as B, and B sent a log that does not hold the contact.
    {"ICopiedAStationAsAnotherWithALog",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBC 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}},
      {"SP2BBC", {Qso("7011 CW 1530 SP2BBC 3 SP2BBB 8")}}},
     {"SP1AAA.cbr:3 busted-call SP2BBB.cbr:3", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *",
      "SP2BBC.cbr:3 nil"}},
    // Too far in time or two edits off is no busted call but two contacts not in log.
    {"ABustedCallNeedsTheTimeAndOneEdit",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("7010 CW 1540 SP1AAA 2 SP3CCC 3")}},
      {"SP2BBB", {Qso("3511 CW 1512 SP2BBB 7 SP1AAB 1")}},
      {"SP3CCC", {Qso("7011 CW 1540 SP3CCC 3 SP1ABB 2")}}},
     {"SP1AAA.cbr:3 nil", "SP1AAA.cbr:4 nil", "SP2BBB.cbr:3 unique *", "SP3CCC.cbr:3 unique *"}},
    {"AStationWithoutALogShownByOneLogIsAUniqueThatCounts",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7")}},
      {"SP2BBB", {Qso("7011 CW 1502 SP2BBB 7 SP3CCC 1")}}},
     {"SP1AAA.cbr:3 unique *", "SP2BBB.cbr:3 unique *"}},
    {"AUniqueCountsOnlyWhereTheDefinitionSaysSo",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7")}}},
     {"SP1AAA.cbr:3 unique"},
     "[cross-check]\ncount-uniques = false\n"},
    {"AStationWithoutALogShownByTwoLogsCounts",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7")}},
      {"SP2BBB", {Qso("7011 CW 1602 SP2BBB 7 SP9ZZZ 30")}}},
     {"SP1AAA.cbr:3 nolog-counted *", "SP2BBB.cbr:3 nolog-counted *"}},
    // Two logs of a raised minimum of three are too few, and so is one.
    {"FewerLogsThanTheMinimumMakeUniques",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7"), Qso("3510 CW 1503 SP1AAA 2 SP8YYY 1")}},
      {"SP2BBB", {Qso("7011 CW 1602 SP2BBB 7 SP9ZZZ 30")}}},
     {"SP1AAA.cbr:3 unique", "SP1AAA.cbr:4 unique", "SP2BBB.cbr:3 unique"},
     "[cross-check]\nmin-appearances = 3\n"},
    // Every line is evidence: a dupe of one log is the only line that holds the other's contact,
    // which stands; the dupe stays a dupe.
    {"ADupeConfirmsTheOtherLogsContact",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1610 SP1AAA 2 SP2BBB 9")}},
      {"SP2BBB", {Qso("3511 CW 1610 SP2BBB 9 SP1AAA 2")}}},
     {"SP1AAA.cbr:3 nil", "SP1AAA.cbr:4 dupe SP2BBB.cbr:3",
      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:4 *"}},
    // Where a valid line holds the contact too, it is taken, however near the dupe.
    {"AValidLineIsTakenBeforeADupe",
     {{"SP1AAA", {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1503 SP1AAA 2 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP1AAA.cbr:4 dupe",
      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}},
    {"LinesPastTheEndConfirmEachOther",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1710 SP1AAA 2 SP3CCC 4")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}},
      {"SP3CCC", {Qso("3512 CW 1710 SP3CCC 4 SP1AAA 2")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP1AAA.cbr:4 invalid SP3CCC.cbr:3",
      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *", "SP3CCC.cbr:3 invalid SP1AAA.cbr:4"}},
    // The rules decide only the refused line's own credit.
    {"ALineAMinutePastTheEndConfirmsTheOther",
     {{"SP1AAA", {Qso("3510 CW 1659 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1700 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 invalid SP1AAA.cbr:3"}},
    {"ALineRefusedForAFieldConfirmsTheOther",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1X")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 invalid SP1AAA.cbr:3"}},
    // A's copy of a serial B's line does not give cannot be judged: it stands.
    {"ASerialTheOtherLineDoesNotGiveIsNotHeldAgainst",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB X7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 invalid SP1AAA.cbr:3"}},
    // An X-QSO line claims nothing, but the other station's contact stands.
    {"AnXQsoLineConfirmsTheOther",
     {{"SP1AAA", {"X-" + Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}},
    // B logged A's call as no call at all, one edit off: B's busted call.
    {"ACallBustedIntoNoCallIsABustedCall",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SPAAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 busted-call SP1AAA.cbr:3"}},
    {"ANoCallNoStationIsNearToIsInvalid",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SPZZZ 1")}}},
     {"SP1AAA.cbr:3 nil", "SP2BBB.cbr:3 invalid"}},
    // A busted call needs the serials to agree as a confirmed contact's, both ways: a contact
    // one edit off at the time whose serials have nothing in common is two other contacts.
    {"ABustedCallNeedsTheSerialsToAgree",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBC 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 9 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 unique *", "SP2BBB.cbr:3 nil"}},
    {"ABustedCallNeedsTheSerialsToAgreeBothWays",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SP1AAB 4")}}},
     {"SP1AAA.cbr:3 nil", "SP2BBB.cbr:3 unique *"}},
    // Who loses a miscopy: by default the side that made it; with "both", both.
    {"BothLoseAMiscopiedSerialWhereTheRulesSaySo",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 8")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 busted-exchange SP2BBB.cbr:3", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3"},
     "[cross-check]\nmiscopy-loses = \"both\"\n"},
    {"BothLoseABustedCallWhereTheRulesSaySo",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SP1AAB 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3", "SP2BBB.cbr:3 busted-call SP1AAA.cbr:3"},
     "[cross-check]\nmiscopy-loses = \"both\"\n"},
    {"AContactCopiedRightStandsWhateverTheRule",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"},
     "[cross-check]\nmiscopy-loses = \"both\"\n"},
    // With count-no-log = false no contact with a station that sent no log counts.
    {"NoStationWithoutALogCountsWhereTheRulesSaySo",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7")}},
      {"SP2BBB", {Qso("7011 CW 1602 SP2BBB 7 SP9ZZZ 30"), Qso("7011 CW 1610 SP2BBB 8 SP8YYY 1")}}},
     {"SP1AAA.cbr:3 unique", "SP2BBB.cbr:3 unique", "SP2BBB.cbr:4 unique"},
     "[cross-check]\ncount-no-log = false\n"},
    // With repeat-of-uncounted = "counts" a repeat of a contact that did not count is none.
    {"ARepeatOfAContactNotInLogCountsWhereTheRulesSaySo",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1610 SP1AAA 2 SP2BBB 9")}},
      {"SP2BBB", {Qso("3511 CW 1610 SP2BBB 9 SP1AAA 2")}}},
     {"SP1AAA.cbr:3 nil", "SP1AAA.cbr:4 confirmed SP2BBB.cbr:3 *",
      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:4 *"},
     "repeat-of-uncounted = \"counts\"\n"},
    {"ARepeatOfAContactThatCountedIsADupeWhateverTheRule",
     {{"SP1AAA",
       {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1530 SP1AAA 2 SP2BBB 9"),
        Qso("3510 CW 1540 SP1AAA 3 SP2BBB 9")}},
      {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *", "SP1AAA.cbr:4 dupe", "SP1AAA.cbr:5 dupe",
      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"},
     "repeat-of-uncounted = \"counts\"\n"},
    // A repeat counts again 30 minutes after the last that counted, which is no longer the first
    // where the first did not count: what the log alone takes for a new contact is a dupe.
    {"TheRepeatIntervalRunsFromTheLastThatCounted",
     {{"SP1AAA",
       {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1520 SP1AAA 2 SP2BBB 8"),
        Qso("3510 CW 1535 SP1AAA 3 SP2BBB 9")}},
      {"SP2BBB", {Qso("3511 CW 1520 SP2BBB 8 SP1AAA 2"), Qso("3511 CW 1535 SP2BBB 9 SP1AAA 3")}}},
     {"SP1AAA.cbr:3 nil", "SP1AAA.cbr:4 confirmed SP2BBB.cbr:3 *", "SP1AAA.cbr:5 dupe SP2BBB.cbr:4",
      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:4 *", "SP2BBB.cbr:4 dupe SP1AAA.cbr:5"},
     "repeat-after = 30\nrepeat-of-uncounted = \"counts\"\n"},
    {"AContactWithTheLogsOwnCallIsNotInLog",
     {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP1AAA 1")}}},
     {"SP1AAA.cbr:3 nil"}},
};

class CrossCheckClassTest : public ::testing::TestWithParam<TCase> {};

TEST_P(CrossCheckClassTest, GivesEachContactItsClass) {
  const TCase& test = GetParam();
  TContestFolder folder(std::string(testing::kSmallContest) + test.Rules);
  for (const auto& [call, lines] : test.Logs) {
    folder.Log(call, lines);
  }
  folder.Run();
  EXPECT_EQ(folder.Outcome(), test.Expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, CrossCheckClassTest, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The contact with the other's call busted is marked so, and a contact with the log's own call
// says why it is not in log; neither is contested.
TEST(CrossCheckTest, MarksABustedCopyOfTheOwnCallAndTheOwnCall) {
  TContestFolder folder;
  folder.Log("SP1AAA",
             {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("7010 CW 1510 SP1AAA 2 SP1AAA 2")});
  folder.Log("SP2BBB", {Qso("3511 CW 1503 SP2BBB 7 SP1AAB 1")});
  const TCrossCheck& check = folder.Run();
  EXPECT_TRUE(check.Marked(folder.At("SP1AAA.cbr:3"), TCrossCheck::kCallBustedThere));
  EXPECT_FALSE(check.Marked(folder.At("SP2BBB.cbr:3"), TCrossCheck::kCallBustedThere));
  EXPECT_TRUE(check.Marked(folder.At("SP1AAA.cbr:4"), TCrossCheck::kOwnCall));
  EXPECT_TRUE(check.Readings.empty());
}

// A unique whose call MASTER.SCP lacks is marked; one it knows, or a station shown by two logs,
// is not.
TEST(CrossCheckTest, MarksUniquesThatMasterScpDoesNotKnow) {
  TContestFolder folder;
  folder.Log("SP1AAA",
             {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7"), Qso("3510 CW 1503 SP1AAA 2 SP8KKK 1"),
              Qso("3510 CW 1504 SP1AAA 3 SP7QQQ 1")});
  folder.Log("SP2BBB", {Qso("7011 CW 1602 SP2BBB 7 SP7QQQ 30")});
  const TKnownCalls known = TKnownCalls::FromText("SP8KKK\n");
  const TCrossCheck& check = folder.Run(1, {}, &known);
  EXPECT_TRUE(check.Marked(folder.At("SP1AAA.cbr:3"), TCrossCheck::kUnknownCall));
  EXPECT_FALSE(check.Marked(folder.At("SP1AAA.cbr:4"), TCrossCheck::kUnknownCall));
  EXPECT_FALSE(check.Marked(folder.At("SP1AAA.cbr:5"), TCrossCheck::kUnknownCall));
  EXPECT_EQ(folder.AppearancesOf("SP7QQQ"), 2U);
  EXPECT_EQ(folder.AppearancesOf("SP9ZZZ"), 1U);
}

// Two contacts of A with B within the tolerance of B's one (a phone and a CW contact, where the
// mode need not agree): the nearer in time takes it, whichever comes first, and both readings are
// told for each.
TEST(CrossCheckTest, TheNearestInTimeIsMatchedAndTheOtherReadingToldToo) {
  TContestFolder folder(std::string(testing::kSmallContest) + "[cross-check]\nsame-mode = false\n");
  folder.Log("SP1AAA",
             {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7"), Qso("3700 PH 1503 SP1AAA 2 SP2BBB 7")});
  folder.Log("SP2BBB", {Qso("3511 CW 1504 SP2BBB 7 SP1AAA 2")});
  folder.Run();
  EXPECT_EQ(folder.Outcome(),
            (std::vector<std::string>{"SP1AAA.cbr:3 nil", "SP1AAA.cbr:4 confirmed SP2BBB.cbr:3 *",
                                      "SP2BBB.cbr:3 confirmed SP1AAA.cbr:4 *"}));
  EXPECT_EQ(folder.Readings("SP1AAA.cbr:3"),
            (std::vector<std::string>{"confirmed SP2BBB.cbr:3", "nil"}));
  EXPECT_EQ(folder.Readings("SP1AAA.cbr:4"),
            (std::vector<std::string>{"confirmed SP2BBB.cbr:3", "nil"}));
  // SP2BBB received the serial of the nearer one.
  EXPECT_EQ(folder.Readings("SP2BBB.cbr:3"),
            (std::vector<std::string>{"confirmed SP1AAA.cbr:4", "busted-exchange SP1AAA.cbr:3"}));
}

// A's contact could be a busted copy of two stations one edit from the call logged, each holding
// a contact with A at that time and the serials A logged: the nearer in time is taken, both
// readings are told, and the station left over is not in log.
TEST(CrossCheckTest, TwoStationsOneEditAwayCompeteForABustedCall) {
  TContestFolder folder;
  folder.Log("SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBX 7")});
  folder.Log("SP2BBB", {Qso("3511 CW 1504 SP2BBB 7 SP1AAA 1")});
  folder.Log("SP2BBC", {Qso("3512 CW 1503 SP2BBC 7 SP1AAA 1")});
  folder.Run();
  EXPECT_EQ(folder.Outcome(),
            (std::vector<std::string>{"SP1AAA.cbr:3 busted-call SP2BBC.cbr:3", "SP2BBB.cbr:3 nil",
                                      "SP2BBC.cbr:3 confirmed SP1AAA.cbr:3 *"}));
  EXPECT_EQ(folder.Readings("SP1AAA.cbr:3"),
            (std::vector<std::string>{"busted-call SP2BBB.cbr:3", "busted-call SP2BBC.cbr:3"}));
  EXPECT_EQ(folder.Readings("SP2BBB.cbr:3"),
            (std::vector<std::string>{"confirmed SP1AAA.cbr:3", "nil"}));
  EXPECT_EQ(folder.Readings("SP2BBC.cbr:3"),
            (std::vector<std::string>{"confirmed SP1AAA.cbr:3", "nil"}));
}

// Both readings of step 2 at once: B busted A's call, and a C one edit from B holds A. B's busted
// copy comes first.
TEST(CrossCheckTest, TheWorkedStationsBustedCopyComesBeforeAnotherStation) {
  TContestFolder folder;
  folder.Log("SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")});
  folder.Log("SP2BBB", {Qso("3511 CW 1505 SP2BBB 7 SP1AAB 1")});
  folder.Log("SP2BBC", {Qso("3512 CW 1502 SP2BBC 7 SP1AAA 1")});
  folder.Run();
  EXPECT_EQ(folder.Outcome(), (std::vector<std::string>{"SP1AAA.cbr:3 confirmed SP2BBB.cbr:3 *",
                                                        "SP2BBB.cbr:3 busted-call SP1AAA.cbr:3",
                                                        "SP2BBC.cbr:3 nil"}));
  EXPECT_EQ(folder.Readings("SP1AAA.cbr:3"),
            (std::vector<std::string>{"confirmed SP2BBB.cbr:3", "busted-call SP2BBC.cbr:3"}));
}

// Of two logs of one station the one written last counts, and the other is left out: no contact
// of the station matches it. Of two written at once, the later file name counts.
TEST(CrossCheckTest, TheLogAStationSentLastReplacesTheOthers) {
  for (const int later : {-60, 60, 0}) {
    SCOPED_TRACE(later);
    TContestFolder folder;
    folder.Log("SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}, "first.cbr");
    folder.Log("SP1AAA", {Qso("7010 CW 1602 SP1AAA 9 SP2BBB 30")}, "second.log");
    folder.Log("SP2BBB",
               {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1"), Qso("7011 CW 1602 SP2BBB 30 SP1AAA 9")});
    folder.WrittenLater("second.log", "first.cbr", later);
    const TCrossCheck& check = folder.Run();
    const bool secondCounts = later >= 0;
    const std::size_t first = folder.LogOfFile("first.cbr");
    const std::size_t second = folder.LogOfFile("second.log");
    EXPECT_EQ(folder.Logs()[secondCounts ? first : second].SupersededBy,
              secondCounts ? second : first);
    EXPECT_EQ(folder.Logs()[secondCounts ? second : first].SupersededBy,
              TParsedLog::kNotSuperseded);
    const std::string kept = secondCounts ? "second.log" : "first.cbr";
    std::vector<std::string> outcome = folder.Outcome();
    outcome.erase(std::remove_if(outcome.begin(), outcome.end(),
                                 [&](const std::string& line) {
                                   return !line.starts_with(kept) && !line.starts_with("SP2BBB");
                                 }),
                  outcome.end());
    const std::vector<std::string> expected =
        secondCounts
            ? std::vector<std::string>{"SP2BBB.cbr:3 nil", "SP2BBB.cbr:4 confirmed second.log:3 *",
                                       "second.log:3 confirmed SP2BBB.cbr:4 *"}
            : std::vector<std::string>{"SP2BBB.cbr:3 confirmed first.cbr:3 *", "SP2BBB.cbr:4 nil",
                                       "first.cbr:3 confirmed SP2BBB.cbr:3 *"};
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(check.ClockOffsets.size(), 3U);
  }
}

// Where the definition compares nothing, the time alone links a busted call.
TEST(CrossCheckTest, WithoutComparedFieldsTheTimeAloneLinksABustedCall) {
  std::string definition = testing::kSmallContest;
  definition.replace(definition.find("compare = \"number\""), 18, "compare = \"ignore\"");
  TContestFolder folder(definition);
  folder.Log("SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBC 7")});
  folder.Log("SP2BBB", {Qso("3511 CW 1502 SP2BBB 9 SP1AAA 4")});
  folder.Run();
  EXPECT_EQ(folder.Outcome(), (std::vector<std::string>{"SP1AAA.cbr:3 busted-call SP2BBB.cbr:3",
                                                        "SP2BBB.cbr:3 confirmed SP1AAA.cbr:3 *"}));
}

// The side that copied right loses a miscopied contact where the rules say both lose it, and is
// marked so for its report.
TEST(CrossCheckTest, MarksAContactLostToTheOtherSidesMiscopy) {
  TContestFolder folder(std::string(testing::kSmallContest) +
                        "[cross-check]\nmiscopy-loses = \"both\"\n");
  folder.Log("SP1AAA",
             {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 8"), Qso("7010 CW 1510 SP1AAA 2 SP2BBB 9")});
  folder.Log("SP2BBB",
             {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1"), Qso("7011 CW 1510 SP2BBB 9 SP1AAA 2")});
  const TCrossCheck& check = folder.Run();
  EXPECT_TRUE(check.Marked(folder.At("SP2BBB.cbr:3"), TCrossCheck::kLostToMiscopy));
  EXPECT_FALSE(check.Marked(folder.At("SP2BBB.cbr:3"), TCrossCheck::kCounts));
  EXPECT_FALSE(check.Marked(folder.At("SP1AAA.cbr:3"), TCrossCheck::kLostToMiscopy));
  EXPECT_TRUE(check.Marked(folder.At("SP2BBB.cbr:4"), TCrossCheck::kCounts));
  EXPECT_FALSE(check.Marked(folder.At("SP2BBB.cbr:4"), TCrossCheck::kLostToMiscopy));
}

struct TClockCase {
  const char* Name;
  int Offset;         // minutes SP1AAA's clock is ahead
  int Partners;       // stations with a log that SP1AAA worked
  const char* Rules;  // added to the contest
  int Found;          // the offset the cross-check finds
};

// A log whose clock was off by more than the tolerance is found from its contacts that the other
// logs hold, and matched with the offset taken off; only with enough of them, only beyond the
// tolerance, and only where the rules say so.
TEST(CrossCheckTest, FindsAClockOffByMoreThanTheToleranceAndTakesItOff) {
  const TClockCase cases[] = {
      {"Ahead", 10, 6, "", 10},
      {"Behind", -12, 5, "", -12},
      {"AnHourAhead", 60, 6, "", 60},
      {"TooFewContacts", 10, 4, "", 0},
      {"WithinTheTolerance", 3, 6, "", 0},
      {"NotWhereTheRulesSayNot", 10, 6, "[cross-check]\nclock-offset = \"none\"\n", 0},
  };
  for (const TClockCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TContestFolder folder(std::string(testing::kSmallContest) + c.Rules);
    // HHMM of minutes after 15:00.
    const auto time = [](int minutes) {
      const int hhmm = (15 + minutes / 60) * 100 + minutes % 60;
      return std::to_string(hhmm);
    };
    std::vector<std::string> own;
    for (int p = 0; p < c.Partners; ++p) {
      const std::string call = "SP" + std::to_string(p + 2) + "BBB";
      const int minute = 20 + 3 * p;
      own.push_back(Qso("3510 CW " + time(minute + c.Offset) + " SP1AAA " + std::to_string(p + 1) +
                        " " + call + " 7"));
      folder.Log(call, {Qso("3511 CW " + time(minute) + " " + call + " 7 SP1AAA " +
                            std::to_string(p + 1))});
    }
    folder.Log("SP1AAA", own);
    const TCrossCheck& check = folder.Run();
    EXPECT_EQ(check.ClockOffsets[folder.LogOfFile("SP1AAA.cbr")], c.Found);
    EXPECT_EQ(check.ClockOffsets[folder.LogOfFile("SP2BBB.cbr")], 0);
    const bool matched = c.Found != 0 || std::abs(c.Offset) <= 5;
    for (const std::string& line : folder.Outcome()) {
      EXPECT_EQ(line.find(" confirmed ") != std::string::npos, matched) << line;
    }
  }
}

// However many contacts lie within the tolerance of each other, a contact keeps a few readings
// and the count of the others, and the matching takes the nearest.
TEST(CrossCheckTest, KeepsAFewReadingsOfAContactHoweverManyCandidates) {
  TContestFolder folder(std::string(testing::kSmallContest) +
                        "repeat-after = 1\n[cross-check]\ntolerance = 1440\n");
  std::vector<std::string> ours;
  std::vector<std::string> theirs;
  constexpr int kContacts = 30;
  for (int i = 0; i < kContacts; ++i) {
    const std::string time = std::to_string(1500 + i);
    const std::string serial = std::to_string(i + 1);
    ours.push_back(Qso("3510 CW " + time + " SP1AAA " + serial + " SP2BBB " + serial));
    theirs.push_back(Qso("3510 CW " + time + " SP2BBB " + serial + " SP1AAA " + serial));
  }
  folder.Log("SP1AAA", ours);
  folder.Log("SP2BBB", theirs);
  const TCrossCheck& check = folder.Run();
  for (int i = 0; i < kContacts; ++i) {
    const std::string line = std::to_string(3 + i);
    const TContactIndex contact = folder.At("SP1AAA.cbr:" + line);
    EXPECT_EQ(folder.Where(check.Partners[contact]), "SP2BBB.cbr:" + line);
    ASSERT_TRUE(check.Marked(contact, TCrossCheck::kContested));
    const std::vector<TReading>& readings = check.Readings.at(contact);
    // The one taken, the four nearest others, and none at all: every candidate has others.
    EXPECT_EQ(readings.size(), TCrossCheck::kKeptReadings + 2);
    EXPECT_EQ(readings.size() + check.ReadingsLeftOut.at(contact), std::size_t{kContacts} + 1);
  }
  EXPECT_EQ(
      folder.Readings("SP1AAA.cbr:3"),
      (std::vector<std::string>{"confirmed SP2BBB.cbr:3", "busted-exchange SP2BBB.cbr:4",
                                "busted-exchange SP2BBB.cbr:5", "busted-exchange SP2BBB.cbr:6",
                                "busted-exchange SP2BBB.cbr:7", "nil"}));
}

}  // namespace
}  // namespace logwer

namespace logwer {
namespace {

// What the cross-check said of each line, by the lines' texts rather than their numbers, so
// that outcomes of logs whose lines stand in another order compare.
std::vector<std::string> OutcomeByText(const TContestFolder& folder, const TCrossCheck& check) {
  std::vector<std::vector<std::string>> lines;  // by log, from line 1
  for (const TParsedLog& log : folder.Logs()) {
    const std::string text = folder.Folder().Read(log.FileName);
    lines.emplace_back();
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.back().push_back(text.substr(at, end - at));
      at = end + 2;
    }
  }
  auto lineText = [&](TContactIndex contact) {
    const std::size_t log = check.LogOf(contact);
    const std::uint32_t line = check.ContactOf(folder.Logs(), contact).Line;
    return folder.Logs()[log].FileName + " " + lines[log][line - 1];
  };
  std::vector<std::string> outcome;
  for (TContactIndex c = 0; c < check.LogStart.back(); ++c) {
    std::string shown = lineText(c) + " -> " + std::string(ContactClassName(check.Classes[c]));
    if (check.Partners[c] != kNoContact) {
      shown += " " + lineText(check.Partners[c]);
    }
    shown += " marks " + std::to_string(check.Marks[c]);
    if (const auto readings = check.Readings.find(c); readings != check.Readings.end()) {
      std::vector<std::string> shownReadings;
      for (const TReading& reading : readings->second) {
        shownReadings.push_back(
            std::string(ContactClassName(reading.Class)) +
            (reading.Partner == kNoContact ? "" : " " + lineText(reading.Partner)));
      }
      std::sort(shownReadings.begin(), shownReadings.end());
      for (const std::string& reading : shownReadings) {
        shown += " | " + reading;
      }
    }
    outcome.push_back(shown);
  }
  std::sort(outcome.begin(), outcome.end());
  return outcome;
}

// The lines of one outcome that the other lacks, each marked with the side that has it.
std::vector<std::string> Differences(const std::vector<std::string>& got,
                                     const std::vector<std::string>& expected) {
  std::vector<std::string> differences;
  std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(),
                      std::back_inserter(differences));
  for (std::string& line : differences) {
    line = "+ " + line;
  }
  std::vector<std::string> missing;
  std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(),
                      std::back_inserter(missing));
  for (const std::string& line : missing) {
    differences.push_back("- " + line);
  }
  return differences;
}

// The outcome is the same whatever the order of the files, the order of the lines in each and
// the number of threads.
TEST(CrossCheckTest, TheOutcomeDependsOnNeitherTheOrderOfFilesAndLinesNorTheThreads) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    TContestFolder folder(std::string(testing::kSmallContest) +
                          "[cross-check]\nsame-mode = false\n");
    testing::WriteCrowdedContest(folder, seed);
    const std::vector<std::string> expected = OutcomeByText(folder, folder.Run(1));
    std::size_t contested = 0;
    for (const std::string& line : expected) {
      contested += line.find(" | ") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(contested, 10U) << "the contest should make readings compete";

    std::vector<std::string> files = folder.Files();
    std::reverse(files.begin(), files.end());
    EXPECT_EQ(Differences(OutcomeByText(folder, folder.Run(3, files)), expected),
              std::vector<std::string>{})
        << "files reversed";
    for (const unsigned threads : {2u, 8u}) {
      EXPECT_EQ(Differences(OutcomeByText(folder, folder.Run(threads)), expected),
                std::vector<std::string>{})
          << threads << " threads";
    }

    // The same logs with their lines in another order.
    std::mt19937 random(seed + 100);
    for (const TParsedLog& log : std::vector<TParsedLog>(folder.Logs())) {
      std::string text = folder.Folder().Read(log.FileName);
      std::vector<std::string> lines;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
      }
      std::shuffle(lines.begin() + 2, lines.end() - 1, random);
      std::string shuffled;
      for (const std::string& line : lines) {
        shuffled += line + "\r\n";
      }
      folder.WriteFile(log.FileName, shuffled);
    }
    std::shuffle(files.begin(), files.end(), random);
    EXPECT_EQ(Differences(OutcomeByText(folder, folder.Run(2, files)), expected),
              std::vector<std::string>{})
        << "lines shuffled";
  }
}

}  // namespace
}  // namespace logwer
