// The main window, Form1, with the system's controls.
#pragma once

#include <functional>

#include "forms/main_window_logic.h"
#include "winui/win_form.h"

namespace logwer {

// The main window, Form1, with the system's controls: its controls from the description, its
// handlers in TMainWindowLogic. Closing it saves the settings and ends the program.
class TWinForm1 : public TWinForm {
 public:
  // environment is the program's own: when the system announces a change of its settings, the
  // user's short date format is read again (readDateFormat) into it, for the date picker to show
  // and for the settings file to be saved in.
  TWinForm1(TProgramEnvironment& environment, TMessageBoxes& boxes,
            std::function<TShortDateFormat()> readDateFormat);

  TMainWindowLogic& Logic() { return logic_; }

 protected:
  void Closing() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  TProgramEnvironment& environment_;
  std::function<TShortDateFormat()> readDateFormat_;
  TMainWindowLogic logic_;
};

}  // namespace logwer
