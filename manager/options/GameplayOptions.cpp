#include "manager/options/GameplayOptions.h"

#include <algorithm>

#include "manager/handover/GameplaySimLines.h"
#include "manager/shell/settings/GameplayOptionTable.h"

namespace drav::options {

namespace {

using B = shell::GameplayButtons;

constexpr int kCampaignAI = 0, kDifficulty = 1, kFacility = 2, kGui = 3, kThirdParty = 4;
constexpr std::string_view kClick = "button1.wav";

// The frame of an on/off option, its buttons and first choice as its row gives them.
GameplayGroupDef OnOffGroup(shell::OnOff option, int heading) {
  const shell::OnOffOption& row = shell::OnOffRow(option);
  GameplayGroupDef def{row.frame, "", heading, {}, row.initial};
  for (const shell::OnOffButton& b : row.buttons)
    def.buttons.push_back({b.control, b.caption, b.tip, b.state});
  return def;
}

// The frame of any other option, its buttons and first choice as its row gives them.
GameplayGroupDef ChoiceGroup(shell::Choice option, int heading) {
  const shell::ChoiceOption& row = shell::ChoiceRow(option);
  GameplayGroupDef def{row.frame, row.tip, heading, {}, row.initial};
  for (const shell::ChoiceButton& b : row.buttons)
    def.buttons.push_back({b.control, b.caption, b.tip, b.state});
  return def;
}

}  // namespace

const std::vector<std::string_view>& GameplayHeadings() {
  static const std::vector<std::string_view> headings = {"Campaign and AI Options", "Difficulty Options",
                                                         "Facility Options", "GUI Options",
                                                         "3rd Party Interface"};
  return headings;
}

const std::vector<GameplayGroupDef>& GameplayGroupDefs() {
  static const std::vector<GameplayGroupDef> defs = {
      ChoiceGroup(shell::Choice::kMissionFrequency, kCampaignAI),
      ChoiceGroup(shell::Choice::kAirActivity, kCampaignAI),
      ChoiceGroup(shell::Choice::kFlightAltitude, kCampaignAI),
      ChoiceGroup(shell::Choice::kFlightPosition, kCampaignAI),
      ChoiceGroup(shell::Choice::kDateAdvance, kCampaignAI),
      ChoiceGroup(shell::Choice::kWeatherCancelsFlights, kCampaignAI),
      ChoiceGroup(shell::Choice::kWeatherAffectsOps, kCampaignAI),
      OnOffGroup(shell::OnOff::kTransfers, kCampaignAI),
      OnOffGroup(shell::OnOff::kHistoricalMissionTypes, kCampaignAI),
      OnOffGroup(shell::OnOff::kAllAces, kCampaignAI),
      OnOffGroup(shell::OnOff::kWingman, kCampaignAI),
      ChoiceGroup(shell::Choice::kEncounters, kCampaignAI),
      OnOffGroup(shell::OnOff::kAlliedIncursionLimit, kCampaignAI),
      OnOffGroup(shell::OnOff::kAxisIncursionLimit, kCampaignAI),
      ChoiceGroup(shell::Choice::kAIManeuvers, kCampaignAI),
      OnOffGroup(shell::OnOff::kAIEnhanced, kCampaignAI),
      OnOffGroup(shell::OnOff::kAIDamageAffectsSkill, kCampaignAI),
      OnOffGroup(shell::OnOff::kAIReducedVision, kCampaignAI),
      ChoiceGroup(shell::Choice::kAINeverBacksDown, kCampaignAI),

      OnOffGroup(shell::OnOff::kRecon, kDifficulty),
      ChoiceGroup(shell::Choice::kClaims, kDifficulty),
      ChoiceGroup(shell::Choice::kPromotions, kDifficulty),
      ChoiceGroup(shell::Choice::kOutcomes, kDifficulty),
      ChoiceGroup(shell::Choice::kMainGuns, kDifficulty),
      ChoiceGroup(shell::Choice::kRearGuns, kDifficulty),
      ChoiceGroup(shell::Choice::kGroundGuns, kDifficulty),
      OnOffGroup(shell::OnOff::kGunJams, kDifficulty),
      OnOffGroup(shell::OnOff::kTargetRange, kDifficulty),
      OnOffGroup(shell::OnOff::kEngineReliability, kDifficulty),
      OnOffGroup(shell::OnOff::kRandomFailures, kDifficulty),
      OnOffGroup(shell::OnOff::kUnlimitedFuel, kDifficulty),
      OnOffGroup(shell::OnOff::kInvincible, kDifficulty),
      OnOffGroup(shell::OnOff::kAutoMixture, kDifficulty),

      ChoiceGroup(shell::Choice::kAirfieldComplexity, kFacility),
      OnOffGroup(shell::OnOff::kAirfieldGrass, kFacility),

      ChoiceGroup(shell::Choice::kBusyPictures, kGui),
      ChoiceGroup(shell::Choice::kLog, kGui),
      ChoiceGroup(shell::Choice::kPlayerStats, kGui),
      OnOffGroup(shell::OnOff::kForceFeedback, kGui),

      ChoiceGroup(shell::Choice::kMissionEditor, kThirdParty),
      ChoiceGroup(shell::Choice::kMissionTypes, kThirdParty),
  };
  return defs;
}

const std::vector<GameplayListDef>& GameplayListDefs() {
  static const std::vector<GameplayListDef> defs = {
      {"FMSetting", "Player Flight Model", "", kDifficulty, {"Realistic", "Medium", "Easy"}},
      {"WeaponsSetting",
       "Players Guns Only",
       "Affects Players guns ONLY!!",
       kDifficulty,
       {"Normal", "Strong", "Strongest"}},
  };
  return defs;
}

GameplayOptions::GameplayOptions(AppContext& ctx, GameplayState state, shell::WorkshopSettings& settings,
                                 std::function<void(const std::string&)> playSound)
    : ctx_(ctx), st_(state), settings_(settings), playSound_(std::move(playSound)) {
  using G = shell::GameplayFields;
  // One of the settings object's gameplay flags, set to a value.
  const auto gameplay = [this](int16_t G::*flag, int16_t value) -> Setting {
    return [this, flag, value] { settings_.Gameplay().Choose(flag, value); };
  };
  // Two-way groups: the first control sets -1, the second 0, in the settings object and in the
  // owners that keep a copy of the choice.
  using Set = std::function<void(int16_t)>;
  const auto flag = [this](int16_t G::*var) -> Set {
    return [this, var](int16_t value) { settings_.Gameplay().Choose(var, value); };
  };
  const std::tuple<std::string_view, std::string_view, std::vector<Set>> twoWay[] = {
      {"BusyPicturesOn",
       "BusyPicturesOff",
       {flag(&G::GBusyPictures), [this](int16_t on) { st_.screen.SetBusyPictures(on); }}},
      {"WeatherAffectsOpsOn",
       "WeatherAffectsOpsOff",
       {flag(&G::GBadWeatherAffectsOps), [this](int16_t on) { st_.roster.SetWeatherOpsOption(on); }}},
      {"LogAll", "LogCampaign", {flag(&G::GLogAll), [this](int16_t all) { st_.career.SetLogAll(all); }}},
      {"PlayerStatsOn", "PlayerStatsOff", {flag(&G::GPlayerStatsOn)}},
      {"CampAdvAuto", "CampAdvManual", {flag(&G::GCampaignAutoAdvance)}},
  };
  for (const auto& [on, off, sets] : twoWay) {
    for (const Set& set : sets) {
      sets_[on].push_back([set] { set(-1); });
      sets_[off].push_back([set] { set(0); });
    }
  }
  // The on/off options: each button gives the row's owner its value.
  for (const shell::OnOffOption& row : shell::OnOffOptions()) {
    for (const shell::OnOffButton& button : row.buttons) {
      sets_[button.control].push_back([this, &row, value = button.value] {
        shell::OnOffOwners owners{settings_.Gameplay(), st_.squadron, ctx_};
        row.apply(owners, value);
      });
    }
  }
  // Groups where each button sets its own flag and clears its siblings' (or sets a row).
  const auto rows = [&](std::initializer_list<std::string_view> controls,
                        std::initializer_list<int16_t G::*> vars,
                        std::initializer_list<std::vector<int16_t>> values) {
    auto control = controls.begin();
    for (const std::vector<int16_t>& row : values) {
      auto var = vars.begin();
      for (int16_t value : row) sets_[*control].push_back(gameplay(*var++, value));
      ++control;
    }
  };
  rows({"AirfieldCompLow", "AirfieldCompMed", "AirfieldCompHigh"},
       {&G::GAirfieldCompLow, &G::GAirfieldCompMed, &G::GAirfieldCompHigh},
       {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}});
  rows({"EncountersHigh", "EncountersRealistic", "EncountersOff"},
       {&G::GEncountersHigh, &G::GEncountersRealistic, &G::GEncountersOff},
       {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}});
  rows({"WeatherCancelsFlightsOn", "WeatherCancelsFlightsOptional", "WeatherCancelsFlightsOff"},
       {&G::GWeatherCancelsFlights, &G::GWeatherCancelsFlightsOptional}, {{-1, 0}, {0, -1}, {0, 0}});
  const auto formationPlace = [this](int16_t inRank, int16_t neverLeads) -> Setting {
    return [this, inRank, neverLeads] { st_.roster.SetFormationPlace(inRank, neverLeads); };
  };
  sets_["PlayerInRank"] = {formationPlace(-1, 0)};
  sets_["PlayerNeverLeads"] = {formationPlace(0, -1)};
  sets_["PlayerAlwaysLeads"] = {formationPlace(0, 0)};
  rows({"CampaignLight", "CampaignMedium", "CampaignHeavy", "CampaignHistorical"},
       {&G::GSortiesLight, &G::GSortiesMedium, &G::GSortiesHeavy},
       {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 0}});
  // Historical operations, which the weather then affects too; the sortie levels follow no history.
  for (std::string_view control :
       {"CampaignLight", "CampaignMedium", "CampaignHeavy", "CampaignHistorical"}) {
    const bool historical = control == "CampaignHistorical";
    sets_[control].push_back([this, historical] {
      st_.squadron.FollowHistoricalOps(historical);
      st_.startup.SetWeatherAffectsOps(historical);
    });
  }
  const auto band = [this](int16_t maxMetres, int16_t minMetres) -> std::vector<Setting> {
    return {[this, maxMetres, minMetres] { st_.squadron.SetFlightAltitudeBand(maxMetres, minMetres); }};
  };
  sets_["FlightAltHigh"] = band(5400, 3500);
  sets_["FlightAltMedium"] = band(3000, 2000);
  sets_["FlightAltLow"] = band(1500, 1000);
  sets_["FlightAltHistorical"] = {[this] { st_.squadron.FollowHistoricalAltitude(); }};
  // Three-way groups whose variables the readers take from the buttons themselves.
  for (std::string_view control :
       {"VRTRealismNormal", "VRTRealismEasy", "VRTRealismEasiest", "VRTPromotionsNormal", "VRTPromotionsEasy",
        "VRTPromotionsEasiest", "VRTOutcomesEasy", "VRTOutcomesNormal", "VRTOutcomesRealistic",
        "PlayerGunsEasy", "PlayerGunsNormal", "PlayerGunsHard", "RearGunsEasy", "RearGunsNormal",
        "RearGunsHard", "GroundGunEasy", "GroundGunNormal", "GroundGunHard"}) {
    sets_[control];
  }
}

