// Set-up at mission start: the start position on a slot or at the first waypoint, the pilot's
// name in the player's language, the cockpit stock, the ammunition and fuel percentages, and the
// initial flight condition of a standing and an air start.
#include <gtest/gtest.h>

#include <cmath>

#include "AircraftTestSupport.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/Country.h"
#include "simlib/config/UiSettings.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepServices.h"

namespace {

class RecordingGuns : public GunManager {
 public:
  void LoadGuns(double ammoPct, int32_t) override { loaded.push_back(ammoPct); }
  std::vector<double> loaded;
};

class AircraftSetup : public AircraftFixture {
 protected:
  void SetUp() override {
    AircraftFixture::SetUp();
    TheAircraftServices().makeGunManager = [](Aircraft&) -> std::unique_ptr<GunManager> {
      return std::make_unique<RecordingGuns>();
    };
    TheAircraftServices().takeoffHeading_deg = [](AirfieldMgr*) { return 270.0; };
    PreparedFlights().clear();
    fm_->liftSlope_perDeg = 0.1;
    fm_->clMax = 1.2;
    formation_.country = "Britain";
    AddWaypoint(kWpTakeoff, KdVec3::FromXYZ(1000.0, 50.0, 2000.0));
    AddWaypoint(kWpTurn, KdVec3::FromXYZ(2000.0, 800.0, 2000.0));  // due east
  }
  void TearDown() override {
    PreparedFlights().clear();
    TheCockpitStock() = CockpitStock{};
    AircraftFixture::TearDown();
  }
  void AddWaypoint(int32_t type, const KdVec3& position) {
    auto wp = std::make_shared<AirWaypointRecord>();
    wp->type = type;
    wp->position = position;
    wp->alt_met = position.y;
    formation_.route.waypoints.push_back(wp);
  }
  Aircraft* Make(AirUnitRecord& unit, int index) {
    unit.type = "scout";
    Aircraft* aircraft = Aircraft::Factory(&unit);
    aircraft->aur = &unit;
    aircraft->afr = &formation_;
    aircraft->unitIndex = index;
    return aircraft;
  }
  void GiveSlot(AirUnitRecord& unit, bool timed) {
    unit.takeoffSlot = 0;
    unit.takeoffQueuePos = 1;
    unit.takeoffPos_met = KdVec3::FromXYZ(1005.0, 50.0, 1990.0);
    if (timed) unit.engineStartTime_secs = unit.takeoffTime_secs = 30.0;
  }
  AirfieldMgr* const field_ = reinterpret_cast<AirfieldMgr*>(0x10);
  AirFormationRecord formation_;
};

TEST_F(AircraftSetup, StartOnTheSlotOrAtTheFirstWaypoint) {
  FieldsOf(formation_).takeoffField = field_;
  AirUnitRecord slotted, unslotted, scramble;
  GiveSlot(slotted, true);
  GiveSlot(scramble, false);
  KdVec3 p;
  double heading = 0.0, speed = -1.0;
  EXPECT_TRUE(Aircraft::GetInitialPosition(Make(slotted, 0), p, heading, speed));
  EXPECT_DOUBLE_EQ(p.x, 1005.0);
  EXPECT_DOUBLE_EQ(heading, 270.0);
  EXPECT_DOUBLE_EQ(speed, 0.0);

  // No start times: only a scrambling flight (OuterDistance given) stands on its slot.
  EXPECT_FALSE(Aircraft::GetInitialPosition(Make(scramble, 0), p, heading, speed));
  formation_.route.waypoints[0]->outerDistance_met = 500.0;
  EXPECT_TRUE(Aircraft::GetInitialPosition(Make(scramble, 0), p, heading, speed));

  // No slot: in the air at the take-off waypoint, heading along the first leg.
  EXPECT_FALSE(Aircraft::GetInitialPosition(Make(unslotted, 0), p, heading, speed));
  EXPECT_DOUBLE_EQ(p.x, 1000.0);
  EXPECT_DOUBLE_EQ(p.z, 2000.0);
  EXPECT_DOUBLE_EQ(heading, 90.0);
}

TEST_F(AircraftSetup, FollowersStandAtTheirOffsetsTurnedByTheFirstLeg) {
  formation_.route.waypoints[0]->type = kWpStop;
  AirUnitRecord leader, wingman;
  wingman.formationOffset = KdVec3::FromXYZ(10.0, 5.0, -20.0);  // right, up, forward
  KdVec3 p;
  double heading = 0.0, speed = -1.0;
  EXPECT_FALSE(Aircraft::GetInitialPosition(Make(leader, 0), p, heading, speed));
  EXPECT_DOUBLE_EQ(speed, 0.0);  // a Stop waypoint
  EXPECT_DOUBLE_EQ(p.x, 1000.0);
  EXPECT_FALSE(Aircraft::GetInitialPosition(Make(wingman, 1), p, heading, speed));
  // Flying east: forward is east, right is south.
  EXPECT_NEAR(p.x, 1000.0 - 20.0, 1e-9);
  EXPECT_NEAR(p.y, 55.0, 1e-9);
  EXPECT_NEAR(p.z, 2000.0 - 10.0, 1e-9);
}

TEST_F(AircraftSetup, TakeOffWithoutAFieldIsFatal) {
  AirUnitRecord unit;
  Aircraft* aircraft = Make(unit, 0);
  KdVec3 p;
  double heading, speed;
  EXPECT_EQ(
      FatalText([&] { Aircraft::GetInitialPosition(aircraft, p, heading, speed); }),
      TextF("\tGetInitialPosition:\ttakeoff with fieldMgr==NULL\t0x%08X\tscout", aircraft->objectId).CStr());
}

TEST_F(AircraftSetup, PilotNamesInThePlayersLanguage) {
  CountryRecord country;
  country.FirstNames = "German";
  country.LastNames = "Airman";
  struct Case {
    const char* squad;
    const char* first;
    const char* last;
    bool player;
    const char* playerCountry;
    const char* name;
  };
  const Case cases[] = {
      {"Jasta 11", "Lothar", nullptr, false, "Britain", "Jasta 11 Lothar"},
      {"No. 56", nullptr, nullptr, true, "Britain", "No. 56 Player"},
      {"No. 56", nullptr, nullptr, true, "Germany", "No. 56 Spieler"},
      {nullptr, nullptr, nullptr, false, "Austro_Hungary", "Deutscher Flieger"},
      {nullptr, nullptr, nullptr, false, "Belgium", "Aviateur Allemand"},
      {nullptr, nullptr, nullptr, true, "France", "Joueur"},
      {nullptr, "  Albert", "Ball  ", false, "Britain", "Albert Ball"},
  };
  for (const Case& c : cases) {
    AirFormationRecord formation;
    AirUnitRecord unit;
    if (c.squad) formation.squadName = c.squad;
    if (c.first) unit.pilotFirstName = c.first;
    if (c.last) unit.pilotLastName = c.last;
    const KdString built = PilotDisplayName(formation, unit, c.player, &country);
    EXPECT_STREQ(LocalisePilotName(built, KdString(c.playerCountry)).CStr(), c.name) << c.name;
  }
  EXPECT_STREQ(LocalisePilotName(KdString("French Airman"), KdString("Germany")).CStr(),
               "Franz\xF6sischer Flieger");
}

TEST_F(AircraftSetup, CockpitStockOfThePlayersType) {
  struct Case {
    const char* type;
    int32_t rounds, spares;
  };
  const Case cases[] = {{"Nieuport 17_lewis_QC1", 97, 2},
                        {"RAF_BE2c_HD_SQD", 47, 6},
                        {"se5a", 97, 3},
                        {"DH2", 97, 4},
                        {"Nieuport_N16", 97, 1},
                        {"Nieuport_N27", 47, 2},
                        {"Albatros", 0, 0},
                        {"Nieuport17_Sqd", 97, 2},
                        {"FE2b_Sqd", 97, 4}};
  for (const Case& c : cases) {
    TheCockpitStock() = CockpitStock{};
    SetCockpitStock(KdString(c.type));
    EXPECT_EQ(TheCockpitStock().lewisRoundsPerDrum, c.rounds) << c.type;
    EXPECT_EQ(TheCockpitStock().lewisSpareDrums, c.spares) << c.type;
  }
  PlayerEffectsRecord& effects = GlobalUIXML().playerEffects;
  const PlayerEffectsRecord saved = effects;
  effects.hasNoteBook = XmlBool{1, 0};
  effects.hasRadio = XmlBool{1, 0};
  TheCockpitStock() = CockpitStock{};
  SetCockpitStock(KdString("Albatros"));
  EXPECT_EQ(TheCockpitStock().noteBookPages, 5);
  EXPECT_EQ(TheCockpitStock().radioBatteryPct, 100);
  EXPECT_EQ(TheCockpitStock().cameraSparePlates, 0);
  effects = saved;
}

TEST_F(AircraftSetup, StandingStartOnTheSlot) {
  FieldsOf(formation_).takeoffField = field_;
  AirUnitRecord unit;
  GiveSlot(unit, true);
  unit.ammo_pct = 150.0;
  formation_.fuel_pct = 2.0;
  Aircraft* aircraft = Make(unit, 0);
  ASSERT_TRUE(Aircraft::Init(aircraft, &formation_, &unit, 0));
  const FlightData& fd = *aircraft->fd;
  EXPECT_EQ(fd.onGround, 1);
  EXPECT_EQ(fd.parkingBrake, 0x7FFF);
  EXPECT_NEAR(fd.GetPosition_met().y, 3.0 * 0.3048, 1e-6);  // gear height over flat ground at 0
  EXPECT_NEAR(fd.GetPosition_met().x, 1005.0, 1e-6);
  EXPECT_EQ(fd.firstStepPending, 1);
  EXPECT_EQ(fd.playerHasControls, 0);
  EXPECT_EQ(fd.cpDamage_frac.size(), fd.FDContactPoints_0ACF.size());
  const auto& guns = static_cast<RecordingGuns&>(*aircraft->gunManager).loaded;
  ASSERT_EQ(guns.size(), 1u);
  EXPECT_DOUBLE_EQ(guns[0], 100.0);  // 150 % loads 100 %
  EXPECT_NE(LogLines().back().find(TextF("\tAircraft::Init\tscout\t0x%08X\tai", aircraft->objectId).CStr()),
            std::string::npos);
}

TEST_F(AircraftSetup, AmmunitionFallsBackToTheFormation) {
  struct Case {
    double unit, formation, loaded;
  };
  formation_.route.waypoints[0]->type = kWpStop;
  for (Case c : {Case{-5.0, kUnsetDouble, 0.0}, Case{kUnsetDouble, 40.0, 40.0},
                 Case{kUnsetDouble, kUnsetDouble, 100.0}}) {
    AirUnitRecord unit;
    unit.ammo_pct = c.unit;
    formation_.ammo_pct = c.formation;
    Aircraft* aircraft = Make(unit, 0);
    Aircraft::Init(aircraft, &formation_, &unit, 0);
    EXPECT_DOUBLE_EQ(static_cast<RecordingGuns&>(*aircraft->gunManager).loaded.at(0), c.loaded);
  }
}

}  // namespace

