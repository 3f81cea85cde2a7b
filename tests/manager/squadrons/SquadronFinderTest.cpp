// The squadron finder driven through its real widgets offscreen over a generated world of twelve
// squadrons: the criteria steppers and their pictures, the search's offers on the confirmation
// sheet, Esc and Cancel, the history browser and the hand-over.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "../campaign/SquadronFixture.h"
#include "../maps/Lettering.h"
#include "../shell/forms/FormsTestSupport.h"
#include "FinderWorld.h"
#include "ScreenClicks.h"
#include "manager/app/ScreenReads.h"
#include "manager/app/ShellReads.h"
#include "manager/globals/GlobalVars.h"
#include "manager/maps/MapView.h"
#include "manager/pilots/PilotsVars.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/startup/Startup.h"
#include "manager/squadrons/EnlistAircraft.h"
#include "manager/squadrons/FinderPeriodMap.h"
#include "manager/squadrons/SquadronFinder.h"
#include "support/StartupByHand.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::squadrons;

namespace {

bool HasPicture(const QLabel* l) { return !l->pixmap().isNull(); }

// A player's choice in a list box.
void Choose(QComboBox* box, const QString& text) {
  const int k = box->findText(text);
  ASSERT_GE(k, 0) << text.toStdString();
  box->setCurrentIndex(k);
  emit box->activated(k);
}

void Browse(SquadronFinder& finder, const char* squadron) {
  const auto items = finder.SquadronsList->findItems(squadron, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  finder.SquadronsList->setCurrentItem(items.at(0));
}

class FinderScreenTest : public ::testing::Test {
 protected:
  FinderScreenTest() {
    world = finder_world::Generate(w.Real(""), 12);
    finder_world::WritePeriodFolders(w.scratch.Path() / "Store");
    w.t.G().SetSceneryStore("C:\\Store");
    w.scratch.Write("Data/VRTWW1OOB.txt", finder_world::OOBFile({}));
    for (const char* nation : {"Britain", "France", "Germany", "USA", "Belgium"})
      w.Picture(std::string("Nations/") + nation + "Panel.bmp", 64, 48,
                nation == std::string("Britain") ? Qt::darkRed : Qt::darkBlue);
    for (const char* region : {"Random", "Flanders", "Marne"})
      w.Picture(std::string("Nations/") + region + "RegionMap.bmp", 40, 40);
    w.Picture("Nations/BritainSquadronConfirmation.bmp", 70, 56);
    w.Picture("Profiles/SE5_M.jpg", 21, 12);
    w.Picture("Profiles/blank_profile.jpg", 21, 12, Qt::gray);
    for (const auto& s : world) w.Picture("Squadrons/" + s.name + ".bmp", 15, 17);
    auto& g = w.t.G();
    g.ForgetInstalledCraft();
    for (const char* craft : {"SE5", "Camel", "DH4"}) g.AddInstalledCraft(craft);
    w.t.ctx.random.Randomize(5);
    finder = std::make_unique<SquadronFinder>(w.t.ctx, vars, FinderStateOf(w.t.G()), nullptr);
    finder->proceeded = [this] { ++proceeded; };
    finder->cancelled = [this] { ++cancelled; };
    finder->Open();
    finder->show();
  }
  // The year buttons clicked until the panel shows `year`: the panel opens on the first year its
  // squadrons serve.
  void YearTo(int year) {
    for (int k = 0; k < 4 && finder->Criteria().year < year; ++k)
      Click(finder->Button("EnlistYearIncrement"));
    for (int k = 0; k < 4 && finder->Criteria().year > year; ++k)
      Click(finder->Button("EnlistYearDecrement"));
    ASSERT_EQ(finder->Criteria().year, year);
  }
  // No. 14 Squadron, on the three types in the first half of 1916 (the BE2 installed but flown only
  // by the computer), browsed in the manual enlistment.
  void BrowseFourteen(const char* first, const char* second, const char* third) {
    w.t.G().AddInstalledCraft("BE2");
    finder_world::Squadron mixed{"14Sqn", "No. 14 Squadron", "Field14", {}, {"A1"}};
    mixed.periods.push_back({1, 1, 1916, 30, 6, 1916, "Flanders", first, second, third});
    finder_world::WriteSquadron(w.Real(""), mixed);
    finder_world::WriteList(w.Real(""), "BritainFighterSquadrons.txt", {"14Sqn", "1Sqn"});
    w.Picture("Squadrons/14Sqn.bmp", 15, 17);
    Click(finder->Button("ManualEnlist"));
    Browse(*finder, "14Sqn");
  }
  // A finder with the period map of its own, browsing No. 2 Squadron's reconnaissance record (from
  // 1 February 1917 at Field2 in Marne) in the manual enlistment.
  std::pair<std::unique_ptr<SquadronFinder>, FinderPeriodMap*> BrowseTheSecondOnItsMap() {
    auto owned =
        std::make_unique<FinderPeriodMap>(w.t.ctx, maps::MapViewState{w.t.G(), w.t.G(), w.t.G()}, w.t.G());
    FinderPeriodMap* map = owned.get();
    auto browser = std::make_unique<SquadronFinder>(w.t.ctx, vars, FinderStateOf(w.t.G()), std::move(owned));
    browser->Open();
    browser->show();
    Click(browser->Button("ManualEnlist"));
    Choose(browser->ServiceList, "Recce/Bomber");
    Browse(*browser, "2Sqn");
    return {std::move(browser), map};
  }
  // Lets the search's steps run until it offers or ends.
  void RunSearch() {
    for (int k = 0; k < 20000 && finder->Search().Current() == SquadronSearch::State::kSearching; ++k)
      QApplication::processEvents();
  }
  FormsWorld w;
  std::vector<finder_world::Squadron> world;
  pilots::EnlistmentVars vars;
  std::unique_ptr<SquadronFinder> finder;
  int proceeded = 0, cancelled = 0;
};

}  // namespace

TEST_F(FinderScreenTest, SteppersChangeCriteriaAndPictures) {
  EXPECT_EQ(finder->Nation->text(), "Fly for Britain in the RFC");
  const QImage britain = finder->Panel->pixmap().toImage();
  Click(finder->Button("NationChange"));
  EXPECT_EQ(finder->Nation->text(), "Fly for France's Aeronautique Militaire");
  EXPECT_NE(finder->Panel->pixmap().toImage().pixelColor(1, 1), britain.pixelColor(1, 1));
  for (int k = 0; k < 4; ++k) Click(finder->Button("NationChange"));
  EXPECT_EQ(finder->Criteria().nation, "Britain");

  YearTo(1917);
  EXPECT_EQ(finder->EnlistYear->text(), "1917");
  Click(finder->Button("RoleChange"));
  EXPECT_EQ(finder->Role->text(), "Role: Fighter");
  EXPECT_EQ(finder->Criteria().role, "Fighter");
  EXPECT_TRUE(HasPicture(finder->RegionMapDisplay));
  Click(finder->Button("RegionChange"));
  EXPECT_EQ(finder->Region->text(), "Region: Flanders");
  EXPECT_TRUE(HasPicture(finder->RegionMapDisplay));
  Click(finder->Button("RegionChange"));
  Click(finder->Button("RegionChange"));
  EXPECT_EQ(finder->Region->text(), "Region: Verdun");
  EXPECT_EQ(finder->RegionMapDisplay->text(), "Map");  // no picture of Verdun in this world
  Click(finder->Button("EnlistSeasonChange"));
  EXPECT_EQ(finder->EnlistSeason->text(), "Spring");
}

TEST_F(FinderScreenTest, EnlistOffersValidSquadronsAndAcceptHandsOver) {
  SquadronFieldsByHand(w.t.G()).GPlayerSquadron = "Old";
  w.t.G().SetSceneryStore("C:\\Store");
  finder_world::WritePlaces(w.scratch.Path() / "Store", w.Real(""));
  YearTo(1917);
  Click(finder->Button("RoleChange"));
  Click(finder->Button("Enlist"));
  RunSearch();
  ASSERT_TRUE(finder->Confirm->isVisible());
  const FoundSquadron first = finder->Search().Found();
  auto history = SquadronHistory::Read(w.t.ctx, first.squadron);
  ASSERT_TRUE(history);
  const PeriodRecord& rec = history->Records().at(static_cast<std::size_t>(first.recordNum - 1));
  const Day offered{first.year, first.month, first.day};
  EXPECT_FALSE(offered < rec.from);
  EXPECT_FALSE(rec.to < offered);
  EXPECT_EQ(first.year, 1917);
  EXPECT_EQ(finder->ConfirmSquadron->text().toStdString(), first.displayName);
  EXPECT_TRUE(HasPicture(finder->ConfirmBackground));
  EXPECT_TRUE(HasPicture(finder->ConfirmEmblem));
  EXPECT_TRUE(HasPicture(finder->Profiles[0]));
  EXPECT_EQ(finder->ProfileNames[0]->text(), "SE5 display");
  std::vector<std::string> sheets;
  finder->showAircraftSheet = [&](const std::string&, const std::string& model) { sheets.push_back(model); };
  QTest::mouseClick(finder->Profiles[0], Qt::LeftButton);
  EXPECT_EQ(sheets, std::vector<std::string>{first.craftModels[0]});
  EXPECT_TRUE(finder->Confirm->isVisible());
  finder->showAircraftSheet = nullptr;
  EXPECT_EQ(finder->Info->text(), "Located 20 miles from the front.");
  EXPECT_TRUE(finder->ServiceType->text().startsWith("Principal Role: "))
      << finder->ServiceType->text().toStdString();
  // The squadron's own ace from the nation's aces file, and no file trouble on the way.
  const std::string n = first.squadron.substr(0, first.squadron.size() - 3);
  EXPECT_EQ(finder->ConfirmAces->text().toStdString(), "Top Aces: \nCaptain Ace" + n + " Pilot" + n);
  EXPECT_EQ(w.t.dialogs->Texts(), std::vector<std::string>{"Searching for a Squadron..."});
  EXPECT_EQ(w.t.G().Shell().GCriticalFileError, 0);
  EXPECT_EQ(w.t.G().Squadron().GPlayerSquadron, "Old");  // nothing handed over while offered

  Click(finder->Button("ResponseNo"));
  RunSearch();
  ASSERT_TRUE(finder->Confirm->isVisible());
  const FoundSquadron second = finder->Search().Found();
  EXPECT_NE(second.squadron, first.squadron);
  Click(finder->Button("ResponseYes"));
  EXPECT_EQ(proceeded, 1);
  EXPECT_FALSE(finder->isVisible());
  EXPECT_EQ(w.t.G().Squadron().GPlayerSquadron, second.squadron);
  EXPECT_EQ(w.t.G().Shell().GCampaignYear, second.year);
  EXPECT_EQ(w.t.G().Shell().GCampaignMonth, second.month);
  EXPECT_EQ(w.t.G().Squadron().GSquadronDisplayName, second.displayName);
  EXPECT_EQ(vars.View().GSquadRecordNum, second.recordNum);
  EXPECT_EQ(w.t.G().Shell().GPlayerRank, "2nd Lieutenant");
  EXPECT_EQ(w.t.G().Squadron().GPlayerRankNum, 1);
}

TEST_F(FinderScreenTest, EscEndsTheSearchAndCancelLeavesThePilotAlone) {
  auto& g = w.t.G();
  const QString opened = finder->EnlistYear->text();
  g.SetPlayerNation("Germany");
  SquadronFieldsByHand(g).GPlayerSquadron = "Jasta11";
  g.SetCampaignDate(1917, 4, g.Shell().GCampaignDay);
  Click(finder->Button("RegionChange"));
  Click(finder->Button("RegionChange"));
  Click(finder->Button("RegionChange"));
  Click(finder->Button("RegionChange"));  // Alsace: no squadron of this world
  Click(finder->Button("Enlist"));
  QApplication::processEvents();
  w.t.keys->Tap(sys::Key::kEscape);
  RunSearch();
  EXPECT_EQ(finder->Search().Current(), SquadronSearch::State::kEnded);
  EXPECT_LT(finder->Search().TotalTries(), 5);
  for (const auto& text : w.t.dialogs->Texts()) EXPECT_EQ(text.find("Completed"), std::string::npos) << text;
  EXPECT_EQ(finder->EnlistYear->text(), opened);
  EXPECT_FALSE(finder->Confirm->isVisible());

  Click(finder->Button("Cancel"));
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(proceeded, 0);
  EXPECT_EQ(g.Shell().GPlayerNation, "Germany");
  EXPECT_EQ(g.Squadron().GPlayerSquadron, "Jasta11");
  EXPECT_EQ(g.Shell().GCampaignYear, 1917);
  EXPECT_EQ(g.Shell().GCampaignMonth, 4);
}

// While the search tries squadrons the busy box and the hourglass are up and a second Enlist,
// Cancel or the browser do nothing; the offer brings the arrow back.
TEST_F(FinderScreenTest, TheSearchShowsTheHourglassAndHoldsOffTheOtherButtons) {
  YearTo(1917);
  Click(finder->Button("Enlist"));
  EXPECT_EQ(finder->cursor().shape(), Qt::WaitCursor);
  EXPECT_TRUE(w.t.dialogs->BusyOpen());
  Click(finder->Button("Cancel"));
  Click(finder->Button("ManualEnlist"));
  EXPECT_EQ(cancelled, 0);
  EXPECT_TRUE(finder->EnlistSelection->isVisible());
  RunSearch();
  ASSERT_TRUE(finder->Confirm->isVisible());
  EXPECT_EQ(finder->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(w.t.dialogs->BusyOpen());
  Click(finder->Button("ResponseNo"));
  EXPECT_EQ(finder->cursor().shape(), Qt::WaitCursor);
}

// The window's controls carry Arial in gold; the notes page and the confirmation sheet keep their
// own face and ink, and the criteria panel's parchment its dark ink.
TEST_F(FinderScreenTest, ControlsCarryTheWindowsFaceAndGoldExceptNotesAndConfirmation) {
  const QColor gold(225, 199, 128);
  for (QWidget* control : std::initializer_list<QWidget*>{finder->NationsList, finder->SquadronsList,
                                                          finder->SquadronName, finder->CurrentDate}) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->font().family(), "Arial");
    EXPECT_EQ(control->palette().color(QPalette::WindowText), gold);
    EXPECT_TRUE(control->styleSheet().isEmpty() ||
                control->styleSheet().endsWith("color: rgb(225, 199, 128);"));
  }
  for (QWidget* ink :
       std::initializer_list<QWidget*>{finder->Nation, finder->EnlistYear, finder->Role, finder->Battle}) {
    EXPECT_EQ(ink->font().family(), "Arial");
    EXPECT_FALSE(ink->styleSheet().contains("225, 199, 128")) << ink->objectName().toStdString();
  }
  EXPECT_NE(finder->NotesText->font().family(), "Arial");
  EXPECT_NE(finder->ConfirmSquadron->font().family(), "Arial");
  EXPECT_FALSE(finder->NotesText->styleSheet().contains("225, 199, 128"));
  // A second opening adds nothing more.
  const QString sheet = finder->Nation->styleSheet();
  finder->Open();
  EXPECT_EQ(finder->Nation->styleSheet(), sheet);
}

