// The string operations the rules are defined by. Texts are byte strings; only the ASCII letters
// have a case. They sit in the header because the field cursor and the rules call them for every
// field of every record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace logwer {

// Bytes from 0 to 32 (control characters and the blank) are what trimming drops.
constexpr bool IsTrimmedByte(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
constexpr bool IsAsciiUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// What the group rules ask of a byte, looked up at once: whether it is a digit, and whether it is
// a letter once upper-cased.
enum TByteKind : std::uint8_t { kOtherByte = 0, kDigitByte = 1, kLetterByte = 2 };
inline constexpr std::array<std::uint8_t, 256> kByteKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (std::size_t b = 0; b < kinds.size(); ++b) {
    const char c = static_cast<char>(b);
    kinds[b] = IsDecimalDigit(c) ? kDigitByte : IsAsciiUpperLetter(AsciiUpper(c)) ? kLetterByte : 0;
  }
  return kinds;
}();
constexpr std::uint8_t ByteKind(char c) {
  return kByteKinds[static_cast<unsigned char>(c)];
}

// Three-way comparison by unsigned byte value, a proper prefix sorting first: negative, zero or
// positive. Times are compared this way for every record; they differ mostly in their first byte,
// where a loop stops sooner than a call to memcmp.
constexpr int CompareBytes(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) {
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Whether two texts hold the same bytes, compared eight at a time: the date field, ten bytes, is
// compared for every record.
inline bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  const std::size_t size = a.size();
  if (size < 8) {
    return CompareBytes(a, b) == 0;
  }
  auto word = [](std::string_view text, std::size_t at) {
    std::uint64_t bytes;
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    return bytes;
  };
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    if (word(a, at) != word(b, at)) {
      return false;
    }
  }
  return word(a, size - 8) == word(b, size - 8);
}

}  // namespace logwer
