// The boxes shown with MessageBoxW, owned by the active window, their icons and buttons by style.
#include "winui/message_boxes.h"

#include <windows.h>

#include <vector>

#include "forms/wide_text.h"

namespace logwer {

namespace {

UINT IconStyle(TBoxIcon icon) {
  switch (icon) {
    case TBoxIcon::biInformation:
      return MB_ICONINFORMATION;
    case TBoxIcon::biError:
      return MB_ICONERROR;
    case TBoxIcon::biQuestion:
      return MB_ICONQUESTION;
  }
  return 0;
}

// The program's other windows wait on a box as its owner does: disabled while it shows, enabled
// again after it (the system enables the owner itself, and gives it back its focus).
class TOtherWindowsDisabled {
 public:
  explicit TOtherWindowsDisabled(HWND owner) : owner_(owner) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &TOtherWindowsDisabled::Disable,
                        reinterpret_cast<LPARAM>(this));
  }
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;
  ~TOtherWindowsDisabled() {
    for (HWND window : disabled_) {
      ::EnableWindow(window, TRUE);
    }
  }

 private:
  static BOOL CALLBACK Disable(HWND window, LPARAM self) {
    auto* windows = reinterpret_cast<TOtherWindowsDisabled*>(self);
    if (window != windows->owner_ && ::IsWindowEnabled(window)) {
      ::EnableWindow(window, FALSE);
      windows->disabled_.push_back(window);
    }
    return TRUE;
  }

  HWND owner_;
  std::vector<HWND> disabled_;
};

// Owned by the program's active window, the box gives the focus back to the control that had it
// when it closes: with no owner, no control has the focus afterwards and the keyboard does nothing
// until a click. Only when no window of the program is active does the box stand alone, and the
// system then disables all the program's windows itself.
int ShowBox(std::string_view caption, std::string_view text, UINT style) {
  const HWND owner = ::GetActiveWindow();
  const std::wstring wideText = WideFromUtf8(text);
  const std::wstring wideCaption = WideFromUtf8(caption);
  if (owner == nullptr) {
    return ::MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(),
                         style | MB_TASKMODAL | MB_SETFOREGROUND);
  }
  const TOtherWindowsDisabled others(owner);
  return ::MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(),
                       style | MB_APPLMODAL | MB_SETFOREGROUND);
}

}  // namespace

void TWinMessageBoxes::ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) {
  ShowBox(caption, text, MB_OK | IconStyle(icon));
}

bool TWinMessageBoxes::AskYesNo(std::string_view caption, std::string_view text) {
  return ShowBox(caption, text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

TMessageBoxes& WinMessageBoxes() {
  static TWinMessageBoxes boxes;
  return boxes;
}

}  // namespace logwer
