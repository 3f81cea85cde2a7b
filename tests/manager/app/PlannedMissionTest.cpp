// The planned mission as a player prepares it, on the sample installation as the run script lays it
// out, through the program's own start-up and wiring: one value at a time changed on the briefing,
// in the planning room, by the duty roster or on the options screens, then Fly, with a host that
// flies nothing; the value is then found in the file Fly wrote for the host (the mission file,
// simulation.xml, UI.xml or the effects staged).

#include "support/TestRegex.h"  // first: it quiets a warning of <regex>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/briefing/BriefingAcceptance.h"
#include "manager/campaign/HubForm.h"
#include "manager/handover/HostLauncher.h"
#include "manager/options/VRTSceneryManager.h"
#include "manager/options/VRTSettings2.h"
#include "manager/shell/forms/VRTListSelect.h"
#include "manager/shell/support/BoxAnswerer.h"
#include "manager/shell/support/PressButton.h"
#include "manager/shell/support/SampleInstallation.h"
#include "manager/squadrons/PlanningRoom.h"
#include "platform/runtime/Strings.h"
#include "tests/manager/app/CareerDays.h"
#include "tests/manager/app/HubCommands.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;
using campaign::HubButton;

namespace {

// The files Fly wrote for the host, as it started: the mission, simulation.xml, UI.xml and the
// marker file of the tracer set staged into the host's effect textures.
struct Landed {
  std::string mission, simulation, ui, tracers, selection;
};

// The value of `name` on one element's line ("" when the line has none).
std::string Attr(const std::string& line, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size();
  return line.substr(from, line.find('"', from) - from);
}

// The lines of the mission's first formation, the player's, which the writer puts before every other.
std::vector<std::string> PlayerFormation(const std::string& mission) {
  const std::size_t from = mission.find("<AirFormation ");
  const std::size_t to = mission.find("</AirFormation>", from);
  if (from == std::string::npos || to == std::string::npos) return {};
  return runtime::Split(mission.substr(from, to - from), "\r\n");
}
std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& element) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.rfind("<" + element + " ", 0) == 0) found.push_back(line);
  return found;
}
std::vector<std::string> PlayerUnits(const Landed& f) { return LinesOf(PlayerFormation(f.mission), "Unit"); }
std::string PlayerUnit(const Landed& f) {
  for (const std::string& unit : PlayerUnits(f))
    if (Attr(unit, "IsPlayer") == "y") return unit;
  return "";
}
// The airman of a unit, as "first last" (without the historical ace's or the wingman's mark).
std::string Airman(const std::string& unit) {
  std::string last = runtime::Trim(Attr(unit, "PilotLastName"));
  if (last.size() > 5 && last.compare(last.size() - 5, 5, " (HA)") == 0) last.resize(last.size() - 5);
  if (const auto mark = last.find(" *"); mark != std::string::npos && last.back() == '*') last.resize(mark);
  return Attr(unit, "PilotFirstName") + " " + last;
}
// The unit of the player's flight flown by the named airman.
std::string UnitOf(const Landed& f, const std::string& name) {
  for (const std::string& unit : PlayerUnits(f))
    if (Airman(unit) == name) return unit;
  return "";
}
// The player's waypoint at a course point, by its latitude and longitude texts.
std::string WaypointAt(const Landed& f, const std::string& lat, const std::string& lon) {
  const std::string at = "Lat=\"" + lat + "&quot;\" Lon=\"" + lon + "&quot;\"";
  for (const std::string& line : LinesOf(PlayerFormation(f.mission), "Waypoint"))
    if (line.find(at) != std::string::npos) return line;
  return "no waypoint at " + lat + " " + lon;
}
std::string Params(const Landed& f) {
  const std::vector<std::string> lines = runtime::Split(f.mission, "\r\n");
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("<Params ", 0) == 0; });
  return at == lines.end() ? "" : *at;
}
// The value of an entry of the user selection file: `<key type="..." val="value"`.
std::string SelectionValue(const std::string& file, const std::string& key) {
  const std::regex line("<" + key + " type=\"[^\"]*\" val=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(file, m, line) ? m[1].str() : "<no " + key + ">";
}
// The value of a one-attribute line of a host file: `key="value"`.
std::string LineValue(const std::string& file, const std::string& key) {
  const std::regex line("\\b" + key + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(file, m, line) ? m[1].str() : "<no " + key + ">";
}

std::string Text(const QLabel* label) { return label ? label->text().toStdString() : "<no label>"; }

// The sample pilot's career, or one enlisted in `squadron` first, started as the program starts it,
// with a host that flies nothing: it leaves no outcomes, so the flight is not judged and the hub
// offers the day again.
class Player {
 public:
  explicit Player(const char* squadron) {
    if (squadron) career = std::make_unique<CareerDays>(inst);
    auto host = [this](std::string_view key, const std::string& value) {
      inst.store->SaveSetting(settings::kManagerApp, handover::kHostSection, key, value);
    };
    host(handover::kHostProgramKey, FAKE_HOST);
    host(handover::kHostTimeoutKey, "20");
    inst.store->SaveSetting(settings::kManagerApp, "Settings", "GCampaignPilotID", "1");
    // A weather file of the maker's for the season, which the briefing's weather list offers.
    inst.scratch.Write("JDXWW1 Brellmoor/Weather/JDX_Summer Rain.xml",
                       inst.scratch.Read("JDXWW1 Brellmoor/Weather/Rain01.xml"));
    inst.UseTheScreen();
    if (career) return;  // its own answerer of the boxes
    inst.beforeStart = [this](TestAppContext& t) {
      t.keys->Tap(sys::Key::kSpace);
      boxes = std::make_unique<BoxAnswerer>(t.G());
      boxes->Start();
    };
  }

  // The menu's Campaign, clicked as a player clicks it.
  void EnterCampaign(app::ProgramHooks& hooks) {
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    ASSERT_TRUE(WaitUntil([&] { return hooks.Campaign() != nullptr && hooks.Hub()->isVisible(); }, 20000))
        << Shown();
    wiring = hooks.Campaign();
    hub = wiring->HubScreen();
    ASSERT_NE(hub, nullptr);
    hub->Timer1->setInterval(50);
    g = &inst.live->G();
  }
  bool Shows(HubButton b) const { return HubOffers(*wiring, *hub, b); }
  void ClickHub(HubButton b) {
    ClickHubOnceOffered(*wiring, *hub, b, [this] { return Shown(); });
  }
  // The clock's next flight, by the hub's Next Mission.
  void NextMission() {
    const std::string before = g->Entry().GCampaignDateText + " " + g->Entry().GCampaignTimeText;
    ClickHub(HubButton::kNextMission);
    ASSERT_TRUE(WaitUntil(
        [&] {
          return g->Entry().GCampaignDateText + " " + g->Entry().GCampaignTimeText != before &&
                 !wiring->Hub().Locked();
        },
        10000))
        << Shown();
  }
  // Go Briefing, on the next day that offers a flight.
  void OpenBriefing() {
    for (int day = 0; day < 6; ++day) {
      if (WaitForFlightOffer(*g, [this] { return Shows(HubButton::kGoMission2); })) {
        ClickHub(HubButton::kGoMission2);
        if (WaitUntil(
                [&] {
                  screen = wiring->Flight()->Screen();
                  return screen && screen->isVisible();
                },
                3000))
          return;
      }
      NextMission();
      if (::testing::Test::HasFatalFailure()) return;
    }
    FAIL() << "no flight offered in six days\n" << Shown();
  }

  // Go Briefing, then Back and the clock's next flight until the briefed flight `fits`.
  void OpenBriefingThat(const std::function<bool(const Player&)>& fits) {
    OpenBriefing();
    for (int flight = 0; fits && flight < 8 && !::testing::Test::HasFatalFailure() && !fits(*this);
         ++flight) {
      Press("Back");
      NextMission();
      OpenBriefing();
    }
    if (fits && !::testing::Test::HasFatalFailure() && !fits(*this))
      ADD_FAILURE() << "no flight of eight fits the row: the last was " << g->Career().GMissionType;
  }
  // A briefing button pressed as the pointer presses it.
  void Press(const char* name) { ASSERT_TRUE(PressPictureButton(screen, screen->Button(name), name)); }
  // The waypoint pad's arrow with the entry chosen in its list.
  void Pad(const char* entry, const char* arrow) {
    const int at = screen->WaypointList->findText(entry);
    ASSERT_GE(at, 0) << entry << " is not on the pad's list";
    screen->WaypointList->setCurrentIndex(at);
    Press(arrow);
  }
  // The planning room, opened by the briefing's Loadouts.
  squadrons::PlanningRoom* Room() {
    if (!wiring->Flight()->PlanningRoomScreen()) Press("Planning");
    squadrons::PlanningRoom* room = wiring->Flight()->PlanningRoomScreen();
    EXPECT_TRUE(room && room->isVisible()) << Shown();
    return room;
  }
  void PressInRoom(const QString& name) {
    squadrons::PlanningRoom* room = Room();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(PressPictureButton(room, room->Button(name), name.toStdString()));
  }
  // The room's row of the first member of the player's flight (after the player and his wingman),
  // on the clock's next flights until one has members besides the player.
  int MemberRow() {
    for (int flight = 0; flight < 6; ++flight) {
      squadrons::PlanningRoom* room = Room();
      const int first = g->Roster().GRosterPlayerExtra[0] == -1 ? 2 : 1;
      if (!room || room->RowsShown() > first) return first;
      Press("Back");
      NextMission();
      OpenBriefing();
      if (::testing::Test::HasFatalFailure()) return first;
    }
    ADD_FAILURE() << "the player flies alone on six flights";
    return 1;
  }
  // An entry of the briefing's weather list, picked and accepted: the first weather file.
  void ChooseWeatherFile() {
    Press("CustomWeather");
    auto* list = static_cast<forms::VRTListSelect*>(screen->findChild<QWidget*>("VRTListSelect"));
    ASSERT_TRUE(list && list->isVisible());
    int at = -1;
    for (int k = 0; k < list->SelectList->count() && at < 0; ++k)
      if (!list->SelectList->itemText(k).contains("Weather")) at = k;
    ASSERT_GE(at, 0) << "no weather file on the list";
    list->SelectList->setCurrentIndex(at);
    emit list->SelectList->activated(at);
    QTest::mouseClick(list->ResponseYes, Qt::LeftButton, {}, list->ResponseYes->rect().center());
  }
  // An option of the workshop screen, or with `gameplay` of its gameplay page, clicked as a player
  // clicks it; both pages' returns lead back to the menu.
  void Option(app::ProgramHooks& hooks, const char* control, bool gameplay) {
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kWorkshops);
    options::VRTSceneryManager* workshop = hooks.Workshop();
    ASSERT_TRUE(workshop && workshop->isVisible());
    options::VRTSettings2* page = nullptr;
    if (gameplay) {
      QTest::mouseClick(workshop->Settings2Button, Qt::LeftButton);
      page = hooks.GameplayPage();
      ASSERT_TRUE(page && page->isVisible());
    }
    QRadioButton* option = page ? page->OptionButton(control) : workshop->OptionButton(control);
    ASSERT_NE(option, nullptr) << control;
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    ASSERT_TRUE(option->isChecked()) << control;
    if (page) {
      MoveOver(page->MainMenuButton);
      QTest::mouseClick(page->MainMenu, Qt::LeftButton);
      ASSERT_FALSE(page->isVisible());
    }
    QTest::mouseClick(workshop->MainMenuButton, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return hooks.Menu()->isVisible(); }, 3000));
  }

  // Fly on the open briefing; the files the host was started with.
  Landed Fly() {
    Landed f;
    EXPECT_TRUE(PressPictureButton(screen, screen->Button("Fly"), "Fly"));
    EXPECT_EQ(wiring->Flight()->LastResult(), handover::HandOverResult::kHostFailed) << Shown();
    const auto file = [this](const std::string& rel) {
      const auto real = inst.live->ctx.files.RealPath(g->Shell().GInstallPath + rel);
      return real ? ReadAll(real.value) : std::string();
    };
    f.mission = file("Missions\\Historical\\VRT_Camp_Mission.xml");
    f.simulation = file("simulation.xml");
    f.ui = file("UI.xml");
    f.tracers = file("effects\\fxtextures\\placeholder.txt");
    const auto selection = inst.live->ctx.files.RealPath(g->Shell().GAppDataPath + "\\uisel.xml");
    f.selection = selection ? ReadAll(selection.value) : std::string();
    EXPECT_FALSE(f.mission.empty());
    return f;
  }
  // Back to the menu from the hub the unflown flight left.
  void LeaveHub(app::ProgramHooks& hooks) {
    ClickHub(HubButton::kExits);
    QApplication::processEvents();
    ASSERT_TRUE(hooks.Menu()->isVisible()) << Shown();
  }

  std::string Shown() const {
    std::vector<std::string> all = inst.live ? inst.live->dialogs->Texts() : std::vector<std::string>{};
    if (boxes) all.insert(all.end(), boxes->messages.begin(), boxes->messages.end());
    return runtime::Join(all, "\n") + (career ? "\n" + career->Shown() : std::string());
  }

  SampleInstallation inst;
  // The new pilot's enlistment, when the row's career is not the sample pilot's.
  std::unique_ptr<CareerDays> career;
  std::unique_ptr<BoxAnswerer> boxes;
  app::CampaignWiring* wiring = nullptr;
  campaign::HubForm* hub = nullptr;
  briefing::BriefingForm* screen = nullptr;
  GlobalVars* g = nullptr;
  // What a row's change noted on the screens for reading its entry: a course point, an airman.
  std::string lat, lon, airman;
  std::vector<std::string> roster;
};

