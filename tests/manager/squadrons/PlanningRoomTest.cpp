// The planning room's steps and its board driven through the real widgets offscreen.

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ScreenClicks.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/settings/SettingsVars.h"
#include "manager/squadrons/PlanningRoom.h"

using namespace drav;
using namespace drav::squadrons;

TEST(PlanningRoomSteps, FuelAmmunitionRangeAndFormation) {
  struct Step {
    int percent, by, fuel, ammo;
  } steps[] = {{5, -5, 5, 20}, {100, 5, 100, 100}, {20, -5, 15, 20}, {50, 5, 55, 55}, {7, -5, 5, 20}};
  for (const Step& s : steps) {
    EXPECT_EQ(StepFuel(s.percent, s.by), s.fuel) << s.percent;
    EXPECT_EQ(StepAmmo(s.percent, s.by), s.ammo) << s.percent;
  }
  EXPECT_EQ(RangeOnFuel(133, 45), 60);
  EXPECT_EQ(RangeOnFuel(130, 5), 6);  // 6.5 to the even neighbour
  EXPECT_EQ(RangeOnFuel(150, 5), 8);  // 7.5 likewise
  const std::vector<std::string> cycle{"Vic",   "EchelonRight", "EchelonLeft", "LineAbreast",
                                       "Trail", "Chevron",      "Diamond",     "Vic"};
  for (std::size_t k = 0; k + 1 < cycle.size(); ++k) EXPECT_EQ(NextFormation(cycle[k]), cycle[k + 1]);
  EXPECT_EQ(NextFormation("Box"), "Vic");
  EXPECT_EQ(NextFormation("vic"), "vic");
}

TEST(PlanningRoomScreen, TheBoardChangesTheFlightsValues) {
  FormsWorld w;
  auto& g = w.t.G();
  g.GPlayerNation = "Britain";
  g.GCraftFriendlyName = "S.E.5";
  g.GPlayerCraftRange = 133;
  g.GFlightFuelPct = 50;
  g.GFlightAmmoPct = 20;
  g.GRecommendedLoadout = "None";
  w.Picture("Nations/Formations/Britain_Vic.bmp", 34, 26);
  shell::SettingsVars settings;
  settings.GPlayerFormationType = "Diamond";
  // The clicks at the design size come last: they change the formation.
  for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
    forms::SetScreenMetrics(g, size.width(), size.height());
    PlanningRoom room(w.t.ctx, settings);
    room.Load();
    room.show();
    EXPECT_EQ(room.size(), size);
    EXPECT_EQ(room.RecommendedLoadout->text(),
              "Recommended Loadout:\n No extra loadout is required for this sortie");
    EXPECT_EQ(room.Formation->text(), "Formation");  // no Diamond picture in this world
    if (size.width() != 1024) continue;
    Click(room.Button("FuelDown"));
    EXPECT_EQ(room.Fuel->text(), "45");
    EXPECT_EQ(room.Range->text(), "60");
    EXPECT_EQ(g.GFlightFuelPct, 45);
    Click(room.Button("AmmoDown"));
    EXPECT_EQ(g.GFlightAmmoPct, 20);
    Click(room.Button("FormationChange"));
    EXPECT_EQ(settings.GPlayerFormationType, "Vic");
    EXPECT_EQ(room.FormationType->text(), "Vic");
    EXPECT_FALSE(room.Formation->pixmap().isNull());
    EXPECT_FALSE(room.Button("IncendiaryOn")->Offered());
    Click(room.Button("IncendiaryOff"));
    EXPECT_EQ(g.GIncendiaryAmmo, -1);
    EXPECT_TRUE(room.Button("IncendiaryOn")->Offered());
    EXPECT_EQ(room.grab().size(), size);
  }
  g.GFlightFuelPct = 5;
  PlanningRoom room(w.t.ctx, settings);
  room.Load();
  room.show();
  Click(room.Button("FuelDown"));
  EXPECT_EQ(g.GFlightFuelPct, 5);
}
