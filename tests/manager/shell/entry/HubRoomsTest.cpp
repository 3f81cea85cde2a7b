// The hub's rooms and sheets through the program's wiring, on the sample pilot in the sample world:
// the squadron worker collates in the background while the hub shows its ground crew and bar; the
// local map, the members browser, the workshops and the flight lists open from their controls; what
// the workshops change reaches the dossier on disk when the hub is left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

#include "WiringFixture.h"
#include "manager/app/ShellReads.h"
#include "manager/maps/AcesBrowser.h"
#include "manager/maps/LocalMap.h"
#include "manager/maps/MapRoom.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/shell/support/PressButton.h"
#include "manager/squadrons/FlightPersonnel.h"
#include "manager/squadrons/MembersBrowser.h"
#include "manager/squadrons/Workshops.h"
#include "tests/support/SquadronByHand.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;

namespace {

class HubRoomsTest : public WiringFixture {
 protected:
  HubRoomsTest()
      : WiringFixture({"SE5", "SE5a", "BristolF2B", "FE2b", "AlbatrosD3", "AlbatrosD5", "RumplerC4"}) {}

  campaign::HubForm& Enter() {
    wiring_->EnterCampaign();
    EXPECT_EQ(G().Shell().GCriticalFileError, 0);
    campaign::HubForm* hub = wiring_->HubScreen();
    EXPECT_NE(hub, nullptr);
    return *hub;
  }
  static QWidget* Window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
  }
  static void Tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }
  static void MoveOver(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  std::string Shown() const {
    std::string all;
    for (const std::string& text : app_.dialogs->Texts()) all += text + "\n";
    return all;
  }
};

// The entry asks for the tables and the hub opens at once; the worker's timer collates them a
// squadron at a time while the ground crew and the bar show, and the briefing is offered after.
TEST_F(HubRoomsTest, TheWorkerCollatesBehindTheOpenHub) {
  campaign::HubForm& hub = Enter();
  EXPECT_TRUE(hub.isVisible());
  EXPECT_EQ(G().Startup().GSquadronsScreenPending, -1);
  EXPECT_EQ(G().Startup().GSquadronsScreenDone, 0) << "nothing collated before the hub is up";
  ASSERT_TRUE(wiring_->Collation().Loaded());
  Tick(hub.Timer1);
  EXPECT_FALSE(hub.Command(campaign::HubButton::kGoMission2)->isVisible());

  // The first squadron read: the pass runs, the bar and the ground crew show.
  wiring_->Collation().Tick();
  wiring_->Collation().Tick();
  ASSERT_EQ(G().Startup().GCollationRunning, -1);
  wiring_->Collation().ProgressTick();
  Tick(hub.Timer1);
  EXPECT_TRUE(hub.SquadronsProgress->isVisible());
  EXPECT_TRUE(hub.GroundCrewUnlit->isVisible());
  EXPECT_FALSE(hub.SquadronsProgress->text().isEmpty());
  EXPECT_EQ(hub.SquadronsProgress->text().count('I'), hub.SquadronsProgress->text().size());
  EXPECT_FALSE(hub.Command(campaign::HubButton::kGoMission2)->isVisible());

  // The worker's own timer ends the pass.
  EXPECT_TRUE(QTest::qWaitFor([this] { return G().Startup().GSquadronsScreenDone == -1; }, 10000));
  EXPECT_GT(wiring_->Collation().SquadronsRead(), 1);
  EXPECT_GE(G().GFriendlySquadCounts[0], 1);
  EXPECT_TRUE(
      LogHas("Squadron Database Collation Completed for: " + std::to_string(G().Shell().GCampaignDay) + "/" +
             std::to_string(G().Shell().GCampaignMonth) + "/" + std::to_string(G().Shell().GCampaignYear)));
  Tick(hub.Timer1);
  EXPECT_TRUE(hub.Command(campaign::HubButton::kGoMission2)->isVisible());
  EXPECT_FALSE(hub.SquadronsProgress->isVisible());
  EXPECT_FALSE(hub.GroundCrewUnlit->isVisible());

  // Leaving the hub stops the worker.
  ASSERT_TRUE(wiring_->Hub().Click(campaign::HubButton::kExits));
  EXPECT_FALSE(wiring_->Collation().Loaded());
}

