#include "manager/handover/MissionSelection.h"

#include <array>

#include "manager/handover/LineReplace.h"
#include "platform/runtime/Strings.h"

namespace drav::handover {

namespace {

using dialogs::MsgButtons;
using dialogs::MsgIcon;

constexpr std::string_view kClosingLine = "</UserSelections>";

bool Holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

constexpr std::string_view kMissionKey = "missionXMLFile";

// Whether simulation.xml can be pointed at the mission by replacing its line that holds the key
// (lines the line writer skips as comments aside): there must be one such line, the attribute
// alone, the last of its start tag. Any other line would lose what stands beside the attribute or
// close the start tag before the attributes after it, and a second line is not the root's pointer.
// A file that cannot be read is left to the line writer, which reports it.
bool MissionPointerLinesBare(const AppContext& ctx) {
  auto read = ctx.files.ReadLines(ctx.shell.Shell().GInstallPath + "simulation.xml");
  if (!read) return true;
  std::size_t bare = 0;
  for (const std::string& line : read.value) {
    if (line == "</Simulation>") break;
    if (!Holds(line, kMissionKey) || Holds(line, "<!--") || Holds(line, "/-->")) continue;
    const std::string_view t = Trimmed(line);
    const std::string_view head = "missionXMLFile=\"";
    if (t.substr(0, head.size()) != head || t.size() < head.size() + 2 || t.substr(t.size() - 2) != "\">")
      return false;
    if (t.substr(head.size(), t.size() - head.size() - 2).find_first_of("\"<>") != std::string_view::npos)
      return false;
    ++bare;
  }
  return bare == 1;
}

// Whether an entry's line is its element alone, written whole without loss: a start tag whose
// quoted values hold no markup, then either nothing (it closes itself) or its end tag alone. A line
// holding a second element, a block's marker, an element left open, a value cut off or text
// beside the element would lose it, or leave the copy unreadable.
bool OneElement(std::string_view line) {
  const std::string_view t = Trimmed(line);
  if (t.size() < 3 || t.front() != '<' || t[1] == '/' || t[1] == '!' || t[1] == '?') return false;
  bool quoted = false;
  std::size_t close = std::string_view::npos;
  for (std::size_t i = 1; i < t.size() && close == std::string_view::npos; ++i) {
    if (t[i] == '"')
      quoted = !quoted;
    else if (quoted && (t[i] == '<' || t[i] == '>'))
      return false;
    else if (!quoted && t[i] == '<')
      return false;
    else if (!quoted && t[i] == '>')
      close = i;
  }
  if (close == std::string_view::npos) return false;
  if (close + 1 == t.size()) return t[close - 1] == '/';
  if (t[close - 1] == '/') return false;
  const std::string_view name = t.substr(1, t.find_first_of(" \t/>", 1) - 1);
  return t.substr(close + 1) == "</" + std::string(name) + ">";
}

std::string DefaultCopy(const ShellVars& shell) {
  return shell.Shell().GInstallPath + "campaigns\\CampaignData\\Default\\uisel.xml";
}
std::string LiveCopy(const ShellVars& shell) { return shell.Shell().GAppDataPath + "\\uisel.xml"; }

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
  CriticalFileErrorFlag(ctx.shell).Raise();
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
  FlightEntries(const SelectionReads& reads, const HandoverVars& own) {
    const entry::EntryVars& entry = reads.entry;
    const SquadronStateVars& squadron = reads.squadron;
    const PilotVars& pilot = reads.pilot;
    const std::string playerCraft = (entry.Entry().GQCMode == -1 || entry.Entry().GCustomMissionMode == -1)
                                        ? squadron.Squadron().GPlayerCraft
                                        : squadron.Squadron().GPlayerCraftSimName;
    const auto n = [](int v) { return std::to_string(v); };
    const std::string& bomber = reads.install.Installation().GQCEnemyBomberModel;
    const std::string& escort = reads.install.Installation().GQCBomberEscortModel;
    rules_ = {
        {"<PayloadIdx type", kAny, "<PayloadIdx type=\"uint\" val=\"", n(own.View().GPlayerPayloadIdx)},
        {"<AirbaseID type", kAny, "<AirbaseID type=\"string\" val=\"", squadron.Squadron().GHomeAirbaseID},
        {"<AntiAircraft type", kAny, "<AntiAircraft type=\"uint\" val =\"", n(own.View().GFlakSkillType)},
        {"<EnemyGroundSkill type", kAny, "<EnemyGroundSkill type=\"uint\" val =\"",
         n(own.View().GEnemyGroundSkillType)},
        {"<EnemySkill type", kAny, "<EnemySkill type=\"uint\" val =\"", n(own.View().GEnemyPilotSkillType)},
        {"<MissionType type", kAny, "<MissionType type=\"uint\" val =\"", "0"},
        {"<Position type", kAny, "<Position type=\"uint\" val=\"", "0"},
        {"<Season type", kAny, "<Season type=\"uint\" val=\"", n(own.View().GQCSeasonCode)},
        {"<TacticPosition type", kAny, "<TacticPosition type=\"uint\" val=\"",
         n(own.View().GQCSituationType)},
        {"<TimeOfDay type", kAny, "<TimeOfDay type=\"uint\" val=\"", n(own.View().GQCTODType)},
        {"<Weather type", kAny, "<Weather type=\"string\" val=\"", own.View().GWeatherName},
        {"<WeatherFile type", kAny, "<WeatherFile type=\"string\" val=\"", own.View().GWeatherFileName},
        {"<Aircraft type", kPlayerAircraft, "<Aircraft type=\"string\" val=\"", playerCraft},
        {"<Model type", kPlayerAircraft, "<Model type=\"string\" val=\"", playerCraft},
        {"<Wingmen type", kPlayerAircraft, "<Wingmen type=\"uint\" val =\"", n(own.View().GQCNumWingmen)},
        {"<AmmoPct type=", kPlayerAircraft, "<AmmoPct type=\"uint\" val=\"",
         n(pilot.Career().GFlightAmmoPct)},
        {"<FuelPct type=", kPlayerAircraft, "<FuelPct type=\"uint\" val=\"",
         n(pilot.Career().GFlightFuelPct)},
        {"<Aircraft type", kEnemyAircraft, "<Aircraft type=\"string\" val=\"", own.View().GEnemyFlightCraft},
        {"<Model type", kEnemyAircraft, "<Model type=\"string\" val=\"", own.View().GEnemyFlightCraft},
        {"<Quantity type", kEnemyAircraft, "<Quantity type=\"uint\" val=\"",
         n(own.View().GQCEnemyNumWingmen)},
        {"<Aircraft type", kEnemyBomber, "<Aircraft type=\"string\" val=\"", bomber},
        {"<Model type", kEnemyBomber, "<Model type=\"string\" val=\"", bomber},
        {"<Aircraft type", kPlayerBomberEscort, "<Aircraft type=\"string\" val=\"", escort},
        {"<Model type", kPlayerBomberEscort, "<Model type=\"string\" val=\"", escort},
        {"<MissionEnemyGroundSkill type", kMission, "<MissionEnemyGroundSkill type=\"uint\" val=\"",
         n(own.View().GMissionEnemyGroundSkill)},
        {"<MissionEnemySkill type", kMission, "<MissionEnemySkill type=\"uint\" val=\"",
         n(own.View().GMissionEnemySkill)},
        {"<Aircraft type", kMission, "<Aircraft type=\"string\" val=\"", playerCraft},
        {"<Model type", kMission, "<Model type=\"string\" val=\"", playerCraft},
        {"<AmmoPct type=", kMission, "<AmmoPct type=\"uint\" val=\"", n(pilot.Career().GFlightAmmoPct)},
        {"<FuelPct type=", kMission, "<FuelPct type=\"uint\" val=\"", n(pilot.Career().GFlightFuelPct)},
    };
  }

