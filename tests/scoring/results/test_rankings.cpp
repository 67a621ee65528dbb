// The contest's own categories and the rankings beside them, on logs made by hand: who stands
// where, in which order, and at which place.
#include "scoring/results/rankings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/definition/contest_definition_reader.h"

namespace logwer {
namespace {

// A station as the tables below give it.
struct TEntrant {
  std::string Call;
  std::string Prefix;   // its country's, "" for nowhere
  std::string Country;  // cty.dat's name
  TContinent Continent = TContinent::kNone;
  int CqZone = 0;
  std::string Member;   // the member code it sends, "" for none
  std::string Overlay;  // CATEGORY-OVERLAY, "" for none
  std::uint64_t Score = 0;
  bool CheckLog = false;
};

constexpr const char* kContest = R"(name = "Club"
[qso]
sent = ["rst", "member"]
received = ["rst", "member"]
[field.rst]
pattern = '\d{3}'
compare = "ignore"
[field.member]
values = ["EP", "AB"]
sent-by = { country = "SP" }
[categories.permitted]
CATEGORY-OVERLAY = ["ROOKIE", "CLASSIC"]
[[category]]
name = "Members"
when = { sent-has = ["member"] }
[[category]]
name = "Others"
when = { own-continent = "EU" }
[[category]]
name = "DX"
when = { own-continent = ["NA", "SA", "AS", "AF", "OC", "AN"] }
[[ranking]]
name = "Continents"
by = ["category", "continent"]
unless = { in-category = "Members" }
[[ranking]]
name = "Countries"
by = ["country"]
[[ranking]]
name = "Overlays"
by = ["CATEGORY-OVERLAY", "category"]
[[ranking]]
name = "Members by code"
by = ["sent:member"]
[[ranking]]
name = "Zones"
by = ["cq-zone"]
)";

class RankingsTest : public ::testing::Test {
 protected:
  RankingsTest() : definition_(ParseContestDefinition(kContest, "club.toml")) {}

  void Enter(const std::vector<TEntrant>& entrants) {
    for (const TEntrant& entrant : entrants) {
      TParsedLog log;
      log.Call = entrant.Call;
      log.FileName = entrant.Call + ".cbr";
      if (!entrant.Overlay.empty()) {
        log.Tags.push_back({"CATEGORY-OVERLAY", entrant.Overlay, 1});
      }
      if (entrant.CheckLog) {
        log.Tags.push_back({"CATEGORY-OPERATOR", "CHECKLOG", 2});
      }
      logs_.push_back(log);
      TLogScore score;
      score.Score = entrant.Score;
      score.Facts.Prefix = entrant.Prefix;
      score.Facts.Country = entrant.Country;
      score.Facts.Own.Continent = entrant.Continent;
      score.Facts.Own.CqZone = static_cast<std::uint8_t>(entrant.CqZone);
      score.Facts.Sent.resize(definition_.Fields.size());
      score.Facts.Sent[1] = entrant.Member;
      scores_.push_back(score);
    }
    categories_ = RankResults(definition_, logs_, scores_);
    rankings_ = RankRankings(definition_, logs_, scores_, categories_, false);
  }

  // "GROUP: PLACE CALL, ..." for each group, "-" for no place.
  std::vector<std::string> Shown(const std::vector<TRankedLog>& ranked,
                                 const std::string& group) const {
    std::string line = group + ":";
    for (const TRankedLog& log : ranked) {
      line += " " + (log.Place ? std::to_string(*log.Place) : std::string("-")) + " " +
              logs_[log.Log].Call;
    }
    return {line};
  }
  std::vector<std::string> Categories() const {
    std::vector<std::string> shown;
    for (const TResultsCategory& category : categories_) {
      shown.push_back(Shown(category.Logs, CategoryName(category)).front());
    }
    return shown;
  }
  std::vector<std::string> Ranking(std::size_t r) const {
    std::vector<std::string> shown;
    for (const TRankingGroup& group : rankings_[r].Groups) {
      std::string name;
      for (const std::string& value : group.Values) {
        name += (name.empty() ? "" : "/") + value;
      }
      shown.push_back(Shown(group.Logs, name).front());
    }
    return shown;
  }

