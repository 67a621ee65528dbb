// What the windows take from the machine at start-up, in one place so that tests can replace it.
#pragma once

#include <string>
#include <vector>

#include "forms/mounted_drives.h"
#include "settings/settings_store.h"

namespace logwer {

// What the windows take from the machine, gathered once at start-up so that tests can hand in
// their own.
struct TProgramEnvironment {
  std::string SettingsPath;  // file-system bytes
  TSettingsEnvironment Settings;
  std::vector<TDrive> Drives;
};

}  // namespace logwer