// The Map command and the region map open the home field's local map, modal over the hub.
TEST_F(HubRoomsTest, TheMapCommandsOpenTheHomeFieldsLocalMap) {
  campaign::HubForm& hub = Enter();
  CollateThenTick();
  ASSERT_GT(G().Plan().GHomeFieldMapX, 0);
  ASSERT_GT(G().Plan().GHomeFieldMapY, 0);
  for (QLabel* control : {hub.Command(campaign::HubButton::kMap), hub.RegionMapDisplay}) {
    std::string seen;
    bool childOpen = false;
    QTimer::singleShot(0, [&] {
      auto* popup = dynamic_cast<maps::LocalMap*>(QApplication::activeModalWidget());
      if (!popup) return;
      seen = popup->objectName().toStdString();
      childOpen = G().Entry().GHubChildOpen == -1;
      popup->reject();
    });
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(seen, "VRTLocalMap") << control->objectName().toStdString() << "\n" << Shown();
    EXPECT_TRUE(childOpen);
    EXPECT_EQ(G().Entry().GHubChildOpen, 0);
    EXPECT_FALSE(wiring_->Hub().Locked());
  }
}

// The map room's Ace Dossiers offers the squadron's aces ("Current Squadron") while the career
// the settings store keeps is under way, and only the nations once its flag is down.
TEST_F(HubRoomsTest, TheAcesBrowserOffersTheSquadronOnlyWhileACareerIsUnderWay) {
  Enter();
  for (const bool started : {true, false}) {
    SCOPED_TRACE(started);
    ASSERT_TRUE(app_.ctx.settings->SaveSetting(settings::kManagerApp, shell::kSettingsSection,
                                               "GCampaignStarted", started ? "True" : "False"));
    settings_.CM_GetSettings();
    ASSERT_TRUE(wiring_->Hub().Click(campaign::HubButton::kGoMapRoom)) << Shown();
    auto* room = dynamic_cast<maps::MapRoom*>(Window("VRTIntelRoom"));
    ASSERT_NE(room, nullptr) << Shown();
    ASSERT_TRUE(programtest::PressPictureButton(room, room->Button("AceDossiers"), "AceDossiers"));
    ASSERT_NE(room->Aces(), nullptr);
    EXPECT_EQ(room->Aces()->NationsList->findText(maps::kCurrentSquadron) >= 0, started);
    room->close();
    QApplication::processEvents();
  }
}

// A line of the pilots' list opens the members browser at its first card; the pointer on the bar
// closes it.
TEST_F(HubRoomsTest, ThePilotsListOpensTheMembersBrowser) {
  campaign::HubForm& hub = Enter();
  CollateThenTick();
  QTest::mouseClick(hub.SquadPilotList[2], Qt::LeftButton);
  auto* browser = dynamic_cast<squadrons::MembersBrowser*>(Window("VRTAIBrowser"));
  ASSERT_NE(browser, nullptr) << Shown();
  EXPECT_EQ(browser->Member(), 1);
  EXPECT_FALSE(browser->AILastName->text().isEmpty());
  MoveOver(hub.ButtonBar);
  QApplication::processEvents();
  EXPECT_EQ(Window("VRTAIBrowser"), nullptr);
}

