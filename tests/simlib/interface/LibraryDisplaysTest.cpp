// The library's displays in a frame of the player interface: where the urgent, response and
// instructor lines go with the scope shown or hidden, the scope's texts and the selected target's
// outline, and the map's overview and scale; drawn into the recorder from a fresh object world.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/ai/PilotTestSupport.h"
#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/config/UiSettings.h"
#include "simlib/host/HostDrawing.h"
#include "simlib/interface/HudMessages.h"
#include "simlib/interface/LibraryDisplays.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/program/World.h"

namespace vrt::test {
namespace {

constexpr int32_t kEnemy = 0xFFFF0000, kTarget = 0xFFFFFF00, kUrgent = 0xFFFF8000, kResponse = 0xFF80FF80,
                  kInstructor = 0xFFC0C0C0;

class OneAircraftWorld : public PlayerWorld {
 public:
  bool HasPlayerAircraft() override { return true; }
};

class LibraryDisplaysTest : public PilotFixture {
 protected:
  void SetUp() override {
    PilotFixture::SetUp();
    saved = GlobalUIXML();
    UIXML& ui = GlobalUIXML();
    ui.colours.enemyColour = kEnemy;
    ui.colours.playerTargetColour = kTarget;
    ui.colours.neutralColour = 0xFF808080;
    ui.urgentMessages.urgentMsgsAlways = XmlTrue();
    ui.urgentMessages.colour = kUrgent;
    ui.urgentMessages.fontSize = kFontVerySmall;
    ui.urgentMessages.backgroundScreen = XmlFalse();
    ui.urgentMessages.dropShadow = XmlFalse();
    ui.responses.colour = kResponse;
    ui.responses.fontSize = kFontVerySmall;
    ui.responses.backgroundScreen = XmlFalse();
    ui.responses.dropShadow = XmlFalse();
    ui.instructor.visible = XmlTrue();
    ui.instructor.colour = kInstructor;
    ui.instructor.fontSize = kFontVerySmall;
    ui.instructor.backgroundScreen = XmlFalse();
    ui.instructor.dropShadow = XmlFalse();
    ui.hudText.fontSize = kFontVerySmall;
    ui.tac.minRange_met = 499.0;
    ui.tac.maxRange_met = 8000.0;
    ui.tac.fontSize = kFontSmall;
    ui.labels.mode = kLabelIdentity;
    ui.labels.distanceFactor = 1.0;
    ui.labels.fontSize = kFontVerySmall;
    ui.labels.backgroundScreen = XmlFalse();
    ui.Units = kUnitsMetric;  // the interface's first frame takes the units from here
    TheObjectWorld().sideTable[1] = 1;
    player = PlaceAircraft(5000.0, 1000.0, 5000.0);
    player->flags |= kWorldObjectPlayer;
    TheObjectWorld().SetPlayerObject(player);
    player->ai = MakeFullAIPilot(*player);
    pilot = static_cast<FullAIPilot*>(player->ai.get());
    enemy = PlaceAircraft(5000.0, 1000.0, 6000.0, 7.5f, 1);
    enemy->unitData->shortName = "Fokker Dr.I";
    enemy->unitData->bbox[0] = -3.5f;  // span 7 m, length 6 m
    enemy->unitData->bbox[4] = 3.5f;
    enemy->unitData->bbox[2] = -3.0f;
    enemy->unitData->bbox[6] = 3.0f;
    pilot->neighbours.neighbourObjects.AddByRange({1000.0, enemy->objectId, 0});
    ui_.world = &world_;
    ui_.displays = &displays_;
  }
  void TearDown() override {
    static_cast<UIBase&>(GlobalUIXML()) = saved;
    TheObjectWorld().sideTable[1] = 0;
    SetDisplayUnitsMetric(false);
    PilotFixture::TearDown();
  }
  // The texts drawn in this frame with their places and colours.
  std::vector<std::string> Frame() {
    recorder.Clear();
    ui_.Render(recorder);
    std::vector<std::string> texts;
    for (const DrawnItem& item : recorder.items)
      if (item.kind == DrawnItem::kText)
        texts.push_back(std::to_string(item.x) + "," + std::to_string(item.y) + " " + item.text);
    return texts;
  }
  bool Drawn(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t.size() >= text.size() && t.compare(t.size() - text.size(), text.size(), text) == 0) return true;
    return false;
  }

