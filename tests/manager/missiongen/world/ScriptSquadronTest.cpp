// The squadron that an AI script names, from its scrambled history file.

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/SquadronField.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/WorldByHand.h"

namespace drav::world {
namespace {

using Lines = std::vector<std::string>;
namespace squadron_field = records::squadron_field;

// A history record valid up to the given day, month and year, flying `craft` in slot 2.
Lines History(const std::string& toDay, const std::string& toMonth, const std::string& toYear,
              const std::string& craft, const std::string& end = "EOR") {
  Lines r(squadron_field::kSquadronRecordLines, "Null");
  r[squadron_field::kHomeField] = "Coudekerque";
  r[squadron_field::kAirbaseId] = "Coudekerque";
  r[squadron_field::kFromDay] = "1";
  r[squadron_field::kFromMonth] = "1";
  r[squadron_field::kFromYear] = "1918";  // starts after the campaign date: only the end counts
  r[squadron_field::kToDay] = toDay;
  r[squadron_field::kToMonth] = toMonth;
  r[squadron_field::kToYear] = toYear;
  r[squadron_field::CraftSlot(2, squadron_field::kSlotBaseName)] = craft;
  r[squadron_field::CraftSlot(2, squadron_field::kSlotSkin)] = craft + "_Default";
  r[squadron_field::CraftSlot(2, squadron_field::kSlotSkinStem)] = craft + "_Stem";
  r[squadron_field::kRegion] = "Flanders";
  r[squadron_field::kDisplayName] = "No. 7 Squadron RNAS";
  r[squadron_field::kQuality] = "Good";
  r[squadron_field::kSkillModifier] = "poor";
  r[squadron_field::kEndOfRecord] = end;
  return r;
}

class ScriptSquadronTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVars& g = h.G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\World\\";
    g.SetCampaignDate(1917, 8, 15);
    g.SetPlayerNation("France");
    drav::world::AIScriptHandOver(g).Base("Britain", g.World().GAIScriptRegion);
    drav::world::AIScriptHandOver(g).Craft("HPO400");
    g.AddInstalledCraft("HPO400");
    WorldHarness::WriteWorldFile(driveC.Path(), "Targets/EntenteAirfieldsFlanders.txt",
                                 {"1", "5", "Coudekerque", "Coudekerque", "N51*1'0", "E2*25'0", "EOR"});
  }
  void Squadron(const std::vector<Lines>& records) {
    Lines f{std::to_string(records.size()), std::to_string(squadron_field::kSquadronRecordLines)};
    for (const auto& r : records) f.insert(f.end(), r.begin(), r.end());
    WorldHarness::WriteWorldFile(driveC.Path(), "Squadrons/7RNAS.txt", f, "7RNAS");
  }

  ScratchFolder driveC{"worldsvc-script"};
  WorldHarness h{driveC.Path()};
};

TEST_F(ScriptSquadronTest, FirstRecordNotEndedBeforeTheDateFliesSlotTwo) {
  Squadron({History("31", "7", "1917", "BE2c"), History("31", "2", "1918", "HPO400")});
  h.ledger.AddFriendlyDeployedCraft("HPO400_SQ1", "A", "AI", "Skinable");
  h.ledger.AddFriendlyDeployedCraft("HPO400_SQ2", "B", "AI", "Skinable");
  h.world.GetScriptSquadronData("7RNAS", {});
  const GlobalVars& g = h.G();
  EXPECT_EQ(h.form.Form().ScriptSquadFailed, 0);
  EXPECT_EQ(g.World().GAIFlightCraft, "HPO400");
  EXPECT_EQ(g.World().GScriptCraftModel, "HPO400_SQ3");
  EXPECT_EQ(h.ledger.Friendly().back(), "HPO400_SQ3;7RNAS;AI;Skinable");
  EXPECT_EQ(h.form.Form().ScriptFlightSkill, 3);
  EXPECT_EQ(h.form.Form().ScriptFlightMorale, 6);  // good, falling morale
  EXPECT_EQ(h.form.Form().AICraftSlotText, " Squadron Rating is Average - Slot2 Used");
  EXPECT_EQ(h.form.Form().ScriptFieldLat, "N51*1'0");
  EXPECT_EQ(g.Squadron().GCheckDateToDay, 28);  // February cut to its length
  EXPECT_TRUE(h.t.log->lines.empty());
}

