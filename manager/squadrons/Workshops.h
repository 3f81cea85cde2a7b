#pragma once
// The workshops of a running career: the squadron's machines by type with their profiles (the
// slots' machines, then the types its aces fly), the machines in repair with their days left, the
// machines on order and the allocation list of aircraft to airmen on a hangar board. A click on a
// profile opens that type's data sheet.
//
// The hub opens it: construct, Load(), show(); `closed` fires when the player leaves, and the hub
// then runs the squadron's craft-assignment re-check, which takes the changed allocations over.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/PictureButton.h"
#include "manager/shell/forms/ReleasedWhileHidden.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/squadrons/AircraftAllocation.h"

class QLabel;

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

class Workshops final : public forms::ReleasedWhileHidden<QWidget> {
 public:
  // `closed` (required: an empty one throws std::logic_error) runs when the player leaves. `screen`:
  // the screens' layout and sound state it lays out and clicks with; `squadron` and `pilot`: the
  // squadron state it shows and whose allocations it changes, and the career the allocation keeps.
  Workshops(AppContext& ctx, ScreenVars& screen, SquadronStateVars& squadron, PilotVars& pilot,
            std::function<void()> closed, QWidget* parent = nullptr);

  void Load();
  forms::PictureButton* Button(const QString& name) const;
  // The allocation row of each label pair, in list order.
  const std::vector<AllocationRow>& Rows() const { return rows_; }
  QLabel* AircraftLabel(std::size_t row) const { return aircraft_.at(row); }

  // The explanation of the screen comes with the first three openings: `explain` (the settings store's
  // count) says whether this opening is one of them; the screen's own count until then.
  void UsePromptCount(std::function<bool()> explain) { explain_ = std::move(explain); }

  // The data sheet of a nation's aircraft, shown without blocking the screen; without it (the
  // program's case) the screen opens its own sheet.
  std::function<void(const std::string& nation, const std::string& model)> showAircraftSheet;

  QLabel *Banner, *Heading, *SquadronEmblem, *RepairList, *OrdersText, *Note;
  static constexpr int kProfiles = 10;
  QLabel *CraftIcons[kProfiles], *CraftNames[kProfiles];
  QWidget* CraftHighlights[kProfiles];

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> closed_;
  void ShowInventory();
  bool ShowType(int& p, const std::string& model, const std::string& caption);
  void ShowAllocations();
  void ShowAircraftSheet(const std::string& model);
  void ClickSound();
  void Explain();

  AppContext& ctx_;
  ScreenVars& screen_;
  SquadronStateVars& squadron_;
  AircraftAllocation allocation_;
  forms::PictureButtonSet buttons_;
  std::vector<AllocationRow> rows_;
  std::vector<QLabel*> pilots_, aircraft_;
  std::array<std::string, kProfiles> models_{};
  int16_t ownPrompts_ = 0;
  std::function<bool()> explain_;
  QPointer<QWidget> sheet_;
};

}  // namespace drav::squadrons
