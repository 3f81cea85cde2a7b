// The close acts of the fight and the forced ones. Each start builds its weighted candidate lists
// (a manoeuvre standing n times in a list is n times as likely to be drawn first), starts one
// through the manoeuvre choice and gives it the act's settings; each step flies it, may switch
// it, and answers whether the act goes on.
#include <cmath>
#include <vector>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/FightInternal.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

using namespace fight;
using fightlib::Clock;

namespace {

constexpr double kDeg = 57.29577951308232;
// The maximum time of a manoeuvre that the act leaves open-ended.
constexpr double kOpenEnded = 9999.0;

using List = std::vector<ManeuverBase*>;

void Add(List& list, ManeuverBase* m, int weight = 1) {
  for (int i = 0; i < weight; ++i) list.push_back(m);
}

double Rand(double a, double b) { return TheLcgRand().RandomDbl(a, b); }
bool OneIn(int32_t n) { return TheLcgRand().RandomInt(0, n - 1) == 0; }

int32_t SkillOf(const TacticsA2ABase& t) {
  const auto* p = dynamic_cast<const FullAIPilot*>(t.pilot);
  return p ? p->skill : 2;
}
bool Novice(const TacticsA2ABase& t) { return SkillOf(t) <= 1; }

double Agl(const TacticsA2ABase& t) { return t.own ? t.own->GetAGL_met() : 1000.0; }
// The low-altitude term: `top` at 50 m above the ground, nothing from 300 m.
double Low(const TacticsA2ABase& t, double top) { return InterpClamped(Agl(t), 50.0, 300.0, top, 0.0); }
double Bank(const TacticsA2ABase& t) { return t.own ? std::fabs(t.own->GetRoll_deg()) : 0.0; }
double OpponentSpeed(const TacticsA2ABase& t) { return t.opponent ? t.opponent->GetSpeed_mps() : 0.0; }

template <class T>
T* As(ManeuverBase* m, int32_t code) {
  return m && m->code == code ? dynamic_cast<T*>(m) : nullptr;
}

// The act's step after a refused start: the flag lives for this one step, which ends the act.
bool TakeRefusal(TacticsA2ABase& t, int32_t act) {
  if (!t.actRefused[act]) return false;
  t.actRefused[act] = false;
  return true;
}

// A start that got no manoeuvre going: no manoeuvre is left to fly (none of the candidates began).
bool Refuse(TacticsA2ABase& t, int32_t act, const char* start) {
  MissionLog().Error(KdString(start) + ": ManeuverInit failed");
  if (act != ACT_recover) t.actRefused[act] = true;
  t.maneuver = nullptr;
  t.current.maneuver = nullptr;
  return false;
}

// The virage's settings of a turn away: its bank-to-elevator factor, the heading change, no ranger.
void SetTurn(ManeuverVirage& v, double altitudeFactor, double deltaHeading_deg) {
  v.SetAltitudeFactor(altitudeFactor);
  v.SetDeltaHeadingTarget(deltaHeading_deg);
  v.UseRanger(false);
}

void SetGoRound(ManeuverGoRound& g, const TacticsA2ABase& t, double turn_deg, const char* label) {
  g.SetAltOffset(Low(t, Rand(15.0, 35.0)));
  g.SetTurnTarget(turn_deg);
  g.SetActLabel(label);
}

// The sideslip's heading target `delta_deg` round from the present heading, toward the left when
// `left`.
void SetSlipHeading(ManeuverBase& sideSlip, const TacticsA2ABase& t, double delta_deg, bool left) {
  SetSideSlipHeadingTarget(sideSlip, t.own->GetHeading_deg() + (left ? -delta_deg : delta_deg));
}

double PursuitLead(const ManeuverBase* m, double otherwise) {
  const auto* p = m && m->code == MVR_PURSUIT ? dynamic_cast<const ManeuverPursuit*>(m) : nullptr;
  return p ? p->lead_secs : otherwise;
}

bool IsOneOf(int32_t act, std::initializer_list<int32_t> acts) {
  for (int32_t a : acts)
    if (a == act) return true;
  return false;
}

}  // namespace

bool TacticsA2ABase::ChooseTurnSide() const {
  const double bank = own ? own->GetRoll_deg() : 0.0;
  if (bank > 5.0) return true;
  if (bank < -5.0) return false;
  if (geoNow.aspect_deg < -5.0) return false;
  if (geoNow.aspect_deg > 5.0) return true;
  return TheLcgRand().RandomDbl(0.0, 1.0) > 0.5;
}

// --- escape, evade, avoid: break away, and when only the pursuit would start, start again after
// 5 s in the act.

