#include "manager/handover/MissionSelection.h"

#include <array>

#include "manager/globals/GlobalVars.h"
#include "manager/handover/LineReplace.h"

namespace drav::handover {

namespace {

using dialogs::MsgButtons;
using dialogs::MsgIcon;

constexpr std::string_view kClosingLine = "</UserSelections>";

bool Holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

std::string DefaultCopy(const GlobalVars& g) {
  return g.GInstallPath + "campaigns\\CampaignData\\Default\\uisel.xml";
}
std::string LiveCopy(const GlobalVars& g) { return g.GAppDataPath + "\\uisel.xml"; }

// Reads a whole selection file, up to and including its closing line; false when the file cannot be
// read or never closes, so that an unclosed file is refused whole rather than cut.
bool ReadClosed(const AppContext& ctx, const std::string& path, std::vector<std::string>& lines) {
  auto read = ctx.files.ReadLines(path);
  if (!read) return false;
  for (std::size_t i = 0; i < read.value.size(); ++i) {
    if (read.value[i] == kClosingLine) {
      read.value.resize(i + 1);
      lines = std::move(read.value);
      return true;
    }
  }
  return false;
}

// A failed step of the flight's preparation: said to the player and in the run log, and the
// flight is stopped.
bool Stop(AppContext& ctx, std::string_view message) {
  ctx.dialogs->CloseBusy();
  ctx.runLog->WriteFatal("VRTSceneryManager", "Setup_SimXml", message);
  CriticalFileErrorFlag(ctx.g).Raise();
  ctx.dialogs->MsgBox(std::string(message), MsgButtons::kOk, MsgIcon::kCritical);
  return false;
}

enum Section {
  kAny,
  kPlayerAircraft,
  kEnemyAircraft,
  kEnemyBomber,
  kPlayerBomberEscort,
  kMission,
  kSections
};

struct EntryRule {
  const char* key;
  Section section;
  const char* prefix;
  std::string value;
};

class FlightEntries {
 public:
  FlightEntries(const GlobalVars& g, const HandoverVars& own) {
    const std::string playerCraft =
        (g.GQCMode == -1 || g.GCustomMissionMode == -1) ? g.GPlayerCraft : g.GPlayerCraftSimName;
    const auto n = [](int v) { return std::to_string(v); };
    rules_ = {
        {"<PayloadIdx type", kAny, "<PayloadIdx type=\"uint\" val=\"", n(own.GPlayerPayloadIdx)},
        {"<AirbaseID type", kAny, "<AirbaseID type=\"string\" val=\"", g.GHomeAirbaseID},
        {"<AntiAircraft type", kAny, "<AntiAircraft type=\"uint\" val =\"", n(own.GFlakSkillType)},
        {"<EnemyGroundSkill type", kAny, "<EnemyGroundSkill type=\"uint\" val =\"",
         n(own.GEnemyGroundSkillType)},
        {"<EnemySkill type", kAny, "<EnemySkill type=\"uint\" val =\"", n(own.GEnemyPilotSkillType)},
        {"<MissionType type", kAny, "<MissionType type=\"uint\" val =\"", "0"},
        {"<Position type", kAny, "<Position type=\"uint\" val=\"", "0"},
        {"<Season type", kAny, "<Season type=\"uint\" val=\"", n(own.GQCSeasonCode)},
        {"<TacticPosition type", kAny, "<TacticPosition type=\"uint\" val=\"", n(own.GQCSituationType)},
        {"<TimeOfDay type", kAny, "<TimeOfDay type=\"uint\" val=\"", n(own.GQCTODType)},
        {"<Weather type", kAny, "<Weather type=\"string\" val=\"", own.GWeatherName},
        {"<WeatherFile type", kAny, "<WeatherFile type=\"string\" val=\"", own.GWeatherFileName},
        {"<Aircraft type", kPlayerAircraft, "<Aircraft type=\"string\" val=\"", playerCraft},
        {"<Model type", kPlayerAircraft, "<Model type=\"string\" val=\"", playerCraft},
        {"<Wingmen type", kPlayerAircraft, "<Wingmen type=\"uint\" val =\"", n(g.GQCNumWingmen)},
        {"<AmmoPct type=", kPlayerAircraft, "<AmmoPct type=\"uint\" val=\"", n(g.GFlightAmmoPct)},
        {"<FuelPct type=", kPlayerAircraft, "<FuelPct type=\"uint\" val=\"", n(g.GFlightFuelPct)},
        {"<Aircraft type", kEnemyAircraft, "<Aircraft type=\"string\" val=\"", own.GEnemyFlightCraft},
        {"<Model type", kEnemyAircraft, "<Model type=\"string\" val=\"", own.GEnemyFlightCraft},
        {"<Quantity type", kEnemyAircraft, "<Quantity type=\"uint\" val=\"", n(own.GQCEnemyNumWingmen)},
        {"<Aircraft type", kEnemyBomber, "<Aircraft type=\"string\" val=\"", own.GQCEnemyBomberCraft},
        {"<Model type", kEnemyBomber, "<Model type=\"string\" val=\"", own.GQCEnemyBomberCraft},
        {"<Aircraft type", kPlayerBomberEscort, "<Aircraft type=\"string\" val=\"", own.GQCEscortCraft},
        {"<Model type", kPlayerBomberEscort, "<Model type=\"string\" val=\"", own.GQCEscortCraft},
        {"<MissionEnemyGroundSkill type", kMission, "<MissionEnemyGroundSkill type=\"uint\" val=\"",
         n(own.GMissionEnemyGroundSkill)},
        {"<MissionEnemySkill type", kMission, "<MissionEnemySkill type=\"uint\" val=\"",
         n(own.GMissionEnemySkill)},
        {"<Aircraft type", kMission, "<Aircraft type=\"string\" val=\"", playerCraft},
        {"<Model type", kMission, "<Model type=\"string\" val=\"", playerCraft},
        {"<AmmoPct type=", kMission, "<AmmoPct type=\"uint\" val=\"", n(g.GFlightAmmoPct)},
        {"<FuelPct type=", kMission, "<FuelPct type=\"uint\" val=\"", n(g.GFlightFuelPct)},
    };
  }

