#pragma once
// The dossier book as the program wires it: the settings store's campaign keys, the period
// staging and the campaign dialogue box. What belongs to the campaign's own screens (the previous
// campaign's flags, the day's refresh, the dynamic weather) comes in through hooks.

#include <functional>
#include <memory>
#include <string>

#include "manager/pilots/DossierPages.h"
#include "manager/pilots/PilotRoster.h"

class QWidget;

namespace drav {
struct AppContext;
}

namespace drav::forms {
class MenuActions;
}
namespace drav::shell {
class WorkshopSettings;
}

namespace drav::pilots {
class DossierBook;
}

namespace drav::app {

class PilotsWiring final : public pilots::RosterNeighbours {
 public:
  // `menu`'s Campaign entry takes a pilot the finder deployed by itself into the campaign.
  PilotsWiring(AppContext& ctx, shell::WorkshopSettings& settings, forms::MenuActions& menu, QWidget* parent);
  ~PilotsWiring() override;

  // Opens the book in "select" mode over `menu`, which it hides; Main brings the menu back.
  void ShowBook(QWidget* menu);
  // Opens the active pilot's book over the campaign screen `hub` at `spread`; Back brings the hub
  // back.
  void ShowBookAt(pilots::Spread spread, QWidget* hub);
  pilots::DossierBook* Book() const { return book_.get(); }

  // Hooks the campaign's subsystems fill; empty ones do nothing.
  std::function<bool()> flightAwaitsEvaluation;
  std::function<void()> resetPreviousCampaign, weatherResetNow, stagePeriod, dataRefresh, qcCraftSetup,
      startEnlistment;
  std::function<void(const std::string&)> saveNationSettings;

  // --- RosterNeighbours
  void StartEnlistment() override;
  void SaveCampaignSettings(bool started) override;
  bool FlightAwaitsEvaluation() override { return flightAwaitsEvaluation && flightAwaitsEvaluation(); }
  void ResetPreviousCampaign() override;
  void WeatherResetNow() override { Fire(weatherResetNow); }
  void SaveNationSettings(const std::string& nation) override {
    if (saveNationSettings) saveNationSettings(nation);
  }
  void StagePeriod() override { Fire(stagePeriod); }
  void DataRefresh() override { Fire(dataRefresh); }
  void QCCraftSetup() override { Fire(qcCraftSetup); }
  void ShowDialogue(const std::string& heading, const std::string& text, const std::string& photo) override;
  void EnterCampaign() override;

 private:
  void OpenBook(QWidget* under);
  static void Fire(const std::function<void()>& f) {
    if (f) f();
  }

  AppContext& ctx_;
  shell::WorkshopSettings& settings_;
  forms::MenuActions& menu_;
  QWidget* parent_;
  std::unique_ptr<pilots::DossierBook> book_;
};

}  // namespace drav::app
