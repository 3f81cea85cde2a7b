#include <gtest/gtest.h>

#include "PilotFixture.h"
#include "platform/dialogs/ScriptedDialogs.h"

using drav::dialogs::MsgIcon;
using drav::files::RewriteStep;

namespace {

const char* kDossierError = "Error In Pilot Dossier File! - Try deleting this pilot";

class PilotDossier : public PilotFixture {};

TEST_F(PilotDossier, SamplePilotLoadsIntoTheProgramWideVariables) {
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GDossierMissing, 0);
  EXPECT_EQ(g().GPlayerNation, "Britain");
  EXPECT_EQ(g().GNationAdjective, "British");
  EXPECT_EQ(g().GFlightLeaderTitle, "Flight Leader");
  EXPECT_EQ(g().GPilotRoleTitle, "Fighter Pilot");
  EXPECT_EQ(g().GPlayerSquadron, "56Sqn");
  EXPECT_EQ(g().GPlayerRank, "Captain");
  EXPECT_EQ(g().GPlayerRankNum, 3);
  EXPECT_EQ(g().GCampaignDay, 15);
  EXPECT_EQ(g().GCampaignMonth, 8);
  EXPECT_EQ(g().GCampaignYear, 1917);
  EXPECT_EQ(g().GPilotFlyingMinutes, 1260);
  EXPECT_EQ(g().GPilotStatus, "In Service");
  EXPECT_EQ(g().GPilotInTraining, 0);
  EXPECT_EQ(g().GDossierSquadronName, "No. 56 Squadron");
  EXPECT_EQ(g().GPlayerCraftSaved, "SE5");
  EXPECT_EQ(g().GPlayerCraft, "");  // chosen again by the squadron reader
  EXPECT_EQ(g().GPlayerAlliance, "Entente");
  EXPECT_EQ(g().GAirfieldsFilePrefix, "CentralPowers");
  EXPECT_EQ(g().GSquadronPilotsNum, 10);
  EXPECT_EQ(g().GSquadPilotLastName[2], "Hartley");
  EXPECT_EQ(g().GSquadPilotOnStrength[2], -1);
  EXPECT_EQ(g().GSquadPilotOnStrength[8], 0);  // killed in action
  EXPECT_EQ(g().GSquadPilotCraftName[1], "SE5a");
  EXPECT_EQ(g().GSquadronCraftCount[1], 10);
  EXPECT_EQ(g().GSquadronCraftSlots[1], "SE5a");
  EXPECT_EQ(g().GSquadronReserveCount[3], 0);
  EXPECT_EQ(g().GRepairCraftCount, 0);
  EXPECT_EQ(g().GPlayerFieldData[3], 7);
  EXPECT_EQ(neighbours_.fieldDataDraws, 0);
  EXPECT_EQ(g().GPilotRankCount, 7);
  EXPECT_EQ(g().GObserverRankCount, 8);
  EXPECT_EQ(g().GRankBreakSlot1, 4);
  EXPECT_EQ(g().GRankBreakSlot2, 2);
  EXPECT_TRUE(logHas("**Player Squadron Number Of Craft Available Slot1 From Pilot Dossier : 10 : SE5a"));
  EXPECT_TRUE(logHas("**Player Squadron Number Of Craft Available Slot3 From Pilot Dossier : 0 : SE5"));
  EXPECT_TRUE(app_.dialogs->shown().empty());
}

TEST_F(PilotDossier, LoadAndSaveWithoutChangesGivesTheSameBytes) {
  std::string before = readBytes(dossierFile(1));
  std::string logBefore = readBytes(pilotFile(1, "Log.txt"));
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  ASSERT_TRUE(stats_.SavePilotDossier());
  EXPECT_TRUE(readBytes(dossierFile(1)) == before);
  EXPECT_TRUE(readBytes(pilotFile(1, "Log.txt")) == logBefore);
  EXPECT_EQ(neighbours_.coversHidden, 1);
}

