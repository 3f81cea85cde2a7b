// The enlistment's readers of the squadron history and the aces, over the sample 56 Squadron.

#include "PilotsFixture.h"
#include "manager/base/NationCaptions.h"
#include "manager/pilots/SquadronReaders.h"
#include "tests/support/SquadronByHand.h"

namespace {

struct ReaderRecorder : SquadronReaderNeighbours {
  bool installed = true, flyable = true;
  int typeChecks = 0;
  std::string notice;
  bool CraftInstalled(const std::string&) override { return installed; }
  bool CraftFlyable(const std::string&, const std::string&) override { return ++typeChecks, flyable; }
  void ShowDialogue(const std::string&, const std::string& text, const std::string&) override {
    notice = text;
  }
};

class SquadronReadersTest : public PilotsFixture {
 protected:
  SquadronReadersTest() {
    // The history as the data build stores it, scrambled; the aces file plain.
    const fs::path built = fs::path(DRAV_BINARY_DIR) / "data/JDXWW1 Brellmoor/Campaigns/CampaignData";
    fs::create_directories(Data() / "Squadrons");
    fs::copy_file(built / "Squadrons/56Sqn.txt", Data() / "Squadrons/56Sqn.txt");
    fs::copy_file(fs::path(DRAV_SOURCE_DIR) / "data/campaign/BritainAces.txt", Data() / "BritainAces.txt");
    G().SetPlayerNation("Britain");
    SquadronFieldsByHand(G()).GPlayerSquadron = "56Sqn";
    G().SetCampaignDate(1917, 6, 15);
    SquadronFieldsByHand(G()).GAllAcesOn = -1;
  }
  // The finder's choice of period record; the slots stay as they are.
  void ChooseRecord(int16_t n) {
    vars_.TakeFoundSquadron(n, vars_.View().GSlotReserveCraftNames, vars_.View().PlayerCraftSlot);
  }
  SquadronFormTexts texts_;
  ReaderRecorder nb_;
  SquadronReaders readers_{app_.ctx, app_.G(), vars_, texts_, nb_};
};

TEST_F(SquadronReadersTest, ChosenRecordFillsTheSquadron) {
  ChooseRecord(3);
  ASSERT_TRUE(readers_.SquadronData(3));
  EXPECT_EQ("Names\\BritainNames", vars_.View().SquadRosterFile);
  EXPECT_EQ("No. 56 Squadron", G().Squadron().GSquadronDisplayName);
  EXPECT_EQ("No. 56 Squadron.bmp", G().Squadron().GSquadronEmblem);
  EXPECT_EQ("Fighter", G().Squadron().GPlayerRole);
  EXPECT_EQ(20, G().Squadron().GCheckDateFromDay);
  EXPECT_EQ(1917, G().Squadron().GCheckDateToYear);
  EXPECT_EQ(G().Squadron().GPlayerCraft + "_Sqd", G().Squadron().GPlayerCraftSimName);
  EXPECT_EQ(0, texts_.SquadDataFallback);
  EXPECT_EQ("B001", texts_.GSquadAceKeys[1]);

  // The aces of the record (Arras, April and May 1917) at the enlistment date: the first died in May
  // 1917, the other four later; Bowman, with the squadron from May, is the fifth.
  SquadronFieldsByHand(G()).GSquadronPilotsNum = 11;
  ASSERT_TRUE(readers_.Aces());
  EXPECT_EQ("Killed", SquadronFieldsByHand(G()).GSquadAceStatus[1]);
  for (std::size_t k = 2; k <= 5; ++k)
    EXPECT_EQ("In Service", SquadronFieldsByHand(G()).GSquadAceStatus[k]) << k;
  EXPECT_EQ(5, G().Squadron().GSquadAcesNum);
  EXPECT_EQ(6, G().Squadron().GSquadronPilotsNum);
  // On the day of his death an ace counts as killed.
  G().SetCampaignDate(G().Shell().GCampaignYear, 10, 27);
  ASSERT_TRUE(readers_.Aces());
  EXPECT_EQ("Killed", SquadronFieldsByHand(G()).GSquadAceStatus[2]);
  EXPECT_EQ(0u, texts_.SquadAces.find("Aces in Squadron: \r\n"));
}

TEST_F(SquadronReadersTest, RecordBeyondTheLastTakesTheLatest) {
  ChooseRecord(12);
  ASSERT_TRUE(readers_.SquadronData(3));
  EXPECT_EQ(-1, texts_.SquadDataFallback);
  EXPECT_EQ(1918, G().Squadron().GCheckDateToYear);
  EXPECT_EQ("No further historical location data for squad - reverting to latest squadron location date",
            nb_.notice);
  // The box shows a German pilot the notice in German.
  EXPECT_EQ(
      CaptionedLine(nb_.notice, "Germany"),
      "F\u00fcr diese Staffel liegen keine weiteren geschichtlichen Standorte vor - es gilt ihr letzter "
      "bekannter Standort");
}

TEST_F(SquadronReadersTest, UnavailableCraftIsCleared) {
  ChooseRecord(2);
  nb_.flyable = false;
  ASSERT_TRUE(readers_.SquadronData(3));
  EXPECT_EQ("", G().Squadron().GPlayerCraft);
  EXPECT_FALSE(texts_.aircraftAvailable);
  EXPECT_NE(std::string::npos, texts_.AircraftName.find("Craft Not Available Yet"));

  // An aircraft not installed is still type-checked, so a player is told when it is AI-only.
  ChooseRecord(2);
  nb_.flyable = true;
  nb_.installed = false;
  nb_.typeChecks = 0;
  ASSERT_TRUE(readers_.SquadronData(3));
  EXPECT_EQ(1, nb_.typeChecks);
  EXPECT_FALSE(texts_.aircraftAvailable);
}

TEST_F(SquadronReadersTest, DamagedHistoryIsReported) {
  root_.Write("Campaigns/CampaignData/Squadrons/56Sqn.txt", "not scrambled\r\n");
  ChooseRecord(2);
  EXPECT_FALSE(readers_.SquadronData(3));
  EXPECT_EQ(0, vars_.View().GSquadRecordNum);
  // The boxes end with the two steps of the language set-up to check.
  const auto& shown = app_.dialogs->Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2].text,
            "1. Control Panel---Regional & Language Option, Click Regional Tab, then select 'English (US)'");
  EXPECT_EQ(shown.back().text,
            "2. Control Panel---Regional & Language Option, Click Advanced Tab, then select 'English (US)' "
            "enabling 'Non-Unicode program', such as DRAV, to be run in English.");
}

}  // namespace

