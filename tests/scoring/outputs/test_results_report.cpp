// What a station's report says of the contacts the cross-check judged by the rules that decide
// who loses, the lines that confirm, the clocks and the readings left out.
#include "scoring/outputs/results_report.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/results/log_score.h"

namespace logwer {
namespace {

using testing::Qso;
using testing::TContestFolder;

struct TReportCase {
  const char* Name;
  std::string Rules;  // added to the small contest, whose last table is [dupes]
  std::map<std::string, std::vector<std::string>> Logs;
  std::string Report;                // the call whose report is read
  std::vector<std::string> Says;     // lines it holds
  std::vector<std::string> SaysNot;  // texts it must not hold
};

// The English report of a call after a run over the logs.
std::string ReportOf(const TReportCase& c) {
  TContestFolder folder(std::string(testing::kSmallContest) + c.Rules);
  for (const auto& [call, lines] : c.Logs) {
    folder.Log(call, lines);
  }
  folder.Run();
  const TScoringRules rules(folder.Definition(), folder.Names(), nullptr);
  TLogScorer scorer(rules);
  std::vector<TLogScore> scores;
  std::vector<std::string> names;
  for (std::size_t log = 0; log < folder.Logs().size(); ++log) {
    scores.push_back(scorer.Score(folder.Logs(), folder.Check(), log));
    names.push_back(folder.Logs()[log].FileName);
  }
  const TResults results(folder.Definition(), folder.Logs(), names, folder.Names(), folder.Check(),
                         std::move(scores));
  TQuotedLines lines(folder.Logs().size());
  WantQuotedLines(results, lines);
  lines.Read(folder.Folder().Path(), folder.Logs(), 1);
  const std::size_t log = folder.LogOfFile(c.Report + ".cbr");
  return ResultsReportText(results, lines, log, TLanguage::kEnglish, c.Report + ".cbr");
}

TEST(ResultsReportTest, SaysWhyEachContactCountsOrNot) {
  // Six stations SP1AAA works, each logging it ten minutes earlier than SP1AAA's clock.
  std::map<std::string, std::vector<std::string>> clock;
  for (int p = 0; p < 6; ++p) {
    const std::string call = "SP" + std::to_string(p + 2) + "BBB";
    const std::string serial = std::to_string(p + 1);
    clock["SP1AAA"].push_back(
        Qso("3510 CW 15" + std::to_string(30 + p) + " SP1AAA " + serial + " " + call + " 7"));
    clock[call] = {Qso("3511 CW 15" + std::to_string(20 + p) + " " + call + " 7 SP1AAA " + serial)};
  }
  const TReportCase cases[] = {
      {"TheLineThatConfirmsIsADupeThere",
       "",
       {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1610 SP1AAA 2 SP2BBB 9")}},
        {"SP2BBB", {Qso("3511 CW 1610 SP2BBB 9 SP1AAA 2")}}},
       "SP2BBB",
       {"line 3: confirmed: SP1AAA's line 4 holds it, a duplicate there\r\n",
        "    SP1AAA.cbr line 4: QSO: 3510 CW 2024-04-06 1610 SP1AAA 599 2 SP2BBB 599 9\r\n"},
       {}},
      {"AnXQsoLineConfirms",
       "",
       {{"SP1AAA", {"X-" + Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
        {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
       "SP2BBB",
       {"line 3: confirmed: SP1AAA's line 3 holds it, an X-QSO line\r\n"},
       {}},
      // The other log holds the contact, matched with another line of this log: never "holds
      // no contact".
      {"NeverSaysTheOtherLogHoldsNoContactWhenItDoes",
       "repeat-after = 1\n",
       {{"SP1AAA", {Qso("3510 CW 1500 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1503 SP1AAA 2 SP2BBB 7")}},
        {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 2")}}},
       "SP1AAA",
       {"line 3: not in log: SP2BBB's log holds no contact with SP1AAA on 80M CW that is not "
        "matched with another within 5 minutes of this one; the logs allow other readings too: "
        "confirmed (SP2BBB.cbr line 3)\r\n"},
       {"holds no contact with SP1AAA on 80M CW within"}},
      {"ThePartnersMiscopyTakesTheContactFromBoth",
       "[cross-check]\nmiscopy-loses = \"both\"\n",
       {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
        {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 12")}}},
       "SP1AAA",
       {"Contacts counted: 0\r\n",
        "line 3: confirmed, not counted: SP2BBB copied it wrong (serial received as 12, SP1AAA "
        "sent 1), and the contest's rules count such a contact for neither side\r\n"},
       {}},
      {"ThePartnersBustedCallTakesTheContactFromBoth",
       "[cross-check]\nmiscopy-loses = \"both\"\n",
       {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
        {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAB 1")}}},
       "SP1AAA",
       {"line 3: confirmed, not counted: SP2BBB copied it wrong (logged the call as SP1AAB), and "
        "the contest's rules count such a contact for neither side\r\n"},
       {}},
      {"ARepeatOfAContactThatCountedIsADupeOfThat",
       "repeat-of-uncounted = \"counts\"\n",
       {{"SP1AAA",
         {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("3510 CW 1510 SP1AAA 2 SP2BBB 9"),
          Qso("3510 CW 1520 SP1AAA 3 SP2BBB 9")}},
        {"SP2BBB", {Qso("3511 CW 1510 SP2BBB 9 SP1AAA 2")}}},
       "SP1AAA",
       {"line 3: not in log: ",
        "line 5: duplicate: SP2BBB again after line 4, the last contact "
        "with it that counted\r\n"},
       {"line 4: duplicate", "duplicate of line 3"}},
      {"NoContactWithAStationWithoutALogCounts",
       "[cross-check]\ncount-no-log = false\n",
       {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP9ZZZ 7")}}},
       "SP1AAA",
       {"line 3: unique: SP9ZZZ sent no log, and the contest's rules count no contact with a "
        "station without a log (not counted)\r\n"},
       {}},
      {"AClockFoundOff",
       "",
       clock,
       "SP1AAA",
       {"Clock: 10 minutes ahead of the other logs; the cross-check took the difference into "
        "account\r\n",
        "Confirmed: 6\r\n"},
       {}},
      // The small contest has no multipliers: its score is the points.
      {"NoMultipliersNoLine",
       "",
       {{"SP1AAA", {Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7")}},
        {"SP2BBB", {Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1")}}},
       "SP1AAA",
       {"Penalty points: 0\r\nScore: 0\r\n"},
       {"Multipliers"}},
  };
  for (const TReportCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string report = ReportOf(c);
    for (const std::string& line : c.Says) {
      EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    }
    for (const std::string& text : c.SaysNot) {
      EXPECT_EQ(report.find(text), std::string::npos) << text << "\n" << report;
    }
  }
}

// Of many readings a few are told, and how many more there were.
TEST(ResultsReportTest, TellsAFewReadingsAndHowManyMore) {
  TReportCase c{"ManyCandidates",
                "repeat-after = 1\n[cross-check]\ntolerance = 1440\n",
                {},
                "SP1AAA",
                {},
                {}};
  for (int i = 0; i < 12; ++i) {
    const std::string time = std::to_string(1500 + i);
    c.Logs["SP1AAA"].push_back(Qso("3510 CW " + time + " SP1AAA 1 SP2BBB 7"));
    c.Logs["SP2BBB"].push_back(Qso("3510 CW " + time + " SP2BBB 7 SP1AAA 1"));
  }
  const std::string report = ReportOf(c);
  EXPECT_NE(report.find("line 3: confirmed; the logs allow other readings too: confirmed "
                        "(SP2BBB.cbr line 4); confirmed (SP2BBB.cbr line 5); confirmed (SP2BBB.cbr "
                        "line 6); confirmed (SP2BBB.cbr line 7); not in log; and 7 more\r\n"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace logwer
