// A Windows short date picture turned into the short date format.
#pragma once

#include <optional>
#include <string_view>

#include "settings/short_date_format.h"

namespace logwer {

// Turns a Windows short date picture (LOCALE_SSHORTDATE, such as "dd.MM.yyyy" or "M/d/yyyy")
// into the short date format's letters and separator: d and dd the day, M and MM the month, y
// and yy the year's last two digits, yyy and more the full year, ddd and dddd the day's name, MMM
// and MMMM the month's name; text in single quotes stands as written. nullopt when the picture
// yields nothing usable: an era (g), letters or characters beyond ASCII outside the fields, a
// day, month or year missing, or no separator between the fields.
std::optional<TShortDateFormat> ShortDateFormatFromPicture(std::wstring_view picture);

}  // namespace logwer
