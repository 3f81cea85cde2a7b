// The briefing screen offscreen over a hand-built plan: what it shows, the course on the map where
// the projection puts it, the hover that lights only the pad under the pointer, the units key, the
// roster switch, the air start and its refusals, the pad's arrows reaching the plan, the nation
// emblems and the target's icon, and the owner of a "By Squad" airfield.

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "../shell/forms/ScreenCheck.h"
#include "manager//briefing/BriefingForm.h"
#include "manager/app/BriefingStateOf.h"
#include "manager/briefing/CoursePainter.h"
#include "manager/maps/MapLabels.h"
#include "manager/maps/MapView.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/ListSelectLogic.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/VRTListSelect.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "support/WorldByHand.h"
#include "tests/support/MapNames.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

// The system's font configuration library keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using drav::GlobalVars;
using drav::briefing::BriefingForm;

namespace {

// How far the nearest colour within a pixel of `at` lies from `want` (a line is drawn smooth).
int NearestColourDistance(const QImage& shot, QPointF at, QColor want) {
  int best = 1 << 30;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor c = shot.pixelColor(at.toPoint() + QPoint(dx, dy));
      best = std::min(best, std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                                std::abs(c.blue() - want.blue()));
    }
  return best;
}

class BriefingFormTest : public ::testing::Test {
 public:
  BriefingFormTest() {
    drav::forms::SetScreenMetrics(w.t.G(), 1024, 768);
    GlobalVars& g = w.t.G();
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GSoundsOn = 0;
    PutBackRoster(g, [&](auto& r) { r.GFlightSize = {4, 3}; });
    drav::planner::ByHand(g).GWaypoint1Alt = 1000;
    drav::planner::ByHand(g).GTargetAlt = 3048;
    w.Picture("Nations/BritainPanel.bmp", 320, 720, Qt::darkRed);
    w.Picture("Maps/map_background.bmp", 814, 812, QColor(230, 220, 190));
    plan.MissionDescCaption = "Offensive Patrol";
    plan.BriefingNotesText = "Patrol the lines east of Ypres.";
    plan.PlayerFlightCaption = plan.FlightCaption = "B Flight (56 Sqn)";
    plan.AFlightCaption = "A Flight (20 Sqn)";
    plan.DutyRosterListB = "Capt Ball\nLt Rhys Davids";
    plan.DutyRosterListA = "Capt Smith\nLt Jones";
    plan.LoadoutLabelCaption = "Player Loadout : Standard";
    plan.HomeFieldMapX = 2900;
    plan.HomeFieldMapY = 2500;
    plan.Waypoint1LatDeg = 50.8;
    plan.Waypoint1LonDeg = 2.9;
    plan.Waypoint1MapX = 8140 * (2.9 + 7) / 21;
    plan.Waypoint1MapY = 8120 * (55 - 50.8) / 14;
    plan.TargetMapX = 3900;
    plan.TargetMapY = 2500;
    plan.Course.WaypointList = {"Waypoint 1", "Waypoint 1 Alt", "Target Alt"};
    plan.WaypointListIndex = 0;
    hooks.FeetShown = [this] { return feet; };
    hooks.SetFeetShown = [this](bool f) { feet = f; };
    hooks.Fly = [this] { ++flown; };
    hooks.Back = [this] { ++backs; };
    hooks.ShowObjective = [this] { ++objectives; };
  }
  void Open() {
    // As the planner leaves it: the map opens centred on the home field.
    plan.CentreImageX = plan.HomeFieldMapX;
    plan.CentreImageY = plan.HomeFieldMapY;
    screen = std::make_unique<BriefingForm>(w.t.ctx, BriefingStateOf(w.t.G()), plan, own, hooks);
    screen->Open("C:\\Data\\Maps\\map_background.bmp");
    QApplication::processEvents();
  }
  void Press(const char* name) {
    drav::forms::PictureButton* b = screen->Button(name);
    ASSERT_TRUE(b && b->Offered()) << name;
    MoveOver(b->Unlit());
    ASSERT_TRUE(b->Lit()) << name;
    QTest::mouseClick(b->LitFace(), Qt::LeftButton, Qt::NoModifier, b->LitFace()->rect().center());
  }
  FormsWorld w;
  drav::planner::BriefPlanForm plan;
  drav::briefing::BriefingVars own;
  drav::briefing::BriefingFormHooks hooks;
  std::unique_ptr<BriefingForm> screen;
  bool feet = true;
  int flown = 0, backs = 0, objectives = 0;
};

