// The debrief notice, the results page and the reconnaissance page driven through their real
// widgets offscreen, and what each shows of the nation's pictures at two screen sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

#include "../shell/forms/FormsTestSupport.h"
#include "../shell/forms/ScreenCheck.h"
#include "ReturnedFlight.h"
#include "manager/aftermission/ClaimFormLogic.h"
#include "manager/aftermission/ResultsTable.h"
#include "manager/aftermission/VRTClaimForm.h"
#include "manager/aftermission/VRTMissionDebrief.h"
#include "manager/aftermission/VRTMissionDetails.h"
#include "manager/aftermission/VRTReconDetails.h"
#include "manager/app/ProgramJudged.h"
#include "manager/app/ScreenReads.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/forms/Screenstretch.h"
#include "support/EvaluationByHand.h"
#include "support/PlannerByHand.h"
#include "support/ShellByHand.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::aftermission {
namespace {

using sys::Key;

void Tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }

void Click(forms::PictureButton* b) {
  MoveOver(b->Unlit());
  QTest::mouseClick(b->LitFace(), Qt::LeftButton);
}

// Runs `drive` on the modal screen that the next exec opens.
void WhenModal(std::function<void(QWidget*)> drive) {
  QTimer::singleShot(0, [drive] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    drive(modal);
  });
}

// The colour at the middle of `w` in a grab of its window.
QColor Sampled(QWidget* window, QWidget* w) {
  const QImage shot = window->grab().toImage();
  return shot.pixelColor(w->mapTo(window, w->rect().center()));
}

struct Screens : ::testing::Test {
  FormsWorld w;
  evaluation::AircraftNames names{w.t.ctx};
  GlobalVars& g = w.t.G();
  Screens() {
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "20Sqn";
    SquadronFieldsByHand(g).GSquadronDisplayName = "No. 20 Squadron";
    SquadronFieldsByHand(g).GSquadronEmblem = "20Sqn.bmp";
    g.MakeActivePilot(1);
    drav::FlightUnitHandOver(g).Name("Flight");
    SquadronFieldsByHand(g).GPilotRoleTitle = "Recce Pilot";
    g.SetPlayerRank("Lt.");
    g.SetPlayerName("John", "Smith");
    SquadronFieldsByHand(g).GCraftSeats = "Two Seater";
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    // Each picture in a colour of its own, so that a sample names it.
    w.Picture("Nations/BritainCampaignDialogue.bmp", 64, 48, QColor(90, 60, 30));
    w.Picture("Nations/Controls/BritainAccept.bmp", 16, 16, QColor(0, 120, 0));
    w.Picture("Nations/Controls/BritainDetails.bmp", 16, 16, QColor(0, 0, 160));
    w.Picture("Nations/Controls/BritainDecline.bmp", 16, 16, QColor(160, 0, 0));
    w.Picture("Medals/AIMedalBackBlue.bmp", 32, 20, QColor(20, 30, 120));
    w.Picture("Medals/(Britain) Military Cross.bmp", 20, 30, QColor(200, 200, 200));
    w.Picture("Medals/(Britain) Military Cross and paper.jpg", 80, 64, QColor(230, 210, 170));
    w.Picture("Squadrons/20Sqn.bmp", 30, 30, QColor(10, 10, 10));
    w.Picture("Nations/Britain Reduced banner.jpg", 128, 8, QColor(30, 50, 140));
    w.Picture("Nations/BritainClaimForm.bmp", 80, 72, QColor(240, 228, 200));
    for (const char* stem : {"ClaimDesk", "ClaimBar", "ResultsBar", "ResultsBackground", "ReconBackground"})
      w.Picture(std::string("AfterMission/") + stem + ".bmp", 64, 48, QColor(40, 30, 20));
    for (const char* stem : {"ClaimExit", "Back", "Prev", "Next", "Claim", "Recon"}) {
      w.Picture(std::string("AfterMission/") + stem + ".bmp", 16, 8, QColor(70, 56, 38));
      w.Picture(std::string("AfterMission/") + stem + "Lit.bmp", 16, 8, QColor(225, 199, 128));
    }
    for (const char* plate :
         {"RPAirfieldgood", "RPAirfieldBlurred", "RPWrongLocation1Good", "RPWrongLocation2Good",
          "RPWrongLocation3Good", "RPWrongLocation4Good", "RPWrongLocation5Good"})
      w.Picture(std::string("Recon/Photos/") + plate + ".bmp", 20, 16, QColor(120, 120, 110));
    w.Picture("Recon/Notes/Note7.bmp", 20, 16, QColor(220, 220, 200));
  }
  std::unique_ptr<VRTMissionDebrief> Debrief(std::function<void()> showMissionDetails = [] {}) {
    return std::make_unique<VRTMissionDebrief>(w.t.ctx, NoticeState{w.t.G(), w.t.G(), w.t.G(), w.t.G()},
                                               std::move(showMissionDetails));
  }
  void Show(QWidget* screen) {
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  }
  // A recce flight's records as the outcomes give them: a note taken too low, an ordered drop 10 km
  // from its point, and `plates` plates of which the second is far from the target.
  static std::string ReconRecords(int plates = 3) {
    using namespace drav::testing;
    std::string records =
        ReconRecord("NoteTaken", Time(1, 1), 500) + ReconRecord("NotesDropped", "1:05", 100, kFarLat);
    for (int k = 1; k <= plates; ++k)
      records += ReconRecord("PhotoTaken", Time(1, 10 + k), 1500, k == 2 ? kFarLat : kTargetLat);
    return records;
  }
  // The recce flight read and judged by the evaluation, on draws that spoil none of its plates
  // unless `wanted` asks for others.
  void ReconFlight(const std::string& records = ReconRecords(),
                   drav::testing::ReconCounts counts = {1, 1, 3, 0},
                   std::function<bool(const EvaluationFields&)> wanted = {}) {
    SquadronFieldsByHand(g).GPlayerRole = "Recce";
    g.RestoreMissionType("Reconnaisance");
    planner::ByHand(g).GMissionTargetType = "airfields";
    planner::ByHand(g).GFlightsPlanned = -1;  // the bag's drop was ordered
    drav::testing::PlannedReconTarget(g, 1500);
    if (!wanted)
      wanted = [plates = static_cast<std::size_t>(counts.photos)](const EvaluationFields& j) {
        for (std::size_t k = 1; k <= plates; ++k)
          if (!drav::testing::Drew(j, k, {})) return false;
        return true;
      };
    judge.Lay(drav::testing::PlayerOutcomes(records, counts));
    judge.Evaluate(wanted);
  }
  drav::testing::FlightJudge judge{w.t, w.scratch};
};

