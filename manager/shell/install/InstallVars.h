#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/VbArray.h"

namespace drav::install {

// Program-wide variables of the installation checks (videos, installed aircraft) under their own
// names. The flags the checks leave on an aircraft (its classification, GCraftNotInstalled) are
// the squadron state's.
struct InstallVars {
  static constexpr long kCraftInstalledMax = 1000;

  // Campaign videos.
  int16_t GVideoMissing = 0;
  std::string GVideoPath;

  // Installed aircraft: base names at 0 .. GCraftInstalledNum - 1.
  int16_t GCraftInstalledNum = 0;
  drav::runtime::VbArray<std::string> GCraftInstalledList{0, kCraftInstalledMax - 1};
  // Whether the host holds the craft of this base name (its "_Sqd" folder).
  bool CraftInstalled(std::string_view baseName) const {
    const long count = std::min<long>(GCraftInstalledNum, kCraftInstalledMax);
    for (long i = 0; i < count; ++i)
      if (GCraftInstalledList[i] == baseName) return true;
    return false;
  }
  std::string GQCEnemyCraftName;
  std::string GQCEnemyBomberModel;
  std::string GQCBomberEscortModel;
};

}  // namespace drav::install
