#pragma once
// The program's campaign wiring over the sample world and the sample pilot: a menu, a stand-in hub
// and the wiring, with the installation's aircraft types as the start-up lists them.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <memory>

#include "manager/aftermission/ResultsTable.h"
#include "manager/aftermission/VRTClaimForm.h"
#include "manager/aftermission/VRTMissionDetails.h"
#include "manager/app/CampaignWiring.h"
#include "manager/campaign/RegionCollation.h"
#include "manager/campaign/SquadronFixture.h"
#include "manager/maps/CollationWorker.h"
#include "manager/pilots/AircraftSheet.h"
#include "manager/pilots/CampaignDialogueBox.h"
#include "manager/records/PilotFixture.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/MenuActions.h"
#include "manager/shell/forms/VRTMenuScreen.h"

struct NoMenuActions : drav::forms::MenuActions {
  void Exits_Click() override {}
};

struct InstalledCraft : drav::records::RegionCollationNeighbours {
  void AircraftDataCheck(const std::string&, const std::string&) override {}
};

// Answers every campaign dialogue box as the player would, keeping their messages: Accept, or
// Escape for a message holding `escapeWhen` (when set); closes every aircraft data sheet; leaves
// every claim form by its exit as it stands; opens the Details of a box whose heading holds
// `detailsWhen` (when set) and leaves the results page by Back, keeping its crew column.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(drav::GlobalVars& g) : g_(g) {}
  // Once the application is up.
  void Start() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* sheet = dynamic_cast<drav::pilots::AircraftSheet*>(w)) {
          messages.push_back("sheet: " + sheet->Logic().View().name);
          sheet->Logic().Close();
          sheet->done(0);
          return;
        }
        if (auto* page = dynamic_cast<drav::aftermission::VRTMissionDetails*>(w)) {
          messages.push_back("results: " + page->Columns[drav::aftermission::kCrew]->text().toStdString());
          page->Back_Click();
          detailsOpened_ = false;
          return;
        }
        if (auto* form = dynamic_cast<drav::aftermission::VRTClaimForm*>(w)) {
          messages.push_back("claim form");
          form->Exits->clicked();
          return;
        }
        auto* box = dynamic_cast<drav::pilots::CampaignDialogueBox*>(w);
        if (!box) continue;
        const std::string message = box->Logic().View().message;
        const std::string& heading = box->Logic().View().heading;
        if (detailsOpened_) continue;  // its results page is up, or about to be
        if (!detailsWhen.empty() && heading.find(detailsWhen) != std::string::npos &&
            box->Logic().View().detailsVisible) {
          detailsOpened_ = true;
          // Outside this tick: the results page runs its own loop until it is left.
          QTimer::singleShot(0, box, [box] { box->Logic().Details(); });
          return;
        }
        messages.push_back(heading + ": " + message);
        if (!escapeWhen.empty() && message.find(escapeWhen) != std::string::npos) {
          g_.GResponseCancel = -1;
          box->Logic().Decline();
        } else {
          box->Logic().Accept();
        }
        box->Sync();
        return;
      }
    });
    timer_.start();
  }
  std::string escapeWhen;
  std::string detailsWhen;
  std::vector<std::string> messages;

 private:
  drav::GlobalVars& g_;
  bool detailsOpened_ = false;
  QTimer timer_;
};

class WiringFixture : public PilotFixture {
 protected:
  explicit WiringFixture(std::initializer_list<const char*> installed) {
    EnsureApp();
    boxes_.Start();
    LayOutSampleWorld(root_.Path() / "Campaigns/CampaignData");
    G().GHistoricalOps[0] = -1;
    G().GAllAcesOn = -1;
    for (const char* craft : installed) G().GCraftInstalledList[G().GCraftInstalledNum++] = craft;
    menu_ = std::make_unique<drav::forms::VRTMenuScreen>(app_.ctx, app_.ctx.g, actions_);
    hub_ = std::make_unique<QWidget>();
    wiring_ = std::make_unique<drav::app::CampaignWiring>(app_.ctx, *menu_, *hub_);
  }

  // The squadron worker's pass runs to its end, a squadron a tick as its timer runs it, and the
  // hub's buttons follow.
  void CollateThenTick() {
    for (int tick = 0; tick < 100000 && G().GSquadronsScreenPending == -1 && G().GSquadronsScreenDone == 0;
         ++tick)
      wiring_->Collation().Tick();
    wiring_->Hub().ButtonsTick();
  }

  NoMenuActions actions_;
  BoxAnswerer boxes_{G()};
  std::unique_ptr<drav::forms::VRTMenuScreen> menu_;
  std::unique_ptr<QWidget> hub_;
  std::unique_ptr<drav::app::CampaignWiring> wiring_;
};
