// The player's command processor: what passes while the computer flies, the answers of the
// assistance, order, weapon, crew and engine commands with their log lines, the next-waypoint
// and return-to-base rules by the flight's tactic, gone aircraft, and the host hand-over.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocument.h"
#include "simlib/program/Library.h"

using namespace vrt;

namespace {

struct HostCall {
  int32_t command;
  uintptr_t data;
  int32_t value;
  bool operator==(const HostCall&) const = default;
};

// An aircraft whose parts answer from plain fields and record what is asked of them.
class FakeAircraft : public PlayerCommandTarget {
 public:
  FlightData* Flight() override { return &fd; }
  bool IsGone() const override { return gone; }
  bool IsOutOfAction() const override { return outOfAction; }
  bool ForcedDown() const override { return forcedDown; }
  bool AiFlying() const override { return aiFlying; }
  bool LevelAutopilot() const override { return levelAutopilot; }
  void ToggleAIPilot() override {
    aiFlying = !aiFlying;
    fd.playerHasControls = aiFlying ? 0 : 1;
  }
  void ToggleLevelAutopilot() override { levelAutopilot = !levelAutopilot; }
  bool HasCurrentTactic() const override { return hasTactic; }
  int32_t CurrentTacticCode() const override { return tactic; }
  int32_t TakeoffState() const override { return takeoffState; }
  bool IsFlightLeader() const override { return leader; }
  int32_t FlightTacticsDepth() const override { return static_cast<int32_t>(stack.size()); }
  int32_t FlightTopTactic() const override { return stack.empty() ? TACS_NONE : stack.back(); }
  void FlightTacsPop(const char* label) override {
    pops.push_back(label);
    stack.pop_back();
  }
  int32_t CountMembersInPlay() const override { return members; }
  int32_t CurrentWaypointIndex() const override { return waypoint; }
  int32_t RouteWaypointCount() const override { return waypoints; }
  int32_t CurrentWaypointType() const override { return waypointType; }
  void ArrivedAtWaypoint(int32_t skip) override { arrived.push_back(skip); }
  KdString OnAttack() override { return "attacking"; }
  KdString OnRejoin() override { return "rejoining"; }
  KdString OnSplit() override { return "splitting"; }
  KdString OnLand() override { return "landing now"; }
  KdString OnRTB() override { return "breaking off"; }
  void InitGoHome(int32_t mode) override {
    goHome.push_back(mode);
    goHomeAfter = responses.size();
  }
  KdString EscortArrivedAtWaypoint(int32_t from, int32_t to) override {
    KdString s;
    s.Format("escort %d->%d", from, to);
    return s;
  }
  void SetTrigger(int32_t mask, int32_t trigger, bool pressed) override {
    triggers.push_back({mask, static_cast<uintptr_t>(trigger), pressed ? 1 : 0});
  }
  KdString SelectNextWeaponText() override { return "Bombs"; }
  KdString UseSelectedWeaponText() override { return "released 1"; }
  KdString ReleaseWeaponText(int32_t type) override {
    return type == kWeaponBomb ? "bomb away" : "rocket away";
  }
  double BombBayPosition() const override { return bayPosition; }
  int32_t BombBayMotion() const override { return bayMotion; }
  KdString CrewTask(int32_t command) override {
    KdString s;
    s.Format("task 0x%X", static_cast<unsigned>(command));
    return s;
  }
  double EngineDamage_sum() const override { return damage; }
  double Fuel_frac() const override { return fuel; }
  bool HasWEP() const override { return hasWep; }
  bool IsWEPEngaged() const override { return wep; }
  bool ToggleWEP() override {
    ++wepToggles;
    wep = !wep;
    return wep;
  }
  bool IsEngineStartingOrRunning() const override { return running; }
  bool ToggleEngineStart() override {
    ++startToggles;
    return startAnswer;
  }
  bool HasRotaryEngine() const override { return rotary; }
  void SetResponseText(const KdString& text) override { responses.emplace_back(text.CStr()); }
  double MissionTime() const override { return 12.5; }
  void HostCommand(int32_t command, uintptr_t data, int32_t value) override {
    host.push_back({command, data, value});
  }

  std::string Last() const { return responses.empty() ? "" : responses.back(); }

