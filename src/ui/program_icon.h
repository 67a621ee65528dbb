// The program's icon in the windows' title bars and on the taskbar: the one the package installs.
#pragma once

#include <QIcon>

namespace logwer {

// The package's icon (packaging/logwer-48.png and logwer-256.png), built into the program, so
// that a copy of it that was never installed shows it too.
QIcon ProgramIcon();

}  // namespace logwer
