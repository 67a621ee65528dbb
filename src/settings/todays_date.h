// Today, the date the picker falls back on.
#pragma once

#include "checking/rules/calendar_date.h"

namespace logwer {

// Today's date in the local time zone of the machine.
TDate TodaysDate();

}  // namespace logwer
