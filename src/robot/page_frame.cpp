// The frame of every page and the one stylesheet.
#include "robot/page_frame.h"

#include "robot/html_text.h"
#include "robot/robot_texts.h"

namespace logwer {

namespace {

constexpr std::string_view kStyle = R"(body {
  font-family: "DejaVu Sans", Verdana, sans-serif;
  margin: 0;
  color: #1b1b1b;
  background: #f4f6f8;
}
header {
  background: #16425b;
  color: #fff;
  padding: 0.8em 1.5em;
}
header a { color: #fff; }
header .contest { font-size: 1.3em; font-weight: bold; }
header nav { float: right; margin-top: 0.3em; }
header nav a { margin-left: 1.2em; }
main {
  max-width: 60em;
  margin: 1.5em auto;
  background: #fff;
  padding: 1em 2em 1.5em;
  border-radius: 6px;
  box-shadow: 0 1px 3px rgba(0, 0, 0, 0.15);
}
h1 { font-size: 1.5em; color: #16425b; }
form.upload label { display: block; margin-top: 1em; font-weight: bold; }
form.upload input[type=text], form.upload input[type=email] {
  width: 20em;
  padding: 0.35em;
  font-size: 1em;
}
form.upload input[type=file] { margin-top: 0.3em; }
button {
  margin-top: 1.4em;
  padding: 0.5em 1.4em;
  font-size: 1em;
  background: #2f6690;
  color: #fff;
  border: none;
  border-radius: 4px;
  cursor: pointer;
}
.deadline { color: #444; }
.closed { color: #a11; font-weight: bold; }
.refused { color: #a11; font-weight: bold; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #ccd; padding: 0.3em 0.7em; text-align: left; vertical-align: top; }
th { background: #e8eef3; }
table.facts th { width: 12em; }
td.number { text-align: right; }
td.digest { font-family: monospace; font-size: 0.85em; }
ol.findings { padding-left: 1.5em; }
ol.findings li { margin-bottom: 0.7em; }
.finding { color: #8a4b00; }
pre.line {
  margin: 0.2em 0 0;
  padding: 0.3em 0.5em;
  background: #f3f3f3;
  overflow-x: auto;
}
.good { color: #1d7a33; font-weight: bold; }
)";

}  // namespace

std::string LocalLink(const TPageContext& context, std::string_view path) {
  return std::string(path) + "?lang=" + WordsOf(context.Language).Language;
}

std::string FramedPage(const TPageContext& context, std::string_view title,
                       std::string_view content) {
  const TRobotWords& words = WordsOf(context.Language);
  const TLanguage other =
      context.Language == TLanguage::kPolish ? TLanguage::kEnglish : TLanguage::kPolish;
  const std::string otherLink = context.Path + "?lang=" + WordsOf(other).Language;
  std::string page = "<!DOCTYPE html>\n<html lang=\"";
  page += words.Language;
  page +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  page += HtmlEscaped(title) + " – " + HtmlEscaped(context.ContestName);
  page +=
      "</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n<header>\n"
      "<nav><a href=\"";
  page += LocalLink(context, "/") + "\">" + words.Send + "</a><a href=\"" +
          LocalLink(context, "/logs") + "\">" + words.LogsReceived + "</a><a href=\"" +
          HtmlEscaped(otherLink) + "\" hreflang=\"" + WordsOf(other).Language + "\">" +
          words.OtherLanguage + "</a></nav>\n";
  page += "<span class=\"contest\">" + HtmlEscaped(context.ContestName) + "</span>\n</header>\n";
  page += "<main>\n<h1>" + HtmlEscaped(title) + "</h1>\n";
  page += content;
  page += "</main>\n</body>\n</html>\n";
  return page;
}

std::string_view PageStyle() {
  return kStyle;
}

}  // namespace logwer
