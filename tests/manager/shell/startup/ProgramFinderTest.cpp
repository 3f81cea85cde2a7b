// The squadron finder of the bundled sample installation, opened as a new player opens it (Pilots,
// New Pilot) and worked through its real widgets: the year it starts on, the squadron lists that
// follow year and aircraft, the browser that follows the chosen aircraft, and the search's offers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "manager/app/PilotsWiring.h"
#include "manager/app/ProgramHooks.h"
#include "manager/maps/LocalMap.h"
#include "manager/pilots/DossierBook.h"
#include "manager/shell/support/FinderYear.h"
#include "manager/shell/support/SampleInstallation.h"
#include "manager/squadrons/EnlistmentPlace.h"
#include "manager/squadrons/FinderPeriodMap.h"
#include "manager/squadrons/SquadronFinder.h"
#include "platform/runtime/Strings.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;

namespace {

squadrons::SquadronFinder* OpenFinder(app::ProgramHooks& hooks) {
  ClickMenuButton(*hooks.Menu(), forms::MenuButton::kPilots);
  pilots::DossierBook* book = hooks.Pilots()->Book();
  if (!book) return nullptr;
  ClickPicture(book->Button("NewPilot"));
  return hooks.Finder();
}

std::string Columns(const squadrons::SquadronFinder& f) {
  std::string all;
  for (const QLabel* c : f.SquadList) all += c->text().toStdString() + "\n";
  return all;
}

bool WaitForOffer(squadrons::SquadronFinder& f) {
  for (int k = 0; k < 20000 && !f.Confirm->isVisible() && f.Searching(); ++k) QApplication::processEvents();
  return f.Confirm->isVisible();
}

// The month each aircraft of the sample's British aircraft file entered service, as the file has it.
const std::map<std::string, std::pair<int, int>> kBritishService = {
    {"SE5", {1917, 3}},  {"SE5a", {1917, 6}},       {"Pup", {1916, 9}}, {"Camel", {1917, 6}},
    {"FE2b", {1916, 1}}, {"BristolF2B", {1917, 4}}, {"DH4", {1917, 3}}, {"Avro504", {1916, 1}},
    {"DH2", {1916, 2}},  {"Nieuport17", {1916, 3}}};

}  // namespace

// New Pilot opens, under its busy box, on the first year in which a squadron can be joined, and its
// first search offers a squadron of that year without asking to search another; the year does not
// step down to a year without squadrons.
TEST(ProgramFinderTest, TheFinderStartsOnTheFirstYearWithSquadrons) {
  SampleInstallation inst;
  int16_t opened = 0, afterStepDown = 0, offeredYear = 0;
  bool offered = false;
  std::string told;  // what the running program's boxes said
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    squadrons::SquadronFinder* finder = OpenFinder(hooks);
    ASSERT_NE(finder, nullptr);
    // New Pilot's busy box stood while the finder loaded and is down once it shows.
    const std::vector<std::string> boxes = inst.live->dialogs->Texts();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Loading Enlistment Options..."), boxes.end());
    EXPECT_FALSE(inst.live->dialogs->BusyOpen());
    opened = finder->Criteria().year;
    EXPECT_EQ(finder->EnlistYear->text().toStdString(), std::to_string(opened));
    ClickPicture(finder->Button("EnlistYearDecrement"));
    afterStepDown = finder->Criteria().year;
    ClickPicture(finder->Button("Enlist"));
    offered = WaitForOffer(*finder);
    offeredYear = finder->Search().Found().year;
    ClickPicture(finder->Button("Quit"));
    ClickPicture(finder->Button("Cancel"));
    told = runtime::Join(inst.live->dialogs->Texts(), "\n");
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_EQ(opened, 1916);
  EXPECT_EQ(afterStepDown, 1916);
  EXPECT_TRUE(offered);
  EXPECT_EQ(offeredYear, 1916);
  const std::string shown = runtime::Join(run.dialogs, "\n") + told;
  EXPECT_EQ(shown.find("Completed Searching"), std::string::npos) << shown;
}

