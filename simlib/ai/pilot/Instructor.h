// The instructor of an AI pilot and its checklist lines. Each checklist item (brakes, tail wheel,
// flaps, gear, engines, throttle, emergency power, altitude, pitch, heading, speed) has two duties
// in one call: when the AI pilot is in control it carries the item out on the aircraft, and when
// asked to say it, it adds the matching line with the player's key to the instructor's lines of
// this think. So the same call flies an AI aircraft and coaches the player through the same step.
// Items whose condition is already met do nothing and say nothing.
//
// The instructor here keeps only the lines; the response texts, urgent messages and condition
// monitor belong to the player interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;
class AP_ControllerSet;
class AP_Descent;
class FlightData;

// A timed warning for the player: its kind (1 to 19), its priority (1 warning, 2 serious, 3
// fatal), when it was added or last replaced and how long it lives (real seconds), a name and a
// value for its text.
struct UrgentMessage {
  int32_t id = 0;
  int32_t priority = 0;
  double addedTime_secs = 0.0;
  double duration_secs = 0.0;
  KdString text1;
  KdString text2;
};

// The words shown for an urgent message, by its id and priority.
KdString UrgentMessageText(const UrgentMessage& message);

// The channel through which the library talks to the player of an aircraft: instructor lines
// written afresh on every think, responses to the player's commands and timed urgent warnings.
// Every time here is real time (`PilotServices::realTime`), so time compression does not shorten
// a message's life.
class AI_Instructor {
 public:
  // Before the tactic thinks: no guide point, no lines of this think yet.
  void BeginStep();
  void Reset() { BeginStep(); }
  void AddInstructorText(const KdString& text) { pendingLines.push_back(text); }
  // The only response line.
  void SetResponseText(const KdString& text);
  // Appended as the newest response; an equal one (letter case ignored) goes first.
  void AddResponseText(const KdString& text);
  // A duration of `kUnsetDouble` lives 5 s, any other at least 1 s. A message of an id already
  // in the list replaces it (and moves to the end) unless its priority is lower.
  void AddUrgentMessage(int32_t id, int32_t priority, double duration_secs,
                        const KdString& text1 = KdString(), const KdString& text2 = KdString());
  // Once a frame, with the frame's time in real seconds: at most once a second the shown lines
  // take over what the last think wrote; responses go after 10 s; urgent messages go from the
  // front once they have lived their time.
  void Update(double frameTime_secs);
  // The condition monitor, every think of every aircraft: existing damage worsens, leaks and the
  // rotary engine show and sound, and the player's aircraft raises its warnings.
  void MonitorAircraft(Aircraft& aircraft);

  KdVec3 guidePoint;
  double lastShiftTime = 0.0;
  std::vector<KdString> pendingLines;
  std::vector<KdString> shownLines;
  std::vector<KdString> responseTexts;
  std::vector<double> responseTimes;
  std::vector<UrgentMessage> urgentMessages;
  double lowFuelThreshold_pct = 25.0;
  double lowFuelStep_pct = 5.0;
  bool fuelCheckArmed = false;
  int32_t aiBlipCountdown = 0, aiBlipBurst = 0;
  int32_t playerBlipCountdown = 0, playerBlipBurst = 0;

 private:
  void MonitorPlayer(Aircraft& aircraft);
  void RotaryBlip(Aircraft& aircraft, int32_t& countdown, int32_t& burst, const char* sound);
};

// What the checklist items act on and speak through.
struct ChecklistPilot {
  Aircraft* aircraft = nullptr;  // its present altitude, attitude, heading and speed; commands
  FlightData* fd = nullptr;
  AP_ControllerSet* set = nullptr;
  AI_Instructor* instructor = nullptr;
  // Always set for AI aircraft; for the player's aircraft only while its AI pilot flies it.
  bool aiInControl = true;
  // Whether anyone sees the checklist lines: the player's aircraft only; the lines of the others
  // are not made.
  bool heard = true;
  // The key name bound to a host command id; empty (or no lookup) when none is bound.
  std::function<std::string(int32_t commandId)> keyName;
};

// Whether a line said with `say` reaches the pilot's checklist.
inline bool Heard(const ChecklistPilot& pilot, bool say) { return say && pilot.heard && pilot.instructor; }

