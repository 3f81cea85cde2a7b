// Set-up at mission start: the initial flight condition of aeroplanes and airships, the
// aircraft's place, guns, payload, fuel and pilot, the player's cockpit stock and sounds, and
// the makers that hand aircraft and balloons to the world and to mission preparation.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactForces.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/aircraft/SceneryContact.h"
#include "simlib/aircraft/SceneryStops.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/Country.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/Mission.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/Scenery.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kNoTerrain = 3.4028235e38;
constexpr double kKnotsPerFps = 0.592483801;
constexpr double kAirshipTerrainRadius_met = 10000.0;

bool XdpBuild() {
  const XmlBool& xdp = GlobalBuildCfg().JEX_XDP;
  return xdp.IsSet() && xdp.IsTrue();
}

double Terrain(double height) { return height >= kNoTerrain ? 0.0 : height; }

// The fuel of the set-up: the own routine in the library's unit-data build, else the host's.
void FillTanks(FlightData& fd, double fuel_frac, bool ownRoutine) {
  if (ownRoutine)
    fd.SetFuelLoad(fuel_frac, 0);
  else
    fd.HostFuelCall(fuel_frac, 0);
}

bool IsSet(double value) { return value != kUnsetDouble; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Initial flight condition

// The start state after the position and attitude are set, in the order the set-up makes it; an
// airship has no flaps, gear or steering and its engines are not set from their speed here.
void FlightData::InitStartState(bool aeroplane) {
  CalcAtmosphere(0);
  UpdateAirData(0);
  UpdateKinematics();
  firstStepPending = 1;
  timeSinceSetup_secs = 0.0;
  InitEngineLinks();
  if (aeroplane) InitFlapsData();
  apd_g.playerInputsReady = 1;
  hostFloat_00D2 = 0.0f;
  InitControlAxes();
  InitElectrics();
  InitPropellers();
  InitUnitFactors();
  airspeed_kt_292C = velRelWind_physics_ft.x * kKnotsPerFps;
  InitContactPoints();
  if (aeroplane) ClearGearState();
  ResetStepState();
  InitEngineTemperatures();
  if (aeroplane) {
    SetEnginesFromRpm();
    InitSteering();
  }
  InitAtmosphere();
  hostValue_211F = 1.0;
  ResetGauges();
  SetSystemFlags();
  systemFlags_2F88 |= 0xFE0;
}

void FlightData::SetupFlightConditions(const AirUnitRecord* aircraftRecord, double speed_mps,
                                       const KdVec3& position_met, double heading, double fuel_frac,
                                       bool isPlayerArg, bool keepAltitude) {
  if (flightModel && flightModel->isAirship) {
    SetupAirshipConditions(aircraftRecord, speed_mps, position_met, heading, fuel_frac, isPlayerArg);
    return;
  }
  CheckFlightModelValues();
  const FlightModel& fm = *flightModel;
  playerHasControls = isPlayer = 1;
  KdVec3 position = position_met;
  if (!keepAltitude) {
    const double weight = currWeight_lbs > 0.0 ? currWeight_lbs : fm.weights->lightWeight_lbs;
    const double radius = fm.TurnDistanceIn_met(position.y, speed_mps, weight);
    const double minimum = Terrain(MaxTerrainHeightNear_met(position, radius)) +
                           SettingOr(SimulationXML().ai.MIN_AGL_met, 150.0);
    position.y = std::max(position.y, minimum);
  }
  subSteps = 2;
  InitFuelTanks();
  InitMassFromFlightModel();
  FillTanks(*this, fuel_frac, XdpBuild());
  CalcMassProperties();

  const AirUnitFlightDataRecord* state =
      (aircraftRecord && aircraftRecord->fd.read) ? &aircraftRecord->fd : nullptr;
  const AirframeGeometry& g = *fm.geometry;
  if (state) {
    SetPosition_met(KdVec3{state->pos_lon_met, state->pos_alt_met, state->pos_lat_met, 0.0});
    QueryGround(0.0, true);
    onGround = 0;
    SetAttitude_deg(state->pitch_deg, state->roll_deg, state->heading_deg);
    const KdVec3 world{state->vel_lon_met, state->vel_alt_met, state->vel_lat_met, 0.0};
    vel_craft_ft = TransformToBody(world) * kFeetPerMetre;
    vel_world_ft = TransformToWorld(vel_craft_ft);
    angRates_rad = KdVec3{state->pitchRate_local_deg * kRadPerDeg, state->yawRate_local_deg * kRadPerDeg,
                          state->rollRate_local_deg * kRadPerDeg, 0.0};
    SetElevator_pct(state->elevator_pct);
    SetAileron_pct(state->ailerons_pct);
    SetRudder_pct(state->rudder_pct);
    const double e = state->elevator_pct / 100.0;
    const double a = state->ailerons_pct / 100.0;
    elevator_rad = e * (state->elevator_pct > 0.0 ? g.elevator_up_limit : g.elevator_down_limit);
    // The first aileron (the right one) by the sign of the input, the other the opposite way.
    aileronRight_rad = a * (state->ailerons_pct > 0.0 ? g.aileron_up_limit : g.aileron_down_limit);
    aileronLeft_rad = -a * (state->ailerons_pct > 0.0 ? g.aileron_down_limit : g.aileron_up_limit);
    rudder_rad = state->rudder_pct / 100.0 * g.rudder_limit;
    cmdElevator_2E56 = elevator_rad;
    cmdAileronRight_2E5E = aileronRight_rad;
    cmdAileronLeft_2E66 = aileronLeft_rad;
    cmdRudder_2E6E = rudder_rad;
  } else {
    vel_craft_ft = KdVec3{0.0, 0.0, speed_mps * kFeetPerMetre, 0.0};
    SetPosition_met(position);
    QueryGround(0.0, true);
    double pitch_deg = 0.0;
    if (speed_mps == 0.0) {
      onGround = 1;
      settlePending = 1;
      groundInfoValid = 0;
      position.y = fm.staticCgHeight_ft * kMetresPerFoot + groundLevel_met;
      SetPosition_met(position);
      QueryGround(0.0, true);
      pitch_deg = fm.staticPitch_rad / kRadPerDeg;
    } else {
      onGround = 0;
      pitch_deg = -fm.SolveLiftEqn(position.y, currWeight_lbs, speed_mps);
    }
    SetAttitude_deg(pitch_deg, 0.0, heading);
  }

  InitStartState(true);

  const bool standing = onGround != 0;
  if (standing) {
    SetGearExtension(2);
    InitEngines(1, 1, 0);
    parkingBrake = 0x7FFF;
    hostValue_08FB = 0.0;
    if (fm.tailWheelLockFlag) tailWheelLocked = 1;
  } else {
    SetGearExtension(1);
    InitEngines(3, 1, 0);
    if (state && IsSet(state->throttles_pct))
      SetAllThrottles_pct(state->throttles_pct);
    else
      AirLaunch(trueAirspeed_fps * kMetresPerFoot, GetPosition_met().y);
    brakeLeft = brakeRight = 0.0;
    parkingBrake = 0;
  }
  cpDamage_frac.assign(FDContactPoints_0ACF.size(), 0.0);
  playerHasControls = isPlayer = isPlayerArg ? 1 : 0;
  if (!(isPlayerArg && standing)) SetEnginesRunning();
}

void FlightData::SetupAirshipConditions(const AirUnitRecord* /*aircraftRecord*/, double speed_mps,
                                        const KdVec3& position_met, double heading, double fuel_frac,
                                        bool isPlayerArg) {
  CheckFlightModelValues();
  const FlightModel& fm = *flightModel;
  playerHasControls = isPlayer = 1;
  KdVec3 position = position_met;
  const double minimum = Terrain(MaxTerrainHeightNear_met(position, kAirshipTerrainRadius_met)) +
                         SettingOr(SimulationXML().ai.MIN_AGL_airship_met, 75.0);
  position.y = std::max(position.y, minimum);
  subSteps = 2;
  InitFuelTanks();
  InitMassFromFlightModel();
  SetFuelLoad(fuel_frac, 0);
  CalcMassProperties();

  const double hull = fm.xfm && IsSet(fm.xfm->layout.length_ft) ? fm.xfm->layout.length_ft : 0.0;
  const double cell = hull * 0.9 / 8.0;
  static constexpr int32_t kCellSystems[8] = {35, 72, 32, 30, 23, 25, 71, 28};
  airshipCells.clear();
  for (int i = 0; i < 8; ++i)
    airshipCells.push_back(AirshipCell{kCellSystems[i], (3.5 - i) * cell, 1.0, 0.0, 0.0});

  vel_craft_ft = KdVec3{0.0, 0.0, speed_mps * kFeetPerMetre, 0.0};
  SetPosition_met(position);
  QueryGround(0.0, true);
  onGround = 0;
  settlePending = 0;
  SetAttitude_deg(0.0, 0.0, heading);

  InitStartState(false);

  if (speed_mps != 0.0) {
    InitEngines(3, 1, 0);
    AirLaunch(trueAirspeed_fps * kMetresPerFoot, GetPosition_met().y);
  } else {
    SetGearExtension(1);
    InitEngines(1, 1, 0);
  }
  cpDamage_frac.assign(FDContactPoints_0ACF.size(), 0.0);
  playerHasControls = isPlayer = isPlayerArg ? 1 : 0;
  SetEnginesRunning();
}

// ---------------------------------------------------------------------------------------------
// The aircraft's set-up

namespace {

// The leader's position plus the offset turned by the heading of `leg` (east, north).
KdVec3 FormationSlotPosition(const KdVec3& position, const KdVec3& leg, const KdVec3& offset) {
  const double h = std::atan2(leg.x, leg.z);
  const double c = std::cos(h);
  const double s = std::sin(h);
  return KdVec3{position.x + offset.x * c + offset.z * s, position.y + offset.y,
                position.z - offset.x * s + offset.z * c, position.w};
}

// Unit value, else formation value, else the default; a present value is clamped.
double PickPercent(double unit, double formation, double fallback, double low, double high) {
  const double value = IsSet(unit) ? unit : (IsSet(formation) ? formation : kUnsetDouble);
  return value == kUnsetDouble ? fallback : std::clamp(value, low, high);
}

struct DrumStock {
  const char* type;
  int32_t rounds;
  int32_t spares;
};
constexpr DrumStock kDrumStock[] = {
    {"Se5a", 97, 3},
    {"Nieuport 23_Lewis", 97, 3},
    {"Nieuport_N24_Bis_Lewis", 97, 3},
    {"Nieuport_N24_Lewis", 97, 3},
    {"Morane_N", 97, 3},
    {"Bris_Scout_A", 97, 4},
    {"DH2_m16", 97, 4},
    {"dh2", 97, 4},
    {"Nieuport_N27_Lewis", 97, 4},
    {"se5a-viper", 97, 4},
    {"Nieuport 17_lewis", 97, 2},
    {"Nieuport17", 97, 2},  // the installation's Nieuport 17, its Lewis on the wing mount
    {"FE2b", 97, 4},        // the installation's F.E.2b, its observer's Lewis on the flexible mount
    {"Nieuport_N17_Bis", 97, 2},
    {"Se5", 97, 2},
    {"Nieuport_N11", 97, 1},
    {"Nieuport_N16", 97, 1},
    {"RAF_BE2c_HD", 47, 6},
    {"Nieuport_10C1", 47, 2},
    {"Nieuport_N27", 47, 2},
};

// English, German side, French side (Windows-1252 bytes).
constexpr const char* kNameTable[][3] = {
    {"German Airman", "Deutscher Flieger", "Aviateur Allemand"},
    {"French Airman", "Franz\xF6sischer Flieger",
     "Aviateur Fran\xE7"
     "ais"},
    {"British Airman", "Englischer Flieger", "Aviateur Anglais"},
    {"American Airman", "Amerikanisch Flieger", "Aviateur Am\xE9ricain"},
    {"Canadian Airman", "Kanadischer Flieger", "Aviateur Canadien"},
    {"Australian Airman", "Australisches Flieger", "Aviateur Australien"},
    {"Belgium Airman", "Belgische Flieger", "Aviateur Belge"},
    {"Belgian Airman", "Belgische Flieger", "Aviateur Belge"},
    {"Italian Airman", "Italienische Flieger", "Aviateur Italien"},
    {"Commonwealth Airman", "Staatenbund Flieger", "Aviateur du Commonwealth"},
    {"Player", "Spieler", "Joueur"},
};

}  // namespace

void SetCockpitStock(const KdString& unitName) {
  KdString type = unitName;
  type.Replace("_QC1", "");
  type.Replace("_SQD", "");
  CockpitStock& stock = TheCockpitStock();
  for (const DrumStock& entry : kDrumStock) {
    if (type.Equals(entry.type, kNoCase)) {
      stock.lewisRoundsPerDrum = entry.rounds;
      stock.lewisSpareDrums = entry.spares;
      break;
    }
  }
  const PlayerEffectsRecord& effects = GlobalUIXML().playerEffects;
  if (effects.hasNoteBook.IsTrue()) stock.noteBookPages = 5;
  if (effects.hasCamera.IsTrue()) stock.cameraSparePlates = 5;
  if (effects.hasRadio.IsTrue()) stock.radioBatteryPct = 100;
}

KdString PilotDisplayName(const AirFormationRecord& formation, const AirUnitRecord& unit, bool player,
                          const CountryRecord* country) {
  KdString name;
  if (!formation.squadName.IsMissing()) name = name + formation.squadName + " ";
  if (!unit.pilotFirstName.IsMissing()) name = name + unit.pilotFirstName + " ";
  if (unit.pilotLastName.IsMissing()) {
    if (player) name = name + "Player";
  } else {
    name = name + unit.pilotLastName + " ";
  }
  if (name.IsEmpty() && country) name = country->FirstNames + " " + country->LastNames;
  return name.Trim();
}

KdString LocalisePilotName(const KdString& name, const KdString& playerCountry) {
  int column = 0;
  if (playerCountry.Equals("Germany", kNoCase) || playerCountry.StartsWith("Austro_Hun", kNoCase))
    column = 1;
  else if (playerCountry.Equals("France", kNoCase) || playerCountry.StartsWith("Belg", kNoCase))
    column = 2;
  if (column == 0) return name;
  KdString text = name;
  for (const auto& row : kNameTable) text.Replace(row[0], row[column]);
  return text;
}

bool Aircraft::GetInitialPosition(Aircraft* aircraft, KdVec3& position_met, double& heading_deg,
                                  double& speed_mps) {
  AirFormationRecord& formation = *aircraft->afr;
  AirUnitRecord& unit = *aircraft->aur;
  const auto& waypoints = formation.route.waypoints;
  if (waypoints.empty()) {
    // A route without waypoints: stay where the aircraft is, heading north, standing.
    position_met = aircraft->GetPosition_met();
    heading_deg = 0.0;
    speed_mps = 0.0;
    return false;
  }
  const AirWaypointRecord& first = *waypoints[0];
  AirfieldMgr* fieldMgr = FieldsOf(formation).takeoffField;
  if (first.type == kWpTakeoff && fieldMgr == nullptr) {
    KdString text;
    text.Format("\tGetInitialPosition:\ttakeoff with fieldMgr==NULL\t0x%08X\t", aircraft->objectId);
    MissionLog().Exception(text + aircraft->name.c_str());
  }
  const bool timed = IsSet(unit.engineStartTime_secs) && IsSet(unit.takeoffTime_secs);
  if (fieldMgr && first.type == kWpTakeoff && unit.takeoffSlot >= 0 && unit.takeoffSlot != kUnsetInt &&
      unit.takeoffQueuePos >= 0 && unit.takeoffQueuePos != kUnsetInt &&
      (IsSet(first.outerDistance_met) || timed)) {
    position_met = unit.takeoffPos_met;
    const AircraftServices& services = TheAircraftServices();
    heading_deg = services.takeoffHeading_deg ? services.takeoffHeading_deg(fieldMgr) : 0.0;
    speed_mps = 0.0;
    return true;
  }
  const FlightModel* fm = nullptr;
  if (aircraft->fd) fm = aircraft->fd->flightModel;
  if (first.type == kWpStop || fm == nullptr) {
    speed_mps = 0.0;
  } else {
    const double weight = aircraft->fd->currWeight_lbs > 0.0
                              ? aircraft->fd->currWeight_lbs
                              : (fm->weights ? fm->weights->lightWeight_lbs : 0.0);
    speed_mps = fm->SpeedAtPercent_mps(IsSet(first.speed_pct) ? first.speed_pct : 0.0, first.alt_met, weight);
  }
  KdVec3 leg{0.0, 0.0, 1.0, 0.0};
  if (waypoints.size() > 1) leg = waypoints[1]->position - first.position;
  heading_deg = std::atan2(leg.x, leg.z) * 180.0 / std::numbers::pi;
  position_met = aircraft->unitIndex == 0 ? first.position
                                          : FormationSlotPosition(first.position, leg, unit.formationOffset);
  return false;
}

bool Aircraft::Init(Aircraft* aircraft, AirFormationRecord* formation, AirUnitRecord* unit,
                    int32_t unitIndex) {
  unit->currentFormation = formation;
  aircraft->aur = unit;
  aircraft->afr = formation;
  aircraft->unitIndex = unitIndex;
  aircraft->countryIndex = GlobalCountryXML().FindCountryIndex(formation->country);

  KdVec3 position;
  double heading = 0.0;
  double speed = 0.0;
  const bool onSlot = GetInitialPosition(aircraft, position, heading, speed);
  const bool player = unit->isPlayer.IsTrue();
  FlightData& fd = *aircraft->fd;
  AircraftServices& services = TheAircraftServices();
  if (services.setFlightModelRealism) services.setFlightModelRealism(fd, player ? -1 : 0);

  if (aircraft->gunManager) {
    const double ammoPct = PickPercent(unit->ammo_pct, formation->ammo_pct, 100.0, 0.0, 100.0);
    // The host's gun option for the aircraft: the player's unlimited-weapons choice, which the
    // realism set-up above copied from the host's pilot record.
    aircraft->gunManager->LoadGuns(ammoPct, player ? fd.unlimitedWeapons : 0);
  }
  aircraft->payloadIndex =
      unit->payload != kUnsetInt ? unit->payload : (formation->payload != kUnsetInt ? formation->payload : 0);
  if (services.payloadAttach)
    aircraft->payloadAttached = services.payloadAttach(*aircraft, aircraft->payloadIndex);
  const double fuelFrac = PickPercent(unit->fuel_pct, formation->fuel_pct, 100.0, 5.0, 100.0) / 100.0;
  if (services.refreshPayload) services.refreshPayload(*aircraft);
  if (aircraft->IsPlayer()) SetCockpitStock(KdString(aircraft->name.c_str()));

  if (fd.flightModel && fd.flightModel->isAirship)
    fd.SetupAirshipConditions(unit, speed, position, heading, fuelFrac, player);
  else
    fd.SetupFlightConditions(unit, speed, position, heading, fuelFrac, player, onSlot);

  KdString line;
  line.Format("\t%f\tAircraft::Init\t%s\t0x%08X\t%s", TheObjectWorld().gameClock, aircraft->name.c_str(),
              aircraft->objectId, aircraft->IsPlayer() ? "player" : "ai");
  MissionLog().Write(line.CStr());

  if (services.refreshPayload) services.refreshPayload(*aircraft);
  fd.CalcMassProperties();
  if (fd.flightModel) {
    const double alt = fd.GetPosition_met().y;
    const double tas = fd.trueAirspeed_fps * kMetresPerFoot;
    fd.flightModel->MakeEnvelopeWeightsWithDive(fd.envWeights, fd.envWeightsDive, alt, tas,
                                                fd.currWeight_lbs);
    fd.speed75_mps = fd.flightModel->SpeedAtPercentFromWeights(75.0, alt, fd.currWeight_lbs, fd.envWeights);
    fd.turnRateFactor = fd.flightModel->TurnRateFactorFromWeights(fd.envWeightsDive);
  }
  if (DamageData* damage = aircraft->GetDamageData())
    damage->damageMultiplier = aircraft->IsInvincible() ? 0.0f : 1.0f;
  aircraft->SyncHostObject();

  const CountryRecord* country = GlobalCountryXML().CountryAt(aircraft->countryIndex);
  const UnitDefinition* figure = nullptr;
  if (country && !country->PilotModel.IsMissing() && !country->PilotModel.IsEmpty())
    figure = FindUnitDataVehicle(country->PilotModel.CStr());
  aircraft->HostCall(figure);

  KdString name = PilotDisplayName(*formation, *unit, player, country);
  const AirFormationRecord* playerFormation = GlobalMissionXML().FindPlayerFormation();
  if (playerFormation) name = LocalisePilotName(name, playerFormation->country);
  aircraft->pilotName = name.CStr();

  if (player) {
    if (XdpBuild()) {
      aircraft->SetupPlayerSounds();
    } else if (HostObjects* host = Hosts().objects) {
      host->LoadPlayerSounds("", "");
    }
  }
  return true;
}

void Aircraft::SetupPlayerSounds() {
  if (!XdpBuild()) MissionLog().Exception("build error in Aircraft::SetupPlayerSounds");
  const std::string cfg = unitData ? unitData->aircraft.soundCfg : std::string();
  // The sound configuration lies in <unit folder>\sound\sound.cfg: the last two folders name the
  // aircraft's type folder and its sound folder.
  std::vector<std::string> folders;
  std::string part;
  // Every part before the last separator is a folder; the file name after it is not.
  for (char c : cfg) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) folders.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  const std::string typeFolder = folders.size() >= 2 ? folders[folders.size() - 2] : std::string();
  const std::string soundFolder = folders.empty() ? std::string() : folders.back();
  std::string path = ".\\aircraft\\" + typeFolder + "\\" + soundFolder;
  path = path.substr(0, 255);
  std::string soundPath = (path + "\\sound").substr(0, 255);
  if (HostObjects* host = Hosts().objects) host->LoadPlayerSounds(path.c_str(), soundPath.c_str());
}

