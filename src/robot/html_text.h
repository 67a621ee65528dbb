// Text put into the robot's HTML pages: every value from outside (a call, an address, a log's
// line) is escaped, so that nothing a station sends can become markup or script.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// text with & < > " ' written as character references, and bytes that are no UTF-8 as U+FFFD.
std::string HtmlEscaped(std::string_view text);

}  // namespace logwer