// A period map that cannot be read is told in a box when the briefing opens; one that can is not.
TEST_F(BriefingFormTest, AMissingPeriodMapIsToldAsTheBriefingOpens) {
  const std::string error = "VRTMissionBrief Load Map File Error ";
  Open();
  for (const std::string& text : w.t.dialogs->Texts()) EXPECT_NE(text, error);
  std::filesystem::remove(w.Real("Maps/map_background.bmp"));
  w.t.dialogs->Clear();
  Open();
  const auto texts = w.t.dialogs->Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), error), texts.end());
}

// The stored type name keeps its spelling; the screen spells it right.
TEST_F(BriefingFormTest, TheMissionTypeIsSpeltRight) {
  plan.MissionDescCaption = "Reconnaisance (Rerun)";
  Open();
  EXPECT_EQ(screen->MissionDesc->text(), "Reconnaissance (Rerun)");
}

// The German heading of the loadouts block is longer than the English: it is drawn smaller and
// stays whole, clear of the Loadouts button beside it, at every common size.
TEST_F(BriefingFormTest, TheLoadoutsHeadingStaysWholeBesideItsButtonInEitherLanguage) {
  for (const char* nation : {"Britain", "Germany"})
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{1920, 1080}}) {
      SCOPED_TRACE(std::string(nation) + " " + std::to_string(width) + "x" + std::to_string(height));
      drav::forms::SetScreenMetrics(w.t.G(), width, height);
      w.t.G().SetPlayerNation(nation);
      Open();
      screen->show();
      auto* heading = screen->findChild<QLabel*>("Label1");
      ASSERT_NE(heading, nullptr);
      for (const std::string& fault : screencheck::CaptionFaults(screen.get(), QRect(0, 0, width, height)))
        EXPECT_EQ(fault.find("Label1"), std::string::npos) << fault;
      EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(heading->text()),
                heading->contentsRect().width());
      const QRect button = screen->Button("Planning")->Unlit()->geometry();
      EXPECT_FALSE(heading->geometry().intersects(button));
    }
}

TEST_F(BriefingFormTest, ThePlannedDayOpensWithItsTextsAndTheCourseOnTheMap) {
  Open();
  EXPECT_EQ(screen->MissionDesc->text(), "Offensive Patrol");
  EXPECT_EQ(screen->Missiondetail->text(), "Patrol the lines east of Ypres.");
  EXPECT_EQ(screen->Flight->text(), "B Flight (56 Sqn)");
  EXPECT_TRUE(screen->DutyRosterListB->isVisible());
  EXPECT_EQ(screen->LoadoutLabel->text(), "Player Loadout : Standard");
  EXPECT_EQ(screen->WaypointList->currentText(), "Waypoint 1");
  EXPECT_EQ(objectives, 1);
  EXPECT_EQ(w.t.G().Screen().GWeatherChoice, "Auto Weather");

  // The Waypoint 1 marker is drawn where the view projects the point, on the map itself.
  const QImage shot = screen->Map()->grab().toImage();
  const QPointF at = screen->Map()->Geometry().RenderPos(plan.Waypoint1MapX, plan.Waypoint1MapY);
  ASSERT_TRUE(shot.rect().contains(at.toPoint()));
  EXPECT_EQ(shot.pixelColor(at.toPoint()), QColor(200, 0, 0));
  EXPECT_EQ(shot.pixelColor(at.toPoint() + QPoint(30, 30)), QColor(230, 220, 190));
}

TEST_F(BriefingFormTest, HoverLightsOnlyThePadUnderThePointer) {
  Open();
  MoveOver(screen->Button("WPUp")->Unlit());
  for (const char* name : {"WPUp", "WPDown", "WPLeft", "WPRight", "Fly", "Back"})
    EXPECT_EQ(screen->Button(name)->Lit(), std::string(name) == "WPUp") << name;
  MoveOver(screen->Button("WPLeft")->Unlit());
  EXPECT_FALSE(screen->Button("WPUp")->Lit());
  EXPECT_TRUE(screen->Button("WPLeft")->Lit());
}

TEST_F(BriefingFormTest, TheUnitsKeySwitchesTheAltitudeLabels) {
  Open();
  const auto& label = [this] { return screen->CourseLabels().at(1); };
  EXPECT_EQ(label(), "1 3300 ft");
  QTest::keyClick(screen.get(), Qt::Key_U);
  EXPECT_FALSE(feet);
  EXPECT_EQ(label(), "1 1000 m");
  QTest::keyClick(screen.get(), Qt::Key_U);
  EXPECT_EQ(label(), "1 3300 ft");
}

