// The folder window, Form2, with the system's controls.
#pragma once

#include "forms/folder_window_logic.h"
#include "winui/win_form.h"

namespace logwer {

// The folder window, Form2, with the system's controls: its controls from the description, its
// handlers in TFolderWindowLogic. It is hidden, never destroyed, until the program ends. The main
// window owns it: the program has one button on the taskbar, and the folder window goes out of
// sight while the main window is minimised.
class TWinForm2 : public TWinForm {
 public:
  TWinForm2(const TProgramEnvironment& environment, TMessageBoxes& boxes,
            TMainWindowLogic& mainWindow, HWND mainWindowHandle);

  TFolderWindowLogic& Logic() { return logic_; }

 protected:
  void Closing() override;
  void EnterPressed(HWND focus) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OpenSelectedRow();

  TFolderWindowLogic logic_;
};

}  // namespace logwer