TEST_F(PilotDossier, EveryVariableSurvivesASaveAndALoad) {
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  auto& v = g();
  v.GWingmanOn = -1;
  v.GPlayerSquadron = "60Sqn";
  v.GPlayerRank = "Major";
  v.GCampaignDay = 3; v.GCampaignMonth = 11; v.GCampaignYear = 1918; v.GCampaignHour = 14; v.GCampaignMinute = 7;
  v.GPilotFlyingMinutes = 2500.4;
  v.GClaimsWaitDays = 4; v.GConfirmedVictories = 12; v.GPlayerMedalsNum = 2;
  v.GFlightFuelPct = 65; v.GFlightAmmoPct = 40;
  v.GSquadronEmblem = "60Sqn.bmp"; v.GPlayerRole = "Escort"; v.GClaimsPending = 3; v.GPlayerRankNum = 4;
  v.GPilotStatus = "Career End";
  int16_t n = 1;
  for (int16_t* c : {&v.GLandingsHome, &v.GLandingsFriendly, &v.GForcedLandings, &v.GShotDownCount, &v.GWoundedCount,
                     &v.GLightlyWoundedCount, &v.GGroundKills, &v.GShipKills, &v.GMissionsFlown, &v.GFatalCrashes,
                     &v.GCraftBadlyDamaged, &v.GCraftModeratelyDamaged, &v.GCraftSlightlyDamaged, &v.GLastRecoveryDays,
                     &v.GCraftLost, &v.GDeathCount, &v.GCapturedCount, &v.GClaimsMade, &v.GFriendlyFireIncidents,
                     &v.GSquadronFuelStock, &v.GSquadronAmmoStock, &v.GSquadronSparesPct, &v.GSquadronCraftActive,
                     &v.GSquadronAceCraft, &v.GSquadronCraftReserve, &v.GSquadronAceCraftReserve, &v.GReflyCounter,
                     &v.GReflyGapCount, &v.GReflyRunCount, &v.GImprovedLewisNoticed, &v.GImprovedVickersNoticed,
                     &v.GImprovedVickers2Noticed, &v.GDaysSinceLeave, &v.GPlayerSkillLevel, &v.GPlayerChosenSlot,
                     &v.GFieldDataAge, &v.GFieldExtraDays, &v.GSquadTotalComplementStore, &v.GPlayerObserverIndex})
    *c = static_cast<int16_t>(100 + n++);
  v.GPilotPoints = 31000; v.GPointsAtLastPromotion = 30000;
  v.GRoundsFired = 12345.5; v.GRoundHits = 678; v.GBombsDropped = 9; v.GBombHits = 2.25; v.GRocketsFired = 1;
  v.GRocketHits = 0.5;
  v.GSquadPilotRecords[4] = "N/A";
  v.GSquadObserverRecords[1] = "Sergeant;Bill;Hook;0;0;In Service;0;0;0;0;0;4;1500;1500;70;2;1;1;1890;Gunner.;1;3;200;0;1/1/1917;York;Null;Null;Null;Null;Null;Null";
  v.GWingmanSquadIndex = 5;
  v.GSquadronPilotsNum = 9; v.GSquadronObserversNum = 1;
  v.GSquadronDisplayName = "No. 60 Squadron"; v.GPlayerCraft = "SE5a"; v.GPlayerCustomSkin = "SE5a_Custom";
  v.GCraftFriendlyName = "S.E.5a"; v.GHomeField = "Ste Marie Cappel"; v.GPlayerRegion = "Marne";
  v.GTransferRequestState = "Requested"; v.GTransferTargetSquadron = "1Sqn"; v.GTransferWaitDays = 6;
  v.GTransferResult = "Awaiting Approval"; v.GTransferTargetQuality = "Elite";
  v.GRepairCraftCount = 2; v.GRepairCraftList[1] = "SE5a"; v.GRepairCraftList[2] = "SE5"; v.GRepairTimers = "3;5;";
  v.GReflyMissionType = "Balloon Busting"; v.GMissionRefly = -1; v.GLastTargetName = "Staden Dump";
  v.GSquadronCraftCount[2] = 7; v.GSquadronCraftSlots[2] = "SE5a"; v.GSquadronReserveCount[1] = 5;
  v.GSquadronReserveSlots[1] = "Camel";
  v.GPlayerChosenSlotCraft = "SE5a";
  v.GPlayerFieldData[1] = 7; v.GPlayerFieldData[2] = 6; v.GPlayerFieldData[3] = 5;
  v.GReconNotes = 4; v.GReconDrops = 1.5; v.GReconPhotos = 22; v.GRadioMessagesSent = 3;
  stats_.PilotDossierLines[20] = "Military Cross Bar;1/11/1918";
  ASSERT_TRUE(stats_.SavePilotDossier());

  TestAppContext other(root_);
  other.g().GCampaignDataPath = g().GCampaignDataPath;
  other.g().GWingmanOn = -1;
  RecordingNeighbours nb;
  drav::records::PilotStats reloaded(other.ctx, nb);
  ASSERT_TRUE(reloaded.GetPilotDossier(1)) << other.dialogs->texts().size();
  auto& w = other.g();
  EXPECT_EQ(w.GPlayerSquadron, "60Sqn");
  EXPECT_EQ(w.GPlayerRank, "Major");
  EXPECT_EQ(w.GCampaignDay, 3); EXPECT_EQ(w.GCampaignMonth, 11); EXPECT_EQ(w.GCampaignYear, 1918);
  EXPECT_EQ(w.GCampaignHour, 14); EXPECT_EQ(w.GCampaignMinute, 7);
  EXPECT_EQ(w.GPilotFlyingMinutes, 2500);
  EXPECT_EQ(w.GClaimsWaitDays, 4); EXPECT_EQ(w.GConfirmedVictories, 12); EXPECT_EQ(w.GPlayerMedalsNum, 2);
  EXPECT_EQ(reloaded.PilotDossierLines[20], "Military Cross Bar;1/11/1918");
  EXPECT_EQ(w.GFlightFuelPct, 65); EXPECT_EQ(w.GFlightAmmoPct, 40);
  EXPECT_EQ(reloaded.PilotDossierLines[30], "60Sqn.bmp");
  EXPECT_EQ(w.GPlayerRole, "Escort"); EXPECT_EQ(w.GPilotRoleTitle, "Escort/Fighter Pilot");
  EXPECT_EQ(w.GClaimsPending, 3); EXPECT_EQ(w.GPlayerRankNum, 4); EXPECT_EQ(w.GPilotStatus, "Career End");
  n = 1;
  for (int16_t* c : {&w.GLandingsHome, &w.GLandingsFriendly, &w.GForcedLandings, &w.GShotDownCount, &w.GWoundedCount,
                     &w.GLightlyWoundedCount, &w.GGroundKills, &w.GShipKills, &w.GMissionsFlown, &w.GFatalCrashes,
                     &w.GCraftBadlyDamaged, &w.GCraftModeratelyDamaged, &w.GCraftSlightlyDamaged, &w.GLastRecoveryDays,
                     &w.GCraftLost, &w.GDeathCount, &w.GCapturedCount, &w.GClaimsMade, &w.GFriendlyFireIncidents,
                     &w.GSquadronFuelStock, &w.GSquadronAmmoStock, &w.GSquadronSparesPct, &w.GSquadronCraftActive,
                     &w.GSquadronAceCraft, &w.GSquadronCraftReserve, &w.GSquadronAceCraftReserve, &w.GReflyCounter,
                     &w.GReflyGapCount, &w.GReflyRunCount, &w.GImprovedLewisNoticed, &w.GImprovedVickersNoticed,
                     &w.GImprovedVickers2Noticed, &w.GDaysSinceLeave, &w.GPlayerSkillLevel, &w.GPlayerChosenSlot,
                     &w.GFieldDataAge, &w.GFieldExtraDays, &w.GSquadTotalComplementStore, &w.GPlayerObserverIndex})
    EXPECT_EQ(*c, 100 + n++) << "counter " << n - 1;
  EXPECT_EQ(w.GPilotPoints, 31000); EXPECT_EQ(w.GPointsAtLastPromotion, 30000);
  EXPECT_EQ(w.GRoundsFired, 12345.5); EXPECT_EQ(w.GRoundHits, 678); EXPECT_EQ(w.GBombsDropped, 9);
  EXPECT_EQ(w.GBombHits, 2.25); EXPECT_EQ(w.GRocketsFired, 1); EXPECT_EQ(w.GRocketHits, 0.5);
  EXPECT_EQ(w.GSquadPilotRecords[4], "N/A");
  EXPECT_EQ(w.GSquadObserverRecords[1], v.GSquadObserverRecords[1]);
  EXPECT_EQ(w.GWingmanSquadIndex, 5);
  EXPECT_EQ(w.GSquadronPilotsNum, 8);  // nine listed, one of them empty
  EXPECT_EQ(w.GSquadronObserversNum, 1);
  EXPECT_EQ(w.GDossierSquadronName, "No. 60 Squadron"); EXPECT_EQ(w.GPlayerCraftSaved, "SE5a");
  EXPECT_EQ(w.GPlayerCustomSkin, "SE5a_Custom");
  EXPECT_EQ(reloaded.PilotDossierLines[86], "S.E.5a");
  EXPECT_EQ(reloaded.PilotDossierLines[88], "Ste Marie Cappel");
  EXPECT_EQ(reloaded.PilotDossierLines[89], "Marne");
  EXPECT_EQ(w.GTransferRequestState, "Requested"); EXPECT_EQ(w.GTransferTargetSquadron, "1Sqn");
  EXPECT_EQ(w.GTransferWaitDays, 6); EXPECT_EQ(w.GTransferResult, "Awaiting Approval");
  EXPECT_EQ(w.GTransferTargetQuality, "Elite");
  EXPECT_EQ(w.GRepairCraftCount, 2); EXPECT_EQ(w.GRepairCraftList[2], "SE5"); EXPECT_EQ(w.GRepairTimers, "3;5;");
  EXPECT_EQ(w.GReflyMissionType, "Balloon Busting"); EXPECT_EQ(w.GMissionRefly, -1);
  EXPECT_EQ(w.GLastTargetName, "Staden Dump");
  EXPECT_EQ(w.GSquadronCraftCount[2], 7); EXPECT_EQ(w.GSquadronCraftSlots[2], "SE5a");
  EXPECT_EQ(w.GSquadronReserveCount[1], 5); EXPECT_EQ(w.GSquadronReserveSlots[1], "Camel");
  EXPECT_EQ(w.GPlayerChosenSlotCraft, "SE5a");
  EXPECT_EQ(w.GPlayerFieldData[1], 7); EXPECT_EQ(w.GPlayerFieldData[2], 6); EXPECT_EQ(w.GPlayerFieldData[3], 5);
  EXPECT_EQ(w.GReconNotes, 4); EXPECT_EQ(w.GReconDrops, 1.5); EXPECT_EQ(w.GReconPhotos, 22);
  EXPECT_EQ(w.GRadioMessagesSent, 3);
  // What the save does not rewrite stays the pilot's own.
  EXPECT_EQ(w.GPlayerFirstName, "Thomas");
  EXPECT_EQ(w.GPlayerLastName, "Whitcombe");
  EXPECT_EQ(w.GPlayerPhotoNum, 3);
}

