// Text from outside shown safely: its control characters made visible, never obeyed.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// What a control character is shown as: U+FFFD, the replacement character, in UTF-8.
inline constexpr std::string_view kShownControl = "\xEF\xBF\xBD";

// The bytes 0 to 31 and 127.
constexpr bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// A Windows-1250 text from outside (a log's line, a value in it) as UTF-8 to be shown on a
// terminal or in a report: each control character but the tab (0 to 31, and 127) becomes U+FFFD,
// so that nothing in a log can move a terminal's cursor, retitle its window or split one line of
// output into two.
std::string ShownUtf8FromCp1250(std::string_view cp1250Text);

}  // namespace logwer
