// The user's short date format, by which the settings file stores the contest date and the
// picker shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checking/rules/calendar_date.h"

namespace logwer {

// The user's short date format: a pattern of d, m and y letters (for example "dd.mm.yyyy") and
// the one-character date separator.
struct TShortDateFormat {
  std::string Pattern = "m/d/yy";
  char Separator = '/';

  // The format of the user's locale; "m/d/yy" and "/" when the locale yields nothing usable.
  static TShortDateFormat FromLocale();
};

std::string FormatShortDate(const TDate& date, const TShortDateFormat& format);
// Reads a date written in the format; nullopt when the text does not convert. currentYear places
// two-digit years and stands in for a missing year.
std::optional<TDate> ParseShortDate(std::string_view text, const TShortDateFormat& format,
                                    int currentYear);

}  // namespace logwer
