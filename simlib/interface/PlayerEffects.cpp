#include "simlib/interface/PlayerEffects.h"

#include <algorithm>
#include <cstdlib>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/program/GameObject.h"
#include "simlib/program/World.h"

namespace vrt {

namespace {

constexpr double kFrostAltitude_met = 6100.0;
constexpr double kThawAltitude_met = 6000.0;
constexpr double kFrostDelay_secs = 600.0;
constexpr double kRainDuration_secs = 600.0;
constexpr double kCloudMet = 0.0001;
constexpr uint64_t kFighterBomberMask = 0x200;
constexpr uint32_t kCrackedColour = 0xd8052319u;
constexpr uint32_t kOilColour = 0xd8050505u;
constexpr int32_t kPilotSystem = 9;
constexpr int32_t kEngineSystem = 4;
constexpr int32_t kCockpitSystem = 44;

uint32_t Colour(int32_t colour) { return static_cast<uint32_t>(colour); }

}  // namespace

PlayerEffectsState& ThePlayerEffectsState() { return CurrentLibraryState<PlayerEffectsState>(); }

std::vector<Overlay> PlayerEffectOverlays(PlayerEffectsState& s, const EffectsInput& in,
                                          const PlayerEffectsRecord& settings, LcgRand& random) {
  std::vector<Overlay> overlays;
  if (settings.gogglesframeEffect.IsTrue())
    overlays.push_back({settings.gogglesframeTexture.CStr(), 1.0, Colour(settings.gogglesframeColour)});
  if (settings.gogglesglassEffect.IsTrue()) {
    const uint32_t glass = Colour(settings.gogglesglassColour);
    if (in.unitTypeMask == kFighterBomberMask) {
      if (!s.frostActive && in.altitude_met >= kFrostAltitude_met) {
        s.frostStart_secs = in.worldTime_secs + kFrostDelay_secs;
        s.frostActive = true;
      }
      if (s.frostActive && in.worldTime_secs >= s.frostStart_secs) {
        if (s.frostLevel <= 1.0 && !in.paused && in.altitude_met >= kFrostAltitude_met)
          s.frostLevel = std::min(1.0, s.frostLevel + random.RandomDbl(0.0005, 0.001));
        if (s.frostLevel >= 0.0 && !in.paused && in.altitude_met <= kThawAltitude_met) {
          s.frostLevel -= random.RandomDbl(0.0005, 0.001);
          if (s.frostLevel <= 0.0) {
            s.frostLevel = 0.0;
            s.frostActive = false;
            s.frostStart_secs = 0.0;
          }
        }
      }
      if (s.frostActive) overlays.push_back({"GogglesFreeze", s.frostLevel, glass});
    }
    const bool inCloud = in.cloudAhead >= kCloudMet || in.cloudAbove >= kCloudMet;
    if (settings.rainRate != kUnsetInt && settings.rainRate >= 1 && !s.rainActive && inCloud) {
      s.rainEnd_secs = static_cast<double>(static_cast<int64_t>(in.worldTime_secs + kRainDuration_secs));
      s.rainActive = true;
    }
    if (s.rainActive) {
      const bool ending = in.worldTime_secs >= s.rainEnd_secs;
      if (s.rainThreshold == 0.0) s.rainThreshold = random.RandomDbl(0.1, 0.5);
      if (!in.paused) s.rainLevel -= random.RandomDbl(0.001, 0.002) * 25.0;
      if (s.rainThreshold >= s.rainLevel) {
        const int32_t frames = std::max(1, settings.rainFramesNum == kUnsetInt ? 5 : settings.rainFramesNum);
        s.rainLevel = 1.0;
        s.rainThreshold = 0.0;
        s.previousRainFrame = s.rainFrame;
        s.rainFrame = random.RandomInt(1, frames);
        // Never the same drop picture twice in a row.
        if (s.rainFrame == s.previousRainFrame) s.rainFrame = s.rainFrame % frames + 1;
      }
      KdString name;
      name.Format("GogglesRain%d", s.rainFrame);
      overlays.push_back({name.CStr(), s.rainLevel, glass});
      if (ending) s.rainActive = false;
    }
    if (settings.isDirty.IsTrue()) {
      if (s.dirtLevel <= 1.0 && !in.paused) s.dirtLevel += random.RandomDbl(0.00002, 0.00004);
      s.dirtLevel = std::min(1.0, s.dirtLevel);
      overlays.push_back({"GogglesDirt", s.dirtLevel, glass});
    }
    overlays.push_back({settings.gogglesglassTexture.CStr(), 1.0, glass});
    if (in.pilotDamage >= 0.1 || in.cockpitDamage >= 0.05)
      overlays.push_back({"GogglesCracked", 0.5, kCrackedColour});
    if (in.engineCount == 1 && in.engineDamage >= 0.1) overlays.push_back({"GogglesOil", 1.0, kOilColour});
  }
  if (in.pilotDamage == 0.0) return overlays;
  if (settings.healthEffect.IsTrue())
    overlays.push_back({settings.healthTexture.CStr(), in.pilotDamage, Colour(settings.healthColour)});
  for (const auto& splat : settings.splatEffects)
    if (splat && splat->threshold_pct <= in.pilotDamage * 100.0)
      overlays.push_back({splat->texture.CStr(), 1.0, Colour(splat->colour)});
  return overlays;
}

void OverlayEffect(HostRenderContext& context, const KdString& textureName, double intensity,
                   uint32_t colour) {
  const KdString file = KdPathParts(textureName).name + ".dds";
  HostTexture* texture = Game::LoadTextureResEx(file.CStr(), kTcHud);
  if (texture == nullptr) {
    MissionLog().Error(KdString("PlayerUI::OverlayEffect: texture file '") + file + "' not found");
    return;
  }
  int32_t width = 0, height = 0;
  context.ScreenSize(width, height);
  const uint32_t alpha =
      static_cast<uint32_t>(std::clamp(static_cast<double>(colour >> 24) * intensity, 0.0, 255.0));
  context.SetRenderState(kRenderStateOverlay);
  context.DrawTexturedRect(*texture, HostRect{0, 0, texture->width, texture->height},
                           HostRect{0, 0, width, height}, (alpha << 24) | (colour & 0x00FFFFFFu));
  context.SetRenderState(kRenderStateNormal);
}

int32_t NextGEffectLevel(int32_t level_pct, double loadFactor, double tolerance) {
  const double target = loadFactor > 0.0
                            ? InterpClamped(loadFactor, tolerance - 2.0, tolerance, 0.0, 1.0)
                            : InterpClamped(loadFactor, 4.0 - tolerance, 2.0 - tolerance, 0.0, -1.0);
  return static_cast<int32_t>((level_pct / 100.0 * 47.0 + target) / 48.0 * 100.0);
}

void PlayerUI::UpdateGForceEffect(HostRenderContext& context) {
  Aircraft* aircraft = world->PlayerAircraft();
  if (!world->GEffectsEnabled() || !IsCurrent(kViewCockpit) || aircraft == nullptr) return;
  const double tolerance = GlobalUIXML().playerEffects.gTolerance;
  const double loadFactor = aircraft->fd ? aircraft->fd->G : 1.0;
  gEffectLevel_pct =
      NextGEffectLevel(gEffectLevel_pct, loadFactor, tolerance == kUnsetDouble ? 5.0 : tolerance);
  if (gEffectLevel_pct == 0) return;
  // The screen darkens towards black in a blackout and towards red in a redout.
  int32_t width = 0, height = 0;
  context.ScreenSize(width, height);
  const uint32_t alpha = static_cast<uint32_t>(std::min(100, std::abs(gEffectLevel_pct)) * 255 / 100);
  const uint32_t colour = (alpha << 24) | (gEffectLevel_pct > 0 ? 0x000000u : 0xB00000u);
  ScreenItem quad[4];
  RectangleVertices(0, 0, width, height, colour, quad);
  context.SetRenderState(kRenderStateOverlay);
  DrawScreenQuad(context, quad, 4);
  context.SetRenderState(kRenderStateNormal);
}

void PlayerUI::DrawPlayerEffects(HostRenderContext& context) {
  Aircraft* aircraft = world->PlayerAircraft();
  const UIXML& ui = GlobalUIXML();
  if (!IsCurrent(kViewCockpit) || aircraft == nullptr || !ui.playerEffects.read) return;
  EffectsInput in;
  in.worldTime_secs = TheWorld().time;
  in.paused = pause.paused;
  in.altitude_met = aircraft->GetAltitude_met();
  in.unitTypeMask = (static_cast<uint64_t>(aircraft->unitTypeMask.high) << 32) | aircraft->unitTypeMask.low;
  world->CloudDensities(in.cloudAhead, in.cloudAbove);
  if (DamageData* damage = aircraft->GetDamageData()) {
    in.pilotDamage = GetSystemDamage_frac(*damage, kPilotSystem);
    in.cockpitDamage = GetSystemDamage_frac(*damage, kCockpitSystem);
    in.engineDamage = GetSystemDamage_frac(*damage, kEngineSystem);
  }
  in.engineCount = world->EngineCount();
  for (const Overlay& overlay :
       PlayerEffectOverlays(ThePlayerEffectsState(), in, ui.playerEffects, TheLcgRand()))
    OverlayEffect(context, overlay.texture.c_str(), overlay.intensity, overlay.colour);
}

}  // namespace vrt
