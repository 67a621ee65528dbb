#pragma once

#include <cstddef>
#include <string_view>

// The string operations the rules are defined by. Texts are byte strings; positions count from 1;
// only the ASCII letters have a case.
namespace logwer {

// Drops every byte from 0 to 32 (control characters and the blank) at both ends.
std::string_view Trim(std::string_view text);
// 1-based index of the first occurrence of needle, or 0 when there is none or either is empty.
std::size_t Pos(std::string_view needle, std::string_view text);
// The first n bytes: empty for n <= 0, the whole text for n beyond its length.
std::string_view CopyFirst(std::string_view text, long long n);
// All but the first n bytes: unchanged for n <= 0, empty for n beyond its length.
std::string_view DeleteFirst(std::string_view text, long long n);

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
