// The error box's full stop, added by the byte the message ends in.
#include "checking/system/error_box_text.h"

namespace logwer {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
    text += '.';
  }
  return text;
}

}  // namespace logwer
