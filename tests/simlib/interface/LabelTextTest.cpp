// The label texts and colours of aircraft and ground objects in each mode and at each distance
// band, the dots, and the label key's status line; in a fresh object world with an enemy and a
// friendly aircraft around the player.
#include <gtest/gtest.h>

#include <string>

#include "simlib/ai/PilotTestSupport.h"
#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/config/UiSettings.h"
#include "simlib/interface/LabelText.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::test {
namespace {

constexpr int32_t kEnemy = 0xFFFF0000, kFriend = 0xFF00FF00, kNeutral = 0xFF808080, kDead = 0xFF000001,
                  kFormation = 0xFF0000FF, kLeader = 0xFF00FFFF;

struct Label {
  std::string text;
  int32_t colour;
  bool dots;
};

class LabelTextTest : public PilotFixture {
 protected:
  void SetUp() override {
    PilotFixture::SetUp();
    saved = GlobalUIXML().colours;
    savedLabels = GlobalUIXML().labels;
    ColoursRecord& c = GlobalUIXML().colours;
    c.enemyColour = kEnemy;
    c.friendColour = kFriend;
    c.neutralColour = kNeutral;
    c.deadColour = kDead;
    c.formationColour = kFormation;
    c.leaderColour = kLeader;
    GlobalUIXML().labels.distanceFactor = 1.0;
    GlobalUIXML().labels.dots.on = XmlFalse();
    GlobalUIXML().labels.dots.maxRange_met = 8000.0;
    SetDisplayUnitsMetric(true);
    TheObjectWorld().sideTable[1] = 1;  // country 1 is the other side
    player = PlaceAircraft(1000.0, 1000.0, 1000.0, 7.5f, 0);
    player->flags |= kWorldObjectPlayer;
    TheObjectWorld().SetPlayerObject(player);
    enemy = PlaceAircraft(1000.0, 1000.0, 1000.0, 7.5f, 1);  // label range 3000 m
    enemy->pilotName = "Ltn Voss";
    enemy->unitData->shortName = "Fokker Dr.I";
  }
  void TearDown() override {
    GlobalUIXML().colours = saved;
    GlobalUIXML().labels = savedLabels;
    TheObjectWorld().sideTable[1] = 0;
    SetDisplayUnitsMetric(false);
    PilotFixture::TearDown();
  }
  Label Of(WorldObject& object, int32_t mode, double distance) {
    KdString text = "left over";
    int32_t colour = -1;
    bool dots = false;
    LabelText(*player, object, mode, distance, text, colour, dots);
    return {text.CStr(), colour, dots};
  }

  ColoursRecord saved;
  LabelsRecord savedLabels;
  Aircraft* player = nullptr;
  Aircraft* enemy = nullptr;
};

TEST_F(LabelTextTest, AircraftByModeAndDistanceBand) {
  struct Case {
    int32_t mode;
    double distance;
    const char* text;
    int32_t colour;
    bool dots;
  };
  // The enemy flies at the player's own spot, so every dot is within range and in clear air.
  const Case cases[] = {
      {kLabelIdentity, 500.0, "Ltn Voss  Fokker Dr.I - 500 m", kEnemy, false},
      {kLabelIdentity, 750.0, "Fokker Dr.I - 750 m", kEnemy, false},  // R/4 takes the next band
      {kLabelIdentity, 1499.0, "Fokker Dr.I - 1499 m", kEnemy, false},
      {kLabelIdentity, 1500.0, "Aircraft - 1500 m", kNeutral, true},
      {kLabelIdentity, 2999.0, "Aircraft - 3.0 km", kNeutral, true},
      {kLabelIdentity, 3000.0, "", kNeutral, false},  // beyond R only with the dots switched on
      {kLabelDots, 1499.0, "", -1, false},
      {kLabelDots, 1501.0, "", kNeutral, true},
      {kLabelMindReader, 500.0, "", -1, false},  // no pilot: no mind to read
      {74, 500.0, "", -1, false},
  };
  for (const Case& c : cases) {
    const Label label = Of(*enemy, c.mode, c.distance);
    EXPECT_EQ(label.text, c.text) << c.mode << " at " << c.distance;
    EXPECT_EQ(label.colour, c.colour) << c.mode << " at " << c.distance;
    EXPECT_EQ(label.dots, c.dots) << c.mode << " at " << c.distance;
  }
  GlobalUIXML().labels.dots.on = XmlTrue();
  EXPECT_TRUE(Of(*enemy, kLabelIdentity, 3000.0).dots);
  // A dot needs the aircraft within the dots' range of the player.
  enemy->SetPosition_met(KdVec3::FromXYZ(10000.0, 1000.0, 1000.0));
  EXPECT_FALSE(Of(*enemy, kLabelIdentity, 3000.0).dots);
  // Cloud denser than 0.875 hides it.
  enemy->SetPosition_met(KdVec3::FromXYZ(1000.0, 1000.0, 1000.0));
  weather.density = 0.9;
  EXPECT_FALSE(Of(*enemy, kLabelDots, 2000.0).dots);
  weather.density = 0.875;
  EXPECT_TRUE(Of(*enemy, kLabelDots, 2000.0).dots);

  // A gone aircraft takes the dead colour after its band's rule.
  enemy->flags |= kWorldObjectDead;
  EXPECT_EQ(Of(*enemy, kLabelIdentity, 500.0).colour, kDead);
}

TEST_F(LabelTextTest, StatusLineOfTheLabelKey) {
  LabelsRecord& labels = GlobalUIXML().labels;
  labels.mode = kLabelIdentity;
  EXPECT_STREQ(LabelStatusText(false).CStr(), "Labels off");
  EXPECT_STREQ(LabelStatusText(true).CStr(), "Labels Identity");
  labels.dots.on = XmlTrue();
  EXPECT_STREQ(LabelStatusText(true).CStr(), "Labels Identity + dots");
  labels.mode = kLabelMindReader;
  labels.mindReaderEx.on = XmlTrue();
  EXPECT_STREQ(LabelStatusText(true).CStr(), "Labels MindReaderEx");
  labels.mode = kLabelActivity;
  EXPECT_STREQ(LabelStatusText(true).CStr(), "Labels Activity");
  // No aircraft at the controls: nothing to say.
  TheObjectWorld().SetPlayerObject(nullptr);
  EXPECT_STREQ(LabelStatusText(true).CStr(), "");
}

}  // namespace
}  // namespace vrt::test
