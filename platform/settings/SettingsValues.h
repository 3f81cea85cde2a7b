#pragma once
// Typed values in the settings store, which holds texts only: Booleans are written "True" /
// "False"; numbers use a point as decimal separator whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drav::settings {

// "True"/"False" in any letter case, or a number (0 false, other true); anything else, the
// empty text included, is malformed (nullopt).
std::optional<bool> ParseBoolean(std::string_view text);
// A number rounded halves to even into -32768..32767; anything else is malformed.
std::optional<int16_t> ParseInteger(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string BooleanText(bool value);  // "True" / "False"
std::string IntegerText(int value);
std::string DoubleText(double value);

}  // namespace drav::settings
