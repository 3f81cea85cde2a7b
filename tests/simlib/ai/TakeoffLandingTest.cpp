// Take-off and landing at the bundled field Bailleul (its grass runway of 700 x 60 m, heading
// 270), flown by the AI pilots on the stand-in host's flight model: a flight of three holds for
// its slots, rolls and lifts off in turn; an aircraft on approach lands, rolls out, taxis and
// parks; a flight takes off, forms up, flies its route and every member lands back, each hook
// firing once; a Landing waypoint far from any field sends the flight home; an aircraft that gives
// up three approaches lands without the approach checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/landing/FlightSetUp.h"
#include "simlib/ai/landing/Landing.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AircraftTestSupport.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/aircraft/PhysicsTestSupport.h"
#include "simlib/combat/Collisions.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/program/World.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace {

using namespace vrt;

KdVec3 V(double x, double y, double z) { return KdVec3{x, y, z, 0.0}; }

class TakeoffLandingTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    SetHost(&stage_);
    ResetAirfields();
    TheLcgRand().Seed(29);
    TheObjectWorld().gameClock = 0.0;
    TheObjectWorld().sideTable[0] = 1;
    TheObjectWorld().sideTable[1] = 2;
    fm_ = vrt::test::SampleType("SE5_Sqd");
    ASSERT_NE(fm_, nullptr);
    AttachFlightModel(&units_.Add(UnitKind::kAircraft, "SE5_Sqd"), fm_);
    units_.FindUnitData("SE5_Sqd")->modelRadius_met = 5;
    // The bundled grass runway's unit (objects/runway_grass.xdp).
    UnitDefinition& grass = units_.Add(UnitKind::kContainer, "runway_grass");
    grass.modelRadius_met = 400;
    grass.category = {0, 0x4};
    grass.runwayDetails = std::make_shared<UnitDataRunway>();
    grass.runwayDetails->start_met = V(0, 0, -350);
    grass.runwayDetails->stop_met = V(0, 0, 350);
    grass.runwayDetails->width_met = 60;
    SetUnitDataMasterList(&units_);
    RegisterAircraftMakers();
    RegisterFlightTactics();
    RegisterTakeoffAndLanding();
    TheAircraftServices().makeAIPilot = [](Aircraft& aircraft) { return MakeFullAIPilot(aircraft); };
    TheAircraftServices().setFlightModelRealism = [](FlightData& fd, int32_t level) {
      SetFlightModelRealism(fd, level);
    };
    TheAircraftServices().takeoffHeading_deg = [](AirfieldMgr* field) {
      return field ? field->GetHeading_deg() : 0;
    };
    TheAircraftServices().takeoff = [this](Aircraft& a, AirfieldMgr* f) {
      tookOff_.push_back({a.objectId, f});
    };
    TheAircraftServices().landed = [this](Aircraft& a, AirfieldMgr* f) {
      landed_.push_back({a.objectId, f});
    };
    ResetDroneValuesForMission();
    PreparedFlights().clear();

    AirfieldServices& s = TheAirfieldServices();
    s.radiusSearch = [this](const KdVec3& centre, double radius,
                            const std::function<void(const AirfieldCandidate&)>& visit) {
      for (const AirfieldCandidate& candidate : candidates_) {
        const KdVec3 at = candidate.position.ToMetres();
        if (std::hypot(at.x - centre.x, at.z - centre.z) <= radius) visit(candidate);
      }
    };
    facilityType_.type = "Airbase";
    facilityType_.flags = {"isAirbase"};
    facilityType_.units.resize(1);
    facilityType_.units[0].type = "runway_grass";
    s.findFacilityType = [this](const KdString&) { return &facilityType_; };
    s.onGround = [](const WorldObject& o) {
      const auto* a = static_cast<const Aircraft*>(CAST::isaAircraft(&o));
      return a && a->physPlane && a->physPlane->IsOnGround() != 0;
    };
    s.turnRadius_met = [](const WorldObject& o) {
      const auto* a = static_cast<const Aircraft*>(CAST::isaAircraft(&o));
      return a && a->fd ? TurnRadius_met(*a->fd, 1.0) : 0.0;
    };
    // Bailleul as the global layer places it: N50*43'10 E02*43'30, heading 270, on the stand-in
    // host's ground at 0 m.
    KdVec3 at;
    at.FromLatLonText("E02*43'30.000", 0.0, "N50*43'10.000");
    bailleul_ = MakeField(at, 270);
  }
  void TearDown() override {
    TheFlightLandingServices() = FlightLandingServices{};
    TheFormationTacticFactories() = FormationTacticFactories{};
    ThePilotServices().checkLeader = nullptr;
    ThePilotTacticFactories() = PilotTacticFactories{};
    ResetAirfields();
    PreparedFlights().clear();
    SetUnitDataMasterList(nullptr);
    WorldFixture::TearDown();
  }

  AirfieldMgr* MakeField(const KdVec3& at, double heading, const char* name = "Bailleul") {
    GlobalLayerUnit& facility = facilities_.emplace_back();
    GlobalLayerUnit& airbase = facilities_.emplace_back();
    facility.classTag = ClassTag::kGlobalLayerFacility;
    facility.name = "ageneric";
    facility.secondName = name;
    facility.worldObject = ObjectFactory(ClassTag::kFacility);
    TheObjectWorld().AddObject(facility.worldObject);
    auto* base = new StaticObject();
    base->flags |= kWorldObjectLibraryStatic;
    base->SetUnitData(units_.FindUnitData("runway_grass"));
    base->SetPosition_met(at);
    base->orientation = KdMatrix4(heading);
    TheObjectWorld().AddObject(base);
    airbase.worldObject = base;
    facility.memberUnits = {&airbase};
    candidates_.push_back({&facility, 0, WorldPos::FromMetres(at), "ageneric"});
    return FindAirfield(0, at, 1000.0, "", kAirfieldAny);
  }

  // A British flight of `count` SE5s: a Takeoff waypoint at Bailleul and a Landing waypoint at
  // `landingAt`; the player flies the one at `player`.
  void MakeFlight(int count, const KdVec3& landingAt, int player = -1) {
    formation_.country = "Britain";
    auto takeoff = std::make_shared<AirWaypointRecord>();
    takeoff->type = kWpTakeoff;
    takeoff->formUpType = kFormUpCircular;
    takeoff->position = bailleul_->GetPosition_met();
    auto landing = std::make_shared<AirWaypointRecord>();
    landing->type = kWpLanding;
    landing->position = landingAt;
    formation_.route.waypoints.push_back(takeoff);
    formation_.route.waypoints.push_back(landing);
    for (int i = 0; i < count; ++i) {
      auto unit = std::make_shared<AirUnitRecord>();
      unit->type = "SE5_Sqd";
      unit->skill = 2;
      if (i == player) unit->isPlayer = XmlBool{1, 0};
      formation_.units.push_back(unit);
      aircraft_.push_back(Aircraft::Factory(unit.get()));
    }
    aif_.afr = &formation_;
    aif_.CreateTactics();
    formation_.aiFormation = &aif_;
  }
  // Three on the field's slots: Takeoff (circular form-up), a Turn 4 km east at 600 m, the Landing
  // back at the field.
  void FlightOfThreeOverATurn(const KdVec3& field) {
    MakeFlight(3, field);
    auto turn = std::make_shared<AirWaypointRecord>();
    turn->type = kWpTurn;
    turn->position = field + V(4000, 600, 0);
    turn->alt_met = 600;
    turn->speed_pct = 75;
    formation_.route.waypoints.insert(formation_.route.waypoints.begin() + 1, turn);
    formation_.route.waypoints.back()->alt_met = 300;
    PlaceOnSlots();
  }
  // On the field's slots by its timetable.
  void PlaceOnSlots() {
    aif_.fieldMgr = bailleul_;
    FieldsOf(formation_).takeoffField = bailleul_;
    bailleul_->RegisterForTakeoff(&formation_);
    bailleul_->ScheduleTakeoffs();
    for (size_t i = 0; i < aircraft_.size(); ++i) {
      ASSERT_TRUE(
          Aircraft::Init(aircraft_[i], &formation_, formation_.units[i].get(), static_cast<int32_t>(i)));
      aircraft_[i]->countryIndex = 0;
      aircraft_[i]->ai->InitForMission();
    }
    LeadWithFirst();
  }
  // In the air at a position, heading and speed.
  void PlaceInAir(const KdVec3& at, double heading_deg, double speed_mps) {
    FieldsOf(formation_).takeoffField = bailleul_;
    for (size_t i = 0; i < aircraft_.size(); ++i) {
      AirUnitRecord& unit = *formation_.units[i];
      formation_.route.waypoints.front()->type = kWpTurn;
      formation_.route.waypoints.front()->position = at;
      formation_.route.waypoints.front()->alt_met = at.y;
      ASSERT_TRUE(Aircraft::Init(aircraft_[i], &formation_, &unit, static_cast<int32_t>(i)));
      aircraft_[i]->countryIndex = 0;
      FlightData& fd = *aircraft_[i]->fd;
      SetPosition_met(fd, at + V(60.0 * i, 0, 0));
      fd.SetAttitude_deg(0, 0, heading_deg);
      const double speed = speed_mps * kFeetPerMetre;
      fd.vel_craft_ft = V(0, 0, speed);
      aircraft_[i]->SyncHostObject();
      aircraft_[i]->ai->InitForMission();
    }
    LeadWithFirst();
  }
  // One aircraft 3 km east of Bailleul at 400 m, flying west, on its landing there.
  void LandOneFromTheEast() {
    ASSERT_NE(bailleul_, nullptr);
    const KdVec3 field = bailleul_->GetPosition_met();
    MakeFlight(1, field);
    PlaceInAir(field + V(3000, 400, 0), 270, 45);
    ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  }
  void LeadWithFirst() {
    aif_.ac_leader = aircraft_[0];
    aif_.leaderID = aircraft_[0]->objectId;
  }
  FullAIPilot& PilotOf(int i) { return static_cast<FullAIPilot&>(*aircraft_[i]->ai); }
  TacticsLand& LandingOf(int i) { return static_cast<TacticsLand&>(*PilotOf(i).tacsLand); }
  // World steps (think, then move) until `done` or the time runs out.
  template <class Done>
  double FlyUntil(double seconds, Done done) {
    for (int step = 0; step < seconds * 16; ++step) {
      for (Aircraft* a : aircraft_) {
        a->Think();
        a->Move();
      }
      TheObjectWorld().gameClock += kWorldStep;
      if (done()) break;
    }
    return TheObjectWorld().gameClock;
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::ifstream in(logPath_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Indices of the log lines holding `text`.
  std::vector<size_t> LinesWith(const std::vector<std::string>& log, const std::string& text) {
    std::vector<size_t> at;
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].find(text) != std::string::npos) at.push_back(i);
    return at;
  }
  static std::string Hex(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", id);
    return text;
  }

  TestUnits units_;
  FlightModel* fm_ = nullptr;
  drav::host::HeadlessHost stage_{0, 16, {}};
  // Each field's facility and airbase unit, kept in place for the managers that point at them.
  std::deque<GlobalLayerUnit> facilities_;
  std::vector<AirfieldCandidate> candidates_;
  FacilityXML_Game facilityType_;
  AirfieldMgr* bailleul_ = nullptr;
  AirFormationRecord formation_;
  AI_Formation aif_;
  std::vector<Aircraft*> aircraft_;
  std::vector<std::pair<uint32_t, AirfieldMgr*>> tookOff_, landed_;
};

