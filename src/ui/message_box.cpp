// The boxes as Qt's message boxes: the icon, the caption, and "Tak" and "Nie" with "Nie" at Enter
// and Esc.
#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace logwer {

namespace {

QMessageBox::Icon QtIcon(TBoxIcon icon) {
  switch (icon) {
    case TBoxIcon::biInformation:
      return QMessageBox::Information;
    case TBoxIcon::biError:
      return QMessageBox::Critical;
    case TBoxIcon::biQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void TQtMessageBoxes::ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) {
  QMessageBox box(QtIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::NoButton);
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* ok = box.addButton(FromUtf8(kOkCaption), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

bool TQtMessageBoxes::AskYesNo(std::string_view caption, std::string_view text) {
  QMessageBox box(QMessageBox::Question, FromUtf8(caption), FromUtf8(text));
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* yes = box.addButton(FromUtf8(kYesCaption), QMessageBox::YesRole);
  QPushButton* no = box.addButton(FromUtf8(kNoCaption), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

TMessageBoxes& QtMessageBoxes() {
  static TQtMessageBoxes boxes;
  return boxes;
}

}  // namespace logwer