TEST_F(Screens, TheDebriefNoticeShowsTheMedalAndItsAwardPaperUnderThePointer) {
  auto d = Debrief();
  d->DisplayData("SQUADRON DEBRIEF", "Your claims were confirmed.", "", "Military Cross", -1, "", 0);
  Show(d.get());
  EXPECT_TRUE(d->MedalPic->isVisible());
  EXPECT_TRUE(d->MedalBack->isVisible());
  EXPECT_FALSE(d->Picture1->isVisible());
  EXPECT_FALSE(d->Abort->isVisible());  // confirm mode 0: Accept and Details only
  EXPECT_TRUE(d->Details->isVisible());
  EXPECT_EQ(d->Medal1Desc->text(), "Military Cross");
  EXPECT_EQ(Sampled(d.get(), d->MedalPic), QColor(200, 200, 200));
  EXPECT_EQ(d->grab().toImage().pixelColor(200, 600),
            QColor(90, 60, 30));  // the frame where nothing covers it
  MoveOver(d->MedalPic);
  EXPECT_TRUE(d->MedalAwardImage->isVisible());
  EXPECT_EQ(Sampled(d.get(), d->MedalAwardImage), QColor(230, 210, 170));
  MoveOver(d->MedalBack);
  EXPECT_FALSE(d->MedalAwardImage->isVisible());
  MoveOver(d->Accept);
  EXPECT_TRUE(d->AcceptHighlight->isVisible());
  EXPECT_FALSE(d->DetailsHighlight->isVisible());
  EXPECT_TRUE(w.t.dialogs->Shown().empty());  // every picture was there
}

