#include <algorithm>
#include <exception>

#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/quickcombat/mission/CoursePoints.h"
#include "manager/quickcombat/mission/FlightLines.h"
#include "manager/quickcombat/mission/QCLines.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::quickcombat {
namespace {

using missiongen::XmlAttr;
using runtime::CInt;
using runtime::ContainsNoCase;

// The player flight is always the mission's first: formation 6000, route 5000, units 9570 on.
constexpr int32_t kFirstFormationId = 6000;
constexpr int32_t kFirstRouteId = 5000;
constexpr int32_t kFirstUnitId = 9570;
constexpr double kNearOffsetDegrees = 0.003;
constexpr double kDegreesPerMile = 0.005;
// The altitudes of the ground start, the landing circuit and the field start in the air
// situations, in feet; the ceiling does not limit them.
constexpr double kGroundStartFeet = 2500;
constexpr double kLandingCircuitFeet = 3500;
constexpr double kFieldFeet = 8000;
constexpr double kLandingShare = 0.75;
// Metres below which the attacks on balloons and on ground targets fly.
constexpr int32_t kBalloonAttackMetres = 1829;
constexpr int32_t kGroundAttackMetres = 610;

std::string N(int value) { return std::to_string(value); }

// The craft's class for the routes: bombers and reconnaissance craft carrying bombs, the same
// craft without them, and every other role.
enum class CraftClass { kBombing, kReconnaissance, kFighting };

class PlayerFlightWriter {
 public:
  explicit PlayerFlightWriter(QCMissionRun& run) : run_(run), qc_(run.qc), s_(run.state), v_(run.screen) {}

  // Builds the whole formation and hands it over only when it is complete.
  void Write() {
    const int formationSkill = Skill();
    const std::optional<CraftFound> craft =
        run_.lookUps.UserAircraftData ? run_.lookUps.UserAircraftData() : std::nullopt;
    if (!craft) {
      // The look-up has told the player; a flight of no craft cannot be flown.
      s_.MissionFileError = -1;
      return;
    }
    craft_ = *craft;
    qc_.squadron.KeepLoadoutA(craft_.loadoutA);
    RedrawEnemyDistance();
    Loadouts();
    formationId_ = kFirstFormationId;
    routeId_ = kFirstRouteId;
    unitId_ = kFirstUnitId;
    const int morale = std::min(ai::DrawMorale(run_.ctx.random, 1, formationSkill), 9);
    FormationLine(formationSkill, morale);
    Units();
    ai::AppendRouteLine(text_, static_cast<int16_t>(routeId_));
    qc_.own.KeepDistancesAtLeastAMile();
    Altitude();
    Route();
    ai::AppendClosingLines(text_);
    s_.MissionText += text_;
    s_.FormationID = formationId_ + 1;
    s_.RouteID = routeId_ + 1;
    s_.UnitID = unitId_;
    s_.PlayerAltitude = altitude_;
  }

 private:
  double Rnd() { return static_cast<double>(run_.ctx.random.Rnd()); }

  // The friendly pilots' skill: the screen's choice, or for "Random" 1 to 3 drawn anew each time.
  int Skill() { return ai::DrawSkill(run_.ctx.random, qc_.own.QuickCombat().GQCChoices.GPilotSkillType); }

  void RedrawEnemyDistance() {
    if (!v_.EnemyRandomCraft && !v_.EnemyCoverRandomCraft) return;
    const int miles = std::clamp(CInt(Rnd() * 5) + 1, 1, 5);
    qc_.own.DrawEnemyDistance(miles);
    v_.EnemyDistanceDisplay = N(miles);
  }

  void Loadouts() {
    const int16_t loadout = qc_.planner.Plan().GPlayerLoadout[0];
    wingmenPayload_ = loadout;
    if (loadout <= 0) return;
    if (loadout > 9)
      throw runtime::VbError(runtime::VbErrorCode::kSubscriptOutOfRange, "Loadout " + N(loadout));
    // A loadout without a model on this craft is flown as the standard one.
    if (craft_.loadouts.hasModel[static_cast<std::size_t>(loadout)] == 0) {
      qc_.planner.ChoosePlayerLoadout(0);
      wingmenPayload_ = 0;
    }
    const std::string& p = v_.PayloadList;
    if (ContainsNoCase(p, "Radio") || ContainsNoCase(p, "Camera") || ContainsNoCase(p, "NoteBook"))
      wingmenPayload_ = 0;
  }

