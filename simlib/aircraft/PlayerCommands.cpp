#include "simlib/aircraft/PlayerCommands.h"

#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocument.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

const char* const kTacticNames[] = {"TACS_NONE",    "TACS_A2A",      "TACS_A2AD",    "TACS_A2A_F",
                                    "TACS_A2S",     "TACS_END_GAME", "TACS_ESCORT",  "TACS_FOLLOWER",
                                    "TACS_GO_HOME", "TACS_LAND",     "TACS_TAKEOFF", "TACS_TRANSIT_F"};

bool IsFightCode(int32_t code) {
  return code == TACS_A2A || code == TACS_A2AD || code == TACS_A2A_F || code == TACS_A2S;
}

// One command's answer: shown, and for assistance and orders also logged.
class Answer {
 public:
  explicit Answer(PlayerCommandTarget& ac) : ac_(ac) {}
  void Show(const KdString& text) { ac_.SetResponseText(text); }
  void ShowAndLog(const KdString& text) {
    Show(text);
    KdString line;
    line.Format("\t%f\t", ac_.MissionTime());
    line += text;
    MissionLog().Write(line.CStr());
  }

 private:
  PlayerCommandTarget& ac_;
};

// The checks shared by the flight orders; empty when the order may go on.
KdString OrderRefusal(PlayerCommandTarget& ac, bool needsLeader) {
  if (ac.IsOutOfAction()) return "invalid - aircraft is out of play";
  if (needsLeader && !ac.IsFlightLeader()) return "must be leader";
  return "";
}

void OrderRTB(PlayerCommandTarget& ac, Answer& answer) {
  const KdString prefix = "RTB - ";
  KdString refusal = OrderRefusal(ac, true);
  if (!refusal.IsEmpty()) return answer.ShowAndLog(prefix + refusal);
  const int32_t top = ac.FlightTopTactic();
  if (IsFightCode(top)) return answer.ShowAndLog(prefix + ac.OnRTB());
  switch (top) {
    case TACS_END_GAME:
      return answer.ShowAndLog(prefix + "invalid - aircraft destroyed");
    case TACS_ESCORT:
    case TACS_TRANSIT_F:
      answer.ShowAndLog(prefix + "ok");
      ac.InitGoHome(GO_HOME_AVOID);
      return;
    case TACS_GO_HOME:
      return answer.ShowAndLog(prefix + "nothing to do");
    case TACS_LAND:
      return answer.ShowAndLog(prefix + "invalid - landing");
    case TACS_TAKEOFF:
      return answer.ShowAndLog(prefix + "invalid - taking off");
    default:
      return answer.ShowAndLog(prefix + "invalid tactic - " + TacticCodeName(top));
  }
}

// The answer after the prefix "Next Waypoint - ".
KdString NextWaypoint(PlayerCommandTarget& ac) {
  if (!ac.HasCurrentTactic()) return "invalid - no player tactic - SNO";
  if (ac.FlightTacticsDepth() <= 0) return "invalid - no formation tactic - SNO";
  if (ac.IsOutOfAction()) return "invalid - aircraft is out of play";
  if (ac.CurrentTacticCode() == TACS_END_GAME) return "invalid - aircraft destroyed";
  const int32_t top = ac.FlightTopTactic();
  if (top == TACS_END_GAME) return "invalid - aircraft destroyed";
  const auto advance = [&ac](const char* answer) {
    ac.ArrivedAtWaypoint(1);
    return KdString(answer);
  };
  if (IsFightCode(top)) {
    if (ac.CountMembersInPlay() > 1) return "invalid - formation is fighting";
    do {
      if (ac.FlightTacticsDepth() == 1) return "invalid - formation is fighting";
      ac.FlightTacsPop("player command NextWP");
    } while (IsFightCode(ac.FlightTopTactic()));
    return advance("ok");
  }
  const int32_t type = ac.CurrentWaypointType();
  switch (top) {
    case TACS_ESCORT: {
      if (type == kWaypointLanding) return "no more waypoints";
      const int32_t index = ac.CurrentWaypointIndex();
      if (index < ac.RouteWaypointCount() - 1)
        return KdString("ok - ") + ac.EscortArrivedAtWaypoint(index, index + 1);
      return advance("ok - escort complete");
    }
    case TACS_FOLLOWER:
      return "invalid - formation TACS_FOLLOWER - SNO";
    case TACS_GO_HOME:
      return "no more waypoints";
    case TACS_LAND:
      return "invalid - landing";
    case TACS_TAKEOFF:
      if (ac.TakeoffState() == kTakeoffFormUp) return advance("ok");
      return "invalid - taking off";
    case TACS_TRANSIT_F:
      if (type == kWaypointLanding) return "no more waypoints";
      if (type == kWaypointEscortingRendezvous || type == kWaypointEscortedRendezvous)
        return "invalid - must complete rendezvous";
      if (type >= kWaypointIntercept && type <= kWaypointTorpedo) return "must fly to next waypoint";
      return advance("ok");
    default:
      return "invalid - unknown tactic - SNO";
  }
}

