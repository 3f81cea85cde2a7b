#pragma once
// Keyboard keys are named by one fixed table from the Windows virtual-key code; the names are the
// key IDs of the controls file. Qt's key codes are turned into those virtual-key codes first.

#include <string>
#include <string_view>

namespace drav::keys {

inline constexpr int kVkShift = 16;
inline constexpr int kVkControl = 17;

// The key's name; empty for a key without a name (such a key is ignored); "Undefined" outside the
// table.
std::string GetKeyName(int code);
// Whether `id` is the name of a key code 0 to 255 ("Undefined" is that of a code without one).
bool IsKeyName(std::string_view id);

// The virtual-key code of a Qt key (Qt::Key), 0 when there is none; `keypad` for keys of the
// numeric keypad.
int VirtualKeyOf(int qtKey, bool keypad);

}  // namespace drav::keys