TEST_F(BriefingFormTest, ThePadMovesTheSelectedPointAndTheMapFollows) {
  Open();
  const int before = screen->Map()->RedrawCount();
  Press("WPRight");
  EXPECT_NEAR(plan.Waypoint1LonDeg, 2.925, 1e-9);
  EXPECT_EQ(plan.Course.Waypoint1Lon, "E2*55'30");
  EXPECT_EQ(screen->Map()->RedrawCount(), before + 1);
  screen->WaypointList->setCurrentIndex(1);
  Press("WPRight");
  EXPECT_EQ(w.t.G().Plan().GWaypoint1Alt, 1067);
}

TEST_F(BriefingFormTest, TheRosterSwitchesOnlyWhenTheOtherFlightFlies) {
  struct Case {
    int16_t flightA;
    const char* type;
    bool switches;
    const char* caption;  // the roster's heading as the planner captioned the flight
  } cases[] = {{3, "Offensive Patrol", true, "B Flight (56 Sqn)"},
               {0, "Offensive Patrol", false, "B Flight (56 Sqn)"},
               {3, "Lone Wolf Mission", false, "Solo Flight"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flightA) + c.type);
    PutBackRoster(w.t.G(), [&](auto& r) { r.GFlightSize[0] = c.flightA; });
    w.t.G().RestoreMissionType(c.type);
    // A lone flight keeps the player's caption of an earlier day; its heading is its own.
    plan.FlightCaption = c.caption;
    Open();
    EXPECT_EQ(screen->Flight->text(), c.caption);
    QTest::mouseClick(screen->DutyRosterListB, Qt::LeftButton);
    EXPECT_EQ(screen->DutyRosterListA->isVisible(), c.switches);
    EXPECT_EQ(screen->Flight->text(), c.switches ? "A Flight (20 Sqn)" : c.caption);
    if (c.switches) {
      QTest::mouseClick(screen->DutyRosterListA, Qt::LeftButton);
      EXPECT_TRUE(screen->DutyRosterListB->isVisible());
    }
  }
}

TEST_F(BriefingFormTest, TheAirStartIsChosenOrRefusedAndFlyAndBackReachTheOwner) {
  Open();
  Press("CampaignNoAirStart");
  EXPECT_EQ(w.t.G().Plan().GNoAirStart, -1);
  EXPECT_EQ(screen->AirstartAt->text(), "At Waypoint 1");
  EXPECT_TRUE(screen->Button("CampaignAirStart")->Offered());
  Press("CampaignAirStart");
  EXPECT_EQ(w.t.G().Plan().GNoAirStart, 0);
  EXPECT_FALSE(screen->AirstartAt->isVisible());

  w.t.G().BeginSquadronTransfer();
  w.t.G().RestoreMissionType("Scramble");
  Press("CampaignNoAirStart");
  EXPECT_EQ(w.t.G().Plan().GNoAirStart, 0);
  const auto texts = w.t.dialogs->Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().rfind("You are Transferring!", 0), 0u) << texts.back();

  Press("Fly");
  Press("Back");
  EXPECT_EQ(flown, 1);
  EXPECT_EQ(backs, 1);
}

