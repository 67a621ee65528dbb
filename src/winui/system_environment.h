// What logwer.exe takes from the machine at start-up.
#pragma once

#include "forms/program_environment.h"

namespace logwer {

// The settings file DefaultSettingsPath names, the user's short date format, today and the
// system's drives.
TProgramEnvironment SystemEnvironment();

}  // namespace logwer