void GameplayOptions::ChooseInitial() {
  shell::GameplayButtons& b = settings_.GameplayChoices();
  for (const GameplayGroupDef& group : GameplayGroupDefs()) {
    for (std::size_t i = 0; i < group.buttons.size(); ++i) {
      const GameplayButtonDef& def = group.buttons[i];
      const bool on = static_cast<int>(i) == group.initial;
      if (def.state != nullptr) {
        b.*def.state = on;
      } else {
        unstored_[std::string(def.control)] = on;
      }
    }
  }
}

bool* GameplayOptions::State(std::string_view control) {
  for (const GameplayGroupDef& group : GameplayGroupDefs()) {
    for (const GameplayButtonDef& def : group.buttons) {
      if (def.control != control) continue;
      if (def.state != nullptr) return &(settings_.GameplayChoices().*def.state);
      return &unstored_[std::string(control)];
    }
  }
  return nullptr;
}

bool GameplayOptions::Chosen(std::string_view control) const {
  const bool* state = const_cast<GameplayOptions*>(this)->State(control);
  return state != nullptr && *state;
}

void GameplayOptions::Clear(std::string_view control) {
  if (bool* state = State(control)) *state = false;
}

void GameplayOptions::Choose(std::string_view control) {
  bool* state = State(control);
  if (state == nullptr || *state) return;
  for (const GameplayGroupDef& group : GameplayGroupDefs()) {
    const auto in = std::find_if(group.buttons.begin(), group.buttons.end(),
                                 [control](const GameplayButtonDef& d) { return d.control == control; });
    if (in == group.buttons.end()) continue;
    for (const GameplayButtonDef& def : group.buttons) Clear(def.control);
  }
  *state = true;
  Handle(control);
}

