#pragma once
// What a mouse event over one of the campaign screens' pictures means to the screen's logic.

#include <QEvent>

namespace drav::campaign {

enum class Pointer { kOther, kOver, kLeft, kPressed, kReleased };

inline Pointer PointerOf(const QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      return Pointer::kOver;
    case QEvent::Leave:
      return Pointer::kLeft;
    case QEvent::MouseButtonPress:
      return Pointer::kPressed;
    case QEvent::MouseButtonRelease:
      return Pointer::kReleased;
    default:
      return Pointer::kOther;
  }
}

}  // namespace drav::campaign
