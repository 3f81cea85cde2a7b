// The evaluation chain over variants of the golden flight, with the chain's draws scripted.

#include <algorithm>

#include "EvaluationFixture.h"
#include "manager/base/NationCaptions.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/FlightCareerHandOver.h"
#include "support/EvaluationByHand.h"
#include "support/PlannerByHand.h"
#include "support/ShellByHand.h"
#include "support/StartupByHand.h"
#include "support/WorkshopChoices.h"
#include "tests/support/CareerSoFar.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using drav::evaluation::ClaimsOption;
using drav::evaluation::EvaluationOptions;
using drav::evaluation::OutcomeRead;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class EvaluationChain : public EvaluationFixture {
 protected:
  EvaluationChain() {
    auto& g = G();
    g.MakeActivePilot(1);
    g.SetPlayerCraft("SE5a");
    drav::records::FlightCareerHandOver(g).Score(1000);  // the score of his flights so far
    drav::testing::FlightsFlown(g, 10, 0);
    drav::records::PlayerFateHandOver(g).Status("In Service");
  }
  // The golden player with other values for some of his attributes.
  void Player(const std::vector<std::pair<std::string, std::string>>& changes) {
    outcomes = Golden("Outcomes.xml");
    for (const auto& [from, to] : changes) outcomes = Replaced(outcomes, from, to);
    Lay();
  }
  // A "Good" squadron's pilot whose transfer request to 24Sqn (of `quality`) waits one more flight,
  // after a flight whose debrief is kept.
  void RequestTransfer(const char* quality) {
    auto& g = G();
    g.AwaitTransfer("24Sqn", 1);
    g.SetTransferTargetQuality(quality);
    RatedSquadron("Good");
    drav::EvaluationFieldsByHand(g).GLastDebriefText = "the last flight's debrief";
  }
  // The squadron's period record as the enlistment's readers leave it: its field, region and name
  // as they are, rated `quality`.
  void RatedSquadron(const std::string& quality) {
    auto& g = G();
    drav::records::SquadronRecordHandOver(g).Squadron(g.Squadron().GHomeField, g.Squadron().GHomeAirbaseID,
                                                      g.Squadron().GPlayerRegion,
                                                      g.Squadron().GSquadronDisplayName, quality);
  }
  drav::evaluation::EvaluationResult Evaluate(EvaluationOptions o = {}) {
    o.reconNormal = false;  // no random photo faults
    o.claims = ClaimsOption::kEasiest;
    return chain.Evaluate(o);
  }
};

const std::pair<std::string, std::string> kUnhurt{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"0\""};
const std::pair<std::string, std::string> kIntact{"AircraftDamage_pct=\"55\"", "AircraftDamage_pct=\"0\""};
const std::pair<std::string, std::string> kBehindLines{
    "LocationSOL=\"Friendly\" AirfieldName=\"Estree Blanchen\" RangeToSafety_km=\"0\"",
    "LocationSOL=\"Enemy\" AirfieldName=\"None\" RangeToSafety_km=\"8\""};
const std::pair<std::string, std::string> kOnGround{"FinalStatus=\"LandedAtDestination\"",
                                                    "FinalStatus=\"OnGround\""};

TEST_F(EvaluationChain, LandedHomeScoresKillsAndGoodReconnaissance) {
  Player({kUnhurt, kIntact});
  const auto r = Evaluate();
  ASSERT_TRUE(r.judged);
  const auto& g = G();
  // 2 aircraft x 50 + 1 balloon x 100 + 20 for the flight + 25 for each of one note and one plate,
  // less 100 for the first report of a friendly machine downed
  EXPECT_EQ(g.Career().GPilotPoints, 1000 + 100 + 100 + 20 + 50 - 100);
  EXPECT_EQ(g.Career().GFriendlyFireIncidents, 1);
  EXPECT_EQ(g.Career().GLandingsHome, 1);
  EXPECT_EQ(g.Squadron().GMissionsFlown, 11);
  EXPECT_EQ(g.Judgement().GClaimsAvailable, 3);
  EXPECT_EQ(g.Career().GClaimsPending, 3);
  EXPECT_EQ(g.Career().GClaimLinesCount, 3);
  EXPECT_EQ(g.Career().GClaimEnemyCraft[1], "Unreported Craft");
  EXPECT_EQ(g.Career().GRoundsFired, 600);
  EXPECT_EQ(g.Squadron().GPlayerDied + g.Squadron().GPlayerCaptured + g.Career().GPlayerWounded, 0);
  EXPECT_EQ(g.Career().GTimeAdvancePending, -1);
  EXPECT_EQ(g.Judgement().GFlightResultTag, "Claims Submitted");
  EXPECT_TRUE(nb.accounting.empty());
  EXPECT_EQ(nb.statusUpdates, 1);
  EXPECT_EQ(nb.debriefHeading, "SQUADRON DEBRIEF");
  // Remark 4 (draw 0.5: 3.5 rounds to 4), then the claims note, then the two recon sentences.
  EXPECT_EQ(nb.debriefBody,
            "Total flying time was 107 minutes. \r\n"
            " Despite our losses we are making headway - get ready for your next sortie.\r\n"
            " Congratulations on your claim(s)... your claims will be investigated.... a Report Form has "
            "been filled "
            "in on your behalf!"
            " You were responsible for downing a friendly Sopwith Camel\r\n"
            " You have been reported for this dubious action... This is a warning!"
            " You managed to succesfully photograph the target region. \r\n");
}

// A machine that landed at home wrecked beyond repair (80 %) is written off, not told destroyed; the
// squadron still loses it.
TEST_F(EvaluationChain, AMachineLandedBeyondRepairIsWrittenOff) {
  Player({kUnhurt, {"AircraftDamage_pct=\"55\"", "AircraftDamage_pct=\"80\""}});
  ASSERT_TRUE(Evaluate().judged);
  EXPECT_NE(nb.debriefBody.find(" Your aircraft landed damaged beyond repair and has been written off. "),
            std::string::npos)
      << nb.debriefBody;
  EXPECT_EQ(nb.debriefBody.find("was destroyed"), std::string::npos) << nb.debriefBody;
  ASSERT_EQ(nb.accounting.size(), 1u);
  EXPECT_TRUE(nb.accounting[0].lost);
  EXPECT_NE(drav::CaptionedLine(nb.debriefBody, "Germany").find("wurde abgeschrieben"), std::string::npos);
}