TEST_F(PilotDossier, OldDossierOf150LinesIsExpandedTo161) {
  for (int minutes : {1019, 1020}) {
    std::vector<std::string> old(sample_.begin(), sample_.begin() + 151);
    old[0] = "150";
    old[11] = std::to_string(minutes);
    old[149] = "Spare";
    old[150] = "Spare";
    writeDossier(1, old);
    neighbours_.fieldDataDraws = 0;
    ASSERT_TRUE(stats_.GetPilotDossier(1));
    EXPECT_TRUE(logHas("**EXPANDING DOSSIER to 160 Records: 'GetPilotDossier' : C:\\Campaigns\\CampaignData\\Pilots\\Pilot1Dossier.txt"));
    EXPECT_EQ(stats_.PilotDossierLines[0], "160");
    EXPECT_EQ(g().GPlayerSkillLevel, minutes < 1020 ? 1 : 2) << minutes;
    EXPECT_EQ(g().GDaysSinceLeave, 0);
    EXPECT_EQ(g().GPlayerChosenSlot, 0);
    EXPECT_EQ(g().GPlayerChosenSlotCraft, "");
    EXPECT_EQ(g().GReconNotes, 0);
    EXPECT_EQ(g().GRadioMessagesSent, 0);
    EXPECT_EQ(neighbours_.fieldDataDraws, 1);  // the layout values read as 0
  }
  ASSERT_TRUE(stats_.SavePilotDossier());
  std::vector<std::string> saved = readDossier(1);
  ASSERT_EQ(saved.size(), 161u);
  EXPECT_EQ(saved[0], "160");
  EXPECT_EQ(saved[150], "2");
  EXPECT_EQ(saved[158], "0;0");
}

