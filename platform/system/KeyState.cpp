#include "platform/system/KeyState.h"

#include <QEvent>
#include <QKeyEvent>

namespace drav::sys {

bool LatchedKeyState::downOrPressed(Key key) {
  const int i = index(key);
  const bool result = down_[i] || pressed_[i];
  pressed_[i] = false;
  return result;
}

void LatchedKeyState::press(Key key) {
  down_[index(key)] = true;
  pressed_[index(key)] = true;
}

void LatchedKeyState::release(Key key) { down_[index(key)] = false; }

bool QtKeyState::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* e = static_cast<QKeyEvent*>(event);
    if (!e->isAutoRepeat() && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Escape)) {
      const Key key = e->key() == Qt::Key_Space ? Key::Space : Key::Escape;
      if (event->type() == QEvent::KeyPress) press(key);
      else release(key);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace drav::sys
