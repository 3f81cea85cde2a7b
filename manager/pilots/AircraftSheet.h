#pragma once
// The aircraft data sheet's view: the profile picture with the paper panel of figures on its left
// and the exit button in its top right corner. Everything it does goes to AircraftSheetLogic; it
// closes when the logic has closed.

#include <QDialog>

#include "manager/pilots/AircraftSheetLogic.h"
#include "manager/shell/forms/ReleasedWhileHidden.h"

class QLabel;
class QTimer;

namespace drav::pilots {

class AircraftSheet final : public forms::ReleasedWhileHidden<QDialog> {
 public:
  // The screens' and the squadron state go to the logic.
  AircraftSheet(AppContext& ctx, ScreenVars& screen, const SquadronStateVars& squadron,
                AircraftSheetClosing closing, QWidget* parent = nullptr);

  // Show_Aircraft_Stats: fills the sheet (the caller then shows it, modally or not).
  void ShowAircraftStats(const std::string& nation, const std::string& craft,
                         const std::string& reader = std::string());
  AircraftSheetLogic& Logic() { return logic_; }

  QLabel* Frame = nullptr;
  QLabel* AircraftSnapshot = nullptr;
  QLabel* PaperBacking = nullptr;
  QLabel* AircraftName = nullptr;
  QLabel* AircraftStats = nullptr;
  QLabel* Crew = nullptr;
  QLabel* MaxSpeed = nullptr;
  QLabel* MaxAlt = nullptr;
  QLabel* MaxRange = nullptr;
  QLabel* Powerplant = nullptr;
  QLabel* Arms = nullptr;
  QLabel* General = nullptr;
  QLabel* ExitsButton = nullptr;
  QLabel* Exits = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Sync();

  AppContext& ctx_;
  AircraftSheetLogic logic_;
};

}  // namespace drav::pilots
