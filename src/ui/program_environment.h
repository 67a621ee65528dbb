#pragma once

#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "ui/mounted_drives.h"

namespace logwer {

// What the windows take from the machine, gathered once at start-up so that tests can hand in
// their own.
struct TProgramEnvironment {
  std::string SettingsPath;  // file-system bytes
  TSettingsEnvironment Settings;
  std::vector<TDrive> Drives;
};

// logwer.ini beside the executable, the user's short date format, today and the mounted
// volumes. Needs the application object.
TProgramEnvironment SystemEnvironment();

}  // namespace logwer