struct BadDossierCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> damage;
  bool scrambled = true;
};

TEST_F(PilotDossier, DamagedDossiersGiveTheErrorMessageAndNoCrash) {
  const BadDossierCase cases[] = {
      {"merit points 40000", [](auto& l) { l[52] = "40000"; }},
      {"word in a number line", [](auto& l) { l[46] = "many"; }},
      {"truncated", [](auto& l) { l.resize(90); }},
      {"empty", [](auto& l) { l.clear(); }},
      {"pilot record of 35 fields", [](auto& l) { l[63] = l[63].substr(0, l[63].rfind(';')); }},
      {"pilot record of 20 fields", [](auto& l) { l[64] = "Captain;A;B;1;1;In Service;0;0;0;0;0;3;1;1;1;1;1;1;1;x"; }},
      {"unknown line count", [](auto& l) { l[0] = "155"; }},
      {"slot line without machine", [](auto& l) { l[143] = "10"; }},
      {"plain file", [](auto&) {}, false},
  };
  for (const BadDossierCase& c : cases) {
    std::vector<std::string> lines = sample_;
    c.damage(lines);
    if (c.scrambled)
      writeDossier(1, lines);
    else
      writeCrlfLines(dossierFile(1), lines);
    app_.dialogs->clear();
    g().GPilotRankCount = 0;
    EXPECT_FALSE(stats_.GetPilotDossier(1)) << c.name;
    ASSERT_EQ(app_.dialogs->shown().size(), 1u) << c.name;
    EXPECT_NE(app_.dialogs->last().text.find(kDossierError), std::string::npos) << c.name;
    EXPECT_EQ(app_.dialogs->last().icon, MsgIcon::Critical) << c.name;
    EXPECT_EQ(g().GDossierMissing, 0) << c.name;
    EXPECT_EQ(g().GPilotRankCount, 0) << c.name << ": the rank tables are not loaded after a failure";
    // Nothing of a damaged dossier is written back over it.
    std::string bytes = readBytes(dossierFile(1));
    EXPECT_FALSE(stats_.SavePilotDossier()) << c.name;
    EXPECT_TRUE(readBytes(dossierFile(1)) == bytes) << c.name;
  }
}

