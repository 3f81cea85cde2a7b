#pragma once

#include <string_view>

namespace drav {

// Defaults of the line scrambler's two settings (section "Data" of the manager's settings store).
// The data build scrambles the bundled files with these, so a store that holds other values
// cannot read the bundled data. Never log or show either text.
inline constexpr std::string_view kScramblerSettingsSection = "Data";
inline constexpr std::string_view kScramblerKeySettingName = "ScramblerKeyText";
inline constexpr std::string_view kScramblerMarkerSettingName = "ScramblerMarkerText";
inline constexpr std::string_view kDefaultScramblerKeyText = "K7qW2mRt9XbL4vNc8HpZ3";
inline constexpr std::string_view kDefaultScramblerMarkerText = "Brellmoor Campaign Data v4";
static_assert(kDefaultScramblerKeyText.size() == 21);

}  // namespace drav
