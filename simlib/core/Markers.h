#pragma once
// Marker values of configuration fields: "unset" (never given a value) and "failed parse".

#include <cstdint>

namespace vrt {

inline constexpr int32_t kUnsetInt = static_cast<int32_t>(0xBB0000BBu);
inline constexpr int32_t kBadInt = static_cast<int32_t>(0xB00BB00Bu);
inline constexpr double kUnsetDouble = 3137339579.0;
inline constexpr double kBadDouble = 2953555979.0;
inline constexpr float kUnsetFloat = 3137339648.0f;
inline constexpr float kBadFloat = 2953555968.0f;
inline constexpr const char* kMissingValue = "MISSING_VALUE";

// A configuration value, or the fallback where the file never gave one.
inline constexpr double SettingOr(double value, double fallback) {
  return value == kUnsetDouble ? fallback : value;
}

// Case flags of text comparisons.
inline constexpr int kNoCase = 34;
inline constexpr int kExactCase = 33;

// The two-byte boolean of the configuration files: true (1, 0), false (0, 0), unset or
// invalid (0, 1).
struct XmlBool {
  uint8_t value = 0;
  uint8_t unset = 1;

  bool IsSet() const { return unset == 0; }
  bool IsTrue() const { return unset == 0 && value != 0; }
};

}  // namespace vrt
