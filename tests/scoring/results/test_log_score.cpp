#include "scoring/results/log_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/country_file_fixture.h"

namespace logwer {
namespace {

using testing::Qso;
using testing::TContestFolder;

const TCountryTable& Countries() {
  static const TCountryTable table = TCountryTable::FromText(testing::kCountryFile, "cty.dat");
  return table;
}

// A contest scored like the SP DX Contest, on the small contest's bands and times: SP stations
// send a province and score 3 with other continents, 1 with Europe, nothing with SP; the others
// send a serial and score 3 with SP. Multipliers: provinces per band for the others, countries
// other than SP per band for SP stations.
std::string PolishContest(const std::string& more = "") {
  return R"(name = "Polish"
bands = ["80M", "40M"]
modes = ["CW", "PH"]
[qso]
sent = ["rst", "exchange"]
received = ["rst", "exchange"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.exchange]
choose = [{ field = "province", when = { country = "SP" } },
          { field = "serial", unless = { country = "SP" } }]
[field.province]
values = ["B", "K", "W"]
compare = "ignore-case"
[field.serial]
pattern = '\d{1,4}'
compare = "number"
[[points]]
when = { own-country = "SP", worked-country = "SP" }
points = 0
[[points]]
when = { own-country = "SP", relation = "other-continent" }
points = 3
[[points]]
when = { own-country = "SP" }
points = 1
[[points]]
when = { worked-country = "SP" }
points = 3
[[multiplier]]
name = "provinces"
kind = "field"
field = "province"
per = "band"
unless = { own-country = "SP" }
[[multiplier]]
name = "countries"
kind = "country"
per = "band"
when = { own-country = "SP" }
unless = { worked-country = "SP" }
)" + more;
}

// Cross-checks the folder and scores the log of file.
TLogScore ScoreOf(TContestFolder& folder, const std::string& file, unsigned threads = 1) {
  folder.Run(threads, {}, nullptr, &Countries());
  const TScoringRules rules(folder.Definition(), folder.Names(), &Countries());
  TLogScorer scorer(rules);
  return scorer.Score(folder.Logs(), folder.Check(), folder.LogOfFile(file));
}

// SP1AAA's log: every kind of contact it scores, and two taken out.
void WritePolishFolder(TContestFolder& folder) {
  folder.Log("SP1AAA", {Qso("3510 CW 1500 SP1AAA K DL1ABC 1"),    // EU: 1, mult DL on 80
                        Qso("3512 CW 1501 SP1AAA K K1ABC 1"),     // NA: 3, mult K on 80
                        Qso("3514 CW 1502 SP1AAA K SP2BBB W"),    // SP: 0, no mult
                        Qso("7010 CW 1503 SP1AAA K DL1ABC 2"),    // EU: 1, mult DL on 40
                        Qso("7012 CW 1504 SP1AAA K UA9ABC 9"),    // not in log: taken out
                        Qso("3516 CW 1505 SP1AAA K DL1ABC 3")});  // dupe
  folder.Log("DL1ABC", {Qso("3510 CW 1500 DL1ABC 1 SP1AAA K"),    // 3, mult K on 80
                        Qso("7010 CW 1503 DL1ABC 2 SP1AAA K"),    // 3, mult K on 40
                        Qso("7011 CW 1510 DL1ABC 3 SP2BBB W")});  // 3, mult W on 40
  folder.Log("K1ABC", {Qso("3512 CW 1501 K1ABC 1 SP1AAA K")});
  folder.Log("SP2BBB",
             {Qso("3514 CW 1502 SP2BBB W SP1AAA K"), Qso("7011 CW 1510 SP2BBB W DL1ABC 3")});
  folder.Log("UA9ABC", {Qso("7012 CW 1504 UA9ABC 9 SP2BBB W")});
}

TEST(LogScoreTest, ScoresByThePointsTableAndTheMultipliers) {
  TContestFolder folder(PolishContest());
  WritePolishFolder(folder);
  const TLogScore sp = ScoreOf(folder, "SP1AAA.cbr");
  EXPECT_EQ(sp.QsoLines, 6U);
  EXPECT_EQ(sp.Counted, 4U);
  EXPECT_EQ(sp.Count(TContactClass::kConfirmed), 4U);
  EXPECT_EQ(sp.Count(TContactClass::kNotInLog), 1U);
  EXPECT_EQ(sp.Count(TContactClass::kDupe), 1U);
  EXPECT_EQ(sp.TakenOut(), 2U);
  EXPECT_EQ(sp.Points, 5U);
  EXPECT_EQ(sp.Multipliers, 3U);  // DL and K on 80 m, DL on 40 m
  EXPECT_EQ(sp.Score, 15U);

  const TLogScore dl = ScoreOf(folder, "DL1ABC.cbr");
  EXPECT_EQ(dl.Points, 9U);
  EXPECT_EQ(dl.Multipliers, 3U);  // K on 80 m, K and W on 40 m
  EXPECT_EQ(dl.Score, 27U);
}

// Per band: the sum over the bands of each band's points times its multipliers.
TEST(LogScoreTest, ScoresEachBandApartWhereTheRulesSaySo) {
  TContestFolder folder(PolishContest("[score]\nper-band = true\n"));
  WritePolishFolder(folder);
  const TLogScore sp = ScoreOf(folder, "SP1AAA.cbr");
  EXPECT_EQ(sp.Points, 5U);
  EXPECT_EQ(sp.Score, 4U * 2 + 1U * 1);  // 80 m: 4 points, DL and K; 40 m: 1 point, DL
}

// A penalty takes a multiple of the taken-out contact's points off the points; never below 0.
TEST(LogScoreTest, TakesPenaltiesOffThePoints) {
  TContestFolder folder(PolishContest("[penalties]\nnil = 1.5\ndupe = 1\n"));
  WritePolishFolder(folder);
  const TLogScore sp = ScoreOf(folder, "SP1AAA.cbr");
  // The not-in-log contact with UA9ABC (Asia) would have made 3, the dupe with DL1ABC 1.
  EXPECT_EQ(sp.Penalty, 6U);  // 4.5 rounded, and 1
  EXPECT_EQ(sp.FinalPoints, 0U);
  EXPECT_EQ(sp.Score, 0U);
}

// The multipliers of the other kinds: prefixes, calls, countries once in the contest. A taken-out
// contact adds none, a call placed nowhere no country.
TEST(LogScoreTest, CountsEveryKindOfMultiplier) {
  const std::string contest = std::string(testing::kSmallContest) + R"(
[[points]]
points = 2
[[multiplier]]
name = "prefixes"
kind = "prefix"
[[multiplier]]
name = "calls"
kind = "call"
per = "band"
[[multiplier]]
name = "countries"
kind = "country"
)";
  TContestFolder folder(contest);
  folder.Log("SP1AAA",
             {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 1"), Qso("3512 CW 1501 SP1AAA 2 SP2BBC 1"),
              Qso("7010 CW 1502 SP1AAA 3 SP2BBB 2"), Qso("7012 CW 1503 SP1AAA 4 XX9XX 1"),
              Qso("7014 CW 1504 SP1AAA 5 DL1ABC 1"),
              Qso("7016 CW 1505 SP1AAA 6 SP2BBC 9")});  // not in SP2BBC's log
  folder.Log("SP2BBB",
             {Qso("3510 CW 1500 SP2BBB 1 SP1AAA 1"), Qso("7010 CW 1502 SP2BBB 2 SP1AAA 3")});
  folder.Log("SP2BBC", {Qso("3512 CW 1501 SP2BBC 1 SP1AAA 2")});
  folder.Log("XX9XX", {Qso("7012 CW 1503 XX9XX 1 SP1AAA 4")});
  const TLogScore score = ScoreOf(folder, "SP1AAA.cbr");
  EXPECT_EQ(score.Counted, 5U);
  EXPECT_EQ(score.CountedUniques, 1U);  // DL1ABC, without a log
  EXPECT_EQ(score.Count(TContactClass::kNotInLog), 1U);
  EXPECT_EQ(score.Points, 10U);
  // Prefixes SP2, XX9, DL1; calls per band SP2BBB and SP2BBC on 80, SP2BBB, XX9XX, DL1ABC on 40;
  // countries SP and DL, XX9XX being nowhere.
  EXPECT_EQ(score.Multipliers, 3U + 5U + 2U);
  EXPECT_EQ(score.Score, 100U);
}