void GameplayOptions::RunHandler(std::string_view control) { Handle(control); }

void GameplayOptions::Handle(std::string_view control) {
  // Applying the stored choices while the manager starts changes nothing of these and asks nothing.
  const bool guarded = control.starts_with("AirfieldComp") || control.starts_with("Encounters") ||
                       control == "ExtendedMissionEditorOn" || control.starts_with("ExtendedMissionTypes");
  if (guarded && StartingUp()) return;

  shell::GameplayVars& v = settings_.Gameplay();
  // An air activity button gives the flights their density and the squadron its operating area: its
  // own level of the manager's INI file.
  static constexpr std::string_view kAirActivity[] = {"CampaignAirVeryLight", "CampaignAirLight",
                                                      "CampaignAirMedium",    "CampaignAirHeavy",
                                                      "CampaignAirVeryHeavy", "CampaignAirUltraHeavy"};
  if (const auto* air = std::find(std::begin(kAirActivity), std::end(kAirActivity), control);
      air != std::end(kAirActivity)) {
    const int16_t level =
        st_.startup.Startup().AirActivityLevelOf(static_cast<std::size_t>(air - kAirActivity));
    st_.planner.SetCampaignAirDensity(level);
    st_.squadron.SetCampaignAirActivity(level);
    return;
  }
  if (const auto it = sets_.find(control); it != sets_.end()) {
    for (const Setting& set : it->second) set();
    return;
  }
  const bool on = control.ends_with("On") || control == "AllAIManeuvers";
  if (control.ends_with("AIManeuvers")) {
    v.ChooseAllManeuvers(on);
    handover::PokeAIManeuvers(ctx_, on);
  } else if (control.starts_with("AINeverBacksDown")) {
    handover::PokeNeverBackDown(ctx_, on);
  } else if (control == "ExtendedMissionEditorOff") {
    v.ChooseExtendedMissionEditor(false);
  } else if (control == "ExtendedMissionEditorOn") {
    AskMissionEditor();
  } else if (control == "ExtendedMissionTypesOff") {
    v.ChooseExtendedMissionTypes(false);
  } else if (control == "ExtendedMissionTypesOn") {
    AskMissionTypes();
  }
}

