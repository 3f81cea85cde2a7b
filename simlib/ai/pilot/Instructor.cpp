#include "simlib/ai/pilot/Instructor.h"

#include <algorithm>
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/pilot/SharedRecords.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt {

namespace {

constexpr const char* kDegreeSign = "\xB0";  // Windows-1252
constexpr int32_t kActionGearDown = 65827;
constexpr int32_t kActionGearUp = 65826;
constexpr int32_t kActionEmergencyPower = 65840;
// A brake moves by this much per think.
constexpr double kBrakeStep = 0.15;

void Say(ChecklistPilot& pilot, bool say, const KdString& line) {
  if (Heard(pilot, say)) pilot.instructor->AddInstructorText(line);
}

// The wheel-brake key, else the left and right brake keys.
KdString BrakeHint(const ChecklistPilot& pilot) {
  KdString hint = KeyHint(pilot, kCmdWheelBrakes);
  if (hint.IsEmpty()) hint = KeyHint(pilot, kCmdLeftBrake) + KeyHint(pilot, kCmdRightBrake);
  return hint;
}

// The number as the format gives it, a negative zero ("-0.0", "-0") without its sign.
KdString Number(double value, const char* format) {
  const KdString text(value, format);
  const char* c = text.CStr();
  if (*c != '-') return text;
  for (const char* d = c + 1; *d; ++d)
    if (*d != '0' && *d != '.') return text;
  return KdString(c + 1);
}

double PresentAltitude(const ChecklistPilot& p) { return p.aircraft ? p.aircraft->GetAltitude_met() : 0.0; }
double PresentPitch(const ChecklistPilot& p) { return p.aircraft ? p.aircraft->GetPitch_deg() : 0.0; }
double PresentHeading(const ChecklistPilot& p) { return p.aircraft ? p.aircraft->GetHeading_deg() : 0.0; }
double PresentSpeed(const ChecklistPilot& p) { return p.aircraft ? p.aircraft->GetSpeed_mps() : 0.0; }

void HostCommand(const ChecklistPilot& p, int32_t command) {
  if (HostObjects* host = Hosts().objects)
    host->AircraftCommand(p.aircraft ? p.aircraft->objectId : 0, command, 0, 0);
}

}  // namespace

// ---- The instructor's lines.

void AI_Instructor::BeginStep() {
  guidePoint = KdVec3{};
  pendingLines.clear();
}

// ---- Texts.

KdString KeyHint(const ChecklistPilot& pilot, int32_t commandId) {
  const std::string key = pilot.keyName ? pilot.keyName(commandId) : std::string();
  if (key.empty()) return KdString();
  return KdString(" - Press <") + key.c_str() + ">";
}

KdString EngineWordCapital(const FlightData& fd) { return EngineCount(fd) < 2 ? "Engine" : "Engines"; }
KdString EngineWord(const FlightData& fd) { return EngineCount(fd) < 2 ? "engine" : "engines"; }

KdString EngineSoundTypeName(const KdString& modelName) {
  KdString name = modelName;
  for (const char* suffix : {"_AC1", "_AC2", "_AC3", "_AC4", "_AC5", "_QC1", "_SQ1", "_SQ2", "_SQ3", "_SQ4"})
    name.Replace(suffix, "", 0, kNoCase);
  // "Nieuport 17_lewis" becomes "Nieuport_17_lewis" by the same replacement.
  for (const auto& [from, to] :
       {std::pair{"Nieuport 17", "Nieuport_17"}, std::pair{"Nieuport 23", "Nieuport_23"}})
    name.Replace(from, to, 0, kExactCase);
  return name;
}

// ---- Brakes and tail wheel.

void InstructReleaseParkingBrake(ChecklistPilot& p, bool say) {
  if (p.fd->parkingBrake == 0) return;
  if (p.aiInControl) p.fd->parkingBrake = 0;
  Say(p, say, KdString("Release parking brake") + KeyHint(p, kCmdParkingBrake));
}

void InstructReleaseWheelBrakes(ChecklistPilot& p, bool say) {
  InstructReleaseParkingBrake(p, true);
  FlightData& fd = *p.fd;
  if (!HasWheelBrakes(fd) || (fd.brakeLeft < 0.01 && fd.brakeRight < 0.01)) return;
  if (p.aiInControl) {
    fd.brakeLeft = std::max(fd.brakeLeft - kBrakeStep, 0.0);
    fd.brakeRight = fd.brakeLeft;
  }
  KdString hint = BrakeHint(p);
  hint.Replace("Press", "Release", 0, kNoCase);
  Say(p, say, KdString("Release wheel brakes") + hint);
}

void InstructApplyWheelBrakes(ChecklistPilot& p, bool say) {
  FlightData& fd = *p.fd;
  if (!HasWheelBrakes(fd) || (fd.brakeLeft > 0.99 && fd.brakeRight > 0.99)) return;
  if (p.aiInControl) {
    fd.brakeLeft = std::min(fd.brakeLeft + kBrakeStep, 1.0);
    fd.brakeRight = fd.brakeLeft;
    if (fd.brakeLeft > 0.99) fd.parkingBrake = 0;
  }
  Say(p, say, KdString("Apply wheel brakes") + BrakeHint(p));
}

void InstructLockTailWheel(ChecklistPilot& p, bool say) {
  const FlightModel* fm = p.fd->flightModel;
  if (!fm || !fm->hasTailWheel || !fm->tailWheelLockFlag || p.fd->tailWheelLocked) return;
  if (p.aiInControl) p.fd->tailWheelLocked = 1;
  Say(p, say, KdString("Lock tail wheel") + KeyHint(p, kCmdTailWheelLock));
}

// ---- Flaps and gear.

void InstructSetFlaps(ChecklistPilot& p, double fraction, bool say) {
  const FlightModel* fm = p.fd->flightModel;
  const AP_Flaps& flaps = p.set->flaps;
  if (!fm || !fm->hasFlaps || !flaps.flapsSystem) return;
  const int commanded = static_cast<int>(flaps.flapsSystem->positionCount * std::clamp(fraction, 0.0, 1.0));
  // The flaps stand where the loop last put them.
  const int present = flaps.allowedNotch;
  if (commanded > present && p.fd->trueAirspeed_fps * 0.3048 > fm->minFlapSpeed_mps) return;
  if (p.aiInControl) p.set->flaps.SetFlaps_frac(fraction);
  if (commanded > present)
    Say(p, say, KdString(commanded, "Extend flaps to position %d") + " " + KeyHint(p, kCmdFlapsExtend));
  else if (commanded < present)
    Say(p, say, KdString(commanded, "Retract flaps to position %d") + " " + KeyHint(p, kCmdFlapsRetract));
}

void InstructExtendGear(ChecklistPilot& p, bool say) {
  if (!CanExtendGear(*p.fd) || p.fd->gearExtension > 0.0) return;
  if (p.aiInControl) HostCommand(p, kActionGearDown);
  KdString line = "Extend landing gear";
  if (KdString hint = KeyHint(p, kCmdGearDown); !hint.IsEmpty())
    line = line + hint;
  else if (KdString toggle = KeyHint(p, kCmdGearToggle); !toggle.IsEmpty())
    line = KdString("Toggle landing gear down") + toggle;
  else if (KdString pump = KeyHint(p, kCmdGearPump); !pump.IsEmpty())
    line = KdString("Pump landing gear down") + pump;
  Say(p, say, line);
}

void InstructRetractGear(ChecklistPilot& p, bool say) {
  if (!HasRetractableGear(*p.fd) || p.fd->gearExtension < 1.0) return;
  if (p.aiInControl) HostCommand(p, kActionGearUp);
  KdString line = "Retract landing gear";
  if (KdString hint = KeyHint(p, kCmdGearUp); !hint.IsEmpty())
    line = line + hint;
  else if (KdString toggle = KeyHint(p, kCmdGearToggle); !toggle.IsEmpty())
    line = KdString("Toggle landing gear up") + toggle;
  Say(p, say, line);
}

// ---- Engines and throttle.

bool InstructStartEngines(ChecklistPilot& p, bool say, bool restart) {
  FlightData& fd = *p.fd;
  if (fd.engineStarting) {
    Say(p, say, EngineWordCapital(fd) + " " + (restart ? "restarting" : "starting"));
    return false;
  }
  const bool airship = fd.flightModel && fd.flightModel->isAirship;
  bool stopped = false;
  int running = 0;
  const int engines = EngineCount(fd);
  for (int i = 0; i < engines && !stopped; ++i) {
    if (fd.engineBlock[i].running) {
      ++running;
      continue;
    }
    // An airship flies on without a wrecked engine.
    if (airship && SystemDamage_frac(fd, 4 + i) > 0.93) continue;
    stopped = true;
  }
  if (!stopped) return running == engines;
  if (p.aiInControl) {
    ToggleEngineStart(fd);
    if (p.aircraft && !p.aircraft->IsPlayer() && p.aircraft->aur) {
      const KdString sound = KdString("AI_engine_start/") + EngineSoundTypeName(p.aircraft->aur->type);
      SendHudMessage(sound.CStr(), p.aircraft);
    }
  }
  Say(p, say, KdString(restart ? "Restart " : "Start ") + EngineWord(fd) + KeyHint(p, kCmdEngineAutoStart));
  return false;
}

void InstructStopEngines(ChecklistPilot& p, bool say) {
  if (!IsEngineStartingOrRunning(*p.fd)) return;
  if (p.aiInControl) p.set->CloseThrottle();
  Say(p, say, KdString("Stop ") + EngineWord(*p.fd) + KeyHint(p, kCmdEngineStop));
}

void InstructEngineIdle(ChecklistPilot& p, bool say) {
  if (p.aiInControl) p.set->SetThrottle(5.0);
  Say(p, say, "Maintain engine idle");
}

void InstructFullThrottle(ChecklistPilot& p, bool say) {
  if (p.aiInControl) p.set->SetThrottle(100.0);
  Say(p, say, "Full throttle");
}

void InstructSetThrottle(ChecklistPilot& p, double percent, bool say) {
  // The difference is taken before the throttle moves.
  const double d = Throttle_pct(*p.fd, 0) - percent;
  if (p.aiInControl) p.set->SetThrottle(percent);
  const KdString value = KdString(percent, "%.0f") + "%";
  if (d > 1.0)
    Say(p, say, KdString("Throttle down to ") + value);
  else if (d < -1.0)
    Say(p, say, KdString("Throttle up to ") + value);
  else
    Say(p, say, KdString("Maintain throttles ") + value);
}

void InstructEmergencyPowerOn(ChecklistPilot& p, bool say) {
  if (!HasWEP(*p.fd) || IsWEPEngaged(*p.fd)) return;
  if (p.aiInControl && p.aircraft) p.aircraft->ACCmd(kActionEmergencyPower, kInternalCommandMarker, 1);
  Say(p, say, KdString("Toggle emergency power on") + KeyHint(p, kCmdEmergencyPower));
}

void InstructEmergencyPowerOff(ChecklistPilot& p, bool say) {
  if (!HasWEP(*p.fd) || !IsWEPEngaged(*p.fd)) return;
  if (p.aiInControl && p.aircraft) p.aircraft->ACCmd(kActionEmergencyPower, kInternalCommandMarker, -1);
  Say(p, say, KdString("Toggle emergency power off") + KeyHint(p, kCmdEmergencyPower));
}

// ---- Altitude, pitch, heading and speed.

void InstructAltitude(ChecklistPilot& p, double altitude, bool descentRampIn, double effort, bool say,
                      double rateBias_mps) {
  const double d = PresentAltitude(p) - altitude;
  if (p.aiInControl) {
    p.set->ascent.altStallSafetyOn = true;
    p.set->descent.rampOn = descentRampIn;
    p.set->altitude.SetDesiredAltitude(altitude, effort, rateBias_mps);
  }
  if (!Heard(p, say)) return;
  const KdString text = AltitudeText(altitude);
  if (d > 5.0)
    Say(p, say, KdString("Descend to ") + text);
  else if (d < -5.0)
    Say(p, say, KdString("Ascend to ") + text);
  else
    Say(p, say, KdString("Maintain altitude ") + text);
}

double SteepDescentBias_mps(const AP_Descent& loop, double above_met, double rate_mps) {
  if (!(above_met > 0.0) || !(rate_mps > 0.0) || !(loop.DeltaLimitDown > 0.0) ||
      !(loop.altitudeRateGain < 0.0))
    return 0.0;
  // Steady, the loop's altitude term is balanced by its rate term: its own rate of descent is the
  // one over the other. The bias makes up the difference to the rate asked for.
  const double own_mps = std::max(loop.altitudeFactor / loop.altitudeRateGain, 0.0);
  const double wanted_mps = rate_mps * std::min(above_met / loop.DeltaLimitDown, 1.0);
  return std::max(wanted_mps - own_mps, 0.0);
}

void InstructPitch(ChecklistPilot& p, double pitch, double effort, bool say) {
  // Pitch is positive nose-down: above the target the nose must come up.
  const double d = PresentPitch(p) - pitch;
  if (p.aiInControl) {
    p.set->pitchLoop.SetDesiredPitch(pitch);
    p.set->pitchLoop.effort = effort;
    p.set->pitchLoop.stallSafetyOn = false;
  }
  if (!Heard(p, say)) return;
  const KdString text = Number(pitch, "%.1f") + kDegreeSign;
  if (d > 1.0)
    Say(p, say, KdString("Nose up to ") + text);
  else if (d < -1.0)
    Say(p, say, KdString("Nose down to ") + text);
  else
    Say(p, say, KdString("Maintain pitch ") + text);
}

void InstructHeading(ChecklistPilot& p, double heading, double effort, bool rudderMode, bool coordinate,
                     bool say) {
  const double d = WrapAngle180(PresentHeading(p) - heading);
  if (p.aiInControl) p.set->heading.SetDesiredHeading(heading, effort, rudderMode, coordinate);
  if (!Heard(p, say)) return;
  const KdString text = Number(heading, "%0.f") + kDegreeSign;
  if (d > 2.5)
    Say(p, say, KdString("Go left to heading ") + text);
  else if (d < -2.5)
    Say(p, say, KdString("Go right to heading ") + text);
  else
    Say(p, say, KdString("Maintain heading ") + text);
}

void InstructSpeed(ChecklistPilot& p, double speed, double effort, bool say) {
  const double present = PresentSpeed(p);
  if (p.aiInControl) {
    p.set->speed.SetDesiredSpeed(speed);
    p.set->speed.effort = effort;
  }
  if (!Heard(p, say)) return;
  const KdString text = SpeedText(speed);
  if (std::fabs(present - speed) < 1.0)
    Say(p, say, KdString("Maintain speed ") + text);
  else if (speed < present)
    Say(p, say, KdString("Slow to speed ") + text);
  else
    Say(p, say, KdString("Go to speed ") + text);
}

void SteerOrder::Apply(ChecklistPilot& pilot, double effort, bool rudderMode, bool coordinate,
                       bool say) const {
  InstructAltitude(pilot, altitude_met, altitudeFlag != 0, effort, say);
  InstructHeading(pilot, heading_deg, effort, rudderMode, coordinate, say);
  InstructSpeed(pilot, speed_mps, effort, say);
}

}  // namespace vrt
