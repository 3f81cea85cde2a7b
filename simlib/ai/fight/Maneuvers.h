// The settings the acts give the manoeuvres they start: the pursuit's lead, the virage's controls
// and targets, the goRound's and the chandelle's turn targets. The sources that fly them derive
// from these.
#pragma once

#include <cstdint>

#include "simlib/ai/fight/Fight.h"
#include "simlib/core/KdString.h"

namespace vrt {

class ManeuverPursuit : public ManeuverBase {
 public:
  ManeuverPursuit() : ManeuverBase(MVR_PURSUIT) {}
  void SetLead_secs(double lead) override {
    lead_secs = lead;
    standardLead = false;
  }
  void SetStandardLead() override { standardLead = true; }

  double lead_secs = 0.0;
  bool standardLead = true;
};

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

  double altitudeFactor = 1.0, turned_deg = 0.0;
  bool pitchDownSafety = true, useRanger = false, pitchControl = false, headingControl = false,
       deltaHeadingTarget = false;
  double targetPitch = 0.0, targetHeading = 0.0, unsignedTargetDeltaHeading = 0.0;
};

class ManeuverChandelle : public ManeuverBase {
 public:
  ManeuverChandelle() : ManeuverBase(MVR_CHANDELLE) {}
  void SetTurnTarget(double deg) {
    turnTarget_deg = deg;
    turnTargetSet = true;
    turned_deg = 0.0;
  }

  double turnTarget_deg = 0.0, turned_deg = 0.0;
  bool turnTargetSet = false, done = false;
};

class ManeuverGoRound : public ManeuverBase {
 public:
  ManeuverGoRound() : ManeuverBase(MVR_GO_ROUND) {}
  void SetAltOffset(double met) { altOffset_met = met; }
  void SetTurnTarget(double deg) {
    turnTarget_deg = deg;
    done = false;
  }
  void SetActLabel(const KdString& label) { actLabel = label; }

  double altOffset_met = 0.0, turned_deg = 0.0, turnTarget_deg = 175.0;
  KdString actLabel;
  bool done = false;
};

// The reverse-under's roll target (its size toward its turn side), the sideslip's heading target,
// and the pursuit B's escape from its present state; nothing for another manoeuvre.
void SetReverseUnderTurnTarget(ManeuverBase& reverseUnder, double deg);
void SetSideSlipHeadingTarget(ManeuverBase& sideSlip, double heading_deg);
void PursuitBEscapeNow(ManeuverBase& pursuitB);
// A pursuit A or B's progress against its opponent: its retreats since its last gun attack, the
// seconds in its present state and since it took the opponent on; false for another manoeuvre.
bool ChaseProgress(const ManeuverBase& chase, double& restartsWithoutProgress, double& secsWithoutProgress,
                   double& secsOnOpponent);

}  // namespace vrt
