// The replay screen on the sample world's built period map, driven through its real widgets: what
// the bar, the tick boxes, the action and status lines, the summary panel and the map show as the
// user plays, pauses, continues, stops, redraws and goes back.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include "../campaign/SquadronFixture.h"
#include "../shell/forms/FormsTestSupport.h"
#include "manager/globals/GlobalVars.h"
#include "manager/replay/ReplayScreen.h"
#include "manager/shell/forms/Screenstretch.h"
#include "support/ShellByHand.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::replay {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/manager/replay/fixtures/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SampleReplay {
  ScratchFolder scratch{"replayscreen"};
  TestAppContext t{scratch.Path()};

  SampleReplay() {
    EnsureApp();
    LayOutSampleWorld(scratch.Path() / "Data");
    const fs::path built = fs::path(DRAV_BINARY_DIR) / "data";
    t.ctx.files.Resolver().AddMapping("S:\\", built / "DRAVScenery");
    fs::copy(built / "JDXWW1 Brellmoor/Campaigns/CampaignData/Sprites", scratch.Path() / "Data/Sprites",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GlobalVars& g = t.G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetAppDataFolder("C:\\AppData");
    drav::ShellFieldsByHand(g).GLogsPath = "C:\\Logs";
    g.SetSceneryStore("S:");
    g.SetCampaignDate(1917, 8, g.Shell().GCampaignDay);
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerAlliance = "Entente";
    SquadronFieldsByHand(g).GPlayerSquadron = "No. 3 Squadron";
    SquadronFieldsByHand(g).GPlayerRegion = "Flanders";
    SquadronFieldsByHand(g).GHomeAirbaseID = "SteMarieCappel";
    SquadronFieldsByHand(g).GHomeField = "Ste Marie Cappel";
    PilotFieldsByHand(g).GDossierSquadronName = "No. 3 Squadron";
    g.SetPlayerRank("Lt");
    g.SetPlayerName("John", "Smith");
    scratch.Write("AppData/vrtData.dat", Fixture("vrtData.dat"));
  }
  bool left = false;  // Back has left the screen
  std::unique_ptr<MissionReplay> Open(int w = 1024, int h = 768) {
    forms::SetScreenMetrics(t.G(), w, h);
    auto screen = std::make_unique<MissionReplay>(
        t.ctx, drav::replay::ReplayReads{t.G(), t.G(), t.G(), t.G(), t.G(), t.G()}, [this] { left = true; });
    screen->Open();
    return screen;
  }
};

void Click(QWidget& screen, forms::PictureButton* b) {
  ASSERT_TRUE(b && b->Offered());
  MoveOver(b->Unlit());
  ASSERT_EQ(screen.childAt(b->Unlit()->geometry().center()), b->LitFace());
  QTest::mouseClick(b->LitFace(), Qt::LeftButton, Qt::NoModifier, b->LitFace()->rect().center());
}

// One beat of the screen's timer.
void Tick(MissionReplay& s) { QMetaObject::invokeMethod(&s.TickTimer(), "timeout"); }

bool Shown(MissionReplay& s, const char* name) {
  auto* w = s.findChild<QWidget*>(name);
  return w != nullptr && w->isVisible();
}

std::vector<std::string> Bar(MissionReplay& s) {
  std::vector<std::string> shown;
  for (const char* name :
       {"StopButtonUnlit", "PlayButtonUnlit", "PauseButtonUnlit", "ContinueButtonUnlit", "RedrawUnlit"})
    if (Shown(s, name)) shown.emplace_back(name);
  return shown;
}