TEST_F(TakeoffLandingTest, AFlightOfThreeHoldsForItsSlotsRollsAndLiftsOffInTurn) {
  ASSERT_NE(bailleul_, nullptr);
  MakeFlight(3, bailleul_->GetPosition_met());
  PlaceOnSlots();
  ASSERT_TRUE(InitFlightTakeoff(aif_, *formation_.route.waypoints.front()));
  ASSERT_EQ(aif_.tacsStack.size(), 1u);
  EXPECT_EQ(aif_.tacsStack.back().code, TACS_TAKEOFF);
  EXPECT_EQ(aif_.tacsStack.back().wayptType, kWpTakeoff);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PilotOf(i).CurrentTactic(), TACS_TAKEOFF);
    EXPECT_EQ(PilotOf(i).CurrentTacticState(), TacticsTakeoff::kWait);
  }
  const KdVec3 start = aircraft_[0]->GetPosition_met();
  // The order in which they lift off: off the ground at the climb-out speed.
  std::vector<uint32_t> liftedOff;
  FlyUntil(400, [&] {
    for (int i = 0; i < 3; ++i) {
      const uint32_t id = aircraft_[i]->objectId;
      if (PilotOf(i).CurrentTacticState() >= TacticsTakeoff::kClimbOut &&
          std::find(liftedOff.begin(), liftedOff.end(), id) == liftedOff.end())
        liftedOff.push_back(id);
    }
    return tookOff_.size() == 3;
  });
  ASSERT_EQ(tookOff_.size(), 3u);

  // Each aircraft rolls at its own time, in the timetable's order, lifts off in that order and
  // climbs out once. The climb-out height is reached as the climb eases into level flight, so
  // aircraft a few seconds apart may report it in either order.
  std::vector<size_t> order = {0, 1, 2};
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return formation_.units[a]->takeoffTime_secs < formation_.units[b]->takeoffTime_secs;
  });
  const auto log = Log();
  const auto holds = LinesWith(log, "\tHoldForTakeoffRoll\t");
  const auto rolls = LinesWith(log, "\tTAKEOFF_ROLLING\t");
  ASSERT_EQ(holds.size(), 3u);
  ASSERT_EQ(rolls.size(), 3u);
  EXPECT_LT(holds.back(), rolls.front());
  for (int k = 0; k < 3; ++k) {
    const uint32_t id = aircraft_[order[k]]->objectId;
    EXPECT_NE(log[rolls[k]].find(Hex(id) + "\tSE5_Sqd"), std::string::npos) << log[rolls[k]];
    EXPECT_EQ(std::count_if(tookOff_.begin(), tookOff_.end(), [id](const auto& t) { return t.first == id; }),
              1);
    EXPECT_EQ(tookOff_[k].second, bailleul_);
  }
  ASSERT_EQ(liftedOff.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(liftedOff[k], aircraft_[order[k]]->objectId) << k;
  // Climbing out along the runway's heading from where they stood, every slot released.
  const KdVec3 now = aircraft_[order[0]]->GetPosition_met();
  EXPECT_GT(now.y, start.y + 100.0);
  EXPECT_LT(now.x, start.x - 500.0);  // heading 270: west
  for (const TakeoffSlot& slot : bailleul_->slots) EXPECT_TRUE(slot.aircraftIds.empty());
}