// A small contest on two bands, each serial worth a point, with a club member code only some
// stations send; bonuses, the entry and multipliers filtered by a value added to it.
std::string ClubContest(const std::string& more) {
  return R"(name = "Club"
bands = ["80M", "40M"]
modes = ["CW", "PH"]
[qso]
sent = ["rst", "serial", "member"]
received = ["rst", "serial", "member"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.serial]
pattern = '\d{1,4}'
compare = "number"
[field.member]
values = ["EP", "AB"]
glued = true
sent-by = { country = "SP" }
[dupes]
scope = "band-mode"
[[points]]
points = 1
)" + more;
}

// SP1AAA works the club station SP2EP (a member, EP) on both bands and both modes, DL1ABC (no
// member) on 80 m, and SP3AB (AB) on 40 m phone; every contact confirmed.
void WriteClubFolder(TContestFolder& folder) {
  folder.Log("SP1AAA",
             {Qso("3510 CW 1500 SP1AAA 1EP SP2EP 1EP"), Qso("7010 CW 1510 SP1AAA 2EP SP2EP 2EP"),
              Qso("3710 PH 1520 SP1AAA 3EP SP2EP 3EP"), Qso("3512 CW 1530 SP1AAA 4EP DL1ABC 1"),
              Qso("7110 PH 1540 SP1AAA 5EP SP3AB 1AB")});
  folder.Log("SP2EP",
             {Qso("3510 CW 1500 SP2EP 1EP SP1AAA 1EP"), Qso("7010 CW 1510 SP2EP 2EP SP1AAA 2EP"),
              Qso("3710 PH 1520 SP2EP 3EP SP1AAA 3EP")});
  folder.Log("DL1ABC", {Qso("3512 CW 1530 DL1ABC 1 SP1AAA 4EP")});
  folder.Log("SP3AB", {Qso("7110 PH 1540 SP3AB 1AB SP1AAA 5EP")});
}

