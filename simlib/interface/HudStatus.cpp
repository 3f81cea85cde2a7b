#include "simlib/interface/HudStatus.h"

#include <strings.h>
#include <algorithm>
#include <cmath>

#include "simlib/config/UiSettings.h"
#include "simlib/core/KdString.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/interface/ScreenText.h"

namespace vrt {

namespace {

constexpr double kIdleLever = 0.101;
constexpr double kIdlePercent = 10.1;
constexpr double kFootPoundsPerSecondPerHp = 550.0;
constexpr double kNearZero = 0.0001;

// Gun nodes that carry no gun the player fires (animation and vibration dummies).
constexpr const char* kUnlistedGunNodes[] = {
    "Fixed_Gun_Dummy",          "Fixed_Gun_Inline_Engine1",   "Fixed_Gun_Inline_Engine2",
    "Fixed_Gun_Engine_Vibrate", "Fixed_Gun_Engine_Vibrate_2", "Fixed_Gun_Pilot_Animate",
    "Fixed_Gun_Obs1_Animate",   "Fixed_Gun_Obs2_Animate",
};

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string Number(const char* format, double value) {
  KdString text;
  text.Format(format, value);
  return text.CStr();
}

std::string Whole(int32_t value) { return std::to_string(value); }

std::string EngineLine(const HudStatusInput& in, size_t index) {
  const HudStatusInput::Engine& engine = in.engines[index];
  std::string line = in.engines.size() == 1 ? "Engine" : "Engine" + Whole(static_cast<int32_t>(index) + 1);
  if (!engine.running) return line + " off";
  if (engine.starting) return line + " starting";
  if (in.playerFlying) {
    line += engine.throttle <= kIdleLever ? " idle" : Number(" %.0f", engine.throttle * 100.0) + "%";
  } else {
    const double percent = std::clamp(engine.throttle, 0.0, 100.0);
    line += percent <= kIdlePercent ? " idle" : Number(" %.0f", percent) + "%";
  }
  if (in.hasWEP) {
    line += " " + Number("%.fHP", engine.power_ftlbps / kFootPoundsPerSecondPerHp);
    if (engine.wepEngaged) line += " WEP";
  }
  return line;
}

bool Listed(const HudStatusInput::GunStation& gun) {
  if (gun.maxAmmo <= 0) return false;
  for (const char* name : kUnlistedGunNodes)
    if (SameName(gun.nodeName, name)) return false;
  return true;
}

}  // namespace

std::vector<std::string> HudStatusLines(const HudStatusInput& in) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < in.engines.size(); ++i) lines.push_back(EngineLine(in, i));
  for (const HudStatusInput::GunStation& gun : in.guns) {
    if (!Listed(gun)) continue;
    std::string line = gun.nodeName + " " + Whole(gun.ammoLeft);
    if (gun.jammed) line += " JAM";
    if (gun.lewis || SameName(gun.gunModel, "vrt_lewis_air") ||
        SameName(gun.gunModel, "vrt_lewis_deflector_air"))
      line += " Spare Drums:" + Whole(in.spareDrumsLoaded - in.drumsUsed);
    lines.push_back(line);
  }
  if (in.hasNoteBook)
    lines.push_back(in.notebookPages < 0 ? "Note Book Dropped"
                                         : "Note Book Pages:" + Whole(in.notebookPages));
  if (in.hasCamera) lines.push_back("Recon Camera Spare Plates:" + Whole(in.cameraPlates));
  if (in.hasRadio) lines.push_back("R/T Set Batt Life Remaining:" + Whole(in.radioBattery_pct) + "%");
  for (const auto& [name, count] : in.stores) lines.push_back(name + " " + Whole(count));
  const double fuel =
      std::fabs(in.fuelCapacity_lbs) < kNearZero ? 0.0 : in.fuel_lbs * 100.0 / in.fuelCapacity_lbs;
  lines.push_back("Fuel " + Number(" %.0f", fuel) + "%");
  if (in.hasFlaps && std::fabs(in.flapMaxExtension) >= kNearZero) {
    lines.push_back("Flaps cmd " + Whole(in.flapCommand) + " / " + Whole(in.flapPositions));
    lines.push_back("Flaps ext " + Number(" %.2f", in.flapExtension * 100.0 / in.flapMaxExtension) + "%");
  }
  if (in.hasRetractableGear) lines.push_back("Gear " + Number(" %.0f", in.gearExtension * 100.0) + "%");
  if (in.hasBrakes)
    lines.push_back("Brakes L/R " + Number(" %.0f", in.brakeLeft * 100.0) + "% / " +
                    Number(" %.0f", in.brakeRight * 100.0) + "%");
  for (const HudStatusInput::Health& health : in.health)
    lines.push_back(health.displayName + " Health " + Number("%.f", 100.0 - 100.0 * health.damage) + "%");
  return lines;
}

