// The outputs of a run over one small folder with every class: crosscheck.json, the reports,
// results.csv and results.html.
#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "scoring/contest_folder_fixture.h"
#include "scoring/outputs/crosscheck_json.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/outputs/results.h"
#include "scoring/outputs/results_report.h"
#include "scoring/outputs/results_table_text.h"
#include "scoring/results/log_score.h"

namespace logwer {
namespace {

using testing::Qso;
using testing::TContestFolder;

// Every class in four logs, an earlier log of one of them that the later one replaces, and a
// file that is no log.
class ResultsOutputsTest : public ::testing::Test {
 protected:
  ResultsOutputsTest()
      : folder_(std::string(testing::kSmallContest) +
                "[[points]]\npoints = 2\n[[multiplier]]\nname = \"calls\"\nkind = \"call\"\n"
                "[categories]\nresults-by = [\"CATEGORY-POWER\"]\n") {
    folder_.WriteFile(
        "SP1AAA.cbr",
        "START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\nCATEGORY-POWER: LOW\r\n"
        "CLAIMED-SCORE: 64\r\n" +
            Lines({Qso("3510 CW 1502 SP1AAA 1 SP2BBB 7"), Qso("7010 CW 1510 SP1AAA 2 SP2BBB 9"),
                   Qso("7012 CW 1520 SP1AAA 3 SP3CCD 4"), Qso("3514 CW 1530 SP1AAA 4 SP4DDD 1"),
                   Qso("3516 CW 1540 SP1AAA 5 SP9ZZZ 2"), Qso("3518 CW 1550 SP1AAA 6 SP8YYY 3"),
                   Qso("3510 CW 1600 SP1AAA 7 SP2BBB 10"), Qso("3510 CW 1710 SP1AAA 8 SP3CCC 5")}) +
            "END-OF-LOG:\r\n");
    folder_.WriteFile(
        "SP2BBB.cbr",
        "START-OF-LOG: 3.0\r\nCALLSIGN: SP2BBB\r\nCATEGORY-POWER: LOW\r\n" +
            Lines({Qso("3511 CW 1502 SP2BBB 7 SP1AAA 1"), Qso("7011 CW 1510 SP2BBB 8 SP1AAA 2"),
                   Qso("3520 CW 1555 SP2BBB 9 SP8YYY 4")}) +
            "END-OF-LOG:\r\n");
    folder_.WriteFile("SP3CCC.cbr",
                      "START-OF-LOG: 3.0\r\nCALLSIGN: SP3CCC\r\nCATEGORY-POWER: HIGH\r\n" +
                          Lines({Qso("7013 CW 1521 SP3CCC 4 SP1AAA 3")}) + "END-OF-LOG:\r\n");
    folder_.WriteFile("SP4DDD.cbr",
                      "START-OF-LOG: 3.0\r\nCALLSIGN: SP4DDD\r\nCATEGORY-POWER: LOW\r\n" +
                          Lines({Qso("3530 CW 1600 SP4DDD 1 SP3CCC 2")}) + "END-OF-LOG:\r\n");
    folder_.WriteFile("SP4DDD-early.cbr",
                      "START-OF-LOG: 3.0\r\nCALLSIGN: SP4DDD\r\nCATEGORY-POWER: LOW\r\n" +
                          Lines({Qso("3514 CW 1530 SP4DDD 1 SP1AAA 4")}) + "END-OF-LOG:\r\n");
    folder_.WrittenLater("SP4DDD.cbr", "SP4DDD-early.cbr", 60);
    folder_.WriteFile("notes.log", "Dear organiser, my log follows by post.\r\n");
    folder_.Run();
    std::vector<TLogScore> scores;
    const TScoringRules rules(folder_.Definition(), folder_.Names(), nullptr);
    TLogScorer scorer(rules);
    std::vector<std::string> names;
    for (std::size_t log = 0; log < folder_.Logs().size(); ++log) {
      scores.push_back(scorer.Score(folder_.Logs(), folder_.Check(), log));
      names.push_back(folder_.Logs()[log].FileName);
    }
    results_ = std::make_unique<TResults>(folder_.Definition(), folder_.Logs(), names,
                                          folder_.Names(), folder_.Check(), std::move(scores));
    lines_ = std::make_unique<TQuotedLines>(folder_.Logs().size());
    WantQuotedLines(*results_, *lines_);
    lines_->Read(folder_.Folder().Path(), folder_.Logs(), 2);
  }

  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
      text += line + "\r\n";
    }
    return text;
  }

