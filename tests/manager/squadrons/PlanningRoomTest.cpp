// The planning room's steps and its board driven through the real widgets offscreen.

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ScreenClicks.h"
#include "manager/app/ScreenReads.h"
#include "manager/app/ShellReads.h"
#include "manager/campaign/SquadronFixture.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/squadrons/PlanningRoom.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "tests/support/AircraftOnFile.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/SquadronOnFile.h"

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

// The armament officer's line: none needed for a recommendation holding "None" and for none given,
// else the recommendation under his words.
TEST(PlanningRoomScreen, TheRecommendationNeverStopsAtItsColon) {
  FormsWorld w;
  auto& g = w.t.G();
  g.SetPlayerNation("Britain");
  shell::WorkshopSettings settings{w.t.ctx, SettingsStateOf(w.t.G())};
  FlightPlanning planning;
  const std::pair<const char*, const char*> cases[] = {
      {"", "Recommended Loadout:\n No extra loadout is required for this sortie"},
      {"  ", "Recommended Loadout:\n No extra loadout is required for this sortie"},
      {"S.E.5  Recommended Loadout: None - poor visibility prevents meaningful observations.",
       "Recommended Loadout:\n No extra loadout is required for this sortie"},
      {"F.E.2b  Recommended Loadout: Radio Telegraph Set",
       "Recommended Loadout:\n The Armament Officer recommends the following: \nF.E.2b  Recommended Loadout: "
       "Radio "
       "Telegraph Set"},
  };
  for (const auto& [recommended, shown] : cases) {
    drav::planner::ByHand(g).GRecommendedLoadout = recommended;
    PlanningRoom room(w.t.ctx, PlanningStateOf(w.t.G()), settings, planning);
    room.Load();
    EXPECT_EQ(room.RecommendedLoadout->text().toStdString(), shown) << "\"" << recommended << "\"";
  }
}

TEST(PlanningRoomScreen, TheBoardChangesTheFlightsValues) {
  FormsWorld w;
  auto& g = w.t.G();
  g.SetPlayerNation("Britain");
  g.ChooseCraft("S.E.5");
  RecordingSquadronNeighbours nb;
  records::SquadronHub hub(w.t.ctx, g, g, g, nb);
  drav::testing::AircraftOnFile craft;
  craft.range = 133;
  craft.LoadPlayer(hub, g, w.Real(""));
  g.SetFlightFuelPct(50);
  g.SetFlightAmmoPct(20);
  drav::planner::ByHand(g).GRecommendedLoadout = "None";
  w.Picture("Nations/Formations/Britain_Vic.bmp", 34, 26);
  shell::WorkshopSettings settings{w.t.ctx, SettingsStateOf(w.t.G())};
  FlightPlanning planning;
  settings.SetPlayerFormation("Diamond");
  // The clicks at the design size come last: they change the formation.
  for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
    forms::SetScreenMetrics(g, size.width(), size.height());
    PlanningRoom room(w.t.ctx, PlanningStateOf(w.t.G()), settings, planning);
    room.Load();
    room.show();
    EXPECT_EQ(room.size(), size);
    EXPECT_EQ(room.RecommendedLoadout->text(),
              "Recommended Loadout:\n No extra loadout is required for this sortie");
    EXPECT_EQ(room.Formation->text(), "Formation");  // no Diamond picture in this world
    if (size.width() != 1024) continue;
    Click(room.Button("FuelDown0"));
    EXPECT_EQ(room.Fuel[0]->text(), "45");
    EXPECT_EQ(room.Range[0]->text(), "60");
    EXPECT_EQ(g.Career().GFlightFuelPct, 45);
    Click(room.Button("AmmoDown0"));
    EXPECT_EQ(g.Career().GFlightAmmoPct, 20);
    Click(room.Button("FormationChange"));
    EXPECT_EQ(settings.Vars().GPlayerFormationType, "Vic");
    EXPECT_EQ(room.FormationType->text(), "Vic");
    EXPECT_FALSE(room.Formation->pixmap().isNull());
    EXPECT_FALSE(room.Button("IncendiaryOn")->Offered());
    Click(room.Button("IncendiaryOff"));
    EXPECT_EQ(g.Campaign().GIncendiaryAmmo, -1);
    EXPECT_TRUE(room.Button("IncendiaryOn")->Offered());
    EXPECT_EQ(room.grab().size(), size);
  }
  g.SetFlightFuelPct(5);
  PlanningRoom room(w.t.ctx, PlanningStateOf(w.t.G()), settings, planning);
  room.Load();
  room.show();
  Click(room.Button("FuelDown0"));
  EXPECT_EQ(g.Career().GFlightFuelPct, 5);
}

