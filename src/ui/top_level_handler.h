#pragma once

#include <QObject>
#include <exception>
#include <utility>

// The one place where an exception that leaves an event handler ends: its error box.
namespace logwer {

// The error box of an exception: the application's title as caption, the error icon, one "OK"
// button, and the exception's message with the full stop of ErrorBoxText.
void ShowExceptionBox(const std::exception& error);

// Runs an event handler; an exception leaving it is shown by ShowExceptionBox and goes no
// further. Qt Widgets is built without exception support, so an exception must never unwind
// through its frames: they would be left without their clean-up, half-way through an event.
template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowExceptionBox(error);
  }
}

// Connects a signal of a Qt widget to an event handler run through RunHandler.
template <class Sender, class Signal, class Receiver>
void ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                    void (Receiver::*handler)()) {
  QObject::connect(sender, signal, receiver,
                   [receiver, handler] { RunHandler([&] { (receiver->*handler)(); }); });
}

}  // namespace logwer