// One row of the table: the screen and control, the value set there, and the file and entry in
// which it must land.
struct Row {
  const char* name;  // the test's name
  const char* screen;
  const char* control;
  const char* value;
  const char* file;
  const char* entry;
  // On the menu's screens before the campaign is entered (none: nothing there).
  std::function<void(Player&, app::ProgramHooks&)> atMenu;
  // On the briefing, once it is open: sets the value and returns what the entry must hold.
  std::function<std::string(Player&)> set;
  // The entry as the files hold it.
  std::function<std::string(const Landed&, const Player&)> landed;
  // The value is one the file may also hold without the change: a flight without it is flown first,
  // in the same run, and its entry must differ.
  bool against = false;
  // The squadron a new pilot is enlisted in first, through the finder (none: the sample pilot): a
  // Jasta among the German fighters, any other among the two-seaters.
  const char* squadron = nullptr;
  // The program is ended after the change and started again for the flight: the option as the
  // settings store keeps it.
  bool restart = false;
  // Whether the day's flight can show the row's value (none: any flight); the clock's next flights
  // are briefed until one can.
  std::function<bool(const Player&)> fits = {};
};
// The test's name of a row.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The airmen the briefing's roster panel lists for the player's flight besides the player, as
// "rank first last", in its order.
std::vector<std::string> RosterLines(const Player& p) {
  std::vector<std::string> names;
  const std::vector<std::string> lines = runtime::Split(Text(p.screen->DutyRosterListB), "\r\n");
  // Observers' lines begin with a blank; a balloon sortie's list names the player without his mark.
  const std::string player =
      p.g->Shell().GPlayerRank + " " + p.g->Shell().GPlayerFirstName + " " + p.g->Shell().GPlayerLastName;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == ' ' || line.find("(Pl.") != std::string::npos || line == player) continue;
    names.push_back(runtime::Trim(line.substr(0, line.find(" -- ("))));
  }
  return names;
}
// The roster line that names the airman "first last" after his rank; the bare name when none does.
std::string RosterLine(const std::vector<std::string>& roster, const std::string& airman) {
  for (const std::string& line : roster)
    if (line.size() > airman.size() &&
        line.compare(line.size() - airman.size(), airman.size(), airman) == 0 &&
        line[line.size() - airman.size() - 1] == ' ')
      return line;
  return airman;
}