// The skin and the weather chosen in the list box and the air start chosen on the screen are what
// Fly hands on; the skin is kept as the pilot's custom skin, "Squad Default" gives "Spare".
TEST_F(BriefingFormTest, FlyHandsOnTheSkinWeatherAndAirStartChosenOnTheScreen) {
  GlobalVars& g = w.t.G();
  SquadronFieldsByHand(g).GPlayerCraft = "SE5a";
  g.ChooseCustomSkin("Spare");
  g.ChooseSeason("Summer");
  w.scratch.Write(
      "Data/Skins/" + drav::forms::SkinSearchText("SE5a", g.Screen().GSkinsCheckOK == -1) + "_Blue Nose.dds",
      "dds");
  std::string skin, weather;
  int16_t airStart = 0;
  hooks.Fly = [&] {
    ++flown;
    skin = w.t.G().Career().GPlayerCustomSkin;
    weather = w.t.G().Screen().GWeatherChoice;
    airStart = w.t.G().Plan().GNoAirStart;
  };
  Open();
  auto choose = [&](const char* button, const QString& entry) {
    Press(button);
    // The list box has no meta-object of its own: found by its name.
    auto* list = static_cast<drav::forms::VRTListSelect*>(screen->findChild<QWidget*>("VRTListSelect"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const int at = list->SelectList->findText(entry, Qt::MatchContains);
    ASSERT_GE(at, 0) << entry.toStdString();
    list->SelectList->setCurrentIndex(at);
    emit list->SelectList->activated(at);
    QTest::mouseClick(list->ResponseYes, Qt::LeftButton, {}, list->ResponseYes->rect().center());
  };
  choose("CustomSkin", "Blue Nose");
  EXPECT_TRUE(screen->Button("CustomSkinTick")->Offered());
  choose("CustomWeather", "Heavy Weather");
  Press("CampaignNoAirStart");
  Press("Fly");
  EXPECT_EQ(flown, 1);
  EXPECT_NE(skin.find("Blue Nose"), std::string::npos) << skin;
  EXPECT_EQ(weather, "Heavy Weather");
  EXPECT_EQ(airStart, -1);
  choose("CustomSkin", "Squad Default");
  EXPECT_EQ(g.Career().GPlayerCustomSkin, "Spare");
  EXPECT_FALSE(screen->Button("CustomSkinTick")->Offered());
  // The next day's briefing, after the flight's loading cover: the list box comes up again.
  screen->Cover(true);
  screen->Cover(false);
  Open();
  choose("CustomWeather", "Heavy Weather");
  // The tick beside a chosen skin asks before it drops the choice, a German pilot in German.
  choose("CustomSkin", "Blue Nose");
  g.SetPlayerNation("Germany");
  w.t.dialogs->Queue(drav::dialogs::DialogAnswer::Yes());
  Press("CustomSkinTick");
  const auto texts = w.t.dialogs->Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Den Anstrich der Staffel verwenden?");
  EXPECT_EQ(g.Career().GPlayerCustomSkin, "Spare");
}

}  // namespace

// The course's legs take the colour of their part of the sortie: out brown, round the target
// yellow, home green; an air start draws no climb-out legs (nor the climbing circle). Each leg is looked at
// in its middle.
TEST_F(BriefingFormTest, TheLegsAreColouredByTheirPartOfTheSortie) {
  const QColor brown(170, 79, 0), yellow(250, 185, 5), green(78, 150, 5), paper(230, 220, 190);
  plan.Course.WaypointList = {"Circle Up Waypoint U", "Waypoint 1", "Circle Down Waypoint D", "Waypoint 2"};
  plan.HomeFieldMapX = 3000, plan.HomeFieldMapY = 2400;
  plan.Course.CircleUp.MapX = 3000, plan.Course.CircleUp.MapY = 2200;
  plan.Waypoint1MapX = 3300, plan.Waypoint1MapY = 2200;
  plan.Course.CircleDown.MapX = 3600, plan.Course.CircleDown.MapY = 2200;
  plan.TargetMapX = 3600, plan.TargetMapY = 2500;
  plan.Waypoint2MapX = 3300, plan.Waypoint2MapY = 2700;
  struct Leg {
    double x0, y0, x1, y1;
    QColor ground, air;  // with a ground start, with an air start
  } legs[] = {{3000, 2400, 3000, 2200, brown, paper},   {3000, 2200, 3300, 2200, brown, paper},
              {3300, 2200, 3600, 2200, brown, brown},   {3600, 2200, 3600, 2500, yellow, yellow},
              {3600, 2500, 3300, 2700, yellow, yellow}, {3300, 2700, 3000, 2400, green, green}};
  Open();
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air ? "air start" : "ground start");
    w.t.G().ChooseAirStart(air);
    screen->Redraw();
    const QImage shot = screen->Map()->grab().toImage();
    const drav::maps::MapGeometry& geo = screen->Map()->Geometry();
    for (const Leg& l : legs) {
      const QPointF mid = (geo.RenderPos(l.x0, l.y0) + geo.RenderPos(l.x1, l.y1)) / 2;
      EXPECT_LT(NearestColourDistance(shot, mid, air ? l.air : l.ground), 30)
          << "leg from " << l.x0 << "," << l.y0;
    }
  }
  // The altitude of Waypoint 1 is written centred over its point, clear of the icon.
  const QPointF point = screen->Map()->Geometry().RenderPos(plan.Waypoint1MapX, plan.Waypoint1MapY);
  bool centred = false;
  for (const drav::maps::PlacedLabel& name : screen->DrawnNames())
    if (name.box.bottom() < point.y() && std::abs(name.box.center().x() - point.x()) < 1) centred = true;
  EXPECT_TRUE(centred);
}

// An observer who must drop his notes flies home by the headquarters: the legs from Waypoint 2 to
// the headquarters and on to the home field are green.
TEST_F(BriefingFormTest, TheNotesDropTakesTheWayHomeByTheHeadquarters) {
  const QColor green(78, 150, 5);
  plan.Course.WaypointList = {"Waypoint 1", "Waypoint 2"};
  plan.HomeFieldMapX = 3000, plan.HomeFieldMapY = 2400;
  plan.Waypoint1MapX = 3300, plan.Waypoint1MapY = 2200;
  plan.TargetMapX = 3600, plan.TargetMapY = 2500;
  plan.Waypoint2MapX = 3300, plan.Waypoint2MapY = 2700;
  plan.NoteDropMapX = 2900, plan.NoteDropMapY = 2800;
  plan.NoteBagOrder = "You must drop the note Bag at the Corps HQ";
  drav::planner::ByHand(w.t.G()).GFlightsPlanned = -1;
  Open();
  const QImage shot = screen->Map()->grab().toImage();
  const drav::maps::MapGeometry& geo = screen->Map()->Geometry();
  const auto middle = [&](double x0, double y0, double x1, double y1) {
    return (geo.RenderPos(x0, y0) + geo.RenderPos(x1, y1)) / 2;
  };
  EXPECT_LT(NearestColourDistance(shot, middle(3300, 2700, 2900, 2800), green), 30);
  EXPECT_LT(NearestColourDistance(shot, middle(2900, 2800, 3000, 2400), green), 30);
}

