// The paint of the computer-flown squadrons and aces, read from what the squadron choice, the ace
// selection and the slot pickers left for the flight just built.

#include <algorithm>

#include "manager/briefing/Skins.h"
#include "manager/missiongen/world/WorldText.h"
#include "platform/runtime/Strings.h"

namespace drav::briefing {

namespace {

using runtime::ContainsNoCase;
using world::ReplaceFirstNoCase;

std::string FolderOf(const ShellVars& shell, const std::string& model) {
  return shell.Shell().GInstallPath + "Aircraft\\" + model + "\\textures\\";
}

// The stock model's folder: each slot suffix the folder holds, in turn, made "_Sqd".
std::string DefaultsOf(std::string folder, std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) folder = ReplaceFirstNoCase(folder, suffix, "_Sqd");
  return folder;
}

// An ace's slot tail: what follows the underscore of the model's first "_SQ", else of its first
// "_AC" ("AC2"); "" for a model without either.
std::string AceTail(const std::string& model) {
  for (const char* mark : {"_SQ", "_AC"}) {
    const long at = runtime::InStr(model, mark, runtime::Compare::kText);
    if (at > 0) return model.substr(static_cast<std::size_t>(at));
  }
  return {};
}

std::string Words(bool enemy) { return enemy ? "Enemy" : "Friendly"; }

// Whether an ace flies a skin slot of his own: his machine's ace entry in the side's ledger says
// "Skinable".
bool OwnSlot(const std::vector<std::string>& ledger, const std::string& model) {
  return std::any_of(ledger.begin(), ledger.end(), [&model](const std::string& entry) {
    return entry.rfind(model + ";", 0) == 0 && entry.find(";Ace;Skinable") != std::string::npos;
  });
}

}  // namespace

void MissionSkins::CopyAISquadSkin(bool enemy, const std::vector<std::string>& ledger) {
  const std::string side = Words(enemy);
  const std::string model = enemy ? s_.world.GPlayerCraftModel : s_.world.GAIFlightCraftB;
  const std::string nation =
      FlightNationCode(enemy ? s_.world.GEnemySquadNation : s_.world.GFriendlySquadNation);
  year_ = SkinYear(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                   ctx_.shell.Shell().GCampaignDay,
                   enemy ? s_.world.GAllegiance : ctx_.shell.Shell().GPlayerNation);
  const std::string prefix = maker_.Prefix(model);
  const std::string stem =
      prefix + (enemy ? s_.world.GEnemySquadSkinStem : s_.world.GFriendlySquadSkinStem) + "_";
  const std::string display = enemy ? s_.world.GEnemySquadDisplayName : s_.world.GFriendlySquadDisplayName;
  const std::string squad = enemy ? s_.world.GEnemySquadName : s_.world.GFriendlySquadName;
  const std::string craftSkin =
      prefix + (enemy ? s_.world.GEnemySquadDefaultSkin : s_.world.GFriendlySquadDefaultSkin) + ".dds";
  const std::string y = " " + std::to_string(year_);
  std::string source = Exists({stem + display + y + ".dds", stem + display + ".dds",
                               stem + squad + y + ".dds", stem + squad + ".dds"});
  // The record's own skin name is the last choice, copied without a test; one naming a file
  // outside the store is refused like a missing one.
  const bool refused = source.empty() && !SafeSkinName(craftSkin);
  if (refused)
    ctx_.runLog->WriteLine("!!" + side + " Squad Skin is no skin name: " + craftSkin + " (" + model + ")");
  if (source.empty()) source = Store(craftSkin);

  const std::string folder = FolderOf(ctx_.shell, model);
  const std::string defaults = DefaultsOf(folder, {"_SQ1", "_SQ2", "_SQ3", "_SQ4", "_QC1"});
  const std::string tail = model.size() >= 4 ? model.substr(model.size() - 4) : model;
  const std::string targetStem =
      AISkinStem(model, enemy ? AISkinCopier::kEnemySquad : AISkinCopier::kFriendlySquad);
  const std::string slotted = ContainsNoCase(targetStem, tail) ? targetStem : targetStem + tail;
  const std::string target = SlotTexture(folder, slotted);
  auto failure = [&](const std::string& to) {
    Report("Non critical " + side + " Flight Skin File Error, File could not be found: " + source +
               ", the default aircraft skin will be used instead!",
           "!!" + side + " Squad Skin File could not be found: " + source + ", to be copied to " + to +
               (enemy ? " the" : ", the") + " default aircraft skin will be used instead! (" + model + ")");
  };

  // A fourth slot two flights of the mission fly takes nobody's paint.
  if (ContainsNoCase(model, "_SQ4")) {
    const auto users = std::count_if(ledger.begin(), ledger.end(), [&model](const std::string& entry) {
      return entry.substr(0, entry.find(';')) == model;
    });
    if (users > 1) return AIRestore(side, target, defaults, nation);
  }
  if (target.empty()) return failure(folder + "vrt_" + slotted + "_t.dds");
  if (refused || !Install(source, target)) {
    failure(target);
    return AIRestore(side, target, defaults, nation);
  }
  ctx_.runLog->WriteLine("**" + side + " Squad Skin Copied: " + source + " To " + target);
  AISecondTexture(source, target, defaults, true, side + " Squad", " To ");
}

