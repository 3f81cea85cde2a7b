#include "manager/missiongen/writer/PlayerRoute.h"

#include "manager/missiongen/writer/MissionDocument.h"
#include "platform/runtime/Convert.h"
#include "platform/system/Random.h"

namespace drav::missiongen {
namespace {

using runtime::CInt;

constexpr bool kWarp = true;
constexpr bool kNoWarp = false;

bool IsOneOf(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s == w) return true;
  return false;
}

class RouteWriter {
 public:
  RouteWriter(FlightBlock& b, MissionForm& form, PlayerRouteValues& v, const RouteCoursePoints& c,
              std::array<LatLon, 3>& points, sys::Random& random)
      : b_(b),
        form_(form),
        v_(v),
        c_(c),
        cp_(points),
        random_(random),
        speed_(std::to_string(v.GPlayerCraftCruiseSpeed)),
        escortSpeed_(std::to_string(v.GEscortSpeed)) {}

  void Write() {
    const bool bomber = v_.GPlayerRole == "Bomber" || v_.GCraftSeats == "Two Seater";
    if (bomber) {
      BomberRoute();
    } else {
      FighterRoute();
    }
  }

 private:
  bool AirStart() const { return v_.GNoAirStart == -1; }
  bool Transferring() const { return v_.GSquadronTransferring == -1; }
  bool HasTarget() const { return v_.NoMissionTarget != -1; }
  bool Pairing() const { return v_.PlayerFlightEscorts == -1; }
  bool AFlightEscort() const { return v_.GFlightAEscortsPlayer == -1; }
  bool PoorWeather() const { return v_.GPoorWeatherPlayerFlight == -1; }
  bool GroundAttackCraft() const { return v_.GPlayerCraftGroundAttack >= 1; }
  bool CanBomb() const { return v_.GFlightBCanBomb == -1; }
  bool PatternMission() const {
    return v_.GMissionRouteStyle == "\"startloop\"" || v_.GMissionRouteStyle == "\"loiter\"";
  }
  bool LoopEndDue() const {
    return v_.GMissionRouteStyle == "\"startloop\"" || v_.GMissionRouteEnd == "\"endloop\"";
  }
  int16_t Approach() const { return CInt(v_.MissionAltitude * 0.75); }
  bool AttackType() const {
    return IsOneOf(v_.GMissionType, {"Bombing Enemy Front Lines", "Bombing Behind Enemy Front Lines",
                                     "Airfield Attack", "Railyard Attack", "Ground Forces Attack"});
  }

  void AroundHome(double r) { cp_ = c_.AroundHomeField(r); }

  void Start(bool formUp) {
    if (AirStart()) {
      form_.AIFlightStartMode = "AirStart";
      return;
    }
    b_.StartWaypoint(v_.GMissionStartWaypoint, v_.HomeField, formUp);
    form_.AIFlightStartMode = "GroundStart";
  }

  void Plain(const char* type, bool warp, const LatLon& at, int altMetres, std::string_view time = {}) {
    b_.PlainWaypoint(type, speed_, warp, at, altMetres, time);
  }

  void PatternAction() {
    if (v_.GSquadMaxRangeMiles < 10) {
      v_.GMissionRouteStyle = "\"loiter\"";
      v_.GMissionRouteEnd = "\"\"";
    }
    const std::string minutes = (v_.GLoiterMinutes < 10 ? "0" : "") + std::to_string(v_.GLoiterMinutes);
    b_.PatternWaypoint(v_.GMissionRouteStyle, speed_, kNoWarp, v_.Target, v_.MissionAltitude,
                       "00:" + minutes);
  }

  void LoopEndWhenDue() {
    if (!LoopEndDue()) return;
    v_.GMissionRouteEnd = "\"endloop\"";
    b_.PatternWaypoint(v_.GMissionRouteEnd, speed_, kWarp, v_.FrontPoint, v_.MissionAltitude);
  }

  void EscortingRun(bool closeSupport) {
    if (!closeSupport) c_.AroundTargetPosition();
    b_.EscortingRendezvous(escortSpeed_, b_.NextFormationId(), v_.EscortAttach, v_.GEscortAttachAlt, "00:20");
    if (closeSupport) {
      Plain("EscortingPoint", kNoWarp, v_.Target, v_.MissionAltitude);
    } else {
      for (int i = 0; i < 6; ++i)
        i % 2 == 0 ? Plain("EscortingPoint", kNoWarp, v_.Target, v_.MissionAltitude)
                   : Plain("EscortingPoint", kWarp, v_.EscortWaypoint2, v_.MissionAltitude);
    }
    Plain("EscortingDetach", kNoWarp, v_.EscortDetach, v_.GEscortDetachAlt);
  }

