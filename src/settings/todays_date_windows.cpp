// Today on Windows, from GetLocalTime.
#include <windows.h>

#include "settings/todays_date.h"

namespace logwer {

TDate TodaysDate() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);  // cannot fail
  return TDate{local.wYear, local.wMonth, local.wDay};
}

}  // namespace logwer
