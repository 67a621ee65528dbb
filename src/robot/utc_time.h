// Moments in UTC as the robot reads and writes them: the deadline of the command line
// (YYYY-MM-DDTHH:MMZ) and the times of the submissions (YYYY-MM-DDTHH:MM:SSZ), which sort as
// text in time order.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace logwer {

using TUtcSeconds = std::chrono::sys_seconds;

// The moment of a deadline written YYYY-MM-DDTHH:MMZ; nothing for any other text, or a day or
// time that is not in the calendar.
std::optional<TUtcSeconds> ParseDeadline(std::string_view text);
// YYYY-MM-DDTHH:MM:SSZ.
std::string UtcStamp(TUtcSeconds moment);
// YYYY-MM-DD HH:MM UTC, as the pages show a deadline.
std::string ShownUtcMinute(TUtcSeconds moment);
// The present moment, to the second.
TUtcSeconds UtcNow();

}  // namespace logwer