void WarEmergencyPower(PlayerCommandTarget& ac, int32_t value, Answer& answer) {
  if (!ac.HasWEP()) return answer.Show("WEP is not available");
  bool engaged = ac.IsWEPEngaged();
  const bool wanted = value == -1 ? false : (value == 1 ? true : !engaged);
  if (wanted != engaged) engaged = ac.ToggleWEP();
  // Switched on: the HUD's engine line says so.
  if (!engaged) answer.Show("WEP disengaged");
}

void EngineAutoStart(PlayerCommandTarget& ac, double damage, double fuel, Answer& answer) {
  const FlightData* fd = ac.Flight();
  if (fd && fd->engineStarting) return answer.Show("Engine is already starting");
  if (ac.IsEngineStartingOrRunning()) return answer.Show("Engine is already running");
  if (fuel < 0.01) return answer.Show("Low Fuel!");
  if (damage > 0.0) return answer.Show("Engine(s) Damaged!");
  if (ac.ForcedDown()) return answer.Show("Cannot start engine here - no ground crew!");
  answer.Show(ac.ToggleEngineStart() ? "Engine start" : "Engine start terminated");
}

void Autotrim(PlayerCommandTarget& ac, Answer& answer) {
  FlightData* fd = ac.Flight();
  if (!fd || fd->playerHasControls == 0) return answer.Show("Autotrim - ignored. AI is flying");
  if (ac.LevelAutopilot()) return answer.Show("Autotrim - ignored. Level autopilot is flying");
  fd->autoTrim = fd->autoTrim == 0 ? 1 : 0;
  answer.ShowAndLog(fd->autoTrim ? "Autotrim engaged" : "Autotrim disengaged");
}

// Prefixes of the commands whose answer is a routine's text.
const char* TextPrefix(int32_t command) {
  switch (command) {
    case CMD_SELECT_NEXT_WEAPON:
      return "Select next weapon - ";
    case CMD_USE_SELECTED_WEAPON:
      return "Use selected weapon - ";
    case CMD_FIRE_ROCKET:
      return "Fire rocket - ";
    case CMD_DROP_BOMB:
      return "Drop bomb - ";
    case CMD_DROP_NOTES:
      return "Drop Notes - ";
    case CMD_TAKE_PHOTO:
      return "Take Photo - ";
    case CMD_RELAY_MESSAGE:
      return "Relay Message Via R/T - ";
    case CMD_TAKE_NOTES:
      return "Take Notes - ";
    case CMD_LOWER_GUN:
      return "Lower Gun - ";
    case CMD_RAISE_GUN:
      return "Raise Gun - ";
    case CMD_RELOAD_GUN:
      return "Reload Gun - ";
    case CMD_ATTEMPT_UNJAM:
      return "Attempt unjam - ";
    default:
      return nullptr;
  }
}

struct Trigger {
  int32_t command, mask, trigger;
  bool pressed;
};
constexpr Trigger kTriggers[] = {
    {CMD_TRIGGER_ALL_DOWN, kWeaponBulletOrShell, -1, true},
    {CMD_TRIGGER_1_DOWN, kWeaponBullet, 0, true},
    {CMD_TRIGGER_2_DOWN, kWeaponShell, 1, true},
    {CMD_TRIGGER_ALL_UP, kWeaponBulletOrShell, -1, false},
    {CMD_TRIGGER_1_UP, kWeaponBullet, 0, false},
    {CMD_TRIGGER_2_UP, kWeaponShell, 1, false},
};

}  // namespace