  std::string Report(const std::string& file, TLanguage language) const {
    return ResultsReportText(*results_, *lines_, folder_.LogOfFile(file), language, file);
  }

  TContestFolder folder_;
  std::unique_ptr<TResults> results_;
  std::unique_ptr<TQuotedLines> lines_;
};

TEST_F(ResultsOutputsTest, CrossCheckJsonNamesEachContactsClassAndMatch) {
  const TCrossCheckJson json(folder_.Definition(), folder_.Logs(), results_->FileNames,
                             folder_.Check());
  std::string text = json.Start();
  for (std::size_t log = 0; log < folder_.Logs().size(); ++log) {
    json.AppendLog(text, log, log == 0);
  }
  text += TCrossCheckJson::End();
  EXPECT_EQ(
      text,
      "{\"contest\":\"Small\",\"logs\":[\n"
      "{\"file\":\"SP1AAA.cbr\",\"call\":\"SP1AAA\",\"contacts\":[\n"
      "{\"line\":5,\"class\":\"confirmed\",\"matched\":{\"file\":\"SP2BBB.cbr\",\"line\":4}},\n"
      "{\"line\":6,\"class\":\"busted-exchange\",\"matched\":{\"file\":\"SP2BBB.cbr\",\"line\":5}},"
      "\n"
      "{\"line\":7,\"class\":\"busted-call\",\"matched\":{\"file\":\"SP3CCC.cbr\",\"line\":4}},\n"
      "{\"line\":8,\"class\":\"nil\"},\n"
      "{\"line\":9,\"class\":\"unique\"},\n"
      "{\"line\":10,\"class\":\"nolog-counted\"},\n"
      "{\"line\":11,\"class\":\"dupe\"},\n"
      "{\"line\":12,\"class\":\"invalid\"}]},\n"
      "{\"file\":\"SP2BBB.cbr\",\"call\":\"SP2BBB\",\"contacts\":[\n"
      "{\"line\":4,\"class\":\"confirmed\",\"matched\":{\"file\":\"SP1AAA.cbr\",\"line\":5}},\n"
      "{\"line\":5,\"class\":\"confirmed\",\"matched\":{\"file\":\"SP1AAA.cbr\",\"line\":6}},\n"
      "{\"line\":6,\"class\":\"nolog-counted\"}]},\n"
      "{\"file\":\"SP3CCC.cbr\",\"call\":\"SP3CCC\",\"contacts\":[\n"
      "{\"line\":4,\"class\":\"confirmed\",\"matched\":{\"file\":\"SP1AAA.cbr\",\"line\":7}}]},\n"
      "{\"file\":\"SP4DDD-early.cbr\",\"call\":\"SP4DDD\",\"superseded-by\":\"SP4DDD.cbr\","
      "\"contacts\":[]},\n"
      "{\"file\":\"SP4DDD.cbr\",\"call\":\"SP4DDD\",\"contacts\":[\n"
      "{\"line\":4,\"class\":\"nil\"}]},\n"
      "{\"file\":\"notes.log\",\"rejected\":\"not-cabrillo\",\"contacts\":[]}\n"
      "]}\n");
}

TEST(CrossCheckJsonTest, WritesAnyTextAsAJsonString) {
  const std::pair<std::string, std::string> cases[] = {
      {"SP1AAA.cbr", "\"SP1AAA.cbr\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"tab\there\x01\x7F", "\"tab\\u0009here\\u0001\\u007f\""},
      {"za\xC5\x82o\xC5\xBC", "\"za\xC5\x82o\xC5\xBC\""},  // UTF-8 as it is
      {"za\xB3o\xBF", "\"za\xC5\x82o\xC5\xBC\""},          // Windows-1250 read as such
  };
  for (const auto& [text, json] : cases) {
    std::string out;
    AppendJsonString(out, text);
    EXPECT_EQ(out, json);
  }
}

