// The error box's text, from either the system's UTF-8 or the program's Windows-1250, and the box
// itself.
#include "forms/top_level_handler.h"

#include "checking/system/error_box_text.h"
#include "checking/text/cp1250.h"
#include "checking/text/utf8_text.h"
#include "forms/window_description.h"

namespace logwer {

std::string ErrorBoxMessage(std::string_view message) {
  const std::string text = ErrorBoxText(message);
  return IsUtf8(text) ? text : cp1250::ToUtf8(text);
}

void ShowExceptionBox(TMessageBoxes& boxes, const std::exception& error) {
  boxes.ShowMessage(TBoxIcon::biError, kApplicationTitle, ErrorBoxMessage(error.what()));
}

}  // namespace logwer