TEST_F(PilotDossier, RankBeyondTheTableIsCutToTheHighestRank) {
  std::vector<std::string> lines = sample_;
  lines[33] = "9";
  writeDossier(1, lines);
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GPlayerRankNum, 7);
  EXPECT_EQ(g().GPlayerRank, "Brigadier General");
  EXPECT_TRUE(app_.dialogs->shown().empty());
}

TEST_F(PilotDossier, MeritPointsAbove32000AreCut) {
  std::vector<std::string> lines = sample_;
  lines[52] = "32500";
  lines[82] = "32767";
  writeDossier(1, lines);
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GPilotPoints, 32000);
  EXPECT_EQ(g().GPointsAtLastPromotion, 32000);
}

TEST_F(PilotDossier, MissingDossier) {
  EXPECT_FALSE(stats_.GetPilotDossier(7));
  EXPECT_EQ(g().GDossierMissing, -1);
  EXPECT_TRUE(app_.dialogs->shown().empty());

  EXPECT_FALSE(stats_.PilotDossierCurrent(7));
  EXPECT_EQ(app_.dialogs->last().text,
            "Current Pilot Dossier File Not Found! : C:\\Campaigns\\CampaignData\\Pilots\\Pilot7Dossier.txt");
}

TEST_F(PilotDossier, CapturedPilotLoadsButEndsTheCareer) {
  std::vector<std::string> lines = sample_;
  lines[34] = "Captured";
  writeDossier(1, lines);
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GCampaignPilotID, 0);
  EXPECT_EQ(g().GDossierMissing, -1);
  EXPECT_EQ(g().GPilotRankCount, 7);
}

TEST_F(PilotDossier, EmptyMedalSlotsWithinTheCountGetTheNationsMedal) {
  std::vector<std::string> lines = sample_;
  lines[1] = "France";
  lines[18] = "2";
  lines[20] = "Null";
  lines[21] = "Null";  // beyond the count
  writeDossier(1, lines);
  g().GPlayerNation = "France";
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(stats_.PilotDossierLines[19], "Military Cross;12/8/1917");
  EXPECT_EQ(stats_.PilotDossierLines[20], "Medaille Militaire;Unknown");
  EXPECT_EQ(stats_.PilotDossierLines[21], "Null");
  EXPECT_TRUE(logHas("!!Error In Medal system Slot : 2 .... re-allocating a medal!"));
}