// The commander's notice of the claims' answer reads German for a German pilot: its heading, the
// answer in each of its forms and the medal's line, as the claims' judging words them.
TEST_F(Screens, AGermanPilotsClaimsNoticeReadsGerman) {
  g.SetPlayerNation("Germany");
  struct Case {
    const char* heading;
    std::string message;
    std::vector<const char*> german;
  };
  const Case cases[] = {
      {"SPECIAL STAFFEL Briefing From The Kommandant",
       " You are advised that a victory claim has now been confirmed! \r\nNote that 2 victory claims have "
       "been "
       "rejected due to lack of visual confirmation and or corroboration!\r\n You have been awarded a goblet "
       "for "
       "your actions!",
       {"SONDERMELDUNG AN DIE STAFFEL - GEZ. Kommandant", "Eine Abschussmeldung ist nun best\u00e4tigt!",
        "Beachten Sie: 2 Abschussmeldungen wurden", "erhalten Sie den Ehrenbecher!"}},
      {"SPECIAL STAFFEL Briefing From The Kommandant",
       " You are advised that one victory claim has been rejected due to lack of visual confirmation and or "
       "corroboration!\r\n",
       {"Ihnen wird mitgeteilt: Eine Abschussmeldung wurde mangels Augenzeugen"}},
      {"FINAL SPECIAL STAFFEL Briefing From The Kommandant",
       "The Great War has ended, here are your final claims results: \r\n You are advised that 3 claimed "
       "victories have now been confirmed!\r\n You have been awarded a medal for your actions!",
       {"LETZTE SONDERMELDUNG", "Der Gro\u00dfe Krieg ist zu Ende",
        "Ihnen wird mitgeteilt: 3 gemeldete Luftsiege", "werden Sie ausgezeichnet!"}},
  };
  for (const Case& c : cases) {
    auto d = Debrief();
    d->DisplayData(c.heading, c.message, "", "Null", -1, "", 0);
    const QString shown = d->Heading->text() + "\n" + d->Message->text();
    for (const char* german : c.german)
      EXPECT_TRUE(shown.contains(QString::fromUtf8(german))) << german << "\n" << shown.toStdString();
    for (const char* english : {"SPECIAL", "Briefing", "advised", "claim", "victor", "awarded", "Note"})
      EXPECT_FALSE(shown.contains(english)) << english << "\n" << shown.toStdString();
  }
}