KdString TacticCodeName(int32_t code) {
  if (code >= 0 && code < static_cast<int32_t>(std::size(kTacticNames))) return kTacticNames[code];
  KdString text;
  text.Format("unknown 0x%08X", static_cast<unsigned>(code));
  return text;
}

double PlayerCommandTarget::EngineDamage_sum() const {
  const FlightData* fd = FlightConst();
  if (!fd) return 0.0;
  double sum = 0.0;
  for (const char* system :
       {"engine_one", "engine_two", "engine_three", "engine_four", "coolant_reservoir", "oil_reservoir"})
    sum += NamedSystemDamage_frac(*fd, system);
  return sum;
}

double PlayerCommandTarget::Fuel_frac() const {
  const FlightData* fd = FlightConst();
  if (!fd || !fd->flightModel) return 0.0;
  const double full = fd->flightModel->FullFuelWeight_lbs();
  // A type that carries no fuel has none aboard to start on.
  return full > 0.0 ? TotalFuel_lbs(*fd) / full : 0.0;
}

bool PlayerCommandTarget::HasWEP() const { return FlightConst() && vrt::HasWEP(*FlightConst()); }
bool PlayerCommandTarget::IsWEPEngaged() const { return FlightConst() && vrt::IsWEPEngaged(*FlightConst()); }
bool PlayerCommandTarget::ToggleWEP() { return Flight() && vrt::ToggleWEP(*Flight()); }
bool PlayerCommandTarget::IsEngineStartingOrRunning() const {
  return FlightConst() && vrt::IsEngineStartingOrRunning(*FlightConst());
}
bool PlayerCommandTarget::ToggleEngineStart() { return Flight() && vrt::ToggleEngineStart(*Flight()); }

bool PlayerCommandTarget::HasRotaryEngine() const {
  const FlightData* fd = FlightConst();
  return fd && fd->flightModel && fd->flightModel->xfm && fd->flightModel->xfm->power.rotaryEngine.IsTrue();
}

double PlayerCommandTarget::MissionTime() const { return TheObjectWorld().gameClock; }

void PlayerCommandTarget::HostCommand(int32_t command, uintptr_t data, int32_t value) {
  if (HostObjects* host = Hosts().objects) host->AircraftCommand(ObjectId(), command, data, value);
}