// A crowded course, seven points within 40 pixels of each other round the home field: every
// altitude figure is written, whole on the map, clear of every other name and next to its own
// point (as near as the names are) and off the other points' markers, at the opening zoom and
// zoomed out, where they crowd more.
TEST_F(BriefingFormTest, ACrowdedCoursesAltitudesStayNextToTheirPoints) {
  feet = false;
  GlobalVars& g = w.t.G();
  SquadronFieldsByHand(g).GHomeField = "Clairmarais";
  SquadronFieldsByHand(g).GPlayerSquadron = "56 Sqn";
  plan.TargetMapLabel = "Roulers";
  plan.TargetNationalityLabel = "German";
  plan.Course.WaypointList = {"Circle Up Waypoint U", "Escort Attach Waypoint A",
                              "Waypoint 1",           "Circle Down Waypoint D",
                              "Waypoint 2",           "Escort Detach Waypoint D"};
  Open();
  const drav::maps::MapGeometry& geo = screen->Map()->Geometry();
  // Render pixels to map pixels at the opening zoom.
  const double perPixel =
      100.0 / (geo.RenderPos(plan.HomeFieldMapX + 100, 0).x() - geo.RenderPos(plan.HomeFieldMapX, 0).x());
  const double hx = plan.HomeFieldMapX, hy = plan.HomeFieldMapY;
  struct Course {
    double* x;
    double* y;
    double dx, dy;  // render pixels from the home field
    int16_t* alt;
    int16_t metres;
  } course[] = {
      {&plan.Course.CircleUp.MapX, &plan.Course.CircleUp.MapY, 0, -12, &drav::planner::ByHand(g).GCircleUpAlt,
       1500},
      {&plan.Course.EscortAttach.MapX, &plan.Course.EscortAttach.MapY, 14, -20,
       &drav::planner::ByHand(g).GEscortAttachAlt, 2500},
      {&plan.Waypoint1MapX, &plan.Waypoint1MapY, 30, -14, &drav::planner::ByHand(g).GWaypoint1Alt, 3000},
      {&plan.Course.CircleDown.MapX, &plan.Course.CircleDown.MapY, 36, 2,
       &drav::planner::ByHand(g).GCircleDownAlt, 2800},
      {&plan.TargetMapX, &plan.TargetMapY, 26, 16, &drav::planner::ByHand(g).GTargetAlt, 3048},
      {&plan.Waypoint2MapX, &plan.Waypoint2MapY, 10, 18, &drav::planner::ByHand(g).GWaypoint2Alt, 2000},
      {&plan.Course.EscortDetach.MapX, &plan.Course.EscortDetach.MapY, -4, 8,
       &drav::planner::ByHand(g).GEscortDetachAlt, 1800}};
  for (const Course& c : course) {
    *c.x = hx + c.dx * perPixel;
    *c.y = hy + c.dy * perPixel;
    *c.alt = c.metres;
  }
  const QRectF view(0, 0, geo.RenderWidth(), geo.RenderHeight());
  const auto check = [&](const char* zoom) {
    SCOPED_TRACE(zoom);
    screen->Redraw();
    const std::vector<drav::maps::PlacedLabel>& names = screen->DrawnNames();
    if (std::getenv("DRAV_SHOTS")) screen->Map()->grab().save(QString("/tmp/labels64_%1.png").arg(zoom));
    for (std::size_t i = 0; i < names.size(); ++i)
      for (std::size_t j = i + 1; j < names.size(); ++j)
        EXPECT_FALSE(names[i].box.intersects(names[j].box))
            << names[i].text.toStdString() << " over " << names[j].text.toStdString();
    for (const Course& c : course) {
      const std::string figure = std::to_string(c.metres) + " m";
      SCOPED_TRACE(figure);
      const auto drawn = std::find_if(names.begin(), names.end(),
                                      [&](const auto& n) { return n.text.toStdString() == figure; });
      ASSERT_NE(drawn, names.end());
      EXPECT_TRUE(view.contains(drawn->box));
      drav::maps::PlacedLabel from = *drawn;
      from.at = geo.RenderPos(*c.x, *c.y);
      EXPECT_LE(drav::maps::FromItsPoint(from), drav::maps::kNextToItsPoint)
          << drav::maps::FromItsPoint(from);
      // Off the other points' markers, which would hide its digits.
      for (const Course& other : course) {
        const QPointF at = geo.RenderPos(*other.x, *other.y);
        if (&other == &c) continue;
        EXPECT_FALSE(drawn->box.intersects(QRectF(at - QPointF(5, 5), QSizeF(10, 10))));
      }
    }
  };
  check("opening");
  screen->Map()->ZoomOutClick();
  check("zoomed out");
}

