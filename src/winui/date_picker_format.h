// The contest date in the system's date picker, shown as the user's short date format writes it.
#pragma once

#include <string>

#include "settings/short_date_format.h"

namespace logwer {

// The date picker's format string that shows a date as FormatShortDate writes it: runs of d, m
// and y become the picker's day, month and year fields of the same width (three or more d or m
// letters a name, one or two y letters the two-digit year, more the full year), "/" the date
// separator, and any other character itself, quoted.
std::wstring DatePickerFormat(const TShortDateFormat& format);

}  // namespace logwer
