#pragma once
// Answers the program's modal boxes as a player would, from a timer that runs inside their own
// event loops.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

#include "manager/aftermission/ResultsTable.h"
#include "manager/aftermission/VRTClaimForm.h"
#include "manager/aftermission/VRTMissionDebrief.h"
#include "manager/aftermission/VRTMissionDetails.h"
#include "manager/campaign/NewsForm.h"
#include "manager/campaign/TimeAdvanceBox.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/AircraftSheet.h"
#include "manager/pilots/CampaignDialogueBox.h"

namespace drav::programtest {

// Answers every campaign dialogue box as the player would, keeping their messages: Accept, or
// Escape for a message holding `escapeWhen` (when set); closes every aircraft data sheet and every
// newspaper page (by its Exit, keeping its heading); leaves every claim form by its exit as it
// stands; opens the Details of a box whose heading holds `detailsWhen` (when set) and leaves the
// results page by Back, keeping its crew column (with `claimOnce`, the page's claim form is opened
// first, the first time it is offered). The full-screen debrief notice is accepted by a click on
// its Accept; the time-advance box is answered by clicks on the choice `advance` and on its Yes.
// `seen`, when set, is shown each window before it is answered; true: it has answered the window.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(drav::GlobalVars& g) : g_(g) {}
  // Once the application is up.
  void Start() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (seen && seen(w)) return;
        if (auto* sheet = dynamic_cast<drav::pilots::AircraftSheet*>(w)) {
          messages.push_back("sheet: " + sheet->Logic().View().name);
          sheet->Logic().Close();
          sheet->done(0);
          return;
        }
        if (auto* paper = dynamic_cast<drav::campaign::NewsForm*>(w)) {
          messages.push_back("news: " + paper->Heading->text().toStdString());
          QLabel* exits = paper->Command(drav::campaign::NewsButton::kExits);
          QTest::mouseClick(exits, Qt::LeftButton, Qt::NoModifier, exits->rect().center());
          return;
        }
        if (auto* page = dynamic_cast<drav::aftermission::VRTMissionDetails*>(w)) {
          if (claimOpen_) continue;  // its claim form is up, or about to be
          if (claimOnce && !claimed_ && page->MakeAClaim->Offered()) {
            claimed_ = claimOpen_ = true;
            // Outside this tick: the claim form runs its own loop until it is left.
            QTimer::singleShot(0, page, [page] { page->MakeAClaim->clicked(); });
            return;
          }
          messages.push_back("results: " + page->Columns[drav::aftermission::kCrew]->text().toStdString());
          page->Back_Click();
          detailsOpened_ = false;
          return;
        }
        if (auto* notice = dynamic_cast<drav::aftermission::VRTMissionDebrief*>(w)) {
          messages.push_back("notice: " + notice->Heading->text().toStdString() + ": " +
                             notice->Message->text().toStdString());
          QTest::mouseClick(notice->Accept, Qt::LeftButton);
          return;
        }
        if (auto* box = dynamic_cast<drav::campaign::TimeAdvanceBox*>(w)) {
          messages.push_back("advance: " + box->Logic().Prompt());
          QTest::mouseClick(box->Choices[static_cast<std::size_t>(advance)], Qt::LeftButton);
          QTest::mouseClick(box->ResponseYes, Qt::LeftButton);
          return;
        }
        if (auto* form = dynamic_cast<drav::aftermission::VRTClaimForm*>(w)) {
          messages.push_back("claim form");
          claimOpen_ = false;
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
  // No more answers (a test's own boxes follow).
  void Stop() { timer_.stop(); }
  std::string escapeWhen;
  std::string detailsWhen;
  bool claimOnce = false;
  std::function<bool(QWidget*)> seen;
  drav::campaign::AdvanceChoice advance = drav::campaign::AdvanceChoice::kNextFlight;
  std::vector<std::string> messages;

 private:
  drav::GlobalVars& g_;
  bool detailsOpened_ = false;
  bool claimed_ = false, claimOpen_ = false;
  QTimer timer_;
};

}  // namespace drav::programtest
