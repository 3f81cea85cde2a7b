// The skins of the player's squadron over a scratch installation: which skin-store file (or
// default) each slot texture receives, the second textures, the player's own choice, an ace's
// record skin, a record naming a file outside the store, and the naming rules.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "manager/briefing/Skins.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using drav::GlobalVars;
using drav::briefing::PlayerFlightSkins;

namespace {

class SkinsTest : public ::testing::Test {
 public:
  SkinsTest() {
    GlobalVars& g = app.G();
    g.GCampaignDataPath = "C:\\Data\\";
    g.GInstallPath = "C:\\";
    g.GPlayerNation = "Britain";
    g.GNationAbbrev = "Bri";
    g.GCampaignYear = 1917;
    g.GCampaignMonth = 6;
    g.GCampaignDay = 1;
    g.GPlayerSquadron = "56Sqn";
    g.GSquadronDisplayName = "56 Squadron";
    g.GPlayerCustomSkin = "Spare";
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
  g.GFlightBFirstNames[2] = "James";
  g.GFlightBLastNames[2] = "McCudden";
  g.GFlightBSkin[2] = "McCudden_SE5a";
  g.GFlightBFirstNames[3] = "Arthur";
  g.GFlightBLastNames[3] = "Rhys Davids";
  PlayerFlightSkins skins(app.ctx);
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
  PlayerFlightSkins skins(app.ctx);
  g.GPlayerCustomSkin = "Blue Nose";
  skins.CopyPlayerSquadSkin("SE5a_Sqd", "SE5a", -1);
  EXPECT_EQ(Texture("Aircraft/SE5a_Sqd/textures/Se5a_Sqd_t.dds"), "Data/Skins/VRT_Se5a_t_Blue Nose.dds");
  g.GPlayerCustomSkin = "Gone";
  skins.CopyPlayerSquadSkin("SE5a_Sqd", "SE5a", -1);
  EXPECT_EQ(Texture("Aircraft/SE5a_Sqd/textures/Se5a_Sqd_t.dds"),
            "Data/Skins/VRT_Se5a_t_56 Squadron 1917.dds");
  EXPECT_TRUE(Logged("!!Non critical Player Custom Skin File could not be found: "));
}

TEST_F(SkinsTest, WithoutASquadronSkinTheStockDefaultIsInstalled) {
  app.G().GSquadronDisplayName = "60 Squadron";
  app.G().GPlayerSquadron = "60Sqn";
  PlayerFlightSkins(app.ctx).CopyPlayerSquadSkin("SE5a_SQ1", "SE5a", 0);
  EXPECT_EQ(Texture("Aircraft/SE5a_SQ1/textures/Se5a_SQ1_t.dds"),
            "Aircraft/SE5a_Sqd/textures/default_t_1917.dds");
  EXPECT_TRUE(Logged("!!Non critical Player Specific Squadron Skin File could not be found: "));
  EXPECT_TRUE(Logged("!!A Squadron Default Skin Copied: "));
}

TEST_F(SkinsTest, ARecordSkinNamingAFileOutsideTheStoreCopiesNothing) {
  Put("Secret.dds");
  GlobalVars& g = app.G();
  g.GFlightBSkin[2] = "..\\..\\Secret";
  PlayerFlightSkins(app.ctx).CopyAceSkin("SE5a_AC1", "SE5a", 2, false);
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

}  // namespace
