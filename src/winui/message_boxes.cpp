// The boxes shown with MessageBoxW, their icons and buttons by style.
#include "winui/message_boxes.h"

#include <windows.h>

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

int ShowBox(std::string_view caption, std::string_view text, UINT style) {
  return ::MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                       style | MB_TASKMODAL | MB_SETFOREGROUND);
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