bool TacticsA2ABase::EscapeFight_Init(const Situation& previous) {
  actRefused[ACT_escape] = false;
  escapeTime_secs = 0.0;
  bool side = ChooseTurnSide();
  aimOffset = KdVec3{};
  const ManeuverBase* prev = static_cast<const ManeuverBase*>(previous.maneuver);
  List list;
  if (!ManeuverIs(prev, MVR_REVERSE_UNDER, false)) Add(list, Maneuver(MVR_REVERSE_UNDER));
  if (!ManeuverIs(prev, MVR_SIDE_SLIP, false)) Add(list, Maneuver(MVR_SIDE_SLIP));
  if (!ManeuverIs(prev, MVR_VRILLE, false)) Add(list, Maneuver(MVR_VRILLE));
  if (!ManeuverIs(prev, MVR_CHANDELLE, false) && ChandelleWorthwhile(true))
    Add(list, Maneuver(MVR_CHANDELLE));
  bool started = ManeuverInit(list, side, true);
  if (!started) {
    if (OneIn(4)) side = !side;
    started = ManeuverInit({Maneuver(MVR_VIRAGE)}, side, true) ||
              ManeuverInit({Maneuver(MVR_RECOVER)}, side, true) ||
              ManeuverInit({Maneuver(MVR_PURSUIT), Maneuver(MVR_GO_ROUND)}, side, true);
  }
  if (!started) return Refuse(*this, ACT_escape, "EscapeFight_Init");
  const double r = Rand(80.0, 120.0);
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    SetTurn(*v, Rand(Low(*this, 3.0) + 0.25, Low(*this, 3.0) + 2.5), r);
  } else if (maneuver->code == MVR_VRILLE) {
    maneuver->SetTimeLimits(Rand(10.0, 15.0), kOpenEnded);
  } else if (maneuver->code == MVR_SIDE_SLIP) {
    maneuver->SetTimeLimits(Rand(12.0, 18.0), kOpenEnded);
    SetSideSlipModes(*maneuver, TheLcgRand().CoinFlip() == 0 ? 1 : 2, 2);
    // Toward home: the bearing of the destination, given near the present heading so that the
    // slip's heading error is the turn still to go.
    const KdVec3 d =
        GoHomeDestinationQuery(*own, GO_HOME_RUN, "TacticsA2A::EscapeFight_Init") - own->GetPosition_met();
    const double heading = own->GetHeading_deg();
    SetSideSlipHeadingTarget(*maneuver, heading + WrapAngle180(std::atan2(d.x, d.z) * kDeg - heading));
  } else if (maneuver->code == MVR_PURSUIT) {
    maneuver->SetStandardLead();
  } else if (auto* g = As<ManeuverGoRound>(maneuver, MVR_GO_ROUND)) {
    SetGoRound(*g, *this, r, "act_escapeFight");
  }
  return true;
}

namespace {

// The step of the three break-away acts: `restart` starts the act again.
template <class Restart>
bool StepBreakAway(TacticsA2ABase& t, int32_t act, double& time_secs, Restart restart) {
  if (TakeRefusal(t, act) || !t.maneuver) return false;
  time_secs += kWorldStep;
  if (!t.maneuver->Perform(t)) return false;
  if (t.now.act != act) return t.maneuver->BeginRecovery();
  if (t.maneuver->code == MVR_PURSUIT && time_secs > 5.0) restart();
  return true;
}

}  // namespace

bool TacticsA2ABase::EscapeFight_Think() {
  return StepBreakAway(*this, ACT_escape, escapeTime_secs, [this] { EscapeFight_Init(current); });
}

bool TacticsA2ABase::EvadePursuit_Init(const Situation& previous) {
  actRefused[ACT_evade] = false;
  evadeTime_secs = 0.0;
  bool side = ChooseTurnSide();
  if (OneIn(4)) side = !side;
  aimOffset = KdVec3{};
  const ManeuverBase* prev = static_cast<const ManeuverBase*>(previous.maneuver);
  const double c = CombatSpeed_mps(), h = geoNow.offset.y;
  // A: fresh manoeuvres; B: the one flown before.
  List fresh, again;
  const auto add = [&](int32_t code, int weight) {
    Add(ManeuverIs(prev, code, false) ? again : fresh, Maneuver(code), weight);
  };
  add(MVR_REVERSE_UNDER, h > c ? 1 : 2);
  add(MVR_VIRAGE, h > c ? 4 : 2);
  if (ChandelleWorthwhile(true)) {
    side = !side;
    add(MVR_CHANDELLE, h < -c ? 1 : h > c ? 4 : 2);
  }
  if (!ManeuverInit(fresh, side, true) && !ManeuverInit(again, side, true) &&
      !ManeuverInit({Maneuver(MVR_SIDE_SLIP), Maneuver(MVR_VRILLE)}, side, true) &&
      !ManeuverInit({Maneuver(MVR_PURSUIT), Maneuver(MVR_GO_ROUND)}, side, true))
    return Refuse(*this, ACT_evade, "EvadePursuit_Init");
  const double r = Rand(145.0, 165.0);
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    SetTurn(*v, Rand(Low(*this, 3.0) + 0.75, Low(*this, 3.0) + 1.5), r);
  } else if (maneuver->code == MVR_VRILLE) {
    const double t = Rand(10.0, 15.0);
    maneuver->SetTimeLimits(t, t);
  } else if (maneuver->code == MVR_SIDE_SLIP) {
    const double t = Rand(10.0, 15.0);
    maneuver->SetTimeLimits(t, t);
    SetSideSlipModes(*maneuver, 2, 2);
    SetSlipHeading(*maneuver, *this, Rand(30.0, 120.0), side);
  } else if (maneuver->code == MVR_PURSUIT) {
    maneuver->SetStandardLead();
  } else if (auto* g = As<ManeuverGoRound>(maneuver, MVR_GO_ROUND)) {
    SetGoRound(*g, *this, r, "act_evadePursuit");
  }
  return true;
}

