#pragma once

#include <string>
#include <string_view>

// The windows' texts are UTF-8 in the logic and UTF-16 in the system's wide controls.
namespace logwer {

std::wstring WideFromUtf8(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace logwer
