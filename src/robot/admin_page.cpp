// The organiser's page in HTML: the results section, the logs wanted, every submission.
#include "robot/admin_page.h"

#include "robot/form_token.h"
#include "robot/html_text.h"
#include "robot/robot_texts.h"

namespace logwer {

namespace {

std::string Cell(const std::string& html, const char* cssClass = nullptr) {
  return cssClass == nullptr ? "<td>" + html + "</td>"
                             : "<td class=\"" + std::string(cssClass) + "\">" + html + "</td>";
}

std::string ResultsSection(const TPageContext& context, const TAdminView& view) {
  const TRobotWords& words = WordsOf(context.Language);
  std::string html = "<h2>" + std::string(words.Results) + "</h2>\n";
  if (view.ResultsOutcome) {
    html += view.ResultsFailed ? "<p class=\"refused\" id=\"results-outcome\">" +
                                     std::string(words.ResultsFailed) + " " +
                                     HtmlEscaped(*view.ResultsOutcome) + "</p>\n"
                               : "<p class=\"good\" id=\"results-outcome\">" +
                                     HtmlEscaped(*view.ResultsOutcome) + "</p>\n";
  }
  html += "<form method=\"post\" action=\"" + LocalLink(context, "/admin/results") +
          "\">\n<input type=\"hidden\" name=\"" + TFormTokens::kFieldName + "\" value=\"" +
          HtmlEscaped(view.FormToken) + "\">\n<button type=\"submit\">" + words.MakeResults +
          "</button>\n</form>\n";
  html += view.ResultsExist ? "<p><a href=\"/admin/results/results.html\">" +
                                  std::string(words.OpenResults) + "</a></p>\n"
                            : "<p>" + std::string(words.NoResultsYet) + "</p>\n";
  return html;
}

std::string WantedSection(const TPageContext& context, const TAdminView& view) {
  const TRobotWords& words = WordsOf(context.Language);
  std::string html =
      "<h2>" + std::string(words.LogsWanted) + "</h2>\n<p>" + words.LogsWantedHow + "</p>\n";
  if (view.Wanted.empty()) {
    return html + "<p>" + words.NoLogsWanted + "</p>\n";
  }
  html += "<table class=\"wanted\">\n<thead><tr><th>" + std::string(words.Call) + "</th><th>" +
          words.LogsShowing + "</th></tr></thead>\n<tbody>\n";
  for (const TWantedLog& wanted : view.Wanted) {
    html += "<tr>" + Cell(HtmlEscaped(wanted.Call)) + Cell(std::to_string(wanted.Logs), "number") +
            "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

std::string SubmissionsSection(const TPageContext& context, const TAdminView& view) {
  const TRobotWords& words = WordsOf(context.Language);
  std::string html = "<h2>" + std::string(words.Submissions) + "</h2>\n";
  if (view.Submissions.empty()) {
    return html + "<p>" + words.NoSubmissions + "</p>\n";
  }
  html += "<table class=\"submissions\">\n<thead><tr><th>" + std::string(words.Number) +
          "</th><th>" + words.Received + "</th><th>" + words.Call + "</th><th>" + words.Email +
          "</th><th>" + words.Address + "</th><th>" + words.Size + "</th><th>SHA-256</th><th>" +
          words.QsoLines + "</th><th>" + words.Findings + "</th></tr></thead>\n<tbody>\n";
  for (const TSubmission& s : view.Submissions) {
    html += "<tr>" + Cell(std::to_string(s.Receipt), "number") + Cell(HtmlEscaped(s.Received)) +
            Cell(HtmlEscaped(s.Call)) + Cell(HtmlEscaped(s.Email)) + Cell(HtmlEscaped(s.Address)) +
            Cell(std::to_string(s.Size), "number") + Cell(HtmlEscaped(s.Sha256), "digest") +
            Cell(std::to_string(s.QsoLines), "number") +
            Cell(std::to_string(s.Findings), "number") + "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

}  // namespace

std::string AdminPage(const TPageContext& context, const TAdminView& view) {
  return FramedPage(context, WordsOf(context.Language).Admin,
                    ResultsSection(context, view) + WantedSection(context, view) +
                        SubmissionsSection(context, view));
}

}  // namespace logwer
