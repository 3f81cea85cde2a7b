// The quick combat's optional skin lists: what is listed for a craft, when a list is rebuilt and
// how a failure leaves it.

#include "manager/quickcombat/SkinLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace drav::quickcombat;

namespace {

SkinFillInputs Inputs(std::string craft, std::string model, std::vector<std::string> files,
                      bool maker = false) {
  SkinFillInputs in;
  in.craftText = std::move(craft);
  in.model = std::move(model);
  in.files = std::move(files);
  in.makerPrefix = [maker](const std::string&) { return std::optional<bool>(maker); };
  return in;
}

const std::vector<std::string> kFiles = {"VRT_camel_t_3Sqn.dds",  "VRT_camel_ace_t_RedNose.dds",
                                         "VRT_camel_t2_3Sqn.dds", "VRT_camel_late_t_3Sqn.dds",
                                         "JDX_camel_t_70Sqn.dds", "VRT_camel_t_10N.bmp",
                                         "VRT_Pup_t_66Sqn.dds"};

TEST(QuickCombatSkinLists, ListsTheCraftsSkinsCleaned) {
  SkinList list;
  EXPECT_FALSE(FillSkinList(SkinSide::kPlayer, list, Inputs("Sopwith Camel", "Camel", kFiles)));
  EXPECT_EQ(list.entries, (std::vector<std::string>{"3Sqn", "RedNose", "10N.bmp", "Default Skin"}));
  EXPECT_EQ(list.text, "Squadron Default Skin....More to Select");
  EXPECT_EQ(list.stem, "VRT_camel_");
  EXPECT_EQ(list.found, -1);

  SkinList maker;
  FillSkinList(SkinSide::kEnemy, maker, Inputs("Sopwith Camel", "Camel", kFiles, true));
  EXPECT_EQ(maker.entries, (std::vector<std::string>{"70Sqn", "Default Skin"}));
  EXPECT_EQ(maker.text, "Default Skin....More to Select");

  SkinList none;
  FillSkinList(SkinSide::kPlayer, none, Inputs("Albatros", "AlbatrosD3", kFiles));
  EXPECT_EQ(none.entries, std::vector<std::string>{"Default Skin"});
  EXPECT_EQ(none.text, "None Available - Only Default");
  EXPECT_EQ(none.found, 0);
}

TEST(QuickCombatSkinLists, VariantMarkersFollowTheSearchText) {
  const std::vector<std::string> files = {"VRT_NieuportN24_Bis_Lewis_t_N93.dds",
                                          "VRT_NieuportN24_Bis_Lewis_late_t_N3.dds"};
  SkinList list;
  FillSkinList(SkinSide::kPlayer, list, Inputs("Nieuport 24bis", "Nieuport_N24_Bis_Lewis", files));
  EXPECT_EQ(list.stem, "VRT_NieuportN24_Bis_Lewis_");
  EXPECT_EQ(list.entries, (std::vector<std::string>{"N93", "Default Skin"}));
}

TEST(QuickCombatSkinLists, SameCraftKeepsTheChoiceAndRandomEnemyEmpties) {
  SkinList list;
  FillSkinList(SkinSide::kPlayer, list, Inputs("Sopwith Camel", "Camel", kFiles));
  list.text = "RedNose";
  FillSkinList(SkinSide::kPlayer, list, Inputs("Sopwith Camel", "Camel", {}));
  EXPECT_EQ(list.text, "RedNose");
  EXPECT_EQ(list.entries.size(), 4u);

  SkinList enemy;
  FillSkinList(SkinSide::kEnemy, enemy, Inputs("Sopwith Camel", "Camel", kFiles));
  FillSkinList(SkinSide::kEnemy, enemy, Inputs("A Random Aircraft", "", kFiles));
  EXPECT_TRUE(enemy.entries.empty());
  EXPECT_EQ(enemy.text, "None Available - Only Default");
  EXPECT_EQ(enemy.found, -1);  // kept
  EXPECT_EQ(enemy.stem, "VRT_camel_");
}

TEST(QuickCombatSkinLists, FailuresReportAndKeepTheList) {
  SkinList list;
  FillSkinList(SkinSide::kPlayer, list, Inputs("Sopwith Camel", "Camel", kFiles));
  SkinFillInputs missing = Inputs("Sopwith Camel", "Camel", {});
  missing.files.reset();
  for (int i = 0; i < 2; ++i) {
    const auto error = FillSkinList(SkinSide::kPlayer, list, missing);
    ASSERT_TRUE(error);
    EXPECT_EQ(
        *error,
        "Player Optional Skins Error - make sure you have skins in \\Campaigns\\CampaignData\\skins and or "
        "that you have installed any skins packs");
  }
  EXPECT_EQ(list.entries.size(), 4u);

  SkinFillInputs unknown = Inputs("Sopwith Pup", "Pup", kFiles);
  unknown.makerPrefix = [](const std::string&) { return std::optional<bool>(); };
  const auto error = FillSkinList(SkinSide::kEnemy, list, unknown);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->rfind("Enemy Optional Skins Error", 0), 0u);
  EXPECT_TRUE(list.entries.empty());
  EXPECT_EQ(list.text, "None Available - Only Default");
}

}  // namespace