TEST_F(TakeoffLandingTest, AnAircraftOnApproachLandsRollsOutTaxisAndParks) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  MakeFlight(1, field);
  // 3 km east of the field at 400 m, flying west towards it.
  PlaceInAir(field + V(3000, 400, 0), 270, 45);
  ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  ASSERT_FALSE(aif_.tacsStack.empty());
  EXPECT_EQ(aif_.tacsStack.back().code, TACS_LAND);
  EXPECT_EQ(LinesWith(Log(), "\tTacsChange(TACS_LAND)").size(), 1u);
  EXPECT_EQ(aif_.landingField, bailleul_);
  EXPECT_EQ(PilotOf(0).CurrentTactic(), TACS_LAND);
  std::string states;
  FlyUntil(1200, [&] {
    const KdString name = LandingOf(0).Name();
    if (states.find(name.CStr()) == std::string::npos) states += std::string(name.CStr()) + " ";
    return LandingOf(0).state == TacticsLand::kDone;
  });
  ASSERT_EQ(LandingOf(0).state, TacticsLand::kDone) << states << "\n"
                                                    << [&] {
                                                         std::string text;
                                                         for (const std::string& line : Log())
                                                           text += line + "\n";
                                                         return text;
                                                       }();
  const auto log = Log();
  std::vector<size_t> at;
  for (const char* event : {"\tTacticsLand::Start:", "\tTHRESHOLD", "\tON_FIELD", "\tTAXI", "\tDONE"}) {
    const auto lines = LinesWith(log, event);
    ASSERT_EQ(lines.size(), 1u) << event;
    at.push_back(lines.front());
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  ASSERT_EQ(landed_.size(), 1u);
  EXPECT_EQ(landed_[0].first, aircraft_[0]->objectId);
  EXPECT_EQ(landed_[0].second, bailleul_);
  // At rest on the runway, engine stopped, its lane free again.
  const KdVec3 local = bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met());
  EXPECT_LE(std::fabs(local.x), 30.0);
  EXPECT_LE(std::fabs(local.z), 350.0);
  EXPECT_TRUE(aircraft_[0]->IsOutOfAction());
  for (const TakeoffSlot& slot : bailleul_->slots) EXPECT_EQ(slot.occupant, 0u);
}

// The approach flown slowly in the gust field alone and in a 6 m/s wind across the runway: the
// track hold keeps the wings within 15 degrees of level from the final turn to the touchdown, where
// they used to swing further each time (past 25 degrees) until a wing tip could strike, and the
// aircraft parks.
class GustyApproachTest : public TakeoffLandingTest {
 protected:
  void TearDown() override {
    SimulationXML().bumps = saved_;
    TakeoffLandingTest::TearDown();
  }
  void FlyTheApproach(uint32_t seed, double wind_mps) {
    SimulationXML().bumps.windSpeedOverride_met = wind_mps;
    TheLcgRand().Seed(seed);
    RequestNoiseTables();
    LandOneFromTheEast();
    FlightData& fd = *aircraft_[0]->fd;
    double widest = 0.0;
    FlyUntil(1200, [&] {
      const int state = LandingOf(0).state;
      if (state >= TacticsLand::kOnBeam && state <= TacticsLand::kThreshold)
        widest = std::max(widest, std::fabs(fd.autopilotSet.apBank_deg));
      return state == TacticsLand::kDone || aircraft_[0]->IsDestroyed();
    });
    EXPECT_GT(widest, 0.5);  // the air did move it
    EXPECT_LT(widest, 15.0);
    EXPECT_FALSE(aircraft_[0]->IsDestroyed());
    EXPECT_EQ(LandingOf(0).state, TacticsLand::kDone);
    EXPECT_EQ(landed_.size(), 1u);
  }
  BumpsRecord saved_ = SimulationXML().bumps;
};

TEST_F(GustyApproachTest, InTheGustFieldAlone) { FlyTheApproach(29, kUnsetDouble); }
TEST_F(GustyApproachTest, InAWindAcrossTheRunway) { FlyTheApproach(2, 6.0); }

TEST_F(TakeoffLandingTest, StoppedOnTheTaxiBehindAnAircraftParkedInItsWayItParksThere) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  // The second of the flight stays out of play: it is the aircraft parked on the field.
  MakeFlight(2, field);
  PlaceInAir(field + V(3000, 400, 0), 270, 45);
  Aircraft* parked = aircraft_[1];
  aircraft_.pop_back();
  ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  TacticsLand& landing = LandingOf(0);
  FlyUntil(1200, [&] { return landing.state == TacticsLand::kTaxi; });
  ASSERT_EQ(landing.state, TacticsLand::kTaxi) << landing.Name().CStr();
  const uint32_t parkedId = parked->objectId;
  TheAirfieldServices().onGround = [parkedId](const WorldObject& o) {
    const auto* a = static_cast<const Aircraft*>(CAST::isaAircraft(&o));
    return o.objectId == parkedId || (a && a->physPlane && a->physPlane->IsOnGround() != 0);
  };
  bailleul_->standing.push_back(parkedId);
  // The ground stop of the collision avoidance has just brought it to rest.
  const auto stopped = [&] {
    CollisionAvoider& avoidance = PilotOf(0).collisionAvoidance;
    avoidance.avoidCode = CA_AVOID_STOP;
    avoidance.avoidTime = TheObjectWorld().gameClock;
    aircraft_[0]->fd->vel_craft_ft = aircraft_[0]->fd->vel_world_ft = V(0, 0, 0);
    aircraft_[0]->SyncHostObject();
  };
  // Parked where the lane's shortened end leaves room for it (its radius and the parking space
  // past the end), at `across` in the runway frame.
  const auto parkAt = [&](double across) {
    const KdVec3 at = V(across, 0, landing.laneEndRunway.z + 5 + 15);
    SetPosition_met(*parked->fd, bailleul_->RunwayToWorld(at));
    parked->fd->vel_craft_ft = parked->fd->vel_world_ft = V(0, 0, 0);
    parked->SyncHostObject();
  };
  parkAt(bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met()).x + 20);
  stopped();
  FlyUntil(2, [] { return false; });
  EXPECT_EQ(landing.state, TacticsLand::kTaxi) << "a parked aircraft beside its way holds it";
  parkAt(bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met()).x);
  stopped();
  FlyUntil(30, [&] { return landing.state == TacticsLand::kDone; });
  ASSERT_EQ(landing.state, TacticsLand::kDone) << landing.Name().CStr();
  const auto log = Log();
  EXPECT_EQ(LinesWith(log, "\tHELD SHORT OF A PARKED AIRCRAFT").size(), 1u);
  EXPECT_EQ(LinesWith(log, "\tPARK: ENGINE OFF:").size(), 1u);
  ASSERT_EQ(landed_.size(), 1u);
  EXPECT_EQ(landed_[0].first, aircraft_[0]->objectId);
  // At rest short of the lane's end, its lane free, itself standing on the field for the next.
  const double left = landing.laneEndRunway.z - bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met()).z;
  EXPECT_GT(left, 100.0);
  for (const TakeoffSlot& slot : bailleul_->slots) EXPECT_EQ(slot.occupant, 0u);
  EXPECT_NE(std::find(bailleul_->standing.begin(), bailleul_->standing.end(), aircraft_[0]->objectId),
            bailleul_->standing.end());
}