// Still at the home field after three minutes: the flight counts as flown but earns no points, so
// a pilot who never leaves the field is not promoted for it; five minutes' flight earns its 20.
TEST_F(EvaluationChain, AFlightThatNeverGotGoingEarnsNoPoints) {
  const std::vector<std::pair<std::string, std::string>> quiet = {
      kUnhurt,
      kIntact,
      {"aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"", "aircraftDestroyedSummary=\"0\""},
      {"aircraftDestroyedFriendlySummary=\"1;Camel_SQ2\"", "aircraftDestroyedFriendlySummary=\"0\""},
      {"balloonsDestroyedSummary=\"1;Drachen\"", "balloonsDestroyedSummary=\"0\""},
      {"notesTakenSummary=\"2\"", "notesTakenSummary=\"0\""},
      {"photosTakenSummary=\"1\"", "photosTakenSummary=\"0\""}};
  for (const auto& [duration, points] : {std::pair{"0:03", 1000}, std::pair{"0:05", 1020}}) {
    SCOPED_TRACE(duration);
    const drav::GlobalVars start = G();
    auto changes = quiet;
    changes.push_back({"MissionDuration=\"1:47\"", std::string("MissionDuration=\"") + duration + "\""});
    events = EventsEndingAfter(Golden("vrtData.dat"), duration[3] - '0');
    Player(changes);
    // Nothing shot down, noted or photographed in so short a flight.
    const std::size_t from = outcomes.find("\t\t<AircraftDestroyed"), to = outcomes.find("\t</Pilot>");
    outcomes.erase(from, to - from);
    Lay();
    ASSERT_TRUE(Evaluate().judged);
    EXPECT_EQ(G().Career().GPilotPoints, points);
    EXPECT_EQ(G().Squadron().GMissionsFlown, 11);
    G() = start;
    stats.DropHeldSquadLog();
  }
}

// A scenario's or a quick combat's debrief names the machine the player shot down, by the display
// name the enemy's aircraft file gives it, whether the flight is logged or not; the campaign's
// debrief leaves its kills to the squadron's report and the claims.
TEST_F(EvaluationChain, AFlightOutsideTheCampaignNamesThePlayersKill) {
  WriteAircraft({{"AlbatrosD5", "Albatros D.V"}}, "EOR", "Germany");
  outcomes = Golden("ScenarioOutcomes.xml");
  events = EventsEndingAfter(Golden("vrtData.dat"), 25);
  Lay();
  auto& g = G();
  drav::EditNations(g, [](drav::NationSides& n) {
    n.allied[0] = "Britain";
    n.alliedNum = 1;
    n.cp[0] = "Germany";
    n.cpNum = 1;
    n.playerAllied = 1;
  });
  struct Case {
    bool scenario, quick, logged;
  };
  for (const Case& c : {Case{true, false, false}, Case{true, false, true}, Case{false, true, false},
                        Case{false, false, false}}) {
    SCOPED_TRACE(std::string(c.scenario ? "scenario"
                             : c.quick  ? "quick combat"
                                        : "campaign") +
                 (c.logged ? ", logged" : ""));
    if (c.scenario)
      g.EnterCustomMissions();
    else
      g.LeaveCustomMissions();
    if (c.quick)
      g.EnterQuickCombat();
    else
      g.LeaveQuickCombat();
    g.SetLogAll(c.logged ? -1 : 0);
    nb = RecordingEvaluationNeighbours{};
    ASSERT_TRUE(Evaluate().judged);
    const bool named = nb.debriefBody.find(" You shot down an enemy Albatros D.V\r\n") != std::string::npos;
    EXPECT_EQ(named, c.scenario || c.quick) << nb.debriefBody;
    EXPECT_EQ(nb.debriefHeading, c.scenario || c.quick ? "FLIGHT DEBRIEF" : "SQUADRON DEBRIEF");
    // A flight not logged says so in its debrief; no box of its own stops the debrief.
    const bool unlogged = (c.scenario || c.quick) && !c.logged;
    EXPECT_EQ(nb.debriefBody.find("This Flight will not be logged") != std::string::npos, unlogged)
        << nb.debriefBody;
    for (const std::string& shown : t.dialogs->Texts())
      EXPECT_EQ(shown.find("will not be logged"), std::string::npos) << shown;
  }
}

// The record's "landed at the destination" and "on a field" name the field; a campaign pilot is home
// only where that field is his squadron's own.
TEST_F(EvaluationChain, ALandingAwayFromTheHomeFieldIsAtAFriendlyField) {
  struct Case {
    const char* status;
    const char* field;
    bool quickCombat;
    bool home;
    const char* shown;
  };
  const Case cases[] = {
      {"LandedAtDestination", "Bailleul", false, false, "Landed: Bailleul"},
      {"OnAirfield", "Bailleul", false, false, "On Field"},
      {"LandedAtDestination", "estreeblanche", false, true, "Landed: estreeblanche"},
      {"OnAirfield", "None", false, true, "On Field"},
      {"LandedAtFriendly", "Bailleul", false, false, "Landed: Bailleul"},
      // A quick combat flight has no squadron field of its own to be away from.
      {"LandedAtDestination", "Bailleul", true, true, "Landed: Bailleul"},
  };
  // The squadron's field, as the enlistment's readers leave it.
  drav::records::SquadronRecordHandOver(G()).Squadron("Estree Blanche", "EstreeBlanche", "", "", "Good");
  const drav::GlobalVars start = G();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.field);
    auto& g = G();
    g = start;  // no landing of the last case counted
    stats.DropHeldSquadLog();
    if (c.quickCombat)
      g.EnterQuickCombat();
    else
      g.LeaveQuickCombat();
    Player({kUnhurt,
            kIntact,
            {"FinalStatus=\"LandedAtDestination\"", std::string("FinalStatus=\"") + c.status + "\""},
            {"AirfieldName=\"Estree Blanchen\"", std::string("AirfieldName=\"") + c.field + "\""}});
    ASSERT_TRUE(Evaluate().judged);
    EXPECT_EQ(g.Judgement().GOutcomeLandedHome != 0, c.home);
    EXPECT_EQ(g.Judgement().GOutcomeFinalStatus, c.shown);
    if (c.quickCombat) continue;
    EXPECT_EQ(g.Career().GLandingsHome, c.home ? 1 : 0);
    EXPECT_EQ(g.Career().GLandingsFriendly, c.home ? 0 : 1);
    EXPECT_NE(g.Judgement().GFlightLogText.find(c.home ? " Final Status: You landed at your home field. "
                                                       : " Final Status: You landed at a friendly field. "),
              std::string::npos)
        << g.Judgement().GFlightLogText;
  }
}

