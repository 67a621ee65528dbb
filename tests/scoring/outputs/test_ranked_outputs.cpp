// What the outputs write of the rankings, the contest's own categories, bonuses, the entry and the
// zones checked against cty.dat: the report's lines, the columns of results.csv, the tables of
// results.html and the rules in its language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/country_file_fixture.h"
#include "scoring/crosscheck/zone_check.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/outputs/results.h"
#include "scoring/outputs/results_report.h"
#include "scoring/outputs/results_table_text.h"
#include "scoring/results/log_score.h"

namespace logwer {
namespace {

using testing::TContestFolder;

constexpr const char* kContest = R"(name = "Zones"
rules = { en = "The rules, 2024", pl = "Regulamin, 2024" }
bands = ["80M", "40M"]
[qso]
sent = ["rst", "zone"]
received = ["rst", "zone"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.zone]
pattern = '\d{1,2}'
compare = "number"
check = "cq-zone"
[[points]]
points = 1
[[bonus]]
name = "club station"
points = 100
calls = ["DL0XX"]
[score]
entry = ["band"]
[categories.permitted]
CATEGORY-BAND = ["ALL", "80M", "40M"]
[[category]]
name = "All bands"
when = { CATEGORY-BAND = "ALL" }
[[category]]
name = "80 m"
when = { CATEGORY-BAND = "80M" }
[[ranking]]
name = "Country"
by = ["category", "country"]
[[ranking]]
name = "Continent"
by = ["continent"]
)";

std::string Log(const std::string& call, const std::string& band,
                const std::vector<std::string>& qsos) {
  std::string text =
      "START-OF-LOG: 3.0\r\nCALLSIGN: " + call + "\r\nCATEGORY-BAND: " + band + "\r\n";
  for (const std::string& qso : qsos) {
    text += qso + "\r\n";
  }
  return text + "END-OF-LOG:\r\n";
}

std::string Qso(const std::string& frequency, const std::string& time, const std::string& own,
                const std::string& sent, const std::string& worked, const std::string& received) {
  return "QSO: " + frequency + " CW 2024-04-06 " + time + " " + own + " 599 " + sent + " " +
         worked + " 599 " + received;
}

class RankedOutputsTest : public ::testing::Test {
 protected:
  RankedOutputsTest()
      : countries_(TCountryTable::FromText(testing::kCountryFile, "cty.dat")), folder_(kContest) {
    // SP1AAA, all bands: DL0XX (the club station) on both bands, SP2BBB on 40 m, and DL1ABC, who
    // sent no log, with zone 39 received (Germany is 14).
    folder_.WriteFile("SP1AAA.cbr", Log("SP1AAA", "ALL",
                                        {Qso("3510", "1500", "SP1AAA", "15", "DL0XX", "38"),
                                         Qso("7010", "1510", "SP1AAA", "15", "DL0XX", "38"),
                                         Qso("7012", "1520", "SP1AAA", "15", "SP2BBB", "15"),
                                         Qso("3512", "1530", "SP1AAA", "15", "DL1ABC", "39")}));
    // SP2BBB, 80 m alone: its 40 m contact confirms SP1AAA's but scores nothing.
    folder_.WriteFile("SP2BBB.cbr", Log("SP2BBB", "80M",
                                        {Qso("7012", "1520", "SP2BBB", "15", "SP1AAA", "15"),
                                         Qso("3514", "1540", "SP2BBB", "15", "DL0XX", "38")}));
    folder_.WriteFile("DL0XX.cbr", Log("DL0XX", "ALL",
                                       {Qso("3510", "1500", "DL0XX", "38", "SP1AAA", "15"),
                                        Qso("7010", "1510", "DL0XX", "38", "SP1AAA", "15"),
                                        Qso("3514", "1540", "DL0XX", "38", "SP2BBB", "15")}));
    TCrossCheck check = folder_.Run(1, {}, nullptr, &countries_);
    TZoneMismatches zones = CheckReceivedZones(folder_.Logs(), folder_.Definition(),
                                               folder_.Names(), countries_, check);
    check_ = std::make_unique<TCrossCheck>(std::move(check));
    const TScoringRules rules(folder_.Definition(), folder_.Names(), &countries_);
    TLogScorer scorer(rules);
    std::vector<TLogScore> scores;
    std::vector<std::string> names;
    for (std::size_t log = 0; log < folder_.Logs().size(); ++log) {
      scores.push_back(scorer.Score(folder_.Logs(), *check_, log));
      names.push_back(folder_.Logs()[log].FileName);
    }
    results_ =
        std::make_unique<TResults>(folder_.Definition(), folder_.Logs(), names, folder_.Names(),
                                   *check_, std::move(scores), TLanguage::kEnglish);
    results_->ZoneMismatches = std::move(zones);
    lines_ = std::make_unique<TQuotedLines>(folder_.Logs().size());
    WantQuotedLines(*results_, *lines_);
    lines_->Read(folder_.Folder().Path(), folder_.Logs(), 1);
  }