  void Apply(std::string& line) {
    static constexpr std::array<std::pair<const char*, const char*>, kSections> kMarks = {{
        {nullptr, nullptr},
        {"<PlayerAircraft>", "</PlayerAircraft>"},
        {"<EnemyAircraft>", "</EnemyAircraft>"},
        {"<EnemyBomber>", "</EnemyBomber>"},
        {"<PlayerBomberEscort>", "</PlayerBomberEscort>"},
        {"<Mission>", "</Mission>"},
    }};
    for (int s = kPlayerAircraft; s < kSections; ++s) {
      if (Holds(line, kMarks[s].first)) in_[s] = true;
      if (Holds(line, kMarks[s].second)) in_[s] = false;
    }
    for (const EntryRule& r : rules_)
      if (in_[r.section] && Holds(line, r.key)) line = std::string(r.prefix) + r.value + "\"/>";
  }

 private:
  std::vector<EntryRule> rules_;
  std::array<bool, kSections> in_{true, false, false, false, false, false};
};

}  // namespace

std::string FlightMissionFile(const GlobalVars& g, const HandoverVars& own) {
  std::string file = "Historical\\VRT_Camp_Mission.xml";
  if (!own.GSelectedMissionFile.empty() && g.GCustomMissionMode == -1)
    file = "Scenarios\\" + g.GPlayerNation + "\\" + own.GSelectedMissionFile;
  if (!own.GSelectedMissionFile.empty() && g.GQCMode == -1) file = "Historical\\" + own.GSelectedMissionFile;
  return file;
}

std::string FlightMissionFolder(const GlobalVars& g) { return g.GInstallPath + "Missions\\Historical\\"; }

bool Setup_SimXml(AppContext& ctx, HandoverVars& own, const WorldPreparation& prepare) {
  const GlobalVars& g = ctx.g;
  own.GMissionXMLFile = FlightMissionFile(g, own);
  if (prepare && !prepare()) {
    CriticalFileErrorFlag(ctx.g).Raise();
    return false;
  }
  if (!Poke_Simulation_Settings(ctx, "missionXMLFile", "    missionXMLFile=\"" + own.GMissionXMLFile + "\">",
                                0))
    return Stop(ctx, "simulation.xml could not be pointed at the mission " + own.GMissionXMLFile +
                         " - Goto Workshops and Reset DRAV!!");
  ctx.dialogs->ShowBusy("Setting Uisel");
  std::vector<std::string> lines;
  if (!ReadClosed(ctx, DefaultCopy(g), lines)) return Stop(ctx, kUiselNotFound);
  FlightEntries entries(g, own);
  for (std::string& line : lines) entries.Apply(line);
  if (!ctx.files.WriteLinesAtomic(LiveCopy(g), lines).Ok()) return Stop(ctx, kUiselNotFound);
  ctx.dialogs->CloseBusy();
  return true;
}

void WriteUiselToCurrentSettings(AppContext& ctx, const RealismChoices& choices) {
  const GlobalVars& g = ctx.g;
  const auto fail = [&](std::string_view message) {
    ctx.dialogs->MsgBox(std::string(message), MsgButtons::kOk, MsgIcon::kCritical);
  };
  std::vector<std::string> lines;
  if (!ReadClosed(ctx, DefaultCopy(g), lines)) return fail(kUiselFileError);

  enum Entry {
    kRespawn,
    kMixture,
    kFaders,
    kFeedback,
    kFlightModel,
    kWeapons,
    kFuel,
    kGEffects,
    kGlare,
    kEffectiveness,
    kInvincible,
    kEntries
  };
  static constexpr std::array<const char*, kEntries> kKeys = {
      "<Respawn type=", "<AutoMixture val=",    "<FadersList type=", "<ForceFeedBackOn type=",
      "<flightModel",   "<UnlimitedWeapons",    "<UnlimitedFuel",    "<GEffects",
      "<SunGlare",      "<weaponEffectiveness", "<PlayerInvincible"};
  std::array<std::size_t, kEntries> at{};
  std::array<bool, kEntries> found{};
  bool inRealism = false, inMultiplayer = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (Holds(l, "<Realism>") && !inMultiplayer) inRealism = true;
    if (Holds(l, "</Realism>")) inRealism = false;
    if (Holds(l, "<Multiplayer>")) inMultiplayer = true;
    if (Holds(l, "</Multiplayer>")) inMultiplayer = false;
    for (int e = 0; e < kEntries; ++e) {
      const bool anywhere = e == kRespawn || e == kFaders || e == kFeedback;
      if ((anywhere || inRealism) && Holds(l, kKeys[e])) {
        at[e] = i;
        found[e] = true;
      }
    }
  }
  for (bool f : found)
    if (!f) return fail(kUiselMissingEntry);
  // Each entry's line is written whole: a second entry or a block's marker on it would be lost (the
  // marker with the next flight's choice of lines).
  for (int e = 0; e < kEntries; ++e) {
    for (int other = e + 1; other < kEntries; ++other)
      if (at[e] == at[other]) return fail(kUiselFileError);
    for (const char* marker : {"<Realism>", "</Realism>", "<Multiplayer>", "</Multiplayer>"})
      if (Holds(lines[at[e]], marker)) return fail(kUiselFileError);
  }