bool TacticsA2ABase::EvadePursuit_Think() {
  return StepBreakAway(*this, ACT_evade, evadeTime_secs, [this] { EvadePursuit_Init(current); });
}

bool TacticsA2ABase::AvoidIntercept_Init(const Situation& /*previous*/) {
  actRefused[ACT_avoid] = false;
  avoidTime_secs = 0.0;
  const bool side = geoNow.azimuth_deg < 0.0;
  aimOffset = KdVec3{};
  List list{Maneuver(MVR_VIRAGE)};
  if (ChandelleWorthwhile(true)) Add(list, Maneuver(MVR_CHANDELLE));
  if (!ManeuverInit(list, side, true) && !ManeuverInit({Maneuver(MVR_PURSUIT)}, side, true))
    return Refuse(*this, ACT_avoid, "AvoidIntercept_Init");
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    const double factor = Rand(Low(*this, 3.0) + 0.5, Low(*this, 3.0) + 2.0);
    SetTurn(*v, factor, Rand(100.0, 140.0));
  } else if (maneuver->code == MVR_PURSUIT) {
    maneuver->SetStandardLead();
  }
  return true;
}

bool TacticsA2ABase::AvoidIntercept_Think() {
  return StepBreakAway(*this, ACT_avoid, avoidTime_secs, [this] { AvoidIntercept_Init(current); });
}

// --- F2F: the head-on pass.

bool TacticsA2ABase::FaceToFace_Init(const Situation& /*previous*/) {
  actRefused[ACT_F2F] = false;
  const bool side = TheLcgRand().CoinFlip() != 0;
  aimOffset = KdVec3{};
  if (!ManeuverInit({Maneuver(MVR_HEAD_ON)}, side, true)) return Refuse(*this, ACT_F2F, "FaceToFace_Init");
  return true;
}

bool TacticsA2ABase::FaceToFace_Think() {
  if (TakeRefusal(*this, ACT_F2F) || !maneuver) return false;
  return maneuver->Perform(*this);
}

// --- goRound: come round on the opponent, for at most 30 s.

bool TacticsA2ABase::GoRound_Init(const Situation& /*previous*/) {
  actRefused[ACT_goRound] = false;
  goRoundTime_secs = 0.0;
  const bool side = geoNow.azimuth_deg > 0.0;
  aimOffset = KdVec3{};
  const int32_t skill = SkillOf(*this);
  const FlightData* fd = own ? own->fd : nullptr;
  const double theirs = OpponentSpeed(*this);
  List list;
  // A slow opponent climbing above the nose: roll under rather than round.
  if (skill > 1 && fd && StallSpeed_mps(*fd) > theirs && theirs < SpeedAtPercent_mps(*fd, 50.0) &&
      geoNow.elevation_deg > 10.0 && geoNow.offset.y > 10.0)
    Add(list, Maneuver(MVR_REVERSE_UNDER));
  if (fd && CanGoRound() && theirs > SlowSafeSpeed_mps(*fd)) {
    if (skill <= 1) {
      Add(list, Maneuver(MVR_VIRAGE), 8);
      Add(list, Maneuver(MVR_GO_ROUND), 32);
    } else if (skill == 2) {
      Add(list, Maneuver(MVR_VIRAGE), 32);
      Add(list, Maneuver(MVR_GO_ROUND), 8);
    } else {
      Add(list, Maneuver(MVR_VIRAGE), 40);
    }
  } else {
    Add(list, Maneuver(MVR_GO_ROUND), 40);
  }
  if (!ManeuverInit(list, side, false)) {
    Add(list, Maneuver(MVR_GO_ROUND));
    if (!ManeuverInit(list, side, true)) return Refuse(*this, ACT_goRound, "GoRound_Init");
  }
  const double r = skill <= 1 ? Rand(140.0, 220.0) : skill == 2 ? Rand(150.0, 210.0) : Rand(160.0, 200.0);
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    const double e = Rand(2.0, 1.0);
    const double f = InterpClamped(Agl(*this), 50.0, 300.0, e, 0.0);
    v->SetAltitudeFactor(Rand(f - 0.5, f));
    v->SetDeltaHeadingTarget(r);
  } else if (maneuver->code == MVR_REVERSE_UNDER) {
    SetReverseUnderTurnTarget(*maneuver, skill <= 1   ? Rand(120.0, 180.0)
                                         : skill == 2 ? Rand(150.0, 180.0)
                                                      : Rand(170.0, 180.0));
  } else if (auto* g = As<ManeuverGoRound>(maneuver, MVR_GO_ROUND)) {
    SetGoRound(*g, *this, r, "act_goRound");
  }
  return true;
}