  FlightData fd;
  bool gone = false, outOfAction = false, forcedDown = false, aiFlying = false, levelAutopilot = false;
  bool hasTactic = true, leader = true, hasWep = true, wep = false, running = false, startAnswer = true;
  bool rotary = false;
  int32_t tactic = TACS_NONE, takeoffState = 0, members = 1, waypoint = 2, waypoints = 6, waypointType = 3;
  int32_t bayMotion = 0, wepToggles = 0, startToggles = 0;
  double bayPosition = 0.0, damage = 0.0, fuel = 0.5;
  std::vector<int32_t> stack{TACS_TRANSIT_F};
  std::vector<std::string> pops;
  std::vector<int32_t> arrived, goHome;
  size_t goHomeAfter = 0;
  std::vector<HostCall> triggers, host;
  std::vector<std::string> responses;
};

class PlayerCommandsTest : public LogFixture {
 protected:
  // Fresh hook tables for each test.
  vrt::Library library_;
  void SetUp() override {
    LogFixture::SetUp();
    ac.fd.playerHasControls = 1;
  }
  std::string Run(int32_t command, int32_t value = 0, uintptr_t data = 0) {
    const size_t before = ac.responses.size();
    ProcessPlayerCommand(ac, command, data, value);
    return ac.responses.size() > before ? ac.Last() : "<none>";
  }
  bool LoggedAnswer(const std::string& text) const { return Logged("\t12.500000\t" + text); }
  FakeAircraft ac;
};

TEST_F(PlayerCommandsTest, WhileTheComputerFliesOnlyOrdersAndItsSwitchPass) {
  ac.aiFlying = true;
  ac.fd.playerHasControls = 0;
  EXPECT_EQ(Run(CMD_TOGGLE_LEVEL_AUTOPILOT), "<none>");
  EXPECT_FALSE(ac.levelAutopilot);
  EXPECT_EQ(Run(CMD_ENGINE_STOP), "<none>");
  EXPECT_EQ(Run(0x10040), "<none>");
  EXPECT_TRUE(ac.host.empty());
  ac.stack = {TACS_GO_HOME};
  EXPECT_EQ(Run(CMD_ORDER_RTB), "RTB - nothing to do");
  EXPECT_EQ(Run(CMD_ATTEMPT_UNJAM), "Attempt unjam - task 0x10194");
  EXPECT_EQ(Run(CMD_DROP_BOMB), "Drop bomb - bomb away");  // below the filtered range
  // The instructor's internal commands pass.
  EXPECT_EQ(Run(CMD_TOGGLE_LEVEL_AUTOPILOT, 0, kInternalCommandMarker),
            "Level autopilot - ignored. AI is flying");
  EXPECT_EQ(Run(CMD_WAR_EMERGENCY_POWER, 1, kInternalCommandMarker), "<none>");
  EXPECT_TRUE(ac.wep);
  EXPECT_EQ(Run(CMD_TOGGLE_AI_PILOT), "AI Pilot disengaged");
  EXPECT_TRUE(LoggedAnswer("AI Pilot disengaged"));
  EXPECT_EQ(Run(CMD_TOGGLE_AI_PILOT), "AI pilot engaged");
}

TEST_F(PlayerCommandsTest, AnswersOfTheCommandTable) {
  struct Case {
    int32_t command;
    const char* answer;
    bool logged;
  } cases[] = {
      {CMD_HELP_ME, "Help Me - not available", true},
      {CMD_REPLY_AFFIRMATIVE, "Reply Affirmative - not available", true},
      {CMD_REPLY_NEGATIVE, "Reply Negative - not available", true},
      {CMD_PREVIOUS_WAYPOINT, "Previous Waypoint - not available", true},
      {CMD_SELECT_NEXT_WEAPON, "Select next weapon - Bombs", false},
      {CMD_USE_SELECTED_WEAPON, "Use selected weapon - released 1", false},
      {CMD_FIRE_ROCKET, "Fire rocket - rocket away", false},
      {CMD_DROP_BOMB, "Drop bomb - bomb away", false},
      {CMD_DROP_NOTES, "Drop Notes - task 0x1002E", false},
      {CMD_TAKE_PHOTO, "Take Photo - task 0x10071", false},
      {CMD_RELAY_MESSAGE, "Relay Message Via R/T - task 0x10117", false},
      {CMD_TAKE_NOTES, "Take Notes - task 0x10118", false},
      {CMD_LOWER_GUN, "Lower Gun - task 0x10119", false},
      {CMD_RAISE_GUN, "Raise Gun - task 0x1011A", false},
      {CMD_RELOAD_GUN, "Reload Gun - task 0x1011B", false},
      {CMD_ATTEMPT_UNJAM, "Attempt unjam - task 0x10194", false},
      {CMD_ORDER_SPLIT, "Split - splitting", true},
      {CMD_TOGGLE_LEVEL_AUTOPILOT, "Level autopilot engaged", true},
      {CMD_TOGGLE_LEVEL_AUTOPILOT, "Level autopilot disengaged", true},
      {CMD_TOGGLE_AUTOTRIM, "Autotrim engaged", true},
      {CMD_TOGGLE_AUTOTRIM, "Autotrim disengaged", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.command), c.answer);
    EXPECT_EQ(LoggedAnswer(c.answer), c.logged) << c.answer;
  }
  EXPECT_TRUE(ac.host.empty());
  EXPECT_EQ(ac.fd.autoTrim, 0);
  ac.levelAutopilot = true;
  EXPECT_EQ(Run(CMD_TOGGLE_AUTOTRIM), "Autotrim - ignored. Level autopilot is flying");
  ac.fd.playerHasControls = 0;
  EXPECT_EQ(Run(CMD_TOGGLE_AUTOTRIM), "Autotrim - ignored. AI is flying");
  EXPECT_EQ(ac.fd.autoTrim, 0);
}

