// What the readers of QSO lines, EDI and ADIF records share of a value's text: the value without
// the blanks around it, and the numbers its decimal digits write.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "checking/text/byte_text.h"

namespace logwer {

// The text without the bytes trimming drops (IsTrimmedByte) at either end.
inline std::string_view TrimmedText(std::string_view text) {
  while (!text.empty() && IsTrimmedByte(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsTrimmedByte(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The number a text of decimal digits alone writes (0 for an empty one); -1 for any other text.
// For the few digits of a date or a time.
inline int DigitsValue(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!IsDecimalDigit(c)) {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// Digits alone, as many as fit the number (18 at most): a CLAIMED-SCORE, a serial, the points of
// an EDI record; nothing for anything else.
inline std::optional<std::uint64_t> DecimalNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (!IsDecimalDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace logwer
