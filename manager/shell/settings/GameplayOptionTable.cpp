#include "manager/shell/settings/GameplayOptionTable.h"

#include <stdexcept>

#include "manager/handover/GameplaySimLines.h"
#include "platform/settings/SettingsValues.h"

namespace drav::shell {

namespace {

using B = GameplayButtons;
using GV = GameplayFields;

template <int16_t GV::*flag>
void SetFlag(OnOffOwners& o, int16_t value) {
  o.gameplay.Choose(flag, value);
}
template <int16_t GV::*flag>
int16_t Flag(const OnOffOwners& o) {
  return o.gameplay.View().*flag;
}

constexpr int16_t kOn = -1, kOff = 0;
constexpr std::string_view kIncursionOff = "Limited AI Incursion Range into Enemy Territory Off";
constexpr std::string_view kIncursionOn = "Limited AI Incursion Range into Enemy Territory On";

struct Lines {
  std::string_view on, off;
};

// Every row is a True/False option whose bad stored text resets the gameplay settings.
struct OnOffChoice {
  std::string_view frame;
  Lines summary;
  std::array<OnOffButton, 2> buttons;
  int initial;
  bool defaultOn;
  bool offDecides = false;
};

OnOffOption Row(const OnOffChoice& c, OnOffStorage storage, std::string_view key,
                void (*apply)(OnOffOwners&, int16_t), int16_t (*value)(const OnOffOwners&)) {
  return {c.frame,       c.summary.on,
          c.summary.off, storage,
          key,           SettingKind::kBoolean,
          c.defaultOn,   BadValue::kResetGameplay,
          c.buttons,     c.initial,
          c.offDecides,  apply,
          value};
}

// An option kept as its two buttons that sets one gameplay flag.
template <int16_t GV::*flag>
OnOffOption Buttons(std::string_view frame, Lines summary, std::array<OnOffButton, 2> buttons, int initial,
                    bool defaultOn, bool offDecides = false) {
  return Row({frame, summary, buttons, initial, defaultOn, offDecides}, OnOffStorage::kButtons, {},
             &SetFlag<flag>, &Flag<flag>);
}

// An option kept as its two buttons that rewrites the host's simulation lines.
template <void (*poke)(AppContext&, bool)>
OnOffOption SimLines(std::string_view frame, Lines summary, std::array<OnOffButton, 2> buttons, int initial,
                     bool defaultOn, bool offDecides = false) {
  return Row(
      {frame, summary, buttons, initial, defaultOn, offDecides}, OnOffStorage::kButtons, {},
      [](OnOffOwners& o, int16_t on) { poke(o.ctx, on != 0); }, nullptr);
}

std::vector<OnOffOption> Build() {
  return {
      Buttons<&GV::GForceFeedback>(
          "Force Feedback", {"Force Feedback : On", "Force Feedback : Off"},
          {{{"FFOn", "On", "", &B::FFOn, kOn}, {"FFOff", "Off", "", &B::FFOff, kOff}}}, 1, false),
      Buttons<&GV::GAutoMixture>("Auto Mixture", {"Auto Mixture : On", "Auto Mixture : Off"},
                                 {{{"AutoMixtureOn", "On", "", &B::AutoMixtureOn, kOn},
                                   {"AutoMixtureOff", "Off", "", &B::AutoMixtureOff, kOff}}},
                                 1, false),
      Buttons<&GV::GUnlimitedFuelAmmo>("Unlimited Fuel and Ammo",
                                       {"Unlimited Fuel and Ammo : On", "Unlimited Fuel and Ammo : Off"},
                                       {{{"UnlimFuelOn", "On", "", &B::UnlimFuelOn, kOn},
                                         {"UnlimFuelOff", "Off", "", &B::UnlimFuelOff, kOff}}},
                                       1, false),
      Buttons<&GV::GInvincible>("Invincible", {"Invincible : On", "Invincible : Off"},
                                {{{"InvincibleOff", "Off", "", &B::InvincibleOff, kOff},
                                  {"InvincibleOn", "On", "", &B::InvincibleOn, kOn}}},
                                0, false),
      // The squadron state keeps the wingman choice, because the dossier and the day's flights read
      // it there; the settings file keeps it as one flag.
      Row(
          {"Wingman",
           {"Wingman : On", "Wingman : Off"},
           {{{"WingmanOff", "Off", "Player Assigned Wingman Not Allocated", &B::WingmanOff, kOff},
             {"WingmanOn", "On", "Player Assigned Wingman Allocated", &B::WingmanOn, kOn}}},
           0,
           false},
          OnOffStorage::kFlag, "GWingmanOn", [](OnOffOwners& o, int16_t on) { o.squadron.SetWingmanOn(on); },
          [](const OnOffOwners& o) { return o.squadron.Squadron().GWingmanOn; }),
      Buttons<&GV::GTargetRangeClosest>(
          "Target Range", {"Target Range : Closest", "Target Range : Historical"},
          {{{"TargetRangeClosest", "Always Closest", "", &B::TargetRangeClosest, kOn},
            {"TargetRangeNormal", "Historical", "", &B::TargetRangeNormal, kOff}}},
          1, false),
      Buttons<&GV::GTransferAlways>(
          "Transfer Requests", {"Transfers: Always Accepted", "Transfers: Reviewed"},
          {{{"TransferAlways", "Always Approved",
             "Sets the Campaign Manager to always approve transfer requests.", &B::TransferAlways, kOn},
            {"TransferReview", "Subject To Review",
             "Sets the Campaign Manager to only allow transfers after a review board has approved them.",
             &B::TransferReview, kOff}}},
          1, false, true),
      Buttons<&GV::GReconNormal>("Recon Difficulty", {"Recon: Normal", "Recon: Easy"},
                                 {{{"ReconNormal", "Normal", "", &B::ReconNormal, kOn},
                                   {"ReconEasy", "Easy", "", &B::ReconEasy, kOff}}},
                                 0, true),
      Buttons<&GV::GAirfieldGrassOn>(
          "Airfield Grass", {"Airfield Facility Grass Setting : On", "Airfield Facility Grass Setting : Off"},
          {{{"AFGrassOff", "Off", "Grass Off", &B::AFGrassOff, kOff},
            {"AFGrassOn", "On", "Grass On", &B::AFGrassOn, kOn}}},
          0, true),
      Buttons<&GV::GHistoricalMissionTypes>(
          "Historical Mission Types", {"Historical Mission Types : On", "Historical Mission Types : Off"},
          {{{"HistoricalMissionTypesOn", "On", "Campaign missions are historically oriented",
             &B::HistoricalMissionTypesOn, kOn},
            {"HistoricalMissionTypesOff", "Off", "Campaign Missions are not limited to historical types",
             &B::HistoricalMissionTypesOff, kOff}}},
          1, true),
      Buttons<&GV::GAxisLimitAIIncRange>(
          "CP Fighter Limited Incursion Range",
          {"Limit Axis Fighter Incursion Range : On", "Limit Axis Fighter Incursion Range : Off"},
          {{{"AxisLimitAIIncRangeOn", "On", kIncursionOn, &B::AxisLimitAIIncRangeOn, kOn},
            {"AxisLimitAIIncRangeOff", "Off", kIncursionOff, &B::AxisLimitAIIncRangeOff, kOff}}},
          1, true),
      Buttons<&GV::GAlliedLimitAIIncRange>(
          "Allied Fighter Limited Incursion Range",
          {"Limit Allied Fighter Incursion Range : On", "Limit Allied Fighter Incursion Range : Off"},
          {{{"AlliedLimitAIIncRangeOff", "Off", kIncursionOff, &B::AlliedLimitAIIncRangeOff, kOff},
            {"AlliedLimitAIIncRangeOn", "On", kIncursionOn, &B::AlliedLimitAIIncRangeOn, kOn}}},
          0, false),
      // The squadron state keeps the aces choice, which the squadron's pilots are drawn by.
      Row(
          {"Aces And Historical Pilots",
           {"All Aces : On", "All Aces : Off"},
           {{{"AllAcesOff", "Top Aces", "Top Famous Aces Only", &B::AllAcesOff, kOff},
             {"AllAcesOn", "All", "All Historical Pilots and Aces", &B::AllAcesOn, kOn}}},
           0,
           true,
           true},
          OnOffStorage::kButtons, {}, [](OnOffOwners& o, int16_t on) { o.squadron.SetAllAcesOn(on); },
          [](const OnOffOwners& o) { return o.squadron.Squadron().GAllAcesOn; }),
      SimLines<&handover::PokeGunJams>(
          "Gun Jams", {"Gun Jams: On", "Gun Jams: Off"},
          {{{"GunJamsOff", "Off", "", &B::GunJamsOff, kOff}, {"GunJamsOn", "On", "", &B::GunJamsOn, kOn}}}, 1,
          true),
      SimLines<&handover::PokeRandomFailures>(
          "Random Craft Failures", {"Random Aircraft Failures : On", "Random Aircraft Failures : Off"},
          {{{"RandomFailuresOn", "On", "", &B::RandomFailuresOn, kOn},
            {"RandomFailuresOff", "Off", "", &B::RandomFailuresOff, kOff}}},
          0, true),
      // "On" is the normal reliability, which the host's engines are given.
      SimLines<&handover::PokeEngineReliability>(
          "Engine Reliability",
          {"Aircraft Engine Reliability Normal : On", "Aircraft Engine Reliability High : On"},
          {{{"EngineReliabilityHigh", "High", "", &B::EngineReliabilityHigh, kOff},
            {"EngineReliabilityNormal", "Normal", "", &B::EngineReliabilityNormal, kOn}}},
          1, true),
      SimLines<&handover::PokeDamageAffectsSkill>(
          "AI Damage Affects Skill", {"AI Skill Reduced By Damage : On", "AI Skill Reduced By Damage : Off"},
          {{{"AIDamageAffectsSkillOn", "On", "AI skill is affected by aircraft damage",
             &B::AIDamageAffectsSkillOn, kOn},
            {"AIDamageAffectsSkillOff", "Off", "AI skill is not affected by aircraft damage",
             &B::AIDamageAffectsSkillOff, kOff}}},
          1, true, true),
      SimLines<&handover::PokeReducedVision>(
          "AI Reduced Vision", {"AI Reduce Vision : On", "AI Reduce Vision : Off"},
          {{{"AIReducedVisionOff", "Off", "AI reduced vision accuity off", &B::AIReducedVisionOff, kOff},
            {"AIReducedVisionOn", "On", "AI reduced vision accuity on", &B::AIReducedVisionOn, kOn}}},
          0, false, true),
      SimLines<&handover::PokeEnhancedSkill>(
          "AI Enhanced Skill Levels", {"AI Enhanced Skill : On", "AI Enhanced Skill : Off"},
          {{{"AIEnhancedOn", "On", "AI enhanced Skills", &B::AIEnhancedOn, kOn},
            {"AIEnhancedOff", "Off", "AI normal Skills", &B::AIEnhancedOff, kOff}}},
          1, false, true),
  };
}

// A button kept under its own key, chosen by default or not.
ChoiceButton Kept(std::string_view control, std::string_view caption, std::string_view tip, bool B::*state,
                  bool on, std::string_view writeKey = {}) {
  return {control, caption, tip, state, true, on, writeKey};
}
// A button whose state the store does not keep under its own key.
ChoiceButton Shown(std::string_view control, std::string_view caption, std::string_view tip, bool B::*state) {
  return {control, caption, tip, state, false, false, {}};
}

constexpr std::string_view kAltitudeTip = "Player Flight Altitude - Region Dependant!";
constexpr std::string_view kRealismTip = "Realism - Claims Promotions etc";

std::vector<ChoiceOption> BuildChoices() {
  const BadValue reset = BadValue::kResetGameplay;
  return {
      {"Campaign Mission Freq",
       "",
       {Kept("CampaignMedium", "Medium", "", &B::CampaignMedium, false),
        Kept("CampaignLight", "Light", "", &B::CampaignLight, false),
        Kept("CampaignHeavy", "Heavy", "", &B::CampaignHeavy, false),
        Kept("CampaignHistorical", "Historical",
             "Linked to Historical Weather Mode - weather affects mission frequency", &B::CampaignHistorical,
             true)},
       0,
       reset},
      {"Regional Air Activity",
       "",
       {Kept("CampaignAirUltraHeavy", "Ultra Heavy", "", &B::CampaignAirUltraHeavy, false),
        Kept("CampaignAirVeryHeavy", "Very Heavy", "", &B::CampaignAirVeryHeavy, false),
        Kept("CampaignAirHeavy", "Heavy", "", &B::CampaignAirHeavy, false),
        Kept("CampaignAirLight", "Light", "", &B::CampaignAirLight, false),
        Kept("CampaignAirMedium", "Medium", "", &B::CampaignAirMedium, true),
        Kept("CampaignAirVeryLight", "Very Light", "", &B::CampaignAirVeryLight, false)},
       5,
       reset},
      {"Player Flight Altitude",
       "",
       {Kept("FlightAltHigh", "High up to 18000ft", kAltitudeTip, &B::FlightAltHigh, false),
        Kept("FlightAltMedium", "Medium up to  10000ft", kAltitudeTip, &B::FlightAltMedium, false),
        Kept("FlightAltLow", "Low up to 5000ft", kAltitudeTip, &B::FlightAltLow, false),
        Kept("FlightAltHistorical", "Historical", "Historical Altitudes", &B::FlightAltHistorical, true)},
       0,
       reset},
      {"Player Flight Position",
       "",
       {Kept("PlayerNeverLeads", "Never Lead", "", &B::PlayerNeverLeads, false),
        Kept("PlayerInRank", "By Rank", "", &B::PlayerInRank, true),
        Kept("PlayerAlwaysLeads", "Always Lead", "Sets the Players aircraft to always lead the flight",
             &B::PlayerAlwaysLeads, false)},
       -1,
       reset},
      {"Campaign Date Advance",
       "",
       {Kept("CampAdvManual", "Manual/Auto", "Sets the Campaign to allow for user to advance date",
             &B::CampAdvManual, true),
        Kept("CampAdvAuto", "Auto", "Sets the Campaign to Auto Advance only", &B::CampAdvAuto, false)},
       1,
       reset},
      {"Bad Weather Cancels Flights",
       "",
       {Kept("WeatherCancelsFlightsOptional", "Optional - User Decides", "User Decides",
             &B::WeatherCancelsFlightsOptional, false),
        Kept("WeatherCancelsFlightsOn", "On", "WeatherCancels Flights", &B::WeatherCancelsFlightsOn, false),
        Kept("WeatherCancelsFlightsOff", "Off", "No Cancelled Flights", &B::WeatherCancelsFlightsOff, true)},
       0,
       reset},
      {"Bad Weather Affects Operations",
       "",
       {Kept("WeatherAffectsOpsOff", "Off", "Weather does not affect operations", &B::WeatherAffectsOpsOff,
             false),
        Kept("WeatherAffectsOpsOn", "On", "Weather affects operations", &B::WeatherAffectsOpsOn, true)},
       0,
       reset},
      // Kept as the three flags of the gameplay settings ("GEncountersHigh" and the others).
      {"Forced Encounters",
       "",
       {Shown("EncountersOff", "Off", "No Forced Encounters", &B::EncountersOff),
        Shown("EncountersHigh", "High", "High Rate of enemy encounters", &B::EncountersHigh),
        Shown("EncountersRealistic", "Med", "Reasonable Rate of enemy encounters", &B::EncountersRealistic)},
       1,
       reset},
      // Not kept: the choice is written as "GAllManeuversOn" and never read back.
      {"AI Maneuvers",
       "",
       {Shown("AllAIManeuvers", "All", "All Maneuvers", nullptr),
        Shown("LimitedAIManeuvers", "Limited", "Limited Aerobatics", nullptr)},
       1,
       reset},
      {"AI Never Backs Down",
       "",
       {Kept("AINeverBacksDownOff", "Off", "AI backs down for self preservation", &B::AINeverBacksDownOff,
             true),
        Kept("AINeverBacksDownOn", "On", "AI never backs down", &B::AINeverBacksDownOn, false)},
       0,
       reset},
      {"Claims",
       kRealismTip,
       {Kept("VRTRealismEasiest", "Easiest", "Bypass Claims System", &B::VRTRealismEasiest, false),
        Kept("VRTRealismEasy", "Easy", "Claims are on and are always accepted", &B::VRTRealismEasy, false),
        Kept("VRTRealismNormal", "Normal", "Claim Forms are on", &B::VRTRealismNormal, true)},
       2,
       reset},
      {"Promotions",
       kRealismTip,
       {Kept("VRTPromotionsNormal", "Normal", "", &B::VRTPromotionsNormal, true),
        Kept("VRTPromotionsEasy", "Easy", "", &B::VRTPromotionsEasy, false),
        Kept("VRTPromotionsEasiest", "Easiest", "", &B::VRTPromotionsEasiest, false)},
       0,
       reset},
      {"Outcomes",
       "",
       {Kept("VRTOutcomesRealistic", "Realistic", "", &B::VRTOutcomesRealistic, false),
        Kept("VRTOutcomesNormal", "Normal", "", &B::VRTOutcomesNormal, true),
        Kept("VRTOutcomesEasy", "Easy - Pilot Never Dies", "", &B::VRTOutcomesEasy, false)},
       0,
       reset},
      {"Main Guns ",
       "Affects All Front Firing Guns - AI and Player!",
       {Kept("PlayerGunsHard", "Less Acc", "", &B::PlayerGunsHard, false),
        Kept("PlayerGunsNormal", "Normal", "", &B::PlayerGunsNormal, true),
        Kept("PlayerGunsEasy", "Accurate", "", &B::PlayerGunsEasy, false)},
       1,
       reset},
      {"Rear Guns ",
       "Affects All Rear Firing Guns - AI and Player!",
       {Kept("RearGunsEasy", "Accurate", "", &B::RearGunsEasy, false),
        Kept("RearGunsNormal", "Normal", "", &B::RearGunsNormal, true),
        Kept("RearGunsHard", "Less Acc", "", &B::RearGunsHard, false)},
       1,
       reset},
      {"Grnd Gun Accuracy/RoF",
       "Adjusts Flak and MG Ground units Accuracy and RoF",
       {Kept("GroundGunHard", "Hard", "", &B::GroundGunHard, false),
        Kept("GroundGunNormal", "Normal", "", &B::GroundGunNormal, true),
        Kept("GroundGunEasy", "Easy", "", &B::GroundGunEasy, false)},
       1,
       reset},
      // Kept as the three flags of the gameplay settings ("GAirfieldCompLow" and the others).
      {"Airfield Complexity",
       "",
       {Shown("AirfieldCompHigh", "High", "", &B::AirfieldCompHigh),
        Shown("AirfieldCompMed", "Medium", "", &B::AirfieldCompMed),
        Shown("AirfieldCompLow", "Low", "", &B::AirfieldCompLow)},
       2,
       reset},
      // Only the "On" button is kept; the reader chooses "Off" when it is not chosen.
      {"Busy Pictures",
       "",
       {Kept("BusyPicturesOn", "On", "", &B::BusyPicturesOn, false),
        Shown("BusyPicturesOff", "Off", "", &B::BusyPicturesOff)},
       0,
       reset},
      {"Log",
       "",
       {Kept("LogCampaign", "Campaign Only", "Sets the Campaign Manager to only log campaign flights",
             &B::LogCampaign, true),
        Kept("LogAll", "All", "Sets the Campaign Manager to log all flights (Mission, QC and Campaign)",
             &B::LogAll, false)},
       0,
       reset},
      {"Player Stats",
       "",
       {Kept("PlayerStatsOn", "On",
             "Sets the Campaign manager to track and show statistics - bullets fired, % hit etc",
             &B::PlayerStatsOn, false),
        Kept("PlayerStatsOff", "Off", "Sets the Campaign manager to not show statistics", &B::PlayerStatsOff,
             true, "PlayerStatsOFF")},
       -1,
       reset},
      // Kept as the flag "GExtendedMissionEditorOn".
      {"3rd Party Mission Editor",
       "",
       {Shown("ExtendedMissionEditorOff", "Off", "3rd Party Mission Editor Off",
              &B::ExtendedMissionEditorOff),
        Shown("ExtendedMissionEditorOn", "On", "3rd Party Mission Editor On", &B::ExtendedMissionEditorOn)},
       0,
       reset},
      // Kept as the flag "GExtendedMissionTypesOn".
      {"3rd Party Mission Types",
       "",
       {Shown("ExtendedMissionTypesOn", "On", "3rd Party Mission Types Enabled", &B::ExtendedMissionTypesOn),
        Shown("ExtendedMissionTypesOff", "Off", "3rd Party Mission Types Disabled",
              &B::ExtendedMissionTypesOff)},
       1,
       reset},
  };
}

GameplayValue KeptFlag(std::string_view key, int16_t GV::*home, bool on, bool read = true) {
  return {key, SettingKind::kBoolean, on ? "1" : "0", -1, 0, false, home, read, BadValue::kResetGameplay};
}
GameplayValue KeptNumber(std::string_view key, int16_t GV::*home, std::string_view def, int16_t low,
                         int16_t high, bool outsideIsDefault) {
  return {key, SettingKind::kInteger, def, low, high, outsideIsDefault, home, true, BadValue::kResetGameplay};
}

std::vector<GameplayValue> BuildValues() {
  return {
      // The flight model's level from the easiest (0) to the realistic (2), which the list shows.
      KeptNumber("GFMLevel", &GV::GFMLevel, "2", 0, 2, true),
      // The airfield grass stepper's density, 1 to 10.
      KeptNumber("SimGrassDensity", &GV::GSimGrassDensity, "6", 1, 10, false),
      // The third party options, each kept as one flag.
      KeptFlag("GExtendedMissionTypesOn", &GV::GExtendedMissionTypesOn, false),
      KeptFlag("GExtendedMissionEditorOn", &GV::GExtendedMissionEditorOn, false),
      // The forced encounters and the airfield complexity, each kept as a flag per button.
      KeptFlag("GEncountersHigh", &GV::GEncountersHigh, true),
      KeptFlag("GEncountersRealistic", &GV::GEncountersRealistic, false),
      KeptFlag("GEncountersOff", &GV::GEncountersOff, false),
      KeptFlag("GAirfieldCompLow", &GV::GAirfieldCompLow, false),
      KeptFlag("GAirfieldCompMed", &GV::GAirfieldCompMed, false),
      KeptFlag("GAirfieldCompHigh", &GV::GAirfieldCompHigh, true),
      // The AI maneuvers choice, written for the host and never read back.
      KeptFlag("GAllManeuversOn", &GV::GAllManeuversOn, true, false),
  };
}

}  // namespace

const std::vector<GameplayValue>& GameplayValues() {
  static const std::vector<GameplayValue> table = BuildValues();
  return table;
}

GameplayFields::GameplayFields() {
  for (const GameplayValue& row : GameplayValues()) {
    this->*row.home = row.kind == SettingKind::kBoolean
                          ? static_cast<int16_t>(row.defaultText == "1" ? -1 : 0)
                          : *drav::settings::ParseInteger(row.defaultText);
  }
}

const GameplayValue& GameplayValueOf(int16_t GameplayFields::*home) {
  for (const GameplayValue& row : GameplayValues()) {
    if (row.home == home) return row;
  }
  throw std::logic_error("no gameplay value row has this home");
}

const std::vector<ChoiceOption>& ChoiceOptions() {
  static const std::vector<ChoiceOption> table = BuildChoices();
  return table;
}

const ChoiceOption& ChoiceRow(Choice option) { return ChoiceOptions()[static_cast<std::size_t>(option)]; }

const ChoiceOption& ChoiceOptionOf(bool GameplayButtons::*state) {
  for (const ChoiceOption& row : ChoiceOptions()) {
    for (const ChoiceButton& button : row.buttons) {
      if (button.state != nullptr && button.state == state) return row;
    }
  }
  throw std::logic_error("no gameplay choice keeps its state here");
}

const ChoiceButton& ChoiceButtonOf(bool GameplayButtons::*state) {
  for (const ChoiceButton& button : ChoiceOptionOf(state).buttons) {
    if (button.state == state) return button;
  }
  throw std::logic_error("no gameplay choice keeps its state here");
}

std::string_view OnOffOption::DefaultText(std::string_view k) const {
  const bool on = storage == OnOffStorage::kFlag || k == On().control ? defaultOn : !defaultOn;
  return on ? "1" : "0";
}

const std::vector<OnOffOption>& OnOffOptions() {
  static const std::vector<OnOffOption> table = Build();
  return table;
}

const OnOffOption& OnOffRow(OnOff option) { return OnOffOptions()[static_cast<std::size_t>(option)]; }

}  // namespace drav::shell