TEST_F(PlayerCommandsTest, TriggersBombBayAndTheHost) {
  for (int32_t command = CMD_TRIGGER_ALL_DOWN; command <= CMD_TRIGGER_2_UP; ++command)
    EXPECT_EQ(Run(command), "<none>");
  const std::vector<HostCall> triggers = {
      {0x3000, static_cast<uintptr_t>(-1), 1}, {0x1000, 0, 1}, {0x2000, 1, 1},
      {0x3000, static_cast<uintptr_t>(-1), 0}, {0x1000, 0, 0}, {0x2000, 1, 0}};
  EXPECT_EQ(ac.triggers, triggers);
  struct Bay {
    double position;
    int32_t motion;
    const char* answer;
  } bays[] = {{0.0, 1, "Open bomb bay"},
              {0.5, -1, "Open bomb bay"},
              {0.5, 1, "Close bomb bay"},
              {1.0, 0, "Close bomb bay"}};
  for (const Bay& b : bays) {
    ac.bayPosition = b.position;
    ac.bayMotion = b.motion;
    EXPECT_EQ(Run(CMD_TOGGLE_BOMB_BAY, 7, 99), b.answer);
  }
  EXPECT_EQ(Run(CMD_ENGINE_STOP, 3, 5), "Engine stop");
  EXPECT_EQ(Run(0xCE, 4, 6), "<none>");
  EXPECT_EQ(Run(0xD3, 0, 0), "<none>");
  const std::vector<HostCall> host = {{CMD_TOGGLE_BOMB_BAY, 99, 7},
                                      {CMD_TOGGLE_BOMB_BAY, 99, 7},
                                      {CMD_TOGGLE_BOMB_BAY, 99, 7},
                                      {CMD_TOGGLE_BOMB_BAY, 99, 7},
                                      {CMD_ENGINE_STOP, 5, 3},
                                      {0xCE, 6, 4},
                                      {0xD3, 0, 0}};
  EXPECT_EQ(ac.host, host);
}

