// What the Qt program takes from the machine at start-up.
#pragma once

#include "forms/program_environment.h"

namespace logwer {

// logwer.ini beside the executable, the user's short date format, today and the mounted
// volumes. Needs the application object.
TProgramEnvironment SystemEnvironment();

}  // namespace logwer