// The icons come from the data's "Sprites" folder, each drawn in its own size at the projected
// point; a missing icon leaves a plain marker and is logged once however often the map redraws.
TEST_F(BriefingFormTest, IconsComeFromTheSpritesFolderAndAMissingOneIsLoggedOnce) {
  w.Picture("Sprites/waypoint1.bmp", 13, 13, QColor(0, 128, 255));
  w.Picture("Sprites/waypointmask.bmp", 13, 13, Qt::black);
  Open();
  screen->Redraw();
  const QImage shot = screen->Map()->grab().toImage();
  const QPointF at = screen->Map()->Geometry().RenderPos(plan.Waypoint1MapX, plan.Waypoint1MapY);
  // The icon's top-left lies 6 pixels left of and above the point.
  const QPoint corner(qRound(at.x()) - 6, qRound(at.y()) - 6);
  EXPECT_EQ(shot.pixelColor(corner + QPoint(1, 1)), QColor(0, 128, 255));
  EXPECT_EQ(shot.pixelColor(corner + QPoint(12, 12)), QColor(0, 128, 255));
  int missing = 0;
  for (const std::string& line : w.t.log->lines)
    missing += line.find("BritainAirfield.bmp") != std::string::npos;
  EXPECT_EQ(missing, 1);
}

