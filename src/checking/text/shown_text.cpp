// A Windows-1250 text shown in UTF-8 with its control characters replaced.
#include "checking/text/shown_text.h"

#include "checking/text/cp1250.h"

namespace logwer {

std::string ShownUtf8FromCp1250(std::string_view cp1250Text) {
  std::string shown;
  shown.reserve(cp1250Text.size());
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= cp1250Text.size(); ++i) {
    const bool atEnd = i == cp1250Text.size();
    if (!atEnd && (cp1250Text[i] == '\t' || !IsControlByte(cp1250Text[i]))) {
      continue;
    }
    shown += cp1250::ToUtf8(cp1250Text.substr(runStart, i - runStart));
    if (!atEnd) {
      shown += kShownControl;
    }
    runStart = i + 1;
  }
  return shown;
}

}  // namespace logwer