TEST_F(PlayerCommandsTest, WarEmergencyPowerAndEngineStart) {
  struct Wep {
    bool has, engaged;
    int32_t value;
    const char* answer;
    bool after;
    int toggles;
  } weps[] = {
      {false, false, 1, "WEP is not available", false, 0},
      {true, false, -1, "WEP disengaged", false, 0},
      {true, true, 1, "<none>", true, 0},
      {true, false, 1, "<none>", true, 1},
      {true, true, 0, "WEP disengaged", false, 1},
      {true, false, 7, "<none>", true, 1},
      {true, true, -1, "WEP disengaged", false, 1},
  };
  for (const Wep& w : weps) {
    ac.hasWep = w.has;
    ac.wep = w.engaged;
    ac.wepToggles = 0;
    EXPECT_EQ(Run(CMD_WAR_EMERGENCY_POWER, w.value), w.answer) << w.value;
    EXPECT_EQ(ac.wep, w.after) << w.value;
    EXPECT_EQ(ac.wepToggles, w.toggles) << w.value;
  }
  struct Start {
    int32_t starting;
    bool running;
    double fuel, damage;
    bool forcedDown, answer;
    const char* text;
  } starts[] = {
      {1, true, 0.0, 1.0, true, true, "Engine is already starting"},
      {0, true, 0.0, 1.0, true, true, "Engine is already running"},
      {0, false, 0.0099, 1.0, true, true, "Low Fuel!"},
      {0, false, 0.01, 0.001, true, true, "Engine(s) Damaged!"},
      {0, false, 0.01, 0.0, true, true, "Cannot start engine here - no ground crew!"},
      {0, false, 0.01, 0.0, false, true, "Engine start"},
      {0, false, 1.0, 0.0, false, false, "Engine start terminated"},
  };
  for (const Start& s : starts) {
    ac.fd.engineStarting = s.starting;
    ac.running = s.running;
    ac.fuel = s.fuel;
    ac.damage = s.damage;
    ac.forcedDown = s.forcedDown;
    ac.startAnswer = s.answer;
    EXPECT_EQ(Run(CMD_ENGINE_AUTO_START), s.text);
    EXPECT_FALSE(LoggedAnswer(s.text));
  }
  EXPECT_EQ(ac.startToggles, 2);
  EXPECT_TRUE(ac.host.empty());

  EXPECT_EQ(Run(CMD_ENGINE_BLIP_BEGIN), "Engine blip not possible with this aircraft");
  EXPECT_EQ(Run(CMD_ENGINE_BLIP_END), "<none>");
  EXPECT_TRUE(ac.host.empty());
  ac.rotary = true;
  EXPECT_EQ(Run(CMD_ENGINE_BLIP_BEGIN, 5, 5), "Engine blip begins");
  EXPECT_EQ(Run(CMD_ENGINE_BLIP_END, 5, 5), "Engine blip ends");
  EXPECT_EQ(ac.host, (std::vector<HostCall>{{0x100FE, 0, 0}, {0x10104, 0, 0}}));
}

TEST_F(PlayerCommandsTest, AGoneAircraftDropsEveryCommand) {
  ac.gone = true;
  EXPECT_EQ(Run(CMD_NEXT_WAYPOINT), "<none>");
  EXPECT_EQ(Run(0x10061), "<none>");
  EXPECT_EQ(Run(0), "<none>");
  EXPECT_EQ(Run(0xCE), "<none>");
  EXPECT_TRUE(ac.host.empty());
  int suppressed = 0;
  for (const std::string& line : LogLines())
    if (line.find("\tACCmd\tsuppressed - you are gone\t") != std::string::npos) ++suppressed;
  EXPECT_EQ(suppressed, 2);
  EXPECT_TRUE(Logged("\tACCmd\tsuppressed - you are gone\t0x00010013"));
  EXPECT_TRUE(Logged("\tACCmd\tsuppressed - you are gone\t0x000000CE"));
}

TEST_F(PlayerCommandsTest, OrdersCheckPlayLeadershipAndTheFlightsTactic) {
  ac.leader = false;
  EXPECT_EQ(Run(CMD_ORDER_ATTACK), "Attack - must be leader");
  EXPECT_TRUE(LoggedAnswer("Attack - must be leader"));
  EXPECT_EQ(Run(CMD_ORDER_SPLIT), "Split - splitting");
  ac.leader = true;
  EXPECT_EQ(Run(CMD_ORDER_ATTACK), "Attack - attacking");
  EXPECT_EQ(Run(CMD_ORDER_REJOIN), "Rejoin - must be in A2S");
  ac.stack = {TACS_TRANSIT_F, TACS_A2S};
  EXPECT_EQ(Run(CMD_ORDER_REJOIN), "Rejoin - rejoining");
  ac.stack = {TACS_LAND};
  EXPECT_EQ(Run(CMD_ORDER_LAND), "Land - you are already landing");
  ac.stack = {TACS_TAKEOFF};
  EXPECT_EQ(Run(CMD_ORDER_LAND), "Land - you are still taking off");
  ac.stack = {TACS_TRANSIT_F};
  EXPECT_EQ(Run(CMD_ORDER_LAND), "Land - landing now");
  ac.outOfAction = true;
  for (auto [command, prefix] :
       {std::pair{CMD_ORDER_ATTACK, "Attack - "}, std::pair{CMD_ORDER_SPLIT, "Split - "},
        std::pair{CMD_ORDER_LAND, "Land - "}, std::pair{CMD_ORDER_RTB, "RTB - "}})
    EXPECT_EQ(Run(command), std::string(prefix) + "invalid - aircraft is out of play");
}