// The flight lists open the personnel sheet of their flight under the hub's caption, over the hub;
// a click on the sheet closes it and the hub answers again.
TEST_F(HubRoomsTest, TheFlightListsOpenTheirFlightsSheet) {
  campaign::HubForm& hub = Enter();
  CollateThenTick();
  ASSERT_GE(G().Roster().GFlightSize[0], 1);
  ASSERT_FALSE(std::string(G().Roster().GFlightBTitle).empty());
  const struct {
    QLabel* list;
    std::string caption;
    int size;
    const std::string& last;  // of the flight's first member
  } lists[] = {{hub.DutyRosterListA, G().Roster().GFlightATitle, G().Roster().GFlightSize[0],
                G().Roster().GFlightALastNames[1]},
               {hub.DutyRosterListB, std::string(G().Roster().GFlightBTitle) + " (Player Flight)",
                G().Roster().GFlightSize[1], G().Roster().GFlightBLastNames[1]}};
  for (const auto& l : lists) {
    const std::size_t said = app_.dialogs->Texts().size();
    QTest::mouseClick(l.list, Qt::LeftButton);
    auto* sheet = dynamic_cast<squadrons::FlightPersonnel*>(Window("VRTFlightPersonnel"));
    ASSERT_NE(sheet, nullptr) << l.caption << "\n" << Shown();
    EXPECT_EQ(sheet->Heading->text().toStdString(), G().Squadron().GSquadronDisplayName + " " + l.caption);
    // The first row is a member of the flight (the player's wingman may come first in his own).
    const bool wingman = l.list == hub.DutyRosterListB && G().Roster().GRosterPlayerExtra[0] == -1;
    ASSERT_GE(l.size, 1);
    const QString pilot = sheet->Pilot[wingman ? 1 : 0]->text();
    EXPECT_TRUE(pilot.contains(QString::fromStdString(l.last))) << pilot.toStdString();
    EXPECT_TRUE(sheet->Morale[wingman ? 1 : 0]->isVisible());
    EXPECT_EQ(app_.dialogs->Texts().size(), said) << "the sample world has its banner and emblem\n"
                                                  << Shown();
    QTest::mouseClick(sheet->MainDesktop, Qt::LeftButton);
    EXPECT_EQ(Window("VRTFlightPersonnel"), nullptr);
  }
  // The hub is usable again: its members list opens the browser.
  QTest::mouseClick(hub.SquadPilotList[2], Qt::LeftButton);
  EXPECT_NE(Window("VRTAIBrowser"), nullptr);
}

// The workshops open from the hub; a pilot given another machine there keeps it: leaving takes it
// into his record, the roster and the dossier on disk, and leaving the hub keeps it there.
TEST_F(HubRoomsTest, TheWorkshopsAllocationReachesTheDossier) {
  campaign::HubForm& hub = Enter();
  CollateThenTick();
  QTest::mouseClick(hub.Workshops, Qt::LeftButton);
  auto* shops = dynamic_cast<squadrons::Workshops*>(Window("VRTWorkshops"));
  ASSERT_NE(shops, nullptr) << Shown();
  // The first pilot whose machine can be changed.
  const std::vector<squadrons::AllocationRow>& rows = shops->Rows();
  const auto row = std::find_if(rows.begin(), rows.end(), [](const squadrons::AllocationRow& r) {
    return r.kind == squadrons::AllocationRow::Kind::kPilot && r.clickable;
  });
  ASSERT_NE(row, rows.end()) << rows.size();
  const int pilot = row->index;
  const auto p = static_cast<std::size_t>(pilot);
  const int16_t before = SquadronFieldsByHand(G()).GSquadPilotCraftSlotNum[p];
  QLabel* craft = shops->AircraftLabel(static_cast<std::size_t>(row - rows.begin()));
  const QString was = craft->text();
  QTest::mouseClick(craft, Qt::LeftButton);
  ASSERT_NE(craft->text(), was);
  ASSERT_NE(G().Squadron().GSquadPilotCraftSlotNum[p], before);
  const std::string recordBefore = SquadronFieldsByHand(G()).GSquadPilotRecords[p];

  app_.log->lines.clear();
  forms::PictureButton* back = shops->Button("Back");
  ASSERT_NE(back, nullptr);
  MoveOver(back->Unlit());
  QTest::mouseClick(back->LitFace(), Qt::LeftButton, Qt::NoModifier, back->LitFace()->rect().center());
  EXPECT_EQ(Window("VRTWorkshops"), nullptr);
  EXPECT_TRUE(LogHas("Total Squadron Complement Store Including Player: "));
  EXPECT_NE(G().Squadron().GSquadPilotRecords[p], recordBefore);
  const std::string record = SquadronFieldsByHand(G()).GSquadPilotRecords[p];
  EXPECT_EQ(G().Squadron().GSquadPilotCraftSlotPrev[p], SquadronFieldsByHand(G()).GSquadPilotCraftSlotNum[p])
      << "the roster took it over";
  const std::vector<std::string> left = ReadDossier(1);
  EXPECT_NE(std::find(left.begin(), left.end(), record), left.end()) << record;

  ASSERT_TRUE(wiring_->Hub().Click(campaign::HubButton::kExits));
  const std::vector<std::string> saved = ReadDossier(1);
  EXPECT_NE(std::find(saved.begin(), saved.end(), record), saved.end()) << record;
}

}  // namespace
