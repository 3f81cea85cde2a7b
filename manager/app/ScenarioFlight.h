#pragma once
// The scenario screen's Fly as the program wires it: the launch over the scenario screen, with the
// campaign's period staging, weather, evaluation, dossier and dialogue box around it, and the host
// started on the scenario file through the hand-over the quick combat flies by.

#include <memory>

#include "manager/base/ToolProcess.h"
#include "manager/quickcombat/mission/HostFlight.h"
#include "manager/quickcombat/scenario/ScenarioLaunch.h"

namespace drav::forms {
class VRTBlankBackground;
class VRTLoadingScreen;
}  // namespace drav::forms

namespace drav::app {

class CampaignWiring;

class ScenarioFlight final : public scenario::ScenarioLaunchNeighbours, public quickcombat::HostFlightNeighbours {
 public:
  explicit ScenarioFlight(CampaignWiring& wiring);
  ~ScenarioFlight() override;

  // The screen's Fly; nothing without a loaded screen or the settings.
  scenario::ScenarioLaunchResult Fly();

  // --- ScenarioLaunchNeighbours
  void ShowLoading(bool shown) override;
  void ProcessEvents() override;
  void PokeSimulationSettings(const std::string& key, const std::string& line) override;
  void SetPeriod() override;
  void MenuMusicTimer(bool enabled) override;
  void WeatherRead() override;
  void MakeDynamicWeatherFile(const std::string& weatherChoice) override;
  void EstablishWeatherFileName() override;
  scenario::ScenarioFlightResult FlyScenario(const scenario::ScenarioVars& vars) override;
  void CheckHistoricalDates() override;
  void ClearCampaignStarted() override;
  void CMSaveSettings() override;
  void ShowDialogue(const std::string& heading, const std::string& text, const std::string& photo) override;

  // --- HostFlightNeighbours
  bool AfterHostFiles() override;
  void HostEnded() override;
  void ShowBackdrop(bool shown) override;
  bool Evaluate() override;
  bool SaveDossier() override;

 private:
  CampaignWiring& w_;
  missiongen::ProcessToolRunner runner_;
  std::unique_ptr<forms::VRTLoadingScreen> loading_;
  std::unique_ptr<forms::VRTBlankBackground> backdrop_;
};

}  // namespace drav::app