// The hour and minute as the mission file writes them (no leading zero on the hour).
std::string ClockText(const std::string& shown) {
  std::smatch m;
  static const std::regex clock("(\\d{1,2})[:h](\\d\\d)");
  if (!std::regex_search(shown, m, clock)) return "<no time in " + shown + ">";
  return std::to_string(std::stoi(m[1].str())) + ":" + m[2].str();
}

// Notes a course point for the row's entry: Waypoint 1's, or the target's.
void NoteWaypoint1(Player& p) {
  p.lat = p.screen->Plan().Course.Waypoint1Lat;
  p.lon = p.screen->Plan().Course.Waypoint1Lon;
}
void NoteTarget(Player& p) {
  p.lat = p.g->World().GTargetLat;
  p.lon = p.g->World().GTargetLon;
}
// An altitude entry of the waypoint pad stepped by its arrow; the course altitude the pad changed.
std::string PadAltitude(Player& p, const char* entry, const char* arrow,
                        int16_t planner::PlannerFields::*altitude) {
  const int16_t before = p.g->Plan().*altitude;
  p.Pad(entry, arrow);
  EXPECT_NE(p.g->Plan().*altitude, before) << entry;
  return std::to_string(p.g->Plan().*altitude);
}
std::string AltAtNoted(const Landed& f, const Player& p) { return Attr(WaypointAt(f, p.lat, p.lon), "Alt"); }
using Column = std::array<QLabel*, squadrons::PlanningRoom::kRows> squadrons::PlanningRoom::*;
constexpr Column kFuel = &squadrons::PlanningRoom::Fuel;
constexpr Column kAmmo = &squadrons::PlanningRoom::Ammo;

