#include <gtest/gtest.h>

#include "manager/base/tools/ScrambleFile.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::install;

namespace {

struct AircraftFixture : ::testing::Test {
  ScratchFolder folder{"drav-install"};
  TestAppContext t{folder.Path()};
  InstallVars vars;
  AircraftFixture() { t.ctx.shell.SetInstallFolder("C:\\Sim"); }
  void Craft(const std::string& name, std::initializer_list<const char*> files) {
    for (const char* f : files) folder.Write("Sim/Aircraft/" + name + "/" + f, "x");
  }
};

TEST_F(AircraftFixture, ListsQualifyingFoldersAndLogsTheOthers) {
  Craft("Camel_Sqd", {"Camel.xai", "Camel.vav", "Camel.xfm", "Camel.dds"});
  Craft("SPAD_SQD", {"a.xai", "b.vav", "c.xfm"});                 // capital ending qualifies, kept as written
  Craft("Fokker_Sqd", {"Fokker.xai", "Fokker.xfm"});              // no autopilot data
  Craft("Bristol_Sqd", {"Bristol.XAI", "Bristol.vav", "x.xfm"});  // capital extension is no AI data
  Craft("Stock", {"Stock.xai", "Stock.vav", "Stock.xfm"});        // not the product's: passed over
  Craft("Sop_Sqd_Sqd", {"s.xai.bak", "s.vav", "s.xfm"});          // every "_Sqd" removed; name part anywhere
  GetCraftInstalledList(t.ctx, vars);
  ASSERT_EQ(vars.Installation().GCraftInstalledNum, 3);
  EXPECT_EQ(vars.Installation().GCraftInstalledList[0], "Camel");
  EXPECT_EQ(vars.Installation().GCraftInstalledList[1], "SPAD_SQD");
  EXPECT_EQ(vars.Installation().GCraftInstalledList[2], "Sop");
  EXPECT_EQ(t.log->lines, (std::vector<std::string>{"!!NON DRAVCraft Detected!: Bristol_Sqd",
                                                    "!!NON DRAVCraft Detected!: Fokker_Sqd",
                                                    "--Number of DRAVCraft Detected!: 3"}));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);

  struct Case {
    const char* name;
    int16_t notInstalled;
  };
  for (const Case& c :
       {Case{"Camel", 0}, Case{"camel", -1}, Case{"SPAD_SQD", 0}, Case{"Fokker", -1}, Case{"", -1}}) {
    VRTCraftCertify(t.G(), vars, c.name);
    EXPECT_EQ(t.G().Squadron().GCraftNotInstalled, c.notInstalled) << c.name;
  }
}

TEST_F(AircraftFixture, MissingAircraftFolderIsAFatalListError) {
  folder.Write("Sim/simulation.xml", "x");
  GetCraftInstalledList(t.ctx, vars);
  EXPECT_EQ(vars.Installation().GCraftInstalledNum, 0);
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(t.log->lines,
            (std::vector<std::string>{
                "!!!! FATAL ERROR!: SceneryManager GetCraftInstalledList : Error Getting List of "
                "Installed Aircraft!"}));
  ASSERT_EQ(t.dialogs->Texts(), (std::vector<std::string>{"!!Error Getting List of Installed Aircraft!"}));
  EXPECT_EQ(t.dialogs->Last().icon, drav::dialogs::MsgIcon::kNone);
}

TEST_F(AircraftFixture, AThousandAndFirstAircraftKeepsTheFirstThousand) {
  for (int i = 0; i < 1001; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "A%04d_Sqd", i);
    Craft(name, {"a.xai", "a.vav", "a.xfm"});
  }
  GetCraftInstalledList(t.ctx, vars);
  EXPECT_EQ(vars.Installation().GCraftInstalledNum, 1000);
  EXPECT_EQ(vars.Installation().GCraftInstalledList[999], "A0999");
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  VRTCraftCertify(t.G(), vars, "A1000");
  EXPECT_EQ(t.G().Squadron().GCraftNotInstalled, -1);
}

TEST(QCCraftSetup, DefaultsByNation) {
  struct Case {
    const char* nation;
    const char* craft;
    const char* bomber;
    const char* escort;
  };
  for (const Case& c : {Case{"Germany", "SE5a Hispano-Suiza", "RE_QC1", "Alb_DIII_early_QC1"},
                        Case{"France", "Albatros DIII", "hannover_QC1", "Se5a_QC1"},
                        Case{"germany", "Albatros DIII", "hannover_QC1", "Se5a_QC1"}}) {
    TestAppContext t;
    InstallVars vars;
    t.ctx.shell.SetPlayerNation(c.nation);
    QCCraftSetup(t.ctx, vars);
    EXPECT_EQ(vars.Installation().GQCEnemyCraftName, c.craft) << c.nation;
    EXPECT_EQ(vars.Installation().GQCEnemyBomberModel, c.bomber) << c.nation;
    EXPECT_EQ(vars.Installation().GQCBomberEscortModel, c.escort) << c.nation;
  }
}

}  // namespace

