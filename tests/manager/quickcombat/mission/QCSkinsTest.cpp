// The quick combat's skins over a scratch installation: what each copy's textures hold after the
// installs and after the restore, the list texts and the flags, the default search, the stems, the
// skin year and the failure report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/quickcombat/mission/QCSkins.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/PilotByHand.h"

using namespace drav::quickcombat;

namespace {

constexpr const char* kPlayerTex = "Aircraft/Camel_QC1/textures/camel_QC1_t.dds";
constexpr const char* kPlayerTexT2 = "Aircraft/Camel_QC1/textures/camel_QC1_t2.dds";
constexpr const char* kSquadTex = "Aircraft/Camel_SQ1/textures/camel_SQ1_t.dds";
constexpr const char* kEnemyTex = "Aircraft/Fokker_EIII_QC1/textures/vrt_FokkerEIII_QC1_t.dds";

class QCSkinsTest : public ::testing::Test {
 public:
  QCSkinsTest() {
    drav::GlobalVars& g = app.G();
    g.SetInstallFolder("C:");
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetPlayerNation("Britain");
    PilotFieldsByHand(g).GNationAbbrev = "Bri";
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    g.SetCampaignDate(1917, 6, 1);
    // Each texture holds its own name until a copy replaces it.
    for (const char* file :
         {kPlayerTex, kPlayerTexT2, kSquadTex, kEnemyTex,
          "Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds",
          "Aircraft/Camel_Sqd/textures/default_t2_1917_Bri.dds", "Aircraft/Camel_Sqd/textures/default_t.dds",
          "Aircraft/Fokker_EIII_Sqd/textures/default_t_1917.dds", "Data/Skins/VRT_camel_t_10 Sqn RNAS.dds",
          "Data/Skins/VRT_camel_t2_10 Sqn RNAS.dds", "Data/Skins/VRT_camel_ace_t_Collishaw Black Maria.dds",
          "Data/Skins/VRT_FokkerEIII_t_Immelmann.dds"})
      Put(file);
    screen.NationsList = "Germany";
    screen.PlayerSkinList = "10 Sqn RNAS";
    screen.PlayerSkinPrefix = "VRT_camel_";
    screen.PlayerSkinsListed = -1;
    screen.EnemySkinList = "Immelmann";
    screen.EnemySkinPrefix = "VRT_FokkerEIII_";
    screen.EnemySkinsListed = -1;
    screen.PlayerCraftModel = "Camel_QC1";
    screen.SquadCraftModel = "Camel_SQ1";
    screen.EnemyCraftModel = "Fokker_EIII_QC1";
  }
  void Put(const std::string& relative) { scratch.Write(relative, relative); }
  std::string Held(const std::string& relative) const {
    std::ifstream in(scratch.Path() / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(scratch.Path() / relative);
  }
  void InstallAll() {
    CopyPlayerSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
    CopyPlayerSquadSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
    CopyEnemySkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  }

  ScratchFolder scratch{"qcskins"};
  drav::TestAppContext app{scratch.Path()};
  QCSkinScreen screen;
  QCSkinPaths paths;
};

TEST_F(QCSkinsTest, InstallsTheChosenSkinsAndTheRestorePutsTheDefaultsBack) {
  drav::GlobalVars& g = app.G();
  InstallAll();
  EXPECT_EQ(Held(kPlayerTex), "Data/Skins/VRT_camel_t_10 Sqn RNAS.dds");
  EXPECT_EQ(Held(kPlayerTexT2), "Data/Skins/VRT_camel_t2_10 Sqn RNAS.dds");
  EXPECT_EQ(Held(kSquadTex), "Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
  EXPECT_EQ(Held(kEnemyTex), "Data/Skins/VRT_FokkerEIII_t_Immelmann.dds");
  EXPECT_EQ(g.Entry().GQCPlayerSkinSwapped, -1);
  EXPECT_EQ(paths.GQCSquadSkinSwapped, -1);
  EXPECT_EQ(g.Entry().GQCEnemySkinSwapped, -1);
  EXPECT_EQ(screen.PlayerSkinList, "10 Sqn RNAS");
  EXPECT_EQ(paths.PlayerDefaultSkinT2, "C:\\Aircraft\\Camel_Sqd\\textures\\default_t2_1917_Bri.dds");
  EXPECT_EQ(paths.EnemyDefaultSkinT2, "None");
  bool logged = false;
  for (const std::string& line : app.log->lines)
    logged |= line ==
              "**QC Player Craft skin setup successfully: C:\\Data\\Skins\\VRT_camel_t_10 Sqn RNAS.dds "
              "Copied To C:\\Aircraft\\Camel_QC1\\textures\\camel_QC1_t.dds";
  EXPECT_TRUE(logged);

  RestoreQuickCombatSkins(app.ctx, QuickCombatStateOf(app.G()), paths);
  EXPECT_EQ(Held(kPlayerTex), "Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
  EXPECT_EQ(Held(kPlayerTexT2), "Aircraft/Camel_Sqd/textures/default_t2_1917_Bri.dds");
  EXPECT_EQ(Held(kEnemyTex), "Aircraft/Fokker_EIII_Sqd/textures/default_t_1917.dds");
  EXPECT_EQ(g.Entry().GQCPlayerSkinSwapped, 0);
  EXPECT_EQ(paths.GQCSquadSkinSwapped, 0);
  EXPECT_EQ(g.Entry().GQCEnemySkinSwapped, 0);
}

// A list text of 22 characters or more names an ace skin, a shorter one a squadron skin; a list
// entry that names no file, or a skin that is gone, gives the default and the list says so.
TEST_F(QCSkinsTest, ListTextChoosesTheSkinFileOrTheDefault) {
  const std::string fallback = "Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds";
  struct Case {
    const char* text;
    int16_t listed;
    std::string held;
    const char* listAfter;
  } cases[] = {
      // 21 characters: sought as "t_", and only the "ace_t_" file exists.
      {"Collishaw Black Maria", -1, fallback, "Squadron Default Skin....More to Select"},
      // 22 characters: sought as "ace_t_".
      {"Collishaw Black Maria ", -1, "Data/Skins/VRT_camel_ace_t_Collishaw Black Maria .dds",
       "Collishaw Black Maria "},
      {"Default Skin", 0, fallback, "None Available - Only Default"},
      {"Squadron Default Skin....More to Select", -1, fallback, "Squadron Default Skin....More to Select"},
  };
  Put("Data/Skins/VRT_camel_ace_t_Collishaw Black Maria .dds");
  Put("Data/Skins/VRT_camel_t_Collishaw Black Maria .dds");
  for (const Case& c : cases) {
    screen.PlayerSkinList = c.text;
    screen.PlayerSkinsListed = c.listed;
    CopyPlayerSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
    EXPECT_EQ(Held(kPlayerTex), c.held) << c.text;
    EXPECT_EQ(screen.PlayerSkinList, c.listAfter) << c.text;
  }
  screen.EnemySkinList = "Gone";
  CopyEnemySkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(Held(kEnemyTex), "Aircraft/Fokker_EIII_Sqd/textures/default_t_1917.dds");
  EXPECT_EQ(screen.EnemySkinList, "Default Skin....More to Select");
}

TEST_F(QCSkinsTest, NoEnemyLeavesTheEnemyCraftAlone) {
  app.G().EnemySkinSwapped(true);
  screen.NationsList = "None";
  InstallAll();
  EXPECT_EQ(app.G().Entry().GQCEnemySkinSwapped, 0);
  EXPECT_EQ(Held(kEnemyTex), kEnemyTex);
  RestoreQuickCombatSkins(app.ctx, QuickCombatStateOf(app.G()), paths);
  EXPECT_EQ(Held(kEnemyTex), kEnemyTex);
  EXPECT_EQ(Held(kPlayerTex), "Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
}

// Neither first-sheet name exists: one run-log line, a box when data errors are shown, nothing
// copied, and the restore passes the craft over.
TEST_F(QCSkinsTest, MissingTargetIsReportedAndNotRestored) {
  drav::startup::StartupFieldsByHand(app.G()).GShowDataErrors = -1;
  std::filesystem::remove(scratch.Path() / kPlayerTex);
  InstallAll();
  EXPECT_EQ(app.G().Entry().GQCPlayerSkinSwapped, 0);
  EXPECT_FALSE(Exists(kPlayerTex));
  ASSERT_FALSE(app.dialogs->Shown().empty());
  EXPECT_EQ(
      app.dialogs->Shown().front().text,
      "Error Copying Selected QC Player skin: C:\\Data\\Skins\\VRT_camel_t_10 Sqn RNAS.dds, the default "
      "aircraft skin will be used instead!");
  bool logged = false;
  for (const std::string& line : app.log->lines)
    logged |=
        line ==
        "!!Non critical: Player Specific Squadron Skin File could not be "
        "found:C:\\Data\\Skins\\VRT_camel_t_10 "
        "Sqn RNAS.dds or could not be copied to: C:\\Aircraft\\Camel_QC1\\textures\\vrt_camel_QC1_t.dds. The "
        "default aircraft skin will be used instead!";
  EXPECT_TRUE(logged);
  RestoreQuickCombatSkins(app.ctx, QuickCombatStateOf(app.G()), paths);
  EXPECT_FALSE(Exists(kPlayerTex));
  EXPECT_FALSE(Exists("Aircraft/Camel_QC1/textures/vrt_camel_QC1_t.dds"));
  EXPECT_EQ(Held(kSquadTex), "Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
}

// The first default that exists, in the fixed order; none gives the plain one untested, and a
// chosen skin that is gone as well makes the copy fail.
TEST_F(QCSkinsTest, DefaultSearchTakesTheFirstThatExists) {
  const std::string folder = "Aircraft/Fokker_EIII_Sqd/textures/";
  std::filesystem::remove(scratch.Path() / folder / "default_t_1917.dds");
  screen.EnemySkinList = "Gone";
  CopyEnemySkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(paths.EnemyDefaultSkin, "C:\\Aircraft\\Fokker_EIII_Sqd\\textures\\default_t.dds");
  EXPECT_EQ(Held(kEnemyTex), kEnemyTex);
  EXPECT_EQ(app.G().Entry().GQCEnemySkinSwapped, 0);
  // Later candidates first, so that each put shows that it outranks the ones before it.
  for (const char* name : {"default_t.dds", "default_t_Bri.dds", "default_t_1917.dds",
                           "default_t_1919_Bri.dds", "default_t_1918_Bri.dds", "default_t_1917_Bri.dds"}) {
    Put(folder + name);
    CopyEnemySkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
    EXPECT_EQ(Held(kEnemyTex), folder + name);
  }
}

TEST_F(QCSkinsTest, SecondSheetGaps) {
  // A second-sheet target without any second source or default: only the first sheet, still done.
  std::filesystem::remove(scratch.Path() / "Aircraft/Camel_Sqd/textures/default_t2_1917_Bri.dds");
  screen.PlayerSkinList = "Default Skin";
  CopyPlayerSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(Held(kPlayerTexT2), kPlayerTexT2);
  EXPECT_EQ(app.G().Entry().GQCPlayerSkinSwapped, -1);
  // No second-sheet target, but the default has a second sheet: the restore makes the target.
  Put("Aircraft/Camel_Sqd/textures/default_t2_1917_Bri.dds");
  ASSERT_FALSE(Exists("Aircraft/Camel_SQ1/textures/camel_SQ1_t2.dds"));
  CopyPlayerSquadSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_FALSE(Exists("Aircraft/Camel_SQ1/textures/camel_SQ1_t2.dds"));
  CopySkinFile(app.ctx, QuickCombatStateOf(app.G()), paths);
  EXPECT_EQ(Held("Aircraft/Camel_SQ1/textures/camel_SQ1_t2.dds"),
            "Aircraft/Camel_Sqd/textures/default_t2_1917_Bri.dds");
}

// The flight-mates' default follows the year the player install has just set.
TEST_F(QCSkinsTest, SquadInstallUsesThePlayersSkinYear) {
  drav::GlobalVars& g = app.G();
  g.SetCampaignDate(1918, g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
  paths.GSkinYear = 0;  // never set yet
  Put("Aircraft/Camel_Sqd/textures/default_t_1918_Bri.dds");
  CopyPlayerSquadSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(Held(kSquadTex), "Aircraft/Camel_Sqd/textures/default_t.dds");
  CopyPlayerSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(paths.GSkinYear, 1918);
  CopyPlayerSquadSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(Held(kSquadTex), "Aircraft/Camel_Sqd/textures/default_t_1918_Bri.dds");
}

// A craft on the maker's skin-usage list takes its optional skins under the maker's prefix.
TEST_F(QCSkinsTest, MakerListedCraftTakesTheMakersSkin) {
  const drav::ScrambleResult r =
      drav::EncodeFile("1\r\n2\r\nCamel\r\nEOR\r\n", drav::ScrambledKind::kRecord, "JDXAircraftSkins",
                       drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                           std::string(drav::kDefaultScramblerMarkerText)});
  ASSERT_TRUE(r.ok) << r.reason;
  scratch.Write("Data/JDXAircraftSkins.txt", r.bytes);
  Put("Data/Skins/JDX_camel_t_10 Sqn RNAS.dds");
  CopyPlayerSkin(app.ctx, QuickCombatStateOf(app.G()), screen, paths);
  EXPECT_EQ(Held(kPlayerTex), "Data/Skins/JDX_camel_t_10 Sqn RNAS.dds");
}

TEST(QCSkinRules, StemsOfCraftCopies) {
  struct Case {
    const char* model;
    const char* suffix;
    const char* stem;
  } cases[] = {
      {"Spad13_QC1", "_QC1", "vrt_Spad13_QC1"},
      {"se5a-viper_QC1", "_QC1", "Se5v_QC1"},
      {"Nieuport_N24_Bis_Lewis_QC1", "_QC1", "NieuportN24_Bis_Lewis_QC1"},
      {"Camel_Bentley_SQ1", "_SQ1", "camel_bentley_SQ1"},
      {"Sopwith_Pup_QC1", "_QC1", "vrt_Pup_QC1"},
      {"Nieuport 17_lewis_QC1", "_QC1", "Nieuport17_Lewis_QC1"},
      {"Albatros_DIII_QC1", "_QC1", "Albatros_DIII_QC1"},  // no rule: the name itself, suffix and all
      {"zeppelin", "_QC1", "zeppelin"},
      {"Camel_Replica_QC1", "_QC1", "Re_QC1"},
      {"Camel_REPLICA_QC1", "_QC1", "camel_QC1"},
  };
  for (const Case& c : cases) EXPECT_EQ(QCSkinStem(c.model, c.suffix), c.stem) << c.model;
}

TEST(QCSkinRules, SkinYearByDateAndNation) {
  struct Case {
    int year, month, day;
    const char* nation;
    int16_t year_;
  } cases[] = {
      {1918, 3, 21, "Germany", 1917}, {1918, 3, 22, "Germany", 1918}, {1918, 2, 10, "Germany", 1917},
      {1918, 3, 21, "Britain", 1918}, {1916, 9, 30, "Britain", 1916}, {1916, 10, 1, "Britain", 1917},
      {1916, 10, 1, "France", 1916},  {1914, 8, 4, "France", 1916},   {1915, 6, 1, "Germany", 1916},
      {1917, 12, 31, "USA", 1917},    {1919, 1, 1, "Britain", 1234},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QCSkinYear(1234, c.year, c.month, c.day, c.nation), c.year_)
        << c.nation << " " << c.day << "." << c.month << "." << c.year;
}

}  // namespace
