// The windows made in order and ended with the folder window first, and the message loop that
// gives both windows the dialog keys.
#include "winui/program_windows.h"

#include <utility>

#include "winui/folder_window.h"
#include "winui/main_window.h"

namespace logwer {

TWinProgramWindows::TWinProgramWindows(TProgramEnvironment environment, TMessageBoxes& boxes,
                                       std::function<TShortDateFormat()> readDateFormat)
    : environment_(std::move(environment)) {
  form1_ = std::make_unique<TWinForm1>(environment_, boxes, std::move(readDateFormat));
  RunHandler(boxes, [this] { form1_->Logic().FormCreate(); });
  form1_->ShowForm();
  form2_ = std::make_unique<TWinForm2>(environment_, boxes, form1_->Logic(), form1_->Handle());
  form1_->Logic().SetFolderWindow(form2_->Logic());
  RunHandler(boxes, [this] { form2_->Logic().FormCreate(); });
}

// The folder window goes first: the main window's handlers reach it, never the other way round
// once the program ends.
TWinProgramWindows::~TWinProgramWindows() {
  form2_.reset();
}

int RunMessageLoop(TWinProgramWindows& windows) {
  MSG message{};
  for (;;) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      return static_cast<int>(message.wParam);  // WM_QUIT
    }
    if (got == -1) {
      return 1;
    }
    const HWND form1 = windows.Form1().Handle();
    const HWND form2 = windows.Form2().Handle();
    if ((form1 != nullptr && ::IsDialogMessageW(form1, &message)) ||
        (form2 != nullptr && ::IsDialogMessageW(form2, &message))) {
      continue;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace logwer
