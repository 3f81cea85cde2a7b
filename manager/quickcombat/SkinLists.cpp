#include "manager/quickcombat/SkinLists.h"

#include "manager/base/RequiredHook.h"
#include "manager/shell/forms/ListSelectLogic.h"

namespace drav::quickcombat {

std::optional<std::string> FillSkinList(SkinSide side, SkinList& list, const SkinFillInputs& in) {
  (void)Required(in.makerPrefix, "SkinFillInputs: makerPrefix");
  const bool enemy = side == SkinSide::kEnemy;
  const std::string error =
      std::string(enemy ? "Enemy" : "Player") +
      " Optional Skins Error - make sure you have skins in \\Campaigns\\CampaignData\\skins "
      "and or that you have installed any skins packs";
  if (!in.files) return error;
  if (enemy && (in.craftText.empty() || in.craftText == "A Random Aircraft")) {
    list.entries.clear();
    list.text = kNoOptionalSkins;
    list.builtFor = kNoOptionalSkins;
    return std::nullopt;
  }
  if (list.builtFor == in.craftText) return std::nullopt;
  list.found = 0;
  list.entries.clear();
  list.text = kNoOptionalSkins;
  list.builtFor = in.craftText;
  const std::optional<bool> maker = in.makerPrefix(in.model);
  if (!maker) return error;
  const std::string search = forms::SkinSearchText(in.model, *maker);
  for (const std::string& file : *in.files) {
    if (!forms::SkinFileMatches(file, search)) continue;
    list.entries.push_back(forms::SkinEntryText(file, search));
    list.found = -1;
    list.text = enemy ? "Default Skin....More to Select" : "Squadron Default Skin....More to Select";
  }
  list.entries.push_back(kDefaultSkin);
  list.stem = search;
  return std::nullopt;
}

}  // namespace drav::quickcombat
