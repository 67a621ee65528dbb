// The Qt main window: built from its description, and its closing handed to its logic.
#include "ui/main_window.h"

#include <QCloseEvent>

#include "forms/window_description.h"
#include "ui/top_level_handler.h"

namespace logwer {

TForm1::TForm1(const TProgramEnvironment& environment, TMessageBoxes& boxes)
    : TQtForm(MainWindowDescription(), environment),
      logic_(environment, SystemFolders(), *this, boxes) {
  OnClick("Button1", [this] { logic_.Button1Click(); });
  OnClick("Button2", [this] { logic_.Button2Click(); });
  OnClick("Button3", [this] { logic_.Button3Click(); });
  OnClick("Button4", [this] { logic_.Button4Click(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool close = false;
  RunHandler([&] { close = logic_.FormClose(); });
  event->setAccepted(close);
}

}  // namespace logwer
