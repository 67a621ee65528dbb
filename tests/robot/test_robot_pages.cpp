// The robot's pages as a browser gets them: every value from outside escaped, the findings of a
// receipt as "line N: message" with the line, no e-mail address on a public page, and the form
// carrying its token.
#include <gtest/gtest.h>

#include <string>

#include "robot/admin_page.h"
#include "robot/public_pages.h"

namespace logwer {
namespace {

TPageContext Context(TLanguage language = TLanguage::kPolish) {
  TPageContext context;
  context.Language = language;
  context.ContestName = "Zawody <b>SP</b>";
  context.Path = "/";
  return context;
}

TSubmission Submission() {
  TSubmission s;
  s.Receipt = 17;
  s.Call = "SP1AAA";
  s.Email = "op<script>@example.pl";
  s.Received = "2024-04-07T12:00:05Z";
  s.Address = "10.0.0.1";
  s.Size = 515;
  s.Sha256 = "41df77c2";
  s.Category = "SINGLE-OP <i>80M</i>";
  s.QsoLines = 4;
  s.ClaimedScore = 24;
  s.Findings = 2;
  return s;
}

bool Holds(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

TEST(RobotPages, TheReceiptListsEveryFindingWithItsLine) {
  TParsedLog log;
  TLogFinding noEnd;
  noEnd.Kind = TFindingKind::kNoEndOfLog;
  TLogFinding line;
  line.Kind = TFindingKind::kNotCabrilloLine;
  line.Line = 12;
  log.FindingLines = "<script>alert(1)</script> \xB3\xF3\x64\xBF";  // "łódż" in Windows-1250
  line.TextSize = static_cast<std::uint32_t>(log.FindingLines.size());
  log.Findings = {noEnd, line};
  const std::string page = ReceiptPage(Context(TLanguage::kEnglish), Submission(), log);
  EXPECT_TRUE(Holds(page, "Receipt no. 17"));
  EXPECT_TRUE(Holds(page, "<td>4</td>"));
  EXPECT_TRUE(Holds(page, "<td>24</td>"));
  EXPECT_TRUE(Holds(page, "SINGLE-OP &lt;i&gt;80M&lt;/i&gt;"));
  EXPECT_TRUE(Holds(page, "Findings (2)"));
  EXPECT_TRUE(Holds(page, "<p class=\"finding\">line 12: "));
  EXPECT_TRUE(Holds(page, "<pre class=\"line\">&lt;script&gt;alert(1)&lt;/script&gt; łódż</pre>"));
  EXPECT_FALSE(Holds(page, "<script>"));
  EXPECT_FALSE(Holds(page, "<i>"));
  EXPECT_FALSE(Holds(page, "<b>SP"));
  EXPECT_FALSE(Holds(page, "example.pl"));
}

TEST(RobotPages, TheFormCarriesItsTokenAndTheDeadline) {
  const TUtcSeconds deadline = *ParseDeadline("2024-04-08T23:59Z");
  const std::string open = FormPage(Context(), deadline, true, "abc123");
  EXPECT_TRUE(Holds(open, "name=\"form_token\" value=\"abc123\""));
  EXPECT_TRUE(Holds(open, "Logi przyjmujemy do 2024-04-08 23:59 UTC."));
  EXPECT_TRUE(Holds(open, "enctype=\"multipart/form-data\" action=\"/upload?lang=pl\""));
  EXPECT_TRUE(Holds(open, "<html lang=\"pl\">"));
  EXPECT_TRUE(Holds(open, "href=\"/?lang=en\""));
  const std::string closed = FormPage(Context(TLanguage::kEnglish), deadline, false, "abc123");
  EXPECT_FALSE(Holds(closed, "<form"));
  EXPECT_TRUE(Holds(closed, "The deadline for logs, 2024-04-08 23:59 UTC, has passed"));
}

TEST(RobotPages, TheLogsReceivedShowNoAddress) {
  const std::vector<TReceivedLog> logs = {
      {"SP1AAA", "SINGLE-OP \"80M\"", 4, "2024-04-07T12:00:05Z", 2}};
  const std::string page = LogsPage(Context(), logs);
  EXPECT_TRUE(Holds(page, "<td>SP1AAA</td><td>SINGLE-OP &quot;80M&quot;</td>"));
  EXPECT_TRUE(Holds(page, "2024-04-07 12:00:05 UTC"));
  EXPECT_EQ(LogsJson(logs),
            "[\n{\"call\":\"SP1AAA\",\"category\":\"SINGLE-OP \\\"80M\\\"\",\"qsoLines\":4,"
            "\"received\":\"2024-04-07T12:00:05Z\",\"times\":2}\n]\n");
  EXPECT_EQ(LogsJson({}), "[\n]\n");
}

TEST(RobotPages, TheAdminPageEscapesWhatStationsSent) {
  TAdminView view;
  view.Submissions = {Submission()};
  view.Wanted = {{"SP9ZZZ", 3}};
  view.FormToken = "t0k3n";
  view.ResultsOutcome = "boom <now>";
  view.ResultsFailed = true;
  const std::string page = AdminPage(Context(TLanguage::kEnglish), view);
  EXPECT_TRUE(Holds(page, "op&lt;script&gt;@example.pl"));
  EXPECT_TRUE(Holds(page, "<td>SP9ZZZ</td><td class=\"number\">3</td>"));
  EXPECT_TRUE(Holds(page, "The results were not made: boom &lt;now&gt;"));
  EXPECT_TRUE(Holds(page, "action=\"/admin/results?lang=en\""));
  EXPECT_TRUE(Holds(page, "value=\"t0k3n\""));
  EXPECT_FALSE(Holds(page, "<script>"));
}

}  // namespace
}  // namespace logwer