TEST(ReplayScreenTest, PlaysTheFlightOnTheMapAsTheUserDrivesIt) {
  SampleReplay w;
  auto s = w.Open();
  EXPECT_EQ(s->windowTitle(), "Mission Replay");
  EXPECT_EQ(Bar(*s), std::vector<std::string>{"PlayButtonUnlit"});
  EXPECT_EQ(s->ReplayStatus->text(), "Not Started");
  EXPECT_EQ(s->Map()->Geometry().ZoomPercent, 80);
  EXPECT_EQ(s->CurrentZoom->text(), "Current Zoom : 80");
  for (const char* unticked : {"NotAllUnitsTickButton", "NotPlayerSquadOnlyTickButton", "NotOnlyAirButton",
                               "NotPlayThroughButton", "NotAutoContinueButton"})
    EXPECT_TRUE(Shown(*s, unticked)) << unticked;
  EXPECT_FALSE(Shown(*s, "AllUnitsTickButton"));
  EXPECT_EQ(s->Button("PlayButton")->Unlit()->toolTip(), "Play");
  EXPECT_EQ(s->Button("PlayButton")->LitFace()->toolTip(), "Play");
  // The map stands on the home field.
  ASSERT_TRUE(s->Map()->MapImage());
  // Before the replay lists anything, its summary panel says what it will list, readably.
  EXPECT_TRUE(s->KillListNote->isVisible());
  EXPECT_TRUE(s->KillListNote->text().startsWith("Mission Summary"));
  EXPECT_GE(QFontInfo(s->KillListNote->font()).pixelSize(), 12);
  EXPECT_TRUE(s->KillList->geometry().contains(s->KillListNote->geometry()));

  Click(*s, s->Button("NotPlayerSquadOnlyTick"));
  EXPECT_TRUE(Shown(*s, "PlayerSquadOnlyTickButton"));
  EXPECT_FALSE(Shown(*s, "NotPlayerSquadOnlyTickButton"));
  EXPECT_TRUE(s->Engine().flags.PlayerSquadOnly);

  Click(*s, s->Button("PlayButton"));
  EXPECT_TRUE(s->TickTimer().isActive());
  EXPECT_EQ(Bar(*s), (std::vector<std::string>{"StopButtonUnlit", "PauseButtonUnlit", "RedrawUnlit"}));
  Tick(*s);
  // The start message, then the halt at the take-off.
  ASSERT_FALSE(w.t.dialogs->Shown().empty());
  EXPECT_EQ(w.t.dialogs->Shown().front().text,
            "Mission Starts at Date: 4/5/1917 09h05:07 No. 3 Squadron Lt John Smith is assigned the Sopwith "
            "Camel.");
  EXPECT_EQ(s->Action->text().toStdString(),
            "MissionTime: 09h06:00 \nLt John Smith becomes airborne from Clairmarais.");
  EXPECT_EQ(s->ReplayStatus->text(), "Paused: 09h06:00");
  EXPECT_EQ(Bar(*s), (std::vector<std::string>{"StopButtonUnlit", "ContinueButtonUnlit", "RedrawUnlit"}));
  EXPECT_NE(s->KillList->toPlainText().indexOf("Player Action Summary:"), -1);
  EXPECT_FALSE(s->KillListNote->isVisible());

  Click(*s, s->Button("ContinueButton"));
  EXPECT_EQ(s->Action->text(), "");
  Tick(*s);
  Tick(*s);
  // "Player Squad:" shows the squadmate's take-off and lists it.
  EXPECT_NE(s->Action->text().indexOf("Camel2(#4402) (No. 3 Squadron) becomes airborne"), -1);
  EXPECT_NE(s->KillList->toPlainText().indexOf("Player Squadron Action Summary:"), -1);

  // The take-off point carries the unit's red marker on the visible map.
  const QImage shown = s->Map()->grab().toImage();
  bool red = false;
  for (int y = 0; y < shown.height() && !red; ++y)
    for (int x = 280; x < shown.width() && !red; ++x) {
      const QColor c(shown.pixel(x, y));
      red = c.red() > 180 && c.green() < 60 && c.blue() < 60;
    }
  EXPECT_TRUE(red);

  // Redraw while halted: the tracks come back and the replay stays halted on the same row.
  const std::size_t marks = s->Engine().marks.size();
  Click(*s, s->Button("Redraw"));
  Tick(*s);
  Tick(*s);
  EXPECT_EQ(s->Engine().marks.size(), marks);
  EXPECT_EQ(s->ReplayStatus->text().left(8), "Paused: ");

  // A zoom re-cuts the view and redraws up to the row reached.
  Click(*s, s->Button("MCZoomIn"));
  EXPECT_EQ(s->Map()->Geometry().ZoomPercent, 85);
  EXPECT_EQ(s->CurrentZoom->text(), "Current Zoom : 85");
  EXPECT_TRUE(s->Engine().flags.RedrawPending);

  Click(*s, s->Button("StopButton"));
  EXPECT_EQ(s->ReplayStatus->text(), "Stopped");
  EXPECT_EQ(Bar(*s), std::vector<std::string>{"PlayButtonUnlit"});
  Tick(*s);
  EXPECT_FALSE(s->TickTimer().isActive());

  // Moving onto the map puts out every lit face.
  MoveOver(s->Button("PlayButton")->Unlit());
  EXPECT_TRUE(s->Button("PlayButton")->Lit());
  MoveOver(s->Map());
  EXPECT_FALSE(s->Button("PlayButton")->Lit());

  EXPECT_FALSE(w.left);
  Click(*s, s->Button("Back"));
  EXPECT_TRUE(w.left);
  EXPECT_FALSE(s->isVisible());
}