// ---------------------------------------------------------------------------------------------

void RegisterAircraftMakers() {
  TheWorldObjectMakers().balloon = [](GlobalLayerUnit* unit) -> WorldObject* {
    return Balloon::Factory(unit);
  };
  MissionPrepServices& prep = TheMissionPrepServices();
  prep.makeAircraft = [](AirFormationRecord& /*formation*/, AirUnitRecord& unit) -> WorldObject* {
    return Aircraft::Factory(&unit);
  };
  prep.initAircraft = [](WorldObject* object, AirFormationRecord& formation, AirUnitRecord& unit, int index) {
    Aircraft* aircraft = CAST::isaAircraft(object) ? static_cast<Aircraft*>(object) : nullptr;
    return aircraft != nullptr && Aircraft::Init(aircraft, &formation, &unit, index);
  };
  AircraftServices& services = TheAircraftServices();
  services.findAirfield = [](Aircraft& aircraft, int32_t country, const KdVec3& position, double radius,
                             const char* caller) {
    return FindAirfield(country, position, radius, KdString(caller ? caller : ""),
                        AirfieldKindForAircraft(aircraft));
  };
  services.takeoffHeading_deg = [](AirfieldMgr* field) { return field ? field->GetHeading_deg() : 0.0; };
  WireAircraftPayload();
  services.checkSceneryContacts = [](Aircraft& aircraft) {
    if (aircraft.fd) CheckContactPointsAgainstScenery(*aircraft.fd, &aircraft);
  };
  // The other object's boxes are its model's box table, read with the unit; an object without a
  // model file has none.
  services.checkObjectContact = [](Aircraft& aircraft, WorldObject& other) {
    if (aircraft.fd == nullptr) return false;
    const UnitDefinition* unit = other.unitData;
    const bool table = unit && unit->ModelImageOf() != nullptr;
    return CheckContactPointsAgainstObject(*aircraft.fd, &aircraft, other, table ? &unit->boxTable : nullptr);
  };
  // The host's own routines after the aircraft is placed on the ground, and in place of damage
  // for an invincible player's collision (the amount in the routine's time argument).
  TheContactHooks().aircraftPlaced = [](FlightData& fd) {
    HostContactCall(fd, kHostAircraftPlaced, -1, 0.0);
  };
  TheContactHooks().invincibleCollision = [](FlightData& fd, double amount) {
    HostContactCall(fd, kHostInvincibleCollision, -1, amount);
  };
  // The contact stage knows only the flight data: its owner is found by object id.
  TheContactHooks().checkSceneryContacts = [](FlightData& fd) {
    const WorldObject* self = TheObjectWorld().GetObjectByID(static_cast<uint32_t>(fd.ownerID));
    if (self) CheckSceneryContacts(fd, self, TheScenery());
  };
  TheMissionServices().makeFormationAI = [](AirFormationRecord& formation) {
    return AI_FormationFactory(formation);
  };
}

}  // namespace vrt
