// The instructor's three lists (instructor lines, responses, urgent messages) and the condition
// monitor that worsens existing damage, shows the leaks and the rotary engine's blips, and raises
// the player's warnings.
#include <algorithm>

#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

// Damage systems the monitor reads or worsens.
enum MonitoredSystem : int32_t {
  kCoolantReservoir = 2,
  kOilReservoir = 3,
  kPilot = 9,
  kCenterFuelTank = 11,
  kLeftWing = 23,
  kAileronLeftCable = 26,
  kLeftWingTip = 28,
  kAileronLeft = 29,
  kRightWing = 30,
  kAileronRightCable = 33,
  kRightWingTip = 35,
  kAileronRight = 36,
};

double Now() {
  const auto& clock = ThePilotServices().realTime;
  return clock ? clock() : 0.0;
}

double Damage(Aircraft& aircraft, int32_t system) {
  const auto& damage = ThePilotServices().systemDamage;
  return damage ? damage(aircraft, system) : 0.0;
}

void Worsen(Aircraft& aircraft, int32_t system, double fraction) {
  if (const auto& worsen = ThePilotServices().worsenSystem) worsen(aircraft, system, fraction);
}

// A leak's effect: its moving form, or its "_static" form at 5 m/s and below.
void LeakEffect(Aircraft& aircraft, const char* moving, const char* still) {
  if (const auto& start = ThePilotServices().startEffect)
    start(aircraft, aircraft.GetSpeed_mps() > 5.0 ? moving : still);
}

bool RotaryEngine(const FlightData& fd) {
  return fd.flightModel && fd.flightModel->xfm && fd.flightModel->xfm->power.rotaryEngine.IsTrue();
}

// Weakened wings and ailerons tear further the faster the aircraft flies.
void WingRules(Aircraft& aircraft) {
  const double r = InterpClamped(aircraft.GetSpeed_mps(), 0.0, 40.0, 0.0, 0.01);
  LcgRand& rand = TheLcgRand();
  const auto d = [&aircraft](int32_t system) { return Damage(aircraft, system); };
  if (d(kLeftWing) > 0.6 || d(kLeftWingTip) > 0.99)
    Worsen(aircraft, kLeftWing, r * 0.1 * rand.RandomDbl(0, 1));
  if (d(kRightWing) > 0.6 || d(kRightWingTip) > 0.99)
    Worsen(aircraft, kRightWing, r * 0.1 * rand.RandomDbl(0, 1));
  if (d(kAileronRightCable) >= 0.5 || d(kAileronRight) >= 0.5 || d(kRightWingTip) >= 0.5)
    Worsen(aircraft, kRightWingTip, r * 0.05 * rand.RandomDbl(0, 1));
  if (d(kAileronLeftCable) >= 0.5 || d(kAileronLeft) >= 0.5 || d(kLeftWingTip) >= 0.5)
    Worsen(aircraft, kLeftWingTip, r * 0.05 * rand.RandomDbl(0, 1));
}

}  // namespace

KdString UrgentMessageText(const UrgentMessage& m) {
  const bool warning = m.priority == 1;
  switch (m.id) {
    case 0:
      return "NONE??";
    case 1:
      return "You are leaving the simulation theatre";
    case 2:
      return "Leave the formation";
    case 3:
      return "WEP is engaged";
    case 4:
      return warning ? KdString("Low fuel - ") + m.text2 : KdString("Out of fuel");
    case 5:
      return warning ? "You are losing blood" : "Bleeding out - get to safety and help!";
    case 6:
      return warning ? "Your engine is damaged" : "Your engine is self destructing!";
    case 7:
      return warning ? "Your engine cooling system is damaged" : "Your engine cooling system is failing!";
    case 8:
      return warning ? "Fuel leak warning" : "Fuel is leaking - FIRE risk!";
    case 9:
      return warning ? "Stall warning" : "Stall occurring";
    case 10:
      return warning ? "Over speed" : "Over speed damage";
    case 11:
      return warning ? "Over G" : "Over G damage";
    case 12:
      return "PROP STRIKE!";
    case 13:
      return "Collision";
    case 14:
      return "Crash";
    case 15:
      return "Blast damage";
    case 16:
      return "Bullet strike";
    case 17:
      return "Fire";
    case 18:
      return KdString("System failure - ") + m.text2;
    case 19:
      return m.priority == 3 ? m.text1 + " is dead" : m.text1 + " health - " + m.text2;
    default:
      return "default??";
  }
}

