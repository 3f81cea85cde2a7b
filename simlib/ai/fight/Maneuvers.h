// The settings the acts give the manoeuvres they start: the pursuit's lead, the virage's controls
// and targets, the goRound's and the chandelle's turn targets. The sources that fly them derive
// from these.
#pragma once

#include <cstdint>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/SharedRecords.h"
#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"

namespace vrt {

// The gun-aiming chase: the nose along the aim at the opponent with a lead, the altitude hold and
// a pitch floor near the ground, rate feed-forward from the gun sight's error while the guns
// bear, and a fast close or station-keeping behind. It never ends by itself.
class ManeuverPursuit : public ManeuverBase {
 public:
  ManeuverPursuit() : ManeuverBase(MVR_PURSUIT) {}
  void SetLead_secs(double lead) override {
    lead_secs = lead;
    standardLead = false;
  }
  void SetStandardLead() override { standardLead = true; }

  // The lead (the unset marker while the standard one is flown) and whether the standard one is.
  double lead_secs = kUnsetDouble;
  bool standardLead = true;
  // World time of the previous step and how long the steps have followed without a gap.
  double lastCall = -1.0e9, continuous_secs = 0.0;
  double chaseSpeed_mps = 0.0;
  // The opponent and the act of the present run of steps, with the world time and his range when
  // it began.
  const Aircraft* chased = nullptr;
  int32_t chasedAct = 0;
  double chasedSince_secs = 0.0, chasedFrom_met = 0.0;
  // The raw aim, after the altitude hold, after the low-altitude pitch floor, and as steered.
  SteerDirection aimVec, heldVec, limitedVec, steerVec;
  // The gun sight's errors (degrees, target right of and above the rounds' path), their rates
  // and the world time of the last sample; the feed-forward terms of the two loops.
  double prevBulletError_right_deg = 0.0, bulletError_right_deg = 0.0, bulletErrorRate_right_dps = 0.0;
  double prevBulletError_up_deg = 0.0, bulletError_up_deg = 0.0, bulletErrorRate_up_dps = 0.0;
  double bulletError_lastUse_secs = -1.0e9;
  double eleRateSelf_dps = 0.0, eleRateopponent_dps = 0.0, eleRateCombined_dps = 0.0;
  double aziRateSelf_dps = 0.0, aziRateopponent_dps = 0.0, aziRateCombined_dps = 0.0;
};

// The hard turn: rolls in on its side with full rudder, pulls in proportion to the bank, then
// holds the turn, on an optional pitch target, to an optional heading or heading change.
class ManeuverVirage : public ManeuverBase {
 public:
  ManeuverVirage() : ManeuverBase(MVR_VIRAGE) {}
  void SetPitchDownSafety(bool on) { pitchDownSafety = on; }
  void UseRanger(bool on) { useRanger = on; }
  // The bank-to-elevator factor: at least `min`, and more low over the ground.
  void SetAltitudeFactor(double min);
  void SetPitchControl(double depression_deg) {
    pitchControl = true;
    targetPitch = depression_deg;
  }
  void SetHeadingControl(double heading_deg) {
    headingControl = true;
    deltaHeadingTarget = false;
    targetHeading = heading_deg;
  }
  void SetDeltaHeadingTarget(double deg) {
    headingControl = false;
    deltaHeadingTarget = true;
    unsignedTargetDeltaHeading = deg;
  }
  void ClearControls() { pitchControl = headingControl = deltaHeadingTarget = false; }
  KdString StateText() const override;

  enum State : int32_t { kInit = 1, kMaintain = 2, kTurned = 3, kOnHeading = 4, kHeadingPassed = 5 };

  // World times of the last start and step.
  double lastInit = kUnsetValue, lastPerform = kUnsetValue;
  double altitudeFactor = 1.0, turned_deg = 0.0;
  bool goodAilerons = false, goodRoll = false, dangerousPitchUp = false;
  double targetRudder = 0.0, targetElevator = 0.0, targetRoll = 0.0;
  bool pitchDownSafety = true, pdsClampOn = false, useRanger = false, pitchControl = false;
  double targetPitch = 0.0;  // a depression, positive nose-down
  bool headingControl = false;
  double deltaHeading = 0.0, targetHeading = 0.0;
  bool deltaHeadingTarget = false;
  double unsignedTargetDeltaHeading = 0.0;
  // How often the elevator was cut back for stall danger over the last 32 steps.
  RunningAverage limitedAvg;
  bool limited = false;
  double stallDanger = 0.0, maxRoll_deg = 85.0;
  double rollCapAgl_deg = 0.0, rollCapPitch_deg = 0.0, rollLimit_deg = 0.0, rollApplied_deg = 0.0;
  // The aircraft of the last start, for the altitude factor its setter works out again.
  const Aircraft* aircraft = nullptr;
};

// A climbing turn at the stall angle, for a heading change or until its time runs out.
class ManeuverChandelle : public ManeuverBase {
 public:
  ManeuverChandelle() : ManeuverBase(MVR_CHANDELLE) {}
  void SetTurnTarget(double deg) {
    turnTarget_deg = deg;
    turned_deg = 0.0;
  }

  double turnTarget_deg = kUnsetValue, turned_deg = 0.0, depression_deg = 0.0, heading_deg = 0.0;
  bool done = false;
};

// A level turn at the roll limit at the opponent's height, done once its heading change is
// reached (the act that flies it watches `done`).
class ManeuverGoRound : public ManeuverBase {
 public:
  ManeuverGoRound() : ManeuverBase(MVR_GO_ROUND) {}
  void SetAltOffset(double met) { altOffset_met = met; }
  void SetTurnTarget(double deg) {
    turnTarget_deg = deg;
    done = false;
  }
  void SetActLabel(const KdString& label) { actLabel = label; }

  double altOffset_met = 0.0, turned_deg = 0.0, turnTarget_deg = 175.0, speed_mps = kUnsetValue;
  KdString actLabel;
  bool done = false;
};

// The reverse-under's roll target (its size toward its turn side), the sideslip's heading target,
// and the pursuit B's escape from its present state; nothing for another manoeuvre.
void SetReverseUnderTurnTarget(ManeuverBase& reverseUnder, double deg);
void SetSideSlipHeadingTarget(ManeuverBase& sideSlip, double heading_deg);
void PursuitBEscapeNow(ManeuverBase& pursuitB);
// Whether a wide pass has gone by its opponent; false for another manoeuvre.
bool WidePassPassed(const ManeuverBase& widePass);
// A pursuit A or B's progress against its opponent: its retreats since its last gun attack, the
// seconds in its present state and since it took the opponent on; false for another manoeuvre.
bool ChaseProgress(const ManeuverBase& chase, double& restartsWithoutProgress, double& secsWithoutProgress,
                   double& secsOnOpponent);

}  // namespace vrt