  int OffsetDigit() const {
    const int wingmen = qc_.own.QuickCombat().GQCChoices.GQCNumWingmen;
    int digit = qc_.startup.Startup().GFormationOffsetScaleB;
    if (craft_.role == "Fighter" || craft_.role == "Ground Attack") {
      digit = qc_.startup.Startup().GFormationOffsetScaleA + 1;
      if (wingmen > 4) digit += 2;
      if (wingmen > 6) digit += 2;
      digit = std::min(digit, 9);
    }
    return ai::HeavyCraftSpacing(digit, craft_.squadSimName);
  }

  void FormationLine(int skill, int morale) {
    text_ += "<AirFormation ID=\"" + N(formationId_) + "\" SquadName=\"" +
             XmlAttr(qc_.squadron.Squadron().GPlayerSquadron) + "-B\" Directive=\"" +
             XmlAttr(s_.FlightDirective) + "\" Country=\"" + XmlAttr(run_.ctx.shell.Shell().GPlayerNation) +
             "\" Skill=\"" + N(skill) + "\" Morale=\"" + N(morale) + "\" Payload=\"" +
             N(qc_.planner.Plan().GPlayerLoadout[0]) + "\" FormType=\"" +
             XmlAttr(run_.screen.FriendlyFormationType) + "\" OffsetScaleFactor=\"0." + N(OffsetDigit()) +
             "\">" + kCrLf;
  }

  void PlayerUnit() {
    text_ += "<Unit ID=\"" + N(unitId_++) + "\" Type=\"" + XmlAttr(craft_.simName) +
             "\" IsPlayer=\"y\" Payload=\"" + N(qc_.planner.Plan().GPlayerLoadout[0]) + "\" Skill=\"" +
             N(qc_.pilot.Career().GPlayerSkillLevel) + "\" AmmoPct=\"" + N(qc_.own.QuickCombat().GQCAmmoPct) +
             "\" FuelPct=\"" + N(qc_.own.QuickCombat().GQCFuelPct) + "\"/>" + kCrLf;
  }

  void WingmanUnit(int lowestMorale) {
    const int skill = Skill();
    const int morale = std::clamp(ai::DrawMorale(run_.ctx.random, 1, skill), lowestMorale, 9);
    text_ += "<Unit ID=\"" + N(unitId_++) + "\" Type=\"" + XmlAttr(craft_.squadSimName) +
             "\" PilotFirstName=\"" + XmlAttr(qc_.squadron.Squadron().GPlayerSquadron) +
             "\" PilotLastName=\"Airman\" Skill=\"" + N(skill) + "\" Morale=\"" + N(morale) +
             "\" Payload=\"" + N(wingmenPayload_) + "\" AmmoPct=\"" + N(qc_.own.QuickCombat().GQCAmmoPct) +
             "\" FuelPct=\"" + N(qc_.own.QuickCombat().GQCFuelPct) + "\"/>" + kCrLf;
  }

  void Units() {
    const int n = qc_.own.QuickCombat().GQCChoices.GQCNumWingmen;
    if (n > 0 && (qc_.roster.Roster().GPlayerInRank != 0 || qc_.roster.Roster().GPlayerNeverLeads != 0)) {
      // The player takes a place drawn among the flight's.
      const int place = CInt(n * Rnd()) + 1;
      for (int k = 1; k <= n + 1; ++k) {
        if (k == place)
          PlayerUnit();
        else
          WingmanUnit(3);
      }
      return;
    }
    PlayerUnit();
    for (int k = 1; k <= n; ++k) WingmanUnit(1);
  }