// ---- The lists.

void AI_Instructor::SetResponseText(const KdString& text) {
  responseTexts.clear();
  responseTimes.clear();
  AddResponseText(text);
}

void AI_Instructor::AddResponseText(const KdString& text) {
  for (size_t i = 0; i < responseTexts.size(); ++i) {
    if (!responseTexts[i].Equals(text.CStr(), kNoCase)) continue;
    responseTexts.erase(responseTexts.begin() + static_cast<std::ptrdiff_t>(i));
    responseTimes.erase(responseTimes.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  responseTexts.push_back(text);
  responseTimes.push_back(Now());
}

void AI_Instructor::AddUrgentMessage(int32_t id, int32_t priority, double duration, const KdString& text1,
                                     const KdString& text2) {
  UrgentMessage message{id,    priority, Now(), duration == kUnsetDouble ? 5.0 : std::max(duration, 1.0),
                        text1, text2};
  for (auto it = urgentMessages.begin(); it != urgentMessages.end(); ++it) {
    if (it->id != id) continue;
    // A weaker message never pushes out a stronger one of its kind.
    if (priority < it->priority) return;
    urgentMessages.erase(it);
    break;
  }
  urgentMessages.push_back(std::move(message));
}

void AI_Instructor::Update(double t) {
  if (t - lastShiftTime > 1.0) {
    lastShiftTime = t;
    shownLines = std::move(pendingLines);
    pendingLines.clear();
  }
  while (!responseTexts.empty() && t - responseTimes.front() >= 10.0) {
    responseTexts.erase(responseTexts.begin());
    responseTimes.erase(responseTimes.begin());
  }
  // Only the front is tested: a long-lived message keeps the ones behind it on screen.
  while (!urgentMessages.empty() &&
         t - urgentMessages.front().addedTime_secs >= urgentMessages.front().duration_secs)
    urgentMessages.erase(urgentMessages.begin());
}

// ---- The condition monitor.

void AI_Instructor::RotaryBlip(Aircraft& aircraft, int32_t& countdown, int32_t& burst, const char* sound) {
  const FlightData& fd = *aircraft.fd;
  const double throttle = fd.engineBlock[0].throttle_frac * 100.0;
  if (!RotaryEngine(fd) || throttle > 98.0 || fd.engineBlock[0].rpm < 200.0 || fd.engineStarting) return;
  LcgRand& rand = TheLcgRand();
  if (countdown < 1) {
    countdown = static_cast<int32_t>(rand.RandomInt(0, 5) + InterpClamped(throttle, 0.0, 100.0, 8.0, 120.0));
    burst = rand.RandomInt(2, 7);
  }
  if (--countdown > burst) return;
  if (const auto& start = ThePilotServices().startEffect)
    start(aircraft, EngineCount(fd) >= 2 ? "fx_dual_rotary_blip" : "fx_rotary_blip");
  SendHudMessage(sound, &aircraft);
}

void AI_Instructor::MonitorAircraft(Aircraft& aircraft) {
  if (!aircraft.fd) return;
  if (aircraft.IsPlayer()) {
    MonitorPlayer(aircraft);
    return;
  }
  const double speed = aircraft.GetSpeed_mps();
  const double r = InterpClamped(speed, 0.0, 40.0, 0.0, 0.01);
  LcgRand& rand = TheLcgRand();
  if (Damage(aircraft, kPilot) > kPilotBleeds_frac && speed > 5.0)
    Worsen(aircraft, kPilot, 0.001 * rand.RandomDbl(0, 0.1));
  if (Damage(aircraft, kCenterFuelTank) > 0.3)
    Worsen(aircraft, kCenterFuelTank, r * 0.1 * rand.RandomDbl(0, 2));
  WingRules(aircraft);
  RotaryBlip(aircraft, aiBlipCountdown, aiBlipBurst, "rotary_blip");
}

void AI_Instructor::MonitorPlayer(Aircraft& aircraft) {
  FlightData& fd = *aircraft.fd;
  const double speed = aircraft.GetSpeed_mps();
  LcgRand& rand = TheLcgRand();
  if (!fd.playerHasControls) RotaryBlip(aircraft, playerBlipCountdown, playerBlipBurst, "player_rotary_blip");

  // Crew health, from the rules that report to the player.
  const DamageData* damage = aircraft.GetDamageData();
  const DamageRulesRecord* rules = damage && damage->model ? damage->model->damageRules : nullptr;
  if (rules) {
    for (const auto& rule : rules->healthReporting) {
      if (!rule->UI.IsTrue()) continue;
      const double health = (1.0 - Damage(aircraft, rule->systemID)) * 100.0;
      if (health == 100.0) continue;
      const int32_t priority = health > 30.0 ? 1 : health > 0.0 ? 2 : 3;
      AddUrgentMessage(19, priority, 1.0, rule->displayName, KdString(health, "%.0f"));
    }
  }
  const double pilot = Damage(aircraft, kPilot);
  if (pilot == 1.0) return;

  if (damage && damage->fireDamagePoints > 0) AddUrgentMessage(17, 2, 1.0);
  if (fd.overGDamaged)
    AddUrgentMessage(11, 2, 1.0);
  else if (fd.overG)
    AddUrgentMessage(11, 1, 1.0);
  if (fd.overspeed)
    AddUrgentMessage(10, 2, 1.0);
  else if (fd.overspeedWarning)
    AddUrgentMessage(10, 1, 1.0);
  if (fd.stallWarning)
    AddUrgentMessage(9, 2, 1.0);
  else if (fd.stallPreWarning)
    AddUrgentMessage(9, 1, 1.0);

  double fuel_pct = 0.0;
  const double fullLoad = fd.flightModel ? fd.flightModel->FullFuelWeight_lbs() : 0.0;
  if (fullLoad >= 0.0001) {
    fuel_pct = TotalFuel_lbs(fd) / fullLoad * 100.0;
    if (!fuelCheckArmed) {
      fuelCheckArmed = true;
      // An aircraft that starts low is warned at half of what it starts with.
      if (fuel_pct < 50.0) lowFuelThreshold_pct = std::max(fuel_pct / 2.0, 5.0);
    }
    if (fuel_pct < 0.01) {
      AddUrgentMessage(4, 2, 1.0);
    } else if (lowFuelThreshold_pct > fuel_pct) {
      AddUrgentMessage(4, 1, 10.0, KdString(), KdString(lowFuelThreshold_pct, " %.0f") + "%");
      lowFuelThreshold_pct -= lowFuelStep_pct;
    }
  }

  if (pilot > 0.0) {
    if (pilot > kPilotBleeds_frac && speed > 5.0) {
      AddUrgentMessage(5, 2, 1.0);
      Worsen(aircraft, kPilot, 0.001 * rand.RandomDbl(0, 0.1));
    } else {
      AddUrgentMessage(5, 1, 1.0);
    }
  }
  WingRules(aircraft);
  if (Damage(aircraft, kOilReservoir) > 0.0) {
    Worsen(aircraft, kOilReservoir, 0.001 * rand.RandomDbl(0, 0.3));
    AddUrgentMessage(6, Damage(aircraft, kOilReservoir) > 0.3 ? 2 : 1, 1.0);
    LeakEffect(aircraft, "fx_oilleak_player", "fx_oilleak_player_static");
  }
  if (Damage(aircraft, kCoolantReservoir) > 0.0 && !RotaryEngine(fd)) {
    Worsen(aircraft, kCoolantReservoir, 0.001 * rand.RandomDbl(0, 0.3));
    AddUrgentMessage(7, Damage(aircraft, kCoolantReservoir) > 0.3 ? 2 : 1, 1.0);
    LeakEffect(aircraft, "fx_coolantleak_player", "fx_coolantleak_player_static");
  }
  if (Damage(aircraft, kCenterFuelTank) > 0.0 && fuel_pct > 0.0) {
    if (Damage(aircraft, kCenterFuelTank) > 0.3) {
      AddUrgentMessage(8, 2, 1.0);
      for (int i = 0; i < EngineCount(fd); ++i)
        if (fd.engineBlock[i].running) Worsen(aircraft, kCenterFuelTank, 0.001 * rand.RandomDbl(0, 2));
    } else {
      AddUrgentMessage(8, 1, 1.0);
    }
    LeakEffect(aircraft, "fx_fuelleak_player", "fx_fuelleak_player_static");
  }
  if (IsWEPEngaged(fd)) AddUrgentMessage(3, 1, 1.0);
}

}  // namespace vrt
