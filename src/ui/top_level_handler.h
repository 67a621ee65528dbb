// Qt Widgets is built without exception support, so an exception must never unwind through its
// frames: they would be left without their clean-up, half-way through an event. Every handler
// runs through RunHandler, which shows what leaves it in the error box.
#pragma once

#include <QObject>
#include <utility>

#include "forms/top_level_handler.h"
#include "ui/message_box.h"

namespace logwer {

template <class Handler>
void RunHandler(Handler&& handler) {
  RunHandler(QtMessageBoxes(), std::forward<Handler>(handler));
}

// Connects a signal of a Qt widget to a handler run through RunHandler.
template <class Sender, class Signal, class Handler>
void ConnectHandler(Sender* sender, Signal signal, QObject* context, Handler handler) {
  QObject::connect(sender, signal, context, [handler] { RunHandler(handler); });
}

}  // namespace logwer