// A planning room row's button clicked (its airman noted); the row's label of `column` after it.
std::string RoomClick(Player& p, const QString& button, Column column, int row) {
  squadrons::PlanningRoom* room = p.Room();
  if (!room) return "<no room>";
  const std::string before = Text((room->*column)[static_cast<std::size_t>(row)]);
  p.airman = Text(room->Crew[static_cast<std::size_t>(row)]);
  p.PressInRoom(button + QString::number(row));
  const std::string after = Text((room->*column)[static_cast<std::size_t>(row)]);
  EXPECT_NE(after, before) << button.toStdString();
  return after;
}

// The target's altitude against the "Low" band of the option, snapped to the pad's grid.
std::string InLowBand(const Landed& f, const Player& p) {
  const std::string alt = AltAtNoted(f, p);
  const int metres = std::atoi(alt.c_str());
  return metres >= 1000 && metres <= 1600 ? "within the band" : "at " + alt;
}

// Flights that can show a row's value.
bool FlownByTheBand(const Player& p) {
  // Mission types flown at fixed altitudes, and rain or snow, which keeps the flight under the cloud.
  static const char* const kFixed[] = {"Balloon Busting", "Airfield Attack", "Railyard Attack",
                                       "Ground Forces Attack", "Close Air Support"};
  return p.g->Plan().GPoorWeatherPlayerFlight != -1 &&
         std::none_of(std::begin(kFixed), std::end(kFixed),
                      [&](const char* t) { return p.g->Career().GMissionType == t; });
}
bool AirStartOffered(const Player& p) {
  return p.g->Campaign().GSquadronTransferring != -1 && p.g->Career().GMissionType != "Scramble" &&
         p.g->Career().GMissionType != "Lone Wolf Mission" &&
         p.g->Plan().GMissionCategory != "AirWorthinessTest";
}
bool WithAirmen(const Player& p) { return p.g->Roster().GFlightSize[1] > 0 && AirStartOffered(p); }
// Placed by rank, the player goes before an airman he outranks: Never Lead moves him behind.
bool OutranksAnAirman(const Player& p) {
  if (!WithAirmen(p)) return false;
  for (int k = 1; k <= p.g->Roster().GFlightSize[1]; ++k)
    if (p.g->Roster().GFlightBRankNum[k] < p.g->Squadron().GPlayerRankNum) return true;
  return false;
}
std::function<bool(const Player&)> PadLists(const char* entry) {
  return [entry](const Player& p) { return p.screen->WaypointList->findText(entry) >= 0; };
}

// A squadron of two-seaters whose machines carry bombs, a camera and a radio set.
constexpr const char* kBristolSquadron = "48Sqn";

// A fighter squadron at the front whose flights hold airmen of every rank.
constexpr const char* kFighterSquadron = "60Sqn";

// A fighter squadron whose first days of 1917 are spent forming up in England.
constexpr const char* kFormingUpSquadron = "56Sqn";

// A squadron of bombers whose sorties the planner gives their bomb loadout.
constexpr const char* kBomberSquadron = "88Sqn";

// The room's row stepped through its loadouts until it shows one named with `word`.
void StepLoadoutTo(Player& p, int row, const char* word) {
  squadrons::PlanningRoom* room = p.Room();
  if (!room) return;
  QLabel* shown = room->Loadout[static_cast<std::size_t>(row)];
  for (int k = 0; k < 10 && Text(shown).find(word) == std::string::npos; ++k)
    p.PressInRoom("LoadoutChange" + QString::number(row));
  EXPECT_NE(Text(shown).find(word), std::string::npos) << "no " << word << " loadout offered";
}
// The one piece of equipment the player carries, as the summary's flags or UI.xml's name it.
std::string Carried(bool camera, bool radio, bool notebook) {
  std::string c = camera ? "camera" : "";
  if (radio) c += c.empty() ? "radio" : " and radio";
  if (notebook) c += c.empty() ? "notebook" : " and notebook";
  return c.empty() ? "nothing" : c;
}

// The briefing's roster panel, kept for the flight's check.
std::string RosterBriefed(Player& p) {
  p.roster = RosterLines(p);
  return runtime::Join(p.roster, "; ");
}
// The named units of the player's formation, each as the briefed roster listed him.
std::string RosterFlown(const Landed& f, const Player& p) {
  std::vector<std::string> named;
  for (const std::string& unit : PlayerUnits(f))
    if (Attr(unit, "IsPlayer") != "y") named.push_back(RosterLine(p.roster, Airman(unit)));
  return runtime::Join(named, "; ");
}