TEST_F(Screens, EscapeDeclinesTheNoticeAndLeavesTheCancelAnswer) {
  struct Case {
    Key key;
    int16_t cancel;
  };
  for (const Case& c : {Case{Key::kEscape, -1}, Case{Key::kSpace, 0}}) {
    auto d = Debrief();
    d->DisplayData("Claims", "Confirmed", "", "Null", -1, "", -1);
    Show(d.get());
    EXPECT_TRUE(d->MedalBack->isVisible());
    EXPECT_FALSE(d->MedalPic->isVisible());
    g.SetCancelAnswer(false);
    w.t.keys->Tap(c.key);
    Tick(d->Timer1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(g.Screen().GResponseCancel, c.cancel);
    EXPECT_EQ(g.Startup().GDialogueDone, -1);
    EXPECT_EQ(g.Entry().GScenarioLaunched, 0);
  }
}

TEST_F(Screens, DetailsClosesTheNoticeAndThenOpensTheResultsPage) {
  int opened = 0;
  bool noticeGone = false;
  std::unique_ptr<VRTMissionDebrief> d;
  d = Debrief([&] {
    ++opened;
    noticeGone = !d->isVisible();
  });
  d->DisplayData("STAFFEL BERICHT", "Text", "", "", 0, "", 0);
  WhenModal([&](QWidget*) {
    MoveOver(d->Details);
    QTest::mouseClick(d->Details, Qt::LeftButton);
  });
  d->ShowModal();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(noticeGone);
  drav::ShellFieldsByHand(g).GWarEnded = -1;
  auto after = Debrief();
  after->DisplayData("SQUADRON DEBRIEF", "Text", "", "", 0, "", 0);
  after->show();
  EXPECT_FALSE(after->Details->isVisible());
}

TEST_F(Screens, TheResultsPageShowsTheCrewsAndItsClaimButtonOpensTheForm) {
  g.SetPlayerNation("Germany");
  SquadronFieldsByHand(g).GPlayerSquadron = "FFA6";
  SquadronFieldsByHand(g).GSquadronEmblem = "20Sqn.bmp";
  // The flight as the outcomes reader reads it: the player of the flight's B half and his ace,
  // killed, his machine down at the home field.
  judge.Lay(drav::testing::PlayerOutcomes(
      "", {}, 0, "FFA6-B", {},
      "\t<Pilot PilotFirstName=\"Karl\" PilotLastName=\"Braun (HA)\" AircraftType=\"RumplerC4\" "
      "SquadName=\"FFA6-B\" Directive=\"Patrol\" FinalStatus=\"LandedAtDestination\" "
      "LocationSOL=\"Friendly\" "
      "AirfieldName=\"EstreeBlanche\" RangeToSafety_km=\"0\" FuelRemaining_pct=\"20\" "
      "PilotDamage_pct=\"100\" "
      "AircraftDamage_pct=\"0\" MissionDuration=\"1:40\" aircraftDestroyedSummary=\"0\"/>\n"));
  judge.Read();
  ASSERT_EQ(g.Judgement().GOutcomeSquadHealthText[1], "Killed");
  drav::EvaluationFieldsByHand(g).GDebriefText = "A quiet patrol.";
  drav::EvaluationFieldsByHand(g).GClaimsAvailable = 1;
  w.Picture("Nations/Germany Reduced banner.jpg", 128, 8, QColor(20, 20, 20));
  w.Picture("Nations/GermanyClaimForm.bmp", 80, 72, QColor(240, 228, 200));
  w.scratch.Write("Install/campaigns/campaigndata/Britainspawnablecraft.txt", "0\r\n");
  drav::world::EnemyNationHandOver(g).Nation("Britain");
  VRTMissionDetails page(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedState(w.t.G()), names, true);
  int forms = 0;
  page.showClaimForm = [&](ClaimFormLogic& logic) {
    ++forms;
    VRTClaimForm form(w.t.ctx, w.t.G(), logic, &page);
    form.Fill();
    logic.PickCraft(1, 0);  // "Observation Balloon", the first of the fixed entries
    w.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
    form.show();
    Click(form.Exits);
  };
  Show(&page);
  // The flight's heading names the squadron in full in the crew's column, which narrows its type
  // for its longest line, never below the readable size; a line still too long wraps within its
  // row. The German pilot reads the program's words in German.
  EXPECT_EQ(page.Columns[kCrew]->text().simplified(),
            "No. 20 Squadron Flight Zwei.... Smith(Spieler) mit unbekanntem Beobachter Braun (HA)(Flg)");
  // Each crew member's cells stand level with his name: the player's, then his ace's.
  const QStringList crewLines = page.Columns[kCrew]->text().split('\n');
  const QStringList healthLines = page.Columns[kHealthPilot]->text().split('\n');
  ASSERT_EQ(healthLines.size(), crewLines.size());
  const auto firstWords = [](const QStringList& lines) {
    for (qsizetype k = 0; k < lines.size(); ++k)
      if (!lines[k].isEmpty()) return k;
    return qsizetype{-1};
  };
  const auto playerLine = std::find_if(crewLines.begin(), crewLines.end(),
                                       [](const QString& l) { return l.startsWith("Smith(Spieler)"); });
  ASSERT_NE(playerLine, crewLines.end());
  const qsizetype player = playerLine - crewLines.begin(), ace = crewLines.indexOf("Braun (HA)(Flg)");
  ASSERT_GT(ace, player);
  EXPECT_EQ(firstWords(healthLines), player);
  EXPECT_EQ(healthLines.mid(player, ace - player).join(' ').simplified(), "unverletzt");
  EXPECT_FALSE(healthLines[ace].isEmpty());
  EXPECT_EQ(healthLines.mid(ace).join(' ').simplified(), "leicht verwundet");
  const auto readSize = [](const QLabel* l) {
    return QFontInfo(l->font()).pixelSize() * l->font().stretch() / 100.0;
  };
  const auto fits = [](const QLabel* l) {
    for (const QString& line : l->text().split('\n'))
      if (QFontMetrics(l->font()).horizontalAdvance(line) > l->width()) return false;
    return true;
  };
  EXPECT_GE(readSize(page.Columns[kCrew]), forms::kSmallestCaptionPx - 0.5);
  if (!fits(page.Columns[kCrew])) {
    EXPECT_TRUE(page.Columns[kCrew]->alignment() & Qt::AlignLeft);
  }
  EXPECT_EQ(page.Columns[kHealthPilot]->text().simplified(), "unverletzt leicht verwundet");
  EXPECT_TRUE(fits(page.Columns[kCrew]));
  // A final state longer than its column is shown in narrower type from its start, its lines
  // still level with the crew's; the narrow columns keep their centring while their lines fit.
  QLabel* state = page.Columns[kFinalState];
  ASSERT_TRUE(state->text().simplified().contains("Gelandet: EstreeBlanche")) << state->text().toStdString();
  EXPECT_LE(QFontMetrics(state->font()).horizontalAdvance("Gelandet: EstreeBlanche"),
            QFontMetrics(page.Columns[kHealthPilot]->font()).horizontalAdvance("Gelandet: EstreeBlanche"));
  EXPECT_GE(readSize(state), forms::kSmallestCaptionPx - 0.5);
  EXPECT_EQ(QFontMetrics(state->font()).lineSpacing(),
            QFontMetrics(page.Columns[kHealthPilot]->font()).lineSpacing());
  EXPECT_EQ(QFontMetrics(state->font()).lineSpacing(),
            QFontMetrics(page.Columns[kCrew]->font()).lineSpacing());
  int widest = 0;
  for (const QString& line : state->text().split('\n'))
    widest = std::max(widest, QFontMetrics(state->font()).horizontalAdvance(line));
  if (widest > state->width()) {
    EXPECT_TRUE(state->alignment() & Qt::AlignLeft);
  }
  EXPECT_TRUE(page.Columns[kHealthPilot]->alignment() &
              (fits(page.Columns[kHealthPilot]) ? Qt::AlignHCenter : Qt::AlignLeft));
  EXPECT_EQ(page.Message->text(), "A quiet patrol.");
  EXPECT_FALSE(page.ReconDetails->Offered());
  ASSERT_TRUE(page.MakeAClaim->Offered());
  Click(page.MakeAClaim);
  EXPECT_EQ(forms, 1);
  EXPECT_FALSE(page.MakeAClaim->Offered());  // one claim per showing
  EXPECT_EQ(g.Career().GClaimLinesCount, 1);
  EXPECT_EQ(g.Career().GClaimEnemyCraft[1], "Observation Balloon");
  EXPECT_NE(g.Judgement().GFlightResultTag.find("Claims Submitted"), std::string::npos);
  EXPECT_EQ(g.Career().GClaimsWaitDays, 1);
  // A pilot who died on the flight is offered no claim form.
  SquadronFieldsByHand(g).GPlayerDied = -1;
  VRTMissionDetails fallen(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedState(w.t.G()), names, true);
  Show(&fallen);
  EXPECT_FALSE(fallen.MakeAClaim->Offered());
}

// The results page an evaluation opens shows the flight as the evaluation hands it and files its
// claim there, leaving the program's judgement and career as they were.
TEST_F(Screens, TheResultsPageOfAnEvaluationShowsAndFilesTheStateItIsHanded) {
  g.SetPlayerNation("Germany");
  drav::EvaluationFieldsByHand(g).GDebriefText = "the program's debrief";
  w.Picture("Nations/Germany Reduced banner.jpg", 128, 8, QColor(20, 20, 20));
  w.Picture("Nations/GermanyClaimForm.bmp", 80, 72, QColor(240, 228, 200));
  w.scratch.Write("Install/campaigns/campaigndata/Britainspawnablecraft.txt", "0\r\n");
  drav::world::EnemyNationHandOver(g).Nation("Britain");
  const EvaluationVars judgedBefore = g;
  const PilotVars careerBefore = g;
  EvaluationVars judged = g;
  PilotVars career = g;
  SquadronStateVars squadron = g;
  drav::EvaluationFieldsByHand(judged).GDebriefText = "A quiet patrol.";
  drav::EvaluationFieldsByHand(judged).GClaimsAvailable = 1;
  VRTMissionDetails page(
      w.t.ctx, {.screen = g, .startup = g},
      evaluation::JudgedState{
          .judged = judged,
          .career = career,
          .squadron = squadron,
          .rest = {.shell = g, .entry = g, .roster = g, .mission = g, .world = g.World(), .staging = g}},
      names, true);
  page.showClaimForm = [&](ClaimFormLogic& logic) {
    VRTClaimForm form(w.t.ctx, w.t.G(), logic, &page);
    form.Fill();
    logic.PickCraft(1, 0);
    w.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
    form.show();
    Click(form.Exits);
  };
  Show(&page);
  EXPECT_EQ(page.Message->text(), "A quiet patrol.");
  ASSERT_TRUE(page.MakeAClaim->Offered());
  Click(page.MakeAClaim);
  EXPECT_EQ(career.Career().GClaimLinesCount, 1);
  EXPECT_EQ(career.Career().GClaimEnemyCraft[1], "Observation Balloon");
  EXPECT_NE(judged.Judgement().GFlightResultTag.find("Claims Submitted"), std::string::npos);
  EXPECT_TRUE(static_cast<const EvaluationVars&>(g) == judgedBefore);
  EXPECT_TRUE(static_cast<const PilotVars&>(g) == careerBefore);
}

TEST_F(Screens, TheReconButtonOfARecceFlightOpensThePlatesPagedByNext) {
  ReconFlight();
  VRTMissionDetails page(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedState(w.t.G()), names, false);
  Show(&page);
  EXPECT_FALSE(page.MakeAClaim->Offered());  // Easy realism files the claims in the evaluation
  ASSERT_TRUE(page.ReconDetails->Offered());
  EXPECT_TRUE(page.Message->text().endsWith("Press the Recon Details Icon for more Information\n"));
  std::vector<std::string> captions;
  int platesShown = 0;
  bool nextGone = false;
  WhenModal([&](QWidget* modal) {
    auto* recon = dynamic_cast<VRTReconDetails*>(modal);
    ASSERT_NE(recon, nullptr);
    EXPECT_EQ(recon->Remarks->text(), "Good Plate\n Wrong Location \nGood Plate\n");
    captions.push_back(recon->PlateLabel->text().toStdString());
    Click(recon->Nexxt);
    Click(recon->Nexxt);
    platesShown = recon->PlateShown();
    captions.push_back(recon->PlateLabel->text().toStdString());
    Click(recon->Nexxt);  // past the last plate: the button goes, the page stays
    nextGone = !recon->Nexxt->Offered();
    EXPECT_EQ(recon->PlateShown(), 3);
    EXPECT_TRUE(recon->Prev->Offered());
    Click(recon->Back);
  });
  Click(page.ReconDetails);
  EXPECT_EQ(platesShown, 3);
  EXPECT_TRUE(nextGone);
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[0].substr(0, 9), " Plate 1\n");
  EXPECT_EQ(captions[1].substr(0, 9), " Plate 3\n");
  // A second opening shows the same page without building it again.
  ASSERT_NE(page.Recon(), nullptr);
  EXPECT_EQ(page.Recon()->PlateShown(), 3);
}