TEST_F(PilotDossier, OldPilotRecordsAreUpgradedAndEmptyPositionsStayEmpty) {
  std::vector<std::string> lines = sample_;
  lines[81] = "5";
  lines[65] = "N/A";                                              // position 3
  lines[63] = lines[63].substr(0, lines[63].rfind(";1;SE5a"));  // position 1: 34 fields
  writeDossier(1, lines);
  g().GWingmanOn = 0;
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GSquadronPilotsNum, 4);
  EXPECT_EQ(g().GSquadPilotCraftSlotNum[1], 0);
  EXPECT_EQ(g().GSquadPilotCraftName[1], "");
  EXPECT_EQ(g().GSquadPilotRecords[3], "N/A");
  for (int p : {1, 2, 4, 5})
    EXPECT_EQ(std::count(g().GSquadPilotRecords[p].begin(), g().GSquadPilotRecords[p].end(), ';'), 35) << p;
  EXPECT_TRUE(g().GSquadPilotRecords[1].ends_with(";Null;0;")) << g().GSquadPilotRecords[1];
  EXPECT_EQ(g().GSquadPilotRecords[2], sample_[64]);
}

TEST_F(PilotDossier, WingmanAndWorkshopLines) {
  struct Case {
    const char* workshop;
    int count;
    const char* first;
    const char* second;
  };
  // A gap in the list closes up, so the next save (which writes the first count entries) keeps B.
  const Case cases[] = {{"SE5a;SE5;Null;", 2, "SE5a", "SE5"},
                        {"Null;", 0, "", ""},
                        {"A;B;C;D;E;F;G;H;", 6, "A", "B"},
                        {"A;Null;B;", 2, "A", "B"}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = sample_;
    lines[101] = c.workshop;
    lines[79] = "0";
    writeDossier(1, lines);
    g().GWingmanOn = -1;
    g().GRepairCraftList.clear();
    ASSERT_TRUE(stats_.GetPilotDossier(1));
    EXPECT_EQ(g().GRepairCraftCount, c.count) << c.workshop;
    EXPECT_EQ(g().GRepairCraftList[1], c.first) << c.workshop;
    EXPECT_EQ(g().GRepairCraftList[2], c.second) << c.workshop;
    EXPECT_EQ(g().GWingmanSquadIndex, 1);
  }
  g().GWingmanOn = 0;
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GWingmanSquadIndex, 0);
}

TEST_F(PilotDossier, PlainDossiersLoadWhenScramblingIsOff) {
  writeCrlfLines(dossierFile(1), sample_);
  g().GDossierScrambled = 0;
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GPlayerLastName, "Whitcombe");
  std::string before = readBytes(dossierFile(1));
  ASSERT_TRUE(stats_.SavePilotDossier());
  EXPECT_TRUE(readBytes(dossierFile(1)) == before);
}

TEST_F(PilotDossier, BundledDossierFromTheDataBuildLoads) {
  fs::path built = fs::path(DRAV_BINARY_DIR) / "data/JDXWW1 Brellmoor/Campaigns/CampaignData/Pilots/Pilot1Dossier.txt";
  if (!fs::exists(built)) GTEST_SKIP() << "data build not run";
  fs::copy_file(built, dossierFile(1), fs::copy_options::overwrite_existing);
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GPlayerLastName, "Whitcombe");
}

// The dossier book may show another pilot while the active one is saved.
TEST_F(PilotDossier, SaveNeverTakesAnotherPilotsLinesFromTheDossierBook) {
  std::vector<std::string> other = sample_;
  other[1] = "Germany";
  other[4] = "Kurt";
  other[5] = "Brandt";
  other[19] = "Eisernes Kreuz 1 Klasse;1/6/1917";
  other[35] = "Another man's life.";
  writeDossier(2, other);
  std::string otherBytes = readBytes(dossierFile(2));

  for (bool activeLoadedFirst : {true, false}) {
    writeDossier(1, sample_);
    drav::records::PilotStats book(app_.ctx, neighbours_);
    if (activeLoadedFirst) {
      ASSERT_TRUE(book.GetPilotDossier(1));
      book.PilotDossierLines[20] = "Military Cross Bar;14/8/1917";  // awarded, not yet saved
      g().GPlayerMedalsNum = 2;
    }
    ASSERT_TRUE(book.PilotDossierCurrent(2));
    EXPECT_EQ(book.PilotDossierLines[5], "Brandt");
    g().GCampaignPilotID = 1;
    ASSERT_TRUE(book.SavePilotDossier());
    std::vector<std::string> saved = readDossier(1);
    EXPECT_EQ(saved[1], "Britain");
    EXPECT_EQ(saved[4], "Thomas");
    EXPECT_EQ(saved[5], "Whitcombe");
    EXPECT_EQ(saved[19], "Military Cross;12/8/1917");
    EXPECT_EQ(saved[35], sample_[35]);
    if (activeLoadedFirst) {
      EXPECT_EQ(saved[20], "Military Cross Bar;14/8/1917");
    }
    EXPECT_TRUE(readBytes(dossierFile(2)) == otherBytes);
    EXPECT_EQ(book.PilotDossierLines[5], "Brandt") << "the book still shows the pilot it showed";
  }
}