bool TacticsA2ABase::GoRound_Think() {
  if (TakeRefusal(*this, ACT_goRound) || !maneuver) return false;
  goRoundTime_secs += kWorldStep;
  if (goRoundTime_secs <= 30.0) return maneuver->Perform(*this);
  if (const auto* g = As<ManeuverGoRound>(maneuver, MVR_GO_ROUND)) {
    KdString line;
    line.Format("\t%f\tactGoRound\t%s\t0x%08X\t%s\t%f\t%f\t0x%08X\t%s\ttimeout", Clock(),
                ManeuverName(g->code).CStr(), static_cast<unsigned>(own->objectId),
                UnitTypeNameOf(*own).CStr(), g->altOffset_met, g->turnTarget_deg,
                opponent ? static_cast<unsigned>(opponent->objectId) : 0u,
                opponent ? UnitTypeNameOf(*opponent).CStr() : "");
    MissionLog().Write(line.CStr());
  }
  return false;
}

// --- gunsD: out of the guns, and again with whatever the last manoeuvre was not.

bool TacticsA2ABase::GunsD_InitEx(const Situation& previous, bool firstStart) {
  actRefused[ACT_gunsD] = false;
  const bool side = ChooseTurnSide();
  aimOffset = KdVec3{};
  const ManeuverBase* prev = static_cast<const ManeuverBase*>(previous.maneuver);
  const bool novice = Novice(*this);
  List list;
  const auto addFresh = [&](int32_t code) {
    if (!ManeuverIs(prev, code, false)) Add(list, Maneuver(code));
  };
  const BuildCfg& cfg = GlobalBuildCfg();
  if (cfg.WWII.IsTrue() || cfg.wwi_ver4202_snap.IsTrue()) {
    const KdString type = own ? UnitTypeNameOf(*own) : KdString();
    if (now.range == RANGE_GUNS && !type.StartsWith("dh2", kNoCase)) Add(list, Maneuver(MVR_SNAP));
    addFresh(MVR_VIRAGE);
    addFresh(MVR_REVERSE_UNDER);
    if (novice) Add(list, Maneuver(MVR_STAGGER));
    if (!firstStart) {
      addFresh(MVR_VRILLE);
      addFresh(MVR_SIDE_SLIP);
      addFresh(MVR_STAGGER);
    }
  } else {
    addFresh(MVR_VIRAGE);
    addFresh(MVR_REVERSE_UNDER);
    addFresh(MVR_STAGGER);
    if (novice) Add(list, Maneuver(MVR_STAGGER));
    if (!firstStart) {
      addFresh(MVR_VRILLE);
      addFresh(MVR_SIDE_SLIP);
    }
  }
  if (!ManeuverInit(list, side, true) &&
      !ManeuverInit({Maneuver(MVR_STAGGER), Maneuver(MVR_GO_ROUND)}, side, true))
    return Refuse(*this, ACT_gunsD, "GunsD_InitEx");
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    const double factor = Rand(Low(*this, 3.0) + 0.25, Low(*this, 3.0) + 2.5);
    SetTurn(*v, factor, Rand(80.0, 120.0));
  } else if (maneuver->code == MVR_STAGGER) {
    if (firstStart) {
      const double t = Rand(1.0, 3.0);
      maneuver->SetTimeLimits(t, t);
    } else {
      const double least = Rand(5.0, 10.0);
      maneuver->SetTimeLimits(least, Rand(15.0, 55.0));
    }
  } else if (maneuver->code == MVR_VRILLE) {
    const double r = Rand(0.0, 5.0);
    const double least = Rand(5.0, 10.0);
    maneuver->SetTimeLimits(least, r < 1.0 ? kOpenEnded : Rand(9.0, 21.0));
  } else if (maneuver->code == MVR_SIDE_SLIP) {
    if (Rand(0.0, 5.0) < 1.0) {
      maneuver->SetTimeLimits(Rand(5.0, 10.0), kOpenEnded);
      SetSideSlipModes(*maneuver, 2, 2);
    } else {
      const double least = Rand(5.0, 8.0);
      maneuver->SetTimeLimits(least, least + Rand(0.0, 10.0));
      SetSideSlipModes(*maneuver, 1, 2);
      SetSlipHeading(*maneuver, *this, Rand(90.0, 170.0), side);
    }
  }
  return true;
}

