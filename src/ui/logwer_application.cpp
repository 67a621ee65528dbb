#include "ui/logwer_application.h"

#include <exception>

#include "ui/top_level_handler.h"

namespace logwer {

TLogwerApplication::TLogwerApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The application name, not its display name: Qt would append a display name to every
  // window's caption.
  setApplicationName(QStringLiteral("Logwer"));
}

bool TLogwerApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowExceptionBox(error);
    return false;
  }
}

}  // namespace logwer