  TContestDefinition definition_;
  std::vector<TParsedLog> logs_;
  std::vector<TLogScore> scores_;
  std::vector<TResultsCategory> categories_;
  std::vector<TRankingTable> rankings_;
};

TEST_F(RankingsTest, PutsEachLogInTheFirstCategoryThatTakesItAndRanksItBesideThem) {
  const TContinent eu = TContinent::kEU;
  Enter({
      {"SP1AAA", "SP", "Poland", eu, 15, "EP", "ROOKIE", 500},
      {"SP2BBB", "SP", "Poland", eu, 15, "", "", 400},  // sends no member code
      {"SQ3CCC", "SP", "Poland", eu, 15, "AB", "ROOKIE", 600},
      {"DL1ABC", "DL", "Fed. Rep. of Germany", eu, 14, "", "CLASSIC", 400},
      {"K1ABC", "K", "United States of America", TContinent::kNA, 5, "", "", 900},
      {"XX9XX", "", "", TContinent::kNone, 0, "", "", 50},  // cty.dat places it nowhere
      {"SP9CHK", "SP", "Poland", eu, 15, "EP", "", 0, true},
  });
  EXPECT_EQ(Categories(),
            std::vector<std::string>({"Members: 1 SQ3CCC 2 SP1AAA - SP9CHK",
                                      "Others: 1 DL1ABC 1 SP2BBB", "DX: 1 K1ABC", "-: 1 XX9XX"}));
  // By category and continent, the members left out; a station cty.dat places nowhere is on no
  // continent.
  EXPECT_EQ(Ranking(0), std::vector<std::string>(
                            {"Others/Europe: 1 DL1ABC 1 SP2BBB", "DX/North America: 1 K1ABC"}));
  // A station cty.dat places nowhere has no country; a check log stands in no ranking.
  EXPECT_EQ(Ranking(1), std::vector<std::string>({"Fed. Rep. of Germany: 1 DL1ABC",
                                                  "Poland: 1 SQ3CCC 2 SP1AAA 3 SP2BBB",
                                                  "United States of America: 1 K1ABC"}));
  // Groups in the order of their categories, then of their values.
  EXPECT_EQ(Ranking(2), std::vector<std::string>(
                            {"ROOKIE/Members: 1 SQ3CCC 2 SP1AAA", "CLASSIC/Others: 1 DL1ABC"}));
  EXPECT_EQ(Ranking(3), std::vector<std::string>({"AB: 1 SQ3CCC", "EP: 1 SP1AAA"}));
  // Zones in the order of their numbers.
  EXPECT_EQ(Ranking(4), std::vector<std::string>(
                            {"5: 1 K1ABC", "14: 1 DL1ABC", "15: 1 SQ3CCC 2 SP1AAA 3 SP2BBB"}));
}

// A number sent ranks its groups in the order of the numbers, not of their digits.
TEST(RankingsOrderTest, PutsTheGroupsOfANumberSentInItsOrder) {
  const TContestDefinition definition = ParseContestDefinition(R"(name = "Zones"
[qso]
sent = ["zone"]
received = ["zone"]
[field.zone]
pattern = '\d{1,2}'
compare = "number"
[[ranking]]
name = "Zone"
by = ["sent:zone"]
)",
                                                               "zones.toml");
  std::vector<TParsedLog> logs;
  std::vector<TLogScore> scores;
  for (const char* zone : {"18", "6", "40", "9"}) {
    TParsedLog log;
    log.Call = std::string("SP") + zone + "AA";
    logs.push_back(log);
    TLogScore score;
    score.Facts.Sent = {zone};
    scores.push_back(score);
  }
  const std::vector<TRankingTable> rankings =
      RankRankings(definition, logs, scores, RankResults(definition, logs, scores), false);
  ASSERT_EQ(rankings.size(), 1U);
  std::vector<std::string> groups;
  for (const TRankingGroup& group : rankings[0].Groups) {
    groups.push_back(group.Values.at(0));
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"6", "9", "18", "40"}));
}

TEST(RankingsNamesTest, NamesContinentsInEitherLanguage) {
  EXPECT_EQ(ContinentTitle(TContinent::kEU, true), "Europa");
  EXPECT_EQ(ContinentTitle(TContinent::kSA, false), "South America");
  EXPECT_EQ(ContinentTitle(TContinent::kNone, false), "");
}

}  // namespace
}  // namespace logwer
