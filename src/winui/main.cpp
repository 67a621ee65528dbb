// logwer.exe: the program's two windows with the system's own controls.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <exception>

#include "forms/top_level_handler.h"
#include "settings/short_date_format.h"
#include "winui/message_boxes.h"
#include "winui/program_windows.h"
#include "winui/system_environment.h"

int main() {
  // A drive that is not ready is an error the program shows, not the system's "insert a disk".
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_DATE_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&classes);
  // The handlers show what they raise themselves; what is left is a program that cannot start
  // (its windows or the system's view of its own folder), said in the same box before it ends.
  try {
    logwer::TWinProgramWindows windows(logwer::SystemEnvironment(), logwer::WinMessageBoxes(),
                                       &logwer::TShortDateFormat::FromLocale);
    return logwer::RunMessageLoop(windows);
  } catch (const std::exception& error) {
    logwer::ShowExceptionBox(logwer::WinMessageBoxes(), error);
    return 1;
  }
}