TEST_F(PlayerCommandsTest, ReturnToBaseByTheFlightsTopTactic) {
  struct Case {
    int32_t top;
    const char* answer;
  } cases[] = {
      {TACS_A2A, "RTB - breaking off"},
      {TACS_A2AD, "RTB - breaking off"},
      {TACS_A2A_F, "RTB - breaking off"},
      {TACS_A2S, "RTB - breaking off"},
      {TACS_END_GAME, "RTB - invalid - aircraft destroyed"},
      {TACS_GO_HOME, "RTB - nothing to do"},
      {TACS_LAND, "RTB - invalid - landing"},
      {TACS_TAKEOFF, "RTB - invalid - taking off"},
      {TACS_NONE, "RTB - invalid tactic - TACS_NONE"},
      {TACS_FOLLOWER, "RTB - invalid tactic - TACS_FOLLOWER"},
      {42, "RTB - invalid tactic - unknown 0x0000002A"},
  };
  for (const Case& c : cases) {
    ac.stack = {c.top};
    EXPECT_EQ(Run(CMD_ORDER_RTB), c.answer);
    EXPECT_TRUE(LoggedAnswer(c.answer)) << c.answer;
  }
  EXPECT_TRUE(ac.goHome.empty());
  for (int32_t top : {TACS_ESCORT, TACS_TRANSIT_F}) {
    ac.stack = {top};
    EXPECT_EQ(Run(CMD_ORDER_RTB), "RTB - ok");
    EXPECT_EQ(ac.goHomeAfter, ac.responses.size());  // after the answer was shown
  }
  EXPECT_EQ(ac.goHome, (std::vector<int32_t>{GO_HOME_AVOID, GO_HOME_AVOID}));
}

TEST_F(PlayerCommandsTest, NextWaypointInAFight) {
  // A lone player: two fight tactics over the transit; both are popped, the waypoint skipped.
  ac.stack = {TACS_TRANSIT_F, TACS_A2A_F, TACS_A2A};
  EXPECT_EQ(Run(CMD_NEXT_WAYPOINT), "Next Waypoint - ok");
  EXPECT_TRUE(LoggedAnswer("Next Waypoint - ok"));
  EXPECT_EQ(ac.pops, (std::vector<std::string>{"player command NextWP", "player command NextWP"}));
  EXPECT_EQ(ac.arrived, std::vector<int32_t>{1});
  // Two members in play, or a fight alone on the stack: nothing happens.
  ac.pops.clear();
  ac.arrived.clear();
  ac.stack = {TACS_TRANSIT_F, TACS_A2A_F, TACS_A2A};
  ac.members = 2;
  EXPECT_EQ(Run(CMD_NEXT_WAYPOINT), "Next Waypoint - invalid - formation is fighting");
  ac.members = 1;
  ac.stack = {TACS_A2S};
  EXPECT_EQ(Run(CMD_NEXT_WAYPOINT), "Next Waypoint - invalid - formation is fighting");
  EXPECT_TRUE(ac.pops.empty());
  EXPECT_TRUE(ac.arrived.empty());
}

