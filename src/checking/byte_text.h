#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The string operations the rules are defined by. Texts are byte strings; only the ASCII letters
// have a case. They sit in the header because the field cursor calls them
// for every field of every record.
namespace logwer {

// Bytes from 0 to 32 (control characters and the blank) are what trimming drops.
constexpr bool IsTrimmedByte(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

inline std::size_t FindBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      return i;
    }
  }
  return std::string_view::npos;
}

inline std::string_view TrimStart(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsTrimmedByte(text[first])) {
    ++first;
  }
  return text.substr(first);
}

inline std::string_view TrimEnd(std::string_view text) {
  std::size_t last = text.size();
  while (last > 0 && IsTrimmedByte(text[last - 1])) {
    --last;
  }
  return text.substr(0, last);
}

// Drops every byte from 0 to 32 at both ends.
inline std::string_view Trim(std::string_view text) {
  return TrimEnd(TrimStart(text));
}

// All but the first n bytes: unchanged for n <= 0, empty for n beyond its length.
inline std::string_view DeleteFirst(std::string_view text, long long n) {
  if (n <= 0) {
    return text;
  }
  return static_cast<unsigned long long>(n) >= text.size()
             ? std::string_view{}
             : text.substr(static_cast<std::size_t>(n));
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

}  // namespace logwer