// The offer's Map opens the local map, modal over the offer and centred on the offered squadron's
// home field in the period's airfields file; closed, it leaves the offer up to be answered.
TEST(ProgramFinderTest, TheOffersMapShowsTheSquadronsHomeField) {
  SampleInstallation inst;
  std::string popupName;
  double centreX = 0, centreY = 0;
  std::optional<maps::MapPoint> field;
  bool offerAfter = false;
  std::string told;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    squadrons::SquadronFinder* finder = OpenFinder(hooks);
    ASSERT_NE(finder, nullptr);
    ClickPicture(finder->Button("Enlist"));
    ASSERT_TRUE(WaitForOffer(*finder));
    const squadrons::FoundSquadron& f = finder->Search().Found();
    field = squadrons::AirbaseOnMap(inst.live->ctx, squadrons::PeriodFolder(inst.live->ctx, f.year, f.month),
                                    squadrons::AllianceOf(finder->Criteria().nation), f.region, f.airbase);
    QTimer::singleShot(0, [&] {
      auto* popup = dynamic_cast<maps::LocalMap*>(QApplication::activeModalWidget());
      if (!popup) return;
      popupName = popup->objectName().toStdString();
      centreX = popup->Map()->Geometry().CentreX;
      centreY = popup->Map()->Geometry().CentreY;
      popup->reject();
    });
    ClickPicture(finder->Button("GoMap"));
    offerAfter = finder->Confirm->isVisible();
    ClickPicture(finder->Button("Quit"));
    ClickPicture(finder->Button("Cancel"));
    told = runtime::Join(inst.live->dialogs->Texts(), "\n");
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_EQ(popupName, "VRTLocalMap");
  ASSERT_TRUE(field.has_value());
  EXPECT_DOUBLE_EQ(centreX, field->x);
  EXPECT_DOUBLE_EQ(centreY, field->y);
  EXPECT_TRUE(offerAfter);
  EXPECT_EQ(told.find("Map File Error"), std::string::npos) << told;
}

