#include "cli/terminal_text.h"

#include "checking/shown_text.h"
#include "cli/system_text.h"

namespace logwer {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string TerminalTextFromCp1250(std::string_view cp1250Text) {
  return ShownUtf8FromCp1250(cp1250Text);
}

std::string TerminalFileName(std::string_view name) {
  std::string shown;
  for (const char c : FileNameToUtf8(name)) {
    if (IsControlByte(c)) {
      shown += kReplacementCharacter;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace logwer