void GameplayOptions::AskMissionEditor() {
  const dialogs::DialogAnswer a =
      ctx_.dialogs->Confirm("Enable 3rd Party Mission Editor Interface? (Not Supported!!)");
  if (a.responseNo == -1 || a.responseCancel == -1) {
    Clear("ExtendedMissionEditorOn");
    Choose("ExtendedMissionEditorOff");
    return;
  }
  settings_.Gameplay().ChooseExtendedMissionEditor(true);
}

void GameplayOptions::AskMissionTypes() {
  const dialogs::DialogAnswer a = ctx_.dialogs->Confirm("Enable 3rd Party Mission Types? (Not Supported!!)");
  if (a.responseNo != -1 && a.responseCancel != -1) {
    if (ctx_.files.FolderExists(ctx_.shell.Shell().GCampaignDataPath + "MissionTypes")) {
      settings_.Gameplay().ChooseExtendedMissionTypes(true);
      return;
    }
    ctx_.dialogs->MsgBox("Mission Types Folder does not exist in \\Campaigns\\CampaignData!");
    Handle("ExtendedMissionTypesOff");
  }
  Clear("ExtendedMissionTypesOn");
  Choose("ExtendedMissionTypesOff");
}

void GameplayOptions::ChooseListItem(std::string_view list, std::string_view text) {
  const std::vector<std::string_view>* items = nullptr;
  for (const GameplayListDef& def : GameplayListDefs()) {
    if (def.control == list) items = &def.items;
  }
  if (items == nullptr) return;
  const auto at = std::find(items->begin(), items->end(), text);
  if (at == items->end()) return;
  const auto index = static_cast<int16_t>(at - items->begin());
  shell::GameplayVars& v = settings_.Gameplay();
  if (list == "FMSetting") {
    // Listed from the most realistic; the level counts from the easiest.
    v.ChooseFlightModel(static_cast<int16_t>(2 - index), std::string(text));
  } else {
    settings_.SetWeaponsLevel(index);
    v.ChooseWeaponsSetting(std::string(text));
  }
}

