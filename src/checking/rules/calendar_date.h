// The calendar day the date rule compares against, and whether a day is in the calendar at all.
#pragma once

#include <compare>

namespace logwer {

// A calendar day without a time of day, as the contest date picker holds it.
struct TDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;

  friend auto operator<=>(const TDate&, const TDate&) = default;
};

// True for a real day of the proleptic Gregorian calendar in the years 1 to 9999.
bool IsValidDate(const TDate& date);

}  // namespace logwer