TEST_F(TakeoffLandingTest, ALandingWaypointFarFromAnyFieldSendsTheFlightHomeToTheNearestField) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  // 80 km south of Bailleul, the only field.
  MakeFlight(4, field + V(0, 0, -80000));
  PlaceInAir(field + V(0, 1000, -60000), 0, 50);
  // The three behind the leader fly as its followers, so they stay with the flight to land.
  for (int i = 1; i < 4; ++i) PilotOf(i).tactic = PilotOf(i).tacsFollower.get();
  ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  EXPECT_EQ(aif_.landingField, bailleul_);
  const auto log = Log();
  const auto errors = LinesWith(log, "no field available at landing destination");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(log[errors[0]].find("ERROR"), std::string::npos);
  EXPECT_TRUE(LinesWith(log, "EXCEPTION").empty());
  // All four land there, the last of the unit list first, then 9, 8 and 7 s apart.
  const double now = TheObjectWorld().gameClock;
  const double times[4] = {now + 24, now + 17, now + 9, now};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PilotOf(i).CurrentTactic(), TACS_LAND);
    EXPECT_EQ(LandingOf(i).airfield, bailleul_);
    EXPECT_EQ(LandingOf(i).landingOrder, 3 - i);
    EXPECT_DOUBLE_EQ(LandingOf(i).landingTime_secs, times[i]);
  }
}

TEST_F(TakeoffLandingTest, AfterThreeAbortedApproachesItLandsOnTheFieldWithoutTheApproachChecks) {
  ASSERT_NO_FATAL_FAILURE(LandOneFromTheEast());
  TacticsLand& landing = LandingOf(0);
  // Three approaches given up high over the far end of the runway: each climbs away and starts
  // again.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    FlyUntil(1, [] { return false; });
    ASSERT_GE(landing.state, TacticsLand::kOrbit);
    SetPosition_met(*aircraft_[0]->fd, landing.laneEnd + V(0, 300, 0));
    aircraft_[0]->SyncHostObject();
    landing.state = TacticsLand::kThreshold;
    FlyUntil(1, [&] { return landing.state == TacticsLand::kStart; });
    EXPECT_EQ(landing.aborts, attempt);
    EXPECT_EQ(landing.noChecks, attempt == 3);
  }
  auto log = Log();
  EXPECT_EQ(LinesWith(log, "\tFAILED\tpast half way - abort").size(), 3u);
  EXPECT_EQ(LinesWith(log, "LANDING ABORTED 3 TIMES").size(), 1u);
  // Every lane is taken by another's landing: it waits for one, since the runway's centre line
  // crosses their roll-outs and parking places.
  for (TakeoffSlot& slot : bailleul_->slots) slot.occupant = 0x7777;
  FlyUntil(120, [&] { return landing.state != TacticsLand::kOrbit; });
  EXPECT_EQ(landing.state, TacticsLand::kOrbit);
  EXPECT_TRUE(LinesWith(Log(), "LANDING WITHOUT APPROACH CHECKS").empty());
  // Those landings over, every lane is blocked to its end: the aircraft still comes down, on the
  // runway, and parks.
  for (TakeoffSlot& slot : bailleul_->slots) {
    slot.occupant = 0;
    slot.blocked = true;
    slot.usableStart_met = slot.usableEnd_met = 0.0;
  }
  FlyUntil(1200, [&] { return landing.state == TacticsLand::kDone; });
  ASSERT_EQ(landing.state, TacticsLand::kDone);
  log = Log();
  EXPECT_EQ(LinesWith(log, "LANDING WITHOUT APPROACH CHECKS\tno free lane: stopping on the field").size(),
            1u);
  EXPECT_EQ(LinesWith(log, "\tFAILED").size(), 3u);
  EXPECT_EQ(LinesWith(log, "\tDONE").size(), 1u);
  ASSERT_EQ(landed_.size(), 1u);
  const KdVec3 local = bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met());
  EXPECT_LE(std::fabs(local.x), 30.0);
  EXPECT_LE(std::fabs(local.z), 350.0);
}

TEST_F(TakeoffLandingTest, CirclingAFieldWhoseLanesAreAllBlockedItLandsWithoutTheChecksAfterItsWait) {
  ASSERT_NO_FATAL_FAILURE(LandOneFromTheEast());
  TacticsLand& landing = LandingOf(0);
  // Aircraft parked on every lane: none is ever free again.
  FlyUntil(1, [] { return false; });
  ASSERT_EQ(landing.state, TacticsLand::kOrbit);
  for (TakeoffSlot& slot : bailleul_->slots) slot.blocked = true;
  FlyUntil(TacticsLand::kLaneWait_secs - 60, [] { return false; });
  EXPECT_EQ(landing.state, TacticsLand::kOrbit);
  EXPECT_FALSE(landing.noChecks);
  FlyUntil(1200, [&] { return landing.state == TacticsLand::kDone; });
  ASSERT_EQ(landing.state, TacticsLand::kDone) << landing.Name().CStr();
  const auto log = Log();
  const auto waited = LinesWith(log, "\tNO LANE FOR ");
  ASSERT_EQ(waited.size(), 1u);
  // Blocked lanes still hold stretches that end short of what blocks them: it takes the longest.
  const auto without =
      LinesWith(log, "LANDING WITHOUT APPROACH CHECKS\tno free lane: the longest stretch left");
  ASSERT_EQ(without.size(), 1u);
  EXPECT_LT(waited[0], without[0]);
  // The wait began with the circling and lasted its full time, give or take one request.
  const double asked = std::stod(log[waited[0]].substr(log[waited[0]].find("NO LANE FOR ") + 12));
  EXPECT_GE(asked, TacticsLand::kLaneWait_secs);
  EXPECT_LE(asked, TacticsLand::kLaneWait_secs + 120);
  ASSERT_EQ(landed_.size(), 1u);
  EXPECT_TRUE(aircraft_[0]->IsOutOfAction());
  const TakeoffSlot& lane = bailleul_->slots.at(static_cast<size_t>(landing.lane));
  const KdVec3 local = bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met());
  EXPECT_GE(local.x, lane.leftEdge_met);
  EXPECT_LE(local.x, lane.rightEdge_met);
}

// Bleeding, the same pilot has no minutes to circle: he lands without the checks at his first
// refused request, on the longest stretch the blocked lanes leave. He once circled the whole wait
// over a field full of parked aircraft and died of his wounds in the circle.
TEST_F(TakeoffLandingTest, ABleedingPilotOverAFieldWhoseLanesAreAllBlockedLandsWithoutWaiting) {
  ASSERT_NO_FATAL_FAILURE(LandOneFromTheEast());
  TacticsLand& landing = LandingOf(0);
  MirrorSystemDamage(*aircraft_[0]->fd, kSysPilot, 30);
  ASSERT_TRUE(landing.Bleeding());
  FlyUntil(1, [] { return false; });
  ASSERT_EQ(landing.state, TacticsLand::kOrbit);
  for (TakeoffSlot& slot : bailleul_->slots) slot.blocked = true;
  FlyUntil(600, [&] { return landing.state == TacticsLand::kDone; });
  ASSERT_EQ(landing.state, TacticsLand::kDone) << landing.Name().CStr();
  const auto log = Log();
  EXPECT_TRUE(LinesWith(log, "\tNO LANE FOR ").empty());
  EXPECT_EQ(LinesWith(log, "BLEEDING: no lane cleared\tlanding here").size(), 1u);
  EXPECT_EQ(LinesWith(log, "LANDING WITHOUT APPROACH CHECKS\tno free lane: the longest stretch left").size(),
            1u);
  ASSERT_EQ(landed_.size(), 1u);
  EXPECT_EQ(landed_[0].second, bailleul_);
}

