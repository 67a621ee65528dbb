// UTF-8, the encoding of every text the windows show.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The bytes as UTF-8: well-formed sequences as they are, every other byte as U+FFFD.
std::string Utf8WithReplacements(std::string_view bytes);

}  // namespace logwer