// Active again after a reader's file error, the finder is back on the criteria panel; without an
// error activation leaves the browser up.
TEST_F(FinderScreenTest, ActivationAfterAFileErrorReturnsToTheCriteriaPanel) {
  Click(finder->Button("ManualEnlist"));
  ASSERT_FALSE(finder->EnlistSelection->isVisible());
  drav::CriticalFileErrorFlag(w.t.G()).Clear();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(finder.get(), &activate);
  EXPECT_FALSE(finder->EnlistSelection->isVisible());
  drav::CriticalFileErrorFlag(w.t.G()).Raise();
  QApplication::sendEvent(finder.get(), &activate);
  EXPECT_TRUE(finder->EnlistSelection->isVisible());
}

TEST_F(FinderScreenTest, TheBrowserStepsDayByDayWithinTheHistoryAndProceedsWithTheShownDay) {
  Click(finder->Button("ManualEnlist"));
  // The browser is built under the busy box, which is down once it shows.
  EXPECT_EQ(w.t.dialogs->Texts(), std::vector<std::string>{"Resolving Squadron Data..."});
  EXPECT_FALSE(w.t.dialogs->BusyOpen());
  // Each day button is named on the screen.
  EXPECT_EQ(finder->PrevRecord->text(), "Backwards In Time");
  EXPECT_EQ(finder->NextRecord->text(), "Forwards In Time");
  EXPECT_TRUE(finder->NextRecord->isVisible());
  // The browser opens on the nation's first fighter squadron at its first day.
  EXPECT_EQ(finder->SquadronName->text(), "No. 1 Squadron");
  EXPECT_EQ(finder->CurrentYear->text(), "Year: 1916");
  EXPECT_FALSE(finder->EnlistSelection->isVisible());
  EXPECT_EQ(finder->ServiceList->currentText(), "Fighter");
  ASSERT_EQ(finder->SquadronsList->count(), 6);
  Choose(finder->ServiceList, "Recce/Bomber");
  ASSERT_EQ(finder->SquadronsList->count(), 6);
  Browse(*finder, "2Sqn");
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 2, 1}));
  EXPECT_EQ(finder->CurrentDate->text(), "1 February");
  EXPECT_EQ(finder->CurrentYear->text(), "Year: 1917");
  EXPECT_EQ(finder->Season->text(), "Winter");
  EXPECT_EQ(finder->MapStandIn->text(), "Field2\nMarne");
  EXPECT_EQ(finder->AcesList->text(), "Top Aces: \r\nCaptain Ace2 Pilot2\r\n  \r\n  \r\n");
  const auto sounds = w.t.sound->PlayedSounds().size();
  Click(finder->Button("Prev"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 2, 1}));
  ASSERT_EQ(w.t.sound->PlayedSounds().size(), sounds + 1);
  EXPECT_NE(w.t.sound->PlayedSounds().back().path.find("button2.wav"), std::string::npos);
  int clicks = 0;
  while (finder->BrowsedDay() < Day{1918, 1, 31} && clicks < 400) {
    Click(finder->Button("Nexxt"));
    ++clicks;
  }
  EXPECT_EQ(clicks, 364);  // 1 February 1917 to 31 January 1918
  // The month and year steps: back a month, back a year, a refused year forward in the last year.
  Click(finder->Button("MonthPrev"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 12, 31}));
  EXPECT_EQ(finder->CurrentDate->text(), "31 December");
  EXPECT_EQ(finder->Season->text(), "Autumn");
  Click(finder->Button("YearPrev"));  // the service began in 1917
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 12, 31}));
  EXPECT_NE(w.t.sound->PlayedSounds().back().path.find("button2.wav"), std::string::npos);
  Click(finder->Button("YearFwd"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1918, 1, 1}));
  Click(finder->Button("MonthFwd"));  // January 1918 is the last month
  EXPECT_EQ(finder->BrowsedDay(), (Day{1918, 1, 1}));
  Click(finder->Button("MonthPrev"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 12, 1}));
  EXPECT_NE(w.t.sound->PlayedSounds().back().path.find("button1.wav"), std::string::npos);
  Click(finder->Button("MonthFwd"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1918, 1, 1}));
  while (finder->BrowsedDay() < Day{1918, 1, 31}) Click(finder->Button("Nexxt"));
  EXPECT_EQ(finder->SquadronName->text(), "No. 2 Squadron");
  Click(finder->Button("Nexxt"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1918, 1, 31}));
  EXPECT_NE(w.t.sound->PlayedSounds().back().path.find("button2.wav"), std::string::npos);
  Click(finder->Button("Prev"));
  Click(finder->Button("Proceed"));
  EXPECT_EQ(proceeded, 1);
  EXPECT_EQ(w.t.G().Squadron().GPlayerSquadron, "2Sqn");
  EXPECT_EQ(w.t.G().Squadron().GPlayerRole, "Bomber");
  EXPECT_EQ(w.t.G().Shell().GCampaignYear, 1918);
  EXPECT_EQ(w.t.G().Shell().GCampaignMonth, 1);
  EXPECT_EQ(w.t.G().Shell().GCampaignDay, 30);
  EXPECT_EQ(vars.View().GSquadRecordNum, 3);
}

