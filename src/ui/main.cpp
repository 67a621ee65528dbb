// logwer: the program's two windows in Qt.
#include <clocale>

#include "checking/system/standard_descriptors.h"
#include "ui/logwer_application.h"
#include "ui/program_windows.h"
#include "ui/system_environment.h"

int main(int argc, char** argv) {
  logwer::OpenClosedStandardDescriptors();
  std::setlocale(LC_ALL, "");  // the short date format and the order of names follow the user
  logwer::TLogwerApplication application(argc, argv);
  logwer::TProgramWindows windows(logwer::SystemEnvironment());
  return application.exec();
}