  void Altitude() {
    const std::string& start = v_.LocationList;
    if (start == "Random")
      altitude_ = CInt(Rnd() * 5001 + 1500);
    else if (start == "Field")
      altitude_ = FeetToMetres(kFieldFeet);
    else if (start == "Landing")
      // A landing approach outside the landing circuit flies at the circuit's height.
      altitude_ = FeetToMetres(kLandingCircuitFeet);
    else
      altitude_ = FeetToMetres(CInt(start));
    if (craft_.altitudeMetres < altitude_) altitude_ = craft_.altitudeMetres;
  }

  CraftClass Class() const {
    const std::string& role = craft_.role;
    if (role != "Bomber" && role != "Reconnaissance") return CraftClass::kFighting;
    if (craft_.loadoutA > 0 &&
        (ContainsNoCase(v_.PayloadList, "bomb") || qc_.planner.Plan().GPlayerLoadout[0] == craft_.loadoutA))
      return CraftClass::kBombing;
    return CraftClass::kReconnaissance;
  }

  void Points(double offset, bool fixedPattern) {
    s_.LatOffset = offset;
    s_.LonOffset = offset;
    if (fixedPattern)
      CoursePointsAroundHomeField(run_);
    else
      RandomCoursePointsAroundHomeField(run_);
  }

  // Point 0 is the chosen location, 1 to 4 the course points.
  QCPoint At(int point) const { return point == 0 ? StartPoint(s_) : CoursePoint(s_, point); }

  void Line(WaypointKind kind, bool warpable, int point) {
    text_ += WaypointLine(kind, craft_.cruise, warpable, At(point), altitude_, s_.TargetName);
  }
  void TakeOff() { text_ += TakeOffLine(qc_.startup.Startup().GMissionStartWaypoint, At(0)); }

  // A route given as kinds, warp flags and points.
  struct Leg {
    WaypointKind kind;
    bool warpable;
    int point;
  };
  void Legs(std::initializer_list<Leg> legs) {
    for (const Leg& l : legs) Line(l.kind, l.warpable, l.point);
  }

  void Route() {
    using K = WaypointKind;
    const std::string& type = v_.QCType;
    const std::string& start = v_.LocationList;
    const CraftClass cls = Class();
    if (type == "Free Flight" && start == "Field") {
      Points(kNearOffsetDegrees, false);
      altitude_ = FeetToMetres(kGroundStartFeet);
      TakeOff();
      Legs({{K::kTurn, false, 1}, {K::kTurn, true, 2}, {K::kTurn, true, 3}});
      return;
    }
    if (start == "Landing" &&
        (type == "Free Flight" || (cls == CraftClass::kFighting && type == "Combat Flight"))) {
      Points(kNearOffsetDegrees, false);
      altitude_ = FeetToMetres(kLandingCircuitFeet);
      Line(K::kTurn, false, 0);
      text_ += WaypointLine(K::kLanding, craft_.cruise, false, At(0), CInt(altitude_ * kLandingShare));
      return;
    }
    if (type == "Free Flight") {
      Points(kNearOffsetDegrees, false);
      Legs({{K::kTurn, true, 0}, {K::kTurn, false, 1}, {K::kTurn, true, 2}, {K::kTurn, true, 3}});
      return;
    }
    const std::string& situation = v_.SituationList;
    const bool air = situation == "Head to Head" || situation == "Advantage" || situation == "Disadvantage";
    const bool ground = situation == "Attack" || situation == "Defend" || situation == "Reccy";
    if (type == "Turkey Shoot") {
      Points(kNearOffsetDegrees, false);
      Circle(cls, 1, false);
      return;
    }
    if (air) {
      Points(qc_.own.QuickCombat().GQCChoices.GQCEnemyCraftDistance * kDegreesPerMile, false);
      if (start == "Field") {
        altitude_ = FeetToMetres(kGroundStartFeet);
        TakeOff();
      }
      Circle(cls, situation == "Disadvantage" ? 2 : 1, true);
      return;
    }
    if (!ground) return;
    Points(qc_.own.QuickCombat().GQCChoices.GQCEnemyTargetDistance * kDegreesPerMile, true);
    if (situation == "Attack")
      Attack(cls);
    else
      DefendOrReccy(cls);
  }

