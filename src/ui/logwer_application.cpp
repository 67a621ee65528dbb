// The application's name and its event dispatch, which shows what a handler raises.
#include "ui/logwer_application.h"

#include <exception>

#include "forms/top_level_handler.h"
#include "forms/window_description.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"
#include "ui/qt_text.h"

namespace logwer {

TLogwerApplication::TLogwerApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The application name, not its display name: Qt would append a display name to every
  // window's caption.
  setApplicationName(FromUtf8(kApplicationTitle));
  // Every window's, the package's icon, as the desktop entry shows it.
  setWindowIcon(ProgramIcon());
}

bool TLogwerApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowExceptionBox(QtMessageBoxes(), error);
    return false;
  }
}

}  // namespace logwer
