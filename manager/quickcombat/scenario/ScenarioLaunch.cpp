#include "manager/quickcombat/scenario/ScenarioLaunch.h"

#include <QLabel>

#include "manager/quickcombat/QuickCombatList.h"
#include "manager/quickcombat/scenario/MissionFilePoke.h"
#include "manager/quickcombat/scenario/ScenarioText.h"
#include "manager/quickcombat/scenario/VRTPeriodSet.h"
#include "manager/records/NoticePhoto.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/runtime/Convert.h"

namespace drav::scenario {

using dialogs::DialogKind;
using runtime::TryCInt;

namespace {

constexpr int16_t kTrue = -1;
constexpr const char* kDynamicWeather = "VRTDynamicMissionWeather.xml";

std::string SimulationLine(const std::string& key, const std::string& value) {
  return std::string(16, ' ') + key + "=\"" + value + "\"";
}

// The refusal of a scenario that cannot be flown, or nullptr.
const char* Refusal(const VRTPeriodSet& s) {
  if (s.MissionList->Text() == "No Scenarios Available for this Pilot Nation!")
    return "There are no custom missions in \\Scenarios\\'Nation' Folder for this Nation!";
  if (s.ScenarioValid == 0) return "This is not a valid DRAV Mission! - This mission cannot be run!";
  if (s.ScenarioCraftInvalid == kTrue)
    return "Invalid Player Aircraft in this mission! - This mission cannot be run!";
  return nullptr;
}

class Launch {
 public:
  Launch(AppContext& ctx, VRTPeriodSet& s, const ScenarioVars& vars, ScenarioLaunchNeighbours& program)
      : ctx_(ctx), qc_(s.State()), s_(s), vars_(vars), program_(program) {}

  ScenarioLaunchResult Run() {
    qc_.weather.DefaultPrecipAnimations();
    world::PlannedTargetHandOver(qc_.world).Position({}, {});
    if (const char* refusal = Refusal(s_)) {
      forms::ShellSounds(ctx_, qc_.screen).Click("button2.wav");
      ctx_.dialogs->ShowMessage(DialogKind::kMessage, refusal);
      s_.activateWindow();
      return ScenarioLaunchResult::kRefused;
    }
    program_.ShowLoading(true);
    program_.ProcessEvents();
    forms::ShellSounds(ctx_, qc_.screen).Click();
    qc_.startup.MarkDialogueDone();
    qc_.entry.MarkScenarioLaunched();
    // The scenario flies at its own date; the pilot's comes back after the flight.
    ctx_.shell.SetCampaignDate(TryCInt(s_.Year->Text()).value_or(ctx_.shell.Shell().GCampaignYear),
                               TryCInt(s_.Month->Text()).value_or(ctx_.shell.Shell().GCampaignMonth),
                               TryCInt(s_.Day->Text()).value_or(ctx_.shell.Shell().GCampaignDay));
    for (const char* key : {"ALLIED_INCURSION_RANGE_met", "AXIS_INCURSION_RANGE_met"})
      program_.PokeSimulationSettings(key, SimulationLine(key, "-1"));
    if (const auto season = SeasonOfMonth(ctx_.shell.Shell().GCampaignMonth))
      qc_.screen.ChooseSeason(*season);
    s_.Picture2->show();
    s_.Picture2->raise();
    program_.ProcessEvents();
    program_.SetPeriod();
    program_.MenuMusicTimer(false);
    program_.WeatherRead();
    if (qc_.screen.Screen().GWeatherChoice.empty()) qc_.screen.ChooseAutoWeather();
    ChooseWeather();

    if (ctx_.shell.Shell().GCriticalFileError == kTrue) return LeaveScreen();
    program_.PokeSimulationSettings("flyForPlayer", SimulationLine("flyForPlayer", "n"));
    qc_.pilot.SetFlightFlown(true);
    const ScenarioFlightResult flown = program_.FlyScenario(vars_);
    // Whatever became of the flight, the scenario keeps its own weather.
    RestoreWeather();
    switch (flown) {
      case ScenarioFlightResult::kStopped:
        qc_.pilot.SetFlightFlown(false);
        return LeaveScreen();
      case ScenarioFlightResult::kHostFailed:
        program_.ShowLoading(false);
        s_.Button("Exits")->SetOffered(true);
        s_.Picture2->hide();
        return ScenarioLaunchResult::kHostFailed;
      case ScenarioFlightResult::kNotJudged:
      case ScenarioFlightResult::kReturned:
        break;
    }
    if (qc_.squadron.Squadron().GPlayerDied == kTrue || qc_.squadron.Squadron().GPlayerCaptured == kTrue)
      return CareerOver();
    s_.Picture2->hide();
    program_.ProcessEvents();
    const std::string entry = s_.WeatherList->Text();
    qc_.screen.ChooseWeather(entry != "Default Scenario Weather" &&
                                     entry.find(" Weather") == std::string::npos && !entry.empty()
                                 ? "JDX_" + entry + ".xml"
                                 : std::string());
    program_.CheckHistoricalDates();
    if (ctx_.shell.Shell().GWarEnded == kTrue) {
      s_.Exits_Click();
      return ScenarioLaunchResult::kLeftScreen;
    }
    return ScenarioLaunchResult::kReturned;
  }

