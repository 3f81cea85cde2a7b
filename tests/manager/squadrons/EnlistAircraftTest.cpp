// The aircraft the criteria panel offers: the nation's flyable aircraft by role and year, the
// look-up by display or model name, the profile picture and the battle's aircraft groups.

#include <gtest/gtest.h>

#include "FinderWorld.h"
#include "manager/squadrons/EnlistAircraft.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::squadrons;

namespace {

class EnlistAircraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\World\\";
    finder_world::WriteAircraft(drive.Path() / "World", "Britain", finder_world::WorldAircraft());
  }
  ScratchFolder drive;
  TestAppContext app{drive.Path()};
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(EnlistAircraftTest, TheListHoldsTheFlyableAircraftOfTheRoleInServiceThatYear) {
  struct Case {
    const char* role;
    int year;
    Names names;
  } cases[] = {
      {"Random", 1916, {"S.E.5", "Sopwith Strutter"}},  // the computer-only B.E.2c never
      {"Random", 1917, {"S.E.5", "Sopwith Camel", "Airco D.H.4"}},
      {"Random", 1915, {}},
      {"Fighter", 1916, {"S.E.5", "Sopwith Strutter"}},  // ground attack flies with the fighters
      {"Home Defence", 1918, {"S.E.5", "Sopwith Camel"}},
      {"Fighter", 1919, {}},
      {"Bomber", 1917, {"Airco D.H.4"}},
      {"Recce/Bomber", 1918, {"Airco D.H.4"}},
      {"Recce/Bomber", 1916, {}},
      {"Escort", 1917, {}},  // a role of no rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " " + std::to_string(c.year));
    const EnlistAircraftList list = ListEnlistAircraft(app.ctx, "Britain", c.role, c.year);
    EXPECT_TRUE(list.complete);
    EXPECT_EQ(list.names, c.names);
  }
  EXPECT_TRUE(app.dialogs->Texts().empty());
}

TEST_F(EnlistAircraftTest, ALookUpFindsDisplayAndModelNamesExactly) {
  const auto byName = LookUpEnlistAircraft(app.ctx, "Britain", "Sopwith Camel");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->model, "Camel");
  EXPECT_EQ(byName->kind, "Fighter");
  EXPECT_TRUE(byName->flyable);
  const auto byModel = LookUpEnlistAircraft(app.ctx, "Britain", "BE2");
  ASSERT_TRUE(byModel);
  EXPECT_TRUE(byModel->aiOnly);
  EXPECT_FALSE(byModel->flyable);
  bool failed = true;
  EXPECT_FALSE(LookUpEnlistAircraft(app.ctx, "Britain", "sopwith camel", &failed));
  EXPECT_FALSE(failed);
  EXPECT_TRUE(app.dialogs->Texts().empty());
}

TEST_F(EnlistAircraftTest, AMissingOrDamagedFileIsReportedAndKeepsWhatWasRead) {
  // The third record is cut short: its lines run into the next record's, so the file ends early.
  finder_world::WriteAircraft(drive.Path() / "World", "France", finder_world::WorldAircraft());
  std::string bytes;
  {
    std::ifstream in(drive.Path() / "World" / "FranceAircraft.txt", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Keep the marker, the header and two and a half records.
  std::size_t at = 0;
  for (int line = 0; line < 3 + 18 * 2 + 9; ++line) at = bytes.find('\n', at) + 1;
  finder_world::Write(drive.Path() / "World" / "FranceAircraft.txt", bytes.substr(0, at));
  const EnlistAircraftList list = ListEnlistAircraft(app.ctx, "France", "Random", 1916);
  EXPECT_FALSE(list.complete);
  EXPECT_EQ(list.names, (Names{"S.E.5"}));
  ASSERT_FALSE(app.dialogs->Texts().empty());
  EXPECT_EQ(app.dialogs->Texts().front(), "Aircraft File Error Record Number 3");

  app.dialogs->Clear();
  bool failed = false;
  EXPECT_FALSE(LookUpEnlistAircraft(app.ctx, "Belgium", "S.E.5", &failed));
  EXPECT_TRUE(failed);
  ASSERT_FALSE(app.dialogs->Texts().empty());
  EXPECT_EQ(app.dialogs->Texts().front(),
            "DataHistoryUserAircraftData File Error EOR Check =  Record Number 0");
}

TEST_F(EnlistAircraftTest, TheProfileFallsBackToTheBlankProfileThenToAMessage) {
  const std::string folder = "C:\\World\\Profiles\\";
  EXPECT_EQ(EnlistProfilePicture(app.ctx, "SE5"), "");
  EXPECT_EQ(app.dialogs->Texts(), (Names{"Display Player Craft Profile File Error"}));
  finder_world::Write(drive.Path() / "World" / "Profiles" / "blank_profile.jpg", "x");
  EXPECT_EQ(EnlistProfilePicture(app.ctx, "SE5"), folder + "blank_profile.jpg");
  EXPECT_EQ(EnlistProfilePicture(app.ctx, ""), folder + "blank_profile.jpg");
  finder_world::Write(drive.Path() / "World" / "Profiles" / "SE5_M.jpg", "x");
  EXPECT_EQ(EnlistProfilePicture(app.ctx, "SE5"), folder + "SE5_M.jpg");
  EXPECT_EQ(app.dialogs->Texts().size(), 1u);
}

TEST(BattleAircraftGroups, SplitsGroupsAtSemicolonsAndNamesAtCommas) {
  EXPECT_EQ(BattleAircraftGroups("SE5,Camel;DH4"), (std::vector<Names>{{"SE5", "Camel"}, {"DH4"}}));
  EXPECT_EQ(BattleAircraftGroups("Pup"), (std::vector<Names>{{"Pup"}}));
  std::string many;
  for (int k = 0; k < 20; ++k) many += (k ? "," : "") + std::to_string(k);
  EXPECT_EQ(BattleAircraftGroups(many).front().size(), 15u);
}