TEST_F(Screens, TheReconTablesExamplesAndARefusedEleventhNote) {
  ReconFlight(ReconRecords(0), {1, 1, 0, 0});  // no plates
  {
    VRTReconDetails recon(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedView(w.t.G()));
    EXPECT_EQ(recon.Remarks->text(),
              "Taken:  Too Low (500m/1640ft)\n Dropped:  Wrong Loc. (> 10 Km or 6.21 miles)\n");
    EXPECT_FALSE(recon.ReconPhoto->isVisible() && recon.isVisible());
  }
  // Eleven notes at the planned altitude, then the drop.
  std::string notes;
  for (int k = 1; k <= 11; ++k)
    notes += drav::testing::ReconRecord("NoteTaken", drav::testing::Time(1, k), 1500);
  ReconFlight(notes + drav::testing::ReconRecord("NotesDropped", "1:15", 100, drav::testing::kFarLat),
              {11, 1, 0, 0});
  w.t.dialogs->Clear();
  VRTReconDetails recon(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedView(w.t.G()));
  EXPECT_EQ(w.t.dialogs->Last().text, kReconDetailsError);
  // The good notes show a note picture: the one file of the ten that exists.
  Show(&recon);
  EXPECT_TRUE(recon.ReconPhoto->isVisible());
  EXPECT_EQ(Sampled(&recon, recon.ReconPhoto), QColor(220, 220, 200));
}

