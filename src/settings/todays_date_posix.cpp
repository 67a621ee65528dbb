// Today on Linux, from the local time.
#include <cerrno>
#include <ctime>
#include <system_error>

#include "settings/todays_date.h"

namespace logwer {

TDate TodaysDate() {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) {
    throw std::system_error(errno, std::system_category(), "time");
  }
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) {
    throw std::system_error(errno, std::system_category(), "localtime");
  }
  return TDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace logwer