TEST(LogScoreTest, AddsBonusesForBonusStationsAndForMultipliers) {
  struct TCase {
    const char* Bonus;
    std::uint64_t Points;
  };
  const TCase cases[] = {
      {"calls = [\"SP2EP\"]\n", 100},                  // once in the contest
      {"calls = [\"SP2EP\"]\nper = \"band\"\n", 200},  // 80 and 40 m
      {"calls = [\"SP2EP\"]\nper = \"band-mode\"\n", 300},
      {"calls = [\"SP2EP\", \"DL1ABC\"]\nwhen = { mode = \"CW\" }\n", 200},
      {"calls = [\"SP9ZZZ\"]\n", 0},
      {"multiplier = \"members\"\n", 200},  // EP and AB
  };
  for (const TCase& c : cases) {
    TContestFolder folder(
        ClubContest("[[multiplier]]\nname = \"members\"\nkind = \"field\"\nfield = \"member\"\n"
                    "[[bonus]]\nname = \"bonus\"\npoints = 100\n" +
                    std::string(c.Bonus)));
    WriteClubFolder(folder);
    const TLogScore score = ScoreOf(folder, "SP1AAA.cbr");
    EXPECT_EQ(score.Bonus, c.Points) << c.Bonus;
    EXPECT_EQ(score.Score, 5U * 2 + c.Points) << c.Bonus;  // added after the multiplying
  }
}