TEST_F(ResultsOutputsTest, TheReportListsEveryContactTakenOutWithTheOtherStationsLine) {
  EXPECT_EQ(Report("SP1AAA.cbr", TLanguage::kEnglish),
            "Logwer: the results of a station\r\n"
            "Contest: Small\r\n"
            "Station: SP1AAA\r\n"
            "File: SP1AAA.cbr\r\n"
            "Category: LOW\r\n"
            "Place: 1 of 3\r\n"
            "\r\n"
            "Claimed contacts: 8\r\n"
            "Claimed score: 64\r\n"
            "Contacts counted: 3\r\n"
            "Confirmed: 1\r\n"
            "Duplicates: 1\r\n"
            "Invalid: 1\r\n"
            "Busted calls: 1\r\n"
            "Busted exchanges: 1\r\n"
            "Not in log: 1\r\n"
            "Uniques: 1 (counted: 1)\r\n"
            "Stations without a log, counted: 1\r\n"
            "Points: 6\r\n"
            "Penalty points: 0\r\n"
            "Multipliers: 3\r\n"
            "Score: 18\r\n"
            "\r\n"
            "Contacts taken out or marked\r\n"
            "line 6: busted exchange: serial received as 9, SP2BBB sent 8\r\n"
            "    QSO: 7010 CW 2024-04-06 1510 SP1AAA 599 2 SP2BBB 599 9\r\n"
            "    SP2BBB.cbr line 5: QSO: 7011 CW 2024-04-06 1510 SP2BBB 599 8 SP1AAA 599 2\r\n"
            "line 7: busted call: SP3CCD logged, but SP3CCC's log holds the contact with SP1AAA\r\n"
            "    QSO: 7012 CW 2024-04-06 1520 SP1AAA 599 3 SP3CCD 599 4\r\n"
            "    SP3CCC.cbr line 4: QSO: 7013 CW 2024-04-06 1521 SP3CCC 599 4 SP1AAA 599 3\r\n"
            "line 8: not in log: SP4DDD's log holds no contact with SP1AAA on 80M CW within 5 "
            "minutes of this one\r\n"
            "    QSO: 3514 CW 2024-04-06 1530 SP1AAA 599 4 SP4DDD 599 1\r\n"
            "line 9: unique: SP9ZZZ sent no log and no other log shows it (counted)\r\n"
            "    QSO: 3516 CW 2024-04-06 1540 SP1AAA 599 5 SP9ZZZ 599 2\r\n"
            "line 11: duplicate of line 5: SP2BBB again on 80M CW\r\n"
            "    QSO: 3510 CW 2024-04-06 1600 SP1AAA 599 7 SP2BBB 599 10\r\n"
            "line 12: invalid: 2024-04-06 1710 UTC is outside the contest\r\n"
            "    QSO: 3510 CW 2024-04-06 1710 SP1AAA 599 8 SP3CCC 599 5\r\n");
}

// The Polish report says the same in Polish, with its letters in UTF-8; one whose call the other
// station busted tells so; a rejected file's report says why.
TEST_F(ResultsOutputsTest, ThePolishReportAndTheOtherKindsOfReport) {
  const std::string polish = Report("SP1AAA.cbr", TLanguage::kPolish);
  for (const char* line :
       {"Zgłoszone łączności: 8\r\n", "Miejsce: 1 z 3\r\n",
        "wiersz 6: błąd w odebranej grupie: pole serial: odebrano 9, stacja SP2BBB nadała 8\r\n",
        "    SP2BBB.cbr, wiersz 5: QSO: 7011 CW 2024-04-06 1510 SP2BBB 599 8 SP1AAA 599 2\r\n",
        "wiersz 7: błędny znak: zapisano SP3CCD, a łączność z SP1AAA ma w logu stacja SP3CCC\r\n",
        "wiersz 9: unikat: stacja SP9ZZZ nie przysłała logu i nie ma jej w żadnym innym logu "
        "(zaliczona)\r\n"}) {
    EXPECT_NE(polish.find(line), std::string::npos) << line;
  }
  EXPECT_NE(Report("SP3CCC.cbr", TLanguage::kEnglish)
                .find("line 4: confirmed: SP1AAA logged the call as SP3CCD\r\n"),
            std::string::npos);
  EXPECT_EQ(Report("notes.log", TLanguage::kEnglish),
            "Logwer: the results of a station\r\nContest: Small\r\nFile: notes.log\r\n\r\n"
            "rejected: not a Cabrillo log (no START-OF-LOG: line and no QSO: line)\r\n");
  EXPECT_EQ(Report("SP4DDD-early.cbr", TLanguage::kEnglish),
            "Logwer: the results of a station\r\nContest: Small\r\nStation: SP4DDD\r\n"
            "File: SP4DDD-early.cbr\r\n\r\nreplaced: SP4DDD.cbr, a later log of the same "
            "station SP4DDD, replaces this one; it was neither checked against the other logs nor "
            "ranked\r\n");
}

