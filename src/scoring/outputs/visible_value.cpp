// Invisible bytes of a log's value written out as \xHH for the messages.
#include "scoring/outputs/visible_value.h"

#include "checking/text/cp1250.h"

namespace logwer {

namespace {

bool ShowsNothing(unsigned char byte) {
  switch (byte) {
    case 0x7F:
    case 0x81:
    case 0x83:
    case 0x88:
    case 0x90:
    case 0x98:
    case 0xA0:
    case 0xAD:
      return true;
    default:
      return byte < 0x20;
  }
}

}  // namespace

std::string VisibleValue(std::string_view cp1250Value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= cp1250Value.size(); ++i) {
    const bool atEnd = i == cp1250Value.size();
    const auto byte = atEnd ? 0 : static_cast<unsigned char>(cp1250Value[i]);
    if (!atEnd && !ShowsNothing(byte)) {
      continue;
    }
    shown += cp1250::ToUtf8(cp1250Value.substr(runStart, i - runStart));
    if (!atEnd) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
    runStart = i + 1;
  }
  return shown;
}

}  // namespace logwer
