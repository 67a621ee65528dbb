// Tests of the scores of a contest scored by distance: the Handbook's km of each contact that
// counts, the multiples of the bands, squares counted as multipliers or bonuses, the longest
// contact, and the penalty of a dupe the log claimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/logs/log_reading_fixture.h"
#include "scoring/results/log_score.h"

namespace logwer {
namespace {

using testing::TContestFolder;
using testing::VhfContest;

// A record of an EDI log: time, worked call, the serial received, the locator received, and D for
// a dupe the log marks.
struct TRecord {
  std::string Time;
  std::string Call;
  std::string Received;
  std::string Locator;
  std::string Dupe;
};

// An EDI log of call in locator on band, its records' serials sent counting from 1; the points it
// claims are left out, as some loggers leave them.
void EdiLog(TContestFolder& folder, const std::string& call, const std::string& locator,
            const std::string& band, const std::vector<TRecord>& records) {
  std::string text = "[REG1TEST;1]\r\nPCall=" + call + "\r\nPWWLo=" + locator +
                     "\r\nPSect=SINGLE\r\nPBand=" + band + "\r\n[QSORecords;" +
                     std::to_string(records.size()) + "]\r\n";
  for (std::size_t r = 0; r < records.size(); ++r) {
    const TRecord& record = records[r];
    text += "240907;" + record.Time + ";" + record.Call + ";1;59;" + std::to_string(r + 1) +
            ";59;" + record.Received + ";;" + record.Locator + ";;;;;" + record.Dupe + "\r\n";
  }
  folder.WriteFile(call + "_" + band.substr(0, 3) + ".edi", text);
}

// SP9XYZ in JO90SK works SP6ABC (JO80LR, 186 points) and DL1ABC (JO62QM, 486 points) on band;
// DL1ABC works OK1ABC (JO70ND), whose locator it copies wrong.
void WriteContest(TContestFolder& folder, const std::string& band = "145 MHz",
                  const std::string& okLocator = "JO70NE") {
  EdiLog(folder, "SP9XYZ", "JO90SK", band,
         {{"1402", "SP6ABC", "1", "JO80LR", ""}, {"1410", "DL1ABC", "1", "JO62QM", ""}});
  EdiLog(folder, "SP6ABC", "JO80LR", band, {{"1402", "SP9XYZ", "1", "JO90SK", ""}});
  EdiLog(folder, "DL1ABC", "JO62QM", band,
         {{"1410", "SP9XYZ", "2", "JO90SK", ""}, {"1420", "OK1ABC", "1", okLocator, ""}});
  EdiLog(folder, "OK1ABC", "JO70ND", band, {{"1420", "DL1ABC", "2", "JO62QM", ""}});
}

TLogScore ScoreOf(TContestFolder& folder, const std::string& file) {
  folder.Run();
  const TScoringRules rules(folder.Definition(), folder.Names(), nullptr);
  TLogScorer scorer(rules);
  return scorer.Score(folder.Logs(), folder.Check(), folder.LogOfFile(file));
}

TEST(DistanceScoreTest, EachContactThatCountsEarnsItsKilometres) {
  TContestFolder folder(VhfContest());
  WriteContest(folder);
  const TLogScore sp = ScoreOf(folder, "SP9XYZ_145.edi");
  EXPECT_EQ(sp.Counted, 2U);
  EXPECT_EQ(sp.Points, 186U + 486U);
  EXPECT_EQ(sp.Multipliers, 0U);
  EXPECT_EQ(sp.Score, 672U);
  ASSERT_TRUE(sp.Odx);
  EXPECT_EQ(sp.Odx->Contact, 1U);
  EXPECT_NEAR(sp.Odx->Km, 485.6, 0.1);

  // A locator copied wrong loses the contact; a penalty takes off the points it would have made.
  const TLogScore dl = ScoreOf(folder, "DL1ABC_145.edi");
  EXPECT_EQ(dl.Count(TContactClass::kBustedExchange), 1U);
  EXPECT_EQ(dl.Points, 486U);
  EXPECT_EQ(dl.Odx->Contact, 0U);
  TContestFolder penalised(VhfContest("[penalties]\nbusted-exchange = 1\n"));
  WriteContest(penalised);
  const TLogScore dlPenalised = ScoreOf(penalised, "DL1ABC_145.edi");
  EXPECT_EQ(dlPenalised.Penalty, 287U);  // JO62QM to JO70NE, 286.5 km
  EXPECT_EQ(dlPenalised.Score, 486U - 287U);

  // No contact counts: no ODX.
  TContestFolder lonely(VhfContest());
  EdiLog(lonely, "SP9XYZ", "JO90SK", "145 MHz", {{"1402", "SP6ABC", "1", "JO8", ""}});
  EXPECT_FALSE(ScoreOf(lonely, "SP9XYZ_145.edi").Odx);
}

TEST(DistanceScoreTest, ABandsMultipleMultipliesItsContactsPoints) {
  TContestFolder folder(VhfContest("[distance.band-multiple]\n\"432\" = 2\n"));
  WriteContest(folder, "435 MHz");
  const TLogScore sp = ScoreOf(folder, "SP9XYZ_435.edi");
  EXPECT_EQ(sp.Points, 2U * (186U + 486U));
  EXPECT_NEAR(sp.Odx->Km, 485.6, 0.1);  // the km, not the points
}

// Squares and large squares of the received locators, multiplying the points or adding a bonus.
TEST(DistanceScoreTest, SquaresCountAsMultipliersOrAsBonuses) {
  struct TCase {
    std::string Multipliers;
    std::uint32_t Values;
    std::uint64_t Bonus;
    std::uint64_t Score;
  };
  const TCase cases[] = {
      {"kind = \"square\"", 2, 0, 672U * 2},    // JO80, JO62
      {"kind = \"large-square\"", 1, 0, 672U},  // JO
      {"kind = \"square\"\nbonus = 500", 0, 1000, 672U + 1000},
  };
  for (const TCase& c : cases) {
    TContestFolder folder(VhfContest("[[multiplier]]\nname = \"squares\"\nfield = \"locator\"\n" +
                                     c.Multipliers + "\n"));
    WriteContest(folder);
    const TLogScore sp = ScoreOf(folder, "SP9XYZ_145.edi");
    EXPECT_EQ(sp.Multipliers, c.Values) << c.Multipliers;
    EXPECT_EQ(sp.Bonus, c.Bonus) << c.Multipliers;
    EXPECT_EQ(sp.Score, c.Score) << c.Multipliers;
  }
}

// A dupe the log claims costs its multiple of the points; one the log marks itself, nothing.
TEST(DistanceScoreTest, OnlyADupeTheLogClaimsBearsThePenalty) {
  for (const std::string mark : {"", "D"}) {
    TContestFolder folder(VhfContest("[penalties]\ndupe = 10\n"));
    WriteContest(folder);
    EdiLog(folder, "SP9XYZ", "JO90SK", "145 MHz",
           {{"1402", "SP6ABC", "1", "JO80LR", ""},
            {"1410", "DL1ABC", "1", "JO62QM", ""},
            {"1430", "SP6ABC", "1", "JO80LR", mark}});
    const TLogScore sp = ScoreOf(folder, "SP9XYZ_145.edi");
    EXPECT_EQ(sp.Count(TContactClass::kDupe), 1U) << mark;
    EXPECT_EQ(sp.Penalty, mark.empty() ? 1860U : 0U) << mark;
  }
}

}  // namespace
}  // namespace logwer
