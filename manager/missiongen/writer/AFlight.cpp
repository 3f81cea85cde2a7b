#include "manager/missiongen/writer/AFlight.h"

#include <algorithm>

#include "manager/base/AppContext.h"
#include "manager/missiongen/writer/MissionDocument.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/VbError.h"

namespace drav::missiongen {
namespace {

using runtime::CInt;

constexpr std::size_t kMaxFlightPositions = 16;
constexpr int16_t kPlayerFormation = kFirstAirFormationId;

bool IsOneOf(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s == w) return true;
  return false;
}

// Sums of altitudes are 16-bit values of the route: an overflow ends the writer.
int16_t Alt(int value) {
  if (value < INT16_MIN || value > INT16_MAX)
    throw runtime::VbError(runtime::VbErrorCode::kOverflow, "Overflow of a flight A altitude");
  return static_cast<int16_t>(value);
}

class AFlightRoute {
 public:
  AFlightRoute(FlightBlock& b, MissionForm& form, const AFlightValues& a, PlayerRouteValues& r,
               const RouteCoursePoints& c, std::array<LatLon, 3>& points)
      : b_(b),
        form_(form),
        a_(a),
        r_(r),
        c_(c),
        cp_(points),
        speed_(std::to_string(r.GPlayerCraftCruiseSpeed)) {}

  void Write() {
    Start();
    if (AtTarget()) {
      Departure();
      TargetAndLoopEnd();
    }
    if (r_.NoMissionTarget == -1 && r_.GSquadronTransferring == 0 && r_.GMissionType == "Scramble") {
      Plain(Single() ? "SearchIntercept" : "turn", 'y', a_.FlightStart, M() + 80);
      Plain("loiter", 'y', a_.FlightStart, M() + 80, "00:20");
    }
    Home();
  }

 private:
  bool Single() const { return a_.GCraftSeatsOther == "Single Seater"; }
  bool E() const { return r_.GFlightAEscortsPlayer == -1; }
  bool Attacks() const { return a_.GAFlightAttacks == -1; }
  bool Dogfight() const { return a_.GAFlightCanDogfight > 0; }
  bool SearchBombing() const {
    return (Attacks() && a_.GFlightACanBomb == -1) ||
           (a_.GHomeDefenceSquadron == -1 && a_.GFlightACanBomb == -1 && a_.GAFlightHomeDefenceBombing == -1);
  }
  bool GroundStart() const { return r_.GNoAirStart == 0; }
  bool AtTarget() const { return r_.NoMissionTarget == 0 && r_.GSquadronTransferring == 0; }
  bool PatternMission() const {
    return r_.GMissionRouteStyle == "\"startloop\"" || r_.GMissionRouteStyle == "\"loiter\"";
  }
  int M() const { return r_.MissionAltitude; }
  // M + d for single-seaters, M - d for two-seaters.
  int16_t MPm(int d) const { return Alt(Single() ? M() + d : M() - d); }
  static int16_t ThreeQuarters(int sum) { return CInt(sum * 0.75); }

  // warp: 'y', 'n' or 'F' (form-up, not warpable).
  void Plain(const char* type, char warp, const LatLon& at, int altMetres, std::string_view time = {}) {
    if (warp == 'F') {
      b_.FormUpWaypoint(type, speed_, false, at, Alt(altMetres));
    } else {
      b_.PlainWaypoint(type, speed_, warp == 'y', at, Alt(altMetres), time);
    }
  }
  void Pattern(const std::string& word, char warp, const LatLon& at, int altMetres,
               std::string_view time = {}) {
    b_.PatternWaypoint(word, speed_, warp == 'y', at, Alt(altMetres), time);
  }
  static std::string Minutes(int minutes) { return "00:" + std::to_string(minutes); }

  void Start() {
    if (GroundStart()) {
      b_.StartWaypoint(r_.GMissionStartWaypoint, a_.FlightStart, !E());
      form_.AIFlightStartMode = "GroundStart";
    } else {
      form_.AIFlightStartMode = "Airstart";
    }
  }

  void Departure() {
    const bool clear = GroundStart() && r_.GPoorWeatherPlayerFlight == 0;
    if (E() && clear) {
      b_.EscortingRendezvousWithPlayer(speed_, kPlayerFormation, r_.CircleUp, 800);
      Plain("EscortingPoint", 'y', r_.CircleUp, r_.CircleUpAlt + 100);
    } else if (E()) {
      b_.EscortingRendezvousWithPlayer(speed_, kPlayerFormation, r_.Waypoint1, Alt(r_.CircleUpAlt + 100));
    } else if (clear) {
      Plain("altitude", 'y', r_.CircleUp, r_.CircleUpAlt + 100, "00:05");
    }
  }