TEST_F(PlayerCommandsTest, NextWaypointByTacticAndWaypointType) {
  struct Case {
    bool hasTactic;
    int32_t tactic;
    std::vector<int32_t> stack;
    int32_t waypointType, takeoffState, waypoint;
    const char* answer;
    bool skips;
  } cases[] = {
      {false, TACS_NONE, {TACS_TRANSIT_F}, 3, 0, 2, "invalid - no player tactic - SNO", false},
      {true, TACS_NONE, {}, 3, 0, 2, "invalid - no formation tactic - SNO", false},
      {true, TACS_END_GAME, {TACS_TRANSIT_F}, 3, 0, 2, "invalid - aircraft destroyed", false},
      {true, TACS_NONE, {TACS_END_GAME}, 3, 0, 2, "invalid - aircraft destroyed", false},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 3, 0, 2, "ok", true},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 9, 0, 2, "no more waypoints", false},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 11, 0, 2, "invalid - must complete rendezvous", false},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 17, 0, 2, "invalid - must complete rendezvous", false},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 20, 0, 2, "must fly to next waypoint", false},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 25, 0, 2, "must fly to next waypoint", false},
      {true, TACS_NONE, {TACS_TRANSIT_F}, 26, 0, 2, "ok", true},
      {true, TACS_NONE, {TACS_ESCORT}, 3, 0, 2, "ok - escort 2->3", false},
      {true, TACS_NONE, {TACS_ESCORT}, 3, 0, 5, "ok - escort complete", true},
      {true, TACS_NONE, {TACS_ESCORT}, 9, 0, 2, "no more waypoints", false},
      {true, TACS_NONE, {TACS_FOLLOWER}, 3, 0, 2, "invalid - formation TACS_FOLLOWER - SNO", false},
      {true, TACS_NONE, {TACS_GO_HOME}, 3, 0, 2, "no more waypoints", false},
      {true, TACS_NONE, {TACS_LAND}, 3, 0, 2, "invalid - landing", false},
      {true, TACS_NONE, {TACS_TAKEOFF}, 3, 9, 2, "invalid - taking off", false},
      {true, TACS_NONE, {TACS_TAKEOFF}, 3, 10, 2, "ok", true},
      {true, TACS_NONE, {TACS_NONE}, 3, 0, 2, "invalid - unknown tactic - SNO", false},
  };
  for (const Case& c : cases) {
    ac.hasTactic = c.hasTactic;
    ac.tactic = c.tactic;
    ac.stack = c.stack;
    ac.waypointType = c.waypointType;
    ac.takeoffState = c.takeoffState;
    ac.waypoint = c.waypoint;
    ac.arrived.clear();
    EXPECT_EQ(Run(CMD_NEXT_WAYPOINT), std::string("Next Waypoint - ") + c.answer);
    EXPECT_EQ(ac.arrived.size(), c.skips ? 1u : 0u) << c.answer;
  }
  ac.stack = {TACS_TRANSIT_F};
  ac.outOfAction = true;
  EXPECT_EQ(Run(CMD_NEXT_WAYPOINT), "Next Waypoint - invalid - aircraft is out of play");
}

// The defaults read the flight data: the engine systems' damage through the damage hook and the
// rotary-engine flag of the flight-model document.
class PlainAircraft : public PlayerCommandTarget {
 public:
  FlightData* Flight() override { return &fd; }
  FlightData fd;
};

TEST_F(PlayerCommandsTest, TheDefaultsReadDamageAndTheFlightModel) {
  FlightModel* fm = FlightModel::Create(false);
  PlainAircraft plain;
  plain.fd.flightModel = fm;
  double coolant = 0.0;
  TheContactHooks().systemDamage_frac = [&](const FlightData&, const char* system) {
    return std::string(system) == "coolant_reservoir" ? coolant : 0.0;
  };
  EXPECT_EQ(plain.EngineDamage_sum(), 0.0);
  coolant = 0.25;
  EXPECT_EQ(plain.EngineDamage_sum(), 0.25);
  library_.contacts = ContactHooks{};
  EXPECT_FALSE(plain.HasRotaryEngine());
  fm->xfm->power.rotaryEngine.value = 1;
  EXPECT_FALSE(plain.HasRotaryEngine());  // not read from the document
  fm->xfm->power.rotaryEngine.unset = 0;
  EXPECT_TRUE(plain.HasRotaryEngine());
  EXPECT_EQ(plain.Fuel_frac(), 0.0);  // a type that carries no fuel
  EXPECT_STREQ(TacticCodeName(11).CStr(), "TACS_TRANSIT_F");
  EXPECT_STREQ(TacticCodeName(-1).CStr(), "unknown 0xFFFFFFFF");
  FlightModel::Release(fm);
}

}  // namespace
