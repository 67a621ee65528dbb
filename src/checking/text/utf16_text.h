// UTF-16 and UTF-8 for the names of files: Windows spells its paths in UTF-16, the program holds
// them as UTF-8. A name may hold a lone surrogate (the file system never asks for pairs), which
// travels in UTF-8 as the three bytes of its code unit, so that every name comes back as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace logwer {

// The UTF-16 text in UTF-8, a lone surrogate as its own three bytes (ED A0 80 to ED BF BF).
std::string Utf8FromUtf16(std::u16string_view utf16);

// The UTF-8 text in UTF-16, the three bytes of a lone surrogate as that code unit; nullopt when
// the bytes are no such text (a stray or missing continuation byte, an overlong form, a code
// point beyond U+10FFFF, a surrogate pair spelt as two surrogates).
std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8);

// A name as text to show, well-formed UTF-8: a lone surrogate, which stands for no character,
// and every byte that is no UTF-8 become U+FFFD, the replacement character.
std::string Utf8WithoutLoneSurrogates(std::string_view name);

}  // namespace logwer
