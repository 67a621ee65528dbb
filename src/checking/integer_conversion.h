#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace logwer {

// Converts a text to a 32-bit integer the way the rules and the settings file expect:
// leading blanks (byte 32 only), then either an optional sign and decimal digits within
// -2147483648..2147483647, or one of the prefixes $, x, X, 0x, 0X and hexadecimal digits that fit
// in 32 bits. Nothing may follow the last digit, except that a NUL byte ends the text.
std::optional<std::int32_t> ConvertToInteger(std::string_view text);

// Reports and groups are nearly always a few plain digits; those convert without the full
// conversion, which the rules would otherwise run several times for every record.
inline bool ConvertsToInteger(std::string_view text) {
  if (!text.empty() && text.size() <= 9) {
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
    }
    if (i == text.size()) {
      return true;
    }
  }
  return ConvertToInteger(text).has_value();
}

}  // namespace logwer