// The browser opens each squadron at the start of the year chosen on the criteria panel, within
// the squadron's service.
TEST_F(FinderScreenTest, TheBrowserOpensAtTheChosenYear) {
  for (int k = 0; k < 3; ++k) Click(finder->Button("EnlistYearIncrement"));
  ASSERT_EQ(finder->EnlistYear->text(), "1918");
  Click(finder->Button("ManualEnlist"));
  Choose(finder->ServiceList, "Recce/Bomber");
  Browse(*finder, "2Sqn");  // 1 February 1917 to 31 January 1918
  EXPECT_EQ(finder->BrowsedDay(), (Day{1918, 1, 1}));
  EXPECT_EQ(finder->CurrentYear->text(), "Year: 1918");
  Click(finder->Button("Back"));
  for (int k = 0; k < 2; ++k) Click(finder->Button("EnlistYearDecrement"));
  ASSERT_EQ(finder->EnlistYear->text(), "1916");
  Click(finder->Button("ManualEnlist"));
  Choose(finder->ServiceList, "Recce/Bomber");
  Browse(*finder, "2Sqn");
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 2, 1}));  // before its service: its first day
}

// A squadron whose history begins before the game's start year (read from the manager INI file)
// is browsed from its first record within the game's years: the lists, the day step and the month
// step stop there.
TEST_F(FinderScreenTest, TheServiceBeginsAtTheFirstRecordOfTheGamesYears) {
  std::string ini;
  for (const char* line : {"0",    "3",  "4", "5", "7", "4", "7", "1", "1",  "1",  "1",
                           "1",    "1",  "1", "1", "1", "1", "1", "1", "80", "70", "RGB(55,55,255)",
                           "1916", "10", "1", "8", "0"})
    ini += std::string(line) + "\r\n";
  w.File("VRTINI.txt", ini);
  std::string failure;
  ASSERT_TRUE(startup::ReadManagerIni(w.t.ctx, StartupStateOf(w.t.G()),
                                      w.t.G().Shell().GCampaignDataPath + "VRTINI.txt", &failure))
      << failure;
  finder_world::Squadron early{"13Sqn", "No. 13 Squadron", "Field13", {}, {"A1"}};
  early.periods.push_back({1, 6, 1915, 31, 12, 1915, "Flanders", "SE5", "Camel", "SE5"});
  early.periods.push_back({1, 1, 1916, 30, 6, 1916, "Flanders", "SE5", "Camel", "SE5"});
  finder_world::WriteSquadron(w.Real(""), early);
  std::vector<std::string> fighters{"13Sqn"};
  for (const auto& s : world)
    if (s.periods.front().principalRole == "Fighter") fighters.push_back(s.name);
  finder_world::WriteList(w.Real(""), "BritainFighterSquadrons.txt", fighters);
  w.Picture("Squadrons/13Sqn.bmp", 15, 17);
  Click(finder->Button("ManualEnlist"));
  Browse(*finder, "13Sqn");
  EXPECT_EQ(finder->BrowsedDay(), (Day{1916, 1, 1}));
  EXPECT_EQ(finder->Year->findText("1915"), -1);
  EXPECT_EQ(finder->Year->currentText(), "1916");
  Click(finder->Button("Prev"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1916, 1, 1}));
  EXPECT_NE(w.t.sound->PlayedSounds().back().path.find("button2.wav"), std::string::npos);
  Click(finder->Button("MonthPrev"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1916, 1, 1}));
  Click(finder->Button("Nexxt"));
  Click(finder->Button("Prev"));
  EXPECT_EQ(finder->BrowsedDay(), (Day{1916, 1, 1}));
}

