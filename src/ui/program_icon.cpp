// The program's icon from the pictures built into it (qt_add_resources in src/ui/CMakeLists.txt).
#include "ui/program_icon.h"

namespace logwer {

QIcon ProgramIcon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/logwer/logwer-48.png"), QSize(48, 48));
  icon.addFile(QStringLiteral(":/logwer/logwer-256.png"), QSize(256, 256));
  return icon;
}

}  // namespace logwer
