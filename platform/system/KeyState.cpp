#include "platform/system/KeyState.h"

#include <QEvent>
#include <QKeyEvent>

namespace drav::sys {

bool LatchedKeyState::DownOrPressed(Key key) {
  const int i = Index(key);
  const bool result = down_[i] || pressed_[i];
  pressed_[i] = false;
  return result;
}

void LatchedKeyState::Press(Key key) {
  down_[Index(key)] = true;
  pressed_[Index(key)] = true;
}

void LatchedKeyState::Release(Key key) { down_[Index(key)] = false; }

bool QtKeyState::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* e = static_cast<QKeyEvent*>(event);
    if (!e->isAutoRepeat() && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Escape)) {
      const Key key = e->key() == Qt::Key_Space ? Key::kSpace : Key::kEscape;
      if (event->type() == QEvent::KeyPress)
        Press(key);
      else
        Release(key);
    }
  }
  return QObject::eventFilter(watched, event);
}

AnswerKeys::Pressed AnswerKeys::Poll(KeyState& keys) {
  if (!armed_) {
    if (keys.IsDown(Key::kSpace) || keys.IsDown(Key::kEscape)) return {};
    keys.DownOrPressed(Key::kSpace);
    keys.DownOrPressed(Key::kEscape);
    armed_ = true;
    return {};
  }
  Pressed pressed;
  pressed.space = keys.DownOrPressed(Key::kSpace);
  pressed.escape = keys.DownOrPressed(Key::kEscape);
  return pressed;
}

}  // namespace drav::sys