// Every row: one change on one screen, and the entry in which the flight's files must hold it.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Waypoint1Moved",
       "briefing",
       "waypoint pad: \"Waypoint 1\", up arrow",
       "0.025 degrees north",
       "mission",
       "a waypoint of the player's route at the moved point",
       {},
       [](Player& p) {
         const std::string before = p.screen->Plan().Course.Waypoint1Lat;
         p.Pad("Waypoint 1", "WPUp");
         NoteWaypoint1(p);
         EXPECT_NE(p.lat, before);
         return "Waypoint 1";
       },
       [](const Landed& f, const Player& p) {
         return WaypointAt(f, p.lat, p.lon).rfind("<Waypoint ", 0) == 0 ? "Waypoint 1" : "no waypoint there";
       },
       false,
       nullptr,
       false,
       PadLists("Waypoint 1")},
      {"Waypoint1Altitude",
       "briefing",
       "waypoint pad: \"Waypoint 1 Alt\", up arrow",
       "one altitude step up",
       "mission",
       "Alt of the player's waypoint at Waypoint 1",
       {},
       [](Player& p) {
         NoteWaypoint1(p);
         return PadAltitude(p, "Waypoint 1 Alt", "WPUp", &planner::PlannerFields::GWaypoint1Alt);
       },
       AltAtNoted,
       false,
       nullptr,
       false,
       PadLists("Waypoint 1 Alt")},
      {"TargetAltitude",
       "briefing",
       "waypoint pad: \"Target Alt\", down arrow",
       "one altitude step down",
       "mission",
       "Alt of the player's waypoint at the target",
       {},
       [](Player& p) {
         NoteTarget(p);
         return PadAltitude(p, "Target Alt", "WPDown", &planner::PlannerFields::GTargetAlt);
       },
       AltAtNoted,
       false,
       nullptr,
       false,
       PadLists("Target Alt")},
      {"Waypoint2Altitude",
       "briefing",
       "waypoint pad: \"Waypoint 2 Alt\", down arrow",
       "one altitude step down",
       "mission",
       "Alt of the player's waypoint at the target, which follows Waypoint 2's",
       {},
       [](Player& p) {
         NoteTarget(p);
         return PadAltitude(p, "Waypoint 2 Alt", "WPDown", &planner::PlannerFields::GTargetAlt);
       },
       AltAtNoted,
       false,
       nullptr,
       false,
       PadLists("Waypoint 2 Alt")},
      {"AirStart",
       "briefing",
       "Air Start box",
       "ticked",
       "mission",
       "the player's route: no take-off line before its first waypoint",
       {},
       [](Player& p) {
         p.Press("CampaignNoAirStart");
         EXPECT_TRUE(p.screen->AirstartAt->isVisible());
         return "in the air";
       },
       [](const Landed& f, const Player&) {
         const std::vector<std::string> route = LinesOf(PlayerFormation(f.mission), "Waypoint");
         if (route.empty()) return "no route";
         // The take-off line alone carries no speed.
         return Attr(route.front(), "Speed").empty() ? "on the ground" : "in the air";
       },
       true,
       nullptr,
       false,
       AirStartOffered},
      {"WeatherFile",
       "briefing",
       "Weather list",
       "a weather file",
       "mission",
       "Params Weather",
       {},
       [](Player& p) {
         p.ChooseWeatherFile();
         EXPECT_TRUE(p.screen->Button("CustomWeatherTick")->Offered());
         return p.g->Screen().GWeatherChoice;
       },
       [](const Landed& f, const Player&) { return Attr(Params(f), "Weather"); }},
      {"WeatherName",
       "briefing",
       "Weather list",
       "a weather file",
       "uisel.xml",
       "Weather",
       {},
       [](Player& p) {
         p.ChooseWeatherFile();
         const std::string& file = p.g->Screen().GWeatherChoice;  // the file's name without ".xml"
         return file.substr(0, file.rfind(".xml"));
       },
       [](const Landed& f, const Player&) { return SelectionValue(f.selection, "Weather"); }},
      {"PlayerFuel",
       "planning room",
       "the player's fuel, down",
       "5 % less",
       "mission",
       "the player's Unit FuelPct",
       {},
       [](Player& p) { return RoomClick(p, "FuelDown", kFuel, 0); },
       [](const Landed& f, const Player&) { return Attr(PlayerUnit(f), "FuelPct"); }},
      {"PlayerAmmo",
       "planning room",
       "the player's ammunition, down",
       "5 % fewer rounds",
       "mission",
       "the player's Unit AmmoPct",
       {},
       [](Player& p) { return RoomClick(p, "AmmoDown", kAmmo, 0); },
       [](const Landed& f, const Player&) { return Attr(PlayerUnit(f), "AmmoPct"); }},
      {"MemberFuel",
       "planning room",
       "a member's fuel, down",
       "5 % less",
       "mission",
       "FuelPct of that airman's Unit",
       {},
       [](Player& p) { return RoomClick(p, "FuelDown", kFuel, p.MemberRow()); },
       [](const Landed& f, const Player& p) { return Attr(UnitOf(f, p.airman), "FuelPct"); }},
      {"MemberAmmo",
       "planning room",
       "a member's ammunition, down",
       "5 % fewer rounds",
       "mission",
       "AmmoPct of that airman's Unit",
       {},
       [](Player& p) { return RoomClick(p, "AmmoDown", kAmmo, p.MemberRow()); },
       [](const Landed& f, const Player& p) { return Attr(UnitOf(f, p.airman), "AmmoPct"); }},
      {"PlayerBombs",
       "planning room",
       "the player's loadout, stepped",
       "a bomb load",
       "mission",
       "the player's Unit Payload",
       {},
       [](Player& p) {
         StepLoadoutTo(p, 0, "Bomb");
         return std::to_string(p.g->Plan().GPlayerLoadout[0]);
       },
       [](const Landed& f, const Player&) { return Attr(PlayerUnit(f), "Payload"); },
       false,
       kBristolSquadron},
      {"PlayerCamera",
       "planning room",
       "the player's loadout, stepped",
       "the camera",
       "UI.xml",
       "PlayerEffects: the equipment the player carries (hasCamera, hasRadio, hasNoteBook)",
       {},
       [](Player& p) {
         StepLoadoutTo(p, 0, "Camera");
         const std::string carried =
             Carried(p.g->Squadron().GCarryCamera == -1, p.g->Squadron().GCarryRadio == -1,
                     p.g->Squadron().GCarryNotebook == -1);
         EXPECT_NE(carried, "nothing");
         return carried;
       },
       [](const Landed& f, const Player&) {
         return Carried(LineValue(f.ui, "hasCamera") == "y", LineValue(f.ui, "hasRadio") == "y",
                        LineValue(f.ui, "hasNoteBook") == "y");
       },
       false,
       kBristolSquadron},
      {"MemberLoadout",
       "planning room",
       "a member's loadout, stepped",
       "the next loadout",
       "mission",
       "Payload of that airman's Unit",
       {},
       [](Player& p) {
         const int r = p.MemberRow();
         squadrons::PlanningRoom* room = p.Room();
         p.airman = Text(room ? room->Crew[static_cast<std::size_t>(r)] : nullptr);
         const int16_t before = p.g->Plan().GFlightLoadouts[1];
         p.PressInRoom("LoadoutChange" + QString::number(r));
         EXPECT_NE(p.g->Plan().GFlightLoadouts[1], before);
         return std::to_string(p.g->Plan().GFlightLoadouts[1]);
       },
       [](const Landed& f, const Player& p) { return Attr(UnitOf(f, p.airman), "Payload"); },
       false,
       kBristolSquadron},
      {"WingmanFuel", "planning room", "the wingman's fuel, down (with the Wingman option On)", "5 % less",
       "mission", "FuelPct of the wingman's Unit",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "WingmanOn", true); },
       [](Player& p) {
         if (p.g->Roster().GRosterPlayerExtra[0] != -1)
           ADD_FAILURE() << "the duty roster gave the player no wingman";
         return RoomClick(p, "FuelDown", kFuel, 1);
       },
       [](const Landed& f, const Player& p) { return Attr(UnitOf(f, p.airman), "FuelPct"); }},
      {"WingmanAmmo", "planning room", "the wingman's ammunition, down (with the Wingman option On)",
       "5 % fewer rounds", "mission", "AmmoPct of the wingman's Unit",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "WingmanOn", true); },
       [](Player& p) {
         if (p.g->Roster().GRosterPlayerExtra[0] != -1)
           ADD_FAILURE() << "the duty roster gave the player no wingman";
         return RoomClick(p, "AmmoDown", kAmmo, 1);
       },
       [](const Landed& f, const Player& p) { return Attr(UnitOf(f, p.airman), "AmmoPct"); }},
      {"TracerRounds",
       "planning room",
       "Incendiary",
       "Off (the day's rounds are incendiary)",
       "the host's effect textures",
       "the tracer set staged",
       {},
       [](Player& p) {
         EXPECT_EQ(p.g->Campaign().GIncendiaryAmmo, -1);
         p.PressInRoom("IncendiaryOn");
         return std::string(p.g->Campaign().GIncendiaryAmmo == -1 ? "TracersOn" : "TracersOff");
       },
       [](const Landed& f, const Player&) {
         return std::string(f.tracers.find("TracersOff") != std::string::npos  ? "TracersOff"
                            : f.tracers.find("TracersOn") != std::string::npos ? "TracersOn"
                                                                               : "no tracer set");
       }},
      {"Formation",
       "planning room",
       "the formation board",
       "the next formation",
       "mission",
       "the player's AirFormation FormType",
       {},
       [](Player& p) {
         squadrons::PlanningRoom* room = p.Room();
         const std::string before = Text(room ? room->FormationType : nullptr);
         p.PressInRoom("FormationChange");
         const std::string after = Text(room ? room->FormationType : nullptr);
         EXPECT_NE(after, before);
         return after;
       },
       [](const Landed& f, const Player&) {
         const std::vector<std::string> formation = PlayerFormation(f.mission);
         return formation.empty() ? std::string() : Attr(formation.front(), "FormType");
       }},
      {"Roster",
       "duty roster",
       "the player's flight as the briefing's roster panel lists it",
       "as drawn",
       "mission",
       "the named Units of the player's formation, in order",
       {},
       RosterBriefed,
       RosterFlown},
      // Jasta 11 flies from its first day of 1917; Jasta 26's first record of 1917 is a spell of
      // forming up, whose flights carry no airmen.
      {"RosterGerman",
       "duty roster",
       "a German player's flight as the briefing's roster panel lists it",
       "as drawn",
       "mission",
       "the named Units of the player's formation, in order",
       {},
       RosterBriefed,
       RosterFlown,
       false,
       "Jasta11",
       false,
       WithAirmen},
      {"Wingman", "gameplay options", "Wingman", "On", "mission",
       "the Unit after the player's: the wingman of the planning room's second row",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "WingmanOn", true); },
       [](Player& p) {
         // The room's wingman row, shown when the duty roster gave him to the player's flight.
         squadrons::PlanningRoom* room = p.Room();
         if (!room || p.g->Roster().GRosterPlayerExtra[0] != -1)
           return std::string("no wingman on the roster");
         return Text(room->Crew[1]);
       },
       [](const Landed& f, const Player&) {
         const std::vector<std::string> units = PlayerUnits(f);
         const auto player = std::find_if(units.begin(), units.end(),
                                          [](const std::string& u) { return Attr(u, "IsPlayer") == "y"; });
         if (player == units.end() || player + 1 == units.end())
           return std::string("no Unit after the player's");
         return Airman(*(player + 1));
       },
       true},
      {"NeverLead", "gameplay options", "Player Flight Position", "Never Lead", "mission",
       "the player's Unit: last of his formation",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "PlayerNeverLeads", true); },
       [](Player&) { return "last"; },
       [](const Landed& f, const Player&) {
         const std::vector<std::string> units = PlayerUnits(f);
         return !units.empty() && Attr(units.back(), "IsPlayer") == "y" ? "last" : "not last";
       },
       true, nullptr, false, OutranksAnAirman},
      {"FlightAltitudeLow", "gameplay options", "Player Flight Altitude", "Low up to 5000ft", "mission",
       "Alt of the player's waypoint at the target: within the band (1000 to 1500 m, on the pad's grid)",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "FlightAltLow", true); },
       [](Player& p) {
         NoteTarget(p);
         return "within the band";
       },
       InLowBand, true, nullptr, false, FlownByTheBand},
      {"FlightAltitudeLowStored", "gameplay options",
       "Player Flight Altitude, then the program started again", "Low up to 5000ft", "mission",
       "Alt of the player's waypoint at the target: within the band (1000 to 1500 m, on the pad's grid)",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "FlightAltLow", true); },
       [](Player& p) {
         NoteTarget(p);
         return "within the band";
       },
       InLowBand, true, nullptr, true, FlownByTheBand},
      {"GunJamsOff", "gameplay options", "Gun Jams", "Off", "simulation.xml", "gunsJam",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "GunJamsOff", true); },
       [](Player&) { return "n"; },
       [](const Landed& f, const Player&) { return LineValue(f.simulation, "gunsJam"); }, true},
      {"WindOff", "workshop", "Wind Affects Player", "Off", "simulation.xml", "windAffectsPlayerAircraft",
       [](Player& p, app::ProgramHooks& hooks) { p.Option(hooks, "PWindOff", false); },
       [](Player&) { return "n"; },
       [](const Landed& f, const Player&) { return LineValue(f.simulation, "windAffectsPlayerAircraft"); },
       true},
      {"MissionTime",
       "hub",
       "Next Mission",
       "the clock's next flight",
       "mission",
       "Params Time: the time the hub shows",
       {},
       [](Player& p) {
         // Back on the hub, whose Next Mission moves the clock on; then the new flight's briefing.
         p.Press("Back");
         p.NextMission();
         p.OpenBriefing();
         return ClockText(Text(p.hub->DispCurrentDate));
       },
       [](const Landed& f, const Player&) { return Attr(Params(f), "Time"); }},
  };
  return rows;
}

