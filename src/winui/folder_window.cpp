// The folder window's notifications (a drive chosen, a row opened, Enter, closing) handed to its
// logic.
#include "winui/folder_window.h"

#include "forms/folder_system.h"
#include "forms/window_description.h"
#include "winui/control_views.h"

namespace logwer {

namespace {

constexpr const char* kTree = "DirectoryListBox1";
constexpr const char* kDriveList = "DriveComboBox2";

}  // namespace

TWinForm2::TWinForm2(const TProgramEnvironment& environment, TMessageBoxes& boxes,
                     TMainWindowLogic& mainWindow, HWND mainWindowHandle)
    : TWinForm(FolderWindowDescription(), environment.Settings.DateFormat, boxes, mainWindowHandle),
      logic_(environment, SystemFolders(), *this, boxes, mainWindow) {
  OnNotification(kTree, LBN_DBLCLK, [this] { OpenSelectedRow(); });
  // Sent when the user chooses a row, the one already chosen included, with the mouse or the
  // keyboard; not while the arrow keys walk the dropped list.
  OnNotification(kDriveList, CBN_SELENDOK, [this] { logic_.DriveComboBox2Change(); });
  OnClick("Button1", [this] { logic_.Button1Click(); });
  OnClick("Button2", [this] { logic_.Button2Click(); });
}

void TWinForm2::Closing() {
  Run([this] { logic_.FormClose(); });
}

// Enter on the tree opens its selected row, as a double click does.
void TWinForm2::EnterPressed(HWND focus) {
  if (focus == ControlHandle(kTree)) {
    Run([this] { OpenSelectedRow(); });
  }
}

void TWinForm2::OpenSelectedRow() {
  const std::string path = WinDirectoryTree(kTree).SelectedPath();
  if (!path.empty()) {
    logic_.DirectoryListBox1Open(path);
  }
}

// The window is about to show; the system's own handling of the message follows.
bool TWinForm2::OnMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& /*result*/) {
  if (message == WM_SHOWWINDOW && wParam != FALSE) {
    Run([this] { logic_.FormShow(); });
  }
  return false;
}

}  // namespace logwer
