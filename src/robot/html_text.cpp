// HTML escaping of the five characters that make markup, after bytes that are no UTF-8 are
// replaced.
#include "robot/html_text.h"

#include "checking/text/utf8_text.h"

namespace logwer {

std::string HtmlEscaped(std::string_view text) {
  const std::string utf8 = Utf8WithReplacements(text);
  std::string html;
  html.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

}  // namespace logwer
