// A contact's time as one number of minutes, so that periods and tolerances are plain sums.
#pragma once

#include <cstdint>
#include <optional>

namespace logwer {

// The minute of a UTC date and time, counted from 1970-01-01 00:00: what a contact's time is kept
// as, and what contest periods are compared in. Nothing for a day that is not in the calendar
// (2025-02-30) or a time that is not on the clock (2460).
std::optional<std::int64_t> UtcMinute(int year, int month, int day, int hour, int minute);

}  // namespace logwer
