#include "winui/date_picker_format.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "checking/byte_text.h"
#include "checking/cp1250.h"

namespace logwer {

namespace {

constexpr std::size_t kWidestName = 4;

// The picker reads letters as fields and text between apostrophes as itself; two apostrophes are
// one.
std::wstring QuotedLiteral(char c) {
  const char32_t character = cp1250::ToUnicode(static_cast<unsigned char>(c));
  if (character == U'\'') {
    return L"''";
  }
  return std::wstring(L"'") + static_cast<wchar_t>(character) + L"'";
}

}  // namespace

std::wstring DatePickerFormat(const TShortDateFormat& format) {
  const std::string_view pattern = format.Pattern;
  std::wstring pickerFormat;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = AsciiLower(pattern[i]);
    if (letter != 'd' && letter != 'm' && letter != 'y') {
      pickerFormat += QuotedLiteral(pattern[i] == '/' ? format.Separator : pattern[i]);
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < pattern.size() && AsciiLower(pattern[end]) == letter) {
      ++end;
    }
    const std::size_t width = end - i;
    if (letter == 'y') {
      pickerFormat += width <= 2 ? L"yy" : L"yyyy";
    } else {
      pickerFormat.append(std::min(width, kWidestName), letter == 'd' ? L'd' : L'M');
    }
    i = end;
  }
  return pickerFormat;
}

}  // namespace logwer