// Host command ids of the key hints and actions.
inline constexpr int32_t kCmdParkingBrake = 0x1005A;
inline constexpr int32_t kCmdWheelBrakes = 0x1002B;
inline constexpr int32_t kCmdLeftBrake = 0x10056;
inline constexpr int32_t kCmdRightBrake = 0x10057;
inline constexpr int32_t kCmdTailWheelLock = 0x101D6;
inline constexpr int32_t kCmdFlapsExtend = 0x1005D;
inline constexpr int32_t kCmdFlapsRetract = 0x1005E;
inline constexpr int32_t kCmdGearDown = 0x10123;
inline constexpr int32_t kCmdGearUp = 0x10122;
inline constexpr int32_t kCmdGearToggle = 0x10025;
inline constexpr int32_t kCmdGearPump = 0x10078;
inline constexpr int32_t kCmdEngineAutoStart = 0x10132;
inline constexpr int32_t kCmdEngineStop = 0x101C7;
inline constexpr int32_t kCmdEmergencyPower = 0x10130;

// " - Press <key>" for the key bound to the command; empty when none is.
KdString KeyHint(const ChecklistPilot& pilot, int32_t commandId);
// "Engine" / "engine" for fewer than two engines, else "Engines" / "engines".
KdString EngineWordCapital(const FlightData& fd);
KdString EngineWord(const FlightData& fd);
// The aircraft type's name for its engine-start sound: its skin-slot suffixes removed, the
// Nieuport names joined by an underscore.
KdString EngineSoundTypeName(const KdString& modelName);

void InstructReleaseParkingBrake(ChecklistPilot& pilot, bool say);
void InstructReleaseWheelBrakes(ChecklistPilot& pilot, bool say);
void InstructApplyWheelBrakes(ChecklistPilot& pilot, bool say);
void InstructLockTailWheel(ChecklistPilot& pilot, bool say);
void InstructSetFlaps(ChecklistPilot& pilot, double fraction, bool say);
void InstructExtendGear(ChecklistPilot& pilot, bool say);
void InstructRetractGear(ChecklistPilot& pilot, bool say);
// True when every engine runs (an airship's wrecked engines left out); otherwise starts the
// first stopped one and answers false.
bool InstructStartEngines(ChecklistPilot& pilot, bool say, bool restart);
void InstructStopEngines(ChecklistPilot& pilot, bool say);
void InstructEngineIdle(ChecklistPilot& pilot, bool say);
void InstructFullThrottle(ChecklistPilot& pilot, bool say);
void InstructSetThrottle(ChecklistPilot& pilot, double percent, bool say);
void InstructEmergencyPowerOn(ChecklistPilot& pilot, bool say);
void InstructEmergencyPowerOff(ChecklistPilot& pilot, bool say);
// `rateBias_mps` is added to the altitude loop's measured rate of climb (see SteepDescentBias_mps).
void InstructAltitude(ChecklistPilot& pilot, double altitude_met, bool descentRampIn, double effort, bool say,
                      double rateBias_mps = 0.0);

// A pilot whose wounds bleed has minutes to live: he comes down toward his field at this rate,
// some 2,000 ft a minute, the steep descent of a machine put nose down with its engine throttled
// back, well short of a dive that would overspeed it. The altitude loop's own rate from height
// (3-5 m/s) took a pilot wounded at 3000 m ten minutes to come down, and he bled to death on the
// way or circling over his field.
inline constexpr double kBleedingDescent_mps = 10.0;
// The altitude loop's rate bias that brings an aircraft `above_met` over its target down at
// `rate_mps` while it is the descent loop's limit or more above it, easing in proportion to the
// height left below that, so that it levels off at its target as the loop does; none where the
// loop's own rate, as its last step gave it, is as steep already.
double SteepDescentBias_mps(const AP_Descent& loop, double above_met, double rate_mps);
void InstructPitch(ChecklistPilot& pilot, double pitch_deg, double effort, bool say);
void InstructHeading(ChecklistPilot& pilot, double heading_deg, double effort, bool rudderMode,
                     bool coordinate, bool say);
void InstructSpeed(ChecklistPilot& pilot, double speed_mps, double effort, bool say);

}  // namespace vrt
