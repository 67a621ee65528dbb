#include "checking/integer_conversion.h"

#include <cstddef>

namespace logwer {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

// One pass over the text: reports and groups are converted for every record of every log.
std::optional<std::int32_t> ConvertToInteger(std::string_view text) {
  const char* p = text.data();
  // A NUL ends the text: what follows it is never looked at.
  const char* const end = p + text.size();
  auto at = [&](const char* q) { return q < end && *q != '\0'; };

  while (at(p) && *p == ' ') {
    ++p;
  }
  bool hex = false;
  if (at(p) && (*p == '$' || *p == 'x' || *p == 'X')) {
    hex = true;
    ++p;
  } else if (at(p) && *p == '0' && at(p + 1) && (p[1] == 'x' || p[1] == 'X')) {
    hex = true;
    p += 2;
  }
  bool negative = false;
  if (!hex && at(p) && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  const int base = hex ? 16 : 10;
  const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
  std::uint64_t value = 0;
  const char* const firstDigit = p;
  for (; at(p); ++p) {
    const int digit = HexDigitValue(*p);
    if (digit < 0 || digit >= base) {
      return std::nullopt;
    }
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) {
      return std::nullopt;
    }
  }
  if (p == firstDigit) {
    return std::nullopt;
  }
  if (hex) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  const auto magnitude = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace logwer