namespace {

TEST_F(AircraftSetup, AirStartFliesOffAtTheWaypointSpeedAndAltitude) {
  struct Case {
    double waypointAlt, expectedAlt;
  };
  for (Case c : {Case{1000.0, 1000.0}, Case{50.0, 150.0}}) {
    formation_.route.waypoints[0]->type = kWpTurn;
    formation_.route.waypoints[0]->position.y = c.waypointAlt;
    formation_.route.waypoints[0]->alt_met = c.waypointAlt;
    formation_.route.waypoints[0]->speed_pct = 50.0;
    AirUnitRecord unit;
    Aircraft* aircraft = Make(unit, 0);
    ASSERT_TRUE(Aircraft::Init(aircraft, &formation_, &unit, 0));
    const FlightData& fd = *aircraft->fd;
    EXPECT_EQ(fd.onGround, 0);
    EXPECT_NEAR(fd.GetPosition_met().y, c.expectedAlt, 1e-6);  // never below 150 m over the ground
    const double speed = fm_->SpeedAtPercent_mps(50.0, c.waypointAlt, fm_->weights->lightWeight_lbs);
    EXPECT_NEAR(fd.vel_craft_ft.z, speed * kFeetPerMetre, 1e-6);
    EXPECT_NEAR(fd.bank_rad, 0.0, 1e-12);  // level
    EXPECT_EQ(fd.parkingBrake, 0);
  }
}

TEST_F(AircraftSetup, FuelFractionFallsBackAndIsClamped) {
  GlobalBuildCfg().JEX_XDP = XmlBool{1, 0};  // the library's own fuel loading
  fm_->fuelTanks[kTankCenter1].capacity_gal = 100.0;
  fm_->fuelWeight_lbPerGal = 6.0f;
  formation_.route.waypoints[0]->type = kWpStop;
  struct Case {
    double unit, formation, fraction;
  };
  for (Case c : {Case{2.0, kUnsetDouble, 0.05}, Case{kUnsetDouble, 50.0, 0.5},
                 Case{kUnsetDouble, kUnsetDouble, 1.0}, Case{400.0, 10.0, 1.0}}) {
    AirUnitRecord unit;
    unit.fuel_pct = c.unit;
    formation_.fuel_pct = c.formation;
    Aircraft* aircraft = Make(unit, 0);
    Aircraft::Init(aircraft, &formation_, &unit, 0);
    double total = 0.0;
    for (const FuelTankEntry& tank : aircraft->fd->fuelTanks) total += tank.content_lbs;
    EXPECT_NEAR(total, 600.0 * c.fraction, 1e-6) << c.unit << " " << c.formation;
  }
  GlobalBuildCfg().JEX_XDP = XmlBool{};
}

}  // namespace