TEST_F(TakeoffLandingTest, WithNoLaneLeftAPairStopsOnTheFieldOneAfterTheOtherShortOfTheFirst) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  MakeFlight(2, field);
  PlaceInAir(field + V(3000, 400, 0), 270, 45);
  ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  FlyUntil(1, [] { return false; });
  // Every lane blocked to its end, for good.
  for (TakeoffSlot& slot : bailleul_->slots) {
    slot.blocked = true;
    slot.usableStart_met = slot.usableEnd_met = 0.0;
  }
  const auto done = [&](int i) { return LandingOf(i).state == TacticsLand::kDone; };
  FlyUntil(TacticsLand::kLaneWait_secs + 1800, [&] { return done(0) && done(1); });
  ASSERT_TRUE(done(0) && done(1)) << LandingOf(0).Name().CStr() << " " << LandingOf(1).Name().CStr();
  const auto log = Log();
  const auto stopping = LinesWith(log, "no free lane: stopping on the field");
  ASSERT_EQ(stopping.size(), 2u);
  // The second asks for the centre line only once the first has parked on it.
  const auto parked = LinesWith(log, "\tDONE\t");
  ASSERT_EQ(parked.size(), 2u);
  EXPECT_LT(parked[0], stopping[1]);
  EXPECT_EQ(LinesWith(log, "\tNO LANE FOR ").size(), 2u);
  // The second parks short of the first, on the centre line.
  const KdVec3 a = bailleul_->WorldToRunway(aircraft_[0]->GetPosition_met());
  const KdVec3 b = bailleul_->WorldToRunway(aircraft_[1]->GetPosition_met());
  EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 2 * aircraft_[0]->unitData->modelRadius_met);
  EXPECT_EQ(bailleul_->centreLineOccupant, 0u);
  EXPECT_TRUE(LinesWith(log, "StopSmashedAircraft").empty());
}

TEST_F(TakeoffLandingTest, ComingHomeHighItsWaitForALaneStartsWhenItHasCircledDownToAsk) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  MakeFlight(1, field);
  PlaceInAir(field + V(3000, 3000, 0), 270, 45);
  ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  TacticsLand& landing = LandingOf(0);
  FlyUntil(1, [] { return false; });
  ASSERT_EQ(landing.state, TacticsLand::kOrbit);
  for (TakeoffSlot& slot : bailleul_->slots) slot.blocked = true;
  const double start = TheObjectWorld().gameClock;
  // Down to the height from which it may ask for a lane.
  FlyUntil(3600, [&] { return aircraft_[0]->GetPosition_met().y < landing.downwindPoint.y + 125.0; });
  const double down = TheObjectWorld().gameClock;
  ASSERT_GT(down - start, 120.0) << "the descent is what the wait must leave out";
  const auto gaveUp = [&] { return landing.noChecks || landing.diverted; };
  FlyUntil(TacticsLand::kLaneWait_secs - 30, gaveUp);
  EXPECT_FALSE(gaveUp()) << "gave up " << TheObjectWorld().gameClock - down << " s after it came down";
  FlyUntil(600, gaveUp);
  EXPECT_TRUE(gaveUp());
  EXPECT_EQ(LinesWith(Log(), "\tNO LANE FOR ").size(), 1u);
}

TEST_F(TakeoffLandingTest, CirclingAFieldWithoutALaneItGoesOnOnceToTheNearestOtherFieldAndLandsThere) {
  ASSERT_NO_FATAL_FAILURE(LandOneFromTheEast());
  // A second field 8 km north; every lane of Bailleul taken for good.
  AirfieldMgr* other = MakeField(bailleul_->GetPosition_met() + V(0, 0, 8000), 270, "Proven");
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, bailleul_);
  TacticsLand& landing = LandingOf(0);
  FlyUntil(1, [] { return false; });
  EXPECT_EQ(LandingTacticAirfield(*aircraft_[0]), bailleul_);
  for (TakeoffSlot& slot : bailleul_->slots) slot.blocked = true;
  FlyUntil(TacticsLand::kLaneWait_secs + 1500, [&] { return landing.state == TacticsLand::kDone; });
  ASSERT_EQ(landing.state, TacticsLand::kDone) << landing.Name().CStr();
  // Parked at Proven, the aircraft's own landing names Proven; its flight's field is still Bailleul.
  EXPECT_EQ(LandingTacticAirfield(*aircraft_[0]), other);
  EXPECT_EQ(aif_.landingField, bailleul_);
  const auto log = Log();
  ASSERT_EQ(LinesWith(log, "\tdiverting to Proven").size(), 1u);
  EXPECT_EQ(LinesWith(log, "\tTacticsLand::Start:").size(), 2u);
  EXPECT_EQ(LinesWith(log, "Airfield: Proven").size(), 1u);
  EXPECT_TRUE(LinesWith(log, "LANDING WITHOUT APPROACH CHECKS").empty());
  ASSERT_EQ(landed_.size(), 1u);
  EXPECT_EQ(landed_[0].second, other);
}

// An aircraft killed on its approach stops as a wreck after its pilot's end game has taken over
// from the landing: the wreck gives up the lane it claimed, so the next aircraft home finds the
// field's lanes free and lands there rather than circling and going on to another field.
TEST_F(TakeoffLandingTest, AMachineWreckedAfterItsLandingGaveWayToItsEndGameGivesUpItsLane) {
  // The release the library's crash handling is wired to.
  const DamageServices saved = TheDamageServices();
  TheDamageServices().releaseLandingSlot = [](WorldObject& object) {
    if (CAST::isaAircraft(&object)) ReleaseLandingLane(static_cast<Aircraft&>(object));
  };
  ASSERT_NO_FATAL_FAILURE(LandOneFromTheEast());
  TacticsLand& landing = LandingOf(0);
  Aircraft& wreck = *aircraft_[0];
  FlyUntil(600, [&] { return landing.lane >= 0; });
  ASSERT_GE(landing.lane, 0) << landing.Name().CStr();
  ASSERT_EQ(bailleul_->slots.at(static_cast<size_t>(landing.lane)).occupant, wreck.objectId);
  // Killed: the end game takes the pilot over; the machine comes down and stops as a wreck.
  wreck.flags |= kWorldObjectDead;
  FlyUntil(1, [] { return true; });
  ASSERT_EQ(PilotOf(0).CurrentTactic(), TACS_END_GAME);
  StopSmashedAircraft(wreck, kSurfaceLand, kCrashLand, 20.0);
  for (const TakeoffSlot& slot : bailleul_->slots) EXPECT_EQ(slot.occupant, 0u) << slot.index;
  EXPECT_EQ(bailleul_->centreLineOccupant, 0u);
  TheDamageServices() = saved;
}