TEST_F(EvaluationChain, FixedDrawsDecideCaptureEscapeWoundsAndDeath) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;
    std::vector<float> draws;
    std::function<void(const drav::GlobalVars&, const RecordingEvaluationNeighbours&)> check;
  };
  const std::vector<Case> cases = {
      {"captured, draw 6: for good",
       {kUnhurt, kIntact, kBehindLines, kOnGround},
       {0.65f},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.Squadron().GPlayerCaptured, -1);
         EXPECT_EQ(g.Judgement().GPlayerEscaped, 0);
         EXPECT_EQ(g.Squadron().GPilotStatus, "Captured");
         EXPECT_EQ(g.Career().GCapturedCount, 1);
         EXPECT_EQ(g.Career().GForcedLandings, 1);
         EXPECT_EQ(g.Career().GCraftLost, 1);
         EXPECT_EQ(g.Judgement().GFlightResultTag, "CapturedClaims Submitted");
         EXPECT_EQ(g.Squadron().GSquadLogText, "Captured.");
         ASSERT_EQ(nb.accounting.size(), 1u);
         EXPECT_TRUE(nb.accounting[0].lost);
         EXPECT_NE(
             g.Judgement().GFlightLogText.find("Unfortunately in enemy held territory - 5 miles B.E.L. "),
             std::string::npos);
         EXPECT_NE(g.Judgement().GFlightLogText.find(" Aircraft Lost to Enemy."), std::string::npos);
       }},
      {"captured, draw 5: escapes after 17 days",
       {kUnhurt, kIntact, kBehindLines, kOnGround},
       {0.55f},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours&) {
         EXPECT_EQ(g.Squadron().GPlayerCaptured, 0);
         EXPECT_EQ(g.Judgement().GPlayerEscaped, -1);
         EXPECT_EQ(g.Judgement().GCaptivityDays, 17);
         EXPECT_EQ(g.Squadron().GPilotStatus, "In Service");
         EXPECT_EQ(g.Squadron().GSquadLogText, "Spent 17 days in captivity.");
         EXPECT_EQ(g.Judgement().GFlightResultTag, "Captured & EscapedClaims Submitted");
       }},
      {"severely wounded, machine to the workshop",
       {{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}},
       {},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.Career().GPlayerWounded, -1);
         EXPECT_EQ(g.Career().GWoundedCount, 1);  // one wound, counted once
         EXPECT_EQ(g.Judgement().GHospitalDays, g.Judgement().GOutcomeHospitalDays);
         EXPECT_GE(g.Judgement().GHospitalDays, 5);
         EXPECT_EQ(g.Career().GLastRecoveryDays, g.Judgement().GHospitalDays);
         EXPECT_EQ(g.Career().GCraftBadlyDamaged, 1);
         EXPECT_EQ(g.Squadron().GSquadLogText,
                   "Injured and spent " + std::to_string(g.Judgement().GHospitalDays) + " days in hospital.");
         EXPECT_EQ(g.Judgement().GFlightResultTag, "Injured & Hospitalised.Claims Submitted");
         ASSERT_EQ(nb.accounting.size(), 1u);
         EXPECT_TRUE(nb.accounting[0].repair);
         EXPECT_EQ(nb.accounting[0].days, g.Judgement().GOutcomeRepairTime);
         EXPECT_EQ(g.Career().GPilotPoints, 1000 + 200 + 20 - 100);  // no recon credit when wounded
       }},
      {"killed in a fire",
       {{"FinalStatus=\"LandedAtDestination\"", "FinalStatus=\"FatalFire\""}},
       {},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.Squadron().GPlayerDied, -1);
         EXPECT_EQ(g.Squadron().GPilotStatus, "Deceased");
         EXPECT_EQ(g.Career().GDeathCount, 1);
         EXPECT_EQ(g.Career().GFatalCrashes, 1);
         EXPECT_EQ(g.Career().GWoundedCount + g.Career().GLightlyWoundedCount, 0);
         EXPECT_EQ(g.Judgement().GFlightResultTag, " Died in line of dutyClaims Submitted");
         EXPECT_NE(nb.debriefNarrative.find("YOU HAVE DIED IN COMBAT. YOUR CURRENT CAMPAIGN HAS ENDED"),
                   std::string::npos);
       }},
      // The draw that lets a living pilot escape after 17 days: a dead one is buried where he fell.
      {"killed behind the lines, escape draw",
       {kBehindLines, {"FinalStatus=\"LandedAtDestination\"", "FinalStatus=\"FatalFire\""}},
       {0.55f, 0.55f},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.Squadron().GPlayerDied, -1);
         EXPECT_EQ(g.Squadron().GPilotStatus, "Deceased");
         EXPECT_EQ(g.Career().GDeathCount, 1);
         EXPECT_EQ(g.Career().GCapturedCount, 0);
         EXPECT_EQ(g.Judgement().GPlayerEscaped, 0);
         EXPECT_EQ(g.Squadron().GPlayerCaptured, 0);
         EXPECT_EQ(g.Judgement().GCaptivityDays, 0);
         EXPECT_EQ(g.Squadron().GSquadLogText.find("captivity"), std::string::npos)
             << g.Squadron().GSquadLogText;
         EXPECT_EQ(g.Squadron().GSquadLogText.find("Captured"), std::string::npos)
             << g.Squadron().GSquadLogText;
         EXPECT_EQ(g.Judgement().GFlightResultTag, " Died in line of dutyClaims Submitted");
         EXPECT_NE(
             nb.debriefNarrative.find("YOU CRASHED BEHIND ENEMY LINES AND WERE GIVEN A FULL MILITARY BURIAL"),
             std::string::npos)
             << nb.debriefNarrative;
       }},
  };
  // A mission type without a squadron debrief, so that the first draw is the capture's.
  G().RestoreMissionType("Transfer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drav::GlobalVars start = G();
    Player(c.changes);
    draws = c.draws;
    drawn = 0;
    nb = RecordingEvaluationNeighbours{};
    ASSERT_TRUE(Evaluate().judged);
    c.check(G(), nb);
    G() = start;
    stats.DropHeldSquadLog();
  }
}

