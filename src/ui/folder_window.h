// The folder window, Form2, in Qt.
#pragma once

#include <string>

#include "forms/folder_window_logic.h"
#include "ui/qt_form.h"

namespace logwer {

// The folder window, Form2, in Qt: its controls from the description, its handlers in
// TFolderWindowLogic. It is hidden, never destroyed, until the program ends.
class TForm2 : public TQtForm {
  Q_OBJECT

 public:
  TForm2(const TProgramEnvironment& environment, TMessageBoxes& boxes,
         TMainWindowLogic& mainWindow);

  TFolderWindowLogic& Logic() { return logic_; }
  // The tree's folder.
  const std::string& Folder() const { return logic_.Folder(); }
  // Shows the window beside the main window, which stays usable.
  void ShowWindow() { logic_.ShowWindow(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TFolderWindowLogic logic_;
};

}  // namespace logwer
