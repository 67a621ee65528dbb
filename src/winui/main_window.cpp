// The main window with the system's controls: its buttons and closing handed to its logic, and
// the date picker's format read again when the user changes the system's settings.
#include "winui/main_window.h"

#include <utility>

#include "forms/folder_system.h"
#include "forms/window_description.h"
#include "winui/control_views.h"

namespace logwer {

TWinForm1::TWinForm1(TProgramEnvironment& environment, TMessageBoxes& boxes,
                     std::function<TShortDateFormat()> readDateFormat)
    : TWinForm(MainWindowDescription(), environment.Settings.DateFormat, boxes),
      environment_(environment),
      readDateFormat_(std::move(readDateFormat)),
      logic_(environment, SystemFolders(), *this, boxes) {
  OnClick("Button1", [this] { logic_.Button1Click(); });
  OnClick("Button2", [this] { logic_.Button2Click(); });
  OnClick("Button3", [this] { logic_.Button3Click(); });
  OnClick("Button4", [this] { logic_.Button4Click(); });
}

void TWinForm1::Closing() {
  bool close = false;
  Run([&] { close = logic_.FormClose(); });
  if (close) {
    ::DestroyWindow(Handle());
  }
}

bool TWinForm1::OnMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) {
  switch (message) {
    case WM_SIZE:
      // The folder window, which this one owns, goes with it out of sight and back; Windows does
      // so of itself, wine not. A hidden folder window stays hidden.
      if (wParam == SIZE_MINIMIZED) {
        ::ShowOwnedPopups(Handle(), FALSE);
      } else if (wParam == SIZE_RESTORED) {
        ::ShowOwnedPopups(Handle(), TRUE);
      }
      return false;
    case WM_SETTINGCHANGE:
      Run([this] {
        environment_.Settings.DateFormat = readDateFormat_();
        WinDatePicker("DateTimePicker1").SetFormat(environment_.Settings.DateFormat);
      });
      result = 0;
      return true;
    case WM_DESTROY:
      ::PostQuitMessage(0);  // the main window's end is the program's
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace logwer
