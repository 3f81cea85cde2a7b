// The far acts of the lone fight and of the flight's fight: turning to face the opponent, the far
// pursuit, climbing at him from below, the approach and the dive from above. Each start builds its
// weighted list, starts one manoeuvre and sets its aim; each step flies it and answers whether the
// act goes on. The flight's versions fly the flight's forms for its leader.
#include <vector>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

using namespace fight;

namespace {

// The aim points in the opponent's heading frame (right, up, forward).
KdVec3 Behind() { return KdVec3::FromXYZ(0.0, 0.0, -250.0); }
KdVec3 BelowBehind() { return KdVec3::FromXYZ(0.0, -150.0, -500.0); }
KdVec3 FarBelowBehind() { return KdVec3::FromXYZ(0.0, -150.0, -1000.0); }
KdVec3 Above() { return KdVec3::FromXYZ(0.0, 50.0, 0.0); }
KdVec3 AtTheOpponent() { return KdVec3{}; }

// Skill 1 is a novice, 2 a veteran, anything above an ace.
bool Novice(int32_t skill) { return skill <= 1; }
bool Veteran(int32_t skill) { return skill == 2; }

void Add(std::vector<ManeuverBase*>& list, ManeuverBase* m, int32_t times) {
  for (int32_t i = 0; i < times; ++i) list.push_back(m);
}

// A type with any of the bomber bits is flown against as a bomber; a novice mistakes it for
// something else one time in five.
bool TreatAsBomber(int32_t skill, const Aircraft& target) {
  const bool bomber = (target.unitTypeMask.low & 0x1eu) != 0;
  if (bomber && Novice(skill)) return TheLcgRand().RandomDbl(0.0, 5.0) < 4.0;
  return bomber;
}

bool IsCode(const ManeuverBase* m, int32_t solo, int32_t formation) {
  return m && (m->code == solo || m->code == formation);
}

// A start that got nothing going: the error, and the refusal its next step finds.
bool Refuse(const char* text, bool& refused) {
  MissionLog().Error(text);
  refused = true;
  return false;
}

// The flight's far acts need both flights' leaders.
bool LeadersPresent(const TacticsA2ABase& t, const char* start, bool& refused) {
  if (!t.OwnFlightLeader())
    return Refuse((KdString(start) + ": a2af->aif->ac_leader is NULL").CStr(), refused);
  if (!t.OpponentFlightLeader())
    return Refuse((KdString(start) + ": afr_opponent->aif->ac_leader is NULL").CStr(), refused);
  return true;
}

// The act goes on while the manoeuvre can still recover on its own.
bool ContinueWhileRecovering(const TacticsA2ABase& t) { return t.maneuver && t.maneuver->BeginRecovery(); }

bool FlyingRecover(const TacticsA2ABase& t) { return t.maneuver && t.maneuver->code == MVR_RECOVER; }

// An aircraft in an unusual attitude recovers first; false when it needs no recovery.
bool StartRecoverFirst(TacticsA2ABase& t) {
  ManeuverBase* recover = t.Maneuver(MVR_RECOVER);
  if (!recover || !recover->InitMvr(t, false)) return false;
  t.maneuver = recover;
  t.current.maneuver = recover;
  return true;
}

enum class Step { kRefused, kEnded, kGoing };

// The common head of the steps: a refused start ends the act (and is then forgotten); otherwise
// the manoeuvre flies one step.
Step FlyOneStep(TacticsA2ABase& t, bool& refused) {
  if (refused) {
    refused = false;
    return Step::kRefused;
  }
  if (!t.maneuver) return Step::kEnded;
  return t.maneuver->Perform(t) ? Step::kGoing : Step::kEnded;
}

// The far pursuit's and the approach's step: on while the opponent stays far and nothing closer
// or more pressing is chosen; a finished recovery hands over to the act's real start.
bool FarChaseStep(TacticsA2ABase& t, bool& refused, bool (TacticsA2ABase::*realStart)(const Situation&)) {
  switch (FlyOneStep(t, refused)) {
    case Step::kRefused:
      return false;
    case Step::kEnded:
      return FlyingRecover(t) && (t.*realStart)(t.current);
    case Step::kGoing:
      break;
  }
  if (FlyingRecover(t)) return true;
  const int32_t act = t.now.act;
  if (t.now.range == RANGE_FAR && act != ACT_farBelow && act != ACT_farAbove && act != ACT_avoid &&
      act != ACT_evade && act != ACT_gunsD)
    return true;
  return ContinueWhileRecovering(t);
}

// The list-built starts (far pursuit, approach, dive from above): the list against `target`, the
// side toward the opponent, and the aim for what started; the lone fight chooses by its
// selection, the flight's fight through its own choice for the leader.
using FarList = std::vector<ManeuverBase*> (TacticsA2ABase::*)(int32_t, const Aircraft&,
                                                               const TacticsA2ABase::FarForms&);
bool StartFromList(TacticsA2ABase& t, const Aircraft* target, FarList makeList, void (TacticsA2ABase::*aim)(),
                   const char* failure, bool& refused) {
  if (!target) return Refuse(failure, refused);
  const auto list = (t.*makeList)(t.FarActSkill(), *target, t.FarManeuvers());
  const bool left = t.geoNow.azimuth_deg < 0.0;
  if (!(t.formationFight ? t.ManeuverF_Init(list, left) : t.ManeuverInit(list, left, true)))
    return Refuse(failure, refused);
  (t.*aim)();
  return true;
}

// --- The flight's starts: the leaders' skill, side 0 for the turn and the climb from below, the
// flight's azimuth for the rest.

bool FormationTurnToFace_Init(TacticsA2ABase& t) {
  if (!LeadersPresent(t, "FarTurnToFace_Init", t.t2fRefused)) return false;
  t.aimOffset = KdVec3{};
  std::vector<ManeuverBase*> list;
  Add(list, t.Maneuver(MVR_PURSUIT_F), 3);
  if (Novice(t.FarActSkill()) && t.geoNow.range_met > 1500.0) list.push_back(t.Maneuver(MVR_SPIRAL_UP_F));
  if (!t.ManeuverF_Init(list, false))
    return Refuse("FarTurnToFace_Init: ManeuverF_Init failed", t.t2fRefused);
  if (IsCode(t.maneuver, MVR_PURSUIT_F, MVR_PURSUIT_F)) {
    t.aimOffset = Above();
    t.Maneuver(MVR_PURSUIT)->SetStandardLead();
  }
  return true;
}

bool FormationFaPursue_Init(TacticsA2ABase& t, const Situation& previous) {
  if (!LeadersPresent(t, "FaPursue_Init", t.farPursueRefused)) return false;
  // From far above into the chase: the flight goes on with what it flew from above.
  if (previous.act == ACT_farAbove && previous.maneuver) {
    t.current.maneuver = previous.maneuver;
    t.maneuver = static_cast<ManeuverBase*>(previous.maneuver);
    return true;
  }
  return StartFromList(t, t.OpponentFlightLeader(), &TacticsA2ABase::FarPursueList,
                       &TacticsA2ABase::FarPursueAim, "FaPursue_Init: ManeuverF_Init failed",
                       t.farPursueRefused);
}

bool FormationFarBelow_Init(TacticsA2ABase& t) {
  if (!LeadersPresent(t, "FarBelow_Init", t.farBelowRefused)) return false;
  t.aimOffset = KdVec3{};
  const int32_t skill = t.FarActSkill();
  const bool bomber = t.opponentIsBomber = TreatAsBomber(skill, *t.OpponentFlightLeader());
  ManeuverBase* pursuitF = t.Maneuver(MVR_PURSUIT_F);
  ManeuverBase* interceptF = t.Maneuver(MVR_INTERCEPT_F);
  std::vector<ManeuverBase*> list;
  if (Novice(skill)) {
    if (!bomber) Add(list, interceptF, 2);
    Add(list, pursuitF, 6);
  } else if (Veteran(skill)) {
    if (bomber) {
      Add(list, pursuitF, 9);
    } else {
      Add(list, interceptF, 6);
      Add(list, pursuitF, 3);
    }
  } else {
    Add(list, bomber ? pursuitF : interceptF, 15);
  }
  list.push_back(t.Maneuver(MVR_SPIRAL_UP_F));
  if (!t.ManeuverF_Init(list, false))
    return Refuse("FarBelow_Init: ManeuverF_Init failed", t.farBelowRefused);
  // The same aim as the approach's.
  t.FarApproachAim();
  return true;
}

bool FormationFarApproach_Init(TacticsA2ABase& t) {
  if (!LeadersPresent(t, "FarApproach_Init", t.farApproachRefused)) return false;
  return StartFromList(t, t.OpponentFlightLeader(), &TacticsA2ABase::FarApproachList,
                       &TacticsA2ABase::FarApproachAim, "FarApproach_Init: ManeuverF_Init failed",
                       t.farApproachRefused);
}

bool FormationFarAbove_Init(TacticsA2ABase& t) {
  if (!LeadersPresent(t, "FarAbove_Init", t.farAboveRefused)) return false;
  return StartFromList(t, t.OpponentFlightLeader(), &TacticsA2ABase::FarAboveList,
                       &TacticsA2ABase::FarAboveAim, "FarAbove_Init: ManeuverF_Init failed",
                       t.farAboveRefused);
}

}  // namespace