namespace {

// The sample data as shipped carries an enlistment into 56 Squadron through to the new dossier.
TEST_F(SquadronReadersTest, SampleDataEnlistsIntoTheSquadron) {
  const fs::path source = fs::path(DRAV_SOURCE_DIR) / "data/campaign";
  for (const char* f :
       {"BritainFirstNames.txt", "BritainLastNames.txt", "BritainPOBs.txt", "PilotSkillBios.txt",
        "PilotMoraleBios.txt", "ObserverSkillBios.txt", "ObserverMoraleBios.txt"})
    fs::copy_file(source / f, Data() / f, fs::copy_options::overwrite_existing);
  fs::create_directories(Data() / "Names");
  fs::copy_file(source / "Names/BritainNames.txt", Data() / "Names/BritainNames.txt");
  ChooseRecord(3);
  ASSERT_TRUE(readers_.SquadronData(3));
  SquadronFieldsByHand(G()).GSquadronPilotsNum = 15;
  ASSERT_TRUE(readers_.Aces());
  SquadronFieldsByHand(G()).GSquadronCraftSlots = {"", G().Squadron().GPlayerCraft, "Invalid", "Invalid"};
  vars_.TakeFoundSquadron(vars_.View().GSquadRecordNum,
                          {"", G().Squadron().GPlayerCraft, "Invalid", "Invalid"},
                          vars_.View().PlayerCraftSlot);
  vars_.Fill(EnlistmentVars::Box::kSquadron, G().Squadron().GPlayerSquadron);
  vars_.Fill(EnlistmentVars::Box::kFirstName, "James");
  vars_.Fill(EnlistmentVars::Box::kLastName, "Bigglesworth");
  vars_.Fill(EnlistmentVars::Box::kPlaceOfBirth, "Garhwal");
  vars_.Fill(EnlistmentVars::Box::kDateOfBirth, "8 Feb 1899");
  vars_.Fill(EnlistmentVars::Box::kRank, "Second Lieutenant");
  ASSERT_EQ(Enlistment::Result::kEnlisted, enlistment_.EnlistPilot_Click());
  auto plain = ReadDossier(1);
  EXPECT_EQ("No. 56 Squadron", plain[83]);
  EXPECT_EQ("6", plain[81]);  // 11 in 1917, less the five aces in service
  EXPECT_NE("N/A", plain[68]);
  EXPECT_EQ("N/A", plain[69]);
  EXPECT_EQ(1, G().Squadron().GCampaignPilotID);
}

}  // namespace