// A German pilot's debrief as his screens show it, on the rarer turns of a flight: a friendly
// machine downed and its report, a light or severe wound, capture for good or an escape, a
// photograph, a transfer approved or denied, a death the outcomes option spares with its box and
// a count of one day in hospital and in captivity, a quick combat not logged, each sentence in
// German around its figures and names.
TEST_F(EvaluationChain, AGermanPilotsRarerFatesReadGerman) {
  using drav::evaluation::OutcomesOption;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;
    std::vector<float> draws;
    std::vector<std::string> shown;  // "%d" stands for the days in hospital
    std::vector<const char*> english;
    const char* transferTo = nullptr;  // the quality of the squadron a transfer was asked to
    OutcomesOption outcomes = OutcomesOption::kNormal;
    bool twoSeater = false;      // a reconnaissance pilot with his observer
    bool quickUnlogged = false;  // a quick combat, the workshop logging campaign flights only
    const char* box = nullptr;   // the one box the flight opens, as shown
  };
  const std::pair<std::string, std::string> killed{"FinalStatus=\"LandedAtDestination\"",
                                                   "FinalStatus=\"FatalFire\""};
  const std::vector<Case> cases = {
      {"friendly machine downed, lightly wounded",
       {kIntact},
       {},
       {" Sie haben eine eigene Maschine abgeschossen:",
        " Sie wurden wegen dieses zweifelhaften Vorfalls gemeldet... Dies ist eine Verwarnung!",
        " Sie sind leicht verwundet und liegen im Lazarett f\u00fcr die Dauer von %d Tagen."},
       {"friendly", "reported", "injuries", "hospitalised"}},
      {"severely wounded",
       {{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}},
       {},
       {" Sie sind schwer verwundet und liegen im Lazarett f\u00fcr die Dauer von %d Tagen."},
       {"injuries", "hospitalised"}},
      {"captured for good",
       {kUnhurt, kIntact, kBehindLines, kOnGround},
       {0.65f},
       {" Ihre Maschine ist nahezu unversehrt in Feindeshand gefallen - versuchen Sie k\u00fcnftig, Ihre "
        "Maschine in Brand zu setzen!",
        " Sie sind hinter den feindlichen Linien gelandet und wurden gefangen genommen. Den Rest des Krieges "
        "verbrachten Sie in Gefangenschaft!",
        "SIE SIND HINTER DEN FEINDLICHEN LINIEN GELANDET - UND BLIEBEN BIS ZUM KRIEGSENDE IN GEFANGENSCHAFT; "
        "IHR FELDZUG IST ZU ENDE...."},
       {"enemy hands", "captured", "captivity", "CAPTIVITY", "LANDED"}},
      {"escaped after 17 days",
       {kUnhurt, kIntact, kBehindLines, kOnGround},
       {0.55f},
       {" Sie sind hinter den feindlichen Linien gelandet und wurden gefangen genommen, doch gelang Ihnen "
        "die "
        "Flucht, nach 17 Tagen in Gefangenschaft!",
        "SIE SIND HINTER DEN FEINDLICHEN LINIEN GELANDET - ZUM GL\u00dcCK GELANG IHNEN DIE FLUCHT "
        "ZUR\u00dcCK ZU "
        "IHRER STAFFEL...."},
       {"captured", "captivity", "ESCAPE", "LANDED"}},
      {"unhurt, a good photograph, a transfer approved",
       {kUnhurt, kIntact},
       {0.5f},
       {" Sie haben das Zielgebiet mit Erfolg aufgenommen.",
        " Ihr Gesuch um Versetzung zu 24Sqn wurde genehmigt! Machen Sie sich nach Ihrer Ankunft mit Ihrem "
        "Flugzeug und Ihrer neuen Staffel vertraut!"},
       {"photograph", "region", "Transfer", "approved"},
       "Poor"},
      {"a transfer denied",
       {kUnhurt, kIntact},
       {0.5f, 0.45f},
       {" Ihr Gesuch um Versetzung zu 24Sqn wurde abgelehnt!"},
       {"Transfer", "denied"},
       "Elite"},
      // Spared behind the lines: 1 day's captivity (floor(0.1 x 3 + 1)), then 1 day's hospital
      // (nearest(0 x 12 + 1)); the two-seater's observer 1 day's hospital too.
      {.name = "killed behind the lines, spared, one day each",
       .changes = {kBehindLines, killed},
       .draws = {0.1f, 0.0f},
       .shown =
           {" Sie machten hinter den feindlichen Linien Bruch und wurden gefangen genommen. Sie lagen im "
            "Lazarett f\u00fcr die Dauer von 1 Tag. Nach Ihrer Genesung gelang Ihnen schlie\u00dflich "
            "die Flucht, nach 1 Tag in Gefangenschaft!"},
       .english = {"day", "injuries", "captivity", "recovery"},
       .outcomes = OutcomesOption::kEasyPilotNeverDies,
       .box = "Sie sind gefallen, doch die Einstellungen der Werkstatt, Outcomes \u201aEasy - Pilot Never "
              "Dies\u2018, \u201aLog - Campaign Only\u2018 oder das K\u00e4stchen \u201aPilot "
              "Invincible\u2018, lassen Sie nur verwundet werden und genesen!"},
      {.name = "a two-seater's crew killed behind the lines, spared, one day each",
       .changes = {kBehindLines, killed},
       .draws = {0.1f, 0.1f, 0.0f, 0.0f},
       .shown =
           {"Sie lagen im Lazarett f\u00fcr die Dauer von 1 Tag. Nach Ihrer Genesung",
            "nach 1 Tag in Gefangenschaft! Ihr Beobachter lag im Lazarett f\u00fcr die Dauer von 1 Tag!"},
       .english = {"day", "injuries", "captivity", "hospitalised"},
       .outcomes = OutcomesOption::kEasyPilotNeverDies,
       .twoSeater = true,
       .box = "Sie und Ihr Beobachter sind beide gefallen, doch die Einstellungen der Werkstatt, Outcomes "
              "\u201aEasy - Pilot Never Dies\u2018, \u201aLog - Campaign Only\u2018 oder das K\u00e4stchen "
              "\u201aPilot Invincible\u2018, lassen Sie beide nur verwundet werden und genesen!"},
      {.name = "a quick combat not logged",
       .changes = {kUnhurt, kIntact},
       .draws = {},
       .shown = {" Dieser Flug wird nicht verbucht, da die Einstellung \u201aLog\u2018 der Werkstatt nur "
                 "Eins\u00e4tze des Feldzugs verbuchen l\u00e4sst."},
       .english = {"logged", "workshop", "campaign"},
       .quickUnlogged = true},
  };
  G().SetPlayerNation("Germany");
  // A mission type without a squadron debrief, so that the first draw is the capture's.
  G().RestoreMissionType("Transfer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drav::GlobalVars start = G();
    Player(c.changes);
    if (c.transferTo) RequestTransfer(c.transferTo);
    auto& g = G();
    if (c.twoSeater) {
      SquadronFieldsByHand(g).GSquadronRole = "Reconnaissance";
      SquadronFieldsByHand(g).GSquadronObserversNum = 4;
      for (std::size_t o = 1; o <= 4; ++o) SquadronFieldsByHand(g).GSquadObserverStatus[o] = "In Service";
      SquadronFieldsByHand(g).GPlayerObserverIndex = 3;
    }
    if (c.quickUnlogged) {
      g.EnterQuickCombat();
      g.SetLogAll(0);
    }
    draws = c.draws;
    drawn = 0;
    nb = RecordingEvaluationNeighbours{};
    t.dialogs->Clear();
    EvaluationOptions o;
    o.outcomes = c.outcomes;
    ASSERT_TRUE(Evaluate(o).judged);
    // Beside the boxes of the aircraft file this fixture gives no German pilot.
    const std::vector<std::string> boxes = t.dialogs->Texts();
    if (c.box) {
      EXPECT_NE(std::find(boxes.begin(), boxes.end(), c.box), boxes.end()) << c.box;
    }
    for (const std::string& box : boxes)
      for (const char* english : {"died", "killed", "workshop", "logged"})
        EXPECT_EQ(box.find(english), std::string::npos) << box;
    const std::string shown = drav::CaptionedLine(nb.debriefBody, "Germany") + "\r\n" +
                              drav::CaptionedLine(nb.debriefNarrative, "Germany");
    for (std::string part : c.shown) {
      if (const auto at = part.find("%d"); at != std::string::npos)
        part.replace(at, 2, std::to_string(G().Judgement().GHospitalDays));
      EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
    }
    for (const char* english : c.english)
      EXPECT_EQ(shown.find(english), std::string::npos) << english << "\n" << shown;
    G() = start;
    stats.DropHeldSquadLog();
  }
}

