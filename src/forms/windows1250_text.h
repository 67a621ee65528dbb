// Which typed texts the fields kept in Windows-1250 may take.
#pragma once

#include <string_view>

namespace logwer {

// True when every character of the UTF-8 text has a byte in Windows-1250, so that the text is
// kept as it was typed; a field whose text is kept in the code page refuses any other.
bool FitsWindows1250(std::string_view utf8Text);

}  // namespace logwer