// The browser's slot labels look each aircraft up in the nation's aircraft file: a computer-only
// type is red with its note though installed, a type the file does not hold is red without a note,
// and an aircraft that is not installed says so.
TEST_F(FinderScreenTest, TheBrowsersSlotsTellComputerOnlyAndUnknownAircraft) {
  BrowseFourteen("Mystery", "BE2", "Strutter");
  ASSERT_EQ(finder->SquadronName->text(), "No. 14 Squadron");
  EXPECT_EQ(finder->AircraftLabels[0]->text(), "Mystery display");
  EXPECT_EQ(finder->AircraftLabels[1]->text(), "BE2 display ... Craft Not Available Yet AI Only....");
  EXPECT_EQ(finder->AircraftLabels[2]->text(), "Strutter display ... Craft Not Available Yet ....");
  for (QLabel* label : finder->AircraftLabels)
    EXPECT_TRUE(label->styleSheet().contains("192, 0, 0")) << label->text().toStdString();
  // None of them can be flown, so the squadron cannot be joined on that day.
  Click(finder->Button("Proceed"));
  EXPECT_EQ(proceeded, 0);
}

// A computer-only type in the highest slot leaves the new pilot the next slot down.
TEST_F(FinderScreenTest, ProceedPassesOverAComputerOnlySlot) {
  BrowseFourteen("SE5", "Camel", "BE2");
  Click(finder->Button("Proceed"));
  ASSERT_EQ(proceeded, 1);
  EXPECT_EQ(vars.View().PlayerCraftSlot, 2);
  EXPECT_EQ(vars.View().GSlotReserveCraftNames[3], "Invalid");
  EXPECT_EQ(vars.View().GSlotReserveCraftNames[2], "Camel");
}

// The description names the period's role, attitude, morale and status.
TEST_F(FinderScreenTest, TheBrowsersDescriptionGivesThePeriodsRole) {
  Click(finder->Button("ManualEnlist"));
  EXPECT_EQ(finder->Description->text(),
            " Role : Fighter Pilot\n Attitude : Offensive patrols\n Morale : Average\n Status : Average");
  Choose(finder->ServiceList, "Recce/Bomber");
  Browse(*finder, "2Sqn");  // a bomber squadron whose activities are "CAP,Reccy"
  EXPECT_EQ(finder->Description->text(),
            " Role : Recon Pilot\n Attitude : Offensive patrols\n Morale : Average\n Status : Average");
}

// The browser's lists: the service list picks the role's squadrons, the month and year lists move
// within the squadron's service, the aircraft search narrows the squadrons; the notes page opens
// from its labels with the machines or the aces and closes from the others and the day steps.
TEST_F(FinderScreenTest, TheBrowsersListsAndNotesPage) {
  // 2Sqn's ace A2 is alive until 1 June 1917; 4Sqn's A4 fell in 1916; A9 has no date of death.
  auto ace = [](const char* key, const char* first, const char* last, const char* day, const char* month,
                const char* year) {
    return std::vector<std::string>{key,    first,  last,   "0",    "x",    "Null", day,    month,     year,
                                    "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Captain", "EOR"};
  };
  std::vector<std::string> aces{"3", "18"};
  for (const auto& rec :
       {ace("A2", "Albert", "Ball", "1", "6", "1917"), ace("A4", "Lanoe", "Hawker", "2", "2", "1916"),
        ace("A9", "Nobody", "Known", "xx", "xx", "xx")})
    aces.insert(aces.end(), rec.begin(), rec.end());
  aces.push_back("EOF");
  w.File("BritainAces.txt", finder_world::Crlf(aces));
  drav::startup::StartupFieldsByHand(w.t.G()).GEnglandRegionOn = -1;
  finder->Open();

  Click(finder->Button("ManualEnlist"));
  ASSERT_EQ(finder->ServiceList->count(), 3);
  Choose(finder->ServiceList, "Home Defence");  // the generated home defence list is empty
  ASSERT_EQ(finder->SquadronsList->count(), 1);
  EXPECT_EQ(finder->SquadronsList->item(0)->text(), "None In This Phase");
  EXPECT_EQ(finder->SquadronsList->item(0)->flags(), Qt::NoItemFlags);
  Choose(finder->ServiceList, "Recce/Bomber");
  Browse(*finder, "2Sqn");  // 1 February 1917 to 31 January 1918
  const auto texts = [](QComboBox* box) {
    QStringList t;
    for (int k = 0; k < box->count(); ++k) t << box->itemText(k);
    return t.join(",");
  };
  EXPECT_EQ(texts(finder->Year), "1917,1918");
  EXPECT_EQ(texts(finder->Month), "2,3,4,5,6,7,8,9,10,11,12");
  Choose(finder->Month, "4");
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 4, 1}));
  EXPECT_EQ(finder->CurrentDate->text(), "1 April");
  EXPECT_EQ(finder->Season->text(), "Spring");
  EXPECT_EQ(finder->AcesList->text(), "Top Aces: \r\nCaptain Albert Ball\r\n  \r\n  \r\n");
  Click(finder->Button("Prev"));
  Choose(finder->Month, "4");  // from 31 March: the day April has
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 4, 30}));
  Choose(finder->Month, "5");
  Choose(finder->Year, "1918");  // May lies after the service's last month
  EXPECT_EQ(finder->BrowsedDay(), (Day{1918, 1, 30}));
  EXPECT_EQ(texts(finder->Month), "1");
  EXPECT_EQ(finder->CurrentYear->text(), "Year: 1918");
  EXPECT_EQ(finder->AcesList->text(), "No Aces");
  Choose(finder->Year, "1917");  // January lies before the first month
  EXPECT_EQ(finder->BrowsedDay(), (Day{1917, 2, 28}));
  EXPECT_EQ(texts(finder->Month), "2,3,4,5,6,7,8,9,10,11,12");

  // The notes page.
  EXPECT_EQ(finder->Timeline->text(), "DH4 display ; Camel display ; SE5 display");
  QTest::mouseClick(finder->Timeline, Qt::LeftButton);
  ASSERT_TRUE(finder->NotesPage->isVisible());
  EXPECT_EQ(
      finder->NotesText->text(),
      "Machines used for entire Operational Period:\r\nDH4 display\r\nCamel display\r\nSE5 display\r\n");
  const auto sounds = w.t.sound->PlayedSounds().size();
  QTest::mouseClick(finder->Timeline, Qt::LeftButton);  // already shown: nothing
  EXPECT_EQ(w.t.sound->PlayedSounds().size(), sounds);
  QTest::mouseClick(finder->AcesList, Qt::LeftButton);
  EXPECT_EQ(finder->NotesShown(), SquadronFinder::Notes::kAces);
  EXPECT_EQ(finder->NotesText->text(),
            "Aces in Squadron for current period: \r\n\r\nCaptain Albert Ball\r\n");
  Click(finder->Button("YearFwd"));  // the year steps leave the page
  EXPECT_TRUE(finder->NotesPage->isVisible());
  QTest::mouseClick(finder->Description, Qt::LeftButton);
  EXPECT_FALSE(finder->NotesPage->isVisible());
  Click(finder->Button("SquadDetails"));
  EXPECT_EQ(finder->NotesShown(), SquadronFinder::Notes::kMachines);
  Click(finder->Button("Nexxt"));  // a day step closes it
  EXPECT_FALSE(finder->NotesPage->isVisible());
  Click(finder->Button("SquadDetails"));
  Click(finder->Button("NotesClose"));
  EXPECT_FALSE(finder->NotesPage->isVisible());

  // 4Sqn flies DH4 and Camel; its ace fell before it formed.
  Browse(*finder, "4Sqn");
  EXPECT_EQ(finder->AcesList->text(), "No Aces");
  // The aircraft search: every model of the nation's file; a model no history names lists none.
  Choose(finder->SearchList1, "Aircraft");
  ASSERT_TRUE(finder->SearchList2->isVisible());
  EXPECT_EQ(texts(finder->SearchList2), "SE5,BE2,Camel,Strutter,DH4");
  Choose(finder->SearchList2, "DH4");
  EXPECT_EQ(finder->SquadronsList->count(), 6);
  Choose(finder->SearchList2, "BE2");
  EXPECT_EQ(finder->SquadronsList->item(0)->text(), "None In This Phase");
  Choose(finder->ServiceList, "Recce/Bomber");  // a service change keeps the aircraft search
  EXPECT_TRUE(finder->SearchList2->isVisible());
  EXPECT_EQ(finder->SearchList2->currentText(), "SE5");
  EXPECT_EQ(finder->SquadronsList->count(), 5);  // 6Sqn's third slot is no S.E.5
  Choose(finder->SearchList1, "Nothing");
  EXPECT_FALSE(finder->SearchList2->isVisible());
  EXPECT_EQ(finder->SquadronsList->count(), 6);

  // The nation list: another nation's services and squadrons (none in the generated world).
  Choose(finder->NationsList, "France");
  EXPECT_EQ(texts(finder->ServiceList), "Fighter,Recce/Bomber");
  EXPECT_EQ(finder->Criteria().nation, "France");
  EXPECT_EQ(w.t.dialogs->Last().text,
            w.t.G().Shell().GCampaignDataPath + "FranceFighterSquadrons.txt Total Records: .");
  EXPECT_EQ(finder->SquadronName->text(), "No. 2 Squadron");  // the former squadron stays
}

