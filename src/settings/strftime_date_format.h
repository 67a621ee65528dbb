// A C library date format turned into the short date format.
#pragma once

#include <optional>
#include <string_view>

#include "settings/short_date_format.h"

namespace logwer {

// Turns a C library date format (nl_langinfo(D_FMT), such as "%d.%m.%Y") into the short date
// format's letters and separator: %d dd, %e d, %m mm, %y yy, %Y yyyy, %D mm/dd/yy,
// %F yyyy-mm-dd, the names %b %h mmm, %B mmmm, %a ddd, %A dddd; the padding flags - and _ drop
// the leading zero of a day or a month. The separator is the first character between the fields
// that is not a field letter. nullopt when the format yields nothing usable: a conversion other
// than these, literal letters or bytes beyond ASCII, a day, month or year missing, or no
// separator.
std::optional<TShortDateFormat> ShortDateFormatFromStrftime(std::string_view format);

}  // namespace logwer
