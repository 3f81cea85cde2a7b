// The enlistment's squadron page asks the program whether the chosen squadron's aircraft may be
// flown, and the player is told when it may not.

#include <gtest/gtest.h>

#include "manager/app/ChosenSquadron.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;

namespace {

std::string Record(const std::string& name, const std::string& type) {
  std::string r = name + "\r\n";
  for (int i = 1; i < 8; ++i) r += "f" + std::to_string(i) + "\r\n";
  return r + type + "\r\nEOR\r\n";
}

TEST(ChosenSquadronTest, AnAircraftThePlayerMayNotFlyIsToldWithAClick) {
  ScratchFolder folder{"drav-chosen"};
  TestAppContext t{folder.Path()};
  ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
  SquadronFieldsByHand(t.G()).GSoundsOn = 0;
  const ScrambleResult list = EncodeFile(
      "2\r\n10\r\n" + Record("Spad7", "Normal") + Record("Caudron", "AIOnly"), ScrambledKind::kRecord,
      "FranceAircraft", {t.ctx.shell.Shell().GScramblerKeyStore, t.ctx.shell.Shell().GScramblerMarkerText});
  ASSERT_TRUE(list.ok) << list.reason;
  folder.Write("Data/FranceAircraft.txt", list.bytes);
  int clicks = 0;
  app::ChosenSquadronNeighbours nb(t.ctx, {}, [&clicks] { ++clicks; });

  EXPECT_TRUE(nb.CraftFlyable("Spad7", "France"));
  EXPECT_TRUE(t.dialogs->Shown().empty());
  EXPECT_FALSE(nb.CraftFlyable("Caudron", "France"));
  ASSERT_EQ(t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(t.dialogs->Last().kind, dialogs::DialogKind::kMessageLarge);
  EXPECT_EQ(t.dialogs->Last().text, install::AIOnlyCraftMessage("Caudron"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
