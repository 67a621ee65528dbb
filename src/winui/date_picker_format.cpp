// The short date format's runs of letters turned into the picker's fields, and its other
// characters quoted.
#include "winui/date_picker_format.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "checking/text/byte_text.h"
#include "checking/text/cp1250.h"

namespace logwer {

namespace {

constexpr std::size_t kWidestName = 4;

// The picker reads letters as fields and text between apostrophes as itself, an apostrophe
// within it written twice. Characters that stand side by side are quoted together: two quoted
// runs in a row would read as one with an apostrophe between them.
void AppendLiterals(std::wstring& format, const std::wstring& literals) {
  if (literals.empty()) {
    return;
  }
  format += L'\'';
  for (const wchar_t c : literals) {
    format += c;
    if (c == L'\'') {
      format += c;
    }
  }
  format += L'\'';
}

}  // namespace

std::wstring DatePickerFormat(const TShortDateFormat& format) {
  const std::string_view pattern = format.Pattern;
  std::wstring pickerFormat;
  std::wstring literals;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = AsciiLower(pattern[i]);
    if (letter != 'd' && letter != 'm' && letter != 'y') {
      const char c = pattern[i] == '/' ? format.Separator : pattern[i];
      literals += static_cast<wchar_t>(cp1250::ToUnicode(static_cast<unsigned char>(c)));
      ++i;
      continue;
    }
    AppendLiterals(pickerFormat, literals);
    literals.clear();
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
  AppendLiterals(pickerFormat, literals);
  return pickerFormat;
}

}  // namespace logwer