// The browser's emblem: the record's own picture, else the nation's blank; with neither, the warning
// once and the former picture stays.
TEST_F(FinderScreenTest, TheBrowsersEmblemFallsBackToTheNationsBlank) {
  w.Picture("Squadrons/1Sqn.bmp", 15, 17, Qt::red);
  std::filesystem::remove(w.Real("Squadrons/3Sqn.bmp"));
  std::filesystem::remove(w.Real("Squadrons/5Sqn.bmp"));
  w.File("BritainAces.txt", finder_world::Crlf({"0", "18", "EOF"}));
  finder->Open();
  Click(finder->Button("ManualEnlist"));
  const auto shown = [this] { return QColor(finder->BrowserEmblem->pixmap().toImage().pixel(2, 2)); };
  EXPECT_EQ(shown(), QColor(Qt::red));
  const auto boxes = w.t.dialogs->Shown().size();
  Browse(*finder, "3Sqn");
  ASSERT_EQ(w.t.dialogs->Shown().size(), boxes + 1);
  EXPECT_EQ(w.t.dialogs->Last().text, " Warning Emblem file not found in " + w.Real("Squadrons").string());
  EXPECT_EQ(shown(), QColor(Qt::red));
  Click(finder->Button("Nexxt"));  // told once
  EXPECT_EQ(w.t.dialogs->Shown().size(), boxes + 1);
  w.Picture("Squadrons/Britainblank.bmp", 15, 17, Qt::blue);
  Browse(*finder, "5Sqn");
  EXPECT_EQ(shown(), QColor(Qt::blue));
}

// A missing aces file is told with its three boxes once for the squadron chosen, not at each step.
TEST_F(FinderScreenTest, AMissingAcesFileIsToldOncePerSquadron) {
  std::filesystem::remove(w.Real("BritainAces.txt"));
  Click(finder->Button("ManualEnlist"));
  const auto boxes = w.t.dialogs->Shown().size();
  Browse(*finder, "3Sqn");
  ASSERT_EQ(w.t.dialogs->Shown().size(), boxes + 3);
  EXPECT_EQ(w.t.dialogs->Shown()[boxes].text, "Aces Data File Error EOR Check =   Ace Record Number 0");
  for (int k = 0; k < 3; ++k) Click(finder->Button("Nexxt"));
  EXPECT_EQ(w.t.dialogs->Shown().size(), boxes + 3);
  EXPECT_EQ(finder->AcesList->text(), "");
}

// The panel's nine squadron columns: the fighter block, the recce and bomber block ("None" when
// empty) and Britain's home defence block, each from the top of a column while they fit so, every
// column's lines whole inside it; a list longer than the columns hold counts those left out; a list
// that cannot be read leaves them empty.
TEST_F(FinderScreenTest, TheSquadronColumnsOfTheNation) {
  const auto lines = [](const QLabel* l) {
    return l->text().isEmpty() ? QStringList{} : l->text().split('\n');
  };
  const auto all = [&] {
    QStringList shown;
    for (const QLabel* l : finder->SquadList) {
      const QFontMetrics fm(l->font());
      const QStringList column = lines(l);
      EXPECT_LE(column.size() * fm.lineSpacing(), l->height()) << l->text().toStdString();
      for (const QString& line : column) {
        EXPECT_LE(fm.horizontalAdvance(line), l->width()) << line.toStdString();
        if (!line.isEmpty()) shown += line;
      }
    }
    return shown;
  };
  // Britain: of 6 fighters and 6 bombers those that served in the panel's year, and the empty home
  // defence list, a column each.
  ASSERT_EQ(finder->Criteria().year, 1916);
  EXPECT_EQ(all(), (QStringList{"Fighter Squadrons", "1Sqn", "7Sqn", "Recce/Bomber", "Squadrons", "4Sqn",
                                "10Sqn", "Home Defence", "Squadrons"}))
      << finder->SquadList[0]->text().toStdString();
  EXPECT_EQ(lines(finder->SquadList[0]).value(0), "Fighter Squadrons");
  EXPECT_EQ(lines(finder->SquadList[1]).value(0), "Recce/Bomber");
  EXPECT_EQ(lines(finder->SquadList[2]).value(0), "Home Defence");
  YearTo(1917);
  EXPECT_EQ(all(), (QStringList{"Fighter Squadrons", "5Sqn", "7Sqn", "11Sqn", "Recce/Bomber", "Squadrons",
                                "2Sqn", "4Sqn", "8Sqn", "10Sqn", "Home Defence", "Squadrons"}));

  // Belgium: 25 fighters run on over the columns, the bombers' "None" from the next.
  std::vector<std::string> many;
  for (int i = 1; i <= 25; ++i) many.push_back("B" + std::to_string(i));
  finder_world::WriteList(w.Real(""), "BelgiumFighterSquadrons.txt", many);
  finder_world::WriteList(w.Real(""), "BelgiumBomberSquadrons.txt", {});
  while (finder->Criteria().nation != "Belgium") Click(finder->Button("NationChange"));
  QStringList shown = all();
  ASSERT_EQ(shown.size(), 1 + 25 + 3);
  EXPECT_EQ(shown.mid(24, 5), (QStringList{"B24", "B25", "Recce/Bomber", "Squadrons", "None"}));
  std::size_t bombers = 0;
  while (bombers < 9 && !finder->SquadList[bombers]->text().startsWith("Recce")) ++bombers;
  ASSERT_LT(bombers, 9u);
  EXPECT_GT(bombers, 1u);
  EXPECT_TRUE(lines(finder->SquadList[bombers - 1]).contains("B25"));

  // More than the nine columns hold: they run one after another and the last line counts the rest.
  many.clear();
  for (int i = 1; i <= 200; ++i) many.push_back("B" + std::to_string(i));
  finder_world::WriteList(w.Real(""), "BelgiumFighterSquadrons.txt", many);
  finder->Open();
  while (finder->Criteria().nation != "Belgium") Click(finder->Button("NationChange"));
  shown = all();
  ASSERT_FALSE(shown.isEmpty());
  const int named = static_cast<int>(shown.size()) - 2;  // the heading and the count
  EXPECT_EQ(shown.back(), QString("+ %1 more").arg(200 - named));
  EXPECT_EQ(shown[named], QString("B%1").arg(named));

  // France has no lists in this world.
  finder->Open();
  while (finder->Criteria().nation != "France") Click(finder->Button("NationChange"));
  EXPECT_EQ(finder->SquadList[0]->text(), "");
  EXPECT_EQ(w.t.dialogs->Last().text,
            w.t.G().Shell().GCampaignDataPath + "FranceFighterSquadrons.txt Total Records: .");
}