class PlannedMissionTest : public ::testing::TestWithParam<Row> {};

// The row's change made as a player makes it, then Fly: the entry holds the value (and, for a value
// the file may hold anyway, a flight without the change, flown first in the same run, did not).
TEST_P(PlannedMissionTest, TheValueSetOnTheScreenLandsInTheFileFlyWrites) {
  const Row& row = GetParam();
  Player p(row.squadron);
  std::string expected, landed, without;
  Landed flown;
  // Up to the change: the new pilot's enlistment, the flight without the change, the options.
  const auto before = [&](app::ProgramHooks& hooks) {
    if (row.squadron) {
      // A Jasta is found among the German fighters, every other row's squadron among the two-seaters.
      const bool jasta = std::string_view(row.squadron).starts_with("Jasta");
      p.career->Enlist(hooks, row.squadron, 1917, "", jasta ? "Germany" : "", !jasta);
      if (::testing::Test::HasFatalFailure()) return;
    }
    if (row.against) {
      p.EnterCampaign(hooks);
      if (::testing::Test::HasFatalFailure()) return;
      p.OpenBriefingThat(row.fits);
      if (::testing::Test::HasFatalFailure()) return;
      without = row.landed(p.Fly(), p);
      p.LeaveHub(hooks);
      if (::testing::Test::HasFatalFailure()) return;
    }
    if (row.atMenu) row.atMenu(p, hooks);
  };
  const auto flight = [&](app::ProgramHooks& hooks) {
    p.EnterCampaign(hooks);
    if (::testing::Test::HasFatalFailure()) return;
    p.OpenBriefingThat(row.fits);
    if (::testing::Test::HasFatalFailure()) return;
    expected = row.set(p);
    if (::testing::Test::HasFatalFailure()) return;
    flown = p.Fly();
    landed = row.landed(flown, p);
  };
  SampleInstallation::Run run;
  if (row.restart) {
    ASSERT_EQ(p.inst.StartAndExit(before).outcome, startup::StartupOutcome::kMenuShown);
    if (::testing::Test::HasFatalFailure()) return;
    run = p.inst.StartAndExit(flight);
  } else {
    run = p.inst.StartAndExit([&](app::ProgramHooks& hooks) {
      before(hooks);
      if (!::testing::Test::HasFatalFailure()) flight(hooks);
    });
  }
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  const std::string where = std::string(row.screen) + ", " + row.control + " set to " + row.value + ": " +
                            row.file + ", " + row.entry;
  EXPECT_EQ(landed, expected) << where << "\nthe player's formation:\n"
                              << runtime::Join(PlayerFormation(flown.mission), "\n");
  if (row.against) {
    EXPECT_NE(without, expected) << where << ": the file holds it without the change";
  }
}

