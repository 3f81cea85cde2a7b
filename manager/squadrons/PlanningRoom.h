#pragma once
// The flight planning room of a running career: a row for each aircraft of the player's flight (the
// player, his personal wingman, the members) with its crew, aircraft, loadout, fuel, ammunition and
// range, the formation on the chalk board and the incendiary rounds. The values it changes are
// those the flight is written with.
//
// The hub opens it: construct, Load(), show(); `back` fires when the player leaves it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "manager/campaign/CampaignVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/forms/PictureButton.h"
#include "manager/shell/forms/ReleasedWhileHidden.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/squadrons/PlanningLoadouts.h"

class QLabel;

namespace drav {
struct AppContext;
}

namespace drav::shell {
class WorkshopSettings;
}

namespace drav::squadrons {

// A fuel load stepped by 5 within 5 to 100 percent, an ammunition load within 20 to 100.
int StepFuel(int percent, int by);
int StepAmmo(int percent, int by);
// Miles on a fuel load: the type's range times the load, to the nearest mile (halves to even).
int RangeOnFuel(double rangeMiles, int fuelPercent);
// The formation after `current` in the board's cycle; an unknown name stays.
std::string NextFormation(const std::string& current);

// What the room keeps between its openings besides the program-wide variables: the personal
// wingman's fuel and ammunition, and whether the flight has had the player's loadout given to the
// aircraft without one since the hub's load (the hub's load clears it).
struct FlightPlanning {
  int16_t wingmanFuelPct = 100, wingmanAmmoPct = 100;
  bool loadoutsDefaulted = false;
};

// What the room works with besides the settings and its own planning, filled by its maker: the
// structs whose operations take the player's plan (the career's fuel and ammunition, the roster's
// members' loads, the planner's loadouts, the clock's incendiary choice, the squadron state's
// equipment flags that the loadout summary sets), which it also reads (the mission, the flight's
// members and machines, the recommended loadout), and the screens' layout and sound state. The
// shell's state it reaches through the context.
struct PlanningState {
  SquadronStateVars& squadron;
  PilotVars& pilot;
  RosterVars& roster;
  planner::PlannerVars& planner;
  campaign::CampaignVars& campaign;
  ScreenVars& screen;
};

class PlanningRoom final : public forms::ReleasedWhileHidden<QWidget> {
 public:
  PlanningRoom(AppContext& ctx, const PlanningState& state, shell::WorkshopSettings& settings,
               FlightPlanning& planning, QWidget* parent = nullptr);

  static constexpr int kRows = 14;

  void Load();
  // Row buttons are named with their row: "FuelUp0", "LoadoutChange3".
  forms::PictureButton* Button(const QString& name) const;
  // The rows the flight fills (the others are hidden).
  int RowsShown() const { return static_cast<int>(rows_.size()); }

  std::function<void()> back;
  // The player's loadout, ammunition, fuel and range line for the briefing, after each change of
  // the player's loadout, fuel or ammunition.
  std::function<void(const std::string&)> summaryChanged;

  QLabel *Banner, *Formation, *FormationType, *RecommendedLoadout, *Heading;
  std::array<QLabel*, kRows> Crew{}, Aircraft{}, Loadout{}, Fuel{}, Ammo{}, Range{};

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class RowKind { kPlayer, kWingman, kMember };
  struct Row {
    RowKind kind = RowKind::kPlayer;
    std::size_t member = 0;  // 1-based position in the player's flight
    LoadoutTable table;
    RowLoadout loadout;
  };

  void DisplayFlightData();
  void ShowRow(int r);
  int16_t FuelOf(const Row& row) const;
  int16_t AmmoOf(const Row& row) const;
  int16_t LoadoutOf(const Row& row) const;
  // The row's planned loads, kept by their owners.
  void SetFuelOf(const Row& row, int16_t pct);
  void SetAmmoOf(const Row& row, int16_t pct);
  void SetLoadoutOf(const Row& row, int16_t loadout);
  void StepFuelOf(int r, int by);
  void StepAmmoOf(int r, int by);
  void StepLoadout(int r);
  void Summary();
  void ShowFormation();
  void ShowIncendiary();
  void ClickSound();

  AppContext& ctx_;
  const PlanningState s_;
  shell::WorkshopSettings& settings_;
  FlightPlanning& planning_;
  forms::PictureButtonSet buttons_;
  std::vector<Row> rows_;
};

}  // namespace drav::squadrons