bool TacticsA2ABase::GunsD_Think() {
  if (TakeRefusal(*this, ACT_gunsD) || !maneuver) return false;
  const bool going = maneuver->Perform(*this);
  if (now.act == ACT_gunsD) {
    if (!going) GunsD_InitEx(current, false);
    return true;
  }
  return going && maneuver->BeginRecovery();
}

// --- interc: the intercept, or the virage on the intercept point while he is well off the nose.

bool TacticsA2ABase::Intercept_Init(const Situation& previous) {
  actRefused[ACT_interc] = false;
  bool side = TheLcgRand().CoinFlip() != 0;
  const ManeuverBase* prev = static_cast<const ManeuverBase*>(previous.maneuver);
  ManeuverBase* first = Maneuver(MVR_INTERCEPT);
  if (OpponentEasyTarget()) {
    side = geoNow.azimuth_deg < 0.0;
  } else if (ManeuverIs(prev, MVR_VIRAGE, true)) {
    side = prev->turnLeft;
    first = Maneuver(MVR_VIRAGE);
  } else {
    side = geoNow.azimuth_deg < 0.0;
  }
  if (!ManeuverInit({first}, side, true) && !ManeuverInit({Maneuver(MVR_INTERCEPT)}, side, true) &&
      !ManeuverInit({Maneuver(MVR_PURSUIT)}, side, true))
    return Refuse(*this, ACT_interc, "Intercept_Init");
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    v->SetPitchControl(geoIntercept.depression_deg);
    v->SetHeadingControl(geoIntercept.bearing_deg);
    v->UseRanger(false);
  } else if (maneuver->code == MVR_PURSUIT) {
    aimOffset = KdVec3{};
    maneuver->SetStandardLead();
  }
  return true;
}

bool TacticsA2ABase::Intercept_Think() {
  if (TakeRefusal(*this, ACT_interc) || !maneuver) return false;
  const double azimuth = std::fabs(geoNow.azimuth_deg);
  if (maneuver->code == MVR_VIRAGE && azimuth < 30.0 && Bank(*this) < 45.0)
    AttemptMvrSwitch(Maneuver(MVR_INTERCEPT));
  if (maneuver->code != MVR_VIRAGE && !OpponentEasyTarget() && azimuth > 45.0 && SkillOf(*this) > 1)
    AttemptMvrSwitch(Maneuver(MVR_VIRAGE));
  // The manoeuvre flies once a step, after any switch.
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    v->SetPitchControl(geoIntercept.depression_deg);
    v->SetHeadingControl(geoIntercept.bearing_deg);
    v->UseRanger(false);
    if (!v->Perform(*this)) AttemptMvrSwitch(Maneuver(MVR_INTERCEPT));
  } else {
    maneuver->Perform(*this);
  }
  return now.act == ACT_interc || maneuver->BeginRecovery();
}

// --- neutral: turn with him until he comes into the guns, and break the stalemate now and then.