  void TargetAndLoopEnd() {
    bool loopEnd = false;
    if (PatternMission()) {
      if (Single() && !E()) {
        Plain("SearchIntercept", 'F', r_.Waypoint1, r_.Waypoint1Alt + 100);
      } else if (!Single()) {
        Plain("turn", 'n', r_.Waypoint1, r_.Waypoint1Alt - 100);
      }
      if (r_.GSquadMaxRangeMiles < 10) {
        r_.GMissionRouteStyle = "\"loiter\"";
        r_.GMissionRouteEnd = "\"\"";
      }
      if (!E()) {
        Pattern(r_.GMissionRouteStyle, 'n', r_.Target, MPm(100), Minutes(r_.GLoiterMinutes));
      } else {
        Plain("EscortingPoint", 'n', r_.Target, MPm(100));
      }
      loopEnd = true;
    } else if (Single()) {
      if ((r_.GMissionType == "Routine Patrol" || !Attacks()) && Dogfight()) {
        E() ? Plain("EscortingPoint", 'n', r_.Waypoint1, r_.Waypoint1Alt + 100)
            : Plain("SearchIntercept", 'F', r_.Waypoint1, r_.Waypoint1Alt + 100);
      } else {
        Plain("turn", 'y', r_.Waypoint1, r_.GMissionType == "Balloon Busting" ? 1300 : r_.Waypoint1Alt + 100);
      }
      if (E()) {
        Plain("EscortingPoint", 'n', r_.Target, M() + 80);
        loopEnd = true;
      } else {
        loopEnd = SingleSeaterAction();
      }
    } else {
      loopEnd = TwoSeaterAction();
    }
    if (loopEnd && (r_.GMissionRouteEnd == "\"endloop\"" || r_.GMissionRouteStyle == "\"startloop\""))
      LoopEnd();
  }

  void Attack(bool searchBombing, int altMetres) {
    b_.AttackWaypoint(searchBombing, r_.MissionTargetId, speed_, r_.Target, Alt(altMetres));
  }
  void Loiter(int altMetres, int minutes) { Plain("Loiter", 'n', r_.Target, altMetres, Minutes(minutes)); }

  // True when the loop end follows.
  bool SingleSeaterAction() {
    const std::string& t = r_.GMissionType;
    if (t == "Balloon Busting") {
      if (Attacks()) {
        cp_ = c_.AroundTarget(r_.GCircleFieldRadius);
        b_.BalloonAttackWaypoint(r_.GMissionTargetName, speed_, r_.Target, Alt(M() + 50));
      } else {
        Loiter(M() + 100, 10);
      }
      return false;
    }
    if (IsOneOf(t, {"Airfield Attack", "Railyard Attack", "Ground Forces Attack"})) {
      Attacks() ? Attack(false, M() + 80) : Loiter(M() + 100, 10);
      return false;
    }
    if (t == "Close Air Support") {
      Attacks() ? Attack(false, M() + 80) : Loiter(M() + 50, 15);
      return false;
    }
    if (t == "Routine Patrol") {
      if (Attacks() && Dogfight()) {
        Plain("SearchIntercept", 'F', r_.Target, M() + 80);
      } else {
        Loiter(M() + 50, 10);
      }
      return false;
    }
    Attacks() ? Attack(false, M() + 80) : Loiter(M() + 100, 10);
    return true;
  }

  bool TwoSeaterAction() {
    if (IsOneOf(r_.GMissionType, {"Bombing Enemy Front Lines", "Bombing Behind Enemy Front Lines",
                                  "Airfield Attack", "Railyard Attack", "Ground Forces Attack"})) {
      SearchBombing() ? Attack(true, M() - 80) : Loiter(M() - 100, 10);
      return false;
    }
    if (a_.GPlayerRegion != "England" && SearchBombing()) {
      Attack(true, M() - 80);
    } else {
      Loiter(M() - 100, 10);
    }
    return true;
  }

  void LoopEnd() {
    r_.GMissionRouteEnd = "\"endloop\"";
    if (!r_.FrontPoint.Lat.empty() && !r_.FrontPoint.Lon.empty()) {
      E() ? Plain("EscortingPoint", 'y', r_.FrontPoint, MPm(80))
          : Pattern(r_.GMissionRouteEnd, 'y', r_.FrontPoint, MPm(80));
    } else {
      cp_ = c_.AroundTarget(r_.GCircleFieldRadius);
      Pattern(r_.GMissionRouteEnd, 'y', cp_[1], MPm(80));
    }
  }