// The squadron's radius circles: 1126 / ViewSize x miles x 15.75 render pixels, drawn about the
// centre of operations.
TEST_F(BriefingFormTest, TheRadiusCirclesAreDrawnAboutTheCentreOfOperations) {
  struct Case {
    int16_t viewSize, miles;
    double pixels;
  } cases[] = {{2442, 10, 72.623}, {407, 30, 1307.21}, {8059, 100, 220.05}, {0, 30, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(drav::briefing::RadiusPixels(c.viewSize, c.miles), c.pixels, 0.01) << c.viewSize;
  GlobalVars& g = w.t.G();
  SquadronFieldsByHand(g).GCentreOfOperationsLat = "N51*0'0";
  SquadronFieldsByHand(g).GCentreOfOperationsLon = "E2*30'0";
  SquadronFieldsByHand(g).GSquadronPatrolRange = 20;
  Open();
  const QImage shot = screen->Map()->grab().toImage();
  const drav::maps::MapGeometry& geo = screen->Map()->Geometry();
  const QPointF centre = geo.RenderPos(8140 * (2.5 + 7) / 21, 8120 * (55 - 51.0) / 14);
  const double r = drav::briefing::RadiusPixels(geo.ViewSize, 20);
  int red = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    const QColor c = shot.pixelColor(QPoint(qRound(centre.x() + r) + dx, qRound(centre.y())));
    red = std::max(red, c.red() - c.green());
  }
  EXPECT_GT(red, 40);
}

// The nation emblems lie a fixed distance in map pixels from the course start and the target: a
// German player's start emblem 22 right and below, anyone else's 55 left; the target's by its side
// and the player's nation; none while a battle rages, and no target emblem for a squadron in England.
TEST_F(BriefingFormTest, TheNationEmblemsLieWhereTheirSideAndNationPutThem) {
  const QColor britain(20, 40, 200), germany(200, 200, 40), paper(230, 220, 190);
  w.Picture("Sprites/Britain.bmp", 32, 32, britain);
  w.Picture("Sprites/Britainmask.bmp", 32, 32, Qt::black);
  w.Picture("Sprites/Germany.bmp", 32, 32, germany);
  w.Picture("Sprites/Germanymask.bmp", 32, 32, Qt::black);
  w.Picture("Nations/GermanyPanel.bmp", 320, 720, Qt::darkRed);
  plan.TargetMapX = 3000;  // in the zoomed view round the course, clear of the legs
  plan.TargetMapY = 2560;
  plan.Course.WaypointList = {"Target Alt"};  // the course of home and target alone
  struct Case {
    const char *player, *targetNation, *side, *region;
    int16_t raging;
    double startDx, startDy;
    bool startEmblem;
    double targetDx, targetDy;
    bool targetEmblem;
  } cases[] = {{"Britain", "Germany", "Enemy", "Flanders", 0, -55, 0, true, 24, 0, true},
               {"Germany", "Britain", "Enemy", "Flanders", 0, 22, 22, true, -75, -5, true},
               {"Britain", "Britain", "Friendly", "Flanders", 0, -55, 0, true, 84, 0, true},
               {"Germany", "Germany", "Friendly", "Flanders", 0, 22, 22, true, -155, 32, true},
               {"Britain", "Germany", "Enemy", "England", 0, -55, 0, true, 24, 0, false},
               {"Britain", "Germany", "Enemy", "Flanders", -1, -55, 0, false, 24, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " " + c.side + " " + c.region + " " + std::to_string(c.raging));
    GlobalVars& g = w.t.G();
    g.SetPlayerNation(c.player);
    drav::world::WorldFieldsByHand(g).GTargetNation = c.targetNation;
    SquadronFieldsByHand(g).GPlayerRegion = c.region;
    drav::missiongen::OrderOfBattleDay oob = g.Staging();
    oob.GBattleRaging = c.raging;
    g.TakeOrderOfBattle(oob);
    plan.TargetSide = c.side;
    Open();
    // Zoomed in, where a map pixel is more than a screen pixel.
    screen->Map()->ZoomMaxClick();
    const QImage shot = screen->Map()->grab().toImage();
    const drav::maps::MapGeometry& geo = screen->Map()->Geometry();
    ASSERT_GT(geo.RenderPos(1, 0).x() - geo.RenderPos(0, 0).x(), 1.5);
    // Just inside and just outside the emblem's top-left corner.
    auto probe = [&](double x, double y, int by) {
      const QPointF at = geo.RenderPos(x, y);
      return shot.pixelColor(QPoint(qRound(at.x()) + by, qRound(at.y()) + by));
    };
    const QColor own = std::string(c.player) == "Germany" ? germany : britain;
    const QColor theirs = std::string(c.targetNation) == "Germany" ? germany : britain;
    for (const auto& [x, y, drawn, colour] :
         {std::tuple{plan.HomeFieldMapX + c.startDx, plan.HomeFieldMapY + c.startDy, c.startEmblem, own},
          std::tuple{plan.TargetMapX + c.targetDx, plan.TargetMapY + c.targetDy, c.targetEmblem, theirs}}) {
      EXPECT_EQ(probe(x, y, 2), drawn ? colour : paper) << x << "," << y;
      EXPECT_NE(probe(x, y, -2), colour) << x << "," << y;
    }
  }
}

// The target's icon is its owner's picture of its kind; a "By Squad" airfield's owner comes from
// the period's ownership files once, France when none names it.
TEST_F(BriefingFormTest, TheTargetIconShowsItsKindAndAByTheSquadAirfieldsOwner) {
  EXPECT_EQ(drav::briefing::TargetKindWord("Towns"), "Factory");
  EXPECT_EQ(drav::briefing::TargetKindWord("troops"), "Convoy");
  EXPECT_EQ(drav::briefing::TargetKindWord("frontsectors"), "Troops");
  EXPECT_EQ(drav::briefing::TargetKindWord("ObsBalloons"), "Balloon");
  EXPECT_EQ(drav::briefing::TargetKindWord("Depots"), "");
  struct Period {
    int year, month;
    const char* key;
  } periods[] = {{1915, 7, "1915"},   {1916, 5, "1916"},     {1916, 6, "1916+6"}, {1917, 1, "1917+6"},
                 {1918, 1, "1918"},   {1918, 3, "1918+2"},   {1918, 4, "1918+4"}, {1918, 8, "1918+6"},
                 {1918, 9, "1918+9"}, {1918, 12, "1918+11"}, {1919, 1, ""}};
  for (const Period& p : periods)
    EXPECT_EQ(drav::briefing::OwnershipPeriod(p.year, p.month), p.key) << p.year;

  const QColor belgian(240, 200, 30), french(30, 50, 140);
  w.Picture("Sprites/BelgiumAirfield.bmp", 32, 32, belgian);
  w.Picture("Sprites/FranceAirfield.bmp", 32, 32, french);
  w.Picture("Sprites/mask.bmp", 32, 32, Qt::black);
  GlobalVars& g = w.t.G();
  g.SetCampaignDate(1917, 8, g.Shell().GCampaignDay);
  drav::planner::ByHand(g).GTargetType = "Airfields";
  drav::FlightLogTarget(g).Name("Bailleul");
  plan.TargetSide = "Friendly";
  plan.TargetMapX = 4200;  // clear of Waypoint 1
  plan.TargetMapY = 2900;
  struct Case {
    bool belgianFile;
    const char* nation;
    const char* nationality;
    QColor icon;
    int missingLines;
  } cases[] = {{true, "Belgium", "Belgian", belgian, 1}, {false, "France", "French", french, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    w.t.log->lines.clear();
    std::filesystem::remove_all(w.scratch.Path() / "Data" / "Ownership");
    if (c.belgianFile)
      w.scratch.Write("Data/Ownership/BelgiumAirfields1917+6.txt", "Poperinghe\r\nBailleul\r\n");
    drav::world::WorldFieldsByHand(g).GTargetNation = "By Squad";
    Open();
    EXPECT_EQ(g.World().GTargetNation, c.nation);
    EXPECT_EQ(g.World().GTargetNationality, c.nationality);
    EXPECT_EQ(plan.TargetNationalityLabel, c.nationality);
    int missing = 0;
    for (const std::string& line : w.t.log->lines)
      missing += line.find(" Ownership File Not Found - Skipping :") != std::string::npos;
    EXPECT_EQ(missing, c.missingLines);
    // The icon's top-left lies 16 pixels left of and above the target (probed in its lower left,
    // clear of the legs).
    const QImage shot = screen->Map()->grab().toImage();
    const QPointF at = screen->Map()->Geometry().RenderPos(plan.TargetMapX, plan.TargetMapY);
    EXPECT_EQ(shot.pixelColor(QPoint(qRound(at.x()) - 15, qRound(at.y()) + 14)), c.icon);
    EXPECT_NE(shot.pixelColor(QPoint(qRound(at.x()) - 17, qRound(at.y()) + 14)), c.icon);
    // Redraws read no ownership file again.
    screen->Redraw();
    EXPECT_EQ(g.World().GTargetNation, c.nation);
  }
}

// On an escort mission the partner's field shows the airfield icon of the player's nation (its
// top-left 16 pixels left of and above the field), its name above, and the partner's legs: out to
// the meeting point A brown, home from the parting point D green. Without a partner none of it.
TEST_F(BriefingFormTest, TheEscortPartnersFieldShowsItsIconAndItsLegs) {
  const QColor field(90, 160, 220), brown(170, 79, 0), green(78, 150, 5), paper(230, 220, 190);
  w.Picture("Sprites/BritainAirfield.bmp", 32, 32, field);
  w.Picture("Sprites/mask.bmp", 32, 32, Qt::black);
  plan.Course.WaypointList = {"Escort Attach Waypoint A", "Target Alt", "Escort Detach Waypoint D"};
  plan.Course.EscortAttach.MapX = 3100, plan.Course.EscortAttach.MapY = 2300;
  plan.Course.EscortDetach.MapX = 3100, plan.Course.EscortDetach.MapY = 2700;
  plan.TargetMapX = 3300, plan.TargetMapY = 2500;
  plan.EscortPartnerFieldMapX = 2600, plan.EscortPartnerFieldMapY = 2100;
  plan.EscortHomeField = "Abeele";
  plan.EscortSquadronName = "48Sqn";
  for (const bool partner : {true, false}) {
    SCOPED_TRACE(partner ? "partner" : "no partner");
    plan.EscortPartnerFieldShown = partner;
    Open();
    const QImage shot = screen->Map()->grab().toImage();
    const drav::maps::MapGeometry& geo = screen->Map()->Geometry();
    const QPointF at = geo.RenderPos(2600, 2100);
    ASSERT_TRUE(shot.rect().contains(at.toPoint()));
    // Probed in the icon's lower left, clear of the legs, and just outside it.
    EXPECT_EQ(shot.pixelColor(QPoint(qRound(at.x()) - 15, qRound(at.y()) + 14)), partner ? field : paper);
    EXPECT_NE(shot.pixelColor(QPoint(qRound(at.x()) - 17, qRound(at.y()) + 14)), field);
    for (const auto& [x, y, colour] :
         {std::tuple{3100.0, 2300.0, brown}, std::tuple{3100.0, 2700.0, green}}) {
      const int best = NearestColourDistance(shot, (at + geo.RenderPos(x, y)) / 2, colour);
      if (partner) {
        EXPECT_LT(best, 30) << "leg to " << x << "," << y;
      } else {
        EXPECT_GT(best, 60) << "leg to " << x << "," << y;
      }
    }
    // The field's name, centred 34 pixels above it.
    int inked = 0;
    for (int x = qRound(at.x()) - 24; x <= qRound(at.x()) + 24; ++x)
      for (int y = qRound(at.y()) - 46; y <= qRound(at.y()) - 34; ++y)
        inked += shot.pixelColor(x, y) != paper;
    EXPECT_EQ(inked > 20, partner) << inked;
  }
}