bool TacticsA2ABase::Neutral_Init(const Situation& previous) {
  actRefused[ACT_neutral] = false;
  neutralTime_secs = 0.0;
  stalemateTimer_secs = Rand(9.0, 18.0);
  neutralWide_deg = 90.0;
  neutralMid_deg = 60.0;
  neutralNarrow_deg = 30.0;
  neutralPitchBias_deg = 0.0;
  neutralMode = 0;
  neutralLead_secs = 0.0;
  aimOffset = KdVec3{};
  bool side = TheLcgRand().CoinFlip() != 0;
  const ManeuverBase* prev = static_cast<const ManeuverBase*>(previous.maneuver);
  List list;
  if (ManeuverIs(prev, MVR_INTERCEPT, false)) {
    Add(list, Maneuver(MVR_INTERCEPT));
  } else if (OpponentEasyTarget()) {
    Add(list, Maneuver(MVR_PURSUIT));
  } else if (ManeuverIs(prev, MVR_VIRAGE, true) || std::fabs(geoNow.azimuth_deg) > 30.0) {
    side = geoNow.azimuth_deg < 0.0;
    Add(list, Maneuver(MVR_VIRAGE));
  } else {
    Add(list, Maneuver(MVR_PURSUIT), 15);
    if (ChandelleWorthwhile(false)) {
      side = geoNow.azimuth_deg < 0.0;
      Add(list, Maneuver(MVR_CHANDELLE));
    }
  }
  if (!ManeuverInit(list, side, true) && !ManeuverInit({Maneuver(MVR_PURSUIT)}, side, true))
    return Refuse(*this, ACT_neutral, "Neutral_Init");
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    if (OutclimbsOpponent()) {
      neutralPitchBias_deg = -Rand(3.0, 6.0);
      neutralMode = 3;
      v->SetAltitudeFactor(Rand(1.0, 2.0));
    } else {
      v->SetAltitudeFactor(Rand(0.875, 1.25));
    }
  } else if (maneuver->code == MVR_PURSUIT) {
    if (ManeuverIs(prev, MVR_PURSUIT, true)) neutralLead_secs = PursuitLead(prev, neutralLead_secs);
    maneuver->SetLead_secs(neutralLead_secs);
  }
  return true;
}

namespace {

// The neutral act's hand-over to the pursuit, aiming without lead.
void PursueWithoutLead(TacticsA2ABase& t) {
  if (t.AttemptMvrSwitch(t.Maneuver(MVR_PURSUIT))) t.maneuver->SetLead_secs(0.0);
}

}  // namespace

bool TacticsA2ABase::Neutral_Think() {
  if (TakeRefusal(*this, ACT_neutral) || !maneuver) return false;
  neutralTime_secs += kWorldStep;
  if (!OpponentEasyTarget() && neutralTime_secs > stalemateTimer_secs) {
    stalemateTimer_secs = Rand(7.0, 15.0);
    neutralTime_secs = 0.0;
    Neutral_Stalemate();
  }
  const double azimuth = std::fabs(geoNow.azimuth_deg);
  if (maneuver->code != MVR_VIRAGE && !OpponentEasyTarget() && azimuth > 45.0 && !Novice(*this))
    AttemptMvrSwitch(Maneuver(MVR_VIRAGE));
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    if (neutralMode == 1) {
      v->ClearControls();
      v->SetPitchDownSafety(false);
    } else if (neutralMode != 2) {
      if (neutralMode != 3 && azimuth > neutralWide_deg) {
        if ((v->headingControl || v->pitchControl) && !AttemptMvrSwitch(v)) return false;
        v->ClearControls();
        v->SetPitchDownSafety(true);
      } else if (own && opponent) {
        const SteerDirection a = GunAimAngles(*own, *opponent);
        // Aimed a little higher low over the ground (the pitch is a depression).
        const double pitch = a.depression_deg - InterpClamped(Agl(*this), 50.0, 200.0, 1.0, 0.0);
        if (azimuth > neutralMid_deg) {
          if (v->headingControl && !AttemptMvrSwitch(v)) return false;
          v->ClearControls();
          v->SetPitchControl(
              neutralMode == 3 ? (pitch > 0.0 ? neutralPitchBias_deg : pitch + neutralPitchBias_deg) : pitch);
          v->SetPitchDownSafety(true);
          v->UseRanger(false);
        } else if (azimuth > neutralNarrow_deg || Bank(*this) > 45.0) {
          v->ClearControls();
          v->SetHeadingControl(a.heading_deg);
          v->SetPitchControl(pitch + neutralPitchBias_deg);
          v->SetPitchDownSafety(true);
          v->UseRanger(false);
        } else {
          PursueWithoutLead(*this);
        }
      }
    }
  }
  neutralPerformed = maneuver->Perform(*this);
  if (maneuver->code == MVR_VIRAGE) {
    if (neutralMode == 2) {
      if (neutralPerformed) return true;
      neutralMode = 0;
    }
    if (!neutralPerformed) PursueWithoutLead(*this);
  } else if (!neutralPerformed && maneuver->code == MVR_REVERSE_UNDER) {
    // The roll-under has pulled out and steers nothing more: the pursuit takes over, as after a
    // virage, rather than the finished manoeuvre being stepped on.
    PursueWithoutLead(*this);
  }
  if (maneuver->code != MVR_CHANDELLE) return now.act == ACT_neutral || maneuver->BeginRecovery();
  if (IsOneOf(now.act, {ACT_gunsD, ACT_interc, ACT_pursue})) return false;
  return now.alt != ALT_ABOVE;
}

