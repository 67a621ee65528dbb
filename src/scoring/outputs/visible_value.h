// A value from a log as a message shows it, with every byte that would show nothing written out.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// The Windows-1250 value as UTF-8, each byte that shows nothing or moves the cursor written as
// \xHH: the control characters (the tab too), the no-break space (\xA0), the soft hyphen (\xAD)
// and the five bytes Windows-1250 leaves undefined. "599\xA0" then says why a field that looks
// right is refused, where a blank-looking character would hide it.
std::string VisibleValue(std::string_view cp1250Value);

}  // namespace logwer