  // The turn kind of a class: reconnaissance craft use "Turn" on the routes that say so.
  static WaypointKind Turn(CraftClass cls, bool capital) {
    return cls == CraftClass::kReconnaissance && capital ? WaypointKind::kTurnCapital : WaypointKind::kTurn;
  }

  WaypointKind Opening(CraftClass cls, bool capital) const {
    if (cls == CraftClass::kBombing) return WaypointKind::kBombing;
    if (cls == CraftClass::kReconnaissance) return Turn(cls, capital);
    return craft_.groundAttack > 0 ? WaypointKind::kIntercept : WaypointKind::kTurn;
  }

  // The opening at the first point, three turns round the other points and the first point
  // again: 1, 2, 3, 4, 1 or, from point 2, 2, 3, 4, 1, 2.
  void Circle(CraftClass cls, int first, bool capital) {
    const auto p = [first](int k) { return (first - 1 + k) % 4 + 1; };
    const WaypointKind turn = Turn(cls, capital);
    Legs({{Opening(cls, capital), false, p(0)},
          {turn, true, p(1)},
          {turn, true, p(2)},
          {turn, true, p(3)},
          {turn, false, p(0)}});
  }

  void Attack(CraftClass cls) {
    using K = WaypointKind;
    const WaypointKind turn = Turn(cls, true);
    if (cls == CraftClass::kFighting) {
      AttackLines();
      Legs({{K::kTurn, true, 3}, {K::kTurn, true, 2}, {K::kTurn, true, 1}});
      return;
    }
    Legs(
        {{Opening(cls, true), false, 2}, {turn, true, 0}, {turn, true, 3}, {turn, true, 2}, {turn, true, 1}});
  }

  void AttackLines() {
    using K = WaypointKind;
    const std::string& type = v_.QCType;
    if (craft_.groundAttack <= 0) {
      Legs({{K::kTurn, false, 2}, {K::kTurn, true, 0}});
      return;
    }
    if (type == "Observation Balloons") {
      altitude_ = std::min(altitude_, kBalloonAttackMetres);
      Legs({{K::kIntercept, false, 2}, {K::kBalloonAttack, true, 0}});
      return;
    }
    if (type == "Airfields" || type == "Ground Forces" || type == "Factories" || type == "Railyards") {
      altitude_ = std::min(altitude_, kGroundAttackMetres);
      Legs({{K::kIntercept, false, 2}, {K::kGroundAttack, true, 0}});
      return;
    }
    Legs({{K::kIntercept, false, 2}, {K::kTurn, true, 0}});
  }

  // Three rounds of the course points with the target's pass after the first.
  void DefendOrReccy(CraftClass cls) {
    using K = WaypointKind;
    const WaypointKind turn = Turn(cls, true);
    WaypointKind first = K::kTurn, pass = turn;
    bool firstWarp = false;
    if (cls == CraftClass::kBombing) pass = K::kBombing;
    if (cls == CraftClass::kFighting) {
      first = Opening(cls, false);
      firstWarp = true;
    }
    Legs({{first, firstWarp, 1},
          {K::kTurn, true, 2},
          {K::kTurn, true, 3},
          {pass, true, 0},
          {turn, false, 1},
          {turn, true, 2},
          {turn, true, 3},
          {turn, false, 1},
          {turn, true, 2},
          {turn, true, 3}});
  }

  QCMissionRun& run_;
  const QuickCombatState& qc_;
  QCMissionState& s_;
  QCScreenView& v_;
  CraftFound craft_;
  std::string text_;
  int32_t formationId_ = 0, routeId_ = 0, unitId_ = 0;
  int32_t altitude_ = 0;
  int16_t wingmenPayload_ = 0;
};

}  // namespace

void MissionPlayerFlight(QCMissionRun& run) {
  try {
    PlayerFlightWriter(run).Write();
  } catch (const std::exception&) {
    run.ctx.dialogs->MsgBox("QC Player Flight Error", dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    run.state.MissionFileError = -1;
  }
}

}  // namespace drav::quickcombat
