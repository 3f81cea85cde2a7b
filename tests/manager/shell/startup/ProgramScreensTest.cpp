// The screens the program opens, as its own wiring gives them their neighbours: the hub's squadron
// page, the workshop's leaving, and the check that no neighbour of the hub, the briefing, the
// dossier book, the duty room or the workshop is left empty.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/PilotsWiring.h"
#include "manager/app/ProgramHooks.h"
#include "manager/briefing/BriefingForm.h"
#include "manager/campaign/HubForm.h"
#include "manager/options/VRTSceneryManager.h"
#include "manager/pilots/DossierBook.h"
#include "manager/shell/forms/VRTListSelect.h"
#include "manager/shell/support/SampleInstallation.h"
#include "manager/squadrons/DutyRoom.h"

// The system's font configuration library keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;

namespace {

// ---------------------------------------------------------------- the wiring check

// Every neighbour of a screen, by name, and whether the program gave it. A struct of neighbours
// that grows fails to compile here until its new member is listed.
using Hooks = std::vector<std::pair<std::string, bool>>;
constexpr std::size_t kHook = sizeof(std::function<void()>);

#define HOOK(owner, name) \
  { #name, static_cast < bool>((owner).name) }

Hooks Listed(const campaign::MissionDayHooks& d) {
  static_assert(sizeof(campaign::MissionDayHooks) == 12 * kHook, "list the new hook below");
  return {HOOK(d, Notice),           HOOK(d, Confirm),       HOOK(d, CheckHistoricalDates),
          HOOK(d, SquadronTransfer), HOOK(d, WeatherGen),    HOOK(d, WeatherRead),
          HOOK(d, SavePilotDossier), HOOK(d, TimeAdvance),   HOOK(d, SetupFlights),
          HOOK(d, ShowBriefing),     HOOK(d, SeasonAndDate), HOOK(d, Message)};
}

Hooks Listed(const campaign::HubHooks& h) {
  static_assert(sizeof(campaign::HubHooks) == 18 * kHook + sizeof(campaign::MissionDayHooks),
                "list the new hook below");
  Hooks all = {HOOK(h, ReadDay),        HOOK(h, SquadronPage),
               HOOK(h, DutyRoster),     HOOK(h, SavePilotDossier),
               HOOK(h, SaveSettings),   HOOK(h, SaveDailySettings),
               HOOK(h, ShowMenu),       HOOK(h, SetPeriod),
               HOOK(h, AskTimeAdvance), HOOK(h, Show),
               HOOK(h, CloseSheets),    HOOK(h, ProcessSquadLog),
               HOOK(h, IntroVideo),     HOOK(h, StoreNextFlight),
               HOOK(h, PlaySound),      HOOK(h, PokeSimulationSettings),
               HOOK(h, NationNames),    HOOK(h, ClockMovedOn)};
  for (auto& [name, set] : Listed(h.day)) all.push_back({"day." + name, set});
  return all;
}

Hooks Listed(const briefing::BriefingFormHooks& h) {
  static_assert(sizeof(briefing::BriefingFormHooks) == 11 * kHook, "list the new hook below");
  return {HOOK(h, Fly),
          HOOK(h, Back),
          HOOK(h, FeetShown),
          HOOK(h, SetFeetShown),
          HOOK(h, BriefingNotes),
          HOOK(h, ShowObjective),
          HOOK(h, FlightPersonnel),
          HOOK(h, PlanningRoom),
          HOOK(h, OptionalFlight),
          HOOK(h, SecondaryTarget),
          HOOK(h, OutcomesEasy)};
}

Hooks Listed(const forms::VRTListSelect& l) {
  return {HOOK(l, SetSkinTick), HOOK(l, SetWeatherTick), HOOK(l, CheckJDXSkins)};
}

Hooks Listed(const options::WorkshopFormHooks& h) {
  static_assert(sizeof(options::WorkshopFormHooks) == 14 * kHook, "list the new hook below");
  return {HOOK(h, Set_Shader_Settings), HOOK(h, WriteUiselToCurrentSettings),
          HOOK(h, Save_Settings),       HOOK(h, Save_Settings2),
          HOOK(h, UnloadCampaignHub),   HOOK(h, UnloadBusyBox),
          HOOK(h, ShowMainMenu),        HOOK(h, ShowSettings2),
          HOOK(h, Defaults_Click),      HOOK(h, PilotClear),
          HOOK(h, GetInstallPath),      HOOK(h, GetAppDataFolder),
          HOOK(h, StartProcess),        HOOK(h, KeyBindingTool)};
}

Hooks Listed(const pilots::DossierBook& b) { return {HOOK(b, backToMenu)}; }

// The duty room's neighbours are an interface the wiring must implement: nothing to list.
Hooks Listed(const squadrons::DutyRoom&) { return {}; }

#undef HOOK

// The neighbours the program leaves without a caller on purpose, and why.
const std::map<std::string, std::string>& AllowedEmpty() {
  static const std::map<std::string, std::string> allowed = {
      {"hub: day.TimeAdvance", "the hub's set-up gives the day the hub's own advance when none is given"},
  };
  return allowed;
}

// The screen's empty neighbours that the allow-list does not name.
std::vector<std::string> Unexpected(const std::string& screen, const Hooks& hooks) {
  std::vector<std::string> faults;
  for (const auto& [name, set] : hooks)
    if (!set && !AllowedEmpty().count(screen + ": " + name)) faults.push_back(screen + ": " + name);
  return faults;
}

// The program's screens opened as a player opens them, each checked as the program wired it.
struct WiredScreens {
  std::vector<std::string> faults;
  std::vector<std::string> checked;
};

void Check(WiredScreens& w, const std::string& screen, const Hooks& hooks) {
  w.checked.push_back(screen);
  for (const std::string& f : Unexpected(screen, hooks)) w.faults.push_back(f);
}

WiredScreens CheckTheProgramsScreens(const std::function<void(app::ProgramHooks&)>& beforeCheck = {}) {
  SampleInstallation inst;
  inst.UseTheScreen();
  EXPECT_TRUE(inst.store->SaveSetting("VRTManager4", "Settings", "GCampaignPilotID", "1"));
  WiredScreens w;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    if (beforeCheck) beforeCheck(hooks);
    ASSERT_NE(hooks.Workshop(), nullptr);
    Check(w, "workshop", Listed(hooks.Workshop()->Hooks()));

    BoxAnswerer boxes(inst.live->G());  // the entry's status box
    boxes.Start();
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    boxes.Stop();
    app::CampaignWiring* campaign = hooks.Campaign();
    ASSERT_NE(campaign, nullptr);
    if (beforeCheck) beforeCheck(hooks);
    Check(w, "hub", Listed(campaign->Hub().Hooks()));

    // The briefing and its skin list, over the day's plan.
    ASSERT_NE(campaign->Flight(), nullptr);
    campaign->Flight()->Brief();
    briefing::BriefingForm* brief = campaign->Flight()->Screen();
    ASSERT_NE(brief, nullptr);
    Check(w, "briefing", Listed(brief->Hooks()));
    brief->CustomSkinClick();
    // The box is a plain widget (no meta-object of its own): found by its type.
    forms::VRTListSelect* list = nullptr;
    for (QObject* child : brief->children())
      if (auto* l = dynamic_cast<forms::VRTListSelect*>(child)) list = l;
    ASSERT_NE(list, nullptr);
    Check(w, "briefing skin list", Listed(*list));
    list->hide();
    brief->hide();

    // The duty room from the hub's command.
    campaign->Hub().Click(campaign::HubButton::kGoDutyRoom);
    QApplication::processEvents();
    squadrons::DutyRoom* room = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* r = dynamic_cast<squadrons::DutyRoom*>(top); r && r->isVisible()) room = r;
    ASSERT_NE(room, nullptr) << "the duty room did not open";
    Check(w, "duty room", Listed(*room));
    room->close();

    // The dossier book from the hub's View Pilot.
    QTest::mouseClick(campaign->HubScreen()->BrowsePilotStats, Qt::LeftButton);
    ASSERT_NE(hooks.Pilots(), nullptr);
    ASSERT_NE(hooks.Pilots()->Book(), nullptr);
    Check(w, "dossier book", Listed(*hooks.Pilots()->Book()));
  });
  EXPECT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  return w;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(ProgramWiringCheck, EveryNeighbourOfTheProgramsScreensIsGiven) {
  const WiredScreens w = CheckTheProgramsScreens();
  EXPECT_EQ(w.checked, (std::vector<std::string>{"workshop", "hub", "briefing", "briefing skin list",
                                                 "duty room", "dossier book"}));
  EXPECT_TRUE(w.faults.empty()) << "left empty by the program's wiring:\n" << Lines(w.faults);
}