// The browser with the period map: the map of the browsed day's period, centred on the home field
// that the period's airfields file places.
TEST_F(FinderScreenTest, TheMapCentresOnTheHomeFieldOfThePeriod) {
  w.t.G().SetSceneryStore("C:\\Store");
  w.scratch.Write("Store/Period/1917/targets/EntenteAirfieldsMarne.txt",
                  finder_world::Crlf({"2", "5", "x", "Other", "N50*0'0", "E2*0'0", "EOR", "x", "Field2",
                                      "N49*30'0", "E3*30'0", "EOR"}));
  std::filesystem::create_directories(w.scratch.Path() / "Store/Period/1917/map");
  QImage picture(814, 812, QImage::Format_RGB32);
  picture.fill(Qt::darkYellow);
  picture.save(
      QString::fromStdString((w.scratch.Path() / "Store/Period/1917/map/map_background.jpg").string()),
      "JPG");
  w.Picture("Sprites/BritainAirfield.bmp", 16, 16, Qt::red);

  auto [finderWithMap, map] = BrowseTheSecondOnItsMap();
  SquadronFinder& browser = *finderWithMap;
  EXPECT_EQ(map->MapPicture(), "C:\\Store\\Period\\1917\\map\\map_background.jpg");
  EXPECT_TRUE(map->View().MapImage());
  EXPECT_FALSE(browser.MapStandIn->isVisible());
  ASSERT_TRUE(map->HomeField());
  std::string lat = "N49*30'0", lon = "E3*30'0";
  const maps::MapPoint expected = maps::LatLonToMapXY(lat, lon);
  EXPECT_DOUBLE_EQ(map->HomeField()->x, expected.x);
  EXPECT_DOUBLE_EQ(map->HomeField()->y, expected.y);
  EXPECT_DOUBLE_EQ(map->View().Geometry().CentreX, expected.x);
  EXPECT_DOUBLE_EQ(map->View().Geometry().CentreY, expected.y);
  // The sprite sits on the field with the yellow dot on its middle, the field's name above it.
  const QImage& shown = map->View().RenderBuffer();
  const QPointF at = map->View().Geometry().RenderPos(expected.x, expected.y);
  EXPECT_EQ(QColor(shown.pixel(at.toPoint())), QColor(Qt::yellow));
  EXPECT_EQ(QColor(shown.pixel((at + QPointF(5, 5)).toPoint())), QColor(Qt::red));
  bool named = false;
  for (int x = -24; x < 24 && !named; ++x)
    for (int y = -34; y < -20 && !named; ++y)
      named = QColor(shown.pixel((at + QPointF(x, y)).toPoint())) == QColor(0, 0, 0);
  EXPECT_TRUE(named);
  // A day step keeps the zoom the player chose and centres on the field again.
  Click(browser.Button("ZoomIn"));
  const auto chosen = map->View().Geometry().ZoomPercent;
  Click(browser.Button("Nexxt"));
  EXPECT_EQ(map->View().Geometry().ZoomPercent, chosen);
  EXPECT_DOUBLE_EQ(map->View().Geometry().CentreX, expected.x);

  // The map's controls: a zoom step, a pan away and the centring back on the home field.
  const auto zoom = map->View().Geometry().ZoomPercent;
  Click(browser.Button("ZoomIn"));
  EXPECT_GT(map->View().Geometry().ZoomPercent, zoom);
  const float panX = map->View().Geometry().PanX;
  Click(browser.Button("cmdPan1"));
  EXPECT_GT(map->View().Geometry().PanX, panX);
  Click(browser.Button("Centre"));
  EXPECT_DOUBLE_EQ(map->View().Geometry().CentreX, expected.x);
  browser.chkHigh->setChecked(true);
  EXPECT_TRUE(map->View().Smooth());

  // June 1917 lies in the next map period, whose picture this installation lacks.
  while (browser.BrowsedDay() < Day{1917, 6, 1}) Click(browser.Button("Nexxt"));
  EXPECT_EQ(map->MapPicture(), "C:\\Store\\Period\\1917+6\\map\\map_background.jpg");
  EXPECT_EQ(w.t.dialogs->Last().text,
            "VRTSquadHistory Load Map File Error - " +
                (w.scratch.Path() / "Store/Period/1917+6/map/map_background.jpg").string());
}

// A browsed squadron whose home field its period's airfields lack is told once, not at every day
// step within that period.
TEST_F(FinderScreenTest, TheBrowserTellsAMissingHomeFieldOnce) {
  w.t.G().SetSceneryStore("C:\\Store");
  w.scratch.Write("Store/Period/1917/targets/EntenteAirfieldsMarne.txt",
                  finder_world::Crlf({"1", "5", "x", "Other", "N50*0'0", "E2*0'0", "EOR"}));
  auto [finderWithMap, map] = BrowseTheSecondOnItsMap();
  SquadronFinder& browser = *finderWithMap;
  Click(browser.Button("Nexxt"));
  EXPECT_FALSE(map->HomeField());
  const std::string told =
      "HomeField Not Found! C:\\Store\\Period\\1917\\targets\\EntenteAirfieldsMarne.txt Field2";
  const std::vector<std::string> shown = w.t.dialogs->Texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), told), 1) << ::testing::PrintToString(shown);
  const std::vector<std::string>& log = w.t.log->lines;
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "!! This Field: C:\\Store\\Period\\1917\\targets\\EntenteAirfieldsMarne.txt Field2"),
            1);
}

// At both screen sizes the finder fills the screen and every picture place shows a picture.
TEST(FinderGrabTest, GrabsShowThePictures) {
  for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    FormsWorld w;
    forms::SetScreenMetrics(w.t.G(), size.width(), size.height());
    finder_world::Generate(w.Real(""), 2);
    w.Picture("Nations/BritainPanel.bmp", 64, 48, Qt::darkRed);
    w.Picture("Nations/RandomRegionMap.bmp", 40, 40);
    pilots::EnlistmentVars vars;
    SquadronFinder finder(w.t.ctx, vars, FinderStateOf(w.t.G()), nullptr);
    finder.Open();
    finder.show();
    EXPECT_EQ(size, finder.size());
    const QImage shot = finder.grab().toImage();
    EXPECT_EQ(size, shot.size());
    EXPECT_TRUE(HasPicture(finder.Panel));
    EXPECT_TRUE(HasPicture(finder.RegionMapDisplay));
    const QRect r = finder.RegionMapDisplay->geometry();
    EXPECT_EQ(QColor(Qt::darkGreen), shot.pixelColor(r.center()));
  }
}