namespace {

// A type with both special loadouts and three further ones.
LoadoutTable FullTable() {
  LoadoutTable t;
  t.ids = {0, 11, 12, 3, 4, 5, 0, 0, 0, 0};
  t.names = {"", "Bombs", "Rockets", "Camera", "Radio", "NoteBook", "", "", "", ""};
  return t;
}

// The day's readiness as the squadron's hub draws it over the machine's fitted sets, on the first
// seed that leaves out the camera and the radio as the case wants them.
void EquipmentOfTheDay(FormsWorld& w, records::SquadronHub& hub, bool cameraOut, bool radioOut) {
  GlobalVars& g = w.t.G();
  const GlobalVars before = g;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    g = before;
    w.t.ctx.random.Randomize(seed);
    records::SquadronStepProbe{hub}.EquipmentOfTheDay();
    if ((g.Squadron().GCameraUnavailable == -1) == cameraOut &&
        (g.Squadron().GRadioUnavailable == -1) == radioOut)
      return;
  }
  FAIL() << "no seed gives the day's readiness the case wants";
}

std::vector<int> Positions(const LoadoutTable& t, int steps) {
  RowLoadout row;
  int16_t loadout = 0;
  std::vector<int> seen;
  for (int k = 0; k < steps; ++k) {
    NextLoadout(t, loadout, row);
    seen.push_back(row.position);
  }
  return seen;
}

}  // namespace

