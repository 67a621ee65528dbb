// The short date format of the C library's locale on Linux.
#include <langinfo.h>

#include "settings/short_date_format.h"
#include "settings/strftime_date_format.h"

namespace logwer {

// The C library's date format of the locale the program set up at start (setlocale).
TShortDateFormat TShortDateFormat::FromLocale() {
  const char* format = ::nl_langinfo(D_FMT);
  if (format == nullptr) {
    return TShortDateFormat{};
  }
  return ShortDateFormatFromStrftime(format).value_or(TShortDateFormat{});
}

}  // namespace logwer