  void Home() {
    cp_ = c_.AroundHomeField(0.4 * r_.GCircleFieldRadius);
    if (r_.GSquadronTransferring != 0) {
      Plain("turn", 'n', r_.TransferField2, ThreeQuarters(M() + 80));
      Plain("landing", 'n', r_.TransferField, ThreeQuarters(M() - 80));
      return;
    }
    if (r_.GFlightsPlanned == -1) Plain(E() ? "EscortingPoint" : "turn", 'n', r_.NoteDrop, 1000);
    if (!E()) {
      Plain("turn", 'n', cp_[0], ThreeQuarters(MPm(80)));
    } else {
      Plain("EscortingDetach", 'n', r_.GEscortDetachUsed,
            Single() ? r_.GEscortDetachAlt + 80 : r_.GEscortDetachAlt - 80);
    }
    Plain("landing", 'n', r_.HomeField, ThreeQuarters(MPm(80)));
  }

  FlightBlock& b_;
  MissionForm& form_;
  const AFlightValues& a_;
  PlayerRouteValues& r_;
  const RouteCoursePoints& c_;
  std::array<LatLon, 3>& cp_;
  std::string speed_;
};

}  // namespace

int16_t MissionAFlight(AppContext& ctx, MissionForm& form, const AFlightValues& a, PlayerRouteValues& route,
                       const PlayerFlightServices& s, const RouteCoursePoints& courses,
                       std::array<LatLon, 3>& points, std::string& aiUnitCraft) {
  s.RefuseEmpty();
  courses.RefuseEmpty();
  if (a.FlightA.empty() || a.GMissionCategory == "AirWorthinessTest" ||
      route.GMissionType == "Lone Wolf Mission")
    return 0;
  if (a.FlightA.size() > kMaxFlightPositions)
    throw runtime::VbError(runtime::VbErrorCode::kSubscriptOutOfRange, "Flight A holds more than 16 airmen");
  const std::string directive = a.PlayerDirective == "escort" ? "cap" : a.PlayerDirective;
  const int16_t morale = CInt(a.GSquadronSkill * static_cast<double>(ctx.random.Rnd()) + 5);
  FlightBlock b(
      form.Ids,
      {directive, a.GPlayerNation, a.GPlayerSquadron, "A", a.AceSkill, morale, 0, a.GFriendlyFormationType,
       OffsetScaleText(a.GFlightACanBomb == -1 ? a.GFormationOffsetScaleB : a.GFormationOffsetScaleA)});
  const std::string count = std::to_string(a.FlightA.size());
  auto add = [&](const std::string& model, const std::string& craft, int16_t copySquad,
                 const std::string& kind, const std::string& skin) {
    if (s.AddPlayerFlightCraft) s.AddPlayerFlightCraft(model, craft, 0, copySquad, kind, skin);
  };
  for (std::size_t i = 1; i <= a.FlightA.size(); ++i) {
    const FlightAAirman& m = a.FlightA[i - 1];
    if (m.IsAce != -1) {
      aiUnitCraft = m.Craft + "_SQ1";
      add(aiUnitCraft, m.Craft, -1, "AI", "Skinable");
      b.NamedUnit(
          {aiUnitCraft, m.FirstName, m.LastName, false, m.Skill, m.Morale, m.FuelPct, m.AmmoPct, m.Loadout});
      continue;
    }
    const int16_t aceMorale = static_cast<int16_t>(std::clamp<int>(CInt(2.0 * ctx.random.Rnd() + 8), 8, 10));
    std::string model;
    if (!aiUnitCraft.empty() && a.GAcesUsePlayerCraft != -1) {
      const std::string slot = s.PickPlayerFlightAceSlot(m.Craft);
      model = m.Craft + "_" + slot;
      add(model, m.Craft, 0, "Ace", slot != "SQ1" ? "Skinable" : "Not Skinable");
      if (slot != "SQ1") {
        s.CopyAFlightAceSkin(model, m.Craft, static_cast<int>(i));
      } else if (m.Craft != a.GPlayerCraft) {
        s.CopyPlayerSquadSkin(model, m.Craft, 0);
      }
    } else {
      model = aiUnitCraft = m.Craft + "_SQ1";
      add(model, m.Craft, -1, "AI", "Skinable");
    }
    b.NamedUnit(
        {model, m.FirstName, m.LastName, true, a.AceSkill, aceMorale, m.FuelPct, m.AmmoPct, m.Loadout});
    b.Deployed().FriendlyAces.push_back(
        AceDeployedEntry(a.GPlayerSquadron, model, m.FirstName, m.LastName, "Mission A-Flight"));
  }
  b.BeginRoute();
  AFlightRoute(b, form, a, route, courses, points).Write();
  b.Close();
  b.Deployed().FriendlySquads.push_back(a.GPlayerSquadron + ";" + std::to_string(a.GFriendlySquadDistance) +
                                        ";" + aiUnitCraft + ";Number of machines:" + count + ";" +
                                        a.GHomeField + ";" + form.AIFlightStartMode +
                                        "; From 'MissionAFlight'");
  AppendFlight(form, b);
  form.GeneratorLogText += "\r\nFriendly Ace Flight #1: " + count + " Aircraft.";
  return morale;
}

}  // namespace drav::missiongen