TEST_F(ScriptSquadronTest, EnemySideAndDifferingCraft) {
  Squadron({History("31", "12", "1917", "BE2c")});
  h.G().AddInstalledCraft("BE2c");
  h.G().SetPlayerNation("Germany");
  h.world.GetScriptSquadronData("7RNAS", {});
  EXPECT_EQ(h.G().World().GScriptCraftModel, "BE2c_SQ1");
  EXPECT_EQ(h.ledger.Enemy().size(), 1u);
  EXPECT_TRUE(h.ledger.Friendly().empty());
  EXPECT_EQ(h.t.log->lines,
            std::vector<std::string>{"??Script Error: Assigned Squad Craft and Script Craft Name "
                                     "differ - will use squad craftBE2c_SQ1(Script =HPO400)"});
}

TEST_F(ScriptSquadronTest, Failures) {
  const std::string failLine =
      "??Campaign Manager : Script Error Finding Squadron Data from: C:\\World\\Squadrons\\7RNAS.txt";
  Squadron({History("31", "7", "1917", "HPO400")});  // ended before the date
  h.world.GetScriptSquadronData("7RNAS", {});
  EXPECT_EQ(h.form.Form().ScriptSquadFailed, -1);
  EXPECT_EQ(h.t.dialogs->Texts(), std::vector<std::string>{"No matching Script squadron location"});
  EXPECT_EQ(h.t.log->lines.back(), failLine);

  Squadron({History("31", "7", "1917", "HPO400", "EOF"), History("31", "12", "1917", "HPO400")});
  h.world.GetScriptSquadronData("7RNAS", {});
  EXPECT_EQ(h.form.Form().ScriptSquadFailed, -1);
  EXPECT_TRUE(h.ledger.Friendly().empty());

  h.form.BeginScriptSquadron();
  h.t.dialogs->Clear();
  h.world.GetScriptSquadronData("NoSuchSquadron", {});
  EXPECT_EQ(h.form.Form().ScriptSquadFailed, 0);  // a run-time failure leaves the flag as it was
  EXPECT_EQ(h.t.dialogs->Texts().front(), "Campaign Manager : Error Getting Script Squadron Data");
}

TEST_F(ScriptSquadronTest, AirshipsComeFromTheScript) {
  GlobalVars& g = h.G();
  drav::world::AIScriptHandOver(g).Craft("Zeppelin_L30");
  drav::world::AIScriptHandOver(g).Base("Germany", "Flanders");
  drav::world::AIScriptHandOver(g).Airbase("Nowhere");
  drav::world::WorldFieldsByHand(g).GAIFlightCraft = "kept";
  h.world.GetScriptSquadronData("Marine", "Germany");
  EXPECT_EQ(g.World().GScriptCraftModel, "Zeppelin_L30");
  EXPECT_EQ(g.World().GAIFlightCraft, "kept");
  EXPECT_EQ(h.form.Form().ScriptFlightSkill, 2);
  EXPECT_EQ(h.form.Form().ScriptFlightMorale, 6);
  EXPECT_TRUE(h.ledger.Enemy().empty() && h.ledger.Friendly().empty());
  // Its base is not in the list: reported, but the squadron is not refused.
  EXPECT_EQ(h.form.Form().ScriptFieldNotFound, -1);
  EXPECT_EQ(h.form.Form().ScriptSquadFailed, 0);
  EXPECT_EQ(h.t.log->lines.back(),
            "??Campaign Manager : Scripted Error Finding Squadrons Airfield Data: Marine Nowhere 1917 8");
}

}  // namespace
}  // namespace drav::world
