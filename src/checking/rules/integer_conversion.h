// The integer conversion by which the report and group rules and the settings file judge a number,
// scanned in pieces so that a field of any length costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace logwer {

// The integer conversion the rules and the settings file expect, over a text handed in pieces of
// any size: leading blanks (byte 32 only), then either an optional sign and decimal digits within
// -2147483648..2147483647, or one of the prefixes $, x, X, 0x, 0X and hexadecimal digits that fit
// in 32 bits. Nothing may follow the last digit, except that a NUL byte ends the text. It holds
// only where the conversion stands, so a text of any length costs no memory.
class TIntegerScan {
 public:
  void Add(std::string_view piece);
  // The value of the text added so far, or nullopt when it does not convert.
  std::optional<std::int32_t> Value() const;

 private:
  enum class TStage : std::uint8_t {
    kBlanks,     // only leading blanks so far
    kAfterZero,  // a first 0, which may begin the prefix 0x
    kDigits,     // past the prefix or sign: digits, hexadecimal ones when hex_
    kEnded,      // a NUL came: nothing more counts
    kFailed,
  };
  void AddByte(char c);

  TStage stage_ = TStage::kBlanks;
  bool hex_ = false;
  bool negative_ = false;
  bool anyDigit_ = false;
  std::uint64_t value_ = 0;
};

// The conversion of a whole text.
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