TEST(PlanningLoadouts, TheStepSkipsAbsentSpecialsAndWrapsToNone) {
  EXPECT_EQ(Positions(FullTable(), 7), (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
  LoadoutTable noFirst = FullTable();
  noFirst.ids[1] = 0;
  EXPECT_EQ(Positions(noFirst, 6), (std::vector<int>{2, 3, 4, 5, 0, 2}));
  LoadoutTable onlyFirst;
  onlyFirst.ids[1] = 11;
  onlyFirst.names[1] = "Bombs";
  EXPECT_EQ(Positions(onlyFirst, 3), (std::vector<int>{1, 0, 1}));

  RowLoadout row;
  int16_t loadout = 0;
  NextLoadout(FullTable(), loadout, row);
  NextLoadout(FullTable(), loadout, row);
  EXPECT_EQ(row.label, "Rockets");
  EXPECT_EQ(loadout, 12);

  // Showing a stored id: its position and name; none; an id the table lacks keeps what was shown.
  RowLoadout shown;
  ShowLoadout(FullTable(), 4, shown);
  EXPECT_EQ(shown.label, "Radio");
  EXPECT_EQ(shown.position, 4);
  EXPECT_TRUE(shown.offered);
  ShowLoadout(FullTable(), 99, shown);
  EXPECT_EQ(shown.label, "Radio");
  ShowLoadout(FullTable(), 0, shown);
  EXPECT_EQ(shown.label, "None");
  EXPECT_EQ(shown.position, 0);
  ShowLoadout(LoadoutTable{}, 0, shown);
  EXPECT_EQ(shown.label, "None Available");
  EXPECT_FALSE(shown.offered);
}

TEST(PlanningLoadouts, TheSummaryAndTheEquipmentFlags) {
  struct Case {
    const char* name;
    int16_t radioOut, cameraOut;
    int16_t radio, camera, notebook, stored;
    const char* part;
  } cases[] = {
      {"Radio", 0, 0, -1, 0, 0, 4, "Player Loadout: Radio"},
      {"Radio", -1, 0, 0, 0, -1, 0, "Player Loadout: NoteBook"},
      {"Camera", 0, -1, 0, 0, -1, 0, "Player Loadout: NoteBook"},
      {"Camera", -1, 0, 0, -1, 0, 4, "Player Loadout: Camera"},
      {"Radio and NoteBook", 0, 0, 0, 0, -1, 4, "Player Loadout: Radio and NoteBook"},
      {"Bombs", 0, 0, 0, 0, 0, 4, "Player Loadout: Bombs"},
  };
  // The player's machine as the hub's aircraft record load reads it, `name` its loadout 4 and, where
  // the day's readiness is to leave out a set that loadout is not, that set as a further loadout;
  // then the day's readiness.
  const auto machine = [](FormsWorld& w, records::SquadronHub& hub, const std::string& name, bool radioOut,
                          bool cameraOut) {
    GlobalVars& g = w.t.G();
    g.SetPlayerNation("Britain");
    g.SetCampaignDate(1917, 6, 7);
    const auto dated = [](const std::string& code, const std::string& loadout) {
      const bool set = loadout.find("Radio") != std::string::npos ||
                       loadout.find("Camera") != std::string::npos ||
                       loadout.find("NoteBook") != std::string::npos;
      return code + ";" + loadout + (set ? ":1/1916:Model" : "");
    };
    drav::testing::AircraftOnFile craft;
    craft.range = 133;
    craft.further[1] = dated("4", name);
    if (radioOut && name.find("Radio") == std::string::npos) craft.further[2] = dated("5", "Radio");
    if (cameraOut && name.find("Camera") == std::string::npos) craft.further[3] = dated("6", "Camera");
    craft.LoadPlayer(hub, g, w.Real(""));
    EquipmentOfTheDay(w, hub, cameraOut, radioOut);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormsWorld w;
    GlobalVars& g = w.t.G();
    RecordingSquadronNeighbours nb;
    records::SquadronHub hub(w.t.ctx, g, g, g, nb);
    machine(w, hub, c.name, c.radioOut != 0, c.cameraOut != 0);
    ASSERT_EQ(g.Squadron().GCraftLoadouts[4], c.name);
    g.ChoosePlayerLoadout(4);
    g.SetFlightAmmoPct(80);
    g.SetFlightFuelPct(45);
    const std::string line = UpdateLoadoutSummary(g, g, g, 4);
    EXPECT_EQ((std::array<int16_t, 4>{g.Squadron().GCarryRadio, g.Squadron().GCarryCamera,
                                      g.Squadron().GCarryNotebook, g.Plan().GPlayerLoadout[0]}),
              (std::array<int16_t, 4>{c.radio, c.camera, c.notebook, c.stored}));
    EXPECT_EQ(line, std::string(c.part) + "   Ammo: 80 %\r\nFuel: 45 %    Est Range: 60 miles");
  }
  FormsWorld w;
  GlobalVars& g = w.t.G();
  g.ChooseCarried(0, -1, 0);
  EXPECT_EQ(UpdateLoadoutSummary(g, g, g, 0).substr(0, 26), "Player Loadout : None   Am");
  EXPECT_EQ(g.Squadron().GCarryCamera, 0);

  // Row 0 names a further radio or camera loadout in for repairs with the note, a special one not.
  RecordingSquadronNeighbours nb;
  records::SquadronHub hub(w.t.ctx, g, g, g, nb);
  machine(w, hub, "Radio", true, false);
  LoadoutTable t = FullTable();
  t.names[1] = "Radio Set";
  EXPECT_EQ(PlayerLoadoutLabel(g, t, 4), "Radio  (Not Available) -> Notebook");
  EXPECT_EQ(PlayerLoadoutLabel(g, t, 1), "Radio Set");
  EXPECT_EQ(PlayerLoadoutLabel(g, t, 3), "Camera");
}

// The flight's rows through the real room: the wingman and the members, the loadouts given the
// player's once after the hub's load, a member's step, the all-aircraft fuel and the summary line.
TEST(PlanningRoomScreen, TheFlightsRowsLoadoutsAndFuel) {
  FormsWorld w;
  auto& g = w.t.G();
  g.SetPlayerNation("Britain");
  g.SetCampaignDate(1917, 6, 7);
  g.ChooseCraft("Bristol F.2b");
  g.SetPlayerName("Tom", "Hart");
  // The roster as the dossier load reads it: his wingman is the second pilot.
  drav::testing::SquadronOnFile squad;
  squad.Pilots(2);
  squad.Pilot(2).first = "Wing", squad.Pilot(2).last = "Man";
  squad.wingman = 2;
  g.SetWingmanOn(-1);
  squad.Load(w.t);
  // The machine's bombs as its loadout A (payload 2) and its radio as the further loadout 3, the
  // radio in for repairs today.
  RecordingSquadronNeighbours nb;
  records::SquadronHub hub(w.t.ctx, g, g, g, nb);
  drav::testing::AircraftOnFile craft;
  craft.model = "BristolF2B", craft.name = "Bristol F.2b";
  craft.range = 133;
  craft.loadoutA = "2;Bombs";
  craft.further[0] = "3;Radio:1/1916:RadioModel";
  craft.LoadPlayer(hub, g, w.Real(""));
  EquipmentOfTheDay(w, hub, false, true);
  g.SetFlightFuelPct(100);
  g.SetFlightAmmoPct(100);
  g.ChoosePlayerLoadout(2);
  g.ChooseWingmanLoadout(0);
  PutBackRoster(g, [&](auto& r) { r.GRosterPlayerExtra[0] = -1; });
  PutBackRoster(g, [&](auto& r) {
    r.GFlightSize[1] = 2;
    r.GFlightBFirstNames[1] = "Ace";
    r.GFlightBLastNames[1] = "One";
    r.GFlightBIsAce[1] = -1;
    r.GFlightBAceIndex[1] = 3;
    r.GFlightBCraftName[1] = "S.E.5a";
  });
  SquadronFieldsByHand(g).GSquadAceCraftLoadoutB[3] = 7;
  SquadronFieldsByHand(g).GSquadAceCraftLoadouts[3][2] = "Flares";
  PutBackRoster(g, [&](auto& r) {
    r.GFlightBFirstNames[2] = "Plain";
    r.GFlightBCraftSlot[2] = 2;
  });
  SquadronFieldsByHand(g).GSlotCraftFriendlyName[2] = "D.H.4";
  PutBackRoster(g, [&](auto& r) {
    r.GFlightBFuelPct[1] = r.GFlightBFuelPct[2] = 100;
    r.GFlightBAmmoPct[1] = r.GFlightBAmmoPct[2] = 100;
  });
  shell::WorkshopSettings settings{w.t.ctx, SettingsStateOf(w.t.G())};
  FlightPlanning planning;
  std::string summary;
  {
    PlanningRoom room(w.t.ctx, PlanningStateOf(w.t.G()), settings, planning);
    room.summaryChanged = [&](const std::string& line) { summary = line; };
    room.Load();
    room.show();
    ASSERT_EQ(room.RowsShown(), 4);
    EXPECT_EQ(room.Crew[0]->text(), "Tom Hart");
    EXPECT_EQ(room.Crew[1]->text(), "Wing Man");
    EXPECT_EQ(room.Aircraft[2]->text(), "S.E.5a");
    EXPECT_EQ(room.Aircraft[3]->text(), "D.H.4");
    EXPECT_FALSE(room.Crew[4]->isVisible());
    EXPECT_FALSE(room.Button("FuelUp4")->Offered());
    // The wingman takes the player's bombs; the ace's type has no such id, the slot's no loadout.
    EXPECT_EQ(g.Plan().GPlayerLoadout[1], 2);
    EXPECT_EQ(room.Loadout[1]->text(), "Bombs");
    EXPECT_EQ(g.Plan().GFlightLoadouts[1], 2);
    EXPECT_EQ(room.Loadout[3]->text(), "None Available");
    EXPECT_FALSE(room.Button("LoadoutChange3")->Offered());
    EXPECT_TRUE(planning.loadoutsDefaulted);

    Click(room.Button("LoadoutChange2"));  // the ace's own table: Flares
    EXPECT_EQ(room.Loadout[2]->text(), "Flares");
    EXPECT_EQ(g.Plan().GFlightLoadouts[1], 7);
    Click(room.Button("LoadoutChange1"));         // the wingman: past the bombs to the radio
    EXPECT_EQ(room.Loadout[1]->text(), "Radio");  // no repair note beside the wingman
    EXPECT_TRUE(summary.empty());
    Click(room.Button("LoadoutChange0"));
    EXPECT_EQ(room.Loadout[0]->text(), "Radio  (Not Available) -> Notebook");
    EXPECT_EQ(g.Squadron().GCarryNotebook, -1);
    EXPECT_EQ(g.Plan().GPlayerLoadout[0], 0);
    EXPECT_EQ(summary, "Player Loadout: NoteBook   Ammo: 100 %\r\nFuel: 100 %    Est Range: 133 miles");

    PutBackRoster(g, [&](auto& r) { r.GFlightBFuelPct[2] = 10; });
    Click(room.Button("AllFuelDown"));
    EXPECT_EQ((std::array<int16_t, 4>{g.Career().GFlightFuelPct, planning.wingmanFuelPct,
                                      g.Roster().GFlightBFuelPct[1], g.Roster().GFlightBFuelPct[2]}),
              (std::array<int16_t, 4>{95, 95, 95, 5}));
    EXPECT_EQ(room.Range[3]->text(), "7");  // every row on the player's type's range
    Click(room.Button("AmmoDown2"));
    EXPECT_EQ(g.Roster().GFlightBAmmoPct[1], 95);
    EXPECT_EQ(room.Ammo[2]->text(), "95");
  }
  // A later opening leaves a loadout set to none as none.
  g.ChoosePlayerLoadout(2);
  g.ChooseWingmanLoadout(0);
  g.ChooseMemberLoadout(1, 0);
  PlanningRoom again(w.t.ctx, PlanningStateOf(w.t.G()), settings, planning);
  again.Load();
  EXPECT_EQ(again.Loadout[2]->text(), "None");
  EXPECT_EQ(g.Plan().GFlightLoadouts[1], 0);

  // A lone aircraft's sortie shows the player's row alone.
  g.RestoreMissionType("Lone Wolf Mission");
  PlanningRoom lone(w.t.ctx, PlanningStateOf(w.t.G()), settings, planning);
  lone.Load();
  EXPECT_EQ(lone.RowsShown(), 1);
}

// A further loadout of a set in for repairs names the day's note on the player's row, as the
// squadron's readiness drew it: with both sets in, the radio's note is the day's for either.
TEST(PlanningRoomScreen, ALoadoutInForRepairsShowsTheDaysNote) {
  FormsWorld w;
  auto& g = w.t.G();
  g.SetPlayerNation("Britain");
  RecordingSquadronNeighbours nb;
  records::SquadronHub hub(w.t.ctx, g, g, g, nb);
  g.SetCampaignDate(1917, 6, 7);
  // The camera as the further loadout 3 (code 4), the radio as loadout 4.
  drav::testing::AircraftOnFile craft;
  craft.further[0] = "4;Camera:1/1916:CameraModel";
  craft.further[1] = "5;Radio:1/1916:RadioModel";
  craft.LoadPlayer(hub, g, w.Real(""));
  EquipmentOfTheDay(w, hub, true, true);
  ASSERT_EQ(g.Squadron().GCameraUnavailable, -1);
  ASSERT_EQ(g.Squadron().GRadioUnavailable, -1);
  g.ChoosePlayerLoadout(0);
  g.ChooseWingmanLoadout(0);
  shell::WorkshopSettings settings{w.t.ctx, SettingsStateOf(w.t.G())};
  FlightPlanning planning;
  PlanningRoom room(w.t.ctx, PlanningStateOf(g), settings, planning);
  room.Load();
  room.show();
  Click(room.Button("LoadoutChange0"));
  EXPECT_EQ(room.Loadout[0]->text(), "Camera  (Not Available) -> Notebook");
  EXPECT_EQ(g.Squadron().GCarryNotebook, -1);
}
