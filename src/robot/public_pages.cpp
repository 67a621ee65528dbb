// The form, the receipt with its findings, a refusal and the logs received, as HTML and JSON.
#include "robot/public_pages.h"

#include "checking/text/shown_text.h"
#include "robot/form_token.h"
#include "robot/html_text.h"
#include "robot/robot_texts.h"
#include "scoring/outputs/crosscheck_json.h"
#include "scoring/outputs/finding_text.h"

namespace logwer {

namespace {

std::string Fact(const char* label, const std::string& valueHtml, const char* cssClass = nullptr) {
  std::string row = "<tr><th>";
  row += label;
  row += "</th><td";
  if (cssClass != nullptr) {
    row += " class=\"";
    row += cssClass;
    row += "\"";
  }
  return row + ">" + valueHtml + "</td></tr>\n";
}

// A received time as the pages show it: 2024-04-07 12:00:05 UTC.
std::string ShownStamp(const std::string& stamp) {
  std::string shown = stamp;
  if (shown.size() == 20 && shown[10] == 'T' && shown[19] == 'Z') {
    shown[10] = ' ';
    shown.replace(19, 1, " UTC");
  }
  return HtmlEscaped(shown);
}

std::string FindingItem(const TParsedLog& log, const TLogFinding& finding, TLanguage language) {
  const TRobotWords& words = WordsOf(language);
  std::string text = FindingMessage(finding, language);
  if (finding.Line != 0) {
    text = std::string(words.Line) + " " + std::to_string(finding.Line) + ": " + text;
  }
  std::string item = "<li><p class=\"finding\">" + HtmlEscaped(text) + "</p>";
  if (const std::string_view line = log.LineTextOf(finding); !line.empty()) {
    item += "<pre class=\"line\">" + HtmlEscaped(ShownUtf8FromCp1250(line)) + "</pre>";
  }
  return item + "</li>\n";
}

}  // namespace

std::string FormPage(const TPageContext& context, const std::optional<TUtcSeconds>& deadline,
                     bool open, const std::string& formToken) {
  const TRobotWords& words = WordsOf(context.Language);
  std::string content;
  if (!open) {
    content += "<p class=\"closed\">" +
               HtmlEscaped(RefusedRequestText(TRefusedRequest::kClosed, ShownUtcMinute(*deadline),
                                              context.Language)) +
               "</p>\n";
    return FramedPage(context, words.LogUpload, content);
  }
  if (deadline) {
    content += "<p class=\"deadline\">" + std::string(words.AcceptedUntil) + " " +
               HtmlEscaped(ShownUtcMinute(*deadline)) + ".</p>\n";
  }
  content += "<p>" + std::string(words.HowItWorks) + "</p>\n";
  content += "<form class=\"upload\" method=\"post\" enctype=\"multipart/form-data\" action=\"" +
             LocalLink(context, "/upload") + "\">\n";
  content += "<input type=\"hidden\" name=\"" + std::string(TFormTokens::kFieldName) +
             "\" value=\"" + HtmlEscaped(formToken) + "\">\n";
  content += "<label for=\"call\">" + std::string(words.Call) +
             "</label>\n<input type=\"text\" id=\"call\" name=\"call\" required maxlength=\"20\" "
             "autocapitalize=\"characters\" spellcheck=\"false\">\n";
  content += "<label for=\"email\">" + std::string(words.Email) +
             "</label>\n<input type=\"email\" id=\"email\" name=\"email\" required "
             "maxlength=\"254\">\n";
  content += "<label for=\"log\">" + std::string(words.LogFile) +
             "</label>\n<input type=\"file\" id=\"log\" name=\"log\" required "
             "accept=\".log,.cbr,.txt\">\n";
  content += "<div><button type=\"submit\">" + std::string(words.Send) + "</button></div>\n";
  content += "</form>\n";
  return FramedPage(context, words.LogUpload, content);
}

std::string ReceiptPage(const TPageContext& context, const TSubmission& submission,
                        const TParsedLog& log) {
  const TRobotWords& words = WordsOf(context.Language);
  std::string content = "<p class=\"good\" id=\"receipt\">" + std::string(words.ReceiptNumber) +
                        " " + std::to_string(submission.Receipt) +
                        "</p>\n<table class=\"facts\">\n";
  content += Fact(words.Station, HtmlEscaped(submission.Call));
  content += Fact(words.Contest, HtmlEscaped(context.ContestName));
  content += Fact(words.Received, ShownStamp(submission.Received));
  content += Fact(words.QsoLines, std::to_string(submission.QsoLines));
  content +=
      Fact(words.ClaimedScore, submission.ClaimedScore ? std::to_string(*submission.ClaimedScore)
                                                       : std::string(words.NoClaimedScore));
  content += Fact(words.Category, submission.Category.empty() ? std::string(words.NoCategory)
                                                              : HtmlEscaped(submission.Category));
  content += Fact(words.Size, std::to_string(submission.Size) + " " + words.Bytes);
  content += Fact("SHA-256", HtmlEscaped(submission.Sha256), "digest");
  content += "</table>\n<h2>" + std::string(words.Findings) + " (" +
             std::to_string(log.Findings.size()) + ")</h2>\n";
  if (log.Findings.empty()) {
    content += "<p class=\"good\">" + std::string(words.NoFindings) + "</p>\n";
  } else {
    content += "<ol class=\"findings\">\n";
    for (const TLogFinding& finding : log.Findings) {
      content += FindingItem(log, finding, context.Language);
    }
    content += "</ol>\n";
  }
  content += "<p>" + std::string(words.SendAgain) + " <a href=\"" + LocalLink(context, "/") +
             "\">" + words.BackToForm + "</a></p>\n";
  return FramedPage(context, words.LogAccepted, content);
}

std::string RefusalPage(const TPageContext& context, const std::string& title,
                        const std::string& reason) {
  const TRobotWords& words = WordsOf(context.Language);
  const std::string content = "<p class=\"refused\" id=\"reason\">" + HtmlEscaped(reason) +
                              "</p>\n<p><a href=\"" + LocalLink(context, "/") + "\">" +
                              words.BackToForm + "</a></p>\n";
  return FramedPage(context, title, content);
}

std::string LogsPage(const TPageContext& context, const std::vector<TReceivedLog>& logs) {
  const TRobotWords& words = WordsOf(context.Language);
  std::string content;
  if (logs.empty()) {
    content = "<p>" + std::string(words.NoLogsYet) + "</p>\n";
    return FramedPage(context, words.LogsReceived, content);
  }
  content = "<table class=\"logs\">\n<thead><tr><th>" + std::string(words.Call) + "</th><th>" +
            words.Category + "</th><th>" + words.QsoLines + "</th><th>" + words.LastReceived +
            "</th><th>" + words.TimesSent + "</th></tr></thead>\n<tbody>\n";
  for (const TReceivedLog& log : logs) {
    content += "<tr><td>" + HtmlEscaped(log.Call) + "</td><td>" + HtmlEscaped(log.Category) +
               "</td><td class=\"number\">" + std::to_string(log.QsoLines) + "</td><td>" +
               ShownStamp(log.Received) + "</td><td class=\"number\">" + std::to_string(log.Times) +
               "</td></tr>\n";
  }
  content += "</tbody>\n</table>\n";
  return FramedPage(context, words.LogsReceived, content);
}

std::string LogsJson(const std::vector<TReceivedLog>& logs) {
  std::string json = "[";
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const TReceivedLog& log = logs[i];
    json += i == 0 ? "\n" : ",\n";
    json += "{\"call\":";
    AppendJsonString(json, log.Call);
    json += ",\"category\":";
    AppendJsonString(json, log.Category);
    json += ",\"qsoLines\":" + std::to_string(log.QsoLines) + ",\"received\":";
    AppendJsonString(json, log.Received);
    json += ",\"times\":" + std::to_string(log.Times) + "}";
  }
  return json + "\n]\n";
}

}  // namespace logwer
