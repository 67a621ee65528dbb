#include "ui/top_level_handler.h"

#include <QCoreApplication>

#include "checking/error_box_text.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace logwer {

void ShowExceptionBox(const std::exception& error) {
  ShowMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                 MessageText(ErrorBoxText(error.what())));
}

}  // namespace logwer