// --- Shared pieces.

Aircraft* TacticsA2ABase::OwnFlightLeader() const {
  return flightFight && flightFight->aif ? flightFight->aif->ac_leader : nullptr;
}

Aircraft* TacticsA2ABase::OpponentFlightLeader() const {
  const AirFormationRecord* enemy = flightFight ? flightFight->enemy : nullptr;
  return enemy && enemy->aiFormation ? enemy->aiFormation->ac_leader : nullptr;
}

int32_t TacticsA2ABase::FarActSkill() const {
  const AIPilot* p = pilot;
  if (formationFight)
    if (const Aircraft* leader = OwnFlightLeader()) p = leader->ai.get();
  const auto* full = dynamic_cast<const FullAIPilot*>(p);
  return full ? full->skill : 2;
}

TacticsA2ABase::FarForms TacticsA2ABase::FarManeuvers() const {
  if (formationFight) return {Maneuver(MVR_BOOM_F), Maneuver(MVR_PURSUIT_F), Maneuver(MVR_INTERCEPT_F)};
  return {Maneuver(MVR_BOOM), Maneuver(MVR_PURSUIT), Maneuver(MVR_INTERCEPT)};
}

bool TacticsA2ABase::ManeuverF_Init(const std::vector<ManeuverBase*>& candidates, bool left) {
  if (!OwnFlightLeader()) MissionLog().Exception("TacticsA2AF::ManeuverF_Init: aif->ac_leader is NULL");
  // The flight's fight always selects; the spiral up has no selection record and so flies as it is.
  return ManeuverInit(candidates, left, true);
}

