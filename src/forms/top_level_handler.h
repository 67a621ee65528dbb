// The one place where an exception that leaves an event handler ends: its error box.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "forms/message_boxes.h"

namespace logwer {

// The text of an exception's error box, UTF-8: its message with the full stop of ErrorBoxText.
// The message is either the system's text of a path (UTF-8) or the program's own Windows-1250
// bytes; text that is not valid UTF-8 cannot be the former.
std::string ErrorBoxMessage(std::string_view message);

// The error box of an exception: the application's title as caption, the error icon and one
// "OK" button.
void ShowExceptionBox(TMessageBoxes& boxes, const std::exception& error);

// Runs an event handler; an exception leaving it is shown by ShowExceptionBox and goes no
// further, and the program goes on.
template <class Handler>
void RunHandler(TMessageBoxes& boxes, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowExceptionBox(boxes, error);
  }
}

}  // namespace logwer
