#include "checking/shown_text.h"

#include "checking/cp1250.h"

namespace logwer {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string ShownUtf8FromCp1250(std::string_view cp1250Text) {
  std::string shown;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= cp1250Text.size(); ++i) {
    const bool atEnd = i == cp1250Text.size();
    if (!atEnd && (cp1250Text[i] == '\t' || !IsControlByte(cp1250Text[i]))) {
      continue;
    }
    shown += cp1250::ToUtf8(cp1250Text.substr(runStart, i - runStart));
    if (!atEnd) {
      shown += kReplacementCharacter;
    }
    runStart = i + 1;
  }
  return shown;
}

}  // namespace logwer
