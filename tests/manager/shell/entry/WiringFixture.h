#pragma once
// The program's campaign wiring over the sample world and the sample pilot: a menu, a stand-in hub
// and the wiring, with the installation's aircraft types as the start-up lists them.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <memory>

#include "manager/app/CampaignWiring.h"
#include "manager/app/ShellReads.h"
#include "manager/campaign/RegionCollation.h"
#include "manager/campaign/SquadronFixture.h"
#include "manager/maps/CollationWorker.h"
#include "manager/pilots/AircraftSheet.h"
#include "manager/pilots/CampaignDialogueBox.h"
#include "manager/records/PilotFixture.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/MenuActions.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/shell/support/BoxAnswerer.h"
#include "tests/support/SquadronByHand.h"

struct NoMenuActions : drav::forms::MenuActions {
  void Exits_Click() override {}
};

struct InstalledCraft : drav::records::RegionCollationNeighbours {
  void AircraftDataCheck(const std::string&, const std::string&) override {}
};

class WiringFixture : public PilotFixture {
 protected:
  explicit WiringFixture(std::initializer_list<const char*> installed) {
    EnsureApp();
    boxes_.Start();
    LayOutSampleWorld(root_.Path() / "Campaigns/CampaignData");
    SquadronFieldsByHand(G()).GHistoricalOps[0] = -1;
    SquadronFieldsByHand(G()).GAllAcesOn = -1;
    for (const char* craft : installed) G().AddInstalledCraft(craft);
    menu_ = std::make_unique<drav::forms::VRTMenuScreen>(app_.ctx, app_.G(), app_.G(), app_.G(), actions_);
    hub_ = std::make_unique<QWidget>();
    wiring_ = std::make_unique<drav::app::CampaignWiring>(app_.ctx, *menu_, *hub_, settings_);
  }

  // The squadron worker's pass runs to its end, a squadron a tick as its timer runs it, and the
  // hub's buttons follow.
  void CollateThenTick() {
    for (int tick = 0; tick < 100000 && G().Startup().GSquadronsScreenPending == -1 &&
                       G().Startup().GSquadronsScreenDone == 0;
         ++tick)
      wiring_->Collation().Tick();
    wiring_->Hub().ButtonsTick();
  }

  NoMenuActions actions_;
  drav::programtest::BoxAnswerer boxes_{G()};
  std::unique_ptr<drav::forms::VRTMenuScreen> menu_;
  std::unique_ptr<QWidget> hub_;
  // The settings object over the case's store, as the program hands it to its campaign.
  drav::shell::WorkshopSettings settings_{app_.ctx, drav::SettingsStateOf(app_.G())};
  std::unique_ptr<drav::app::CampaignWiring> wiring_;
};