std::string GameplayOptions::ListText(std::string_view list) const {
  const shell::GameplayFields& v = settings_.Gameplay().View();
  return list == "FMSetting" ? v.FMSetting : v.WeaponsSetting;
}

void GameplayOptions::ShowStoredGrass() { grassShown_ = settings_.Gameplay().View().GSimGrassDensity; }

void GameplayOptions::GrassMouseDown(MouseButton button) {
  if (st_.squadron.Squadron().GSoundsOn == 0 && playSound_) playSound_(std::string(kClick));
  if (button == MouseButton::kLeft) grassShown_ = grassShown_ >= 10 ? 1 : grassShown_ + 1;
  if (button == MouseButton::kRight) grassShown_ = grassShown_ <= 1 ? 10 : grassShown_ - 1;
  settings_.Gameplay().ChooseGrassDensity(static_cast<int16_t>(grassShown_));
}

void GameplayOptions::MirrorStoredChoices() {
  const shell::GameplayFields& v = settings_.Gameplay().View();
  const shell::GameplayButtons& b = settings_.GameplayChoices();
  st_.career.SetLogAll(v.GLogAll);
  st_.screen.SetBusyPictures(v.GBusyPictures);
  st_.roster.SetWeatherOpsOption(v.GBadWeatherAffectsOps);
  st_.roster.SetFormationPlace(static_cast<int16_t>(b.PlayerInRank ? -1 : 0),
                               static_cast<int16_t>(b.PlayerNeverLeads ? -1 : 0));
}

void GameplayOptions::LeavePage() {
  if (st_.squadron.Squadron().GSoundsOn == 0 && st_.options.Options().GMessageShowing == 0 && playSound_)
    playSound_(std::string(kClick));
  (void)settings_.Save_Settings2();
}

}  // namespace drav::options
