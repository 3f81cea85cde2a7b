#include "platform/settings/SettingsValues.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::settings {

std::optional<bool> parseBoolean(std::string_view text) {
  if (runtime::equalsNoCase(text, "True")) return true;
  if (runtime::equalsNoCase(text, "False")) return false;
  if (auto v = runtime::tryCDbl(text)) return *v != 0;
  return std::nullopt;
}

std::optional<int16_t> parseInteger(std::string_view text) { return runtime::tryCInt(text); }
std::optional<double> parseDouble(std::string_view text) { return runtime::tryCDbl(text); }

std::string booleanText(bool value) { return value ? "True" : "False"; }
std::string integerText(int value) { return std::to_string(value); }
std::string doubleText(double value) { return runtime::CStr(value); }

}  // namespace drav::settings