// The player's observer, hurt with him on a two-seater's flight, goes to hospital for the days his
// wound gives him, and the squadron's roster holds those days, so that its daily update brings him
// back to duty when they run out. The chain's draws are all 0.5.
TEST_F(EvaluationChain, ThePlayersObserverGoesToHospitalForTheDaysHisWoundGives) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;
    drav::evaluation::OutcomesOption outcomes;
    int days;
  };
  using drav::evaluation::OutcomesOption;
  const std::pair<std::string, std::string> severe{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""};
  const std::vector<Case> cases = {
      {"killed, spared by the outcomes option",
       {{"FinalStatus=\"LandedAtDestination\"", "FinalStatus=\"FatalFire\""}},
       OutcomesOption::kEasyPilotNeverDies,
       7},  // nearest(0.5 x 12 + 1)
      {"severely wounded", {severe}, OutcomesOption::kNormal, 7},
      {"severely wounded, realistic", {severe}, OutcomesOption::kRealistic, 35},  // nearest(0.5 x 30 + 20)
      {"lightly wounded", {}, OutcomesOption::kNormal, 5},                        // nearest(0.5 x 8 + 1)
  };
  auto& g = G();
  SquadronFieldsByHand(g).GSquadronRole = "Reconnaissance";
  SquadronFieldsByHand(g).GSquadronObserversNum = 4;
  for (std::size_t o = 1; o <= 4; ++o) SquadronFieldsByHand(g).GSquadObserverStatus[o] = "In Service";
  SquadronFieldsByHand(g).GPlayerObserverIndex = 3;
  g.RestoreMissionType("Transfer");  // no squadron debrief, whose draws would come first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drav::GlobalVars start = G();
    Player(c.changes);
    drawn = 0;
    nb = RecordingEvaluationNeighbours{};
    EvaluationOptions o;
    o.outcomes = c.outcomes;
    ASSERT_TRUE(Evaluate(o).judged);
    EXPECT_EQ(G().Squadron().GPlayerDied, 0);
    EXPECT_EQ(G().Squadron().GSquadObserverStatus[3], "Wounded - Recovering");
    EXPECT_EQ(G().Squadron().GSquadObserverHospitalDays[3], c.days);
    EXPECT_EQ(G().Judgement().GObserverHospitalDays[3], c.days);  // what the debrief tells
    EXPECT_EQ(G().Squadron().GSquadObserverHospitalDays[2], 0);
    EXPECT_EQ(G().Squadron().GSquadObserverStatus[2], "In Service");
    G() = start;
    stats.DropHeldSquadLog();
  }
}

TEST_F(EvaluationChain, NoPlayerRecordIsReportedAndChangesNothing) {
  Player({{"IsPlayer=\"y\" ", ""}});
  const auto r = Evaluate();
  EXPECT_EQ(r.read, OutcomeRead::kRead);
  EXPECT_FALSE(r.judged);
  EXPECT_EQ(G().Career().GPilotPoints, 1000);
  EXPECT_EQ(G().Squadron().GMissionsFlown, 10);
  EXPECT_EQ(G().Career().GTimeAdvancePending, 0);
  EXPECT_EQ(G().Career().GFlightLogPending, 0);
  EXPECT_EQ(nb.statusUpdates, 0);
  EXPECT_TRUE(Logged("!!Mission Evaluation: the outcomes file holds no record of the player"));
}

TEST_F(EvaluationChain, AFailedStagePutsEverythingBack) {
  Player({{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}});
  for (int stage : {6, 11, 13, 26}) {
    SCOPED_TRACE(stage);
    t.dialogs->Clear();
    chain.FailAtStage(stage);
    const auto r = Evaluate();
    EXPECT_FALSE(r.judged);
    EXPECT_EQ(r.failedStage, stage);
    const auto& g = G();
    EXPECT_EQ(g.Career().GPilotPoints, 1000);
    EXPECT_EQ(g.Squadron().GMissionsFlown, 10);
    EXPECT_EQ(g.Career().GWoundedCount, 0);
    EXPECT_EQ(g.Career().GClaimsPending, 0);
    EXPECT_EQ(g.Career().GTimeAdvancePending, 0);
    EXPECT_EQ(g.Career().GFlightLogPending, 0);
    EXPECT_EQ(t.dialogs->Texts(),
              std::vector<std::string>{"Fatal Error Mission Evaluation at Stage " + std::to_string(stage)});
  }
  EXPECT_EQ(nb.flightSetupsCleared, 0);  // the settings' flight set-up stays for a put-back flight
}

// A failure after the squadron's update, the debrief or before the claims leaves the career, the
// squadron and the judgement as they were, though every earlier stage judged the flight whole: a
// wounded pilot, an approved transfer and a squadron-log entry are all forgotten.
TEST_F(EvaluationChain, AFailureInTheLateStagesLeavesEveryStateAsItWas) {
  auto& g = G();
  RequestTransfer("Poor");
  Player({{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}, kIntact});
  nb.claimForm.claims = {{"Albatros", "Over the lines", 100, ""}};
  for (int stage : {18, 20, 26}) {
    SCOPED_TRACE(stage);
    nb = RecordingEvaluationNeighbours{};
    chain.FailAtStage(stage);
    EvaluationOptions o;
    o.reconNormal = false;
    o.claims = ClaimsOption::kEasy;
    const auto r = chain.Evaluate(o);
    EXPECT_FALSE(r.judged);
    EXPECT_EQ(r.failedStage, stage);
    EXPECT_EQ(nb.statusUpdates, stage > 18 ? 1 : 0);
    EXPECT_EQ(nb.debriefBody.empty(), stage <= 20);
    EXPECT_EQ(nb.claimForms + nb.squadronsJoined + nb.flightSetupsCleared, 0);
    // The career.
    EXPECT_EQ(g.Career().GPilotPoints, 1000);
    EXPECT_EQ(g.Career().GPlayerWounded, 0);
    EXPECT_EQ(g.Career().GWoundedCount, 0);
    EXPECT_EQ(g.Career().GLastRecoveryDays, 0);
    EXPECT_EQ(g.Career().GClaimsPending, 0);
    EXPECT_EQ(g.Career().GTimeAdvancePending, 0);
    EXPECT_EQ(g.Career().GFlightLogPending, 0);
    EXPECT_EQ(g.Career().GMissionSummaryText, "");
    // The squadron.
    EXPECT_EQ(g.Squadron().GMissionsFlown, 10);
    EXPECT_EQ(g.Squadron().GTransferRequestState, "Requested");
    EXPECT_EQ(g.Squadron().GTransferResult, "Awaiting Approval");  // as the request left it
    EXPECT_EQ(g.Squadron().GTransferWaitDays, 1);
    EXPECT_EQ(g.Squadron().GPlayerSquadron, "56Sqn");
    EXPECT_EQ(g.Squadron().GWelcomeNewSquadron, 0);
    EXPECT_EQ(g.Squadron().GSquadLogPending, 0);
    // The judgement.
    EXPECT_EQ(g.Judgement().GHospitalDays, 0);
    EXPECT_EQ(g.Judgement().GFlightResultTag, "");
    EXPECT_EQ(g.Judgement().GFlightLogText, "");
    EXPECT_EQ(g.Judgement().GLastDebriefText, "the last flight's debrief");
  }
}