// Multipliers of the club stations worked alone: a value received decides which contacts count.
TEST(LogScoreTest, CountsMultipliersOfTheContactsAValueTakes) {
  TContestFolder folder(
      ClubContest("[[multiplier]]\nname = \"EP stations\"\nkind = \"call\"\n"
                  "when = { received = { member = \"EP\" } }\n"
                  "[[multiplier]]\nname = \"others\"\nkind = \"call\"\nper = \"band\"\n"
                  "unless = { received-has = [\"member\"] }\n"));
  WriteClubFolder(folder);
  const TLogScore score = ScoreOf(folder, "SP1AAA.cbr");
  EXPECT_EQ(score.Multipliers, 2U);  // SP2EP once, DL1ABC on 80 m
}

// A single-band or single-mode entry scores its band or mode alone; its other contacts keep
// their class and confirm their partners, but score nothing, cost nothing and are kept apart.
TEST(LogScoreTest, ScoresOnlyTheBandAndModeOfTheEntry) {
  struct TCase {
    const char* Band;
    const char* Mode;
    std::uint32_t Counted;
    std::vector<std::uint32_t> Outside;
  };
  const TCase cases[] = {
      {"80M", "CW", 2, {1, 2, 4}},
      {"40M", "MIXED", 2, {0, 2, 3}},
      {"ALL", "SSB", 2, {0, 1, 3}},
      {"ALL", "MIXED", 5, {}},
  };
  for (const TCase& c : cases) {
    TContestFolder folder(
        ClubContest("[penalties]\nnil = 5\n[score]\nentry = [\"band\", \"mode\"]\n"));
    WriteClubFolder(folder);
    folder.WriteFile("SP1AAA.cbr", "START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\nCATEGORY-BAND: " +
                                       std::string(c.Band) + "\r\nCATEGORY-MODE: " + c.Mode +
                                       "\r\n" + Qso("3510 CW 1500 SP1AAA 1EP SP2EP 1EP") + "\r\n" +
                                       Qso("7010 CW 1510 SP1AAA 2EP SP2EP 2EP") + "\r\n" +
                                       Qso("3710 PH 1520 SP1AAA 3EP SP2EP 3EP") + "\r\n" +
                                       Qso("3512 CW 1530 SP1AAA 4EP DL1ABC 1") + "\r\n" +
                                       Qso("7110 PH 1540 SP1AAA 5EP SP3AB 1AB") + "\r\n" +
                                       Qso("7112 PH 1545 SP1AAA 6EP DL1ABC 2") +  // not in log
                                       "\r\nEND-OF-LOG:\r\n");
    const TLogScore score = ScoreOf(folder, "SP1AAA.cbr");
    SCOPED_TRACE(std::string(c.Band) + " " + c.Mode);
    EXPECT_EQ(score.Count(TContactClass::kConfirmed), 5U);
    EXPECT_EQ(score.Counted, c.Counted);
    std::vector<std::uint32_t> outside = c.Outside;
    const bool phone = std::string(c.Mode) != "CW" && std::string(c.Band) != "80M";
    if (!phone) {
      outside.push_back(5);  // the not-in-log contact, on 40 m phone
    }
    EXPECT_EQ(score.OutsideEntry, outside);
    EXPECT_EQ(score.OutsideEntryCounting, c.Outside.size());
    EXPECT_EQ(score.Points, c.Counted);
    EXPECT_EQ(score.Penalty, phone ? 5U : 0U);  // the penalty of a contact inside the entry alone
    EXPECT_EQ(score.TakenOut(), 1U);
    // The partners are confirmed all the same.
    EXPECT_EQ(ScoreOf(folder, "SP2EP.cbr").Counted, 3U);
  }
}

TEST(LogScoreTest, NeedsPlacesOnlyWhereTheRulesAskWhereStationsAre) {
  EXPECT_TRUE(TScoringRules::NeedPlaces(ParseContestDefinition(PolishContest(), "t.toml")));
  EXPECT_FALSE(TScoringRules::NeedPlaces(ParseContestDefinition(
      std::string(testing::kSmallContest) + "[[points]]\npoints = 1\nwhen = { band = [\"80M\"] }\n"
                                            "[[multiplier]]\nname = \"calls\"\nkind = \"call\"\n",
      "t.toml")));
}

}  // namespace
}  // namespace logwer