TEST_F(PilotDossier, MedalsAwardedWhileTheBookShowsTheActivePilotAreSaved) {
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  stats_.PilotDossierLines[20] = "Military Cross Bar;14/8/1917";  // awarded before the book opened
  g().GPlayerMedalsNum = 2;
  ASSERT_TRUE(stats_.PilotDossierCurrent(1));
  EXPECT_EQ(stats_.PilotDossierLines[20], "Military Cross Bar;14/8/1917");
  stats_.PilotDossierLines[21] = "Distinguished Flying Cross;20/8/1917";  // awarded while it shows him
  g().GPlayerMedalsNum = 3;
  ASSERT_TRUE(stats_.SavePilotDossier());
  std::vector<std::string> saved = readDossier(1);
  EXPECT_EQ(saved[19], "Military Cross;12/8/1917");
  EXPECT_EQ(saved[20], "Military Cross Bar;14/8/1917");
  EXPECT_EQ(saved[21], "Distinguished Flying Cross;20/8/1917");
  EXPECT_FALSE(logHas("!!Error In Medal system Slot"));
  EXPECT_EQ(saved[160], sample_[160]);
}

TEST_F(PilotDossier, DossierBookShowsAnyPilot) {
  writeDossier(2, sample_);
  g().GPilotRosterCount = 3;
  g().GPilotRosterIDs[1] = 1;
  g().GPilotRosterIDs[2] = 5;
  g().GPilotRosterIDs[3] = 2;
  ASSERT_TRUE(stats_.PilotDossierCurrent(2));
  EXPECT_EQ(g().GPilotRosterPos, 3);
  EXPECT_EQ(stats_.ShownPilotID, 2);
  EXPECT_EQ(neighbours_.summaries, 1);
  EXPECT_EQ(stats_.PilotDossierLines[150], sample_[150]);

  writeCrlfLines(dossierFile(2), {"garbage"});
  EXPECT_FALSE(stats_.PilotDossierCurrent(2));
  ASSERT_EQ(app_.dialogs->shown().size(), 2u);
  EXPECT_NE(app_.dialogs->shown()[0].text.find("Error In Current Pilot Dossier File! : "), std::string::npos);
  EXPECT_EQ(app_.dialogs->shown()[1].text, "5");
}

TEST_F(PilotDossier, AFailedWriteLeavesTheOldFilesAndReportsIt) {
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  for (RewriteStep step : {RewriteStep::CreateTemp, RewriteStep::Write, RewriteStep::Sync, RewriteStep::Rename}) {
    std::string dossier = readBytes(dossierFile(1));
    std::string log = readBytes(pilotFile(1, "Log.txt"));
    app_.ctx.files.setRewriteFault([step](RewriteStep s) { return s == step; });
    g().GFlightLogPending = -1;
    g().GMissionType = "Offensive Patrol";
    g().GCampaignDay = 16;
    app_.dialogs->clear();
    EXPECT_FALSE(stats_.SavePilotDossier());
    EXPECT_TRUE(readBytes(dossierFile(1)) == dossier);
    EXPECT_TRUE(readBytes(pilotFile(1, "Log.txt")) == log);
    EXPECT_EQ(g().GFlightLogPending, -1) << "the flight is logged at the next save";
    ASSERT_EQ(app_.dialogs->shown().size(), 1u);
    EXPECT_EQ(app_.dialogs->last().text, "Error Saving Pilot Dossier or Log File! ");
    EXPECT_TRUE(logHas("!!Error Saving Pilot Dossier or Log File!! Data follows on next line!"));
    EXPECT_TRUE(logHas("NumLogs = 3\r\nGSquadronPilotsNum: 10") || logHas("NumLogs = 2\r\nGSquadronPilotsNum: 10"));
  }
  // The dossier write alone failing: the log took the flight, the dossier is as it was.
  app_.ctx.files.setRewriteFault([this](RewriteStep s) {
    return s == RewriteStep::Rename && fs::exists(pilotFile(1, "Log.txt")) &&
           readCrlfLines(pilotFile(1, "Log.txt"))[0] == "3";
  });
  std::string dossier = readBytes(dossierFile(1));
  EXPECT_FALSE(stats_.SavePilotDossier());
  EXPECT_TRUE(readBytes(dossierFile(1)) == dossier);
  EXPECT_EQ(readCrlfLines(pilotFile(1, "Log.txt"))[0], "3");
  app_.ctx.files.setRewriteFault({});
  EXPECT_TRUE(stats_.SavePilotDossier());
  EXPECT_EQ(readDossier(1)[6], "16");
  EXPECT_EQ(readCrlfLines(pilotFile(1, "Log.txt"))[0], "3") << "no second entry for the same flight";
}