namespace {

TEST_F(AircraftSetup, RecordedFlightStateIsTakenAsGiven) {
  formation_.route.waypoints[0]->type = kWpTurn;
  AirUnitRecord unit;
  AirUnitFlightDataRecord& s = unit.fd;
  s.read = true;
  s.pos_lon_met = 1500.0;
  s.pos_alt_met = 20.0;  // kept: a recorded state is not raised
  s.pos_lat_met = 2500.0;
  s.vel_lon_met = 0.0;
  s.vel_alt_met = 0.0;
  s.vel_lat_met = 50.0;
  s.pitch_deg = s.roll_deg = s.heading_deg = 0.0;
  s.pitchRate_local_deg = 10.0;
  s.yawRate_local_deg = s.rollRate_local_deg = 0.0;
  s.elevator_pct = 50.0;
  s.ailerons_pct = -20.0;
  s.rudder_pct = 10.0;
  s.throttles_pct = 40.0;
  Aircraft* aircraft = Make(unit, 0);
  ASSERT_TRUE(Aircraft::Init(aircraft, &formation_, &unit, 0));
  const FlightData& fd = *aircraft->fd;
  const KdVec3 p = fd.GetPosition_met();
  EXPECT_NEAR(p.x, 1500.0, 1e-6);
  EXPECT_NEAR(p.y, 20.0, 1e-6);
  EXPECT_NEAR(p.z, 2500.0, 1e-6);
  EXPECT_EQ(fd.onGround, 0);
  EXPECT_NEAR(fd.vel_craft_ft.z, 50.0 * kFeetPerMetre, 1e-6);  // heading north: all forward
  EXPECT_NEAR(fd.angRates_rad.x, 10.0 * M_PI / 180.0, 1e-12);
  // Deflections from the percentages and the limits (up 0.4 / down 0.3, ailerons 0.35 / 0.25,
  // rudder 0.5).
  EXPECT_NEAR(fd.elevator_rad, 0.2, 1e-12);
  EXPECT_NEAR(fd.aileronRight_rad, -0.05, 1e-12);
  EXPECT_NEAR(fd.aileronLeft_rad, 0.07, 1e-12);
  EXPECT_NEAR(fd.cmdAileronRight_2E5E, -0.05, 1e-12);
  EXPECT_NEAR(fd.rudder_rad, 0.05, 1e-12);
  EXPECT_NEAR(fd.cmdElevator_2E56, 0.2, 1e-12);
  EXPECT_NEAR(fd.throttleInput[0], 0.4 * 16384, 1.0);
}

TEST_F(AircraftSetup, AirshipStartsWithEightIntactLiftCells) {
  fm_->isAirship = true;
  fm_->xfm->layout.length_ft = 400.0;
  formation_.route.waypoints[0]->type = kWpStop;
  formation_.route.waypoints[0]->position.y = 10.0;
  AirUnitRecord unit;
  Aircraft* aircraft = Make(unit, 0);
  ASSERT_TRUE(Aircraft::Init(aircraft, &formation_, &unit, 0));
  const FlightData& fd = *aircraft->fd;
  ASSERT_EQ(fd.airshipCells.size(), 8u);
  const int32_t systems[8] = {35, 72, 32, 30, 23, 25, 71, 28};
  const double cell = 400.0 * 0.9 / 8.0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(fd.airshipCells[i].damageSystem, systems[i]);
    EXPECT_DOUBLE_EQ(fd.airshipCells[i].position_ft, (3.5 - i) * cell);
    EXPECT_DOUBLE_EQ(fd.airshipCells[i].intact_frac, 1.0);
  }
  EXPECT_NEAR(fd.GetPosition_met().y, 75.0, 1e-6);  // 75 m over the flat ground, always
  EXPECT_EQ(fd.onGround, 0);
  EXPECT_EQ(fd.playerHasControls, 0);
}

}  // namespace

