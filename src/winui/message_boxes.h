// The program's message boxes as the system's own.
#pragma once

#include "forms/message_boxes.h"

namespace logwer {

// The program's boxes as the system's message boxes. Each is modal to the whole program (every
// window of the thread is disabled while it is shown), owned by the window that was active, which
// takes the focus back where it was when the box closes, and centred on the screen. The buttons
// carry the system's own captions: on a Polish Windows "OK", "Tak" and "Nie". Enter presses the
// box's default button ("Nie" in a question), Esc closes a box with one "OK" button; a question,
// having no Cancel button, is answered only by its two buttons, as every such box of the system is.
class TWinMessageBoxes : public TMessageBoxes {
 public:
  void ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) override;
  bool AskYesNo(std::string_view caption, std::string_view text) override;
};

// The boxes every window shows.
TMessageBoxes& WinMessageBoxes();

}  // namespace logwer