TEST_F(PilotDossier, ReadOnlyPilotsFolderFailsTheSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  std::string dossier = readBytes(dossierFile(1));
  fs::permissions(pilots(), fs::perms::owner_read | fs::perms::owner_exec);
  g().GCampaignDay = 20;
  EXPECT_FALSE(stats_.SavePilotDossier());
  fs::permissions(pilots(), fs::perms::owner_all);
  EXPECT_TRUE(readBytes(dossierFile(1)) == dossier);
}

TEST_F(PilotDossier, SaveWithoutActivePilotOrWithoutDossier) {
  g().GCampaignPilotID = 0;
  EXPECT_TRUE(stats_.SavePilotDossier());
  EXPECT_TRUE(app_.dialogs->shown().empty());

  ASSERT_TRUE(stats_.GetPilotDossier(1));
  g().GCampaignPilotID = 1;
  fs::remove(dossierFile(1));
  EXPECT_FALSE(stats_.SavePilotDossier());
  EXPECT_FALSE(fs::exists(dossierFile(1)));
  EXPECT_EQ(app_.dialogs->last().text, "Error Saving Pilot Dossier or Log File! ");
}

TEST_F(PilotDossier, SaveRulesForStatusLimitsAndLists) {
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  g().GCampaignFlightFlown = 0;
  g().GPlayerDied = -1;
  g().GSquadronObserversNum = 18;
  g().GSquadronPilotsNum = 20;
  g().GSquadTotalComplementStore = 18;
  g().GRepairCraftCount = 0;
  ASSERT_TRUE(stats_.SavePilotDossier());
  std::vector<std::string> saved = readDossier(1);
  EXPECT_EQ(saved[34], "Deceased");
  EXPECT_EQ(saved[106], "16");
  EXPECT_EQ(saved[81], "16");
  EXPECT_EQ(saved[101], "Null;");
  EXPECT_TRUE(logHas("!!Warning: Problem:  'SavePilotDossier' Module GSquadronObserversNum Exceeded 16! - Setting to 16!"));
  EXPECT_TRUE(logHas("!!Warning: Problem:  'SavePilotDossier' Module GSquadronPilotsNum Exceeded 16! - Setting to GSquadTotalComplementStore! : 18"));

  g().GPlayerDied = 0;
  g().GPlayerCaptured = -1;
  ASSERT_TRUE(stats_.SavePilotDossier());
  EXPECT_EQ(readDossier(1)[34], "Captured");
  g().GCampaignFlightFlown = -1;
  ASSERT_TRUE(stats_.SavePilotDossier());
  EXPECT_EQ(readDossier(1)[34], "In Service");
}

TEST_F(PilotDossier, TrainingLinesOfAPilotInTraining) {
  std::vector<std::string> lines = sample_;
  lines[34] = "In Training";
  lines[111] = "2;1;0;0";
  lines[129] = "Good;Fair;Null;Null;Null";
  writeDossier(1, lines);
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  EXPECT_EQ(g().GPilotInTraining, -1);
  EXPECT_EQ(g().GTrainingTakeoffs, 2);
  EXPECT_EQ(g().GInstructorLastName, "Ashworth");
  EXPECT_EQ(g().GTrainingTakeoffResults[2], "Fair");
  g().GTrainingTakeoffs = 3;
  g().GTrainingTakeoffResults[3] = "Good";
  ASSERT_TRUE(stats_.SavePilotDossier());
  std::vector<std::string> saved = readDossier(1);
  EXPECT_EQ(saved[111], "3;1;0;0");
  EXPECT_EQ(saved[129], "Good;Fair;Good;Null;Null");
}

}  // namespace
