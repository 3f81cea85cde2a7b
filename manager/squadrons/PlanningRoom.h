#pragma once
// The flight planning room of a running career: the player's flight with its aircraft, fuel,
// ammunition, crew and range, the formation on the chalk board and the incendiary rounds. The
// values it changes are those the flight is written with.
//
// The hub opens it: construct, Load(), show(); `back` fires when the player leaves it.

#include <functional>
#include <string>

#include <QWidget>

#include "manager/shell/forms/PictureButton.h"

class QLabel;

namespace drav {
struct AppContext;
}

namespace drav::shell {
struct SettingsVars;
}

namespace drav::squadrons {

// A fuel load stepped by 5 within 5 to 100 percent, an ammunition load within 20 to 100.
int StepFuel(int percent, int by);
int StepAmmo(int percent, int by);
// Miles on a fuel load: the type's range times the load, to the nearest mile (halves to even).
int RangeOnFuel(double rangeMiles, int fuelPercent);
// The formation after `current` in the board's cycle; an unknown name stays.
std::string NextFormation(const std::string& current);

class PlanningRoom final : public QWidget {
 public:
  PlanningRoom(AppContext& ctx, shell::SettingsVars& settings, QWidget* parent = nullptr);

  void Load();
  forms::PictureButton* Button(const QString& name) const;

  std::function<void()> back;

  QLabel *Banner, *Formation, *FormationType, *RecommendedLoadout, *Heading;
  QLabel *Aircraft, *Fuel, *Ammo, *Crew, *Range;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowPlayerRow();
  void ShowFormation();
  void ShowIncendiary();
  void ClickSound();

  AppContext& ctx_;
  shell::SettingsVars& settings_;
  forms::PictureButtonSet buttons_;
};

}  // namespace drav::squadrons