std::vector<ManeuverBase*> TacticsA2ABase::FarPursueList(int32_t skill, const Aircraft& target,
                                                         const FarForms& forms) {
  aimOffset = KdVec3{};
  opponentIsBomber = TreatAsBomber(skill, target);
  return {forms.pursuit};
}

std::vector<ManeuverBase*> TacticsA2ABase::FarApproachList(int32_t skill, const Aircraft& target,
                                                           const FarForms& forms) {
  aimOffset = KdVec3{};
  opponentIsBomber = TreatAsBomber(skill, target);
  std::vector<ManeuverBase*> list{forms.pursuit};
  if (!opponentIsBomber) Add(list, forms.intercept, Novice(skill) ? 1 : Veteran(skill) ? 3 : 9);
  return list;
}

std::vector<ManeuverBase*> TacticsA2ABase::FarAboveList(int32_t skill, const Aircraft& target,
                                                        const FarForms& forms) {
  aimOffset = KdVec3{};
  opponentIsBomber = TreatAsBomber(skill, target);
  // With the opponent 30 degrees or more below the nose only the dive can reach him.
  const bool shallow = geoNow.elevation_deg > -30.0;
  std::vector<ManeuverBase*> list;
  if (opponentIsBomber) {
    if (shallow) list.push_back(forms.pursuit);
    list.push_back(forms.boom);
    return list;
  }
  const int32_t others = Veteran(skill) ? 3 : 1;
  Add(list, forms.boom, Novice(skill) ? 1 : Veteran(skill) ? 6 : 9);
  if (shallow) {
    Add(list, forms.pursuit, others);
    Add(list, forms.intercept, others);
  }
  return list;
}