TEST_F(TakeoffLandingTest, ATypeWithoutAGlideSlopeRecordFliesAStraightInDescentAndLands) {
  ASSERT_NE(bailleul_, nullptr);
  GlideSlopeRecord& record = fm_->autopilotSettings->glideSlope;
  const bool wasRead = record.read;
  record.read = false;
  const KdVec3 field = bailleul_->GetPosition_met();
  MakeFlight(1, field);
  PlaceInAir(field + V(3000, 400, 0), 270, 45);
  ASSERT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
  TacticsLand& landing = LandingOf(0);
  bool descended = false;
  FlyUntil(1200, [&] {
    if (landing.state == TacticsLand::kDescent) descended = true;
    return landing.state == TacticsLand::kDone;
  });
  record.read = wasRead;
  EXPECT_TRUE(landing.straightIn);
  EXPECT_TRUE(descended);
  ASSERT_EQ(landing.state, TacticsLand::kDone);
  // 3 degrees to a point 150 m short of the lane, and the glide-slope loop never asked.
  EXPECT_DOUBLE_EQ(landing.glideSlopeAngle_deg, 3.0);
  EXPECT_DOUBLE_EQ(landing.glideLead_met, 150.0);
  EXPECT_TRUE(LinesWith(Log(), "no GlideSlope record").empty());
  EXPECT_EQ(landed_.size(), 1u);
}

TEST_F(TakeoffLandingTest, AFlightTakesOffFormsUpFliesItsRouteAndEveryMemberLandsBack) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  FlightOfThreeOverATurn(field);
  std::vector<int32_t> reached;
  TheAircraftServices().waypointReached = [&](Aircraft&, AirFormationRecord&, int32_t index) {
    reached.push_back(index);
  };
  ASSERT_TRUE(aif::InitAIF(aif_));
  aif::StartRoute(aif_);
  EXPECT_EQ(aif_.tacsStack.back().code, TACS_TAKEOFF);
  FlyUntil(2400, [&] { return landed_.size() == 3; });
  TheAircraftServices().waypointReached = nullptr;
  // Each took off and landed once, at Bailleul; the flight reached each waypoint once, in turn.
  ASSERT_EQ(tookOff_.size(), 3u);
  ASSERT_EQ(landed_.size(), 3u) << [&] {
    std::string text;
    for (const std::string& line : Log()) text += line + "\n";
    return text;
  }();
  for (int i = 0; i < 3; ++i) {
    const uint32_t id = aircraft_[i]->objectId;
    const auto once = [id](const std::vector<std::pair<uint32_t, AirfieldMgr*>>& events) {
      return std::count_if(events.begin(), events.end(), [id](const auto& e) { return e.first == id; });
    };
    EXPECT_EQ(once(tookOff_), 1) << i;
    EXPECT_EQ(once(landed_), 1) << i;
    EXPECT_EQ(LandingOf(i).state, TacticsLand::kDone) << i;
  }
  for (const auto& event : tookOff_) EXPECT_EQ(event.second, bailleul_);
  for (const auto& event : landed_) EXPECT_EQ(event.second, bailleul_);
  EXPECT_EQ(reached, (std::vector<int32_t>{0, 1, 2}));
  const auto log = Log();
  EXPECT_TRUE(LinesWith(log, "EXCEPTION").empty());
  // The circuit of an S.E.5 at Bailleul is the field's radius, 630 m (half its 60 m width and
  // 600 m), the type's widest turn being far smaller; the three come down one after the other,
  // within a minute.
  EXPECT_DOUBLE_EQ(LandingCircuitRadius_met(*bailleul_, *aircraft_[0]), 630.0);
  std::vector<double> parked;
  for (size_t line : LinesWith(log, "\tDONE\t"))
    parked.push_back(std::atof(log[line].c_str() + log[line].find('\t') + 1));
  ASSERT_EQ(parked.size(), 3u);
  EXPECT_LT(parked.back() - parked.front(), 60.0);
  // The form-up over, the route starts at the Takeoff waypoint; the landing breaks the flight up.
  const auto transit = LinesWith(log, "\tAIF::InitTransit\t");
  ASSERT_FALSE(transit.empty());
  EXPECT_NE(log[transit.front()].find("\t0\tTakeoff"), std::string::npos) << log[transit.front()];
  const auto land = LinesWith(log, "\tTacsChange(TACS_LAND)\t");
  ASSERT_EQ(land.size(), 1u);
  const auto disband = LinesWith(log, "\tDISBAND\t");
  ASSERT_EQ(disband.size(), 1u);
  EXPECT_LT(transit.front(), land.front());
  EXPECT_LT(land.front(), disband.front());
  // Each follower lands as a flight of its own, which has no mission ID to show.
  EXPECT_EQ(LinesWith(log, "\tTacsPush(TACS_LAND)\tAirFormation #none \t").size(), 2u);
  EXPECT_TRUE(LinesWith(log, "AirFormation #-").empty());
}

// Number three, 15 km behind his leader when the flight comes to its Landing waypoint (as a player
// flown by the library may be after a fight), leaves the flight there and lands at its field like
// the others, instead of flying on with the transit that has already arrived.
TEST_F(TakeoffLandingTest, AMemberFarBehindAtTheLandingWaypointLandsAtItsFieldToo) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  FlightOfThreeOverATurn(field);
  ASSERT_TRUE(aif::InitAIF(aif_));
  aif::StartRoute(aif_);
  const int32_t landingIx = static_cast<int32_t>(formation_.route.waypoints.size()) - 1;
  FlyUntil(2400, [&] { return aif_.wayptIx == landingIx; });
  ASSERT_EQ(aif_.wayptIx, landingIx);
  Aircraft& third = *aircraft_[2];
  ASSERT_GT(third.GetAGL_met(), 100.0);
  SetPosition_met(*third.fd, third.GetPosition_met() + V(0, 0, -15000));
  FlyUntil(2400, [&] { return landed_.size() == 3; });
  ASSERT_EQ(landed_.size(), 3u) << [&] {
    std::string text = aif::TacticsCodeToText(aif::TacticOf(&third)).CStr();
    for (const std::string& line : Log())
      if (line.find(Hex(third.objectId)) != std::string::npos) text += "\n" + line;
    return text;
  }();
  for (const auto& event : landed_) EXPECT_EQ(event.second, bailleul_);
  EXPECT_TRUE(LinesWith(Log(), "EXCEPTION").empty());
}

TEST_F(TakeoffLandingTest, TheLandingWaypointIsMovedAbeamTheFieldAtCircuitHeight) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  MakeFlight(1, field + V(0, 300, 2000));
  PlaceInAir(field + V(0, 1000, -20000), 0, 50);
  KdVec3 out;
  ASSERT_TRUE(TacticsLand::DestinationQuery(*aircraft_[0], *formation_.route.waypoints.back(), out));
  // Flying north to the field: r metres west of it, at 500 m above it (above the waypoint's 300).
  const double r = 1.25 * LandingCircuitRadius_met(*bailleul_, *aircraft_[0]);
  EXPECT_GE(r, 1.25 * bailleul_->FieldRadius_met());
  EXPECT_NEAR(out.x, field.x - r, 1.0);
  EXPECT_NEAR(out.z, field.z, 1.0);
  EXPECT_NEAR(out.y, field.y + 500.0, 1e-9);
  AirWaypointRecord far = *formation_.route.waypoints.back();
  far.position = field + V(60000, 0, 0);
  EXPECT_FALSE(TacticsLand::DestinationQuery(*aircraft_[0], far, out));
}

