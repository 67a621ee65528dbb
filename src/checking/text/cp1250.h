// Windows-1250, the code page of the program's own texts, of the report and of the settings file.
#pragma once

#include <string>
#include <string_view>

namespace logwer::cp1250 {

// The Unicode code point of a Windows-1250 byte; U+FFFD for the five bytes it leaves undefined.
char32_t ToUnicode(unsigned char byte);
// The Windows-1250 byte of a code point, or '?' for one the code page lacks.
char FromUnicode(char32_t codePoint);

// The letter a byte compares as when case does not count, as the system folds the names of profile
// files: the small letter of each pair of letters (ASCII and the letters beyond it, such as ¥
// and ¹), any other byte itself.
char FoldCase(char byte);

std::string ToUtf8(std::string_view cp1250Text);
// Malformed UTF-8 sequences and characters the code page lacks become '?'.
std::string FromUtf8(std::string_view utf8Text);

}  // namespace logwer::cp1250
