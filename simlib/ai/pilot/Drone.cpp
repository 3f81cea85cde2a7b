// Mission drones: from a set time the pilot flies a fixed test pattern instead of its tactic; and
// the pilot's status texts.
#include <cmath>
#include <utility>

#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kMphPerMps = 2.23693181818182;
// How long the tail slide flies before it winds down.
constexpr double kTailSlideSecs = 60.0;

// The values that the first aircraft of a mission to fly a drone of the kind captures for all.
struct SharedDroneValues {
  bool loopDive = true;
  double targetStart = kUnsetDouble, targetAlt_met = kUnsetDouble;
  double vectorAlt_met = kUnsetDouble, vectorHeading_deg = kUnsetDouble;
};
SharedDroneValues& Shared() { return CurrentLibraryState<SharedDroneValues>(); }

double MinAgl_met() {
  const double agl = SimulationXML().ai.MIN_AGL_met;
  return agl == kUnsetDouble ? 150.0 : agl;
}

void SetRealism(FlightData& fd, int32_t level) {
  if (const auto& set = TheAircraftServices().setFlightModelRealism) set(fd, level);
}

// The drones the fight flies: the gun pursuit and the manoeuvres flown alone.
bool IsFightDrone(int32_t type) {
  switch (type) {
    case kDronePursuit:
    case kDroneRecover:
    case kDroneRevUnder:
    case kDroneSideSlip:
    case kDroneSnap:
    case kDroneStagger:
    case kDroneStall:
    case kDroneVirage:
    case kDroneVrille:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ResetDroneValuesForMission() { Shared() = SharedDroneValues{}; }

bool DroneTypeIsFlown(int32_t type) {
  switch (type) {
    case kDroneIcarus:
    case kDroneLevel:
    case kDroneLoop:
    case kDroneMaxRudder:
    case kDronePitch:
    case kDroneRollAndStall:
    case kDroneTailSlide:
    case kDroneTarget:
    case kDroneVector:
      return true;
    default:
      return IsFightDrone(type) && ThePilotServices().flyFightDrone != nullptr;
  }
}

AirUnitDroneRecord* FullAIPilot::DroneRecord() const {
  return aircraft && aircraft->aur ? &aircraft->aur->drone : nullptr;
}

void FullAIPilot::LevelWings() {
  autopilot->rollLoop.SetDesiredRoll(0.0);
  autopilot->coordination.Engage(false);
}

void FullAIPilot::SetDesiredPitch(double pitch_deg) { autopilot->pitchLoop.SetDesiredPitch(pitch_deg); }

bool FullAIPilot::Drone() {
  AirUnitDroneRecord* r = DroneRecord();
  if (!r || r->type == kDroneMissing) return false;
  const double t = TheObjectWorld().gameClock;
  if (r->start_secs > t) return false;
  if (droneEndTime > 0 && t > droneEndTime) return false;
  if (!DroneTypeIsFlown(r->type)) {
    // The mission check refuses the broken types; without the fight its drones are not flown.
    // Either way the aircraft flies its tactic, with one line per aircraft.
    if (!unflownDroneReported) {
      unflownDroneReported = true;
      MissionLog().Error(KdString("AIPilot::Drone: drone type '") + DroneTypeToText(r->type) +
                         "' is not flown; the aircraft flies its tactic");
    }
    return false;
  }
  if (!droneStarted) {
    droneStarted = true;
    DroneStart(r->type);
  }
  if (droneEndTime == 0) {
    DroneFly(r->type, t);
    if (droneEndTime > 0) return false;
  }
  if (t < droneEndTime) {
    FlightData& fd = *aircraft->fd;
    SetRealism(fd, 0);
    InstructStartEngines();
    groundAvoidance.enabled = true;
    SetDesiredPitch(0.0);
    LevelWings();
    autopilot->speed.SetDesiredSpeed(SpeedAtPercent_mps(fd, 50.0));
  }
  return true;
}

void FullAIPilot::DroneStart(int32_t type) {
  FlightData& fd = *aircraft->fd;
  AirUnitDroneRecord& r = *DroneRecord();
  const double t = TheObjectWorld().gameClock;
  if (IsFightDrone(type)) {
    // A drone the fight refuses (its error line written) winds down at once.
    if (!ThePilotServices().startFightDrone(*this, type)) droneEndTime = t + 2.0;
    return;
  }
  switch (type) {
    case kDroneIcarus:
    case kDroneLoop:
    case kDroneMaxRudder:
      SetRealism(fd, 2);
      break;
    case kDroneLevel:
      droneAlt_met = aircraft->GetAltitude_met();
      droneHeading_deg = aircraft->GetHeading_deg();
      droneSpeed_mps = fd.trueAirspeed_fps * kMetresPerFoot;
      droneEffort = 0.25;
      break;
    case kDroneRollAndStall:
      SetRealism(fd, 2);
      r.duration_secs = 0;
      break;
    case kDroneTailSlide:
      // The slide has no end of its own: it winds down after a fixed time.
      SetRealism(fd, 2);
      r.duration_secs = t + kTailSlideSecs;
      droneHeldAlt_met = aircraft->GetAltitude_met();
      break;
    default:
      break;
  }
}

void FullAIPilot::DroneFly(int32_t type, double t) {
  FlightData& fd = *aircraft->fd;
  AirUnitDroneRecord& r = *DroneRecord();
  AP_ControllerSet& ap = *autopilot;
  SharedDroneValues& shared = Shared();
  if (IsFightDrone(type)) {
    if (ThePilotServices().flyFightDrone(*this, type)) return;
    // A manoeuvre must end with the aircraft given back the AI flight model; one that did not
    // is reported and mended here rather than ending the flight.
    if (fd.fmRealism != 1) {
      MissionLog().Error(KdString("Drone:: ") + DroneTypeToText(type) +
                         " completed without resetting the flight model; reset here");
      SetRealism(fd, 0);
    }
    droneEndTime = t + 2.0;
    return;
  }
  switch (type) {
    case kDroneIcarus:
      ap.alpha.SetDesiredAlpha(fd.flightModel ? fd.flightModel->stallAlpha_deg : 0.0, 0.2,
                               -3.4028234663852886e38);
      LevelWings();
      ap.SetThrottle(100.0);
      break;
    case kDroneLevel: {
      const double floor = fd.groundLevel_met + MinAgl_met();
      ap.altitude.SetDesiredAltitude(std::max(droneAlt_met, floor), droneEffort, 0.0);
      ap.heading.SetDesiredHeading(droneHeading_deg, droneEffort, false, true);
      ap.speed.SetDesiredSpeed(droneSpeed_mps);
      if (droneEffort < 1.0) droneEffort += 0.05;
      break;
    }
    case kDroneLoop:
      if (shared.loopDive) {
        SetDesiredPitch(45.0);
        LevelWings();
        ap.SetThrottle(100.0);
        if (aircraft->GetSpeed_mps() * kMphPerMps > 130.0) shared.loopDive = false;
      } else {
        ap.SetElevator(100.0, 50.0);
        ap.SetAilerons(0.0, 100.0);
        ap.SetRudder(0.0, 100.0);
        ap.SetThrottle(100.0);
      }
      break;
    case kDroneMaxRudder:
      ap.SetRudder(r.turnLeft.IsTrue() ? -100.0 : 100.0, 100.0);
      ap.rollLoop.SetDesiredRoll(0.0);
      break;
    case kDronePitch:
      SetDesiredPitch(15.0);
      if (t < 70.0)
        ap.SetThrottle(100.0);
      else if (t == 70.0)
        ap.CloseThrottle();
      groundAvoidance.enabled = false;
      LevelWings();
      break;
    case kDroneRollAndStall:
    case kDroneTailSlide:
      if (type == kDroneRollAndStall) {
        ap.coordination.Engage(false);
        ap.rollLoop.SetDesiredRoll(r.turnLeft.IsTrue() ? 80.0 : -80.0);
        if (std::fabs(ap.roll()) > 40.0) {
          ap.SetElevator(100.0, 25.0);
          if (Elevator_pct(fd) == 100.0 && r.duration_secs == 0) r.duration_secs = t + 99.0;
        }
        ap.SetThrottle(100.0);
      } else {
        ap.CloseThrottle();
        LevelWings();
        SetDesiredPitch(CalcPitchToAltitude_deg(droneHeldAlt_met, fd));
      }
      if (r.duration_secs != 0 && r.duration_secs <= t) droneEndTime = t + 2.0;
      break;
    case kDroneTarget: {
      if (shared.targetStart == kUnsetDouble) {
        shared.targetAlt_met = aircraft->GetAltitude_met();
        shared.targetStart = t;
      }
      const double e = t - shared.targetStart;
      const double bank = e < 10    ? -30
                          : e < 50  ? -40
                          : e < 70  ? 60
                          : e < 80  ? -70
                          : e < 90  ? 60
                          : e < 150 ? -50
                                    : 0;
      ap.coordination.Engage(false);
      ap.rollLoop.SetDesiredRoll(bank);
      ap.altitude.SetDesiredAltitude(shared.targetAlt_met, 1.0, 0.0);
      break;
    }
    case kDroneVector:
      if (shared.vectorAlt_met == kUnsetDouble) {
        shared.vectorAlt_met = aircraft->GetAltitude_met();
        shared.vectorHeading_deg = aircraft->GetHeading_deg();
      }
      ap.vector.SetVector(CalcPitchToAltitude_deg(shared.vectorAlt_met, fd), shared.vectorHeading_deg, false,
                          false, false);
      ap.speed.SetDesiredSpeed(SpeedAtPercent_mps(fd, 5.0));
      break;
    default:
      break;
  }
}

KdString FullAIPilot::DroneStateText() const {
  KdString text = "drone|";
  if (droneEndTime > 0) return text + "cleanup";
  const AirUnitDroneRecord* r = DroneRecord();
  switch (r ? r->type : kDroneMissing) {
    case kDroneLoop:
      return text + "loop";
    case kDronePitch:
      return text + "pitch";
    case kDronePursuit:
      return text + "pursuit";
    case kDroneVector:
      return text + "vector";
    default:
      // The manoeuvres flown alone show their state.
      return r && IsFightDrone(r->type) && ThePilotServices().fightDroneText
                 ? text + ThePilotServices().fightDroneText(*this)
                 : text;
  }
}

KdString FullAIPilot::StatusText() const {
  KdString text = aircraft && aircraft->IsPlayer() ? "pl|" : "";
  if (isDrone) return text + DroneStateText();
  return text + (tactic ? tactic->Name() : KdString("dunno"));
}

KdString FullAIPilot::FriendlyStatusText() const {
  if (isDrone) return DroneStateText();
  return tactic ? tactic->FriendlyName() : KdString("");
}

}  // namespace vrt