void MissionSkins::AISecondTexture(const std::string& source, const std::string& target,
                                   const std::string& defaults, bool ownT2, const std::string& what,
                                   const std::string& to) {
  const std::string t2Source = T2SourceName(source), t2Target = T2TargetName(target);
  if (ownT2 && ctx_.files.FileExists(t2Target) && ctx_.files.FileExists(t2Source)) {
    if (Install(t2Source, t2Target))
      ctx_.runLog->WriteLine("**" + what + " T2 Skin Copied: " + t2Source + to + t2Target);
  } else if (!ctx_.files.FileExists(t2Source)) {
    const std::string d = DefaultIn(defaults, true, s_.pilot.Career().GNationAbbrev);
    if (!d.empty() && ctx_.files.FileExists(t2Target) && Install(d, t2Target))
      ctx_.runLog->WriteLine("**" + what + " T2 Default skin setup successfully: " + d + " Copied To " +
                             t2Target);
  }
}

void MissionSkins::AIRestore(const std::string& side, const std::string& target, const std::string& defaults,
                             const std::string& nation) {
  if (target.empty()) return;
  const std::string d = DefaultIn(defaults, false, nation);
  if (d.empty() || !Install(d, target)) return;
  ctx_.runLog->WriteLine("**" + side + " Squad Default Skin File Copied: " + d + ", copied to " + target);
  if (const std::string t2 = InstallT2Default(d, target); !t2.empty())
    ctx_.runLog->WriteLine("**" + side + " Squad Default T2 Skin File Copied: " + t2 + ", copied to " +
                           T2TargetName(target));
}