void TacticsA2ABase::Neutral_Stalemate() {
  if (OneIn(8) && ChandelleWorthwhile(false) && AttemptMvrSwitch(Maneuver(MVR_CHANDELLE))) return;
  if (OneIn(8)) {
    neutralMode = 2;
    if (AttemptMvrSwitch(Maneuver(MVR_VIRAGE))) {
      if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
        // Half round away from him.
        v->turnLeft = !geoNow.targetOnLeft;
        v->ClearControls();
        v->SetDeltaHeadingTarget(180.0);
        v->UseRanger(false);
      }
      return;
    }
  }
  const double c = CombatSpeed_mps(), h = geoNow.offset.y;
  const int32_t skill = SkillOf(*this);
  if (OneIn(4) && h < -c && skill > 1 && AttemptMvrSwitch(Maneuver(MVR_REVERSE_UNDER))) return;
  if (OneIn(4) && h < -c && Agl(*this) > 200.0 && skill > 1 && own && own->fd && own->fd->flightModel &&
      own->GetAltitude_met() <
          0.5 * (own->fd->flightModel->MidAltitude_met() + own->fd->flightModel->HighAltitude_met())) {
    if (AttemptMvrSwitch(Maneuver(MVR_VIRAGE))) {
      neutralMode = 1;
      return;
    }
    KdString line;
    line.Format("\t%f\t%s\t0x%08X\tNeutral_Stalemate\tAttemptMvrSwitch(mvrVirage) rejected\t%s resumes",
                Clock(), UnitTypeNameOf(*own).CStr(), static_cast<unsigned>(own->objectId),
                maneuver ? ManeuverName(maneuver->code).CStr() : "");
    MissionLog().Write(line.CStr());
  }
  if (OneIn(2) || OutclimbsOpponent()) neutralMode = 3;
  if (neutralMode == 3) {
    if (neutralPitchBias_deg > -25.0) neutralPitchBias_deg -= Rand(3.0, 6.0);
  } else if (neutralMode == 0) {
    if (neutralWide_deg > 60.0) neutralWide_deg -= Rand(6.0, 11.0);
    if (neutralMid_deg > 40.0) neutralMid_deg -= Rand(5.0, 9.0);
    if (neutralNarrow_deg > 20.0) neutralNarrow_deg -= Rand(4.0, 7.0);
  }
}

// --- pursue: the pursuit, and the virage on the guns' aim while the aim point is well off the nose.

bool TacticsA2ABase::Pursue_Init(const Situation& previous) {
  actRefused[ACT_pursue] = false;
  pursueLead_secs = 0.0;
  aimOffset = KdVec3{};
  if (!ManeuverInit({Maneuver(MVR_PURSUIT)}, true, true) &&
      !ManeuverInit({Maneuver(MVR_PURSUIT)}, true, true))
    return Refuse(*this, ACT_pursue, "Pursue_Init");
  if (maneuver->code == MVR_PURSUIT) {
    const auto* prev = static_cast<const ManeuverBase*>(previous.maneuver);
    if (ManeuverIs(prev, MVR_PURSUIT, true)) pursueLead_secs = PursuitLead(prev, pursueLead_secs);
    maneuver->SetLead_secs(pursueLead_secs);
  }
  return true;
}

bool TacticsA2ABase::Pursue_Think() {
  if (TakeRefusal(*this, ACT_pursue) || !maneuver) return false;
  const double azimuth = std::fabs(geoAim.azimuth_deg);
  if (maneuver->code == MVR_VIRAGE && azimuth < 30.0 && Bank(*this) < 45.0) SwitchToPursuitWithLead();
  if (maneuver->code != MVR_VIRAGE && !OpponentEasyTarget() && azimuth > 45.0 && SkillOf(*this) > 1)
    AttemptMvrSwitch(Maneuver(MVR_VIRAGE));
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    if (own && opponent) {
      const SteerDirection a = GunAimAngles(*own, *opponent);
      v->SetPitchControl(a.depression_deg);
      v->SetHeadingControl(a.heading_deg);
    }
    v->UseRanger(true);
    if (!v->Perform(*this)) SwitchToPursuitWithLead();
  } else {
    maneuver->Perform(*this);
  }
  return now.act == ACT_pursue || (now.act == ACT_neutral && now.angles != ANGLES_DISADVANTAGE) ||
         maneuver->BeginRecovery();
}

// --- pursueA, pursueB: the chases of an airship and of anything that is no fighter.

bool TacticsA2ABase::PursueA_Init(const Situation& /*previous*/) {
  actRefused[ACT_pursueA] = false;
  aimOffset = KdVec3{};
  if (!ManeuverInit({Maneuver(MVR_PURSUIT_A)}, true, true)) return Refuse(*this, ACT_pursueA, "PursueA_Init");
  return true;
}

