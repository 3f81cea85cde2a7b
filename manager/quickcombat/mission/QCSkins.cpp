#include "manager/quickcombat/mission/QCSkins.h"

#include <QObject>
#include <functional>

#include "manager/base/AppContext.h"
#include "manager/briefing/Skins.h"
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "platform/runtime/Strings.h"

namespace drav::quickcombat {

namespace {

using runtime::Compare;
using runtime::ContainsNoCase;

// One craft's install: where its values live and how its texts read.
struct CraftSkin {
  // Marks the craft's skin swapped (true) or not.
  std::function<void(bool)> swapped;
  int16_t& skinYear;
  std::string model;
  const char* suffix;             // "_QC1" or "_SQ1"
  std::string* listText;          // the optional skin's list; null for the flight-mates' copy
  std::string prefix;             // the list's file-name prefix
  int16_t listed;                 // -1 when the list offered an optional skin
  const char* defaultText;        // the list's text when the default stands in for a missing skin
  const std::string* yearNation;  // the nation that sets the skin year; null: the year is kept
  std::string &defaultSkin, &defaultT2, &target, &targetT2;
  bool flagAtFirstSheet;  // the flag goes up with the first sheet, else once the second is done
  const char* logFirst;
  const char* logT2;
  const char* logT2Default;
  const char* failLog;
  const char* failBox;
};

// A data fault inside an install: it ends the install with the failure report.
struct InstallFailed {};

std::string ReplaceFirstNoCase(const std::string& text, const std::string& what, const std::string& with) {
  const long at = runtime::InStr(text, what, Compare::kText);
  if (at == 0) return text;
  return runtime::Left(text, at - 1) + with + runtime::Mid(text, at + static_cast<long>(what.size()));
}

// The first existing default texture of the folder, else the undated plain one untested.
std::string DefaultSearch(const AppContext& ctx, const PilotVars& pilot, int y, const std::string& folder,
                          bool secondSheet) {
  const std::string head = secondSheet ? "default_t2_" : "default_t_";
  const std::string& a = pilot.Career().GNationAbbrev;
  for (const std::string& name :
       {head + std::to_string(y) + "_" + a + ".dds", head + std::to_string(y + 1) + "_" + a + ".dds",
        head + std::to_string(y + 2) + "_" + a + ".dds", head + std::to_string(y) + ".dds",
        head + a + ".dds"})
    if (ctx.files.FileExists(folder + name)) return folder + name;
  return folder + (secondSheet ? "default_t2.dds" : "default_t.dds");
}

void Copy(AppContext& ctx, const std::string& from, const std::string& to) {
  if (!ctx.files.CopyFile(from, to)) throw InstallFailed{};
}

void Install(AppContext& ctx, const QuickCombatState& qc, CraftSkin& c, std::string& source) {
  const std::string folder = ctx.shell.Shell().GInstallPath + "Aircraft\\" + c.model + "\\textures\\";
  if (c.listText) {
    briefing::MakerSkinList maker(ctx, qc.screen);
    (void)maker.Prefix(c.model);
    if (qc.screen.Screen().GSkinsCheckOK == -1) source = runtime::Replace(source, "VRT_", "JDX_");
  }
  if (c.yearNation)
    c.skinYear = QCSkinYear(c.skinYear, ctx.shell.Shell().GCampaignYear, ctx.shell.Shell().GCampaignMonth,
                            ctx.shell.Shell().GCampaignDay, *c.yearNation);
  const std::string defaults = ReplaceFirstNoCase(folder, c.suffix, "_Sqd");
  c.defaultSkin = DefaultSearch(ctx, qc.pilot, c.skinYear, defaults, false);
  if (!c.listText) {
    source = c.defaultSkin;
  } else if (!ctx.files.FileExists(source)) {
    source = c.defaultSkin;
    *c.listText = c.listed == -1 ? c.defaultText : "None Available - Only Default";
  }
  const std::string defaultT2 = briefing::T2SourceName(c.defaultSkin);
  c.defaultT2 = ctx.files.FileExists(defaultT2) ? defaultT2 : "None";

  const std::string stem = QCSkinStem(c.model, c.suffix);
  c.target = folder + stem + "_t.dds";
  if (!ctx.files.FileExists(c.target)) {
    c.target = folder + "vrt_" + stem + "_t.dds";
    if (!ctx.files.FileExists(c.target)) throw InstallFailed{};
  }
  Copy(ctx, source, c.target);
  if (c.flagAtFirstSheet) c.swapped(true);
  ctx.runLog->WriteLine(std::string(c.logFirst) + source + " Copied To " + c.target);

  const std::string source2 = briefing::T2SourceName(source);
  c.targetT2 = briefing::T2TargetName(c.target);
  if (!ctx.files.FileExists(c.targetT2)) {
    c.swapped(true);
    return;
  }
  if (ctx.files.FileExists(source2)) {
    Copy(ctx, source2, c.targetT2);
    ctx.runLog->WriteLine(std::string(c.logT2) + source2 + " Copied To " + c.targetT2);
  } else {
    c.defaultT2 = DefaultSearch(ctx, qc.pilot, c.skinYear, defaults, true);
    if (ctx.files.FileExists(c.defaultT2)) {
      Copy(ctx, c.defaultT2, c.targetT2);
      ctx.runLog->WriteLine(std::string(c.logT2Default) + c.defaultT2 + " Copied To " + c.targetT2);
    }
  }
  c.swapped(true);
}

// Runs one install: a data fault ends it with one run-log line (and a box when data errors are
// shown); the copies made before it stay.
void Run(AppContext& ctx, const QuickCombatState& qc, CraftSkin c, std::string source) {
  c.swapped(false);
  try {
    Install(ctx, qc, c, source);
  } catch (const InstallFailed&) {
    ctx.runLog->WriteLine(std::string(c.failLog) + source + " or could not be copied to: " + c.target +
                          ". The default aircraft skin will be used instead!");
    if (qc.startup.Startup().GShowDataErrors == -1)
      ctx.dialogs->MsgBox(std::string(c.failBox) + source +
                          ", the default aircraft skin will be used instead!");
  }
}

std::string OptionalSkin(const AppContext& ctx, const std::string& prefix, const std::string& listText) {
  return ctx.shell.Shell().GCampaignDataPath + "Skins\\" + prefix +
         (listText.size() >= 22 ? "ace_t_" : "t_") + listText + ".dds";
}

}  // namespace

// The ace copiers' rule table (it tests the name itself and lets the last match win), then the slot
// suffix unless the stem is a bare model or already carries it.
std::string QCSkinStem(const std::string& model, const char* suffix) {
  std::string stem = briefing::AISkinStem(model, briefing::AISkinCopier::kAce);
  const std::string bare = std::string(suffix).substr(1);
  if (!ContainsNoCase("Model_T_Ford , bicycle , zeppelin", stem) && !ContainsNoCase(stem, bare))
    stem += suffix;
  return stem;
}

int16_t QCSkinYear(int16_t current, int year, int month, int day, const std::string& nation) {
  int16_t y = current;
  if (year == 1918) y = 1918;
  if (year == 1917) y = 1917;
  if (nation == "Germany" && year == 1918 && month < 4) {
    y = 1917;
    if (month == 3 && day > 21) y = 1918;
  }
  if (year == 1916) y = 1916;
  if (nation == "Britain" && year == 1916 && month > 9) y = 1917;
  if (year == 1915 || year == 1914) y = 1916;
  return y;
}

void CopyPlayerSkin(AppContext& ctx, const QuickCombatState& qc, QCSkinScreen& screen, QCSkinPaths& paths) {
  Run(ctx, qc,
      {[&](bool swapped) { qc.entry.PlayerSkinSwapped(swapped); }, paths.GSkinYear, screen.PlayerCraftModel,
       "_QC1", &screen.PlayerSkinList, screen.PlayerSkinPrefix, screen.PlayerSkinsListed,
       "Squadron Default Skin....More to Select", &ctx.shell.Shell().GPlayerNation, paths.PlayerDefaultSkin,
       paths.PlayerDefaultSkinT2, paths.PlayerSkinTarget, paths.PlayerSkinTargetT2, false,
       "**QC Player Craft skin setup successfully: ", "**QC Player Craft T2 skin setup successfully: ",
       "**QC Player Craft T2 Default skin setup successfully: ",
       "!!Non critical: Player Specific Squadron Skin File could not be found:",
       "Error Copying Selected QC Player skin: "},
      OptionalSkin(ctx, screen.PlayerSkinPrefix, screen.PlayerSkinList));
}

void CopyPlayerSquadSkin(AppContext& ctx, const QuickCombatState& qc, QCSkinScreen& screen,
                         QCSkinPaths& paths) {
  Run(ctx, qc,
      {[&](bool swapped) { paths.GQCSquadSkinSwapped = swapped ? -1 : 0; },
       paths.GSkinYear,
       screen.SquadCraftModel,
       "_SQ1",
       nullptr,
       {},
       0,
       nullptr,
       nullptr,
       paths.SquadDefaultSkin,
       paths.SquadDefaultSkinT2,
       paths.SquadSkinTarget,
       paths.SquadSkinTargetT2,
       false,
       "**QC Player Squadron Craft skin setup successfully: ",
       "**QC Player Squadron Craft T2 skin setup successfully: ",
       "**QC Player Craft T2 Default skin setup successfully: ",
       "!!Non critical: Player Specific Squadron Skin File could not be found:",
       "Error Copying Default AI skin for SQ1 in Quick Combat mission: "},
      paths.SquadDefaultSkin);
}

void CopyEnemySkin(AppContext& ctx, const QuickCombatState& qc, QCSkinScreen& screen, QCSkinPaths& paths) {
  qc.entry.EnemySkinSwapped(false);
  if (screen.NationsList == "None") return;
  Run(ctx, qc,
      {[&](bool swapped) { qc.entry.EnemySkinSwapped(swapped); }, paths.GSkinYear, screen.EnemyCraftModel,
       "_QC1", &screen.EnemySkinList, screen.EnemySkinPrefix, screen.EnemySkinsListed,
       "Default Skin....More to Select", &qc.world.World().GAllegiance, paths.EnemyDefaultSkin,
       paths.EnemyDefaultSkinT2, paths.EnemySkinTarget, paths.EnemySkinTargetT2, true,
       "**QC Enemy Craft skin setup successfully: ", "**QC Enemy Craft T2 skin setup successfully: ",
       "**QC Enemy Craft T2 Default skin setup successfully: ",
       "!!Non critical: Enemy Specific Squadron Skin File could not be found:",
       "Error Copying Selected QC Enemy skin: "},
      OptionalSkin(ctx, screen.EnemySkinPrefix, screen.EnemySkinList));
}

void CopySkinFile(AppContext& ctx, const QuickCombatState& qc, QCSkinPaths& paths) {
  struct Restore {
    bool swapped;
    std::function<void()> restored;
    const std::string &defaultSkin, &defaultT2, &target, &targetT2;
  };
  for (const Restore& r :
       {Restore{qc.entry.Entry().GQCPlayerSkinSwapped == -1, [&] { qc.entry.PlayerSkinSwapped(false); },
                paths.PlayerDefaultSkin, paths.PlayerDefaultSkinT2, paths.PlayerSkinTarget,
                paths.PlayerSkinTargetT2},
        Restore{paths.GQCSquadSkinSwapped == -1, [&] { paths.GQCSquadSkinSwapped = 0; },
                paths.SquadDefaultSkin, paths.SquadDefaultSkinT2, paths.SquadSkinTarget,
                paths.SquadSkinTargetT2},
        Restore{qc.entry.Entry().GQCEnemySkinSwapped == -1, [&] { qc.entry.EnemySkinSwapped(false); },
                paths.EnemyDefaultSkin, paths.EnemyDefaultSkinT2, paths.EnemySkinTarget,
                paths.EnemySkinTargetT2}}) {
    if (!r.swapped) continue;
    // Each copy that fails is passed over: the next craft still gets its defaults back.
    (void)ctx.files.CopyFile(r.defaultSkin, r.target);
    if (r.defaultT2 != "None") (void)ctx.files.CopyFile(r.defaultT2, r.targetT2);
    r.restored();
  }
}

namespace {

// The pickers that the screen carries.
const QuickCombatPickers* PickersOf(const VRTQuickCombat& screen) {
  for (QObject* child : screen.children())
    if (const auto* pickers = dynamic_cast<const QuickCombatPickers*>(child)) return pickers;
  return nullptr;
}

}  // namespace

void InstallQuickCombatSkins(AppContext& ctx, VRTQuickCombat& screen, QCSkinPaths& paths) {
  const QuickCombatState& qc = screen.State();
  QCSkinScreen s;
  s.NationsList = screen.NationsList->Text();
  s.PlayerSkinList = screen.PlayerSkinList->Text();
  s.EnemySkinList = screen.EnemySkinList->Text();
  if (const QuickCombatPickers* pickers = PickersOf(screen)) {
    s.PlayerSkinPrefix = pickers->PlayerSkins().stem;
    s.EnemySkinPrefix = pickers->EnemySkins().stem;
    s.PlayerSkinsListed = pickers->PlayerSkins().found;
    s.EnemySkinsListed = pickers->EnemySkins().found;
  }
  // The player's two copies follow from the model the craft look-up found (the campaign's craft
  // name is the pilot dossier's again once the launch has read it); the enemy look-up leaves its
  // copy's name.
  CraftFound player;
  player.model = qc.own.Picks().GPlayerCraftModelName;
  SetSimNames(Member::kPlayer, player);
  s.PlayerCraftModel = player.simName;
  s.SquadCraftModel = player.squadSimName;
  s.EnemyCraftModel = qc.own.Picks().GQCEnemyCraftSimName;
  CopyPlayerSkin(ctx, qc, s, paths);
  CopyPlayerSquadSkin(ctx, qc, s, paths);
  CopyEnemySkin(ctx, qc, s, paths);
  screen.PlayerSkinList->SetText(s.PlayerSkinList);
  screen.EnemySkinList->SetText(s.EnemySkinList);
}

void RestoreQuickCombatSkins(AppContext& ctx, const QuickCombatState& qc, QCSkinPaths& paths) {
  if (qc.entry.Entry().GQCPlayerSkinSwapped == -1 || paths.GQCSquadSkinSwapped == -1 ||
      qc.entry.Entry().GQCEnemySkinSwapped == -1)
    CopySkinFile(ctx, qc, paths);
  paths.GQCSquadSkinSwapped = 0;
  qc.entry.SkinSwapsUndone();
}

}  // namespace drav::quickcombat