TEST_F(TakeoffLandingTest, ThePlayerAsNumberThreeFlownByItsAIPilotStartsItsEngineAndTakesOff) {
  ASSERT_NE(bailleul_, nullptr);
  const DevRecord saved = SimulationXML().dev;
  SimulationXML().dev.flyForPlayer = XmlBool{1, 0};
  MakeFlight(3, bailleul_->GetPosition_met(), 2);
  PlaceOnSlots();
  SimulationXML().dev = saved;
  Aircraft& player = *aircraft_[2];
  ASSERT_TRUE(player.IsPlayer());
  ASSERT_TRUE(PilotOf(2).AiFlies());
  ASSERT_TRUE(InitFlightTakeoff(aif_, *formation_.route.waypoints.front()));
  FlyUntil(400, [&] { return tookOff_.size() == 3; });
  ASSERT_EQ(tookOff_.size(), 3u);
  EXPECT_EQ(LinesWith(Log(), Hex(player.objectId) + "\tSE5_Sqd").size() >= 2, true);
  EXPECT_GT(player.GetAGL_met(), 100.0);
}

// An alert flight scrambled at a sighting forms up and then sets out for the intercept waypoint
// laid on the aircraft it was sent against: the waypoint is moved onto that aircraft's present
// position, its latitude and longitude texts with it.
TEST_F(TakeoffLandingTest, AnAlertFlightFormedUpMovesItsInterceptWaypointOntoItsTargetTextsAndAll) {
  ASSERT_NE(bailleul_, nullptr);
  MakeFlight(2, bailleul_->GetPosition_met());
  PlaceOnSlots();
  auto& route = formation_.route.waypoints;
  route.front()->outerDistance_met = 10000.0;
  auto intercept = std::make_shared<AirWaypointRecord>();
  intercept->type = kWpIntercept;
  intercept->position = bailleul_->GetPosition_met() + V(20000, 800, 0);
  intercept->lat = KdVec3::LatitudeText(intercept->position);
  intercept->lon = KdVec3::LongitudeText(intercept->position);
  // Number two stands in for the enemy: any aircraft of the world can be named.
  intercept->XMLID_target = std::to_string(aircraft_[1]->objectId).c_str();
  route.insert(route.begin() + 1, intercept);
  ASSERT_TRUE(InitFlightTakeoff(aif_, *route.front()));
  auto& takeoff = static_cast<TacticsTakeoff&>(*PilotOf(0).tacsTakeoff);
  ASSERT_EQ(takeoff.state, TacticsTakeoff::kAlert);
  FlyUntil(30, [] { return false; });
  ASSERT_EQ(takeoff.state, TacticsTakeoff::kAlert);
  aif::InitA2A_FromAlert(aif_);
  FlyUntil(900, [&] { return takeoff.state == TacticsTakeoff::kNone; });
  ASSERT_EQ(takeoff.state, TacticsTakeoff::kNone);
  const KdVec3 moved = intercept->position;
  EXPECT_LT(moved.DistanceTo(aircraft_[1]->GetPosition_met()), 100.0);
  EXPECT_DOUBLE_EQ(intercept->alt_met, moved.y);
  EXPECT_EQ(std::string(intercept->lat.CStr()), std::string(KdVec3::LatitudeText(moved).CStr()));
  EXPECT_EQ(std::string(intercept->lon.CStr()), std::string(KdVec3::LongitudeText(moved).CStr()));
  EXPECT_TRUE(LinesWith(Log(), "EXCEPTION").empty());
}

TEST_F(TakeoffLandingTest, ATakeOffNeedsASchedule) {
  ASSERT_NE(bailleul_, nullptr);
  MakeFlight(2, bailleul_->GetPosition_met());
  PlaceOnSlots();
  formation_.units[1]->takeoffSlot = -1;
  EXPECT_EQ(FatalText([&] { InitFlightTakeoff(aif_, *formation_.route.waypoints.front()); }),
            "AI_Formation::InitTakeoff: tacsTakeoff failed to initialize");
  auto& takeoff = static_cast<TacticsTakeoff&>(*PilotOf(0).tacsTakeoff);
  // Outside the ground states and the climb-out a manoeuvre is allowed.
  const struct {
    int32_t state;
    bool ok;
  } cases[] = {{TacticsTakeoff::kWait, false},
               {TacticsTakeoff::kRolling, false},
               {TacticsTakeoff::kWaitLiftOff, false},
               {TacticsTakeoff::kLevelOff, true},
               {TacticsTakeoff::kFormUp, true}};
  for (const auto& c : cases) {
    takeoff.state = c.state;
    EXPECT_EQ(takeoff.OkToManeuver(), c.ok) << c.state;
  }
  takeoff.state = TacticsTakeoff::kHold;
  takeoff.remainingHold_secs = 12.25;
  EXPECT_STREQ(takeoff.Name().CStr(), "takeoff|hold 12.2");
  EXPECT_STREQ(takeoff.FriendlyName().CStr(), "On hold");
}

TEST_F(TakeoffLandingTest, ACollisionThreatDuringTheRollHoldsTheAircraftForTheRetryTime) {
  ASSERT_NE(bailleul_, nullptr);
  MakeFlight(2, bailleul_->GetPosition_met());
  PlaceOnSlots();
  ASSERT_TRUE(InitFlightTakeoff(aif_, *formation_.route.waypoints.front()));
  FullAIPilot& pilot = PilotOf(0);
  auto& takeoff = static_cast<TacticsTakeoff&>(*pilot.tacsTakeoff);
  FlyUntil(400, [&] { return takeoff.state == TacticsTakeoff::kRolling; });
  ASSERT_EQ(takeoff.state, TacticsTakeoff::kRolling);
  const double rollTime = formation_.units[0]->takeoffTime_secs;
  pilot.collisionAvoidance.bestCollider.state = kColliderAvoiding;
  pilot.collisionAvoidance.bestObject = aircraft_[1];
  takeoff.Think();
  EXPECT_EQ(takeoff.state, TacticsTakeoff::kObstacle);
  EXPECT_DOUBLE_EQ(formation_.units[0]->takeoffTime_secs, rollTime + 5.0);
  const auto lines = LinesWith(Log(), "\tTAKEOFF_OBSTACLE\t");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(Log()[lines[0]].find(Hex(aircraft_[0]->objectId) + "\tSE5_Sqd\t" + Hex(aircraft_[1]->objectId)),
            std::string::npos);
  // Held on the brakes until the new roll time, then rolling again.
  pilot.collisionAvoidance.bestCollider.state = 1;
  TheObjectWorld().gameClock = rollTime + 4.0;
  takeoff.Think();
  EXPECT_EQ(takeoff.state, TacticsTakeoff::kObstacle);
  TheObjectWorld().gameClock = rollTime + 5.0;
  takeoff.Think();
  EXPECT_EQ(takeoff.state, TacticsTakeoff::kRolling);
}

TEST_F(TakeoffLandingTest, ATrainersTakeOffWritesNoLinesReleasesNothingAndEndsIdle) {
  ASSERT_NE(bailleul_, nullptr);
  MakeFlight(1, bailleul_->GetPosition_met());
  PlaceOnSlots();
  FullAIPilot& pilot = PilotOf(0);
  auto& takeoff = static_cast<TacticsTakeoff&>(*pilot.tacsTakeoff);
  pilot.tactic = &takeoff;
  ASSERT_TRUE(takeoff.InitTakeoffTrainer(aircraft_[0]->GetPosition_met(), 0));
  FlyUntil(300, [&] { return takeoff.state == TacticsTakeoff::kNone; });
  EXPECT_EQ(takeoff.state, TacticsTakeoff::kNone);
  EXPECT_GT(aircraft_[0]->GetAGL_met(), 100.0);
  const auto log = Log();
  EXPECT_TRUE(LinesWith(log, "HoldForTakeoffRoll").empty());
  EXPECT_TRUE(LinesWith(log, "TAKEOFF_ROLLING").empty());
  EXPECT_TRUE(tookOff_.empty());
  // Its queue place is still held: only a real take-off gives it up.
  size_t queued = 0;
  for (const TakeoffSlot& slot : bailleul_->slots) queued += slot.aircraftIds.size();
  EXPECT_EQ(queued, 1u);
}

