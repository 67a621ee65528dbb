// The short date format of the user's locale on Windows, from its picture.
#include "settings/short_date_format_windows.h"

#include <windows.h>

#include <array>
#include <string>

#include "settings/strftime_date_format.h"

namespace logwer {

namespace {

// The C library conversion that writes a run of count picture letters, or nullopt for a letter
// that is no field.
std::optional<std::string> Conversion(wchar_t letter, std::size_t count) {
  switch (letter) {
    case L'd':
      return count == 1 ? "%-d" : count == 2 ? "%d" : count == 3 ? "%a" : "%A";
    case L'M':
      return count == 1 ? "%-m" : count == 2 ? "%m" : count == 3 ? "%b" : "%B";
    case L'y':
      return count <= 2 ? "%y" : "%Y";
    default:
      return std::nullopt;
  }
}

// A character written as it stands; '%' is doubled, which no short date holds, so it refuses the
// picture as any letter does.
std::optional<std::string> Literal(wchar_t c) {
  if (c >= 0x80) {
    return std::nullopt;
  }
  return c == L'%' ? std::string("%%") : std::string(1, static_cast<char>(c));
}

}  // namespace

// The picture is spelled as a C library format and handed to the one conversion both systems
// share, so that the rules for what makes a usable format are written once.
std::optional<TShortDateFormat> ShortDateFormatFromPicture(std::wstring_view picture) {
  std::string format;
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    if (c == L'\'' && i + 1 < picture.size() && picture[i + 1] == L'\'') {
      format += '\'';  // two quotes outside quoted text stand for one
      i += 2;
      continue;
    }
    if (c == L'\'') {
      // Quoted text, where two quotes stand for one as well; an unclosed quote runs to the end.
      ++i;
      while (i < picture.size()) {
        const bool quote = picture[i] == L'\'';
        if (quote && (i + 1 == picture.size() || picture[i + 1] != L'\'')) {
          ++i;
          break;
        }
        const auto literal = Literal(picture[i]);
        if (!literal) {
          return std::nullopt;
        }
        format += *literal;
        i += quote ? 2 : 1;
      }
      continue;
    }
    std::size_t end = i;
    while (end < picture.size() && picture[end] == c) {
      ++end;
    }
    const auto field = Conversion(c, end - i);
    if (field) {
      format += *field;
      i = end;
      continue;
    }
    const auto literal = Literal(c);
    if (!literal) {
      return std::nullopt;
    }
    format += *literal;
    ++i;
  }
  return ShortDateFormatFromStrftime(format);
}

TShortDateFormat TShortDateFormat::FromLocale() {
  std::array<wchar_t, 256> picture{};  // the system allows 80 characters
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, picture.data(),
                                       static_cast<int>(picture.size()));
  if (length <= 0) {
    return TShortDateFormat{};
  }
  // The length counts the terminating NUL.
  return ShortDateFormatFromPicture(std::wstring_view(picture.data(), length - 1))
      .value_or(TShortDateFormat{});
}

}  // namespace logwer
