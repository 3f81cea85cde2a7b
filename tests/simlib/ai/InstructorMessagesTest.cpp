// The instructor's lists (responses and urgent messages) on a clock set by hand, the
// words of every urgent message, and the condition monitor on the sample fighter: the player's
// warnings and low-fuel levels, the dead pilot, and the AI aircraft that are warned of nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PilotTestSupport.h"
#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/config/DamageRules.h"
#include "simlib/core/Markers.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {
namespace {

std::vector<std::string> Texts(const AI_Instructor& instructor) {
  std::vector<std::string> texts;
  for (const UrgentMessage& m : instructor.urgentMessages) texts.push_back(UrgentMessageText(m).CStr());
  return texts;
}

class InstructorMessagesTest : public PilotFixture {
 protected:
  void SetUp() override {
    PilotFixture::SetUp();
    PilotServices& services = ThePilotServices();
    saved = services;
    services.realTime = [this] { return now; };
    services.systemDamage = [this](Aircraft&, int32_t system) {
      auto found = damage.find(system);
      return found == damage.end() ? 0.0 : found->second;
    };
    services.worsenSystem = [this](Aircraft&, int32_t system, double fraction) {
      worsened.push_back(system);
      damage[system] += fraction;
    };
    services.startEffect = [this](Aircraft&, const char* effect) { effects.emplace_back(effect); };
  }
  void TearDown() override {
    ThePilotServices() = saved;
    PilotFixture::TearDown();
  }

  // The sample fighter as the player's aircraft, flying, with its tanks filled to the percentage.
  Aircraft& Player(double fuel_pct) {
    Aircraft* aircraft = PlaceAircraft(1000.0, 500.0, 1000.0);
    aircraft->fd = &fd();
    aircraft->flags |= kWorldObjectPlayer;
    aircraft->speed = 50.0;
    aircraft->unitData->DM = std::make_shared<DamageModel>();
    SetFuel(fuel_pct);
    return *aircraft;
  }
  void SetFuel(double pct) {
    const double full = fd().flightModel->FullFuelWeight_lbs();
    for (FuelTankEntry& tank : fd().fuelTanks) tank.content_lbs = 0.0;
    fd().fuelTanks[0].content_lbs = full * pct / 100.0;
  }