TEST_F(Screens, EachScreenShowsTheNationsPicturesAndLitPairsAtTwoScreenSizes) {
  ReconFlight();
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    forms::SetScreenMetrics(g, width, height);
    VRTMissionDetails page(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedState(w.t.G()), names, true);
    Show(&page);
    EXPECT_EQ(page.size(), QSize(width, height));
    EXPECT_EQ(Sampled(&page, page.Banner), QColor(30, 50, 140));
    MoveOver(page.Back->Unlit());
    EXPECT_TRUE(page.Back->Lit());
    EXPECT_EQ(page.Back->LitFace()->geometry(), page.Back->Unlit()->geometry());
    EXPECT_EQ(Sampled(&page, page.Back->LitFace()), QColor(225, 199, 128));
    MoveOver(page.MainBackground);
    EXPECT_FALSE(page.Back->Lit());
    EXPECT_EQ(Sampled(&page, page.Back->Unlit()), QColor(70, 56, 38));

    VRTReconDetails recon(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedView(w.t.G()));
    Show(&recon);
    EXPECT_EQ(Sampled(&recon, recon.Banner), QColor(30, 50, 140));
    EXPECT_EQ(Sampled(&recon, recon.ReconPhoto), QColor(120, 120, 110));
    EXPECT_EQ(recon.ReconPhoto->height(), static_cast<int>(std::lround(recon.ReconPhoto->width() / 5.0 * 4)));

    evaluation::AircraftNames craft(w.t.ctx);
    ClaimFormLogic logic(w.t.ctx, ProgramJudgedState(w.t.G()), craft, 1, true);
    logic.ShowClaimForm("Britain");
    VRTClaimForm form(w.t.ctx, w.t.G(), logic);
    form.Fill();
    Show(&form);
    EXPECT_EQ(form.grab().toImage().pixelColor(form.ClaimForm->mapTo(&form, QPoint(20, 20))),
              QColor(240, 228, 200));
    MoveOver(form.Exits->Unlit());
    EXPECT_EQ(Sampled(&form, form.Exits->LitFace()), QColor(225, 199, 128));

    auto d = Debrief();
    d->DisplayData("SQUADRON DEBRIEF", "", "", "Military Cross", -1, "", -1);
    Show(d.get());
    EXPECT_EQ(d->size(), QSize(width, height));
    EXPECT_EQ(Sampled(d.get(), d->Accept), QColor(0, 120, 0));
    EXPECT_EQ(Sampled(d.get(), d->Abort), QColor(160, 0, 0));
    EXPECT_EQ(Sampled(d.get(), d->MedalPic), QColor(200, 200, 200));
    for (QLabel* picture : d->findChildren<QLabel*>()) {
      if (picture->isVisible() && picture->hasScaledContents()) {
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
      }
    }
  }
}