namespace {

// The pursuit's aim: a bomber from below and behind with no lead, out of his gunners' field;
// anything else at `offset` with the guns' standard lead.
void AimPursuit(TacticsA2ABase& t, const KdVec3& offset) {
  ManeuverBase* pursuit = t.Maneuver(MVR_PURSUIT);
  if (t.opponentIsBomber) {
    t.aimOffset = BelowBehind();
    pursuit->SetLead_secs(0.0);
  } else {
    t.aimOffset = offset;
    pursuit->SetStandardLead();
  }
}

}  // namespace

void TacticsA2ABase::FarPursueAim() {
  if (IsCode(maneuver, MVR_PURSUIT, MVR_PURSUIT_F)) AimPursuit(*this, Behind());
}

void TacticsA2ABase::FarApproachAim() {
  if (IsCode(maneuver, MVR_PURSUIT, MVR_PURSUIT_F)) AimPursuit(*this, AtTheOpponent());
}

void TacticsA2ABase::FarAboveAim() {
  if (IsCode(maneuver, MVR_PURSUIT, MVR_PURSUIT_F))
    AimPursuit(*this, Behind());
  else if (IsCode(maneuver, MVR_BOOM, MVR_BOOM_F))
    aimOffset = opponentIsBomber ? FarBelowBehind() : Behind();
}

// --- Turn to face.

bool TacticsA2ABase::FarTurnToFace_Init(const Situation& /*previous*/) {
  t2fRefused = false;
  if (formationFight) return FormationTurnToFace_Init(*this);
  aimOffset = KdVec3{};
  std::vector<ManeuverBase*> list;
  if (Novice(FarActSkill())) {
    Add(list, Maneuver(MVR_PURSUIT), 9);
    Add(list, Maneuver(MVR_CHANDELLE), 1);
  } else {
    Add(list, Maneuver(MVR_VIRAGE), 9);
    Add(list, Maneuver(MVR_CHANDELLE), 3);
    Add(list, Maneuver(MVR_REVERSE_UNDER), 1);
  }
  const bool left = geoNow.azimuth_deg < 0.0;
  if (ManeuverInit(list, left, true)) return true;
  list.push_back(Maneuver(MVR_PURSUIT));
  if (ManeuverInit(list, left, true)) return true;
  return Refuse("FarTurnToFace_Init: ManeuverInit failed", t2fRefused);
}

bool TacticsA2ABase::FarTurnToFace_Think() {
  if (!formationFight) {
    // The turn holds its nose on the aim point's height, without closing on the range.
    if (auto* virage = dynamic_cast<ManeuverVirage*>(Maneuver(MVR_VIRAGE))) {
      virage->SetPitchControl(geoAim.depression_deg);
      virage->UseRanger(false);
    }
  }
  if (FlyOneStep(*this, t2fRefused) != Step::kGoing) return false;
  if (now.act == ACT_T2F) return true;
  return !formationFight && ContinueWhileRecovering(*this);
}

// --- Far pursuit.

bool TacticsA2ABase::FaPursue_Init(const Situation& previous) {
  farPursueRefused = false;
  if (formationFight) return FormationFaPursue_Init(*this, previous);
  return StartRecoverFirst(*this) || FaPursue_InitForReal(previous);
}

bool TacticsA2ABase::FaPursue_InitForReal(const Situation& /*previous*/) {
  return StartFromList(*this, opponent, &TacticsA2ABase::FarPursueList, &TacticsA2ABase::FarPursueAim,
                       "FaPursue_InitForReal: ManeuverInit failed", farPursueRefused);
}

bool TacticsA2ABase::FaPursue_Think() {
  return FarChaseStep(*this, farPursueRefused, &TacticsA2ABase::FaPursue_InitForReal);
}