// A failure injected at any stage leaves the judgement, the career, the squadron state and the
// nations exactly as the flight's outcome read left them, whatever the stages before it had
// worked out: a campaign flight with a wound, claims and an approved transfer, and a scenario
// whose kill is named under nations the evaluation had to read.
TEST_F(EvaluationChain, AFailureAtAnyStageKeepsNothingOfTheJudgement) {
  driveC.Write("Campaign/Nations.txt",
               "2\r\n5\r\nBritain\r\nAllied\r\nBritish\r\nEntente\r\nEOR\r\n"
               "Germany\r\nCP\r\nGerman\r\nCentralPowers\r\nEOR\r\n");
  WriteAircraft({{"AlbatrosD5", "Albatros D.V"}}, "EOR", "Germany");
  auto& g = G();
  RequestTransfer("Good");
  nb.claimForm.claims = {{"Albatros", "Over the lines", 100, ""}};
  struct Flight {
    const char* name;
    bool scenario;
    std::vector<int> stages;
  };
  for (const Flight& f :
       {Flight{"campaign", false, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 26}},
        Flight{"scenario", true, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 26}}}) {
    SCOPED_TRACE(f.name);
    if (f.scenario)
      g.EnterCustomMissions();
    else
      g.LeaveCustomMissions();
    g.SetLogAll(f.scenario ? -1 : 0);
    if (f.scenario) {
      outcomes = Golden("ScenarioOutcomes.xml");
      events = EventsEndingAfter(Golden("vrtData.dat"), 25);
      Lay();
    } else {
      Player({{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}, kIntact});
    }
    EvaluationOptions o;
    o.reconNormal = false;
    o.claims = ClaimsOption::kEasy;
    // The state as the evaluation's own outcome read leaves it, before any stage.
    drav::evaluation::OutcomeReadOptions read;
    read.reconNormal = false;
    ASSERT_EQ(Read(read), OutcomeRead::kRead);
    g.ForgetDebrief();
    const drav::EvaluationVars judged = g;
    const drav::PilotVars career = g;
    const drav::SquadronStateVars squadron = g;
    const drav::NationSides nations = g.Nations();
    for (int stage : f.stages) {
      SCOPED_TRACE(stage);
      nb = RecordingEvaluationNeighbours{};
      nb.claimForm.claims = {{"Albatros", "Over the lines", 100, ""}};
      chain.FailAtStage(stage);
      const auto r = chain.Evaluate(o);
      EXPECT_EQ(r.failedStage, stage);
      // The read draws the wound's days afresh each time.
      drav::EvaluationVars expected = judged;
      drav::EvaluationFieldsByHand(expected).GOutcomeHospitalDays = g.Judgement().GOutcomeHospitalDays;
      EXPECT_TRUE(static_cast<const drav::EvaluationVars&>(g) == expected);
      EXPECT_TRUE(static_cast<const drav::PilotVars&>(g) == career);
      EXPECT_TRUE(static_cast<const drav::SquadronStateVars&>(g) == squadron);
      EXPECT_EQ(g.Shell().GAlliedNationsNum + g.Shell().GCPNationsNum, nations.alliedNum + nations.cpNum);
      EXPECT_EQ(nb.squadronsJoined + nb.flightSetupsCleared, 0);
    }
    // The same flight judged whole changes all three and, for the scenario, reads the nations.
    chain.FailAtStage(-1);
    nb = RecordingEvaluationNeighbours{};
    ASSERT_TRUE(chain.Evaluate(o).judged);
    EXPECT_FALSE(static_cast<const drav::EvaluationVars&>(g) == judged);
    EXPECT_FALSE(static_cast<const drav::PilotVars&>(g) == career);
    EXPECT_FALSE(static_cast<const drav::SquadronStateVars&>(g) == squadron);
    if (f.scenario) {
      EXPECT_EQ(g.Shell().GAlliedNationsNum + g.Shell().GCPNationsNum, 2);
      EXPECT_NE(nb.debriefBody.find(" You shot down an enemy Albatros D.V\r\n"), std::string::npos);
    }
    static_cast<drav::EvaluationVars&>(g) = judged;
    static_cast<drav::PilotVars&>(g) = career;
    static_cast<drav::SquadronStateVars&>(g) = squadron;
    g.SetNations(nations);
    stats.DropHeldSquadLog();
  }
}

TEST_F(EvaluationChain, ClaimsAreCappedAtEightKeepingTheirKinds) {
  struct Cap {
    const char* aircraft;
    const char* balloons;
    int wantAircraft, wantBalloons, points, wantBalloonRecords;
  };
  for (const Cap& c : std::vector<Cap>{{"4;A;B;C;D", "5;a;b;c;d;e", 3, 5, 650, 5},
                                       {"0", "12;a;b;c;d;e;f;g;h;i;j;k;l", 0, 8, 800, 12},
                                       {"2;A;B", "1;a", 2, 1, 200, 1}}) {
    SCOPED_TRACE(c.balloons);
    drav::records::FlightCareerHandOver(G()).ForfeitScore();
    drav::CareerClaimsHandOver(G()).Settle();
    Player({kUnhurt,
            {"aircraftDestroyedFriendlySummary=\"1;Camel_SQ2\"", "aircraftDestroyedFriendlySummary=\"0\""},
            {"aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"",
             std::string("aircraftDestroyedSummary=\"") + c.aircraft + "\""},
            {"balloonsDestroyedSummary=\"1;Drachen\"",
             std::string("balloonsDestroyedSummary=\"") + c.balloons + "\""}});
    // One record of each balloon, as the library writes them.
    const std::size_t record = outcomes.find("\t\t<BalloonDestroyed"), end = outcomes.find('\n', record) + 1;
    const std::string line = outcomes.substr(record, end - record);
    for (int k = 1; k < c.wantBalloonRecords; ++k) outcomes.insert(record, line);
    Lay();
    ASSERT_TRUE(Evaluate().judged);
    EXPECT_EQ(G().Judgement().GOutcomeAircraftKills, c.wantAircraft);
    EXPECT_EQ(G().Judgement().GOutcomeBalloonKills, c.wantBalloons);
    EXPECT_EQ(G().Judgement().GClaimsAvailable, c.wantAircraft + c.wantBalloons);
    EXPECT_EQ(G().Career().GPilotPoints - 20 - 50, c.points);  // less the flight's 20 and the recon's 50
    stats.DropHeldSquadLog();
  }
}

}  // namespace

