// The integer scan, one byte at a time: its stages (blanks, sign, prefix, digits) and the bounds
// of 32 bits that a number must fit.
#include "checking/rules/integer_conversion.h"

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

void TIntegerScan::Add(std::string_view piece) {
  for (const char c : piece) {
    if (stage_ == TStage::kEnded || stage_ == TStage::kFailed) {
      return;
    }
    AddByte(c);
  }
}

void TIntegerScan::AddByte(char c) {
  if (c == '\0') {
    // A lone first 0 is the decimal digit it looks like.
    anyDigit_ = anyDigit_ || stage_ == TStage::kAfterZero;
    stage_ = TStage::kEnded;
    return;
  }
  switch (stage_) {
    case TStage::kBlanks:
      if (c == ' ') {
        return;
      }
      stage_ = TStage::kDigits;
      if (c == '$' || c == 'x' || c == 'X') {
        hex_ = true;
        return;
      }
      if (c == '0') {
        stage_ = TStage::kAfterZero;
        return;
      }
      if (c == '-' || c == '+') {
        negative_ = c == '-';
        return;
      }
      break;
    case TStage::kAfterZero:
      stage_ = TStage::kDigits;
      if (c == 'x' || c == 'X') {
        hex_ = true;
        return;
      }
      anyDigit_ = true;  // the 0 was a digit, worth nothing
      break;
    default:
      break;
  }
  const int base = hex_ ? 16 : 10;
  const std::uint64_t limit = hex_ ? 0xFFFFFFFFu : (negative_ ? 2147483648u : 2147483647u);
  const int digit = HexDigitValue(c);
  if (digit < 0 || digit >= base) {
    stage_ = TStage::kFailed;
    return;
  }
  value_ = value_ * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  anyDigit_ = true;
  if (value_ > limit) {
    stage_ = TStage::kFailed;
  }
}

std::optional<std::int32_t> TIntegerScan::Value() const {
  if (stage_ == TStage::kAfterZero) {
    return 0;
  }
  if (stage_ == TStage::kFailed || !anyDigit_) {
    return std::nullopt;
  }
  if (hex_) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value_));
  }
  const auto magnitude = static_cast<std::int64_t>(value_);
  return static_cast<std::int32_t>(negative_ ? -magnitude : magnitude);
}

std::optional<std::int32_t> ConvertToInteger(std::string_view text) {
  TIntegerScan scan;
  scan.Add(text);
  return scan.Value();
}

}  // namespace logwer
