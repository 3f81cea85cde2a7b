#include "manager/quickcombat/CraftCatalogues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AircraftFiles.h"

using namespace drav;
using namespace drav::quickcombat;
using Names = std::vector<std::string>;

namespace {

// A record of the lines the catalogues read: type (9), name (10), years (13, 16), role (17).
std::vector<std::string> Craft(const std::string& name, const std::string& type, int first, int last,
                               const std::string& role) {
  std::vector<std::string> r(32, "Null");
  r[8] = type;
  r[9] = name;
  r[12] = std::to_string(first);
  r[15] = std::to_string(last);
  r[16] = role;
  r[31] = "EOR";
  return r;
}

class CraftCataloguesTest : public ::testing::Test, protected AircraftFiles {};

}  // namespace

TEST_F(CraftCataloguesTest, TheSampleOwnListsOf1916) {
  LayOutSample({"Britain"});
  auto c = FillPlayerCraftLists(t.ctx, "Britain", 1916);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->complete);
  EXPECT_EQ(c->own, (Names{"Airco D.H.2", "Avro 504K", "F.E.2b", "Sopwith Pup"}));
  EXPECT_EQ(c->cover, (Names{"Airco D.H.2", "Avro 504K", "B.E.2c", "F.E.2b",
                             "Sopwith Pup"}));  // the computer's B.E.2c too
  c = FillPlayerCraftLists(t.ctx, "Britain", 0);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->own.size(), 9u);
  EXPECT_EQ(c->cover.size(), 11u);
  EXPECT_FALSE(FillPlayerCraftLists(t.ctx, "", 0));
  EXPECT_TRUE(t.dialogs->Texts().empty());
}

TEST_F(CraftCataloguesTest, TheSampleEnemyListsByTypeAndYear) {
  LayOutSample({"Germany"});
  EnemyCatalogue c = FillEnemyCraftList(t.ctx, "Germany", "2 Seater", 1918);
  EXPECT_TRUE(c.complete);
  EXPECT_EQ(c.names, (Names{"Rumpler C.IV", "DFW C.V", "Gotha G.V"}));  // file order
  EXPECT_EQ(c.entries, (Names{"A Random Aircraft", "DFW C.V", "Gotha G.V", "Rumpler C.IV"}));
  c = FillEnemyCraftList(t.ctx, "Germany", "Fighter", 0);
  EXPECT_EQ(c.names,
            (Names{"Albatros D.III", "Albatros D.V", "Fokker Dr.I", "Fokker D.VII", "Halberstadt D.II"}));
  c = FillEnemyCraftList(t.ctx, "Germany", "All", 0);
  EXPECT_EQ(c.names.size(), 9u);
  c = FillEnemyCraftList(t.ctx, "", "All", 0);
  EXPECT_FALSE(c.complete);
  EXPECT_TRUE(c.names.empty());
}

TEST_F(CraftCataloguesTest, FiltersOnASmallFile) {
  Write("Germany", {
                       Craft("Early", "Normal", 1915, 1916, "Fighter"),
                       Craft("Middle", "Normal", 1916, 1917, "Reconnaissance"),
                       Craft("Late", "normal AIOnly", 1917, 1918, "Ground Attack"),
                       Craft("Unlisted", "Hidden", 1915, 1918, "Fighter"),
                       Craft("Bomber", "AIONLY", 1917, 1917, "Bomber"),
                   });
  // Both type words: computer-flown only.
  auto own = FillPlayerCraftLists(t.ctx, "Germany", 1917);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->own, (Names{"Middle"}));
  EXPECT_EQ(own->cover, (Names{"Bomber", "Late", "Middle"}));

  struct Case {
    const char* type;
    int16_t year;
    Names names;
  };
  const Case cases[] = {
      {"All", 0, {"Early", "Middle", "Late", "Bomber"}},
      {"All", 1917, {"Middle", "Late", "Bomber"}},
      {"Fighter", 0, {"Early", "Late"}},  // ground attack counts with the fighters
      {"Fighter", 1917, {"Late"}},
      {"2 Seater", 0, {"Middle", "Bomber"}},
      {"2 Seater", 1916, {"Middle"}},
      {"typed", 0, {"Early", "Middle", "Late", "Bomber"}},  // a typed filter text lists all, or
      {"typed", 1916, {}},                                  // nothing once a year is set
  };
  for (const Case& c : cases) {
    const EnemyCatalogue e = FillEnemyCraftList(t.ctx, "Germany", c.type, c.year);
    EXPECT_EQ(e.names, c.names) << c.type << " " << c.year;
    EXPECT_EQ(e.entries.size(), c.names.size() + 1) << c.type << " " << c.year;
  }
  const EnemyCatalogue none = FillEnemyCraftList(t.ctx, "Germany", "typed", 1916);
  EXPECT_EQ(none.entries, (Names{"A Random Aircraft"}));
  EXPECT_EQ(EnemyCoverShownText("", none.entries), "A Random Aircraft");
}

TEST_F(CraftCataloguesTest, FailuresShowTwoBoxesAndKeepWhatWasRead) {
  WriteRaw("GermanyAircraft.txt", "1\r\n32\r\n");  // no marker line
  EnemyCatalogue e = FillEnemyCraftList(t.ctx, "Germany", "All", 0);
  EXPECT_FALSE(e.complete);
  EXPECT_EQ(t.dialogs->Texts(), (Names{"Enemy Aircraft File Error Record Number 0",
                                       "C:\\Data\\GermanyAircraft.txt Total Records: "}));

  // More than 200 listed craft: the 201st stops the fill with 200 remembered, no random entry.
  std::vector<std::vector<std::string>> many;
  for (int i = 1; i <= 201; ++i)
    many.push_back(Craft("Craft " + std::to_string(i), "Normal", 1916, 1918, "Fighter"));
  Write("Germany", many);
  e = FillEnemyCraftList(t.ctx, "Germany", "All", 0);
  EXPECT_FALSE(e.complete);
  EXPECT_EQ(e.names.size(), 200u);
  EXPECT_EQ(e.entries.size(), 200u);
  const Names texts = t.dialogs->Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], "Enemy Aircraft File Error Record Number 201");
  EXPECT_EQ(texts[3], "C:\\Data\\GermanyAircraft.txt Total Records: 201");
  const auto own = FillPlayerCraftLists(t.ctx, "Germany", 0);  // the own lists hold no such limit
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->complete);
  EXPECT_EQ(own->own.size(), 201u);
}

TEST(CraftCatalogueTexts, YearWordsAndShownTexts) {
  EXPECT_EQ(YearFilterWord("None"), 0);
  EXPECT_EQ(YearFilterWord("1915"), 1915);
  EXPECT_EQ(YearFilterWord("1918"), 1918);
  EXPECT_EQ(YearFilterWord("1914"), std::nullopt);
  EXPECT_EQ(YearFilterWord("none"), std::nullopt);
  for (std::string craft : {"", "RANDOM", "A Random Aircraft"}) {
    EXPECT_EQ(EnemyShownText(craft), "A Random Aircraft");
    EXPECT_EQ(craft, "A Random Aircraft");
  }
  std::string chosen = "Fokker D.VII";
  EXPECT_EQ(EnemyShownText(chosen), "Fokker D.VII");
  EXPECT_EQ(EnemyCoverShownText("Albatros D.V", {"A Random Aircraft"}), "Albatros D.V");
  EXPECT_EQ(EnemyCoverShownText("random", {"A Random Aircraft", "Albatros D.V"}), "A Random Aircraft");
}
