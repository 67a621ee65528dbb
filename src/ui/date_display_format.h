// The contest date in Qt's picker shown as the user's short date format writes it.
#pragma once

#include <QString>

#include "settings/short_date_format.h"

namespace logwer {

// The Qt display format that shows a date as FormatShortDate writes it: runs of d, m and y become
// Qt's day, month and year fields of the same width (three or more d or m letters a name, one or
// two y letters the two-digit year, more the full year), "/" the date separator, and any other
// character itself.
QString DateDisplayFormat(const TShortDateFormat& format);

}  // namespace logwer
