#pragma once

#include "checking/calendar_date.h"

namespace logwer {

// Today's date in the local time zone of the machine.
TDate TodaysDate();

}  // namespace logwer