namespace {

// A nation's aircraft list of three records of 10 lines, scrambled as the data build does.
struct AircraftList {
  ScratchFolder folder{"drav-install"};
  TestAppContext t{folder.Path()};
  std::vector<std::string> clicks;

  AircraftList() { ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\"; }
  static std::string Record(const std::string& name, const std::string& type,
                            const std::string& last = "EOR") {
    std::string r = name + "\r\n";
    for (int i = 1; i < 8; ++i) r += "f" + std::to_string(i) + "\r\n";
    return r + type + "\r\n" + last + "\r\n";
  }
  void WriteList(const std::string& plain) {
    const ScrambleResult s =
        EncodeFile(plain, ScrambledKind::kRecord, "FranceAircraft",
                   {t.ctx.shell.Shell().GScramblerKeyStore, t.ctx.shell.Shell().GScramblerMarkerText});
    ASSERT_TRUE(s.ok) << s.reason;
    folder.Write("Data/FranceAircraft.txt", s.bytes);
  }
  void Check(const std::string& name, bool silent) {
    AircraftDataCheck(t.ctx, t.G(), name, "France", silent, [this] { clicks.push_back("click"); });
  }
};

struct AircraftListFixture : ::testing::Test, AircraftList {};

TEST_F(AircraftListFixture, ClassifiesTheRecordAndTellsThePlayer) {
  WriteList("3\r\n10\r\n" + Record("Spad7", "Normal") + Record("Caudron", "AIOnly") +
            Record("Voisin", "Bomber"));
  SquadronFieldsByHand(t.G()).GSoundsOn = 0;
  struct Case {
    const char* name;
    bool silent;
    int16_t aiOnly;
    int16_t usable;
    bool told;
  };
  for (const Case& c : {Case{"Spad7", false, 0, -1, false}, Case{"Caudron", true, -1, -1, false},
                        Case{"Caudron", false, -1, -1, true}, Case{"Voisin", false, 0, 0, true}}) {
    t.dialogs->Clear();
    clicks.clear();
    Check(c.name, c.silent);
    EXPECT_EQ(t.G().Squadron().GCraftTypeAIOnly, c.aiOnly) << c.name;
    EXPECT_EQ(t.G().Squadron().GCraftTypeUsable, c.usable) << c.name;
    ASSERT_EQ(t.dialogs->Shown().size(), c.told ? 1u : 0u) << c.name;
    if (c.told) {
      EXPECT_EQ(t.dialogs->Last().kind, drav::dialogs::DialogKind::kMessageLarge);
      EXPECT_EQ(t.dialogs->Last().text, AIOnlyCraftMessage(c.name));
      EXPECT_EQ(clicks.size(), 1u);
    }
  }
  // A name without a record keeps the last classification (Voisin: not flyable) and says so again.
  t.dialogs->Clear();
  Check("Nieuport", false);
  EXPECT_EQ(t.G().Squadron().GCraftTypeUsable, 0);
  EXPECT_EQ(t.dialogs->Shown().size(), 1u);
  // An empty name changes nothing.
  t.dialogs->Clear();
  Check("", false);
  EXPECT_TRUE(t.dialogs->Shown().empty());
}

TEST(AircraftDataCheck, DamagedListsGiveTheFatalReport) {
  struct Case {
    const char* what;
    std::string plain;
  };
  const std::vector<Case> cases = {
      {"missing file", ""},
      {"header no number", "three\r\n10\r\n" + AircraftList::Record("Spad7", "Normal")},
      {"record over 200 lines", "1\r\n201\r\n" + AircraftList::Record("Spad7", "Normal")},
      {"file ends early", "2\r\n10\r\n" + AircraftList::Record("Spad7", "Normal")},
  };
  for (const Case& c : cases) {
    AircraftList f;
    if (!c.plain.empty()) f.WriteList(c.plain);
    SquadronFieldsByHand(f.t.G()).GCraftTypeUsable = -1;
    f.Check("Nieuport", true);
    EXPECT_EQ(f.t.G().Shell().GCriticalFileError, -1) << c.what;
    EXPECT_EQ(f.t.G().Squadron().GCraftTypeUsable, -1) << c.what;
    ASSERT_EQ(f.t.dialogs->Shown().size(), 3u) << c.what;
    EXPECT_EQ(f.t.dialogs->Shown()[0].text.rfind(" AircraftData File Error EOR Check =  Record Number ", 0),
              0u)
        << f.t.dialogs->Shown()[0].text;
    EXPECT_EQ(f.t.dialogs->Shown()[2].text, " Fatal error reading file : C:\\Data\\FranceAircraft.txt ");
    ASSERT_EQ(f.t.log->lines.size(), 1u);
    EXPECT_EQ(f.t.log->lines[0].rfind("!!!! FATAL ERROR!: Scenery Manager AircraftDataCheck : ", 0), 0u)
        << f.t.log->lines[0];
  }
}

}  // namespace