  void TransferReturn() {
    Plain("turn", kNoWarp, v_.TransferField2, Approach());
    Plain("landing", kNoWarp, v_.TransferField, Approach());
  }

  void BomberRoute() {
    Start(!AFlightEscort());
    AroundHome(v_.GCircleFieldRadiusWide);
    if (HasTarget() && !Transferring()) {
      if (AFlightEscort()) {
        if (AirStart() || PoorWeather()) {
          b_.EscortedRendezvousWithAFlight(escortSpeed_, b_.NextFormationId(), v_.Waypoint1, v_.CircleUpAlt);
        } else {
          b_.EscortedRendezvousWithAFlight(escortSpeed_, b_.NextFormationId(), v_.CircleUp, 700);
          Plain("altitude", kWarp, v_.CircleUp, v_.CircleUpAlt);
        }
      } else if (v_.TargetRegion != "England" && v_.GSquadMissionsFileType != "HeavyBomber" &&
                 !PoorWeather() && !AirStart() && v_.GSquadronSecondType == 0) {
        Plain("altitude", kWarp, v_.CircleUp, v_.CircleUpAlt, "00:05");
      }
    }
    if (HasTarget() && !Transferring() && !Pairing()) {
      if (!AFlightEscort()) Plain("turn", kWarp, v_.Waypoint1, v_.Waypoint1Alt);
      if (PatternMission()) {
        PatternAction();
        LoopEndWhenDue();
      } else if (AttackType()) {
        if (CanBomb()) {
          b_.AttackWaypoint(true, v_.MissionTargetId, speed_, v_.Target, v_.MissionAltitude);
        } else if (GroundAttackCraft()) {
          b_.AttackWaypoint(false, v_.MissionTargetId, speed_, v_.Target, v_.MissionAltitude);
        } else {
          b_.FormUpWaypoint("turn", speed_, kNoWarp, v_.Target, v_.MissionAltitude);
        }
      } else {
        Plain("turn", kNoWarp, v_.Target, v_.MissionAltitude);
        LoopEndWhenDue();
      }
    }
    if (HasTarget() && !Transferring() && Pairing()) {
      if (v_.GPlayerRole != "Fighter") {
        b_.EscortedRendezvous(escortSpeed_, b_.NextFormationId(), v_.EscortAttach, v_.GEscortAttachAlt);
        if (PatternMission()) {
          PatternAction();
        } else if (AttackType()) {
          b_.AttackWaypoint(CanBomb(), v_.MissionTargetId, speed_, v_.Target, v_.MissionAltitude);
        } else {
          Plain("turn", kNoWarp, v_.Target, v_.MissionAltitude);
        }
        LoopEndWhenDue();
        b_.PlainWaypoint("EscortedDetach", escortSpeed_, kNoWarp, v_.EscortDetach, v_.GEscortDetachAlt);
      } else {
        EscortingRun(false);
      }
    }
    if (!HasTarget() && !Transferring()) HomeFieldPatrol();
    AroundHome(0.4 * v_.GCircleFieldRadiusWide);
    if (Transferring()) {
      TransferReturn();
      return;
    }
    if (v_.GFlightsPlanned == -1) {
      Plain("turn", kNoWarp, v_.NoteDrop, 500);
      v_.MissionAltitude = 500;
    }
    if (AFlightEscort()) {
      b_.PlainWaypoint("EscortedDetach", escortSpeed_, kNoWarp, cp_[0], v_.GEscortDetachAlt);
      v_.GEscortDetachUsed = cp_[0];
    } else {
      Plain("turn", kNoWarp, cp_[0], Approach());
    }
    Plain("landing", kNoWarp, v_.HomeField, Approach());
  }

  void HomeFieldPatrol() {
    AroundHome(v_.GAIRouteOffset);
    Plain("turn", kWarp, cp_[2], v_.MissionAltitude);
    Plain("startloop", kNoWarp, cp_[0], v_.MissionAltitude, "00:30");
    Plain("endloop", kWarp, cp_[1], v_.MissionAltitude);
  }