// The sample world at both screen sizes: the criteria panel, the confirmation sheet of an offer and
// the history browser on its period map each fill the screen with their pictures.
TEST(FinderGrabTest, GrabsOfEachScreenAtBothScreenSizes) {
  for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    FormsWorld w;
    LayOutSampleWorld(w.Real(""));
    const fs::path built = fs::path(DRAV_BINARY_DIR) / "data";
    w.t.ctx.files.Resolver().AddMapping("S:\\", built / "DRAVScenery");
    fs::copy(built / "JDXWW1 Brellmoor/Campaigns/CampaignData/Sprites", w.Real("Sprites"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto& g = w.t.G();
    g.SetSceneryStore("S:");
    forms::SetScreenMetrics(g, size.width(), size.height());
    const auto models = AircraftModels(w.t.ctx, "Britain");
    g.ForgetInstalledCraft();
    for (const auto& model : models) g.AddInstalledCraft(model);
    w.t.ctx.random.Randomize(7);
    pilots::EnlistmentVars vars;
    auto owned =
        std::make_unique<FinderPeriodMap>(w.t.ctx, maps::MapViewState{w.t.G(), w.t.G(), w.t.G()}, w.t.G());
    FinderPeriodMap* periodMap = owned.get();
    SquadronFinder finder(w.t.ctx, vars, FinderStateOf(w.t.G()), std::move(owned));
    finder.Open();
    finder.show();
    const auto shot = [&](const char* name) {
      const QImage image = finder.grab().toImage();
      EXPECT_EQ(size, image.size()) << name;
      if (std::getenv("DRAV_SHOTS")) image.save(QString("/tmp/finder-%1-%2.png").arg(name).arg(size.width()));
      return image;
    };
    ASSERT_EQ(size, finder.size());
    const QImage panel = shot("panel");
    EXPECT_TRUE(HasPicture(finder.Panel));
    EXPECT_TRUE(HasPicture(finder.RegionMapDisplay));
    EXPECT_TRUE(finder.SquadList[0]->text().contains("20Sqn")) << finder.SquadList[0]->text().toStdString();
    // The squadron columns start below the panel picture's frame, so their first line is whole.
    const QImage art = finder.Panel->pixmap().toImage().scaled(finder.Panel->size());
    const int x = finder.SquadList[0]->x() + 2;
    int frameEnd = 0;
    while (frameEnd < art.height() && art.pixelColor(x, frameEnd) == art.pixelColor(x, 0)) ++frameEnd;
    EXPECT_GE(finder.SquadList[0]->y(), frameEnd);

    while (finder.Criteria().year < 1917) Click(finder.Button("EnlistYearIncrement"));
    Click(finder.Button("Enlist"));
    for (int k = 0; k < 20000 && finder.Search().Current() == SquadronSearch::State::kSearching; ++k)
      QApplication::processEvents();
    ASSERT_TRUE(finder.Confirm->isVisible());
    shot("offer");
    for (QLabel* l : {finder.ConfirmBackground, finder.ConfirmEmblem, finder.Profiles[0]})
      EXPECT_TRUE(HasPicture(l)) << l->objectName().toStdString();
    Click(finder.Button("Quit"));

    Click(finder.Button("ManualEnlist"));
    Browse(finder, "56Sqn");
    Choose(finder.Year, "1917");
    Choose(finder.Month, "8");
    QTest::mouseClick(finder.AcesList, Qt::LeftButton);
    const QImage browser = shot("browser");
    EXPECT_TRUE(HasPicture(finder.BrowserEmblem));
    EXPECT_TRUE(finder.NotesPage->isVisible());
    // The period map, not the dark board, fills the middle of the map place.
    QWidget* map = finder.findChild<QWidget*>("MapPicture");
    ASSERT_TRUE(map);
    const QColor middle(browser.pixel(map->mapTo(&finder, map->rect().center())));
    EXPECT_NE(middle, QColor(24, 20, 16));
    EXPECT_GT(middle.red() + middle.green() + middle.blue(), 200);
    ASSERT_TRUE(periodMap->HomeField());
    EXPECT_DOUBLE_EQ(periodMap->View().Geometry().CentreX, periodMap->HomeField()->x);
    EXPECT_DOUBLE_EQ(periodMap->View().Geometry().CentreY, periodMap->HomeField()->y);
    // The field's and the squadron's names, each readable: clear of each other and of the map's own
    // names of the towns near Estree Blanche, at the zoom the map opens at and zoomed out.
    for (const char* zoom : {"", "ZoomOut", "ZoomOut"}) {
      if (*zoom) Click(finder.Button(zoom));
      const std::vector<maps::PlacedLabel>& names = periodMap->DrawnNames();
      ASSERT_EQ(names.size(), 2u) << zoom;
      EXPECT_EQ(names[0].text, "Estree Blanche");
      EXPECT_FALSE(names[0].box.intersects(names[1].box)) << zoom;
      for (const QRectF& town : maptest::TownsNearEstreeBlanche(periodMap->View().Geometry()))
        for (const maps::PlacedLabel& n : names)
          EXPECT_FALSE(n.box.intersects(town)) << n.text.toStdString() << " " << zoom;
    }
  }
}

// The battle step: the built-in battles, then the order of battle's; a battle fixes the year,
// season and deployment and offers its own regions and roles; past the last the panel is back to no
// battle. An enlistment for a battle is dated on it.
TEST(FinderBattles, TheBattleStepAndAnEnlistmentForABattle) {
  FormsWorld w;
  finder_world::Generate(w.Real(""), 12);
  w.scratch.Write("Data/VRTWW1OOB.txt",
                  finder_world::OOBFile(
                      {{15, 6, 1917, "Messines", "N50*00'00.000,E2*02'00.000;N50*00'00.000,E2*02'00.000",
                        "Marne,Messines Ridge;Verdun,Wytschaete"}}));
  w.Picture("Battles/DefendEngland.bmp", 40, 40);
  auto& g = w.t.G();
  g.SetSceneryStore("C:\\Store");
  finder_world::WritePlaces(w.scratch.Path() / "Store", w.Real(""));
  g.ForgetInstalledCraft();
  for (const char* craft : {"SE5", "Camel", "DH4"}) g.AddInstalledCraft(craft);
  w.t.ctx.random.Randomize(5);
  pilots::EnlistmentVars vars;
  SquadronFinder finder(w.t.ctx, vars, FinderStateOf(w.t.G()), nullptr);
  finder.Open();
  finder.show();
  ASSERT_EQ(finder.Battles().battles.size(), 5u);
  EXPECT_EQ(finder.Battle->text(), "Battle: Any");
  EXPECT_FALSE(finder.BattleInfo->isVisible());

  Click(finder.Button("BattleChange"));
  EXPECT_EQ(finder.Battle->text(), "Defend England");
  EXPECT_TRUE(finder.BattleInfo->isVisible());
  EXPECT_TRUE(
      finder.BattleInfo->text().startsWith("1 January 1916\nDefend England\n\nDefend England against"));
  EXPECT_TRUE(finder.BattlePic->isVisible());
  EXPECT_EQ(finder.EnlistYear->text(), "1916");
  EXPECT_EQ(finder.EnlistSeason->text(), "Winter");
  EXPECT_EQ(finder.Region->text(), "Region: England");
  EXPECT_EQ(finder.Role->text(), "Role: Home Defence");
  EXPECT_FALSE(finder.Button("EnlistSeasonChange")->Offered());
  EXPECT_TRUE(finder.Button("EnlistYearIncrement")->Offered());  // battle 1's year may be stepped
  // The role step keeps to the battle's roles: a battle of one role keeps it.
  Click(finder.Button("RoleChange"));
  EXPECT_EQ(finder.Role->text(), "Role: Home Defence");
  EXPECT_EQ(finder.Criteria().role, "Home Defence");

  // A nation chosen in the browser: back on the panel the battle is applied again.
  Click(finder.Button("ManualEnlist"));
  Choose(finder.NationsList, "Germany");
  EXPECT_EQ(finder.Criteria().nation, "Germany");
  Click(finder.Button("Back"));
  EXPECT_TRUE(finder.EnlistSelection->isVisible());
  EXPECT_EQ(finder.Criteria().nation, "Britain");
  EXPECT_EQ(finder.EnlistYear->text(), "1916");
  EXPECT_EQ(finder.Region->text(), "Region: England");
  EXPECT_EQ(finder.Role->text(), "Role: Home Defence");
  // Battle 1's year buttons move the battle's own year, which the search dates it on, within 1916
  // to 1918.
  Click(finder.Button("EnlistYearIncrement"));
  EXPECT_EQ(finder.EnlistYear->text(), "1917");
  ASSERT_TRUE(finder.Criteria().battle);
  EXPECT_EQ(finder.Criteria().battle->year, 1917);
  EXPECT_EQ(finder.Battles().battles.front().year, 1917);
  Click(finder.Button("EnlistYearDecrement"));
  Click(finder.Button("EnlistYearDecrement"));
  EXPECT_EQ(finder.EnlistYear->text(), "1916");
  EXPECT_EQ(finder.Criteria().battle->year, 1916);

  Click(finder.Button("BattleChange"));
  EXPECT_EQ(finder.Nation->text(), "Fly for the German Luftstreitkrafte");
  EXPECT_EQ(finder.Role->text(), "Role: Bomber");
  EXPECT_FALSE(finder.Button("EnlistYearIncrement")->Offered());
  EXPECT_FALSE(finder.BattlePic->isVisible());  // no picture of this battle
  const QString battleCraft = finder.AircraftSpecific->text();
  EXPECT_NE(battleCraft, "Aircraft: Any");
  Click(finder.Button("RoleChange"));
  EXPECT_EQ(finder.Role->text(), "Role: Bomber");
  EXPECT_EQ(finder.AircraftSpecific->text(), battleCraft);  // the battle's own aircraft stay offered
  Click(finder.Button("BattleChange"));
  EXPECT_EQ(finder.Role->text(), "Role: Random");
  for (const char* role : {"Role: Fighter", "Role: Recce/Bomber", "Role: Random"}) {
    Click(finder.Button("RoleChange"));
    EXPECT_EQ(finder.Role->text(), role);
  }
  EXPECT_TRUE(finder.Button("RegionChange")->Offered());  // three regions
  EXPECT_EQ(finder.Criteria().nation, "Britain");
  Click(finder.Button("RegionChange"));
  EXPECT_EQ(finder.Region->text(), "Region: Marne");
  // The Marne is the second region, France the battle's second nation.
  EXPECT_EQ(finder.Nation->text(), "Fly for France's Aeronautique Militaire");
  EXPECT_EQ(finder.Criteria().region, "Marne");
  EXPECT_EQ(finder.EnlistYear->text(), "1916");
  Click(finder.Button("RegionChange"));
  EXPECT_EQ(finder.Region->text(), "Region: Verdun");
  EXPECT_EQ(finder.Criteria().nation, "France");
  Click(finder.Button("BattleChange"));
  Click(finder.Button("BattleChange"));
  EXPECT_EQ(finder.Battle->text(), "Messines");
  EXPECT_EQ(finder.Region->text(), "Region: Marne");
  EXPECT_EQ(finder.EnlistSeason->text(), "Spring");

  Click(finder.Button("Enlist"));
  for (int k = 0; k < 20000 && finder.Search().Current() == SquadronSearch::State::kSearching; ++k)
    QApplication::processEvents();
  ASSERT_TRUE(finder.Confirm->isVisible());
  const FoundSquadron& f = finder.Search().Found();
  EXPECT_EQ((Day{f.year, f.month, f.day}), (Day{1917, 6, 15}));
  EXPECT_EQ(f.region, "Marne");
  EXPECT_EQ(finder.Info->text(), "Location: 0 miles from the Messines Ridge");
  Click(finder.Button("Quit"));

  Click(finder.Button("BattleChange"));
  EXPECT_EQ(finder.Battle->text(), "Battle: Any");
  EXPECT_FALSE(finder.BattleInfo->isVisible());
  EXPECT_TRUE(finder.Button("EnlistSeasonChange")->Offered());

  // The right or middle button leaves a battle and resets what it fixed; the left one past the last
  // battle kept it.
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    Click(finder.Button("BattleChange"));
    ASSERT_EQ(finder.Battle->text(), "Defend England");
    ClickWith(finder.Button("BattleChange"), button);
    EXPECT_EQ(finder.Battle->text(), "Battle : Any");
    EXPECT_FALSE(finder.Criteria().battle.has_value());
    EXPECT_FALSE(finder.BattleInfo->isVisible());
    EXPECT_FALSE(finder.BattlePic->isVisible());
    EXPECT_EQ(finder.Role->text(), "Role: Random");
    EXPECT_EQ(finder.Criteria().role, "Random");
    EXPECT_EQ(finder.Region->text(), "Region: Random");
    EXPECT_EQ(finder.Criteria().region, "Random");
    EXPECT_EQ(finder.EnlistSeason->text(), "Any Season");
    EXPECT_EQ(finder.Criteria().season, "Any Season");
    EXPECT_EQ(finder.AircraftSpecific->text(), "Aircraft: Any");
    EXPECT_EQ(finder.EnlistYear->text(), "1916");  // the year stays the battle's
    EXPECT_TRUE(finder.Button("EnlistSeasonChange")->Offered());
    EXPECT_TRUE(finder.Button("RegionChange")->Offered());
  }
}

