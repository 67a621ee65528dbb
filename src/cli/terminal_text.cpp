// Texts from the logs and the folder made safe for the terminal.
#include "cli/terminal_text.h"

#include "checking/text/shown_text.h"
#include "cli/system_text.h"

namespace logwer {

std::string TerminalTextFromCp1250(std::string_view cp1250Text) {
  return ShownUtf8FromCp1250(cp1250Text);
}

std::string TerminalFileName(std::string_view name) {
  std::string shown;
  for (const char c : FileNameToUtf8(name)) {
    if (IsControlByte(c)) {
      shown += kShownControl;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace logwer