void DrawHudStatus(PlayerUI& ui, const OverlayItem& item, HostRenderContext& context) {
  Aircraft* aircraft = ui.world->PlayerAircraft();
  if (!item.visible || aircraft == nullptr) return;
  HudStatusInput input;
  if (!HudStatusOf(*aircraft, ui.world->PersonAtControls(), input)) return;
  ScreenPoint at{item.x, item.y};
  for (const std::string& line : HudStatusLines(input)) DrawHudLine(context, at, line.c_str());
}

}  // namespace vrt

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FuelTanks.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/combat/Damage.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

bool HudStatusOf(const Aircraft& aircraft, bool playerFlying, HudStatusInput& in) {
  const FlightData* fd = aircraft.fd;
  if (fd == nullptr) return false;
  in.playerFlying = playerFlying;
  in.hasWEP = HasWEP(*fd);
  const bool wep = in.hasWEP && IsWEPEngaged(*fd);
  const int engines = EngineCount(*fd);
  for (int i = 0; i < engines && i < kMaxEngines; ++i) {
    HudStatusInput::Engine engine;
    engine.running = fd->engineBlock[i].running != 0;
    engine.starting = fd->engineStarting != 0;
    engine.power_ftlbps = fd->engineBlock[i].power_ftlbps;
    engine.throttle = playerFlying ? fd->engineBlock[i].throttle_frac : Throttle_pct(*fd, i);
    engine.wepEngaged = wep;
    in.engines.push_back(engine);
  }
  if (const auto* guns = dynamic_cast<const OwnGunManager*>(aircraft.gunManager.get())) {
    for (const std::unique_ptr<GunStation>& station : guns->stations) {
      if (!station) continue;
      HudStatusInput::GunStation gun;
      gun.nodeName = station->GunName().CStr();
      const UnitDefinition* unit = station->record ? station->record->udxGun : nullptr;
      if (unit) gun.gunModel = KdPathParts(KdString(unit->fileName.c_str())).name.CStr();
      gun.lewis = station->IsLewis();
      gun.maxAmmo = station->record ? station->record->maxAmmo : 0;
      for (const StationBarrel& barrel : station->barrels) gun.ammoLeft += barrel.roundsLeft;
      gun.jammed = station->JamState() == kJamJammed;
      in.guns.push_back(gun);
    }
  }
  const CockpitStock& stock = TheCockpitStock();
  in.spareDrumsLoaded = stock.lewisSpareDrums;
  in.drumsUsed = TheCrewSupplies().lewisDrumsUsed;
  in.notebookPages = stock.noteBookPages;
  in.cameraPlates = stock.cameraSparePlates;
  in.radioBattery_pct = stock.radioBatteryPct;
  if (aircraft.payload) {
    KdArray<KdString> names;
    KdArray<int32_t> counts;
    PayloadInventory(*aircraft.payload, names, counts);
    for (int i = 0; i < names.Size(); ++i) in.stores.emplace_back(names[i].CStr(), counts[i]);
  }
  if (DamageData* damage = const_cast<Aircraft&>(aircraft).GetDamageData()) {
    for (const auto& rule : SimulationXML().damageRules.healthReporting) {
      if (!rule || !rule->UI.IsTrue()) continue;
      in.health.push_back({rule->displayName.CStr(), GetSystemDamage_frac(*damage, rule->systemID)});
    }
  }
  const UIXML& ui = GlobalUIXML();
  in.hasNoteBook = ui.playerEffects.hasNoteBook.IsTrue();
  in.hasCamera = ui.playerEffects.hasCamera.IsTrue();
  in.hasRadio = ui.playerEffects.hasRadio.IsTrue();
  in.fuel_lbs = TotalFuel_lbs(*fd);
  in.fuelCapacity_lbs = TotalFuelCapacity_lbs(*fd);
  const FlightModel* fm = fd->flightModel;
  if (fm != nullptr && fm->hasFlaps && !fm->flapSystems.empty() && fd->flapList != nullptr) {
    in.hasFlaps = true;
    in.flapMaxExtension = fm->flapSystems.front().maxAngle_rad;
    in.flapExtension = fd->flapExtension_rad;
    in.flapCommand = fd->flapCommand;
    in.flapPositions = std::max(fd->flapList->mostPositions - 1, 0);
  }
  in.hasRetractableGear = HasRetractableGear(*fd);
  in.gearExtension = fd->gearExtension;
  in.hasBrakes = HasWheelBrakes(*fd);
  in.brakeLeft = fd->brakeLeft;
  in.brakeRight = fd->brakeRight;
  return true;
}

}  // namespace vrt