// The checked-in art holds every picture the screens ask for, for Britain and for Germany.
TEST_F(Screens, TheShippedArtHoldsEveryPictureOfTheScreens) {
  w.t.ctx.files.Resolver().AddMapping("D:\\", std::filesystem::path(DRAV_SOURCE_DIR) / "data" / "campaign");
  ShellFieldsByHand(g).GCampaignDataPath = "D:\\";
  // The second plate blurred too, and a message received.
  ReconFlight(ReconRecords() + drav::testing::ReconRecord("RadioMessageSent", "1:20", 1500), {1, 1, 3, 1},
              [](const EvaluationFields& j) {
                return drav::testing::Drew(j, 1, {}) && drav::testing::Drew(j, 2, {.blurred = true}) &&
                       drav::testing::Drew(j, 3, {}) && j.GReconRadioReceived[1] == -1;
              });
  for (const char* nation : {"Britain", "Germany"}) {
    SCOPED_TRACE(nation);
    g.SetPlayerNation(nation);
    SquadronFieldsByHand(g).GSquadronEmblem = std::string(nation) == "Germany" ? "Jasta26.bmp" : "56Sqn.bmp";
    w.t.dialogs->Clear();
    const std::string medal = std::string(nation) == "Germany" ? "Orden Pour le Merite" : "Victoria Cross";
    auto d = Debrief();
    d->DisplayData("SQUADRON DEBRIEF", "Your claim was confirmed.", "", medal, -1, "", -1);
    Show(d.get());
    MoveOver(d->MedalPic);
    EXPECT_FALSE(d->MedalAwardImage->pixmap().isNull());
    VRTMissionDetails page(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedState(w.t.G()), names, true);
    Show(&page);
    VRTReconDetails recon(w.t.ctx, PageStateOf(w.t.G()), ProgramJudgedView(w.t.G()));
    Show(&recon);
    for (int plate = 1; plate <= 3; ++plate) recon.DisplayReconImages(plate);
    ClaimFormLogic logic(w.t.ctx, ProgramJudgedState(w.t.G()), names, 1, true);
    logic.ShowClaimForm(nation);
    VRTClaimForm form(w.t.ctx, w.t.G(), logic);
    form.Fill();
    Show(&form);
    EXPECT_EQ(w.t.dialogs->Texts(), std::vector<std::string>{});
    for (QWidget* screen : std::initializer_list<QWidget*>{d.get(), &page, &recon, &form})
      for (QLabel* picture : screen->findChildren<QLabel*>()) {
        if (picture->isVisible() && picture->hasScaledContents()) {
          EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
        }
      }
  }
}