TEST(ReplayScreenTest, PauseWhileRunningAndPlayThroughToTheEnd) {
  SampleReplay w;
  auto s = w.Open(1920, 1080);
  EXPECT_EQ(s->width(), 1920);
  Click(*s, s->Button("NotPlayThrough"));
  Click(*s, s->Button("PlayButton"));
  Tick(*s);
  EXPECT_EQ(s->ReplayStatus->text().left(9), "Running: ");
  Click(*s, s->Button("PauseButton"));
  EXPECT_EQ(Bar(*s), (std::vector<std::string>{"StopButtonUnlit", "ContinueButtonUnlit", "RedrawUnlit"}));
  Tick(*s);
  Tick(*s);
  EXPECT_EQ(s->ReplayStatus->text().left(8), "Paused: ");
  Click(*s, s->Button("ContinueButton"));
  Tick(*s);  // leaves the pause loop
  for (int i = 0; i < 50 && s->Engine().Active() && !s->Engine().InPauseLoop(); ++i) Tick(*s);
  // Playing through, only the mission's end halts.
  EXPECT_EQ(s->Action->text().left(18), "Mission Ended at: ");
  Click(*s, s->Button("ContinueButton"));
  Tick(*s);
  EXPECT_EQ(s->ReplayStatus->text(), "Stopped");
  EXPECT_EQ(Bar(*s), std::vector<std::string>{"PlayButtonUnlit"});
}

// The right button zooms in by 5 and centres on the point the replay reached, not on the field
// nor the clicked point, and asks for the tracks drawn so far again.
TEST(ReplayScreenTest, RightClickCentresOnTheReplaysPointAndRedraws) {
  SampleReplay w;
  auto s = w.Open();
  Click(*s, s->Button("PlayButton"));
  Tick(*s);  // the start message, then the halt at the take-off
  Click(*s, s->Button("ContinueButton"));
  for (int i = 0; i < 10 && s->Action->text().indexOf("low on fuel") == -1; ++i) Tick(*s);
  ASSERT_NE(s->Action->text().indexOf("low on fuel"), -1);
  const double x = s->Engine().centreX, y = s->Engine().centreY;
  ASSERT_GT(std::abs(x - s->Engine().homeX) + std::abs(y - s->Engine().homeY), 10.0);
  ASSERT_FALSE(s->Engine().flags.RedrawPending);

  QTest::mouseClick(s->Map(), Qt::RightButton, Qt::NoModifier, QPoint(700, 100));
  const maps::MapGeometry& geo = s->Map()->Geometry();
  EXPECT_EQ(geo.ZoomPercent, 85);
  EXPECT_EQ(s->CurrentZoom->text(), "Current Zoom : 85");
  EXPECT_DOUBLE_EQ(geo.CentreX, x);
  EXPECT_DOUBLE_EQ(geo.CentreY, y);
  EXPECT_TRUE(s->Engine().flags.RedrawPending);
  EXPECT_TRUE(s->Engine().flags.RestartRequested);  // halted: the redraw starts from a clean map
  // The paused replay redraws up to its row and stays halted there.
  const std::size_t marks = s->Engine().marks.size();
  Tick(*s);
  Tick(*s);
  EXPECT_EQ(s->Engine().marks.size(), marks);
  EXPECT_EQ(s->ReplayStatus->text().left(8), "Paused: ");
}

// Each caption of the left tick boxes shows its whole text, clear of the Back button beside it and
// of its own box, at the design size and on a wide screen.
TEST(ReplayScreenTest, TheLeftCaptionsStandWholeBetweenBackAndTheirBoxes) {
  for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    SampleReplay w;
    auto s = w.Open(size.width(), size.height());
    const QRect back = s->Button("Back")->Unlit()->geometry();
    for (const auto& [caption, tick] :
         {std::pair{"AllUnitsLabel", "NotAllUnitsTick"},
          std::pair{"PlayerSquadLabel", "NotPlayerSquadOnlyTick"}, std::pair{"AllAirLabel", "NotOnlyAir"}}) {
      SCOPED_TRACE(caption);
      auto* label = s->findChild<QLabel*>(caption);
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->geometry().intersects(back));
      EXPECT_FALSE(label->geometry().intersects(s->Button(tick)->Unlit()->geometry()));
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
      // What the pointer finds at the text's first letter is the caption, not the button.
      const QPoint start(
          label->geometry().right() - QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2,
          label->geometry().center().y());
      EXPECT_EQ(s->childAt(start), label);
    }
  }
}

}  // namespace
}  // namespace drav::replay