// The aircraft criterion through the panel's own controls: none in service, the list by year and
// role, the chosen aircraft reaching the search, the profile and its data sheet, and back to any.
TEST_F(FinderScreenTest, TheAircraftChoiceFollowsYearAndRoleAndNarrowsTheSearch) {
  std::vector<std::string> sheets;
  finder->showAircraftSheet = [&](const std::string& nation, const std::string& model) {
    sheets.push_back(nation + "/" + model);
  };
  const auto listed = [this] {
    std::vector<std::string> names;
    for (int k = 0; k < finder->AircraftList->count(); ++k)
      names.push_back(finder->AircraftList->itemText(k).toStdString());
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: Any");
  EXPECT_FALSE(finder->AircraftList->isVisible());
  ASSERT_EQ(finder->Criteria().year, 1916);  // the world's first year
  Click(finder->Button("RoleChange"));
  Click(finder->Button("RoleChange"));
  ASSERT_EQ(finder->Criteria().role, "Recce/Bomber");
  Click(finder->Button("AircraftChange"));  // 1916: no bomber a player flies
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: None Available of Current Type");
  EXPECT_FALSE(finder->AircraftList->isVisible());
  EXPECT_FALSE(finder->SpecificCraftProfile->isVisible());

  Click(finder->Button("RoleChange"));  // Random
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: Any");
  Click(finder->Button("AircraftChange"));
  EXPECT_EQ(listed(), (Names{"S.E.5", "Sopwith Strutter"}));
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: S.E.5");
  EXPECT_EQ(finder->Criteria().craft, "SE5");
  EXPECT_TRUE(finder->AircraftList->isVisible());
  ASSERT_TRUE(finder->SpecificCraftProfile->isVisible());
  EXPECT_EQ(finder->SpecificCraftProfile->pixmap().toImage().pixelColor(1, 1), QColor(Qt::darkGreen));

  // A year step keeps the specific choice on the new list's first aircraft.
  Click(finder->Button("EnlistYearIncrement"));
  EXPECT_EQ(listed(), (Names{"S.E.5", "Sopwith Camel", "Airco D.H.4"}));
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: S.E.5");
  finder->AircraftList->setCurrentIndex(2);
  emit finder->AircraftList->activated(2);
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: Airco D.H.4");
  EXPECT_EQ(finder->Criteria().craft, "DH4");
  EXPECT_EQ(finder->Criteria().role, "Bomber");
  EXPECT_EQ(finder->SpecificCraftProfile->pixmap().toImage().pixelColor(1, 1), QColor(Qt::gray));  // blank
  QTest::mouseClick(finder->SpecificCraftProfile, Qt::LeftButton);
  EXPECT_EQ(sheets, (Names{"Britain/DH4"}));

  // Only squadrons that fly the chosen aircraft are offered.
  Click(finder->Button("Enlist"));
  RunSearch();
  ASSERT_TRUE(finder->Confirm->isVisible());
  const auto& models = finder->Search().Found().craftModels;
  EXPECT_NE(std::find(models.begin(), models.end(), "DH4"), models.end());
  Click(finder->Button("Quit"));

  Click(finder->Button("RoleChange"));  // Fighter
  EXPECT_EQ(listed(), (Names{"S.E.5", "Sopwith Camel"}));
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: S.E.5");
  Click(finder->Button("RoleChange"));  // Recce/Bomber
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: Airco D.H.4");
  Click(finder->Button("EnlistYearDecrement"));  // 1916: no bomber a player flies
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: None Available of Current Type");
  EXPECT_FALSE(finder->SpecificCraftProfile->isVisible());
  Click(finder->Button("RoleChange"));  // Random
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: Any");
  EXPECT_TRUE(finder->Criteria().craft.empty());

  Click(finder->Button("AircraftChange"));
  Click(finder->Button("AircraftChange"));
  EXPECT_EQ(finder->AircraftSpecific->text(), "Aircraft: Any");
  EXPECT_TRUE(finder->Criteria().craft.empty());
  EXPECT_EQ(finder->Criteria().role, "Random");
  EXPECT_FALSE(finder->AircraftList->isVisible());
  EXPECT_EQ(sheets.size(), 1u);  // the hidden profile opens nothing
}

// The browser's aircraft labels open the data sheet of their slot's aircraft, except a slot that
// repeats another or whose aircraft is not installed.
TEST_F(FinderScreenTest, TheBrowsersAircraftLabelsOpenTheirSlotsDataSheet) {
  std::vector<std::string> sheets;
  finder->showAircraftSheet = [&](const std::string&, const std::string& model) { sheets.push_back(model); };
  Click(finder->Button("ManualEnlist"));
  Browse(*finder, "1Sqn");  // SE5, Camel, SE5
  for (QLabel* label : finder->AircraftLabels) QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(sheets, (std::vector<std::string>{"Camel", "SE5"}));
  Choose(finder->ServiceList, "Recce/Bomber");
  Browse(*finder, "6Sqn");  // DH4, Camel, not installed
  sheets.clear();
  for (QLabel* label : finder->AircraftLabels) QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(sheets, (std::vector<std::string>{"DH4", "Camel"}));
}
