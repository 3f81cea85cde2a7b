#pragma once
// The duty room of a running career: the squadron's header, the player, and the roster of aces,
// pilots and observers in five columns over the room picture of the player's nation. It reads the
// campaign state and writes nothing.
//
// The hub opens it: construct, Preload(), show(); `back` fires when the player leaves it (the hub
// offers its duty-room entry again), `browseDossier` when he opens the dossier book over it. The
// squadron members browser opens over it from the room itself.

#include <functional>
#include <memory>

#include <QWidget>

#include "manager/shell/forms/PictureButton.h"

class QLabel;

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

class MembersBrowser;

class DutyRoom final : public QWidget {
 public:
  explicit DutyRoom(AppContext& ctx, QWidget* parent = nullptr);
  ~DutyRoom() override;

  // The header and the roster for the campaign date, and the nation's pictures.
  void Preload();
  forms::PictureButton* Button(const QString& name) const;

  std::function<void()> back, browseDossier;
  // The members browser while it is open over the room; null before.
  MembersBrowser* Members() const { return members_.get(); }

  QLabel *Banner, *MainBackground, *SquadronEmblem, *SquadronHeader, *PilotName, *CurrentStatus, *Squadron,
      *PilotDate;
  // The five columns: names, kills, status, notes, claims.
  QLabel* Columns[5];

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ClickSound();

  AppContext& ctx_;
  forms::PictureButtonSet buttons_;
  std::unique_ptr<MembersBrowser> members_;
};

}  // namespace drav::squadrons
