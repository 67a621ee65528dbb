// Windows only: the texts of the windows' wide (UTF-16) controls, which the logic holds in UTF-8.
// Paths go through checking/system/wide_path_windows.h, which keeps every name as it was.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

std::wstring WideFromUtf8(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace logwer
