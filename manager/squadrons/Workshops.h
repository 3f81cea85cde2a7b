#pragma once
// The workshops of a running career: the squadron's machines by type with their profiles, the
// repair list and the allocation list of aircraft to airmen on a hangar board.
//
// The hub opens it: construct, Load(), show(); `closed` fires when the player leaves, and the hub
// then runs the squadron's craft-assignment re-check, which takes the changed allocations over.

#include <functional>
#include <vector>

#include <QWidget>

#include "manager/shell/forms/PictureButton.h"
#include "manager/squadrons/AircraftAllocation.h"

class QLabel;

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

class Workshops final : public QWidget {
 public:
  explicit Workshops(AppContext& ctx, QWidget* parent = nullptr);

  void Load();
  forms::PictureButton* Button(const QString& name) const;
  // The allocation row of each label pair, in list order.
  const std::vector<AllocationRow>& Rows() const { return rows_; }
  QLabel* AircraftLabel(std::size_t row) const { return aircraft_.at(row); }

  std::function<void()> closed;

  QLabel *Banner, *SquadronEmblem, *RepairList;
  static constexpr int kProfiles = 3;
  QLabel *CraftIcons[kProfiles], *CraftNames[kProfiles];

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowInventory();
  void ShowAllocations();
  void ClickSound();

  AppContext& ctx_;
  AircraftAllocation allocation_;
  forms::PictureButtonSet buttons_;
  std::vector<AllocationRow> rows_;
  std::vector<QLabel*> pilots_, aircraft_;
};

}  // namespace drav::squadrons
