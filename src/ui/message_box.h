// The program's message boxes in Qt.
#pragma once

#include "forms/message_boxes.h"

namespace logwer {

// The program's boxes as Qt's message boxes.
class TQtMessageBoxes : public TMessageBoxes {
 public:
  void ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) override;
  bool AskYesNo(std::string_view caption, std::string_view text) override;
};

// The boxes every window and the application object show.
TMessageBoxes& QtMessageBoxes();

}  // namespace logwer