  UIBase saved;
  Aircraft* player = nullptr;
  FullAIPilot* pilot = nullptr;
  Aircraft* enemy = nullptr;
  OneAircraftWorld world_;
  LibraryDisplays displays_;
  PlayerUI ui_;
  DrawRecorder recorder;
};

TEST_F(LibraryDisplaysTest, MessagesAtTheTopWithoutTheScopeAndUnderItWithIt) {
  pilot->instructor.AddUrgentMessage(9, 2, 1.0);
  pilot->instructor.AddUrgentMessage(4, 1, 10.0, "", " 20%");
  pilot->instructor.SetResponseText("Labels Identity");
  pilot->instructor.shownLines = {"Circle the field"};
  displays_.tac.visible = false;
  // Top centre, urgent messages first, each line the HUD font's height and 5 pixels lower.
  std::vector<std::string> texts = Frame();
  EXPECT_TRUE(Drawn(texts, "512,5 Stall occurring"));
  EXPECT_TRUE(Drawn(texts, "512,20 Low fuel -  20%"));
  EXPECT_TRUE(Drawn(texts, "512,35 Labels Identity"));
  EXPECT_FALSE(Drawn(texts, "Circle the field"));
  // With the option off they are not shown at all while the scope is hidden.
  GlobalUIXML().urgentMessages.urgentMsgsAlways = XmlFalse();
  EXPECT_FALSE(Drawn(Frame(), "Stall occurring"));

  // Under the scope: the messages, then the instructor's lines; none at the top.
  displays_.tac.visible = true;
  texts = Frame();
  const int32_t x = displays_.tac.left + 100, y = displays_.tac.bottom + 5;
  EXPECT_TRUE(Drawn(texts, std::to_string(x) + "," + std::to_string(y) + " Stall occurring"));
  EXPECT_TRUE(Drawn(texts, std::to_string(x) + "," + std::to_string(y + 45) + " Circle the field"));
  EXPECT_FALSE(Drawn(texts, "512,5 Stall occurring"));
  // Switching the instructor off sends the messages back to the top (the option on).
  GlobalUIXML().urgentMessages.urgentMsgsAlways = XmlTrue();
  GlobalUIXML().instructor.visible = XmlFalse();
  texts = Frame();
  EXPECT_TRUE(Drawn(texts, "512,5 Stall occurring"));
  EXPECT_FALSE(Drawn(texts, "Circle the field"));
}

TEST_F(LibraryDisplaysTest, ScopeTextsAndTheSelectedTargetsOutline) {
  displays_.TacClampRange(8000.0);
  std::vector<std::string> texts = Frame();
  EXPECT_TRUE(Drawn(texts, " Aircraft"));
  EXPECT_TRUE(Drawn(texts, " 8.0 km"));
  // The enemy's wing and fuselage, each a closed outline of four edges, in its side's colour.
  std::vector<const DrawnItem*> outlines;
  for (const DrawnItem& item : recorder.items)
    if (item.kind == DrawnItem::kLines) outlines.push_back(&item);
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0]->colour, static_cast<uint32_t>(kEnemy));
  EXPECT_EQ(outlines[0]->vertices.size(), 8u);

  // Selected, it is outlined in the target colour and labelled under the scope.
  ui_.HandleCommand(kCmdNextEnemy, 0, nullptr);
  EXPECT_EQ(displays_.SelectedTarget(), enemy->objectId);
  texts = Frame();
  EXPECT_TRUE(Drawn(texts, "Fokker Dr.I - 1000 m"));
  for (const DrawnItem& item : recorder.items) {
    if (item.kind != DrawnItem::kLines) continue;
    EXPECT_EQ(item.colour, static_cast<uint32_t>(kTarget));
  }
  // The zoom key halves the range down to 500 m and wraps to 8 km.
  std::vector<double> ranges;
  for (int i = 0; i < 5; ++i) ranges.push_back(displays_.TacZoomIn(0.0));
  EXPECT_EQ(ranges, (std::vector<double>{4000, 2000, 1000, 500, 8000}));
}

TEST_F(LibraryDisplaysTest, MapOverviewAndScale) {
  MapRecord& map = GlobalUIXML().map;
  map.show = XmlTrue();
  map.showOverlays = XmlTrue();
  map.showRoute = XmlFalse();
  map.fontSize = kFontVerySmall;
  map.currRange_met = 32000.0;
  map.minRange_met = 64000.0;
  map.maxRange_met = 256000.0;
  map.maximizeOnScreen = XmlFalse();
  // 120 letters of the very small font's 5 pixels: wider than the map's 564.
  const std::string wide = "A" + std::string(119, 'a');
  GlobalMissionXML().overview.text = ("Patrol the lines near Ypres " + wide + " at dawn").c_str();
  const std::vector<std::string> texts = Frame();
  GlobalMissionXML().overview.text = kMissingValue;
  // The range below the minimum starts at the minimum: the map is 128 km wide.
  EXPECT_DOUBLE_EQ(map.currRange_met, 64000.0);
  EXPECT_TRUE(Drawn(texts, " 128 km"));
  // A word wider than the map is a line of its own; the lines keep their trailing blank.
  EXPECT_TRUE(Drawn(texts, " Patrol the lines near Ypres "));
  EXPECT_TRUE(Drawn(texts, " " + wide + " "));
  EXPECT_TRUE(Drawn(texts, " at dawn "));
  // Zooming from the minimum wraps to the maximum.
  displays_.ZoomMap();
  EXPECT_DOUBLE_EQ(map.currRange_met, 256000.0);

  // A front line 10 km long north of the player, seen at 64 km: 45 pixels, a dot every 3.
  map.currRange_met = 64000.0;
  map.showFrontLine = XmlTrue();
  map.frontLineStep_pix = 3.0;
  map.frontLineWeight_pix = 3.0;
  map.frontLineColour = static_cast<int32_t>(0xFF101010);
  auto& front = GlobalMissionXML().xmiFrontLine;
  for (double east : {0.0, 10000.0}) {
    front.push_back(std::make_shared<xmiFrontLinePointRecord>());
    front.back()->position = KdVec3::FromXYZ(east, 0.0, 5500.0);
  }
  Frame();
  front.clear();
  int dots = 0, lines = 0;
  for (const DrawnItem& item : recorder.items) {
    if (item.kind == DrawnItem::kFan && item.colour == 0xFF101010u) ++dots;
    // The scope draws it as one black line, cut at its circle.
    if (item.kind == DrawnItem::kLines && item.colour == 0xFF000000u) ++lines;
  }
  EXPECT_EQ(dots, 15);
  EXPECT_EQ(lines, 1);
}