// A neighbour the wiring forgets is named by the check.
TEST(ProgramWiringCheck, AForgottenNeighbourIsNamed) {
  const WiredScreens w = CheckTheProgramsScreens([](app::ProgramHooks& hooks) {
    hooks.Workshop()->Hooks().Set_Shader_Settings = nullptr;
    if (hooks.Campaign()) hooks.Campaign()->Hub().Hooks().SaveDailySettings = nullptr;
  });
  EXPECT_EQ(w.faults, (std::vector<std::string>{"workshop: Set_Shader_Settings", "hub: SaveDailySettings"}));
}

// ---------------------------------------------------------------- the hub's squadron page

TEST(ProgramHub, TheHubShowsTheSquadronsStateAndThePilotsAllocations) {
  SampleInstallation inst;
  inst.UseTheScreen();
  ASSERT_TRUE(inst.store->SaveSetting("VRTManager4", "Settings", "GCampaignPilotID", "1"));
  std::map<std::string, std::string> shown;
  std::vector<std::string> colours;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    BoxAnswerer boxes(inst.live->G());
    boxes.Start();
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    boxes.Stop();
    auto* hub = hooks.Hub()->findChild<campaign::HubForm*>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->isVisible());
    for (QLabel* l : {hub->PlayerID, hub->Status, hub->CurrentSquadronHeading, hub->SquadronStatus,
                      hub->SquadronRating, hub->CraftInventory, hub->RepairCraft, hub->SquadNotes}) {
      ASSERT_NE(l, nullptr);
      EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
      shown[l->objectName().toStdString()] = l->text().toStdString();
    }
    for (QLabel* l : hub->SquadPilotList)
      if (!l->text().isEmpty()) colours.push_back(l->styleSheet().toStdString());
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_EQ(shown["PlayerID"].find("Thomas Whitcombe") == std::string::npos, false) << shown["PlayerID"];
  EXPECT_EQ(shown["Status"], "In Service");
  EXPECT_NE(shown["CurrentSquadronHeading"].find(" - "), std::string::npos)
      << shown["CurrentSquadronHeading"];
  EXPECT_EQ(shown["SquadronStatus"].rfind("Status : ", 0), 0u) << shown["SquadronStatus"];
  EXPECT_EQ(shown["SquadronRating"].rfind("Rating : ", 0), 0u) << shown["SquadronRating"];
  EXPECT_FALSE(shown["CraftInventory"].empty());
  EXPECT_NE(shown["RepairCraft"].find("Repaired"), std::string::npos) << shown["RepairCraft"];
  EXPECT_NE(shown["SquadNotes"].find("(*) = Specified Ace Machine"), std::string::npos)
      << shown["SquadNotes"];
  // The airmen with a machine are drawn apart from those without.
  ASSERT_FALSE(colours.empty());
  EXPECT_NE(
      std::find_if(colours.begin(), colours.end(),
                   [](const std::string& c) { return c.find("rgb(225, 199, 128)") != std::string::npos; }),
      colours.end());
}

// ---------------------------------------------------------------- the workshop's leaving

TEST(ProgramWorkshop, LeavingTheWorkshopWritesItsShaderSettings) {
  SampleInstallation inst;
  inst.UseTheScreen();
  ASSERT_TRUE(inst.store->SaveSetting("VRTManager4", "Settings", "SimExtCameraFOVVal", "75"));
  const std::string ini = "DRAVScenery/Shaders/d3d8.ini";
  ASSERT_NE(inst.scratch.Read(ini).find("ExternalFOV=0"), std::string::npos);
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kWorkshops);
    ASSERT_TRUE(hooks.Workshop()->isVisible());
    QTest::mouseClick(hooks.Workshop()->MainMenuButton, Qt::LeftButton);
    EXPECT_TRUE(hooks.Menu()->isVisible());
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  const std::string written = inst.scratch.Read(ini);
  EXPECT_NE(written.find("ExternalFOV=75"), std::string::npos) << written;
  // The day's lines stay as the last flight left them; the file still ends at its log line.
  EXPECT_NE(written.find("WriteLog="), std::string::npos);
  for (const auto& text : run.dialogs) EXPECT_EQ(text.find("d3d8.ini"), std::string::npos) << text;
}

}  // namespace
