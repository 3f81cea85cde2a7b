#pragma once
// The day's shader values: the scenery store's d3d8.ini and the effect files of the host's
// "Shaders30" folder, each written once from all its values.

#include <array>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"
#include "manager/shell/forms/ScreenVars.h"

namespace drav::handover {

// The values of the day that the staging and the weather hand over (colours are three numbers 0 to
// 255 joined by ";").
struct ShaderDay {
  std::string solidSkyboxColour, skyboxColour;
  int16_t fogLayerFadeInStart = 0, fogLayerFadeInRange = 0, fogLayerFadeOutStart = 0,
          fogLayerFadeOutRange = 0;
  double terrainDiffuse = 0, terrainGlossiness = 0, terrainDetailBump = 0, terrainDetailColor = 0;
  std::array<double, 3> terrainSpecular{}, terrainBumpFactor{};
  double sceneryDiffuse = 0, facilityBrightness = 0, grassSwaySpeed = 0, grassSwayAmp = 0,
         grassBrightness = 0;
  int16_t grassDensity = 6;
  // The season's fog density range for the day's weather class.
  double fogDensityMin = 0, fogDensityMax = 0;
  // -1 for the plain winter variant (foliage then drawn without dithering).
  int16_t winter = 0;
};

// The texts the effect writer leaves for its readers.
struct ShaderTexts {
  std::string GFogDensityText, GModelBrightnessText, GGrassBrightnessText, GHorizonDistanceText;
};

// `number` rounded to at most `decimals` decimals, trailing zeros dropped, the point always written
// ("1." for 1, "0.85").
std::string ConvertToString(double number, int decimals);
// Each part divided by 255 to four decimals, joined with ","; ",," for a text without ";".
std::string ColourText(const std::string& colour);

// Rewrites the 35 value lines of GSceneryStorePath + "\Shaders\d3d8.ini" in one write. A file that
// cannot be read or written, or has no "WriteLog=" line, is left as it was; the failure is told,
// logged as fatal and raises GCriticalFileError; false then. `options` are the workshop's, `screen`
// holds the season.
bool Set_ShadersIni_Settings(AppContext& ctx, const options::OptionsVars& options, const ScreenVars& screen,
                             const ShaderDay& day);
// The workshop's leaving: only the option lines of d3d8.ini (shadows, reflections, camera, VSync,
// glare, head shake and movement); the day's lines stay for the next flight. Fails as above.
bool Set_Shader_Settings(AppContext& ctx, const options::OptionsVars& options);
// Fills the placeholders of "Fog.fx", "Skybox.fx", "Models.fx" and "Light.fx" from the store's
// templates, each file written once; the fog density is drawn within the day's range. Every
// template is read before any file is written; a failure as above.
bool Set_ShadersFX_Settings(AppContext& ctx, const options::OptionsVars& options, const ShaderDay& day,
                            ShaderTexts& texts);

}  // namespace drav::handover