// A French pilot's screens carry the French roundel of the checked-in art, blue at its heart and red
// outside: the debrief's emblem of an escadrille without one of its own, and the claim form's mark.
TEST_F(Screens, AFrenchPilotsScreensCarryTheFrenchRoundel) {
  w.t.ctx.files.Resolver().AddMapping("D:\\", std::filesystem::path(DRAV_SOURCE_DIR) / "data" / "campaign");
  ShellFieldsByHand(g).GCampaignDataPath = "D:\\";
  g.SetPlayerNation("France");
  SquadronFieldsByHand(g).GPlayerSquadron = "SPA103";
  SquadronFieldsByHand(g).GSquadronDisplayName = "Escadrille SPA 103";
  SquadronFieldsByHand(g).GSquadronEmblem = "FranceBlank.bmp";  // as the escadrille's record names it
  // The colour the player sees at a point of a picture, given as fractions of its width and height.
  const auto seen = [](QLabel* picture, double x, double y) {
    const QImage shot = picture->grab().toImage();
    return shot.pixelColor(static_cast<int>(x * shot.width()), static_cast<int>(y * shot.height()));
  };
  const auto blue = [](QColor c) { return c.blue() > c.red() + 40; };
  const auto red = [](QColor c) { return c.red() > c.blue() + 40; };

  auto d = Debrief();
  d->DisplayData("SQUADRON DEBRIEF", "A quiet patrol.", "", "", 0, "", -1);
  Show(d.get());
  EXPECT_TRUE(blue(seen(d->SquadronEmblem, 0.5, 0.5)))
      << seen(d->SquadronEmblem, 0.5, 0.5).name().toStdString();
  EXPECT_TRUE(red(seen(d->SquadronEmblem, 0.82, 0.5)))
      << seen(d->SquadronEmblem, 0.82, 0.5).name().toStdString();
  // The escadrille's whole name under its emblem, on one line.
  const screencheck::Fit name = screencheck::CaptionFit(d->Squadron);
  EXPECT_LE(name.needW, name.haveW) << d->Squadron->text().toStdString();
  EXPECT_LE(name.needH, name.haveH) << d->Squadron->text().toStdString();

  ClaimFormLogic logic(w.t.ctx, ProgramJudgedState(w.t.G()), names, 1, true);
  logic.ShowClaimForm("France");
  VRTClaimForm form(w.t.ctx, w.t.G(), logic);
  form.Fill();
  Show(&form);
  // The form's mark is drawn round (80, 80) of its 788 x 725 picture, its outer ring 26 to 40 from it.
  const double x = 80.0 / 788, y = 80.0 / 725, ring = 33.0 / 788;
  EXPECT_TRUE(blue(seen(form.ClaimForm, x, y))) << seen(form.ClaimForm, x, y).name().toStdString();
  EXPECT_TRUE(red(seen(form.ClaimForm, x + ring, y)))
      << seen(form.ClaimForm, x + ring, y).name().toStdString();
}

}  // namespace
}  // namespace drav::aftermission
