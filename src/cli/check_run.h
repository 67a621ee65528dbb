// logwer-check's run over a folder: the criteria from the settings file and the options, the
// folder check, and the exit status it comes to.
#pragma once

#include "cli/check_options.h"

namespace logwer {

// The exit statuses of logwer-check.
inline constexpr int kExitNoFinding = 0;
inline constexpr int kExitFinding = 1;
// A usage error or an error of the environment gives kExitProgramFailure (program_frame.h).

// Lists and checks the folder, writes its report and follows the run on standard output. The
// criteria are those of the settings file the options name (logwer.ini beside the executable
// unless --settings says otherwise; the initial values when that file does not exist), each option
// replacing its own setting. Returns kExitNoFinding or kExitFinding; raises the errors of the
// environment.
int RunFolderCheck(const TCheckOptions& options);

}  // namespace logwer
