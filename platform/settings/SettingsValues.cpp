#include "platform/settings/SettingsValues.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::settings {

std::optional<bool> ParseBoolean(std::string_view text) {
  if (runtime::EqualsNoCase(text, "True")) return true;
  if (runtime::EqualsNoCase(text, "False")) return false;
  if (auto v = runtime::TryCDbl(text)) return *v != 0;
  return std::nullopt;
}

std::optional<int16_t> ParseInteger(std::string_view text) { return runtime::TryCInt(text); }
std::optional<double> ParseDouble(std::string_view text) { return runtime::TryCDbl(text); }

std::string BooleanText(bool value) { return value ? "True" : "False"; }
std::string IntegerText(int value) { return std::to_string(value); }
std::string DoubleText(double value) { return runtime::CStr(value); }

}  // namespace drav::settings
