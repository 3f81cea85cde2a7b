#include <algorithm>
#include <stdexcept>
#include <variant>

#include "manager/handover/GameplaySimLines.h"
#include "manager/shell/settings/GameplayOptionTable.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/settings/SettingsValues.h"

namespace drav::shell {

namespace {

using drav::settings::kManagerApp;
using B = GameplayButtons;
using GV = GameplayFields;

// A stored key of the gameplay settings: a button, a flag variable or a whole number.
struct Gameplay2Row {
  std::string_view key;
  std::string_view defaultText;
  // An on/off option kept as one flag is read and written through its row.
  std::variant<bool B::*, int16_t GV::*, const OnOffOption*> home;
  bool number = false;  // a whole number rather than a truth value
  int group = -1;       // buttons: the group whose others a choice clears
  BadValue badValue = BadValue::kResetGameplay;
  const GameplayValue* value = nullptr;  // a value of the gameplay fields: its row
};

// Buttons that clear each other, one group per option.
std::vector<std::vector<bool B::*>> BuildGroups() {
  std::vector<std::vector<bool B::*>> groups;
  for (const ChoiceOption& row : ChoiceOptions()) {
    std::vector<bool B::*> group;
    for (const ChoiceButton& button : row.buttons) {
      if (button.state != nullptr) group.push_back(button.state);
    }
    if (!group.empty()) groups.push_back(std::move(group));
  }
  for (const OnOffOption& row : OnOffOptions())
    groups.push_back({row.buttons[0].state, row.buttons[1].state});
  return groups;
}

const std::vector<std::vector<bool B::*>>& Groups() {
  static const std::vector<std::vector<bool B::*>> groups = BuildGroups();
  return groups;
}

// A button of another option kept under its own key: its key and default are its row's.
Gameplay2Row Btn(bool B::*home) {
  const ChoiceButton& button = ChoiceButtonOf(home);
  if (!button.stored) throw std::logic_error("a gameplay button without a key of its own is read");
  return {button.control, button.defaultOn ? "1" : "0", home, false, 0, ChoiceOptionOf(home).badValue};
}
// The key a button of another option is written under.
std::string_view WriteKey(bool B::*home) {
  const ChoiceButton& button = ChoiceButtonOf(home);
  return button.writeKey.empty() ? button.control : button.writeKey;
}
// An on/off option's stored key: one of its buttons (`on`: its "on" button), or its flag.
Gameplay2Row OptionButton(OnOff option, bool on) {
  const OnOffOption& row = OnOffRow(option);
  const OnOffButton& button = on ? row.On() : row.Off();
  return {button.control, row.DefaultText(button.control), button.state, false, 0, row.badValue};
}
Gameplay2Row OptionFlag(OnOff option) {
  const OnOffOption& row = OnOffRow(option);
  return {row.key, row.DefaultText(row.key), &row, false, -1, row.badValue};
}
// A value of the gameplay fields: its key, type and default are its row's.
Gameplay2Row Var(int16_t GV::*home) {
  const GameplayValue& row = GameplayValueOf(home);
  if (!row.read) throw std::logic_error("a gameplay value that is only written is read");
  return {row.key, row.defaultText, home, row.kind == SettingKind::kInteger, -1, row.badValue, &row};
}
std::string_view KeyOf(int16_t GV::*home) { return GameplayValueOf(home).key; }

// Keys read by Get_Settings2, in reading order.
const std::vector<Gameplay2Row>& ReadTable() {
  static const std::vector<Gameplay2Row> table = {
      Btn(&B::CampaignLight),
      Btn(&B::CampaignMedium),
      Btn(&B::CampaignHeavy),
      Btn(&B::CampaignHistorical),
      Btn(&B::CampaignAirVeryLight),
      Btn(&B::CampaignAirLight),
      Btn(&B::CampaignAirMedium),
      Btn(&B::CampaignAirHeavy),
      Btn(&B::CampaignAirVeryHeavy),
      Btn(&B::CampaignAirUltraHeavy),
      Btn(&B::CampAdvAuto),
      Btn(&B::CampAdvManual),
      Btn(&B::VRTRealismEasy),
      Btn(&B::VRTRealismNormal),
      Btn(&B::VRTRealismEasiest),
      Btn(&B::VRTPromotionsEasy),
      Btn(&B::VRTPromotionsNormal),
      Btn(&B::VRTPromotionsEasiest),
      Btn(&B::PlayerGunsEasy),
      Btn(&B::PlayerGunsNormal),
      Btn(&B::PlayerGunsHard),
      Btn(&B::VRTOutcomesEasy),
      Btn(&B::VRTOutcomesNormal),
      Btn(&B::VRTOutcomesRealistic),
      OptionButton(OnOff::kGunJams, false),
      OptionButton(OnOff::kGunJams, true),
      OptionButton(OnOff::kRecon, true),
      OptionButton(OnOff::kRecon, false),
      Btn(&B::BusyPicturesOn),
      Btn(&B::RearGunsEasy),
      Btn(&B::RearGunsNormal),
      Btn(&B::RearGunsHard),
      OptionButton(OnOff::kForceFeedback, true),
      OptionButton(OnOff::kForceFeedback, false),
      OptionButton(OnOff::kUnlimitedFuel, true),
      OptionButton(OnOff::kUnlimitedFuel, false),
      OptionButton(OnOff::kInvincible, true),
      OptionButton(OnOff::kInvincible, false),
      OptionButton(OnOff::kTargetRange, true),
      OptionButton(OnOff::kTargetRange, false),
      Var(&GV::GFMLevel),
      OptionButton(OnOff::kAllAces, true),
      OptionButton(OnOff::kAllAces, false),
      OptionButton(OnOff::kHistoricalMissionTypes, true),
      OptionButton(OnOff::kHistoricalMissionTypes, false),
      Btn(&B::AINeverBacksDownOn),
      Btn(&B::AINeverBacksDownOff),
      OptionButton(OnOff::kAxisIncursionLimit, true),
      OptionButton(OnOff::kAxisIncursionLimit, false),
      OptionButton(OnOff::kAlliedIncursionLimit, true),
      OptionButton(OnOff::kAlliedIncursionLimit, false),
      Btn(&B::WeatherAffectsOpsOn),
      Btn(&B::WeatherAffectsOpsOff),
      Btn(&B::WeatherCancelsFlightsOn),
      Btn(&B::WeatherCancelsFlightsOff),
      Btn(&B::WeatherCancelsFlightsOptional),
      OptionButton(OnOff::kAIReducedVision, true),
      OptionButton(OnOff::kAIReducedVision, false),
      OptionButton(OnOff::kAIDamageAffectsSkill, true),
      OptionButton(OnOff::kAIDamageAffectsSkill, false),
      OptionButton(OnOff::kAIEnhanced, true),
      OptionButton(OnOff::kAIEnhanced, false),
      Btn(&B::PlayerStatsOff),
      Btn(&B::PlayerStatsOn),
      Btn(&B::GroundGunEasy),
      Btn(&B::GroundGunNormal),
      Btn(&B::GroundGunHard),
      Btn(&B::LogAll),
      Btn(&B::LogCampaign),
      Btn(&B::PlayerAlwaysLeads),
      Btn(&B::PlayerInRank),
      Btn(&B::PlayerNeverLeads),
      Var(&GV::GExtendedMissionTypesOn),
      Var(&GV::GExtendedMissionEditorOn),
      Var(&GV::GEncountersHigh),
      Var(&GV::GEncountersRealistic),
      Var(&GV::GEncountersOff),
      OptionButton(OnOff::kTransfers, true),
      OptionButton(OnOff::kTransfers, false),
      OptionButton(OnOff::kRandomFailures, true),
      OptionButton(OnOff::kRandomFailures, false),
      OptionButton(OnOff::kEngineReliability, true),
      OptionButton(OnOff::kEngineReliability, false),
      Btn(&B::FlightAltHigh),
      Btn(&B::FlightAltMedium),
      Btn(&B::FlightAltLow),
      Btn(&B::FlightAltHistorical),
      OptionButton(OnOff::kAutoMixture, true),
      OptionButton(OnOff::kAutoMixture, false),
      OptionFlag(OnOff::kWingman),
      OptionButton(OnOff::kAirfieldGrass, true),
      OptionButton(OnOff::kAirfieldGrass, false),
      Var(&GV::GSimGrassDensity),
      Var(&GV::GAirfieldCompLow),
      Var(&GV::GAirfieldCompMed),
      Var(&GV::GAirfieldCompHigh),
  };
  return table;
}

// Keys written by Save_Settings2, in writing order; names of buttons unless listed otherwise.
std::vector<std::string_view> BuildWriteOrder() {
  const auto on = [](OnOff o) { return OnOffRow(o).On().control; };
  const auto off = [](OnOff o) { return OnOffRow(o).Off().control; };
  return {
      WriteKey(&B::CampaignLight),
      WriteKey(&B::CampaignMedium),
      WriteKey(&B::CampaignHeavy),
      WriteKey(&B::CampaignHistorical),
      WriteKey(&B::CampaignAirVeryLight),
      WriteKey(&B::CampaignAirLight),
      WriteKey(&B::CampaignAirMedium),
      WriteKey(&B::CampaignAirHeavy),
      WriteKey(&B::CampaignAirVeryHeavy),
      WriteKey(&B::CampaignAirUltraHeavy),
      WriteKey(&B::FlightAltHigh),
      WriteKey(&B::FlightAltMedium),
      WriteKey(&B::FlightAltLow),
      WriteKey(&B::FlightAltHistorical),
      WriteKey(&B::CampAdvAuto),
      WriteKey(&B::CampAdvManual),
      WriteKey(&B::LogAll),
      WriteKey(&B::LogCampaign),
      WriteKey(&B::PlayerAlwaysLeads),
      WriteKey(&B::PlayerInRank),
      WriteKey(&B::PlayerNeverLeads),
      WriteKey(&B::VRTOutcomesEasy),
      WriteKey(&B::VRTOutcomesNormal),
      WriteKey(&B::VRTOutcomesRealistic),
      WriteKey(&B::PlayerGunsEasy),
      WriteKey(&B::PlayerGunsNormal),
      WriteKey(&B::PlayerGunsHard),
      off(OnOff::kGunJams),
      on(OnOff::kGunJams),
      on(OnOff::kRecon),
      off(OnOff::kRecon),
      WriteKey(&B::BusyPicturesOn),
      WriteKey(&B::RearGunsEasy),
      WriteKey(&B::RearGunsNormal),
      WriteKey(&B::RearGunsHard),
      WriteKey(&B::GroundGunEasy),
      WriteKey(&B::GroundGunNormal),
      WriteKey(&B::GroundGunHard),
      WriteKey(&B::VRTRealismEasy),
      WriteKey(&B::VRTRealismNormal),
      WriteKey(&B::VRTRealismEasiest),
      WriteKey(&B::VRTPromotionsEasy),
      WriteKey(&B::VRTPromotionsNormal),
      WriteKey(&B::VRTPromotionsEasiest),
      on(OnOff::kAutoMixture),
      off(OnOff::kAutoMixture),
      on(OnOff::kUnlimitedFuel),
      off(OnOff::kUnlimitedFuel),
      on(OnOff::kInvincible),
      off(OnOff::kInvincible),
      off(OnOff::kTargetRange),
      on(OnOff::kTargetRange),
      KeyOf(&GV::GFMLevel),
      MainSettingRow(&SettingsVars::GWeaponsLevel).key,
      on(OnOff::kHistoricalMissionTypes),
      off(OnOff::kHistoricalMissionTypes),
      WriteKey(&B::AINeverBacksDownOn),
      WriteKey(&B::AINeverBacksDownOff),
      on(OnOff::kAxisIncursionLimit),
      off(OnOff::kAxisIncursionLimit),
      on(OnOff::kAlliedIncursionLimit),
      off(OnOff::kAlliedIncursionLimit),
      WriteKey(&B::WeatherAffectsOpsOn),
      WriteKey(&B::WeatherAffectsOpsOff),
      WriteKey(&B::WeatherCancelsFlightsOn),
      WriteKey(&B::WeatherCancelsFlightsOff),
      WriteKey(&B::WeatherCancelsFlightsOptional),
      on(OnOff::kAIReducedVision),
      off(OnOff::kAIReducedVision),
      on(OnOff::kAIDamageAffectsSkill),
      off(OnOff::kAIDamageAffectsSkill),
      on(OnOff::kAIEnhanced),
      off(OnOff::kAIEnhanced),
      KeyOf(&GV::GExtendedMissionTypesOn),
      KeyOf(&GV::GExtendedMissionEditorOn),
      KeyOf(&GV::GEncountersHigh),
      KeyOf(&GV::GEncountersRealistic),
      KeyOf(&GV::GEncountersOff),
      on(OnOff::kRandomFailures),
      off(OnOff::kRandomFailures),
      on(OnOff::kEngineReliability),
      off(OnOff::kEngineReliability),
      on(OnOff::kForceFeedback),
      off(OnOff::kForceFeedback),
      on(OnOff::kTransfers),
      off(OnOff::kTransfers),
      WriteKey(&B::PlayerStatsOn),
      WriteKey(&B::PlayerStatsOff),
      on(OnOff::kAllAces),
      off(OnOff::kAllAces),
      KeyOf(&GV::GAllManeuversOn),
      OnOffRow(OnOff::kWingman).key,
      on(OnOff::kAirfieldGrass),
      off(OnOff::kAirfieldGrass),
      KeyOf(&GV::GSimGrassDensity),
      KeyOf(&GV::GAirfieldCompLow),
      KeyOf(&GV::GAirfieldCompMed),
      KeyOf(&GV::GAirfieldCompHigh),
  };
}

const std::vector<std::string_view>& WriteOrder() {
  static const std::vector<std::string_view> order = BuildWriteOrder();
  return order;
}

const Gameplay2Row* FindRow(std::string_view key) {
  for (const Gameplay2Row& row : ReadTable()) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace

void WorkshopSettings::ChooseGameplayButton(std::string_view name, bool GameplayButtons::*member) {
  if (gameplayButtons_.*member) return;
  for (const auto& group : Groups()) {
    if (std::find(group.begin(), group.end(), member) == group.end()) continue;
    for (bool GameplayButtons::*other : group) gameplayButtons_.*other = false;
  }
  gameplayButtons_.*member = true;
  if (hooks_.gameplayClick) hooks_.gameplayClick(name);
}

ReadOutcome WorkshopSettings::Get_Settings2() {
  if (ReadGameplay(resetting_)) return ReadOutcome::kRead;
  ctx_.dialogs->MsgBox(ResetWarningText(2, *ctx_.settings), dialogs::MsgButtons::kOk,
                       dialogs::MsgIcon::kNone);
  Reset_Settings();
  return ReadOutcome::kResetDone;
}

bool WorkshopSettings::ReadGameplay(bool lenient) {
  auto& store = *ctx_.settings;
  GameplayFields& v = gameplay_.f_;
  GameplayButtons& b = gameplayButtons_;
  for (const Gameplay2Row& row : ReadTable()) {
    std::string text = store.GetSetting(kManagerApp, kSettingsSection, row.key, row.defaultText);
    std::optional<int16_t> value;
    if (row.number) {
      value = drav::settings::ParseInteger(text);
    } else if (auto flag = drav::settings::ParseBoolean(text)) {
      value = static_cast<int16_t>(*flag ? -1 : 0);
    }
    // A number outside its row's range is read as the row's default where the row says so.
    if (value && row.value != nullptr && row.value->outsideIsDefault &&
        (*value < row.value->low || *value > row.value->high))
      value = drav::settings::ParseInteger(row.defaultText);
    if (!value) {
      // Every row's rule is the same one: the first read resets, the read after it takes the default.
      if (row.badValue == BadValue::kResetGameplay && !lenient) return false;
      ctx_.runLog->WriteLine("!! Settings: " + std::string(row.key) + " holds \"" + text +
                             "\"; its default is used");
      value = row.number ? *drav::settings::ParseInteger(row.defaultText)
                         : static_cast<int16_t>(row.defaultText == "1" ? -1 : 0);
    }
    if (auto* button = std::get_if<bool B::*>(&row.home)) {
      if (*value != 0) {
        ChooseGameplayButton(row.key, *button);
      } else {
        b.** button = false;
      }
    } else if (auto* var = std::get_if<int16_t GV::*>(&row.home)) {
      v.** var = *value;
    } else {
      OnOffOwners owners{gameplay_, st_.squadron, ctx_};
      std::get<const OnOffOption*>(row.home)->apply(owners, *value);
    }
    if (row.key == "CampaignAirUltraHeavy" && (b.CampaignAirVeryHeavy || b.CampaignAirUltraHeavy)) {
      ChooseGameplayButton("CampaignAirMedium", &B::CampaignAirMedium);
    }
    if (row.value == &GameplayValueOf(&GV::GFMLevel)) v.GAllManeuversOn = -1;
  }
  DeriveGameplay();
  return true;
}

void WorkshopSettings::DeriveGameplay() {
  GameplayFields& v = gameplay_.f_;
  GameplayButtons& b = gameplayButtons_;
  auto line = [&](std::string_view text) {
    v.GSettingsSummary += text;
    v.GSettingsSummary += "\r\n";
  };
  auto flag = [](bool on) { return static_cast<int16_t>(on ? -1 : 0); };
  // An option kept as its buttons gives its owner the chosen one; one kept as a flag shows its
  // owner's value on the page.
  const auto onOff = [&](OnOff option) {
    const OnOffOption& row = OnOffRow(option);
    OnOffOwners owners{gameplay_, st_.squadron, ctx_};
    bool on = false;
    if (row.storage == OnOffStorage::kFlag) {
      on = row.value(owners) == row.On().value;
      const OnOffButton& shown = on ? row.On() : row.Off();
      ChooseGameplayButton(shown.control, shown.state);
    } else {
      on = row.offDecides ? !(b.*row.Off().state) : b.*row.On().state;
      row.apply(owners, on ? row.On().value : row.Off().value);
    }
    line(on ? row.summaryOn : row.summaryOff);
  };

  if (v.GExtendedMissionTypesOn == -1) {
    if (ctx_.files.FolderExists(ctx_.shell.Shell().GCampaignDataPath + "MissionTypes")) {
      ChooseGameplayButton("ExtendedMissionTypesOn", &B::ExtendedMissionTypesOn);
      b.ExtendedMissionTypesOff = false;
      line("3rd Party Extended mission Types : On");
    } else {
      b.ExtendedMissionTypesOn = false;
      ChooseGameplayButton("ExtendedMissionTypesOff", &B::ExtendedMissionTypesOff);
      v.GExtendedMissionTypesOn = 0;
      line("3rd Party Extended mission Types : Off");
    }
  } else {
    line("3rd Party Extended mission Types : Off");
  }
  if (v.GExtendedMissionEditorOn == -1) {
    ChooseGameplayButton("ExtendedMissionEditorOn", &B::ExtendedMissionEditorOn);
    line("3rd Party Mission Editor : On");
  } else {
    ChooseGameplayButton("ExtendedMissionEditorOff", &B::ExtendedMissionEditorOff);
    line("3rd Party Mission Editor : Off");
  }
  onOff(OnOff::kTargetRange);
  onOff(OnOff::kTransfers);
  onOff(OnOff::kGunJams);
  onOff(OnOff::kRecon);
  onOff(OnOff::kAirfieldGrass);
  line("Airfield Facility Grass Density Setting : " + std::to_string(v.GSimGrassDensity));
  if (b.BusyPicturesOn) {
    v.GBusyPictures = -1;
  } else {
    v.GBusyPictures = 0;
    ChooseGameplayButton("BusyPicturesOff", &B::BusyPicturesOff);
  }
  v.FMSetting = v.GFMLevel == 2 ? "Realistic" : v.GFMLevel == 1 ? "Medium" : "Easy";
  line("Player Flight Model: " + v.FMSetting);
  int16_t& weapons = vars_.GWeaponsLevel;
  if (weapons < 0 || weapons > 2) weapons = 2;
  v.WeaponsSetting = weapons == 2 ? "Strongest" : weapons == 1 ? "Strong" : "Normal";
  line("Player Guns (Effectiveness) : " + v.WeaponsSetting);
  auto three = [&](bool first, bool second, bool third, std::string_view a, std::string_view b2,
                   std::string_view c) {
    if (first) line(a);
    if (second) line(b2);
    if (third) line(c);
  };
  three(b.PlayerGunsEasy, b.PlayerGunsNormal, b.PlayerGunsHard, "Player Main Guns Settings : Accurate (Easy)",
        "Player Main Guns Settings : Normal", "Player Main Guns Settings : Less Accurate (Hard)");
  three(b.RearGunsEasy, b.RearGunsNormal, b.RearGunsHard, "Player Rear Guns Settings : Accurate (Easy)",
        "Player Rear Guns Settings : Normal", "Player Rear Guns Settings : Less Accurate (Hard)");
  three(b.VRTRealismNormal, b.VRTRealismEasy, b.VRTRealismEasiest, "Player Overall Game Realism : Normal",
        "Player Overall Game Realism : Easy", "Player Overall Game Realism : Easiest");
  three(b.VRTPromotionsNormal, b.VRTPromotionsEasy, b.VRTPromotionsEasiest,
        "Player Overall Game Promotions : Normal", "Player Overall Game Promotions : Easy",
        "Player Overall Game Promotions : Easiest");
  three(b.VRTOutcomesEasy, b.VRTOutcomesNormal, b.VRTOutcomesRealistic, "Outcomes : Easy",
        "Outcomes : Normal", "Outcomes : Realistic");
  three(b.GroundGunEasy, b.GroundGunNormal, b.GroundGunHard, "Ground Gunnery : Easy",
        "Ground Gunnery : Normal", "Ground Gunnery : Hard");
  onOff(OnOff::kHistoricalMissionTypes);
  b.AINeverBacksDownOn = false;
  handover::PokeNeverBackDown(ctx_, false);
  line("AI Never Backs Down : Off");
  onOff(OnOff::kAxisIncursionLimit);
  onOff(OnOff::kAlliedIncursionLimit);
  v.GBadWeatherAffectsOps = flag(b.WeatherAffectsOpsOn);
  line(b.WeatherAffectsOpsOn ? "Weather Affects Operations : On" : "Weather Affects Operations : Off");
  if (b.WeatherCancelsFlightsOn) {
    v.GWeatherCancelsFlights = -1;
    v.GWeatherCancelsFlightsOptional = 0;
  } else {
    v.GWeatherCancelsFlights = 0;
  }
  line(b.WeatherCancelsFlightsOn ? "Weather Cancels Flights : On" : "Weather Cancels Flights : Off");
  if (b.WeatherCancelsFlightsOptional) {
    v.GWeatherCancelsFlights = 0;
    v.GWeatherCancelsFlightsOptional = -1;
  } else {
    v.GWeatherCancelsFlightsOptional = 0;
  }
  line(b.WeatherCancelsFlightsOptional ? "Weather Cancels Flights Optional : On"
                                       : "Weather Cancels Flights Optional : Off");
  for (OnOff option : {OnOff::kAIDamageAffectsSkill, OnOff::kAIEnhanced, OnOff::kAIReducedVision,
                       OnOff::kRandomFailures, OnOff::kEngineReliability})
    onOff(option);

  struct Encounter {
    int16_t GV::*var;
    bool B::*button;
    std::string_view name, text;
  };
  const Encounter encounters[] = {
      {&GV::GEncountersHigh, &B::EncountersHigh, "EncountersHigh", "Forced AI Encounters : High"},
      {&GV::GEncountersRealistic, &B::EncountersRealistic, "EncountersRealistic",
       "Forced AI Encounters : Medium"},
      {&GV::GEncountersOff, &B::EncountersOff, "EncountersOff", "Forced AI Encounters : Off"},
  };
  for (const Encounter& e : encounters) {
    if (v.*e.var != -1) continue;
    ChooseGameplayButton(e.name, e.button);
    for (const Encounter& other : encounters) {
      if (other.var == e.var) continue;
      b.*other.button = false;
      v.*other.var = 0;
    }
    line(e.text);
    break;
  }

  if (b.CampaignLight) v.GSortiesLight = -1, line("Number of Sorties Per Day : Light");
  if (b.CampaignMedium) v.GSortiesMedium = -1, line("Number of Sorties Per Day : Medium");
  if (b.CampaignHeavy) v.GSortiesHeavy = -1, line("Number of Sorties Per Day : Heavy");
  if (b.CampaignHistorical)
    st_.squadron.FollowHistoricalOps(), line("Number of Sorties Per Day : Historical");

  const std::pair<bool B::*, std::string_view> air[] = {
      {&B::CampaignAirVeryLight, "Very Light"}, {&B::CampaignAirLight, "Light"},
      {&B::CampaignAirMedium, "Medium"},        {&B::CampaignAirHeavy, "Heavy"},
      {&B::CampaignAirVeryHeavy, "Very Heavy"}, {&B::CampaignAirUltraHeavy, "Ultra Heavy"},
  };
  for (std::size_t i = 0; i < std::size(air); ++i) {
    if (!(b.*air[i].first)) continue;
    st_.planner.SetCampaignAirDensity(st_.startup.Startup().AirActivityLevelOf(i));
    st_.squadron.SetCampaignAirActivity(st_.startup.Startup().AirActivityLevelOf(i));
    line("Campaign Air Activity : " + std::string(air[i].second));
  }
  if (b.CampAdvManual) v.GCampaignAutoAdvance = 0, line("Campaign Time Advance : Manual");
  if (b.CampAdvAuto) v.GCampaignAutoAdvance = -1, line("Campaign Time Advance : Auto");
  if (b.PlayerStatsOff) v.GPlayerStatsOn = 0, line("Player % Stats : Off");
  if (b.PlayerStatsOn) v.GPlayerStatsOn = -1, line("Player % Stats : On");
  if (b.LogAll) v.GLogAll = -1, line("Player Log Book Settings : Log All");
  if (b.LogCampaign) v.GLogAll = 0, line("Player Log Book Settings : Log Only Campaign");
  if (b.PlayerInRank) line("Player Formation Setting : Position By Rank");
  if (b.PlayerAlwaysLeads) line("Player Formation Setting : Always Leads");
  if (b.PlayerNeverLeads) line("Player Formation Setting : Never Leads");

  struct Altitude {
    bool B::*button;
    int16_t maxMetres, minMetres;
    std::string_view text;
  };
  const Altitude altitudes[] = {
      {&B::FlightAltHigh, 5400, 3500, "Flight Altitude : High"},
      {&B::FlightAltMedium, 3000, 2500, "Flight Altitude : Medium"},
      {&B::FlightAltLow, 1500, 1000, "Flight Altitude : Low"},
  };
  for (const Altitude& a : altitudes) {
    if (!(b.*a.button)) continue;
    st_.squadron.SetFlightAltitudeBand(a.maxMetres, a.minMetres);
    line(a.text);
  }
  if (b.FlightAltHistorical) st_.squadron.FollowHistoricalAltitude(), line("Flight Altitude : Historical");

  for (OnOff option : {OnOff::kForceFeedback, OnOff::kAutoMixture, OnOff::kUnlimitedFuel, OnOff::kInvincible})
    onOff(option);
  onOff(OnOff::kAllAces);
  onOff(OnOff::kWingman);
  const std::tuple<int16_t GV::*, bool B::*, std::string_view, std::string_view> comps[] = {
      {&GV::GAirfieldCompLow, &B::AirfieldCompLow, "AirfieldCompLow", "Airfield Complexity : Low"},
      {&GV::GAirfieldCompMed, &B::AirfieldCompMed, "AirfieldCompMed", "Airfield Complexity : Medium"},
      {&GV::GAirfieldCompHigh, &B::AirfieldCompHigh, "AirfieldCompHigh", "Airfield Complexity : High"},
  };
  for (const auto& [var, button, name, text] : comps) {
    if (v.*var != -1) continue;
    ChooseGameplayButton(name, button);
    line(text);
  }
}

bool WorkshopSettings::Save_Settings2() {
  auto& store = *ctx_.settings;
  drav::settings::SettingsBatch batch(store);
  bool ok = true;
  for (std::string_view key : WriteOrder()) {
    if (!ok) break;
    std::string text;
    if (key == MainSettingRow(&SettingsVars::GWeaponsLevel).key) {
      text = drav::settings::IntegerText(vars_.GWeaponsLevel);
    } else if (key == KeyOf(&GV::GAllManeuversOn)) {
      text = drav::settings::BooleanText(gameplay_.View().GAllManeuversOn != 0);
    } else if (key == WriteKey(&B::PlayerStatsOff)) {
      text = drav::settings::BooleanText(gameplayButtons_.PlayerStatsOff);
    } else if (const Gameplay2Row* row = FindRow(key)) {
      if (auto* button = std::get_if<bool B::*>(&row->home)) {
        text = drav::settings::BooleanText(gameplayButtons_.**button);
      } else {
        OnOffOwners owners{gameplay_, st_.squadron, ctx_};
        int16_t value = std::holds_alternative<int16_t GV::*>(row->home)
                            ? gameplay_.View().*std::get<int16_t GV::*>(row->home)
                            : std::get<const OnOffOption*>(row->home)->value(owners);
        text = row->number ? drav::settings::IntegerText(value) : drav::settings::BooleanText(value != 0);
      }
    }
    ok = store.SaveSetting(kManagerApp, kSettingsSection, key, text);
  }
  ok = batch.Commit() && ok;
  if (!ok) {
    ctx_.dialogs->MsgBox(std::string(kSave2ErrorText), dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  }
  return ok;
}

}  // namespace drav::shell