bool TacticsA2ABase::PursueB_Init(const Situation& /*previous*/) {
  actRefused[ACT_pursueB] = false;
  aimOffset = KdVec3{};
  if (!ManeuverInit({Maneuver(MVR_PURSUIT_B)}, true, true)) return Refuse(*this, ACT_pursueB, "PursueB_Init");
  return true;
}

bool TacticsA2ABase::PursueB_InitForEscape(const Situation& /*previous*/) {
  actRefused[ACT_pursueB] = false;
  aimOffset = KdVec3{};
  if (!ManeuverInit({Maneuver(MVR_PURSUIT_B)}, false, true))
    return Refuse(*this, ACT_pursueB, "PursueB_InitForEscape");
  if (maneuver->code == MVR_PURSUIT_B) PursuitBEscapeNow(*maneuver);
  return true;
}

namespace {

bool StepChase(TacticsA2ABase& t, int32_t act) {
  if (TakeRefusal(t, act) || !t.maneuver) return false;
  if (!t.maneuver->Perform(t)) return false;
  if (IsOneOf(t.now.act, {ACT_avoid, ACT_escape, ACT_evade, ACT_farAbove, ACT_farApproach, ACT_farBelow,
                          ACT_farPursue, ACT_T2F, ACT_gunsD}))
    return t.maneuver->BeginRecovery();
  return true;
}

}  // namespace

bool TacticsA2ABase::PursueA_Think() { return StepChase(*this, ACT_pursueA); }
bool TacticsA2ABase::PursueB_Think() { return StepChase(*this, ACT_pursueB); }

// --- recover: level out.

bool TacticsA2ABase::Recover_Init(const Situation& /*previous*/) {
  recoverTime_secs = 0.0;
  if (!ManeuverInit({Maneuver(MVR_RECOVER)}, false, false)) return Refuse(*this, ACT_recover, "Recover_Init");
  return true;
}

bool TacticsA2ABase::Recover_Think() {
  if (!maneuver) return false;
  recoverTime_secs += kWorldStep;
  return maneuver->Perform(*this);
}

// --- reverse: the opponent swung across the tail; turn back on him.

bool TacticsA2ABase::Reverse_Init(const Situation& /*previous*/) {
  actRefused[ACT_reverse] = false;
  reverseTime_secs = 0.0;
  const bool side = geoNow.azimuth_deg < 0.0;
  aimOffset = KdVec3{};
  const int32_t skill = SkillOf(*this);
  ManeuverBase* virage = Maneuver(MVR_VIRAGE);
  ManeuverBase* goRound = Maneuver(MVR_GO_ROUND);
  ManeuverBase* chandelle = Maneuver(MVR_CHANDELLE);
  ManeuverBase* under = Maneuver(MVR_REVERSE_UNDER);
  List list;
  if (geoPlus2.elevation_deg < -45.0) {
    // Far below the nose: roll under to him.
    if (skill <= 1)
      list = {virage, goRound, goRound};
    else if (skill == 2)
      list = {under, virage, virage, goRound, goRound};
    else
      list = {under, under, under, virage};
  } else {
    if (skill <= 1)
      list = {virage, goRound, chandelle};
    else if (skill == 2)
      list = {virage, virage, virage, goRound, chandelle};
    else
      list = {virage};
  }
  if (!ManeuverInit(list, side, false) && !ManeuverInit({Maneuver(MVR_RECOVER)}, side, false) &&
      !ManeuverInit({chandelle}, side, false))
    return Refuse(*this, ACT_reverse, "Reverse_Init");
  const double r = skill <= 1 ? Rand(120.0, 210.0) : skill == 2 ? Rand(105.0, 180.0) : Rand(90.0, 150.0);
  if (auto* v = As<ManeuverVirage>(maneuver, MVR_VIRAGE)) {
    v->SetAltitudeFactor(Rand(Low(*this, 3.0) + 0.5, Low(*this, 3.0) + 2.0));
    v->SetDeltaHeadingTarget(r);
  } else if (auto* ch = As<ManeuverChandelle>(maneuver, MVR_CHANDELLE)) {
    ch->SetTurnTarget(r);
  } else if (maneuver->code == MVR_REVERSE_UNDER) {
    SetReverseUnderTurnTarget(*maneuver, Rand(130.0, 180.0));
  } else if (auto* g = As<ManeuverGoRound>(maneuver, MVR_GO_ROUND)) {
    SetGoRound(*g, *this, r, "act_reverse");
  }
  return true;
}

bool TacticsA2ABase::Reverse_Think() {
  if (TakeRefusal(*this, ACT_reverse) || !maneuver) return false;
  reverseTime_secs += kWorldStep;
  if (!maneuver->Perform(*this)) return false;
  return now.act == ACT_reverse || maneuver->BeginRecovery();
}

}  // namespace vrt