// A sortie the planner gave a bomb loadout: with the player's machine stepped to a load without
// bombs, Fly says every machine must carry bombs and starts no host.
TEST(PlannedBombingTest, ASortiePlannedWithBombsFliesOnlyWithBombsOnEveryMachine) {
  Player p(kBomberSquadron);
  bool refused = false;
  const auto run = p.inst.StartAndExit([&](app::ProgramHooks& hooks) {
    p.career->Enlist(hooks, kBomberSquadron, 1917, "", "", true);
    if (::testing::Test::HasFatalFailure()) return;
    p.EnterCampaign(hooks);
    if (::testing::Test::HasFatalFailure()) return;
    p.OpenBriefingThat([](const Player& q) { return q.wiring->PlanForm().SpecialLoadoutSet == -1; });
    if (::testing::Test::HasFatalFailure()) return;
    StepLoadoutTo(p, 0, "Camera");
    ASSERT_TRUE(PressPictureButton(p.screen, p.screen->Button("Fly"), "Fly"));
    refused = p.Shown().find(std::string(briefing::kBombsRequired)) != std::string::npos;
    EXPECT_NE(p.wiring->Flight()->LastResult(), handover::HandOverResult::kHostFailed) << p.Shown();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_TRUE(refused) << p.Shown();
}

// A photographic reconnaissance flown as briefed, the planning room never opened: the camera the
// briefing recommends is the player's loadout, on the summary line and in what UI.xml hands the
// host.
TEST(PlannedReconnaissanceTest, TheRecommendedCameraIsCarriedWithoutAVisitToThePlanningRoom) {
  Player p(kBristolSquadron);
  Landed flown;
  std::string summary;
  const auto run = p.inst.StartAndExit([&](app::ProgramHooks& hooks) {
    p.career->Enlist(hooks, kBristolSquadron, 1917, "", "", true);
    if (::testing::Test::HasFatalFailure()) return;
    p.EnterCampaign(hooks);
    if (::testing::Test::HasFatalFailure()) return;
    p.OpenBriefingThat([](const Player& q) { return q.g->Plan().GRecommendCamera == -1; });
    if (::testing::Test::HasFatalFailure()) return;
    summary = Text(p.screen->LoadoutLabel);
    flown = p.Fly();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_NE(summary.find("Player Loadout: Camera"), std::string::npos) << summary;
  EXPECT_EQ(LineValue(flown.ui, "hasCamera"), "y") << p.g->Plan().GRecommendedLoadout;
}

// A new pilot's first flights, placed by rank as the options start: of the airmen of his own rank he
// is the newest, so the roster panel lists him after each of them, never as the flight's leader
// over them, and Fly writes his machine after theirs.
TEST(PlannedRosterTest, ANewPilotFliesBehindTheAirmenOfHisOwnRank) {
  Player p(kFighterSquadron);
  // The airmen of the player's rank as "first last", and as the roster panel names them.
  std::vector<std::string> lines, equals, equalLines;
  std::string player;
  Landed flown;
  const auto run = p.inst.StartAndExit([&](app::ProgramHooks& hooks) {
    p.career->Enlist(hooks, kFighterSquadron, 1917);
    if (::testing::Test::HasFatalFailure()) return;
    p.EnterCampaign(hooks);
    if (::testing::Test::HasFatalFailure()) return;
    p.OpenBriefingThat([](const Player& q) {
      for (int k = 1; k <= q.g->Roster().GFlightSize[1]; ++k)
        if (q.g->Roster().GFlightBRankNum[k] == q.g->Squadron().GPlayerRankNum) return true;
      return false;
    });
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(p.g->Roster().GPlayerInRank, 0);
    player =
        p.g->Shell().GPlayerRank + " " + p.g->Shell().GPlayerFirstName + " " + p.g->Shell().GPlayerLastName;
    for (int k = 1; k <= p.g->Roster().GFlightSize[1]; ++k)
      if (p.g->Roster().GFlightBRankNum[k] == p.g->Squadron().GPlayerRankNum) {
        equals.push_back(p.g->Roster().GFlightBFirstNames[k] + " " + p.g->Roster().GFlightBLastNames[k]);
        equalLines.push_back(p.g->Roster().GFlightBRank[k] + " " + equals.back());
      }
    lines = runtime::Split(Text(p.screen->DutyRosterListB), "\r\n");
    flown = p.Fly();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  ASSERT_FALSE(equals.empty());
  const auto at = [&](const std::string& start) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.rfind(start, 0) == 0; }) -
           lines.begin();
  };
  const auto playerLine = at(player + " (Pl.");
  ASSERT_LT(playerLine, static_cast<std::ptrdiff_t>(lines.size())) << runtime::Join(lines, "\n");
  EXPECT_EQ(lines[static_cast<std::size_t>(playerLine)].find("Leader"), std::string::npos)
      << runtime::Join(lines, "\n");
  const std::vector<std::string> units = PlayerUnits(flown);
  const auto playerUnit = std::find(units.begin(), units.end(), PlayerUnit(flown)) - units.begin();
  for (std::size_t k = 0; k < equals.size(); ++k) {
    EXPECT_LT(at(equalLines[k]), playerLine) << equalLines[k] << "\n" << runtime::Join(lines, "\n");
    const auto unit = std::find(units.begin(), units.end(), UnitOf(flown, equals[k])) - units.begin();
    EXPECT_LT(unit, playerUnit) << equals[k] << "\n" << runtime::Join(units, "\n");
  }
}

// A squadron still forming up at home flies no flights of its own: its first day's briefing lists
// only who flies, as Fly writes the player's formation.
TEST(PlannedRosterTest, AFormingUpSquadronBriefsOnlyWhoFlies) {
  Player p(kFormingUpSquadron);
  std::string listed, named;
  int16_t operational = 0;
  const auto run = p.inst.StartAndExit([&](app::ProgramHooks& hooks) {
    p.career->Enlist(hooks, kFormingUpSquadron, 1917);
    if (::testing::Test::HasFatalFailure()) return;
    p.EnterCampaign(hooks);
    if (::testing::Test::HasFatalFailure()) return;
    p.OpenBriefing();
    if (::testing::Test::HasFatalFailure()) return;
    operational = p.g->Squadron().GSquadronOperational;
    p.roster = RosterLines(p);
    listed = runtime::Join(p.roster, "; ");
    std::vector<std::string> units;
    for (const std::string& unit : PlayerUnits(p.Fly()))
      if (Attr(unit, "IsPlayer") != "y") units.push_back(RosterLine(p.roster, Airman(unit)));
    named = runtime::Join(units, "; ");
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_EQ(operational, 0);
  EXPECT_EQ(listed, named);
}

// The stored Weather Affects Operations and Campaign Air Activity choices reach the duty roster and
// the squadron's read as the program starts, not only when clicked: first as the settings file
// starts them (operations follow the weather), then as changed on the gameplay page before a restart.
TEST(PlannedOptionsTest, TheStoredWeatherAndAirActivityChoicesReachTheDayAtStartUp) {
  Player p(nullptr);
  struct Seen {
    int16_t weatherOps = 99, airActivity = 99, veryLight = 0;
  };
  const auto look = [&p](Seen& seen) {
    return [&p, &seen](app::ProgramHooks&) {
      const GlobalVars& g = p.inst.live->G();
      seen = {g.Roster().GWeatherOpsOption, g.Squadron().GCampaignAirActivity,
              g.Startup().GAirActivityVeryLight};
    };
  };
  Seen first, second;
  ASSERT_EQ(p.inst
                .StartAndExit([&](app::ProgramHooks& hooks) {
                  look(first)(hooks);
                  p.Option(hooks, "WeatherAffectsOpsOff", true);
                  if (::testing::Test::HasFatalFailure()) return;
                  p.Option(hooks, "CampaignAirVeryLight", true);
                })
                .outcome,
            startup::StartupOutcome::kMenuShown);
  EXPECT_EQ(first.weatherOps, -1);
  ASSERT_EQ(p.inst.StartAndExit(look(second)).outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_EQ(second.weatherOps, 0);
  EXPECT_EQ(second.airActivity, second.veryLight);
  EXPECT_NE(second.airActivity, first.airActivity);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlannedMissionTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
