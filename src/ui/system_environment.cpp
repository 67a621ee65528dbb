// The machine's settings file, date format, today and drives, gathered once.
#include "ui/system_environment.h"

#include "forms/mounted_drives.h"
#include "settings/settings_location.h"
#include "settings/todays_date.h"

namespace logwer {

TProgramEnvironment SystemEnvironment() {
  return {DefaultSettingsPath(), {TShortDateFormat::FromLocale(), TodaysDate()}, MountedDrives()};
}

}  // namespace logwer
