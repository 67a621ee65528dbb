// The minutes since 1970 of a UTC date and time, from the days since then.
#include "scoring/definition/utc_minute.h"

#include "checking/rules/calendar_date.h"

namespace logwer {

namespace {

// Days from 1970-01-01 to the date, in the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil).
std::int64_t DaysSinceEpoch(int year, int month, int day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<std::int64_t> UtcMinute(int year, int month, int day, int hour, int minute) {
  if (!IsValidDate(TDate{year, month, day}) || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    return std::nullopt;
  }
  return DaysSinceEpoch(year, month, day) * 1440 + hour * 60 + minute;
}

}  // namespace logwer