 private:
  // The flight's weather from the list and the scenario's own: a category is generated into the
  // dynamic weather file, which the scenario then names; a weather file of the list is named as it
  // stands; the default keeps the scenario's own.
  void ChooseWeather() {
    if (s_.ScenarioWeatherFile.empty()) return;
    const std::string entry = s_.WeatherList->Text();
    const bool scenarioDefault = entry == "Default Scenario Weather";
    if (scenarioDefault && s_.ScenarioWeatherFile == kDynamicWeather) {
      qc_.screen.ChooseAutoWeather();
      program_.MakeDynamicWeatherFile(qc_.screen.Screen().GWeatherChoice);
      Poke(kDynamicWeather);
    } else if (scenarioDefault) {
      qc_.screen.ChooseWeather(s_.ScenarioWeatherFile);
      program_.EstablishWeatherFileName();
    } else if (entry.find(" Weather") != std::string::npos) {
      qc_.screen.ChooseWeather(entry);
      program_.MakeDynamicWeatherFile(qc_.screen.Screen().GWeatherChoice);
      Poke(kDynamicWeather);
    } else {
      qc_.screen.ChooseWeather("JDX_" + entry + ".xml");
      program_.EstablishWeatherFileName();
      Poke(qc_.screen.Screen().GWeatherChoice);
    }
  }
  void Poke(const std::string& value) {
    s_.Poke_Mission_File(kWeatherKeyStart, kWeatherKeyEnd, value);
    poked_ = true;
  }
  void RestoreWeather() {
    if (!poked_ || s_.ScenarioWeatherFile.empty()) return;
    s_.Poke_Mission_File(kWeatherKeyStart, kWeatherKeyEnd, s_.ScenarioWeatherFile);
    poked_ = false;
  }
  ScenarioLaunchResult LeaveScreen() {
    RestoreWeather();
    program_.ShowLoading(false);
    s_.Exits_Click();
    return ScenarioLaunchResult::kLeftScreen;
  }
  ScenarioLaunchResult CareerOver() {
    qc_.squadron.CloseCareer();
    program_.ClearCampaignStarted();
    program_.CMSaveSettings();
    forms::ShellSounds(ctx_, qc_.screen).PlayLoopSoundX("DefeatMusic1.wav");
    const std::string photo =
        records::PickExistingPhoto(ctx_, ctx_.shell.Shell().GPlayerNation, "Killed", 10);
    DialogueHeadingHandOver(ctx_.shell)
        .Set(ctx_.shell.Shell().GPlayerNation == "Germany" ? "INFORMATIONEN" : "INFORMATION");
    program_.ShowDialogue(ctx_.shell.Shell().GDialogueText,
                          "Your pilot has died or has been captured - Select or Enlist a new pilot!", photo);
    s_.Exits_Click();
    return ScenarioLaunchResult::kLeftScreen;
  }

  AppContext& ctx_;
  const quickcombat::QuickCombatState& qc_;
  VRTPeriodSet& s_;
  const ScenarioVars& vars_;
  ScenarioLaunchNeighbours& program_;
  bool poked_ = false;
};

}  // namespace

ScenarioLaunchResult Accept_Click(AppContext& ctx, VRTPeriodSet& screen, const ScenarioVars& vars,
                                  ScenarioLaunchNeighbours& program) {
  return Launch(ctx, screen, vars, program).Run();
}

}  // namespace drav::scenario
