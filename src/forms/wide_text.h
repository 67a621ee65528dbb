// Windows only: the system's wide (UTF-16) texts. The windows' texts are UTF-8 in the logic, file
// names and settings are bytes of the ANSI code page, and the wide controls and functions take
// UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

std::wstring WideFromUtf8(std::string_view utf8);
std::wstring WideFromAnsi(std::string_view ansi);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace logwer
