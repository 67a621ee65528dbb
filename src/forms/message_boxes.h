// The program's message boxes. Every one is modal to the whole application (all its windows wait
// until it is closed), centred on the screen, and waits for the user's answer. Texts are UTF-8.
#pragma once

#include <string_view>

namespace logwer {

enum class TBoxIcon { biInformation, biError, biQuestion };

// The buttons' captions, for a toolkit whose boxes do not take the system's own.
inline constexpr const char* kOkCaption = "OK";
inline constexpr const char* kYesCaption = "Tak";
inline constexpr const char* kNoCaption = "Nie";

class TMessageBoxes {
 public:
  virtual ~TMessageBoxes() = default;
  // A box with one "OK" button, which Enter and Esc also press.
  virtual void ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) = 0;
  // A question with the buttons "Tak" and "Nie"; true for "Tak". Enter and Esc answer "Nie", so
  // that nothing is given up by a key pressed in haste.
  virtual bool AskYesNo(std::string_view caption, std::string_view text) = 0;
};

}  // namespace logwer