TEST_F(LibraryDisplaysTest, LabelsOfTheHostsEntriesAndTheFlightDataPanel) {
  // The enemy 1000 m off reads its type and distance, faded by its depth, above its text point.
  displays_.labelEntries = {{enemy->objectId, 300.0f, 200.0f, 300.0f, 190.0f, 0.25},
                            {player->objectId, 500.0f, 500.0f, 500.0f, 490.0f, 0.0}};
  GlobalUIXML().labels.mindReaderEx.on = XmlTrue();
  SetDisplayUnitsMetric(true);
  displays_.DrawLabels(recorder);
  EXPECT_EQ(recorder.Describe(),
            (std::vector<std::string>{"text 300 178 0xBFFF0000 f3 a2 Fokker Dr.I - 1000 m"}));
  EXPECT_TRUE(displays_.labelEntries.empty());
  // Labels off: nothing, and the entries still go.
  recorder.Clear();
  displays_.labelEntries = {{enemy->objectId, 300.0f, 200.0f, 300.0f, 190.0f, 0.25}};
  displays_.SetLabelsVisible(false);
  displays_.DrawLabels(recorder);
  EXPECT_TRUE(recorder.items.empty());
  EXPECT_TRUE(displays_.labelEntries.empty());

  // The panel: seven lines from (600, 300), the very small font's height and 5 pixels apart.
  recorder.Clear();
  player->fd = &fd();
  TheWorld().time = 12.5;
  displays_.DrawFlightDataPanel(recorder);
  TheWorld().time = 0.0;
  const std::vector<std::string> lines = recorder.Describe();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].substr(0, 13), "text 600 300 ");
  EXPECT_NE(lines[0].find(" clock 12.5000"), std::string::npos);
  EXPECT_EQ(lines[1].substr(0, 13), "text 600 315 ");
  EXPECT_NE(lines[1].find(" wind    r "), std::string::npos);
  EXPECT_EQ(lines[6].substr(lines[6].size() - 7), "pl|NONE");
}

TEST_F(LibraryDisplaysTest, HostMessagesBecomeLinesOnce) {
  // The host repeats its messages every frame: the autostart failure stays one response line, the
  // propeller strike renews its urgent message with the default life.
  displays_.hostMessages = [](std::vector<KdString>& texts, std::vector<KdString>& hud) {
    texts = {"Engine running", "autostart failed: no fuel"};
    hud = {"prop strike!", "Stall"};
  };
  ScreenPoint at{512, 100};
  for (int frame = 0; frame < 3; ++frame) displays_.DrawInstructorLines(recorder, at);
  ASSERT_EQ(pilot->instructor.responseTexts.size(), 1u);
  EXPECT_STREQ(pilot->instructor.responseTexts[0].CStr(), "autostart failed: no fuel");
  ASSERT_EQ(pilot->instructor.urgentMessages.size(), 1u);
  EXPECT_EQ(pilot->instructor.urgentMessages[0].id, 12);
  EXPECT_EQ(pilot->instructor.urgentMessages[0].priority, 2);
  EXPECT_DOUBLE_EQ(pilot->instructor.urgentMessages[0].duration_secs, 5.0);
  EXPECT_FALSE(IsAutostartFailure(""));
  EXPECT_FALSE(IsAutostartFailure("Autostart Faile"));
  EXPECT_TRUE(IsAutostartFailure("AUTOSTART FAILED:"));
}

TEST_F(LibraryDisplaysTest, InstructorKeyFlipsAndSavesTheSetting) {
  const std::string path = std::string(::testing::TempDir()) + "hud2_instructor_ui.xml";
  GlobalUIXML().filePath = path.c_str();
  GlobalUIXML().instructor.visible = XmlBool{};  // unset counts as off
  displays_.ToggleInstructor();
  EXPECT_TRUE(GlobalUIXML().instructor.visible.IsTrue());
  std::ifstream saved(path);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("<Instructor visible=\"y\""), std::string::npos);
  displays_.ToggleInstructor();
  EXPECT_FALSE(GlobalUIXML().instructor.visible.IsTrue());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vrt::test