  const auto yn = [](bool on) { return on ? std::string("y") : std::string("n"); };
  const auto n = [](int v) { return std::to_string(v); };
  lines[at[kFaders]] = "<FadersList type=\"string\" val=\"" + n(choices.engineSL) + "," +
                       n(choices.cockpitSL) + ",0," + n(choices.effectsSL) + "," +
                       n(choices.userInterfaceSL) + ",50\"/>";
  lines[at[kMixture]] = "<AutoMixture val=\"" + yn(choices.autoMixture) + "\"/>";
  lines[at[kFeedback]] = "<ForceFeedBackOn type=\"bool\" val=\"" + yn(choices.forceFeedback) + "\"/>";
  lines[at[kGEffects]] = "<GEffects val=\"" + yn(choices.gEffects) + "\"/>";
  lines[at[kGlare]] = "<SunGlare val=\"" + yn(choices.sunGlare) + "\"/>";
  lines[at[kWeapons]] = "<UnlimitedWeapons val=\"" + yn(choices.unlimitedFuelAmmo) + "\"/>";
  lines[at[kFuel]] = "<UnlimitedFuel val=\"" + yn(choices.unlimitedFuelAmmo) + "\"/>";
  lines[at[kInvincible]] = "<PlayerInvincible val=\"" + yn(choices.invincible) + "\"/>";
  lines[at[kFlightModel]] = "<flightModel val=\"" + n(choices.fmLevel) + "\"/>";
  lines[at[kEffectiveness]] = "<weaponEffectiveness val=\"" + n(choices.weaponsLevel) + "\"/>";

  if (!ctx.files.WriteLinesAtomic(DefaultCopy(g), lines).Ok()) return fail(kUiselFileError);
  if (!ctx.files.WriteLinesAtomic(LiveCopy(g), lines).Ok()) return fail(kUiselFileError);
}

}  // namespace drav::handover