  std::string Report(const std::string& file, TLanguage language) const {
    return ResultsReportText(*results_, *lines_, folder_.LogOfFile(file), language, file);
  }

  TCountryTable countries_;
  TContestFolder folder_;
  std::unique_ptr<TCrossCheck> check_;
  std::unique_ptr<TResults> results_;
  std::unique_ptr<TQuotedLines> lines_;
};

TEST_F(RankedOutputsTest, TheReportGivesThePlacesTheBonusTheEntryAndTheZoneCtyDatGives) {
  const std::string report = Report("SP1AAA.cbr", TLanguage::kEnglish);
  for (const char* line : {
           "Category: All bands\r\n",
           "Place: 1 of 2\r\n",
           "Also: 1st in Poland (of 1), 1st in Europe (of 2)\r\n",
           "Bonus points: 100\r\n",
           "Contacts outside the entry, not scored: 0\r\n",
           "Score: 103\r\n",  // without multipliers the points, and the bonus after them
           "line 7: busted exchange: zone received as 39, but cty.dat puts DL1ABC in zone 14 or "
           "38\r\n",
       }) {
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
  }
  const std::string single = Report("SP2BBB.cbr", TLanguage::kEnglish);
  for (const char* line : {
           "Category: 80 m\r\n",
           "Also: 1st in Poland (of 1), 2nd in Europe (of 2)\r\n",
           "Contacts outside the entry, not scored: 1\r\n",
           "line 4: confirmed; outside the entry (40M CW), not scored\r\n",
           "    SP1AAA.cbr line 6: QSO: 7012 CW 2024-04-06 1520 SP1AAA 599 15 SP2BBB 599 15\r\n",
       }) {
    EXPECT_NE(single.find(line), std::string::npos) << line << single;
  }
  const std::string polish = Report("SP1AAA.cbr", TLanguage::kPolish);
  for (const char* line : {
           "Także: Poland: 1. miejsce z 1; Europe: 1. miejsce z 2\r\n",
           "Punkty dodatkowe: 100\r\n",
           "wiersz 7: błąd w odebranej grupie: pole zone: odebrano 39, a według cty.dat stacja "
           "DL1ABC jest w strefie 14 lub 38\r\n",
       }) {
    EXPECT_NE(polish.find(line), std::string::npos) << line << polish;
  }
}

TEST_F(RankedOutputsTest, TheCsvAndThePageGiveEachRanking) {
  const std::string csv = ResultsCsv(*results_, TLanguage::kEnglish);
  const std::string header = csv.substr(0, csv.find("\r\n"));
  EXPECT_EQ(header.substr(header.find("Taken out (%)")),
            "Taken out (%),Bonus points,Outside the entry,Country,Country: place,Continent,"
            "Continent: place,Superseded by");
  EXPECT_NE(csv.find("\r\n80 m,1,SP2BBB,SP2BBB.cbr,,101,2,1,1,0,0,2,0,0,0,0,0,0,0,0,0.0,100,1,80 m "
                     "– Poland,1,Europe,2,\r\n"),
            std::string::npos)
      << csv;
  const std::string html = ResultsHtml(*results_, TLanguage::kPolish);
  for (const char* part :
       {"<p class=\"meta\">Regulamin: Regulamin, 2024</p>",
        "<h2 id=\"category-3\">Country: All bands – Fed. Rep. of Germany</h2>",
        "<h2 id=\"category-7\">Continent: Europe</h2>", "<br><b>Klasyfikacje:</b>",
        "<th>Punkty dodatkowe</th>", "<th>Poza zgłoszeniem</th>"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
  EXPECT_NE(ResultsHtml(*results_, TLanguage::kEnglish).find("Rules: The rules, 2024"),
            std::string::npos);
}

}  // namespace
}  // namespace logwer
