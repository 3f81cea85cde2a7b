#pragma once
// Asynchronous key state of the keys the dialog boxes and the splash screen poll. A key counts
// when it is down now or was pressed since the last query of that key.

#include <array>

#include <QObject>

namespace drav::sys {

enum class Key { kSpace, kEscape };
inline constexpr int kKeyCount = 2;

class KeyState {
 public:
  virtual ~KeyState() = default;
  // Clears the key's "pressed since" latch.
  virtual bool DownOrPressed(Key key) = 0;
  virtual bool IsDown(Key key) = 0;
};

// Shared latch logic; the fake and the Qt-fed state differ only in who calls press/release.
class LatchedKeyState : public KeyState {
 public:
  bool DownOrPressed(Key key) override;
  bool IsDown(Key key) override { return down_[Index(key)]; }
  void Press(Key key);    // key goes down (latches)
  void Release(Key key);  // key goes up
  void Tap(Key key) {
    Press(key);
    Release(key);
  }

 private:
  static int Index(Key key) { return static_cast<int>(key); }
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> pressed_{};
};

using FakeKeyState = LatchedKeyState;

// Space and Esc as a screen's key poll reads them: a key held since before the screen opened does
// not answer it; once both keys are up, each later press does.
class AnswerKeys {
 public:
  struct Pressed {
    bool space = false;
    bool escape = false;
  };
  // The screen opened (again): wait for both keys to be up.
  void Reset() { armed_ = false; }
  Pressed Poll(KeyState& keys);

 private:
  bool armed_ = false;
};

// Fed by an application-wide event filter (install on the QApplication).
class QtKeyState final : public QObject, public LatchedKeyState {
 public:
  explicit QtKeyState(QObject* parent = nullptr) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace drav::sys