void MissionSkins::CopyAIAceSkins(bool enemy, int aces, const std::vector<std::string>& ledger) {
  const std::string side = Words(enemy);
  const auto& craft = enemy ? s_.world.GEnemyAceCraft : s_.world.GFriendlyAceCraft;
  const auto& fileSkins = enemy ? s_.world.GEnemyAceSkins : s_.world.GFriendlyAceSkins;
  const auto& firstNames = enemy ? s_.world.GEnemyAceFirstNames : s_.world.GFriendlyAceFirstNames;
  const auto& lastNames = enemy ? s_.world.GEnemyAceLastNames : s_.world.GFriendlyAceLastNames;
  const std::string nation =
      FlightNationCode(enemy ? s_.world.GEnemySquadNation : s_.world.GFriendlySquadNation);
  year_ = SkinYear(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                   ctx_.shell.Shell().GCampaignDay,
                   enemy ? s_.world.GAllegiance : ctx_.shell.Shell().GPlayerNation);
  const std::string prefix = maker_.Prefix(craft[1]);
  const std::string aceStem =
      prefix + (enemy ? s_.world.GEnemySquadAceSkinStem : s_.world.GFriendlySquadAceSkinStem) + "_";
  const std::string squadStem =
      prefix +
      ReplaceFirstNoCase(enemy ? s_.world.GEnemySquadAceSkinStem : s_.world.GFriendlySquadAceSkinStem, "_Ace",
                         "") +
      "_";
  const std::string display = enemy ? s_.world.GEnemySquadDisplayName : s_.world.GFriendlySquadDisplayName;
  const std::string squad = enemy ? s_.world.GEnemySquadName : s_.world.GFriendlySquadName;
  const std::string y = " " + std::to_string(year_);
  const int count = std::min(aces, static_cast<int>(world::WorldVars::kMaxAces));

  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string& model = craft[k];
    const std::string after = " (" + model + ")";
    const std::string names = "_" + firstNames[k] + "_" + lastNames[k] + ".dds";
    bool squadronFallback = false, copyDefault = false;
    std::string source, built;
    auto failure = [&] {
      const std::string tail = built + ", the default aircraft skin will be used instead!" + after;
      Report(std::string(enemy ? "Non critical enemy" : "Non critical friendly") +
                 " Ace Pilot Skin File Error, File could not be found: " + tail,
             std::string(enemy ? "!! Enemy" : "!!Friendly") + " Ace Skin File could not be found: " + tail);
    };

    if (const std::string& own = fileSkins[k]; !own.empty()) {
      built = Store(own + ".dds");
      if (!SafeSkinName(own)) {
        // A record naming a file outside the skin store: the ordinary search follows.
        ctx_.runLog->WriteLine("!!" + side +
                               " Ace Aircraft 'Ace File Specified Skin' is no skin name: " + own + after);
      } else if (ctx_.files.FileExists(built)) {
        source = built;
        ctx_.runLog->WriteLine("**" + side + " Ace Aircraft 'Ace File Specified Skin' FOUND!!: " + source +
                               " , will try to skin it!" + after);
        if (!OwnSlot(ledger, model)) {
          ctx_.runLog->WriteLine(
              enemy
                  ? "!!Enemy Ace Aircraft CANNOT BE SKINNED AS SUFFIX IS NOT UNIQUE! WILL COPY DEFAULT BACK! "
                  : "!!Friendly Ace Aircraft 'Ace File Specified Skin' CANNOT BE SKINNED AS SUFFIX IS NOT "
                    "UNIQUE! WILL COPY BACK DEFAULT! ");
          copyDefault = true;
        }
      } else {
        ctx_.runLog->WriteLine("!!" + side + " Ace Aircraft 'Ace File Specified Skin' could not be found: " +
                               built + " , will try to find a standard skin instead!" + after);
      }
    }
    if (source.empty()) {
      built = Store(aceStem + display + y + names);
      source = Exists({aceStem + squad + y + names, aceStem + display + y + names});
    }
    if (source.empty()) {
      const std::string missing =
          Store(aceStem + squad + " " + std::to_string(ctx_.shell.Shell().GCampaignYear) + names);
      const std::string rest = " , attempting to use the default squadron skin instead!" + after;
      Report(std::string(enemy ? "Non critical Enemy" : "Non critical friendly") +
                 " Ace Pilot Skin File Error, File could not be found: " + missing + rest,
             "!!" + side + " Ace Skin File could not be found: " + missing + rest);
      squadronFallback = true;
      built = Store(squadStem + squad + ".dds");
      source = Exists({squadStem + display + y + ".dds", squadStem + display + ".dds",
                       squadStem + squad + y + ".dds", squadStem + squad + ".dds"});
      if (!source.empty()) {
        ctx_.runLog->WriteLine("**" + side + " Ace matching Squadron Skin File has been found: " + source +
                               " and used instead of Ace skin!" + after);
      } else {
        const std::string rest2 = built + " , the default aircraft skin will be used instead!" + after;
        Report("Non critical " + side +
                   " Ace Pilot Skin File Error, matching Squadron Skin File could not be found: " + rest2,
               "!!" + side + " Ace Skin File matching Squadron Skin File could not be found: " + rest2);
        copyDefault = true;
      }
    }

    const std::string folder = FolderOf(ctx_.shell, model);
    if (!ctx_.files.FolderExists(folder)) return failure();
    const std::string stem = AISkinStem(model, AISkinCopier::kAce);
    const bool alone = ContainsNoCase("Model_T_Ford , bicycle , zeppelin", stem) ||
                       ContainsNoCase(stem, "_AC") || ContainsNoCase(stem, "_SQ");
    const std::string target = SlotTexture(folder, alone ? stem : stem + "_" + AceTail(model));
    if (target.empty()) return failure();
    const std::string defaults =
        DefaultsOf(folder, {"_AC1", "_AC2", "_AC3", "_AC4", "_SQ1", "_SQ2", "_SQ3", "_SQ4"});
    if (copyDefault) {
      const std::string d = DefaultIn(defaults, false, nation);
      if (d.empty()) continue;
      if (!Install(d, target)) return failure();
      (void)InstallT2Default(d, target);
      continue;
    }
    if (!Install(source, target)) return failure();
    if (!squadronFallback)
      ctx_.runLog->WriteLine("**" + side + " Ace Skin Copied: " + source + " to craft: " + target);
    // A squadron skin never brings its second texture to an ace's slot.
    AISecondTexture(source, target, defaults, !squadronFallback, side + " Ace", " to craft ");
  }
}

}  // namespace drav::briefing
