// A call sign's shape, tested one character at a time.
#include "scoring/countries/call_sign.h"

#include "checking/text/byte_text.h"

namespace logwer {

bool IsCallSign(std::string_view text) {
  if (text.size() < 3 || text.size() > 20 || text.front() == '/' || text.back() == '/') {
    return false;
  }
  bool letter = false;
  bool digit = false;
  for (const char c : text) {
    const std::uint8_t kind = ByteKind(c);
    letter = letter || kind == kLetterByte;
    digit = digit || kind == kDigitByte;
    if (kind == kOtherByte && c != '/') {
      return false;
    }
  }
  return letter && digit;
}

}  // namespace logwer