  // False, with the line as it was, when an entry's line holds more than its element.
  bool Apply(std::string& line) {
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
    for (const EntryRule& r : rules_) {
      if (!in_[r.section] || !Holds(line, r.key)) continue;
      if (!OneElement(line)) return false;
      line = std::string(r.prefix) + runtime::EscapeXmlAttribute(r.value) + "\"/>";
    }
    return true;
  }

 private:
  std::vector<EntryRule> rules_;
  std::array<bool, kSections> in_{true, false, false, false, false, false};
};

}  // namespace

std::string FlightMissionFile(const ShellVars& shell, const entry::EntryVars& entry,
                              const HandoverVars& own) {
  std::string file = "Historical\\VRT_Camp_Mission.xml";
  if (!own.View().GSelectedMissionFile.empty() && entry.Entry().GCustomMissionMode == -1)
    file = "Scenarios\\" + shell.Shell().GPlayerNation + "\\" + own.View().GSelectedMissionFile;
  if (!own.View().GSelectedMissionFile.empty() && entry.Entry().GQCMode == -1)
    file = "Historical\\" + own.View().GSelectedMissionFile;
  return file;
}

std::string FlightMissionFolder(const ShellVars& shell) {
  return shell.Shell().GInstallPath + "Missions\\Historical\\";
}

bool Setup_SimXml(AppContext& ctx, const SelectionReads& reads, HandoverVars& own,
                  const WorldPreparation& prepare) {
  const ShellVars& shell = ctx.shell;
  own.PointAtMission(FlightMissionFile(shell, reads.entry, own));
  if (prepare && !prepare()) {
    CriticalFileErrorFlag(ctx.shell).Raise();
    return false;
  }
  if (!MissionPointerLinesBare(ctx) ||
      !Poke_Simulation_Settings(
          ctx, std::string(kMissionKey),
          "    missionXMLFile=\"" + runtime::EscapeXmlAttribute(own.View().GMissionXMLFile) + "\">", 0))
    return Stop(ctx, "simulation.xml could not be pointed at the mission " + own.View().GMissionXMLFile +
                         " - Goto Workshops and Reset DRAV!!");
  ctx.dialogs->ShowBusy("Setting Uisel");
  std::vector<std::string> lines;
  if (!ReadClosed(ctx, DefaultCopy(shell), lines)) return Stop(ctx, kUiselNotFound);
  FlightEntries entries(reads, own);
  for (std::string& line : lines)
    if (!entries.Apply(line)) return Stop(ctx, kUiselFileError);
  if (!ctx.files.WriteLinesAtomic(LiveCopy(shell), lines).Ok()) return Stop(ctx, kUiselNotFound);
  ctx.dialogs->CloseBusy();
  return true;
}

void WriteUiselToCurrentSettings(AppContext& ctx, const RealismChoices& choices) {
  const ShellVars& shell = ctx.shell;
  const auto fail = [&](std::string_view message) {
    ctx.dialogs->MsgBox(std::string(message), MsgButtons::kOk, MsgIcon::kCritical);
  };
  std::vector<std::string> lines;
  if (!ReadClosed(ctx, DefaultCopy(shell), lines)) return fail(kUiselFileError);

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

  if (!ctx.files.WriteLinesAtomic(DefaultCopy(shell), lines).Ok()) return fail(kUiselFileError);
  if (!ctx.files.WriteLinesAtomic(LiveCopy(shell), lines).Ok()) return fail(kUiselFileError);
}

}  // namespace drav::handover