namespace {

TEST_F(AircraftSetup, PayloadNumberFallsBackToTheFormationThenZero) {
  std::vector<int32_t> attached;
  TheAircraftServices().payloadAttach = [&](Aircraft&, int32_t index) {
    attached.push_back(index);
    return true;
  };
  formation_.route.waypoints[0]->type = kWpStop;
  struct Case {
    int32_t unit, formation, payload;
  };
  for (Case c : {Case{3, 5, 3}, Case{kUnsetInt, 5, 5}, Case{kUnsetInt, kUnsetInt, 0}}) {
    AirUnitRecord unit;
    unit.payload = c.unit;
    formation_.payload = c.formation;
    attached.clear();
    Aircraft* aircraft = Make(unit, 0);
    Aircraft::Init(aircraft, &formation_, &unit, 0);
    EXPECT_EQ(aircraft->payloadIndex, c.payload);
    EXPECT_EQ(attached, std::vector<int32_t>{c.payload});
    EXPECT_EQ(aircraft->payloadAttached, 1);
  }
}

TEST_F(AircraftSetup, BalloonFromAMissionUnit) {
  SingleUnitRecord record;
  record.iXMLID = 4242;
  record.type = "kite";
  record.position = KdVec3::FromXYZ(100.0, 300.0, 200.0);
  record.heading_deg = 90.0;
  record.country = "Germany";
  TheWorldObjectMakers().countryIndex = [](const KdString& name) {
    return name.Equals("Germany", kNoCase) ? 3 : -1;
  };
  Balloon* balloon = Balloon::Factory(nullptr);
  balloon->InitFromUnitRecord(record);
  EXPECT_EQ(balloon->objectId, 4242u);
  EXPECT_EQ(balloon->name, "kite");
  EXPECT_EQ(balloon->countryIndex, 3);
  EXPECT_NEAR(balloon->GetAltitude_met(), 300.0, 0.01);
  EXPECT_NEAR(balloon->heading, M_PI / 2, 1e-12);
  EXPECT_TRUE(balloon->PlaceFromRecord(&record));
  EXPECT_FALSE(balloon->PlaceFromRecord(nullptr));
  TheWorldObjectMakers().countryIndex = nullptr;
}

}  // namespace