  void PatrolArea() {
    if (auto p = c_.PatrolAnArea(v_.GCircleFieldRadius)) cp_ = *p;
  }

  void Waypoint1Line() {
    if ((PatternMission() || v_.GMissionType == "Routine Patrol") && GroundAttackCraft()) {
      b_.FormUpWaypoint("SearchIntercept", speed_, kWarp, v_.Waypoint1, v_.Waypoint1Alt);
    } else {
      Plain("turn", kWarp, v_.Waypoint1, v_.Waypoint1Alt);
    }
  }

  void FighterRoute() {
    Start(true);
    if (HasTarget() && !AirStart() && !Transferring()) {
      AroundHome(v_.GCircleFieldRadius);
      if (!PoorWeather()) Plain("altitude", kWarp, v_.CircleUp, v_.CircleUpAlt);
    }
    if (HasTarget() && !Transferring() && !Pairing()) {
      Waypoint1Line();
      if (PatternMission()) {
        PatternAction();
        LoopEndWhenDue();
      } else if (v_.GMissionType == "Balloon Busting") {
        cp_ = c_.AroundTarget(v_.GCircleFieldRadius);
        b_.BalloonAttackWaypoint(v_.GMissionTargetName, speed_, v_.Target, v_.MissionAltitude);
      } else if (IsOneOf(v_.GMissionType, {"Airfield Attack", "Railyard Attack", "Ground Forces Attack",
                                           "Close Air Support"})) {
        PatrolArea();
        Plain("altitude", kWarp, v_.CircleDown, v_.GCircleDownAlt);
        b_.AttackWaypoint(false, v_.MissionTargetId, speed_, v_.Target, v_.MissionAltitude);
      } else if (v_.GMissionType == "Routine Patrol" && v_.GAIScriptActive == -1) {
        const int16_t climb = CInt(100.0 * random_.Rnd() + 30);
        v_.AttackAltitude = CInt(runtime::CDbl(v_.GAIScriptAltitude) - climb);
        if (v_.GPlayerCraftAltitudeMetres < v_.AttackAltitude)
          v_.AttackAltitude = v_.GPlayerCraftAltitudeMetres;
        PatrolArea();
        for (const LatLon& p : cp_) {
          if (GroundAttackCraft()) {
            b_.FormUpWaypoint("SearchIntercept", speed_, kWarp, p, v_.AttackAltitude);
          } else {
            Plain("turn", kWarp, p, v_.AttackAltitude);
          }
        }
      } else {
        Plain("turn", kNoWarp, v_.Target, v_.MissionAltitude);
        LoopEndWhenDue();
      }
    }
    if (HasTarget() && !Transferring() && Pairing()) EscortingRun(v_.GMissionType == "Close Air Support");
    if (!HasTarget() && !Transferring()) {
      if (v_.GMissionType == "Scramble") {
        AroundHome(v_.GAIRouteOffset);
        Plain(GroundAttackCraft() ? "SearchIntercept" : "turn", kWarp, v_.HomeField, v_.MissionAltitude);
        Plain("loiter", kWarp, v_.HomeField, v_.MissionAltitude, "00:20");
      } else if (v_.GMissionType == "Lone Wolf Mission") {
        AroundHome(v_.GCircleFieldRadius);
        Plain(GroundAttackCraft() ? "SearchIntercept" : "turn", kNoWarp, v_.Waypoint1, v_.MissionAltitude);
        Plain("turn", kNoWarp, v_.FrontPoint, v_.MissionAltitude);
      }
    }
    AroundHome(0.4 * v_.GCircleFieldRadius);
    if (Transferring()) {
      TransferReturn();
      return;
    }
    Plain("turn", kNoWarp, cp_[0], Approach());
    Plain("landing", kNoWarp, v_.HomeField, Approach());
  }

  FlightBlock& b_;
  MissionForm& form_;
  PlayerRouteValues& v_;
  const RouteCoursePoints& c_;
  std::array<LatLon, 3>& cp_;
  sys::Random& random_;
  std::string speed_;
  std::string escortSpeed_;
};

}  // namespace

void WritePlayerRoute(FlightBlock& block, MissionForm& form, PlayerRouteValues& values,
                      const RouteCoursePoints& courses, std::array<LatLon, 3>& points, sys::Random& random) {
  courses.RefuseEmpty();
  RouteWriter(block, form, values, courses, points, random).Write();
}

}  // namespace drav::missiongen
