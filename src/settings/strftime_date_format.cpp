// The strftime conversions a short date can hold, each turned into its letters.
#include "settings/strftime_date_format.h"

#include <string>

namespace logwer {

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The letters of one conversion, or nullopt for a conversion a short date cannot hold.
std::optional<std::string> Conversion(char conversion, bool unpadded) {
  switch (conversion) {
    case 'd':
      return unpadded ? "d" : "dd";
    case 'e':
      return "d";
    case 'm':
      return unpadded ? "m" : "mm";
    case 'y':
      return "yy";
    case 'Y':
      return "yyyy";
    case 'D':
      return "mm/dd/yy";
    case 'F':
      return "yyyy-mm-dd";
    case 'b':
    case 'h':
      return "mmm";
    case 'B':
      return "mmmm";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TShortDateFormat> ShortDateFormatFromStrftime(std::string_view format) {
  std::string pattern;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      if (IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80) {
        return std::nullopt;
      }
      pattern += c;
      continue;
    }
    // %[flags][width][E or O]conversion, the glibc form.
    bool unpadded = false;
    for (++i;
         i < format.size() && std::string_view("_-0^#").find(format[i]) != std::string_view::npos;
         ++i) {
      unpadded = unpadded || format[i] == '-' || format[i] == '_';
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      ++i;
    }
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) {
      ++i;
    }
    if (i == format.size()) {
      return std::nullopt;
    }
    const auto letters = Conversion(format[i], unpadded);
    if (!letters) {
      return std::nullopt;
    }
    pattern += *letters;
  }

  const std::size_t firstField = pattern.find_first_of("dmy");
  const std::size_t lastField = pattern.find_last_of("dmy");
  if (pattern.find('d') == std::string::npos || pattern.find('m') == std::string::npos ||
      pattern.find('y') == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t separator = pattern.find_first_not_of("dmy", firstField);
  if (separator >= lastField) {
    return std::nullopt;
  }
  return TShortDateFormat{pattern, pattern[separator]};
}

}  // namespace logwer