namespace {

class SoundHost : public RecordingHost {
 public:
  void LoadPlayerSounds(const char* aircraftFolder, const char* soundFolder) override {
    folders.push_back(std::string(aircraftFolder) + "|" + soundFolder);
  }
  void PilotFigure(uint32_t, const char* unitName) override {
    figures.push_back(unitName ? unitName : "none");
  }
  std::vector<std::string> folders;
  std::vector<std::string> figures;
};

TEST_F(AircraftSetup, PlayerSoundsAndPilotFigure) {
  SoundHost host;
  SetHost(&host);
  scout_->aircraft.soundCfg = "D:\\sim\\aircraft\\Scout_Sqd\\sound\\sound.cfg";
  auto country = std::make_shared<CountryRecord>();
  country->ID = "Britain";
  country->PilotModel = "pilotfigure";
  GlobalCountryXML().countries.push_back(country);
  formation_.route.waypoints[0]->type = kWpStop;
  AirUnitRecord unit;
  unit.isPlayer = XmlBool{1, 0};
  Aircraft* aircraft = Make(unit, 0);
  Aircraft::Init(aircraft, &formation_, &unit, 0);  // without the library's unit data: the host's routine
  GlobalBuildCfg().JEX_XDP = XmlBool{1, 0};
  aircraft->SetupPlayerSounds();
  GlobalBuildCfg().JEX_XDP = XmlBool{};
  EXPECT_EQ(FatalText([&] { aircraft->SetupPlayerSounds(); }), "build error in Aircraft::SetupPlayerSounds");
  GlobalCountryXML().countries.pop_back();
  SetHost(&host_);
  ASSERT_EQ(host.folders.size(), 2u);
  EXPECT_EQ(host.folders[0], "|");
  EXPECT_EQ(host.folders[1], ".\\aircraft\\Scout_Sqd\\sound|.\\aircraft\\Scout_Sqd\\sound\\sound");
  EXPECT_EQ(host.figures, std::vector<std::string>{"pilotfigure"});
}

}  // namespace