TEST_F(TakeoffLandingTest, AnAirshipCirclesDownOverTheFieldAndStopsThere) {
  ASSERT_NE(bailleul_, nullptr);
  const KdVec3 field = bailleul_->GetPosition_met();
  MakeFlight(1, field);
  PlaceInAir(field + V(0, 900, -3000), 0, 20);
  // The sample fighter's model flagged as an airship; the steps are driven by hand.
  struct AirshipFlag {
    FlightModel* fm;
    explicit AirshipFlag(FlightModel* m) : fm(m) { fm->isAirship = true; }
    ~AirshipFlag() { fm->isAirship = false; }
  } airship(fm_);
  Aircraft& ship = *aircraft_[0];
  FullAIPilot& pilot = PilotOf(0);
  TacticsLand& landing = LandingOf(0);
  landing.airfield = bailleul_;
  landing.InitLanding(0, TheObjectWorld().gameClock + 1.0);
  pilot.tactic = &landing;
  // Waiting for its time it holds its height, heading and speed; the player hears no heading line.
  ship.flags |= kWorldObjectPlayer;
  pilot.instructor.BeginStep();
  landing.Think();
  ship.flags &= ~kWorldObjectPlayer;
  EXPECT_EQ(landing.state, TacticsLand::kStart);
  const std::vector<KdString>& lines = pilot.instructor.pendingLines;
  EXPECT_FALSE(lines.empty());
  for (const KdString& line : lines)
    EXPECT_EQ(std::string(line.CStr()).find("heading"), std::string::npos) << line.CStr();
  TheObjectWorld().gameClock += 1.0;
  landing.Think();
  EXPECT_EQ(landing.state, TacticsLand::kOrbit);
  EXPECT_DOUBLE_EQ(landing.points.point.y, field.y + 500.0);
  // Down to the circle's altitude: engines stopped, turning to the field.
  ship.SetPosition_met(field + V(0, 505, -1500));
  ship.speed = 8.0;
  landing.Think();
  EXPECT_EQ(landing.state, TacticsLand::kStopAirship);
  ship.speed = 0.005;
  landing.Think();
  EXPECT_EQ(landing.state, TacticsLand::kDone);
  landing.Think();
  ASSERT_EQ(landed_.size(), 1u);
  EXPECT_EQ(landed_[0].second, bailleul_);
  const auto log = Log();
  for (const char* event : {"\tAIRSHIP ORBIT DOWN", "\tAIRSHIP STOP\talt_met", "\tAIRSHIP DONE\talt_met"})
    EXPECT_EQ(LinesWith(log, event).size(), 1u) << event;
  EXPECT_TRUE(LinesWith(log, "THRESHOLD").empty());
}

}  // namespace

namespace {

// An altitude hold can settle level a few metres short of the climb-out altitude at full throttle
// (the bundled S.E.5 did, 7 m short, and flew on low for a quarter of an hour): the aircraft is
// held 8 m short here once it climbs out.
TEST_F(TakeoffLandingTest, AClimbOutWhoseHoldSettlesShortOfItsAltitudeEndsThereAndTheFlightGoesOn) {
  ASSERT_NE(bailleul_, nullptr);
  MakeFlight(1, bailleul_->GetPosition_met());
  PlaceOnSlots();
  ASSERT_TRUE(InitFlightTakeoff(aif_, *formation_.route.waypoints.front()));
  const auto& takeoff = static_cast<const TacticsTakeoff&>(*PilotOf(0).tacsTakeoff);
  FlyUntil(300, [&] {
    return takeoff.state == TacticsTakeoff::kClimbOut &&
           aircraft_[0]->GetAltitude_met() > takeoff.climbOutAltitude_met - 8.0;
  });
  ASSERT_EQ(takeoff.state, TacticsTakeoff::kClimbOut);
  const double held_met = takeoff.climbOutAltitude_met - 8.0;
  const double settled = TheObjectWorld().gameClock;
  FlyUntil(60, [&] {
    FlightData& fd = *aircraft_[0]->fd;
    KdVec3 at = aircraft_[0]->GetPosition_met();
    at.y = held_met;
    SetPosition_met(fd, at);
    fd.vel_world_ft.y = 0.0;
    aircraft_[0]->SyncHostObject();
    return !tookOff_.empty();
  });
  // At the second progress check after the hold settled at the latest (the first may still
  // compare with a height from before): within 20 s and a step.
  ASSERT_EQ(tookOff_.size(), 1u);
  EXPECT_LE(TheObjectWorld().gameClock - settled, 20.0 + kWorldStep);
  EXPECT_EQ(takeoff.state, TacticsTakeoff::kLevelOff);
}

// A pair circling the field to land without the approach checks, in the library's world with its
// pilots thinking apart (last to first when asked), each asking for a lane at the first think:
// step by step, each one's landing state, lane and place.
class LandingApartRun : public TakeoffLandingTest {
 public:
  void TestBody() override {}
  std::vector<std::vector<double>> Fly(bool lastFirst) {
    SetUp();
    std::vector<std::vector<double>> flown;
    const KdVec3 field = bailleul_->GetPosition_met();
    MakeFlight(2, field);
    PlaceInAir(field + V(3000, 400, 0), 270, 45);
    {
      World world;
      world.physicsThreads = 1;
      world.pilotsApart = true;
      world.thinkPilotsLastFirst = lastFirst;
      for (Aircraft* a : aircraft_) world.Spawn(a);
      world.Tick();
      EXPECT_TRUE(InitFlightLanding(aif_, *formation_.route.waypoints.back()));
      for (int i = 0; i < 2; ++i) {
        LandingOf(i).noChecks = true;
        LandingOf(i).landingTime_secs = 0;
      }
      for (int step = 0; step < 48; ++step) {
        world.Tick();
        std::vector<double>& now = flown.emplace_back();
        for (int i = 0; i < 2; ++i) {
          const KdVec3 at = aircraft_[i]->GetPosition_met();
          now.insert(now.end(), {static_cast<double>(LandingOf(i).state),
                                 static_cast<double>(LandingOf(i).lane), at.x, at.y, at.z});
        }
      }
    }
    TearDown();
    return flown;
  }
};

// The field's lanes are both pilots': each claims the free lane nearest him, and the one who
// claims first takes the lane both would have. Claimed once both have thought, in list order, the
// lanes go the same way whichever thinks first.
TEST(TakeoffLandingApartTest, APairClaimsItsLanesInListOrderWhateverOrderThePilotsThinkIn) {
  const auto inOrder = LandingApartRun().Fly(false);
  ASSERT_EQ(inOrder.size(), 48u);
  const std::vector<double>& last = inOrder.back();
  EXPECT_GE(last[1], 0);
  EXPECT_GE(last[6], 0);
  EXPECT_NE(last[1], last[6]);
  EXPECT_EQ(LandingApartRun().Fly(true), inOrder);
}

}  // namespace
