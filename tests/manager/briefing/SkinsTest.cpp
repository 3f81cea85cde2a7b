// The skins of a mission over a scratch installation: which skin-store file (or default) each slot
// texture of the player's squadron and of the AI squadrons and aces receives, the second textures,
// the player's own choice, an ace's record skin, a record naming a file outside the store, and the
// naming rules.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "manager//briefing/Skins.h"
#include "manager/app/BriefingStateOf.h"
#include "support/RosterPutBack.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "support/WorldByHand.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

using drav::GlobalVars;
using drav::briefing::MissionSkins;

namespace {

class SkinsTest : public ::testing::Test {
 public:
  SkinsTest() {
    GlobalVars& g = app.G();
    g.SetInstallFolder("C:");
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetPlayerNation("Britain");
    PilotFieldsByHand(g).GNationAbbrev = "Bri";
    g.SetCampaignDate(1917, 6, 1);
    SquadronFieldsByHand(g).GPlayerSquadron = "56Sqn";
    SquadronFieldsByHand(g).GSquadronDisplayName = "56 Squadron";
    g.ChooseCustomSkin("Spare");
    // Each slot's texture holds its own name until a copy replaces it.
    for (const char* slot : {"SE5a_Sqd/textures/Se5a_Sqd_t.dds", "SE5a_SQ1/textures/Se5a_SQ1_t.dds",
                             "SE5a_SQ1/textures/Se5a_SQ1_t2.dds", "SE5a_AC1/textures/Se5a_AC1_t.dds",
                             "SE5a_AC2/textures/Se5a_AC2_t.dds", "SE5a_Sqd/textures/default_t_1917.dds",
                             "SE5a_Sqd/textures/default_t.dds"})
      Put(std::string("Aircraft/") + slot);
    for (const char* skin : {"VRT_Se5a_t_56 Squadron 1917.dds", "VRT_Se5a_t2_56 Squadron 1917.dds",
                             "VRT_Se5a_t_Blue Nose.dds", "McCudden_SE5a.dds"})
      Put(std::string("Data/Skins/") + skin);
  }
  void Put(const std::string& relative) { scratch.Write(relative, relative); }
  std::string Texture(const std::string& relative) const {
    std::ifstream in(scratch.Path() / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : app.log->lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  ScratchFolder scratch{"skins"};
  drav::TestAppContext app{scratch.Path()};
};

TEST_F(SkinsTest, EachSlotTextureGetsItsExpectedSource) {
  GlobalVars& g = app.G();
  PutBackRoster(g, [&](auto& r) {
    r.GFlightBFirstNames[2] = "James";
    r.GFlightBLastNames[2] = "McCudden";
    r.GFlightBSkin[2] = "McCudden_SE5a";
    r.GFlightBFirstNames[3] = "Arthur";
    r.GFlightBLastNames[3] = "Rhys Davids";
  });
  MissionSkins skins(app.ctx, SkinsStateOf(app.G()));
  skins.CopyPlayerSquadSkin("SE5a_Sqd", "SE5a", -1);
  skins.CopyPlayerSquadSkin("SE5a_SQ1", "SE5a", 0);
  skins.CopyAceSkin("SE5a_AC1", "SE5a", 2, false);
  skins.CopyAceSkin("SE5a_AC2", "SE5a", 3, false);
  struct Case {
    const char* texture;
    const char* source;
  } cases[] = {
      {"Aircraft/SE5a_Sqd/textures/Se5a_Sqd_t.dds", "Data/Skins/VRT_Se5a_t_56 Squadron 1917.dds"},
      {"Aircraft/SE5a_SQ1/textures/Se5a_SQ1_t.dds", "Data/Skins/VRT_Se5a_t_56 Squadron 1917.dds"},
      {"Aircraft/SE5a_SQ1/textures/Se5a_SQ1_t2.dds", "Data/Skins/VRT_Se5a_t2_56 Squadron 1917.dds"},
      {"Aircraft/SE5a_AC1/textures/Se5a_AC1_t.dds", "Data/Skins/McCudden_SE5a.dds"},
      // An ace without a skin of his own flies the squadron's.
      {"Aircraft/SE5a_AC2/textures/Se5a_AC2_t.dds", "Data/Skins/VRT_Se5a_t_56 Squadron 1917.dds"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texture(c.texture), c.source) << c.texture;
  EXPECT_TRUE(Logged("**A Squadron skin setup successfully: "));
  EXPECT_TRUE(Logged("**A Squadron T2 skin setup successfully: "));
  EXPECT_TRUE(Logged("!!Friendly Ace Aircraft 'Ace File Specified Skin' FOUND!!: "));
  EXPECT_TRUE(Logged("**Friendly Ace matching Squadron Skin File has been found: "));
}

TEST_F(SkinsTest, ThePlayersChoiceAndWhatStandsInWhenItIsMissing) {
  GlobalVars& g = app.G();
  MissionSkins skins(app.ctx, SkinsStateOf(app.G()));
  g.ChooseCustomSkin("Blue Nose");
  skins.CopyPlayerSquadSkin("SE5a_Sqd", "SE5a", -1);
  EXPECT_EQ(Texture("Aircraft/SE5a_Sqd/textures/Se5a_Sqd_t.dds"), "Data/Skins/VRT_Se5a_t_Blue Nose.dds");
  g.ChooseCustomSkin("Gone");
  skins.CopyPlayerSquadSkin("SE5a_Sqd", "SE5a", -1);
  EXPECT_EQ(Texture("Aircraft/SE5a_Sqd/textures/Se5a_Sqd_t.dds"),
            "Data/Skins/VRT_Se5a_t_56 Squadron 1917.dds");
  EXPECT_TRUE(Logged("!!Non critical Player Custom Skin File could not be found: "));
}

TEST_F(SkinsTest, WithoutASquadronSkinTheStockDefaultIsInstalled) {
  SquadronFieldsByHand(app.G()).GSquadronDisplayName = "60 Squadron";
  SquadronFieldsByHand(app.G()).GPlayerSquadron = "60Sqn";
  MissionSkins(app.ctx, SkinsStateOf(app.G())).CopyPlayerSquadSkin("SE5a_SQ1", "SE5a", 0);
  EXPECT_EQ(Texture("Aircraft/SE5a_SQ1/textures/Se5a_SQ1_t.dds"),
            "Aircraft/SE5a_Sqd/textures/default_t_1917.dds");
  EXPECT_TRUE(Logged("!!Non critical Player Specific Squadron Skin File could not be found: "));
  EXPECT_TRUE(Logged("!!A Squadron Default Skin Copied: "));
}

TEST_F(SkinsTest, ARecordSkinNamingAFileOutsideTheStoreCopiesNothing) {
  Put("Secret.dds");
  GlobalVars& g = app.G();
  PutBackRoster(g, [&](auto& r) { r.GFlightBSkin[2] = "..\\..\\Secret"; });
  MissionSkins(app.ctx, SkinsStateOf(app.G())).CopyAceSkin("SE5a_AC1", "SE5a", 2, false);
  EXPECT_EQ(Texture("Aircraft/SE5a_AC1/textures/Se5a_AC1_t.dds"),
            "Aircraft/SE5a_AC1/textures/Se5a_AC1_t.dds");
  EXPECT_TRUE(Logged("is no skin name: ..\\..\\Secret"));
}

TEST_F(SkinsTest, NamingRules) {
  using drav::briefing::SkinStem;
  using drav::briefing::SkinYear;
  struct Stem {
    const char* craft;
    bool ace;
    const char* stem;
  } stems[] = {{"Sopwith_Camel", false, "camel"},
               {"Camel_Bentley", false, "camel_bentley"},
               {"Camel_BR1_Bentley", false, "camel"},
               {"Camel_BR1_Bentley", true, "camel_bentley"},
               {"Sopwith_Tripe", false, "Tripe"},
               {"Sopwith_Tripe", true, "tripe"},
               {"Sopwith_Tripe_2G", false, "Sopwith_Tripe_2G"},
               {"Nieuport_N24_Bis", false, "NieuportN24_Bis"},
               {"Nieuport_N24_Bis_Lewis", false, "NieuportN24_Bis_Lewis"},
               {"Nieuport_N24", false, "NieuportN24"},
               {"Albatros_DIII_re", false, "Albatros_DIII_re"},
               {"Re8", false, "Re"},
               {"SE5a", false, "Se5a"}};
  for (const Stem& s : stems) EXPECT_EQ(SkinStem(s.craft, s.ace), s.stem) << s.craft;
  struct Year {
    int year, month, day;
    const char* nation;
    int skin;
  } years[] = {{1918, 3, 21, "Germany", 1917}, {1918, 3, 22, "Germany", 1918}, {1916, 9, 30, "Britain", 1916},
               {1916, 10, 1, "Britain", 1917}, {1914, 8, 1, "France", 1915},   {1918, 6, 1, "France", 1918}};
  for (const Year& y : years)
    EXPECT_EQ(SkinYear(y.year, y.month, y.day, y.nation), y.skin) << y.nation << y.year;
  EXPECT_EQ(drav::briefing::T2SourceName("VRT_Se5a_t_56 Squadron.dds"), "VRT_Se5a_t2_56 Squadron.dds");
  EXPECT_EQ(drav::briefing::T2SourceName("McCudden_t.dds"), "McCudden_t2.dds");
  EXPECT_EQ(drav::briefing::MakerListName("Camel_SQ3"), "Camel");
  EXPECT_EQ(drav::briefing::MakerListName("Camel_Sqd"), "Camel_Sqd");
  EXPECT_FALSE(drav::briefing::SafeSkinName("..\\x"));
  EXPECT_FALSE(drav::briefing::SafeSkinName("C:x"));
  EXPECT_TRUE(drav::briefing::SafeSkinName("McCudden_SE5a"));
}

// An Allied player's mission of 10 March 1918: the enemy's skins are still those of 1917, the
// friendly ones of 1918.
class AISkinsTest : public SkinsTest {
 public:
  AISkinsTest() {
    GlobalVars& g = app.G();
    g.SetCampaignDate(1918, 3, 10);
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    for (const char* slot :
         {"AlbatrosD3_Sqd/textures/default_t_1917_Ger.dds", "AlbatrosD3_SQ2/textures/AlbatrosD3_SQ2_t.dds",
          "AlbatrosD3_SQ2/textures/AlbatrosD3_SQ2_t2.dds", "AlbatrosD3_AC1/textures/AlbatrosD3_AC1_t.dds",
          "AlbatrosD3_AC2/textures/AlbatrosD3_AC2_t.dds", "AlbatrosD3_AC2/textures/AlbatrosD3_AC2_t2.dds",
          "AlbatrosD3_AC3/textures/vrt_AlbatrosD3_AC3_t.dds",
          "Sopwith_Camel_Sqd/textures/default_t_1918_Bri.dds",
          "Sopwith_Camel_Sqd/textures/default_t_1918.dds", "Sopwith_Camel_SQ3/textures/camel_SQ3_t.dds",
          "Sopwith_Camel_SQ4/textures/camel_SQ4_t.dds"})
      Put(std::string("Aircraft/") + slot);
    for (const char* skin :
         {"VRT_AlbatrosD3_t_Jasta 11 1917.dds", "VRT_AlbatrosD3_t2_Jasta 11 1917.dds",
          "VRT_AlbatrosD3_t_Jasta 11 1918.dds", "Richthofen_Red.dds",
          "VRT_AlbatrosD3_t_Ace_Jasta11 1917_Werner_Voss.dds", "VRT_camel_t_3 Squadron.dds"})
      Put(std::string("Data/Skins/") + skin);
    drav::world::WorldFieldsByHand(g).GEnemySquadNation = "Germany";
    drav::world::WorldFieldsByHand(g).GEnemySquadName = "Jasta11";
    drav::world::WorldFieldsByHand(g).GEnemySquadDisplayName = "Jasta 11";
    drav::world::WorldFieldsByHand(g).GEnemySquadSkinStem = "AlbatrosD3_t";
    drav::world::WorldFieldsByHand(g).GEnemySquadAceSkinStem = "AlbatrosD3_t_Ace";
    drav::world::WorldFieldsByHand(g).GFriendlySquadNation = "Britain";
  }
};

TEST_F(AISkinsTest, EachAISlotTextureGetsItsExpectedSource) {
  GlobalVars& g = app.G();
  MissionSkins skins(app.ctx, SkinsStateOf(app.G()));
  drav::world::WorldFieldsByHand(g).GPlayerCraftModel = "AlbatrosD3_SQ2";
  skins.CopyAISquadSkin(true, {"AlbatrosD3_SQ2;Jasta11;AI;Skinable"});
  // Three aces: his record's skin, a record skin that is missing (the squadron's stands in), and
  // one naming a file outside the store (refused; his own ace skin is found).
  const char* aces[][4] = {{"AlbatrosD3_AC1", "Richthofen_Red", "Manfred", "Richthofen"},
                           {"AlbatrosD3_AC2", "Gone", "Lothar", "Richthofen"},
                           {"AlbatrosD3_AC3", "..\\..\\Secret", "Werner", "Voss"}};
  for (std::size_t i = 1; i <= 3; ++i) {
    drav::world::WorldFields& w = drav::world::WorldFieldsByHand(g);
    w.GEnemyAceCraft[i] = aces[i - 1][0];
    w.GEnemyAceSkins[i] = aces[i - 1][1];
    w.GEnemyAceFirstNames[i] = aces[i - 1][2];
    w.GEnemyAceLastNames[i] = aces[i - 1][3];
  }
  Put("Secret.dds");
  skins.CopyAIAceSkins(true, 3,
                       {"AlbatrosD3_AC1;Jasta11;Ace;Skinable", "AlbatrosD3_AC2;Jasta11;Ace;Skinable",
                        "AlbatrosD3_AC3;Jasta11;Ace;Skinable"});
  // A friendly squadron whose skins are all missing, and one on a fourth slot two flights fly.
  drav::world::WorldFieldsByHand(g).GAIFlightCraftB = "Sopwith_Camel_SQ3";
  drav::world::WorldFieldsByHand(g).GFriendlySquadName = "70Sqn";
  drav::world::WorldFieldsByHand(g).GFriendlySquadDisplayName = "70 Squadron";
  drav::world::WorldFieldsByHand(g).GFriendlySquadSkinStem = "camel_t";
  drav::world::WorldFieldsByHand(g).GFriendlySquadDefaultSkin = "camel_t_70 Squadron old";
  skins.CopyAISquadSkin(false, {"Sopwith_Camel_SQ3;70Sqn;AI;Skinable"});
  drav::world::WorldFieldsByHand(g).GAIFlightCraftB = "Sopwith_Camel_SQ4";
  drav::world::WorldFieldsByHand(g).GFriendlySquadName = "3Sqn";
  drav::world::WorldFieldsByHand(g).GFriendlySquadDisplayName = "3 Squadron";
  skins.CopyAISquadSkin(false,
                        {"Sopwith_Camel_SQ4;3Sqn;AI;Skinable", "Sopwith_Camel_SQ4;43Sqn;AI;Not Skinable"});

  struct Case {
    const char* texture;
    const char* source;
  } cases[] = {
      {"Aircraft/AlbatrosD3_SQ2/textures/AlbatrosD3_SQ2_t.dds",
       "Data/Skins/VRT_AlbatrosD3_t_Jasta 11 1917.dds"},
      {"Aircraft/AlbatrosD3_SQ2/textures/AlbatrosD3_SQ2_t2.dds",
       "Data/Skins/VRT_AlbatrosD3_t2_Jasta 11 1917.dds"},
      {"Aircraft/AlbatrosD3_AC1/textures/AlbatrosD3_AC1_t.dds", "Data/Skins/Richthofen_Red.dds"},
      {"Aircraft/AlbatrosD3_AC2/textures/AlbatrosD3_AC2_t.dds",
       "Data/Skins/VRT_AlbatrosD3_t_Jasta 11 1917.dds"},
      // A squadron skin never brings its second texture to an ace's slot.
      {"Aircraft/AlbatrosD3_AC2/textures/AlbatrosD3_AC2_t2.dds",
       "Aircraft/AlbatrosD3_AC2/textures/AlbatrosD3_AC2_t2.dds"},
      {"Aircraft/AlbatrosD3_AC3/textures/vrt_AlbatrosD3_AC3_t.dds",
       "Data/Skins/VRT_AlbatrosD3_t_Ace_Jasta11 1917_Werner_Voss.dds"},
      {"Aircraft/Sopwith_Camel_SQ3/textures/camel_SQ3_t.dds",
       "Aircraft/Sopwith_Camel_Sqd/textures/default_t_1918_Bri.dds"},
      {"Aircraft/Sopwith_Camel_SQ4/textures/camel_SQ4_t.dds",
       "Aircraft/Sopwith_Camel_Sqd/textures/default_t_1918_Bri.dds"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texture(c.texture), c.source) << c.texture;
  EXPECT_TRUE(Logged("!!Enemy Ace Aircraft 'Ace File Specified Skin' could not be found: "));
  EXPECT_TRUE(Logged("**Enemy Ace matching Squadron Skin File has been found: "));
  EXPECT_TRUE(Logged("is no skin name: ..\\..\\Secret"));
  EXPECT_TRUE(Logged(
      "!!Friendly Squad Skin File could not be found: C:\\Data\\Skins\\VRT_camel_t_70 Squadron old.dds"));
  EXPECT_TRUE(Logged("**Friendly Squad Default Skin File Copied: "));
  // The shared fourth slot is restored without a failure line of its own.
  EXPECT_FALSE(Logged("VRT_camel_t_3 Squadron"));
}

TEST_F(AISkinsTest, AnAceSharingHisSlotAndARecordSkinOutsideTheStore) {
  GlobalVars& g = app.G();
  MissionSkins skins(app.ctx, SkinsStateOf(app.G()));
  // His record's skin exists, but his slot is shared: the default goes on; the next ace is still
  // skinned.
  drav::world::WorldFields& w = drav::world::WorldFieldsByHand(g);
  w.GEnemyAceCraft[1] = "AlbatrosD3_AC1";
  w.GEnemyAceSkins[1] = "Richthofen_Red";
  w.GEnemyAceCraft[2] = "AlbatrosD3_AC2";
  w.GEnemyAceSkins[2] = "Richthofen_Red";
  skins.CopyAIAceSkins(true, 2,
                       {"AlbatrosD3_AC1;Jasta11;Ace;Not Skinable", "AlbatrosD3_AC2;Jasta11;Ace;Skinable"});
  EXPECT_EQ(Texture("Aircraft/AlbatrosD3_AC1/textures/AlbatrosD3_AC1_t.dds"),
            "Aircraft/AlbatrosD3_Sqd/textures/default_t_1917_Ger.dds");
  EXPECT_EQ(Texture("Aircraft/AlbatrosD3_AC2/textures/AlbatrosD3_AC2_t.dds"),
            "Data/Skins/Richthofen_Red.dds");
  // A squadron record naming a file outside the store copies nothing from it: the slot gets its
  // default.
  Put("Secret.dds");
  drav::world::WorldFieldsByHand(g).GPlayerCraftModel = "AlbatrosD3_SQ2";
  w.GEnemySquadName = w.GEnemySquadDisplayName = "Jasta 99";
  drav::world::WorldFieldsByHand(g).GEnemySquadDefaultSkin = "..\\..\\..\\Secret";
  skins.CopyAISquadSkin(true, {});
  EXPECT_EQ(Texture("Aircraft/AlbatrosD3_SQ2/textures/AlbatrosD3_SQ2_t.dds"),
            "Aircraft/AlbatrosD3_Sqd/textures/default_t_1917_Ger.dds");
  EXPECT_TRUE(Logged("!!Enemy Squad Skin is no skin name: "));
}

TEST(AISkinNaming, StemsTestTheModelItself) {
  using drav::briefing::AISkinCopier;
  using drav::briefing::AISkinStem;
  struct Stem {
    const char* model;
    AISkinCopier copier;
    const char* stem;
  } stems[] = {{"Sopwith_Camel_SQ2", AISkinCopier::kEnemySquad, "camel"},
               {"Camel_BR1_Bentley_SQ1", AISkinCopier::kFriendlySquad, "camel_bentley"},
               {"Camel_BR1_Bentley_AC1", AISkinCopier::kAce, "camel"},
               {"Albatros_DIII_SQ2", AISkinCopier::kEnemySquad, "Albatros_DIII_SQ2"},
               {"Sopwith_Pup_SQ1", AISkinCopier::kFriendlySquad, "Vrt_Pup"},
               {"Sopwith_Pup_SQ1", AISkinCopier::kEnemySquad, "vrt_Pup"},
               {"Sopwith_Tripe_SQ1", AISkinCopier::kFriendlySquad, "tripe"},
               {"Spad13_SQ2", AISkinCopier::kAce, "vrt_Spad13"},
               {"Nieuport 17 lewis_SQ1", AISkinCopier::kEnemySquad, "Nieuport 17 lewis_SQ1"},
               {"Nieuport 17 lewis_SQ1", AISkinCopier::kFriendlySquad, "Nieuport17"},
               {"Nieuport 17_lewis_SQ1", AISkinCopier::kEnemySquad, "Nieuport17_Lewis"},
               // An earlier match that also holds "Re" gives "Re" (the player's copiers test the
               // running value, which no longer holds it).
               {"Sopwith_Pup_Re", AISkinCopier::kEnemySquad, "Re"},
               {"zeppelin", AISkinCopier::kAce, "zeppelin"}};
  for (const Stem& s : stems) EXPECT_EQ(AISkinStem(s.model, s.copier), s.stem) << s.model;
  EXPECT_EQ(drav::briefing::SkinStem("Sopwith_Pup_Re", false), "Pup");
  EXPECT_EQ(drav::briefing::FlightNationCode("USA"), "US");
  EXPECT_EQ(drav::briefing::FlightNationCode("germany"), "");
}

}  // namespace
