#include "ui/program_environment.h"

#include "settings/settings_location.h"
#include "settings/todays_date.h"

namespace logwer {

TProgramEnvironment SystemEnvironment() {
  return {DefaultSettingsPath(), {TShortDateFormat::FromLocale(), TodaysDate()}, MountedDrives()};
}

}  // namespace logwer
