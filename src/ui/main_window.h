// The main window, Form1, in Qt.
#pragma once

#include "forms/main_window_logic.h"
#include "ui/qt_form.h"

namespace logwer {

// The main window, Form1, in Qt: its controls from the description, its handlers in
// TMainWindowLogic. Closing it saves the settings and ends the program.
class TForm1 : public TQtForm {
  Q_OBJECT

 public:
  TForm1(const TProgramEnvironment& environment, TMessageBoxes& boxes);

  TMainWindowLogic& Logic() { return logic_; }
  // The criteria the controls hold.
  TCheckCriteria Criteria() const { return logic_.Criteria(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainWindowLogic logic_;
};

}  // namespace logwer