namespace {

TEST_F(EvaluationChain, ReconnaissanceTasksGiveTheirSentencesAndResultTag) {
  struct Case {
    const char* name;
    std::function<void(drav::GlobalVars&)> mission;
    std::string recon;  // the debrief's reconnaissance text
    std::string tag;    // the result tag before the claims
    int reconPoints;
  };
  // The golden flight took two notes (one accurate), one usable plate, no bag drop, no message.
  const std::vector<Case> cases = {
      {"recon with the notebook, camera task unmet, drop ordered",
       [](drav::GlobalVars& g) {
         g.RestoreMissionType("Reconnaisance");
         drav::planner::ByHand(g).GRecommendNotebook = drav::planner::ByHand(g).GRecommendCamera = -1;
         g.ChooseCarried(0, 0, -1);
         drav::planner::ByHand(g).GFlightsPlanned = -1;
       },
       " You failed to have your Camera and Plates loaded.\r\n",
       "/Recon. Notes Taken:2/Accurate Recon. Notes Taken:1//Recon. Note Bag Not Dropped/", 50},
      {"recon with the camera",
       [](drav::GlobalVars& g) {
         g.RestoreMissionType("Reconnaisance");
         drav::planner::ByHand(g).GRecommendCamera = -1;
         g.ChooseCarried(0, -1, 0);
       },
       " You managed to succesfully photograph the target region. \r\n",
       "/Recon. Photos Taken:1/Accurate Recon. Photos Taken:1/", 50},
      {"spotting with the radio and no message",
       [](drav::GlobalVars& g) {
         g.RestoreMissionType("Artillery Spotting");
         drav::planner::ByHand(g).GRecommendRadio = -1;
         g.ChooseCarried(-1, 0, 0);
       },
       " You failed to transmit any messages on battery ranging to HQ via R/T.\r\n",
       "/No Batt. Ranging Radio Messages Sent/", 50},
      {"spotting notes, the bag not ordered",
       [](drav::GlobalVars& g) {
         g.RestoreMissionType("Artillery Spotting");
         drav::planner::ByHand(g).GRecommendNotebook = -1;
         g.ChooseCarried(0, 0, -1);
       },
       " You managed to succesfully photograph the target region. \r\n",
       "/Batt. Ranging Notes Taken:2/Accurate Batt. Ranging Notes Taken:1/", 50},
      {"notes task without the notebook",
       [](drav::GlobalVars& g) {
         g.RestoreMissionType("Reconnaisance");
         drav::planner::ByHand(g).GRecommendNotebook = -1;
       },
       " You failed to take your Notebook and weighted drop Bag with you on the mission.\r\n", "", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drav::GlobalVars start = G();
    c.mission(G());
    nb = RecordingEvaluationNeighbours{};
    Player({kUnhurt, kIntact});
    ASSERT_TRUE(Evaluate().judged);
    EXPECT_EQ(nb.debriefBody.substr(nb.debriefBody.size() - c.recon.size()), c.recon);
    EXPECT_EQ(G().Judgement().GFlightResultTag, c.tag + "Claims Submitted");
    EXPECT_EQ(G().Career().GPilotPoints - start.Career().GPilotPoints, 200 + 20 - 100 + c.reconPoints);
    G() = start;
    stats.DropHeldSquadLog();
  }
}

// A quick combat or a scenario is tasked with no reconnaissance, whatever the last campaign day
// planned: its debrief names no camera, radio or notebook it failed to carry.
TEST_F(EvaluationChain, AFlightOutsideTheCampaignIsToldOfNoReconnaissanceTask) {
  for (const bool quick : {true, false}) {
    SCOPED_TRACE(quick ? "quick combat" : "scenario");
    const drav::GlobalVars start = G();
    G().RestoreMissionType("Reconnaisance");
    drav::planner::ByHand(G()).GRecommendNotebook = drav::planner::ByHand(G()).GRecommendCamera =
        drav::planner::ByHand(G()).GRecommendRadio = -1;
    if (quick)
      G().EnterQuickCombat();
    else
      G().LeaveQuickCombat();
    if (quick)
      G().LeaveCustomMissions();
    else
      G().EnterCustomMissions();
    nb = RecordingEvaluationNeighbours{};
    Player({kUnhurt, kIntact});
    ASSERT_TRUE(Evaluate().judged);
    for (const char* failed : {"Camera and Plates", "Radio Battery", "Notebook and weighted drop Bag"})
      EXPECT_EQ(nb.debriefBody.find(failed), std::string::npos) << nb.debriefBody;
    G() = start;
    stats.DropHeldSquadLog();
  }
}

TEST_F(EvaluationChain, APendingTransferIsDecidedWhenItsWaitIsOver) {
  auto& g = G();
  g.RestoreMissionType("Transfer");  // no squadron debrief: the draws are the mark's, then the transfer's
  RatedSquadron("Good");
  // Twice taken behind the lines, as the evaluation counts it.
  for (int k = 0; k < 2; ++k)
    drav::records::FlightCareerHandOver(g).Count(drav::records::CareerTally::kCaptured);
  Player({kUnhurt, kIntact});
  struct Case {
    const char* name;
    const char* requested;
    int wait;
    float draw;
    const char* result;  // "": still waiting
  };
  const Case cases[] = {
      {"lower quality: approved without a draw", "Poor", 1, 0.0f, "Transfer Is Approved"},
      {"same quality: approved", "Good", 0, 0.0f, "Transfer Is Approved"},
      {"better squadron, draw 3: denied", "Elite", 1, 0.45f, "Null"},
      {"better squadron, draw 4: approved", "Elite", 1, 0.65f, "Transfer Is Approved"},
      {"still waiting", "Elite", 3, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drav::GlobalVars start = G();
    g.AwaitTransfer("24Sqn", static_cast<int16_t>(c.wait));
    g.SetTransferTargetQuality(c.requested);
    draws = {0.5f, c.draw};
    drawn = 0;
    nb = RecordingEvaluationNeighbours{};
    t.log->lines.clear();
    ASSERT_TRUE(Evaluate().judged);
    const std::string result = c.result;
    if (result.empty()) {
      EXPECT_EQ(g.Squadron().GTransferRequestState, "Requested");
      EXPECT_EQ(g.Squadron().GTransferWaitDays, c.wait - 1);
      EXPECT_EQ(nb.squadronsJoined, 0);
    } else if (result == "Null") {
      EXPECT_EQ(g.Squadron().GTransferResult, "Null");
      EXPECT_EQ(g.Squadron().GTransferRequestState, "Null");
      EXPECT_EQ(g.Squadron().GTransferTargetSquadron, "Null");
      EXPECT_EQ(g.Squadron().GTransferWaitDays, 0);
      EXPECT_EQ(g.Squadron().GPlayerSquadron, "56Sqn");
      EXPECT_EQ(g.Squadron().GSquadLogText, "Transfer Request to 24Sqn has been denied!");
      EXPECT_NE(nb.debriefBody.find(" Your Transfer Request to 24Sqn has been denied!"), std::string::npos);
    } else {
      EXPECT_EQ(g.Squadron().GTransferResult, "Transfer Is Approved");
      EXPECT_EQ(g.Squadron().GPlayerSquadron, "24Sqn");
      EXPECT_EQ(g.Career().GTransferOldSquadron, "56Sqn");
      EXPECT_EQ(g.Squadron().GSquadronEmblem, "24Sqn.bmp");
      EXPECT_EQ(g.Squadron().GTransferRequestState, "Null");
      EXPECT_EQ(g.Squadron().GTransferTargetSquadron, "Null");
      EXPECT_EQ(g.Squadron().GWelcomeNewSquadron, -1);
      EXPECT_EQ(g.Squadron().GTransferJustApproved, -1);
      EXPECT_EQ(g.Squadron().GForceNewMachineMessage, -1);
      EXPECT_EQ(g.Career().GCapturedCount, 2);  // the career's landings behind the lines stay
      EXPECT_EQ(g.Squadron().GSquadLogText, "Transfer Request to 24Sqn has been approved!");
      EXPECT_EQ(nb.squadronsJoined, 1);
      EXPECT_NE(
          nb.debriefBody.find(" Your Transfer Request to 24Sqn has been approved! When you arrive there, "
                              "make yourself familiar with your aircraft and new squadron!"),
          std::string::npos);
      EXPECT_TRUE(Logged("  !!Player Transfer Status : Transfer Is Approved"));
    }
    EXPECT_EQ(nb.flightSetupsCleared, 1);
    G() = start;
    stats.DropHeldSquadLog();
  }
  // A scramble counts no days off the wait.
  g.RestoreMissionType("Scramble");
  g.AwaitTransfer("24Sqn", 1);
  ASSERT_TRUE(Evaluate().judged);
  EXPECT_EQ(g.Squadron().GTransferWaitDays, 1);
  EXPECT_EQ(g.Squadron().GTransferRequestState, "Requested");
}

// A media player that reports a scripted sequence of open and play states.
struct ScriptedVideo : drav::evaluation::ResultsVideoPlayer {
  bool found = true;
  std::vector<int> open, play;
  std::size_t polls = 0, plays = 0;
  Key key = Key::kNone;
  int shown = 0, closed = 0, waitedMs = 0;
  bool died = false;
  bool Start() override { return found; }
  void Show(bool d) override {
    ++shown;
    died = d;
  }
  void Wait(int ms) override { waitedMs += ms; }
  Key PressedKey() override { return key; }
  int OpenState() override {
    ++polls;
    return polls <= open.size() ? open[polls - 1] : open.back();
  }
  int PlayState() override {
    ++plays;
    return plays <= play.size() ? play[plays - 1] : play.back();
  }
  void Close() override { ++closed; }
};

TEST_F(EvaluationChain, TheResultsVideoIsWatchedUntilItEnds) {
  using drav::evaluation::WatchResultsVideo;
  G().VideoStarted("C:\\Campaign\\CamVids\\VRT_wounded.wmv");
  ScriptedVideo playing;
  playing.open = {12, 12, 13, 13, 13};
  playing.play = {3, 7, 1};
  WatchResultsVideo(t.ctx, t.G(), playing, true);
  EXPECT_EQ(playing.shown, 1);
  EXPECT_TRUE(playing.died);
  EXPECT_EQ(playing.polls, 5u);
  EXPECT_EQ(playing.waitedMs, 1000 + 4 * 100);
  EXPECT_EQ(playing.closed, 1);

  ScriptedVideo stuck;
  stuck.open = {12};
  WatchResultsVideo(t.ctx, t.G(), stuck, false);
  EXPECT_EQ(stuck.polls, 8u);
  EXPECT_TRUE(Logged("!!Error Opening Video! C:\\Campaign\\CamVids\\VRT_wounded.wmv"));
  EXPECT_EQ(stuck.closed, 1);

  ScriptedVideo undefined;
  undefined.open = {0};
  WatchResultsVideo(t.ctx, t.G(), undefined, false);
  EXPECT_EQ(undefined.polls, 20u);

  ScriptedVideo skipped;
  skipped.open = {13};
  skipped.play = {3};
  skipped.key = ScriptedVideo::Key::kEscape;
  WatchResultsVideo(t.ctx, t.G(), skipped, false);
  EXPECT_EQ(skipped.polls, 0u);
  EXPECT_EQ(skipped.closed, 1);

  ScriptedVideo none;
  none.found = false;
  WatchResultsVideo(t.ctx, t.G(), none, true);
  EXPECT_EQ(none.shown + none.closed, 0);

  // The chain plays it only for a campaign flight with the videos option on a desktop.
  for (const int16_t videosOn : {0, -1}) {
    SCOPED_TRACE(videosOn);
    const drav::GlobalVars start = G();
    ClickWorkshopOption(t.ctx, G(), drav::options::OptionGroup::kCampaignVideos, videosOn != 0 ? 0 : 1);
    drav::startup::StartupFieldsByHand(G()).GDesktopChassis = -1;
    int starts = 0;
    struct Counting : ScriptedVideo {
      int* starts;
      bool Start() override { return ++*starts, false; }
    } counting;
    counting.starts = &starts;
    nb = RecordingEvaluationNeighbours{};
    nb.video = &counting;
    Player({kUnhurt, kIntact});
    ASSERT_TRUE(Evaluate().judged);
    EXPECT_EQ(starts, videosOn ? 1 : 0);
    G() = start;
    stats.DropHeldSquadLog();
  }
}

}  // namespace
