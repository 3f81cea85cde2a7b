#pragma once
// RenderDistance.txt of the campaign data: five host distances per render distance section.

#include <cstdint>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"

namespace drav::options {

inline constexpr std::string_view kRenderDistanceFileError =
    "!!!! FATAL ERROR!: SceneryManager Read Render Distance Data File Error: ";

// Sets GFogStartDist, GBackClipDist, GHorizonDistance, GCloudRenderDistance and
// GCloudShadowDistance from the section of `km`. On any failure sets GCriticalFileError, shows and
// logs the file error; returns whether the data is valid.
bool ReadRenderDistanceData(AppContext& ctx, OptionsVars& vars, int16_t km);

}  // namespace drav::options