void ProcessPlayerCommand(PlayerCommandTarget& ac, int32_t command, uintptr_t data, int32_t value) {
  // Taken before the command is looked at; only the engine start uses them.
  const double engineDamage = ac.EngineDamage_sum();
  const double fuel = ac.Fuel_frac();

  if (ac.IsGone()) {
    if (command != 0 && !(command >= 0x10060 && command <= 0x10063)) {
      KdString line;
      line.Format("\tACCmd\tsuppressed - you are gone\t0x%08X", static_cast<unsigned>(command));
      MissionLog().Write(line.CStr());
    }
    return;
  }
  if (ac.AiFlying() && data != kInternalCommandMarker && command >= 0x10016 && command != CMD_ORDER_RTB &&
      command != CMD_ATTEMPT_UNJAM && command != CMD_ORDER_LAND)
    return;

  Answer answer(ac);
  for (const Trigger& t : kTriggers) {
    if (t.command != command) continue;
    ac.SetTrigger(t.mask, t.trigger, t.pressed);
    return;
  }
  if (const char* prefix = TextPrefix(command)) {
    KdString text;
    switch (command) {
      case CMD_SELECT_NEXT_WEAPON:
        text = ac.SelectNextWeaponText();
        break;
      case CMD_USE_SELECTED_WEAPON:
        text = ac.UseSelectedWeaponText();
        break;
      case CMD_FIRE_ROCKET:
        text = ac.ReleaseWeaponText(kWeaponRocket);
        break;
      case CMD_DROP_BOMB:
        text = ac.ReleaseWeaponText(kWeaponBomb);
        break;
      default:
        text = ac.CrewTask(command);
        break;
    }
    return answer.Show(KdString(prefix) + text);
  }

  switch (command) {
    case CMD_TOGGLE_AI_PILOT:
      ac.ToggleAIPilot();
      return answer.ShowAndLog(ac.AiFlying() ? "AI pilot engaged" : "AI Pilot disengaged");
    case CMD_HELP_ME:
      return answer.ShowAndLog("Help Me - not available");
    case CMD_REPLY_AFFIRMATIVE:
      return answer.ShowAndLog("Reply Affirmative - not available");
    case CMD_REPLY_NEGATIVE:
      return answer.ShowAndLog("Reply Negative - not available");
    case CMD_PREVIOUS_WAYPOINT:
      return answer.ShowAndLog("Previous Waypoint - not available");
    case CMD_ORDER_ATTACK: {
      const KdString refusal = OrderRefusal(ac, true);
      return answer.ShowAndLog(KdString("Attack - ") + (refusal.IsEmpty() ? ac.OnAttack() : refusal));
    }
    case CMD_ORDER_REJOIN: {
      KdString refusal = OrderRefusal(ac, true);
      if (refusal.IsEmpty() && ac.FlightTopTactic() != TACS_A2S) refusal = "must be in A2S";
      return answer.ShowAndLog(KdString("Rejoin - ") + (refusal.IsEmpty() ? ac.OnRejoin() : refusal));
    }
    case CMD_ORDER_SPLIT: {
      const KdString refusal = OrderRefusal(ac, false);
      return answer.ShowAndLog(KdString("Split - ") + (refusal.IsEmpty() ? ac.OnSplit() : refusal));
    }
    case CMD_ORDER_LAND: {
      KdString refusal = OrderRefusal(ac, true);
      if (refusal.IsEmpty() && ac.FlightTopTactic() == TACS_LAND) refusal = "you are already landing";
      if (refusal.IsEmpty() && ac.FlightTopTactic() == TACS_TAKEOFF) refusal = "you are still taking off";
      return answer.ShowAndLog(KdString("Land - ") + (refusal.IsEmpty() ? ac.OnLand() : refusal));
    }
    case CMD_ORDER_RTB:
      return OrderRTB(ac, answer);
    case CMD_NEXT_WAYPOINT:
      return answer.ShowAndLog(KdString("Next Waypoint - ") + NextWaypoint(ac));
    case CMD_TOGGLE_LEVEL_AUTOPILOT:
      if (ac.AiFlying()) return answer.Show("Level autopilot - ignored. AI is flying");
      ac.ToggleLevelAutopilot();
      return answer.ShowAndLog(ac.LevelAutopilot() ? "Level autopilot engaged"
                                                   : "Level autopilot disengaged");
    case CMD_TOGGLE_AUTOTRIM:
      return Autotrim(ac, answer);
    case CMD_TOGGLE_BOMB_BAY: {
      const KdString text =
          (ac.BombBayPosition() == 0.0 || ac.BombBayMotion() == -1) ? "Open bomb bay" : "Close bomb bay";
      ac.HostCommand(command, data, value);
      return answer.Show(text);
    }
    case CMD_WAR_EMERGENCY_POWER:
      return WarEmergencyPower(ac, value, answer);
    case CMD_ENGINE_AUTO_START:
      return EngineAutoStart(ac, engineDamage, fuel, answer);
    case CMD_ENGINE_STOP:
      answer.Show("Engine stop");
      return ac.HostCommand(command, data, value);
    case CMD_ENGINE_BLIP_BEGIN:
      if (!ac.HasRotaryEngine()) return answer.Show("Engine blip not possible with this aircraft");
      answer.Show("Engine blip begins");
      return ac.HostCommand(kHostBlipBegin, 0, 0);
    case CMD_ENGINE_BLIP_END:
      if (!ac.HasRotaryEngine()) return;
      answer.Show("Engine blip ends");
      return ac.HostCommand(kHostBlipEnd, 0, 0);
    default:
      return ac.HostCommand(command, data, value);
  }
}

}  // namespace vrt
