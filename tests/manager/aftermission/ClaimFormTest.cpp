// The victory claim form driven through its real widgets offscreen: the lines filled from the top,
// the lists it offers, its exit with the confirm box, and the claims a campaign flight files
// reaching the claims file through the evaluation and the dossier save.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "../evaluation/EvaluationFixture.h"
#include "../shell/forms/FormsTestSupport.h"
#include "manager/aftermission/ClaimFormLogic.h"
#include "manager/aftermission/VRTClaimForm.h"
#include "manager/aftermission/VRTMissionDetails.h"
#include "manager/app/ProgramJudged.h"
#include "manager/app/ScreenReads.h"
#include "manager/evaluation/HomeOffice.h"
#include "manager/globals/GlobalVars.h"
#include "platform/runtime/Strings.h"
#include "support/EvaluationByHand.h"
#include "support/ShellByHand.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/SquadronOnFile.h"

namespace drav::aftermission {
namespace {

using dialogs::DialogAnswer;

// A nation's aircraft record file, scrambled as the data build writes it.
void WriteAircraft(ScratchFolder& drive, const std::string& folder, const std::string& nation,
                   const std::vector<std::pair<std::string, std::string>>& craft) {
  std::string plain = std::to_string(craft.size()) + "\r\n11\r\n";
  for (const auto& [key, name] : craft) {
    plain += key + "\r\n";
    for (int k = 2; k <= 9; ++k) plain += "Null\r\n";
    plain += name + "\r\nEOR\r\n";
  }
  const ScrambleResult r = EncodeFile(
      plain, ScrambledKind::kRecord, nation + "Aircraft",
      ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
  ASSERT_TRUE(r.ok) << r.reason;
  drive.Write(folder + nation + "Aircraft.txt", r.bytes);
}

// The staged list of a nation's flying craft.
void WriteCraftList(ScratchFolder& drive, const std::string& nation, const std::vector<std::string>& models) {
  std::string text = std::to_string(models.size()) + "\r\n";
  for (const std::string& m : models) text += m + "\r\n";
  drive.Write("Install/campaigns/campaigndata/" + nation + "spawnablecraft.txt", text);
}

// Picks `text` in a combo box as the player does: the list opened and the entry clicked.
void Pick(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->showPopup();
  QAbstractItemView* view = box->view();
  const QModelIndex entry = view->model()->index(index, 0);
  view->scrollTo(entry);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
  QApplication::processEvents();
}

void ClickExit(VRTClaimForm& form) {
  MoveOver(form.Exits->Unlit());
  QTest::mouseClick(form.Exits->LitFace(), Qt::LeftButton);
}

QStringList Entries(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

struct ClaimWorld {
  FormsWorld w;
  evaluation::AircraftNames names{w.t.ctx};
  ClaimWorld() {
    GlobalVars& g = w.t.G();
    g.SetPlayerNation("Britain");
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    g.SetPlayerRank("Lt.");
    g.SetPlayerName("John", "Smith");
    g.KeepCampaignDateTexts("25 June 1917", g.Entry().GCampaignTimeText);
    // The squadron's pilots as its dossier holds them: two in service, one killed.
    drav::testing::SquadronOnFile dossier;
    dossier.Pilots(3);
    dossier.Pilot(1).first = "Arthur", dossier.Pilot(1).last = "Rhys Davids";
    dossier.Pilot(2).first = "Cecil", dossier.Pilot(2).last = "Lewis";
    dossier.Pilot(3).first = "Robert", dossier.Pilot(3).last = "Fane",
    dossier.Pilot(3).status = "Killed In Action";
    dossier.Load(w.t);
    SquadronFieldsByHand(g).GSquadronDisplayName = "No. 56 Squadron";
    // The squadron reader's shape: the aces' places in service listed, the fallen kept in theirs.
    SquadronFieldsByHand(g).GSquadAcesNum = 1;
    SquadronFieldsByHand(g).GSquadAceNames[1] = "Albert",
    SquadronFieldsByHand(g).GSquadAceLastNames[1] = "Ball",
    SquadronFieldsByHand(g).GSquadAceStatus[1] = "Killed";
    SquadronFieldsByHand(g).GSquadAceNames[2] = "James",
    SquadronFieldsByHand(g).GSquadAceLastNames[2] = "McCudden",
    SquadronFieldsByHand(g).GSquadAceStatus[2] = "In Service";
    SquadronFieldsByHand(g).GSquadAceInService[1] = 2;
    WriteAircraft(w.scratch, "Data/", "Germany",
                  {{"AlbatrosD5", "Albatros D.V"}, {"Rumpler", "Rumpler C.IV"}});
    WriteCraftList(w.scratch, "Germany", {"AlbatrosD5_Sqd", "Rumpler"});
  }
  std::unique_ptr<ClaimFormLogic> Logic(int16_t victories) {
    auto logic =
        std::make_unique<ClaimFormLogic>(w.t.ctx, ProgramJudgedState(w.t.G()), names, victories, true);
    logic->ShowClaimForm(w.t.G().Shell().GPlayerNation);
    return logic;
  }
  std::unique_ptr<VRTClaimForm> Open(ClaimFormLogic& logic) {
    auto form = std::make_unique<VRTClaimForm>(w.t.ctx, w.t.G(), logic);
    form->Fill();
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }
};

TEST(ClaimForm, OffersTheEnemyCraftTheFixedEntriesAndTheGreatBombersOnlyWhileTheyFly) {
  struct Case {
    const char* nation;
    bool flying;
    bool bombers;
  };
  for (const Case& c :
       {Case{"Britain", false, false}, Case{"Britain", true, true}, Case{"Germany", true, false}}) {
    SCOPED_TRACE(std::string(c.nation) + (c.flying ? " with Gothas flying" : ""));
    ClaimWorld cw;
    cw.w.t.G().SetPlayerNation(c.nation);
    cw.w.t.G().ClearRaidersListed();
    if (c.flying) cw.w.t.G().MarkGothaListed();
    auto logic = cw.Logic(2);
    auto form = cw.Open(*logic);
    QStringList expected{"Albatros D.V", "Rumpler C.IV", "Observation Balloon", "Single Seater Type",
                         "Twin Seater Type"};
    if (c.bombers)
      expected << "Gotha G.IV"
               << "Zeppelin P Class"
               << "Zeppelin R Class";
    expected << "Clear Claim Line";
    EXPECT_EQ(Entries(form->CraftList[0]), expected);
    EXPECT_FALSE(form->CraftList[0]->isEditable());  // pick-only: no typed craft
    EXPECT_EQ(logic->CraftModels()[0], "AlbatrosD5");
  }
}

// The fallen (Ball, Fane) are not offered.
TEST(ClaimForm, TheWitnessListHoldsTheSquadronsLivingAcesAndPilots) {
  ClaimWorld cw;
  auto logic = cw.Logic(1);
  auto form = cw.Open(*logic);
  EXPECT_TRUE(form->Squadronmembersname->isVisible());
  EXPECT_EQ(Entries(form->Squadronmembersname),
            (QStringList{"James McCudden", "Arthur Rhys Davids", "Cecil Lewis", "No Witness"}));
  EXPECT_EQ(form->FormName->text(), " RFC Official Report form No:370387 ");
  EXPECT_TRUE(
      form->IntroText->text().startsWith("I, Lt. John Smith, currently serving in No. 56 Squadron hereby"))
      << form->IntroText->text().toStdString();
}

// A German pilot's witness box prompts and offers "nobody" in German; the witness picked is the one
// the assessment knows.
TEST(ClaimForm, AGermanPilotsWitnessBoxReadsGerman) {
  ClaimWorld cw;
  cw.w.t.G().SetPlayerNation("Germany");
  auto logic = cw.Logic(1);
  auto form = cw.Open(*logic);
  EXPECT_EQ(form->Squadronmembersname->placeholderText(), "Zeuge aus der Staffel: Vor- und Nachname");
  EXPECT_EQ(Entries(form->Squadronmembersname),
            (QStringList{"James McCudden", "Arthur Rhys Davids", "Cecil Lewis", "Kein Zeuge"}));
  Pick(form->Squadronmembersname, "Kein Zeuge");
  EXPECT_EQ(logic->View().witness, "No Witness");
  Pick(form->Squadronmembersname, "Cecil Lewis");
  EXPECT_EQ(logic->View().witness, "Cecil Lewis");
}

TEST(ClaimForm, AgainstBritainTheAlliesCraftFollowEachOnce) {
  ClaimWorld cw;
  GlobalVars& g = cw.w.t.G();
  g.SetPlayerNation("Germany");
  drav::world::EnemyNationHandOver(g).Nation("Britain");
  WriteAircraft(cw.w.scratch, "Data/", "Britain", {{"SE5a", "S.E.5a"}});
  WriteAircraft(cw.w.scratch, "Data/", "France", {{"Spad7", "Spad VII"}, {"SE5a", "S.E.5a"}});
  WriteAircraft(cw.w.scratch, "Data/", "USA", {{"Spad13", "Spad XIII"}});
  WriteAircraft(cw.w.scratch, "Data/", "Belgium", {{"Spad7", "Spad VII"}});
  WriteCraftList(cw.w.scratch, "Britain", {"SE5a_Sqd"});
  WriteCraftList(cw.w.scratch, "France", {"Spad7", "SE5a"});
  WriteCraftList(cw.w.scratch, "USA", {"Spad13_sqd"});
  WriteCraftList(cw.w.scratch, "Belgium", {"Spad7"});
  auto logic = cw.Logic(1);
  EXPECT_EQ(logic->View().entries,
            (std::vector<std::string>{"S.E.5a", "Spad VII", "Spad XIII", "Observation Balloon",
                                      "Single Seater Type", "Twin Seater Type", "Clear Claim Line"}));
}

TEST(ClaimForm, LinesFillFromTheTopAndClearingResetsThoseBelow) {
  ClaimWorld cw;
  auto logic = cw.Logic(3);
  auto form = cw.Open(*logic);
  EXPECT_FALSE(form->CraftList[1]->isVisible());
  Pick(form->CraftList[0], "Albatros D.V");
  EXPECT_EQ(form->ClaimComment[0]->text(), "Craft hit");
  EXPECT_TRUE(form->CraftList[1]->isVisible());
  Pick(form->CraftList[1], "Rumpler C.IV");
  EXPECT_TRUE(form->CraftList[2]->isVisible());
  // Line 2's description emptied: a pick on line 3 resets lines 3 to 8.
  form->ClaimComment[1]->selectAll();
  QTest::keyClick(form->ClaimComment[1], Qt::Key_Delete);
  Pick(form->CraftList[2], "Rumpler C.IV");
  EXPECT_EQ(form->CraftList[2]->currentIndex(), -1);
  EXPECT_FALSE(form->ClaimComment[2]->isEnabled());
  EXPECT_FALSE(form->CraftList[3]->isVisible());
  // Clear Claim Line on line 1 empties every line but line 1's description, which stays disabled.
  QTest::keyClicks(form->ClaimComment[0], " over Lens");
  Pick(form->CraftList[0], "Clear Claim Line");
  EXPECT_EQ(form->ClaimComment[0]->text(), "Craft hit over Lens");
  EXPECT_FALSE(form->ClaimComment[0]->isEnabled());
  EXPECT_EQ(form->CraftList[0]->currentIndex(), -1);
  EXPECT_FALSE(form->CraftList[1]->isVisible());
}

TEST(ClaimForm, OnlyYesGoesOnAndOneExitRunsAtATime) {
  ClaimWorld cw;
  auto logic = cw.Logic(1);
  auto form = cw.Open(*logic);
  Pick(form->CraftList[0], "Albatros D.V");
  // No, Esc and the confirm box closed by losing the focus all return to the form.
  for (DialogAnswer a : {DialogAnswer::No(), DialogAnswer::Cancel(), DialogAnswer::None()}) {
    cw.w.t.dialogs->Queue(a);
    ClickExit(*form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(logic->View().open);
  }
  EXPECT_EQ(cw.w.t.dialogs->Shown().size(), 3u);
  // While the confirm box is up the form has lost the focus: that starts no second exit.
  cw.w.t.dialogs->AnswerWhenShown("Claim Completed?", DialogAnswer::Yes());
  cw.w.t.dialogs->Clear();
  logic->Exit();
  EXPECT_EQ(cw.w.t.dialogs->Shown().size(), 1u);
  logic->FocusLost();  // after the close nothing runs again
  EXPECT_EQ(cw.w.t.dialogs->Shown().size(), 1u);
  EXPECT_FALSE(logic->View().open);
  EXPECT_FALSE(logic->Rejected());
  EXPECT_EQ(logic->ClaimableVictories(), 1);
  EXPECT_EQ(logic->Answer().claims.size(), 1u);
}

// A confirm box that takes the focus from the form while it is up, as the real box does.
struct FocusTakingConfirm : dialogs::DialogService {
  int confirms = 0;
  dialogs::ScriptedDialogs rest;
  DialogAnswer Confirm(const std::string&) override {
    ++confirms;
    QWidget box;
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    QApplication::processEvents();
    return DialogAnswer::Yes();
  }
  dialogs::MsgResult MsgBox(const std::string& text, dialogs::MsgButtons b, dialogs::MsgIcon i,
                            const std::string& title) override {
    return rest.MsgBox(text, b, i, title);
  }
  DialogAnswer ShowMessage(dialogs::DialogKind kind, const std::string& text) override {
    return rest.ShowMessage(kind, text);
  }
  DialogAnswer DataInput(const std::string& text, const std::string& data) override {
    return rest.DataInput(text, data);
  }
  DialogAnswer ListSelect(const std::string& text, const std::vector<std::string>& entries) override {
    return rest.ListSelect(text, entries);
  }
  void ShowBusy(const std::string& text) override { rest.ShowBusy(text); }
  void CloseBusy() override { rest.CloseBusy(); }
  void ShowWait(const std::string& text) override { rest.ShowWait(text); }
  void CloseWait() override { rest.CloseWait(); }
  void ShowBusyStep(int step, int steps) override { rest.ShowBusyStep(step, steps); }
  void EndBusySteps() override { rest.EndBusySteps(); }
};

TEST(ClaimForm, TheConfirmBoxTakingTheFocusStartsNoSecondExit) {
  ClaimWorld cw;
  auto* confirm = new FocusTakingConfirm;
  cw.w.t.ctx.dialogs.reset(confirm);
  auto logic = cw.Logic(1);
  auto form = cw.Open(*logic);
  Pick(form->CraftList[0], "Albatros D.V");
  ClickExit(*form);
  QApplication::processEvents();
  EXPECT_EQ(confirm->confirms, 1);
  EXPECT_FALSE(logic->View().open);
  EXPECT_EQ(logic->Answer().claims.size(), 1u);
}

TEST(ClaimForm, TheFormLosingTheFocusRunsTheExit) {
  ClaimWorld cw;
  auto logic = cw.Logic(2);
  auto form = cw.Open(*logic);
  cw.w.t.dialogs->Queue(DialogAnswer::No());
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::processEvents();
  ASSERT_EQ(cw.w.t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(cw.w.t.dialogs->Last().text, "Claim Completed?");
  EXPECT_TRUE(logic->View().open);
}

TEST(ClaimForm, AReportWithNoLineFilesNothingAfterProceed) {
  ClaimWorld cw;
  auto logic = cw.Logic(2);
  auto form = cw.Open(*logic);
  cw.w.t.dialogs->Queue(DialogAnswer::Yes());
  cw.w.t.dialogs->Queue(DialogAnswer::No());  // the erroneous prompt declined: back to the form
  ClickExit(*form);
  EXPECT_TRUE(logic->View().open);
  cw.w.t.dialogs->Queue(DialogAnswer::Yes());
  cw.w.t.dialogs->Queue(DialogAnswer::Yes());
  ClickExit(*form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(logic->ClaimableVictories(), 0);
  EXPECT_EQ(cw.w.t.dialogs->Last().text, kClaimErroneous);
  // No claim was made: the flight's result says nothing of claims and no count moves.
  GlobalVars& g = cw.w.t.G();
  PilotFieldsByHand(g).GClaimsPending = 1, PilotFieldsByHand(g).GClaimsMade = 4,
  PilotFieldsByHand(g).GClaimsWaitDays = 0, drav::EvaluationFieldsByHand(g).GFlightResultTag.clear();
  drav::evaluation::FileClaimForm(g, g, logic->Answer(), 2);
  EXPECT_EQ(g.Judgement().GFlightResultTag, "");
  EXPECT_EQ(g.Career().GClaimsPending, 1);
  EXPECT_EQ(g.Career().GClaimsMade, 4);
  EXPECT_EQ(g.Career().GClaimsWaitDays, 0);
  EXPECT_EQ(g.Career().GClaimLinesCount, 0);
}

TEST(ClaimForm, ClaimCountsOfTheLinesAgainstTheVictories) {
  struct Case {
    int16_t victories;
    int lines;
    int16_t claimable;
  };
  // Three lines on two victories stand as three; two on three become two, and one on three one: the
  // claims are the lines filed.
  for (const Case& c : {Case{2, 3, 3}, Case{3, 2, 2}, Case{3, 1, 1}, Case{0, 2, 2}}) {
    SCOPED_TRACE(std::to_string(c.victories) + " victories, " + std::to_string(c.lines) + " lines");
    ClaimWorld cw;
    auto logic = cw.Logic(c.victories);
    for (int k = 1; k <= c.lines; ++k) logic->PickCraft(k, 0);
    cw.w.t.dialogs->Queue(DialogAnswer::Yes());
    logic->Exit();
    EXPECT_FALSE(logic->Rejected());
    EXPECT_EQ(logic->ClaimableVictories(), c.claimable);
    ASSERT_EQ(logic->Answer().claims.size(), static_cast<std::size_t>(c.lines));
    // A named type in Easy realism scores 12; the lines beyond the victories score nothing.
    for (int k = 1; k <= c.lines; ++k)
      EXPECT_EQ(logic->Answer().claims[static_cast<std::size_t>(k - 1)].score, k <= c.victories ? 12 : 0)
          << "line " << k;
  }
}

// A campaign flight with victories, judged with the real form in Easy realism.
class ClaimFormFlight : public EvaluationFixture, public drav::evaluation::EvaluationNeighbours {
 protected:
  ClaimFormFlight() {
    EnsureApp();
    LayPilot();
    ShellFieldsByHand(G()).GInstallPath = "C:\\Install\\";
    drav::world::EnemyNationHandOver(G()).Nation("Germany");
    aftermission::WriteAircraft(driveC, "Campaign/", "Germany",
                                {{"AlbatrosD5", "Albatros D.V"}, {"Rumpler", "Rumpler C.IV"}});
    WriteCraftList(driveC, "Germany", {"AlbatrosD5_Sqd", "Rumpler"});
  }
  void SquadronCraftAccounting(drav::SquadronStateVars&, drav::EvaluationVars&, const std::string&, bool,
                               bool, int16_t) override {}
  void SquadronStatusUpdate(drav::EvaluationVars&, drav::PilotVars&, drav::SquadronStateVars&) override {}
  void ShowDebrief(const drav::evaluation::JudgedState&, const std::string&, const std::string&,
                   const std::string&, const std::string&, const std::string&) override {}
  void ClearFlightSetup() override {}
  void JoinNewSquadron() override {}
  drav::evaluation::ClaimFormAnswer ShowClaimForm(const drav::evaluation::JudgedState& state,
                                                  const std::string& nation, int16_t available,
                                                  int16_t) override {
    victories = available;
    ClaimFormLogic logic(t.ctx, state, names, available, true);
    logic.ShowClaimForm(nation);
    VRTClaimForm form(t.ctx, t.G(), logic);
    form.Fill();
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    Pick(form.CraftList[0], "Albatros D.V");
    form.ClaimComment[0]->selectAll();
    QApplication::clipboard()->setText("shot down; in flames\nnear Lens");
    QTest::keySequence(form.ClaimComment[0], QKeySequence::Paste);
    Pick(form.CraftList[1], "Rumpler C.IV");
    Pick(form.Squadronmembersname, "Cecil Arbuthnot");  // of the sample pilot's squadron
    t.dialogs->Queue(DialogAnswer::Yes());
    ClickExit(form);
    EXPECT_FALSE(form.isVisible());
    claimable = logic.ClaimableVictories();
    return logic.Answer();
  }

  int16_t victories = -1, claimable = -1;
  drav::evaluation::MissionEvaluation realChain{
      t.ctx, drav::EvaluationStateOf(t.G()), names, stats, *this, [] { return 0.5f; }};
};

TEST_F(ClaimFormFlight, TwoClaimsFiledOnTheFormReachTheClaimsFileAndStayOverTwoCycles) {
  const int pending = G().Career().GClaimsPending;
  drav::evaluation::EvaluationOptions o;
  o.claims = drav::evaluation::ClaimsOption::kEasy;
  ASSERT_TRUE(realChain.Evaluate(o).judged);
  ASSERT_GE(victories, 2);
  EXPECT_EQ(claimable, 2);
  EXPECT_EQ(G().Career().GClaimsPending, pending + 2);
  const std::string before = FileText(PilotFile("Claims.txt"));
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::string first = FileText(PilotFile("Claims.txt"));
  std::vector<std::string> lines;  // the pending lines this flight added
  for (const std::string& l : drav::runtime::Split(first, "\r\n"))
    if (l.find("Status : Pending") != std::string::npos && before.find(l) == std::string::npos)
      lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u) << first;
  EXPECT_NE(lines[0].find(";Albatros D.V;shot down, in flames near Lens. Witnessed by: Cecil Arbuthnot"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(";Rumpler C.IV;Craft hit. Witnessed by: Cecil Arbuthnot"), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[0].find(";AlbatrosD5;"), std::string::npos);  // the claimed model
  // Every claim line has the same fields: the description carried no separator in.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ';'),
            std::count(lines[1].begin(), lines[1].end(), ';'));
  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_TRUE(stats.GetPilotDossier(1));
    ASSERT_TRUE(stats.SavePilotDossier());
    EXPECT_EQ(FileText(PilotFile("Claims.txt")), first);
  }
}

// The player's cell of a results page column (the flight's heading line comes first): the lines of
// his row, which runs to the next crew's, whose rounds' column names a count, a cell wrapped onto
// several read as one.
std::string PlayerCell(const VRTMissionDetails& page, std::size_t column) {
  const QStringList rounds = page.Columns[kBulletsExpended]->text().split('\n');
  const QStringList lines = page.Columns[column]->text().split('\n');
  QStringList cell;
  for (qsizetype k = 1; k < lines.size() && k < rounds.size() && (k == 1 || rounds[k].isEmpty()); ++k)
    if (!lines[k].isEmpty()) cell.push_back(lines[k]);
  return cell.join(' ').toStdString();
}

// A fatal flight on "Easy - Pilot Never Dies": the debrief sends the pilot to hospital, and the
// results page opened from it says he was hurt, not killed.
TEST_F(ClaimFormFlight, TheResultsPageOfASparedPilotAgreesWithHisHospitalStay) {
  const std::string from = "PilotDamage_pct=\"12\"";
  ASSERT_NE(outcomes.find(from), std::string::npos);
  outcomes.replace(outcomes.find(from), from.size(), "PilotDamage_pct=\"100\"");
  // Killed, he did not land: a landing with a dead pilot is refused.
  const std::string landed =
      "IsPlayer=\"y\" PilotFirstName=\"MISSING_VALUE\" PilotLastName=\"MISSING_VALUE\" "
      "AircraftType=\"SE5a_SQ1\" SquadName=\"56Sqn-B\" Directive=\"Patrol\" "
      "FinalStatus=\"LandedAtDestination\"";
  ASSERT_NE(outcomes.find(landed), std::string::npos);
  const std::string fate = "FinalStatus=\"LandedAtDestination\"";
  outcomes.replace(outcomes.find(landed) + landed.size() - fate.size(), fate.size(),
                   "FinalStatus=\"DestroyedByEnemy\"");
  Lay();
  drav::evaluation::EvaluationOptions o;
  o.outcomes = drav::evaluation::OutcomesOption::kEasyPilotNeverDies;
  o.claims = drav::evaluation::ClaimsOption::kNormal;
  ASSERT_TRUE(realChain.Evaluate(o).judged);
  ASSERT_EQ(G().Career().GPlayerWounded, -1);
  ASSERT_EQ(G().Squadron().GPlayerDied, 0);
  VRTMissionDetails page(t.ctx, PageStateOf(t.G()), ProgramJudgedState(t.G()), names, true);
  page.show();
  EXPECT_EQ(PlayerCell(page, kHealthPilot), "Severely Wounded");
}

// Under Normal realism the player's kills wait for his claim where the page offers the claim
// form; a quick combat nobody logs offers none, and the page shows what he destroyed.
TEST_F(ClaimFormFlight, ThePlayersKillsShowWhereNoClaimFormIsOffered) {
  drav::EvaluationFieldsByHand(G()).GOutcomeAircraftKills = 1,
  drav::EvaluationFieldsByHand(G()).GOutcomeGroundKills = 0,
  drav::EvaluationFieldsByHand(G()).GOutcomeBalloonKills = 0;
  for (const bool quickCombat : {false, true}) {
    SCOPED_TRACE(quickCombat ? "quick combat" : "campaign");
    if (quickCombat)
      G().EnterQuickCombat();
    else
      G().LeaveQuickCombat();
    G().SetLogAll(0);
    VRTMissionDetails page(t.ctx, PageStateOf(t.G()), ProgramJudgedState(t.G()), names, true);
    page.show();
    EXPECT_EQ(PlayerCell(page, kClaimsAircraft), quickCombat ? "1" : "N/A");
    EXPECT_EQ(page.MakeAClaim->Offered(), !quickCombat);
  }
}

// Pending claim lines in a claims log text.
int PendingLines(const std::string& log) {
  int n = 0;
  for (const std::string& l : drav::runtime::Split(log, "\r\n"))
    if (l.find("Status : Pending") != std::string::npos) ++n;
  return n;
}

// The flight's save advances the clock, and that morning the home office judges the claim that
// was waiting: the two filed on this flight are judged with it or stay pending, counted.
TEST_F(ClaimFormFlight, ClaimsFiledTheDayAnEarlierOneIsJudgedAreNeverStranded) {
  ASSERT_EQ(G().Career().GClaimsPending, 1);
  ASSERT_EQ(PendingLines(FileText(PilotFile("Claims.txt"))), 1);
  // Each draw 0: the wait is one day and every line is confirmed or rejected by its score alone.
  pilotScreens.timeAdvance = [this] {
    drav::evaluation::HomeOffice(t.ctx, t.G(), t.G(), t.G(), stats, [] { return 0.0f; }).ProcessClaims({});
  };
  drav::evaluation::EvaluationOptions o;
  o.claims = drav::evaluation::ClaimsOption::kEasy;
  ASSERT_TRUE(realChain.Evaluate(o).judged);
  ASSERT_EQ(G().Career().GClaimsPending, 3);
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::string log = FileText(PilotFile("Claims.txt"));
  EXPECT_EQ(PendingLines(log), G().Career().GClaimsPending) << log;
  EXPECT_EQ(PendingLines(log), 0) << "three pending claims are judged at once\n" << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;  // the count line and four claims
  ASSERT_TRUE(stats.GetPilotDossier(1));
  EXPECT_EQ(G().Career().GClaimsPending, 0);
}

}  // namespace
}  // namespace drav::aftermission