  PilotServices saved;
  double now = 100.0;
  std::map<int32_t, double> damage;
  std::vector<int32_t> worsened;
  std::vector<std::string> effects;
  AI_Instructor instructor;
};

TEST(UrgentMessageTextTest, WordsByIdAndPriority) {
  struct Case {
    int32_t id, priority;
    const char* text1;
    const char* text2;
    const char* words;
  };
  const Case cases[] = {
      {0, 1, "", "", "NONE??"},
      {1, 2, "", "", "You are leaving the simulation theatre"},
      {4, 1, "", " 15%", "Low fuel -  15%"},
      {4, 2, "", " 15%", "Out of fuel"},
      {5, 2, "", "", "Bleeding out - get to safety and help!"},
      {8, 1, "", "", "Fuel leak warning"},
      {9, 2, "", "", "Stall occurring"},
      {12, 2, "", "", "PROP STRIKE!"},
      {18, 1, "", "elevator cable", "System failure - elevator cable"},
      {19, 1, "Observer 1", "45", "Observer 1 health - 45"},
      {19, 2, "Observer 1", "12", "Observer 1 health - 12"},
      {19, 3, "Observer 1", "0", "Observer 1 is dead"},
      {20, 1, "", "", "default??"},
  };
  for (const Case& c : cases) {
    const UrgentMessage m{c.id, c.priority, 0.0, 1.0, c.text1, c.text2};
    EXPECT_STREQ(UrgentMessageText(m).CStr(), c.words) << c.id << "/" << c.priority;
  }
}

TEST_F(InstructorMessagesTest, UrgentMessagesReplaceByIdAndExpireFromTheFront) {
  instructor.AddUrgentMessage(9, 2, 1.0);
  now = 100.5;
  // A weaker copy of a live message leaves the list as it is.
  instructor.AddUrgentMessage(9, 1, 1.0);
  ASSERT_EQ(instructor.urgentMessages.size(), 1u);
  EXPECT_EQ(instructor.urgentMessages[0].priority, 2);
  EXPECT_DOUBLE_EQ(instructor.urgentMessages[0].addedTime_secs, 100.0);
  instructor.AddUrgentMessage(4, 1, 10.0, "", " 20%");
  instructor.AddUrgentMessage(13, 2, kUnsetDouble);
  instructor.AddUrgentMessage(11, 1, 0.5);
  // An equal or stronger copy replaces it and moves to the end with its own time.
  now = 100.75;
  instructor.AddUrgentMessage(4, 2, 1.0);
  EXPECT_EQ(Texts(instructor),
            (std::vector<std::string>{"Stall occurring", "Collision", "Over G", "Out of fuel"}));
  EXPECT_DOUBLE_EQ(instructor.urgentMessages[1].duration_secs, 5.0);
  EXPECT_DOUBLE_EQ(instructor.urgentMessages[2].duration_secs, 1.0);

  instructor.Update(100.99);
  EXPECT_EQ(instructor.urgentMessages.size(), 4u);
  // The stall goes at its time; the collision at the front then keeps the expired ones behind it.
  instructor.Update(101.0);
  EXPECT_EQ(Texts(instructor), (std::vector<std::string>{"Collision", "Over G", "Out of fuel"}));
  instructor.Update(105.49);
  EXPECT_EQ(instructor.urgentMessages.size(), 3u);
  instructor.Update(105.5);
  EXPECT_TRUE(instructor.urgentMessages.empty());
}

TEST_F(InstructorMessagesTest, ResponsesKeepOneOfEachForTenSeconds) {
  instructor.AddResponseText("Labels Identity");
  now = 103.0;
  instructor.AddResponseText("Time compression x2");
  now = 104.0;
  instructor.AddResponseText("labels identity");
  ASSERT_EQ(instructor.responseTexts.size(), 2u);
  EXPECT_STREQ(instructor.responseTexts[1].CStr(), "labels identity");
  EXPECT_DOUBLE_EQ(instructor.responseTimes[1], 104.0);
  instructor.Update(112.99);
  EXPECT_EQ(instructor.responseTexts.size(), 2u);
  instructor.Update(113.0);
  ASSERT_EQ(instructor.responseTexts.size(), 1u);
  EXPECT_STREQ(instructor.responseTexts[0].CStr(), "labels identity");
  instructor.SetResponseText("Last shooter - never been shot");
  ASSERT_EQ(instructor.responseTexts.size(), 1u);
  EXPECT_EQ(instructor.responseTimes.size(), 1u);
  EXPECT_STREQ(instructor.responseTexts[0].CStr(), "Last shooter - never been shot");
}

TEST_F(InstructorMessagesTest, LowFuelLevelsFollowTheStartingLoad) {
  struct Case {
    double start_pct;
    std::vector<std::string> levels;  // the levels warned of, in order
  };
  const Case cases[] = {
      {100.0, {" 25%", " 20%", " 15%", " 10%", " 5%"}}, {30.0, {" 15%", " 10%", " 5%"}}, {6.0, {" 5%"}}};
  ASSERT_GT(fd().flightModel->FullFuelWeight_lbs(), 1.0);
  for (const Case& c : cases) {
    AI_Instructor monitor;
    Aircraft& player = Player(c.start_pct);
    std::vector<std::string> warned;
    // The fuel runs down a percent at a time; each level is said once, below its value.
    for (double pct = c.start_pct; pct > 0.5; pct -= 1.0) {
      SetFuel(pct);
      monitor.urgentMessages.clear();
      monitor.MonitorAircraft(player);
      for (const UrgentMessage& m : monitor.urgentMessages) {
        if (m.id != 4) continue;
        EXPECT_EQ(m.priority, 1);
        EXPECT_DOUBLE_EQ(m.duration_secs, 10.0);
        warned.emplace_back(m.text2.CStr());
      }
    }
    EXPECT_EQ(warned, c.levels) << c.start_pct;
    SetFuel(0.0);
    monitor.urgentMessages.clear();
    monitor.MonitorAircraft(player);
    EXPECT_EQ(Texts(monitor), (std::vector<std::string>{"Out of fuel"}));
  }
}

TEST_F(InstructorMessagesTest, PlayerWarningsInTheirOrderAndTheDeadPilot) {
  Aircraft& player = Player(80.0);
  auto unit = std::make_shared<DamageModel>();
  DamageRulesRecord rules;
  auto observer = std::make_shared<HealthReportingRecord>();
  observer->systemID = 10;
  observer->UI = XmlTrue();
  observer->displayName = "Observer 1";
  auto unseen = std::make_shared<HealthReportingRecord>();
  unseen->systemID = 12;
  unseen->UI = XmlFalse();
  unseen->displayName = "Gunner";
  rules.healthReporting = {observer, unseen};
  unit->damageRules = &rules;
  player.unitData->DM = unit;
  damage = {{10, 0.55}, {12, 0.5}, {9, 0.5}, {3, 0.2}, {11, 0.4}};
  fd().overG = 1;
  fd().overspeed = 1;
  fd().stallPreWarning = 1;
  player.GetDamageData()->fireDamagePoints = 3;
  instructor.MonitorAircraft(player);
  EXPECT_EQ(Texts(instructor),
            (std::vector<std::string>{"Observer 1 health - 45", "Fire", "Over G", "Over speed damage",
                                      "Stall warning", "Bleeding out - get to safety and help!",
                                      "Your engine is damaged", "Fuel is leaking - FIRE risk!"}));
  EXPECT_EQ(effects, (std::vector<std::string>{"fx_oilleak_player", "fx_fuelleak_player"}));
  // The bleeding pilot, the oil and (for the running engine) the tank grew worse.
  EXPECT_EQ(worsened, (std::vector<int32_t>{9, 3, 11}));

  // A dead pilot still hears of his crew, but of nothing after it.
  instructor.urgentMessages.clear();
  effects.clear();
  damage = {{10, 1.0}, {9, 1.0}, {3, 0.5}};
  instructor.MonitorAircraft(player);
  EXPECT_EQ(Texts(instructor), (std::vector<std::string>{"Observer 1 is dead"}));
  EXPECT_TRUE(effects.empty());
}

TEST_F(InstructorMessagesTest, AiAircraftWorsenButHearNothing) {
  Aircraft& ai = Player(80.0);
  ai.flags &= ~kWorldObjectPlayer;
  damage = {{9, 0.5}, {11, 0.5}, {3, 0.5}};
  fd().stallWarning = 1;
  instructor.MonitorAircraft(ai);
  EXPECT_TRUE(instructor.urgentMessages.empty());
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(worsened, (std::vector<int32_t>{9, 11}));
}

}  // namespace
}  // namespace vrt::test