namespace {

// A chase is judged once it has had the time to reach its full speed, and is worth flying while
// it would come within the must-respond range in five minutes more.
constexpr double kChaseJudgedAfter_secs = 60.0;
constexpr double kChaseWorth_secs = 300.0;

}  // namespace

bool TacticsA2ABase::FarPursuitFallsShort() const {
  if (!opponent || now.range != RANGE_FAR || current.act != ACT_farPursue) return false;
  const auto* pursuit = dynamic_cast<const ManeuverPursuit*>(maneuver);
  if (!pursuit || pursuit != Maneuver(MVR_PURSUIT) || pursuit->chased != opponent) return false;
  const double secs = TheObjectWorld().gameClock - pursuit->chasedSince_secs;
  if (secs < kChaseJudgedAfter_secs) return false;
  const double gained_mps = (pursuit->chasedFrom_met - geoNow.range_met) / secs;
  return gained_mps * kChaseWorth_secs < geoNow.range_met - mustRespondRange_met;
}

// --- Far below.

bool TacticsA2ABase::FarBelow_Init(const Situation& /*previous*/) {
  farBelowRefused = false;
  if (formationFight) return FormationFarBelow_Init(*this);
  aimOffset = KdVec3{};
  if (!opponent) return Refuse("FarBelow_Init: ManeuverInit failed", farBelowRefused);
  opponentIsBomber = TreatAsBomber(FarActSkill(), *opponent);
  const std::vector<ManeuverBase*> list =
      opponentIsBomber ? std::vector<ManeuverBase*>{Maneuver(MVR_PURSUIT)}
                       : std::vector<ManeuverBase*>{Maneuver(MVR_INTERCEPT), Maneuver(MVR_CHANDELLE)};
  if (!ManeuverInit(list, geoNow.azimuth_deg < 0.0, true))
    return Refuse("FarBelow_Init: ManeuverInit failed", farBelowRefused);
  // The same aim as the approach's.
  FarApproachAim();
  return true;
}

bool TacticsA2ABase::FarBelow_Think() {
  if (FlyOneStep(*this, farBelowRefused) != Step::kGoing) return false;
  if (now.act == ACT_farBelow) return true;
  return !formationFight && ContinueWhileRecovering(*this);
}

// --- Far approach.

bool TacticsA2ABase::FarApproach_Init(const Situation& previous) {
  farApproachRefused = false;
  if (formationFight) return FormationFarApproach_Init(*this);
  return StartRecoverFirst(*this) || FarApproach_InitForReal(previous);
}

bool TacticsA2ABase::FarApproach_InitForReal(const Situation& /*previous*/) {
  return StartFromList(*this, opponent, &TacticsA2ABase::FarApproachList, &TacticsA2ABase::FarApproachAim,
                       "FarApproach_InitForReal: ManeuverInit failed", farApproachRefused);
}

bool TacticsA2ABase::FarApproach_Think() {
  return FarChaseStep(*this, farApproachRefused, &TacticsA2ABase::FarApproach_InitForReal);
}

// --- Far above.

bool TacticsA2ABase::FarAbove_Init(const Situation& previous) {
  farAboveRefused = false;
  if (formationFight) return FormationFarAbove_Init(*this);
  return StartRecoverFirst(*this) || FarAbove_InitForReal(previous);
}

bool TacticsA2ABase::FarAbove_InitForReal(const Situation& /*previous*/) {
  return StartFromList(*this, opponent, &TacticsA2ABase::FarAboveList, &TacticsA2ABase::FarAboveAim,
                       "FarAbove_InitForReal: ManeuverInit failed", farAboveRefused);
}

bool TacticsA2ABase::FarAbove_Think() {
  switch (FlyOneStep(*this, farAboveRefused)) {
    case Step::kRefused:
      return false;
    case Step::kEnded:
      return FlyingRecover(*this) && FarAbove_InitForReal(current);
    case Step::kGoing:
      break;
  }
  // A dive runs through to its own end: the dive itself brings the opponent into the range where
  // any other act would give way to the chase.
  if (FlyingRecover(*this) || IsCode(maneuver, MVR_BOOM, MVR_BOOM_F) || now.act == ACT_farAbove) return true;
  return ContinueWhileRecovering(*this);
}

}  // namespace vrt
