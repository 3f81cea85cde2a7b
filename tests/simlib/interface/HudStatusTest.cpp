// The HUD status item's lines: engines, guns, equipment, stores, fuel, flaps, gear, brakes and
// health.

#include "simlib/interface/HudStatus.h"

#include <gtest/gtest.h>

namespace {

using vrt::HudStatusInput;
using vrt::HudStatusLines;

HudStatusInput::Engine Engine(double throttle) {
  HudStatusInput::Engine engine;
  engine.throttle = throttle;
  return engine;
}

HudStatusInput::GunStation Gun(const char* node, int32_t ammo, bool jammed = false,
                               const char* model = "vrt_mg") {
  HudStatusInput::GunStation gun;
  gun.nodeName = node;
  gun.gunModel = model;
  gun.maxAmmo = 500;
  gun.ammoLeft = ammo;
  gun.jammed = jammed;
  return gun;
}

TEST(HudStatusTest, EngineLines) {
  HudStatusInput in;
  in.engines = {Engine(0.1)};
  EXPECT_EQ(HudStatusLines(in)[0], "Engine idle");
  in.engines = {Engine(0.75)};
  EXPECT_EQ(HudStatusLines(in)[0], "Engine 75%");
  in.engines = {Engine(0.75), Engine(0.0)};
  in.engines[1].running = false;
  EXPECT_EQ(HudStatusLines(in)[0], "Engine1 75%");
  EXPECT_EQ(HudStatusLines(in)[1], "Engine2 off");
  in.engines = {Engine(0.5)};
  in.engines[0].starting = true;
  EXPECT_EQ(HudStatusLines(in)[0], "Engine starting");
  // The AI's throttle is a percentage, clamped.
  in.playerFlying = false;
  in.engines = {Engine(10.0)};
  EXPECT_EQ(HudStatusLines(in)[0], "Engine idle");
  in.engines = {Engine(130.0)};
  in.hasWEP = true;
  in.engines[0].power_ftlbps = 110000.0;
  in.engines[0].wepEngaged = true;
  EXPECT_EQ(HudStatusLines(in)[0], "Engine 100% 200HP WEP");
}

TEST(HudStatusTest, GunLinesLeaveOutDummiesAndEmptyStations) {
  HudStatusInput in;
  in.guns = {Gun("Fixed_Gun_1", 350, true),
             Gun("fixed_gun_dummy", 100),
             Gun("FIXED_GUN_PILOT_ANIMATE", 100),
             Gun("Flexible_Gun_1", 97, false, "vrt_lewis_air"),
             Gun("Fixed_Gun_2", 0),
             Gun("Lewis", 47, false, "lewis")};
  in.guns[4].maxAmmo = 0;
  in.guns[5].lewis = true;
  in.spareDrumsLoaded = 6;
  in.drumsUsed = 2;
  const std::vector<std::string> lines = HudStatusLines(in);
  ASSERT_EQ(lines.size(), 4u);  // and the fuel line
  EXPECT_EQ(lines[0], "Fixed_Gun_1 350 JAM");
  EXPECT_EQ(lines[1], "Flexible_Gun_1 97 Spare Drums:4");
  EXPECT_EQ(lines[2], "Lewis 47 Spare Drums:4");
}

TEST(HudStatusTest, EquipmentStoresAndFuel) {
  HudStatusInput in;
  in.hasNoteBook = in.hasCamera = in.hasRadio = true;
  in.notebookPages = -1;
  in.cameraPlates = 3;
  in.radioBattery_pct = 80;
  in.stores = {{"bomb_20lb", 2}, {"flare", 1}};
  in.fuel_lbs = 60.0;
  in.fuelCapacity_lbs = 80.0;
  const std::vector<std::string> lines = HudStatusLines(in);
  const std::vector<std::string> expected = {"Note Book Dropped",
                                             "Recon Camera Spare Plates:3",
                                             "R/T Set Batt Life Remaining:80%",
                                             "bomb_20lb 2",
                                             "flare 1",
                                             "Fuel  75%"};
  EXPECT_EQ(lines, expected);
  in.notebookPages = 12;
  in.fuelCapacity_lbs = 0.00001;
  EXPECT_EQ(HudStatusLines(in)[0], "Note Book Pages:12");
  EXPECT_EQ(HudStatusLines(in).back(), "Fuel  0%");
}

TEST(HudStatusTest, FlapsGearBrakesAndHealth) {
  HudStatusInput in;
  in.hasFlaps = true;
  in.flapMaxExtension = 0.5;
  in.flapExtension = 0.25;
  in.flapCommand = 1;
  in.flapPositions = 3;
  in.hasRetractableGear = true;
  in.gearExtension = 1.0;
  in.hasBrakes = true;
  in.brakeLeft = 0.5;
  in.brakeRight = 0.0;
  in.health = {{"Pilot", 0.25}, {"Engine", 0.0}};
  const std::vector<std::string> expected = {
      "Fuel  0%",         "Flaps cmd 1 / 3",   "Flaps ext  50.00%", "Gear  100%", "Brakes L/R  50% /  0%",
      "Pilot Health 75%", "Engine Health 100%"};
  EXPECT_EQ(HudStatusLines(in), expected);
  in.flapMaxExtension = 0.00005;
  EXPECT_EQ(HudStatusLines(in)[1], "Gear  100%");
}

}  // namespace