TEST_F(ResultsOutputsTest, TheCsvListsEveryLogByCategoryRanked) {
  EXPECT_EQ(ResultsCsv(*results_, TLanguage::kEnglish),
            "Category,Place,Call,File,Claimed score,Score,Contacts,Counted,Points,Penalty points,"
            "Multipliers,Confirmed,Busted calls,Busted exchanges,Not in log,Uniques,Uniques "
            "counted,\"Stations without a log, counted\",Duplicates,Invalid,Taken out (%),"
            "Superseded by\r\n"
            "HIGH,1,SP3CCC,SP3CCC.cbr,,2,1,1,2,0,1,1,0,0,0,0,0,0,0,0,0.0,\r\n"
            "LOW,1,SP1AAA,SP1AAA.cbr,64,18,8,3,6,0,3,1,1,1,1,1,1,1,1,1,62.5,\r\n"
            "LOW,2,SP2BBB,SP2BBB.cbr,,12,3,3,6,0,2,2,0,0,0,0,0,1,0,0,0.0,\r\n"
            "LOW,3,SP4DDD,SP4DDD.cbr,,0,1,0,0,0,0,0,0,0,1,0,0,0,0,0,100.0,\r\n"
            ",,SP4DDD,SP4DDD-early.cbr,,,,,,,,,,,,,,,,,,SP4DDD.cbr\r\n");
}

TEST_F(ResultsOutputsTest, ThePageNeedsNoServerAndNoScript) {
  const std::string html = ResultsHtml(*results_, TLanguage::kPolish);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0U);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // Nothing fetched from anywhere.
  EXPECT_EQ(html.find(" src="), std::string::npos);
  EXPECT_EQ(html.find("href=\"http"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
  for (const char* part :
       {"<h2 id=\"category-1\">HIGH</h2>", "<h2 id=\"category-2\">LOW</h2>",
        "<td class=\"text call\">SP1AAA</td>", "Łączności usunięte w każdym logu",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"", "<h2>Pliki odrzucone</h2>",
        "<li>notes.log: odrzucony: to nie jest log Cabrillo",
        "Logi: 4, pliki odrzucone: 1, logi zastąpione: 1 ·",
        "<h2>Logi zastąpione późniejszymi</h2>",
        "<li>SP4DDD-early.cbr (SP4DDD): zastąpiony przez SP4DDD.cbr</li>", "<th>Mnożniki</th>"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

// The C library's locale switched, for the while, to one that writes a decimal comma, as a Polish
// user's is; Ok() is false when the system has none.
class TDecimalCommaLocale {
 public:
  TDecimalCommaLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name :
         {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "Polish_Poland.1250", "Polish"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
        ok_ = true;
        return;
      }
    }
    std::setlocale(LC_ALL, saved_.c_str());
  }
  TDecimalCommaLocale(const TDecimalCommaLocale&) = delete;
  TDecimalCommaLocale& operator=(const TDecimalCommaLocale&) = delete;
  ~TDecimalCommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  bool Ok() const { return ok_; }

 private:
  std::string saved_;
  bool ok_ = false;
};

// The program sets the user's locale, whose decimal comma would split a figure of results.csv in
// two and make the chart's coordinates no numbers at all.
TEST_F(ResultsOutputsTest, WritesTheSameFiguresInAnyLocale) {
  const std::string csv = ResultsCsv(*results_, TLanguage::kEnglish);
  const std::string html = ResultsHtml(*results_, TLanguage::kEnglish);
  ASSERT_NE(html.find("62.5 %"), std::string::npos);
  const TDecimalCommaLocale comma;
  if (!comma.Ok()) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  EXPECT_EQ(ResultsCsv(*results_, TLanguage::kEnglish), csv);
  EXPECT_EQ(ResultsHtml(*results_, TLanguage::kEnglish), html);
}

}  // namespace
}  // namespace logwer