// The panel's squadron lists hold the squadrons that served in the chosen year, and with a chosen
// aircraft those that flew it; Browse then shows only the squadrons that flew that aircraft, on a
// day they flew it.
TEST(ProgramFinderTest, TheSquadronListsAndTheBrowserFollowYearAndAircraft) {
  SampleInstallation inst;
  std::string at1916, at1918, withDH2, browsed, browsedService, browsedSearch, browsedCraft, slotTexts;
  int browsedYear = 0;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    squadrons::SquadronFinder* finder = OpenFinder(hooks);
    ASSERT_NE(finder, nullptr);
    ASSERT_TRUE(StepFinderYearTo(*finder, 1916));
    at1916 = Columns(*finder);
    ASSERT_TRUE(StepFinderYearTo(*finder, 1918));
    at1918 = Columns(*finder);
    ASSERT_TRUE(StepFinderYearTo(*finder, 1916));
    // Aircraft: the list's first is chosen, then the D.H.2 from the list.
    ClickPicture(finder->Button("AircraftChange"));
    const int k = finder->AircraftList->findText("Airco D.H.2");
    ASSERT_GE(k, 0);
    finder->AircraftList->setCurrentIndex(k);
    emit finder->AircraftList->activated(k);
    ASSERT_EQ(finder->AircraftSpecific->text().toStdString(), "Aircraft: Airco D.H.2");
    withDH2 = Columns(*finder);
    ClickPicture(finder->Button("ManualEnlist"));
    for (int r = 0; r < finder->SquadronsList->count(); ++r)
      browsed += finder->SquadronsList->item(r)->text().toStdString() + " ";
    browsedService = finder->ServiceList->currentText().toStdString();
    browsedSearch = finder->SearchList1->currentText().toStdString();
    browsedCraft = finder->SearchList2->currentText().toStdString();
    browsedYear = finder->BrowsedDay().year;
    for (const QLabel* l : finder->AircraftLabels) slotTexts += l->text().toStdString() + "|";
    ClickPicture(finder->Button("Back"));
    ClickPicture(finder->Button("Cancel"));
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  // 24 Squadron flew from February 1916, 74 and 88 Squadrons only from April 1918.
  for (const char* s : {"24Sqn", "39Sqn"})
    EXPECT_NE(at1916.find(s), std::string::npos) << s << "\n" << at1916;
  for (const char* s : {"74Sqn", "88Sqn"})
    EXPECT_EQ(at1916.find(s), std::string::npos) << s << "\n" << at1916;
  for (const char* s : {"74Sqn", "88Sqn", "24Sqn"})
    EXPECT_NE(at1918.find(s), std::string::npos) << s << "\n" << at1918;
  // Of the 1916 squadrons only those with the D.H.2 (No. 39's standing for its B.E.2c and B.E.12).
  EXPECT_NE(withDH2.find("24Sqn"), std::string::npos) << withDH2;
  EXPECT_NE(withDH2.find("39Sqn"), std::string::npos) << withDH2;
  EXPECT_EQ(withDH2.find("20Sqn"), std::string::npos) << withDH2;
  EXPECT_EQ(browsedSearch, "Aircraft");
  EXPECT_EQ(browsedCraft, "DH2");
  EXPECT_EQ(browsedService, "Fighter");
  EXPECT_NE(browsed.find("24Sqn"), std::string::npos) << browsed;
  EXPECT_EQ(browsed.find("56Sqn"), std::string::npos) << browsed;
  EXPECT_EQ(browsed.find("20Sqn"), std::string::npos) << browsed;
  EXPECT_EQ(browsedYear, 1916);
  EXPECT_NE(slotTexts.find("D.H.2"), std::string::npos) << slotTexts;
}

// Declined offer after offer, the search of any role spreads its offers over the year's squadrons:
// the one home-defence squadron makes few of them, and no squadron is offered with an aircraft
// before the month that aircraft entered service.
TEST(ProgramFinderTest, OffersSpreadOverTheSquadronsAndComeWithAircraftInService) {
  SampleInstallation inst;
  std::map<int, std::vector<std::string>> offers;
  std::vector<std::string> early;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    squadrons::SquadronFinder* finder = OpenFinder(hooks);
    ASSERT_NE(finder, nullptr);
    for (int year : {1916, 1917}) {
      ASSERT_TRUE(StepFinderYearTo(*finder, year));
      ClickPicture(finder->Button("Enlist"));
      for (int n = 0; n < 24; ++n) {
        ASSERT_TRUE(WaitForOffer(*finder)) << year << " offer " << n;
        const squadrons::FoundSquadron& f = finder->Search().Found();
        offers[year].push_back(f.squadron);
        for (const std::string& model : f.craftModels) {
          const auto s = kBritishService.find(model);
          if (s != kBritishService.end() && std::pair{int{f.year}, int{f.month}} < s->second)
            early.push_back(f.squadron + " with " + model + " on " + std::to_string(f.month) + "/" +
                            std::to_string(f.year));
        }
        ClickPicture(finder->Button(n == 23 ? "Quit" : "ResponseNo"));
      }
    }
    ClickPicture(finder->Button("Cancel"));
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  for (const auto& [year, names] : offers) {
    std::cout << year << ": " << runtime::Join(names, " ") << "\n";
    int home = 0;
    for (const std::string& n : names) home += n == "39Sqn";
    // Five fighter squadrons and one at home served in 1916, fifteen squadrons in 1917: a fair
    // draw gives the one at home about 4 and 2 of 24 offers.
    EXPECT_LE(home, year == 1916 ? 10 : 7) << year << ": " << runtime::Join(names, " ");
  }
  EXPECT_TRUE(early.empty()) << runtime::Join(early, "\n");
}
