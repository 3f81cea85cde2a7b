#include "manager/briefing/Skins.h"

#include <filesystem>
#include <system_error>

#include "manager/records/MakerSkinList.h"
#include "platform/runtime/Strings.h"

namespace drav::briefing {

namespace {

using runtime::ContainsNoCase;

// The first occurrence of `what` (letter case ignored) replaced by `with`.
std::string ReplaceFirstNoCase(std::string text, const std::string& what, const std::string& with) {
  std::string lower = text, key = what;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lower.find(key);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

namespace {

// The craft-name table's variants: the player's copiers test a running value, the AI copiers the
// model itself (the last match winning, none leaving the model whole).
struct StemRules {
  bool testModel;
  const char* bentley;  // what rule 1 tests for the Bentley engine
  const char* tripe;
  const char* pup;
  bool nieuport17Lewis;  // rule 13 skips the Lewis models
  const char* spad;      // before "Spad13" and "SpadVII"
};

std::string StemOf(const std::string& name, const StemRules& r) {
  std::string v = name;
  auto has = [&](const char* s) { return ContainsNoCase(r.testModel ? name : v, s); };
  const std::string spad = r.spad;
  if (has("Camel")) v = has(r.bentley) ? "camel_bentley" : "camel";
  if (has("Tripe") && !has("2G")) v = r.tripe;
  if (has("Tripe") && has("2G")) v = "Sopwith_Tripe_2G";
  if (has("Pup")) v = r.pup;
  if (has("Strutter_b1")) v = "Strutter_b1";
  if (has("Strutter") && !has("Strutter_b1")) v = "Strutter";
  if (has("Nieuport_N11")) v = "NieuportN11";
  if (has("Nieuport_N16")) v = "NieuportN16";
  if (has("Nieuport_N17_Bis")) v = "NieuportN17_Bis";
  if (has("Nieuport_N24")) {
    const bool bis = has("Bis"), lewis = has("Lewis");
    v = bis && lewis ? "NieuportN24_Bis_Lewis"
        : bis        ? "NieuportN24_Bis"
        : lewis      ? "NieuportN24_Lewis"
                     : "NieuportN24";
  }
  if (has("Nieuport_N27")) v = has("Lewis") ? "NieuportN27_Lewis" : "NieuportN27";
  if (has("Nieuport_N28")) v = "NieuportN28";
  if (has("Nieuport 17") && !(r.nieuport17Lewis && has("lewis"))) v = "Nieuport17";
  if (has("Nieuport 17_lewis")) v = "Nieuport17_Lewis";
  if (has("Nieuport 23_lewis")) v = "Nieuport23_Lewis";
  if (has("Nieuport 23") && !has("Nieuport 23_lewis")) v = "Nieuport23";
  if (has("DH2") && !has("m16")) v = "DH2";
  if (has("DH2_m16")) v = "DH2_mid16";
  if (has("Bris_Scout_A")) v = "Brist_Scout_A";
  if (has("Fokker_EIII")) v = "FokkerEIII";
  if (has("Spad13")) v = spad + "Spad13";
  if (has("SpadVII")) v = spad + "SpadVII";
  if (has("Se5a-viper")) v = "Se5v";
  if (has("Se5a") && !has("Se5a-viper")) v = "Se5a";
  if ((r.testModel ? name : v).find("Re") != std::string::npos) v = "Re";
  return v;
}

}  // namespace

std::string SkinStem(const std::string& baseCraft, bool ace) {
  return StemOf(baseCraft,
                {false, ace ? "Bentley" : "Camel_Bentley", ace ? "tripe" : "Tripe", "Pup", true, ""});
}

std::string AISkinStem(const std::string& model, AISkinCopier copier) {
  const bool squad = copier != AISkinCopier::kAce;
  return StemOf(model, {true, squad ? "Bentley" : "Camel_Bentley", "tripe",
                        copier == AISkinCopier::kFriendlySquad ? "Vrt_Pup" : "vrt_Pup",
                        copier == AISkinCopier::kEnemySquad, "vrt_"});
}

std::string FlightNationCode(const std::string& nation) {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"Britain", "Bri"}, {"France", "Fre"}, {"Germany", "Ger"}, {"USA", "US"}, {"Belgium", "Blg"}};
  for (const auto& [name, code] : kCodes)
    if (nation == name) return code;
  return {};
}

int16_t SkinYear(int year, int month, int day, const std::string& nation) {
  if (nation == "Germany" && year == 1918) return month < 3 || (month == 3 && day < 22) ? 1917 : 1918;
  if (nation == "Britain" && year == 1916) return month > 9 ? 1917 : 1916;
  if (year == 1914) return 1915;
  return static_cast<int16_t>(year);
}

std::string T2SourceName(std::string name) {
  return name.find("_t_") != std::string::npos ? ReplaceAll(name, "_t_", "_t2_")
                                               : ReplaceAll(name, "_t.", "_t2.");
}

std::string T2TargetName(std::string name) { return ReplaceAll(std::move(name), "_t.dds", "_t2.dds"); }

std::string MakerListName(const std::string& craft) {
  for (const char* suffix :
       {"_SQ1", "_SQ2", "_SQ3", "_SQ4", "_SQ5", "_AC1", "_AC2", "_AC3", "_AC4", "_QC1", "_sqd"})
    if (craft.find(suffix) != std::string::npos && craft.size() >= 4)
      return craft.substr(0, craft.size() - 4);
  return craft;
}

bool SafeSkinName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

void MakerSkinList::Load() {
  crafts_ = records::ReadMakerSkinList(ctx_);
  if (crafts_) return;
  crafts_.emplace();
  ctx_.runLog->WriteLine("!!Could Not Determine Skin usage for : JDX Skin Usage File: " +
                         ctx_.files.ShownPath(records::MakerSkinListPath(ctx_)));
}

std::string MakerSkinList::Prefix(const std::string& craft) {
  if (!crafts_) Load();
  const bool listed = crafts_->count(MakerListName(craft)) > 0;
  screen_.SetSkinsCheck(listed);
  return listed ? "JDX_" : "VRT_";
}

std::string MissionSkins::Store(const std::string& name) const {
  return ctx_.shell.Shell().GCampaignDataPath + "Skins\\" + name;
}

// The first of the skin-store names that exists; "" when none does.
std::string MissionSkins::Exists(std::initializer_list<std::string> names) const {
  for (const std::string& n : names)
    if (SafeSkinName(n) && ctx_.files.FileExists(Store(n))) return Store(n);
  return {};
}

bool MissionSkins::Install(const std::string& source, const std::string& target) {
  auto from = ctx_.files.RealPath(source);
  auto to = ctx_.files.RealPath(target);
  if (!from || !to) return false;
  std::filesystem::path temporary = to.value;
  temporary += ".new";
  std::error_code e;
  std::filesystem::copy_file(from.value, temporary, std::filesystem::copy_options::overwrite_existing, e);
  if (!e) std::filesystem::rename(temporary, to.value, e);
  if (e) {
    std::filesystem::remove(temporary, e);
    return false;
  }
  return true;
}

std::string MissionSkins::SlotTexture(const std::string& folder, const std::string& stem) const {
  if (ctx_.files.FileExists(folder + stem + "_t.dds")) return folder + stem + "_t.dds";
  if (ctx_.files.FileExists(folder + "vrt_" + stem + "_t.dds")) return folder + "vrt_" + stem + "_t.dds";
  return {};
}

std::string MissionSkins::DefaultIn(const std::string& folder, bool t2, const std::string& nation) const {
  const std::string d = t2 ? "default_t2" : "default_t";
  const std::string year = std::to_string(year_), player = s_.pilot.Career().GNationAbbrev;
  for (const std::string& n : {d + "_" + year + "_" + nation + ".dds", d + "_" + year + ".dds",
                               d + "_" + player + ".dds", d + ".dds"})
    if (ctx_.files.FileExists(folder + n)) return folder + n;
  return {};
}

std::string MissionSkins::InstallT2Default(const std::string& chosen, const std::string& target) {
  const std::string t2 = ReplaceAll(chosen, "default_t_", "default_t2_"), t2Target = T2TargetName(target);
  return ctx_.files.FileExists(t2) && ctx_.files.FileExists(t2Target) && Install(t2, t2Target) ? t2 : "";
}

void MissionSkins::Fail(const std::string& line) { Report(line.substr(2), line); }

void MissionSkins::Report(const std::string& box, const std::string& line) {
  if (s_.startup.Startup().GShowDataErrors == -1) ctx_.dialogs->MsgBox(box);
  ctx_.runLog->WriteLine(line);
}

void MissionSkins::CopyPlayerSquadSkin(const std::string& model, const std::string& baseCraft,
                                       int16_t custom) {
  const std::string stem = SkinStem(baseCraft, false);
  year_ = SkinYear(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                   ctx_.shell.Shell().GCampaignDay, ctx_.shell.Shell().GPlayerNation);
  const std::string prefix = maker_.Prefix(baseCraft);
  const std::string y = " " + std::to_string(year_);
  const std::string display = s_.squadron.Squadron().GSquadronDisplayName,
                    squad = s_.squadron.Squadron().GPlayerSquadron;
  const std::string last = prefix + stem + "_t_" + squad + ".dds";
  std::string source =
      Exists({prefix + stem + "_t_" + display + y + ".dds", prefix + stem + "_t_" + display + ".dds",
              prefix + stem + "_t_" + squad + y + ".dds", last});
  std::string named = source.empty() ? Store(last) : source;
  const std::string& choice = s_.pilot.Career().GPlayerCustomSkin;
  if (choice != "Spare" && !choice.empty() && custom == -1) {
    const std::string mine = prefix + stem + (choice.size() < 22 ? "_t_" : "_ace_t_") + choice + ".dds";
    if (const std::string found = Exists({mine}); !found.empty()) {
      source = named = found;
    } else {
      // The chosen skin is gone: the squadron's own skin stands in for it.
      ctx_.runLog->WriteLine("!!Non critical Player Custom Skin File could not be found: " + Store(mine) +
                             ", the squadron skin will be used on " + model + " craft instead!");
    }
  }
  std::string targetStem = stem;
  if (ContainsNoCase(model, "_SQ1")) targetStem += "_SQ1";
  if (ContainsNoCase(model, "_Sqd")) targetStem += "_Sqd";
  const std::string folder = ctx_.shell.Shell().GInstallPath + "Aircraft\\" + model + "\\textures\\";
  const std::string target = SlotTexture(folder, targetStem);
  if (!source.empty() && !target.empty() && Install(source, target)) {
    ctx_.runLog->WriteLine("**A Squadron skin setup successfully: " + source + " Copied to: " + target);
    const std::string t2Source = T2SourceName(source), t2Target = T2TargetName(target);
    const std::string fallback = ReplaceFirstNoCase(folder, "_SQ1", "_Sqd");
    if (ctx_.files.FileExists(t2Source) && ctx_.files.FileExists(t2Target)) {
      if (Install(t2Source, t2Target))
        ctx_.runLog->WriteLine("**A Squadron T2 skin setup successfully: " + t2Source +
                               " Copied to: " + t2Target);
    } else if (!ctx_.files.FileExists(t2Source) && ctx_.files.FileExists(t2Target)) {
      if (const std::string d = DefaultIn(fallback, true, s_.pilot.Career().GNationAbbrev);
          !d.empty() && Install(d, t2Target))
        ctx_.runLog->WriteLine("**A Squadron T2 Default skin setup successfully: " + d + " Copied To " +
                               t2Target);
    }
    return;
  }
  Fail("!!Non critical Player Specific Squadron Skin File could not be found: " + named +
       ", the default aircraft skin will be used on " + model + " craft instead!");
  if (target.empty()) return;
  const std::string d =
      DefaultIn(ReplaceFirstNoCase(folder, "_SQ1", "_Sqd"), false, s_.pilot.Career().GNationAbbrev);
  if (d.empty() || !Install(d, target)) return;
  ctx_.runLog->WriteLine("!!A Squadron Default Skin Copied: " + d +
                         " Current Year: " + std::to_string(year_));
  if (const std::string t2 = InstallT2Default(d, target); !t2.empty())
    ctx_.runLog->WriteLine("!!A Squadron Default T2 Skin Copied: " + t2 +
                           " Current Year: " + std::to_string(year_));
}

void MissionSkins::CopyAceSkin(const std::string& model, const std::string& baseCraft, int slot,
                               bool flightA) {
  auto report = [&](const std::string& name) {
    Fail("!!File Error: Friendly Ace Skin File could not be found: " + name +
         " , the default aircraft skin will be used instead! (" + model + ")");
  };
  if (slot < 1 || slot > 16) return report("slot " + std::to_string(slot));
  const auto s = static_cast<std::size_t>(slot);
  const std::string& ownSkin =
      flightA ? s_.roster.Roster().GFlightASkin[s] : s_.roster.Roster().GFlightBSkin[s];
  const std::string first =
      flightA ? s_.roster.Roster().GFlightAFirstNames[s] : s_.roster.Roster().GFlightBFirstNames[s];
  const std::string lastName =
      flightA ? s_.roster.Roster().GFlightALastNames[s] : s_.roster.Roster().GFlightBLastNames[s];
  const std::string stem = SkinStem(baseCraft, true);
  year_ = SkinYear(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                   ctx_.shell.Shell().GCampaignDay, ctx_.shell.Shell().GPlayerNation);
  const std::string prefix = maker_.Prefix(baseCraft);
  const std::string y = std::to_string(year_);
  std::string source;
  bool ace = false;
  if (!ownSkin.empty()) {
    if (!SafeSkinName(ownSkin)) {
      // A record naming a file outside the skin store: nothing is copied.
      ctx_.runLog->WriteLine("!!Friendly Ace Aircraft 'Ace File Specified Skin' is no skin name: " + ownSkin +
                             " (" + model + ")");
      return;
    }
    source = Exists({ownSkin + ".dds"});
    if (!source.empty()) {
      ace = true;
      ctx_.runLog->WriteLine("!!Friendly Ace Aircraft 'Ace File Specified Skin' FOUND!!: " + source + " (" +
                             model + ")");
    } else {
      ctx_.runLog->WriteLine(
          "!!Friendly Ace Aircraft 'Ace File Specified Skin' could not be found: " + Store(ownSkin + ".dds") +
          " , will try to find a standard skin instead! (" + model + ")");
      s_.roster.ForgetOwnSkin(flightA, s);
    }
  }
  const std::string squad = s_.squadron.Squadron().GPlayerSquadron,
                    display = s_.squadron.Squadron().GSquadronDisplayName;
  const std::string aceName =
      prefix + stem + "_ace_t_" + squad + " " + y + "_" + first + "_" + lastName + ".dds";
  if (source.empty()) {
    source = Exists(
        {aceName, prefix + stem + "_ace_t_" + display + " " + y + "_" + first + "_" + lastName + ".dds"});
    ace = !source.empty();
  }
  if (source.empty()) {
    ctx_.runLog->WriteLine("!!Friendly Ace Skin File could not be found: " + Store(aceName) +
                           " , attempting to use the default squadron skin instead! (" + model + ")");
    const std::string squadStem = ReplaceFirstNoCase(stem + "_t", "_Ace", "");
    source = Exists(
        {prefix + squadStem + "_" + squad + " " + y + ".dds", prefix + squadStem + "_" + squad + ".dds",
         prefix + squadStem + "_" + display + " " + y + ".dds", prefix + squadStem + "_" + display + ".dds"});
    if (!source.empty())
      ctx_.runLog->WriteLine("**Friendly Ace matching Squadron Skin File has been found: " + source +
                             " and used instead of Ace skin! (" + model + ")");
  }
  std::string targetStem = stem,
              fallback = ctx_.shell.Shell().GInstallPath + "Aircraft\\" + model + "\\textures\\";
  const std::string folder = fallback;
  for (const char* suffix : {"_AC1", "_AC2", "_AC3", "_AC4", "_SQ2", "_QC1"})
    if (ContainsNoCase(model, suffix)) {
      targetStem += suffix;
      fallback = ReplaceFirstNoCase(fallback, suffix, "_Sqd");
    }
  const std::string target = SlotTexture(folder, targetStem);
  if (target.empty()) return report(source.empty() ? Store(aceName) : source);
  const std::string t2Target = T2TargetName(target);
  if (source.empty() || !Install(source, target)) {
    const std::string d = DefaultIn(fallback, false, s_.pilot.Career().GNationAbbrev);
    if (!d.empty() && Install(d, target)) (void)InstallT2Default(d, target);
    return;
  }
  if (ace) ctx_.runLog->WriteLine("**Friendly Ace Skin Copied:" + source + " to craft: " + target);
  const std::string t2Source = T2SourceName(source);
  if (ctx_.files.FileExists(t2Source)) {
    if (ace && ctx_.files.FileExists(t2Target) && Install(t2Source, t2Target))
      ctx_.runLog->WriteLine("**Friendly Ace T2 Skin Copied: " + t2Source + " to craft: " + t2Target);
    return;
  }
  if (const std::string d = DefaultIn(fallback, true, s_.pilot.Career().GNationAbbrev);
      !d.empty() && ctx_.files.FileExists(t2Target) && Install(d, t2Target))
    ctx_.runLog->WriteLine("**Friendly Ace T2 Default skin setup successfully: " + d + " Copied To " +
                           t2Target);
}

}  // namespace drav::briefing
