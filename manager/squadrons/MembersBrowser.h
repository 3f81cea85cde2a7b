#pragma once
// The squadron members browser: one record card per member, the aces first, then the pilots, then
// the observers of two-seater and home-defence squadrons, paged with two arrows that stop at both
// ends. It opens over the duty room; `closed` fires when it is left.

#include <functional>
#include <string>

#include <QWidget>

#include "manager/shell/forms/PictureButton.h"

class QLabel;

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

// What one card shows.
struct MemberCard {
  std::string rank, firstName, lastName, claims, kills, bio, missions, hours, enlisted, birthPlace;
};

// Number of cards: aces, pilots and, where the squadron carries them, observers.
int MemberCount(const AppContext& ctx);
// Card `member` (1-based); an ace's victories are counted to the campaign date.
MemberCard CardOf(AppContext& ctx, int member);

class MembersBrowser final : public QWidget {
 public:
  explicit MembersBrowser(AppContext& ctx, QWidget* parent = nullptr);

  void Load();
  forms::PictureButton* Button(const QString& name) const;
  int Member() const { return member_; }

  std::function<void()> closed;

  QLabel *Heading, *Banner, *MainDesktop, *PilotPhoto, *AIPilotNum;
  QLabel *AIRank, *AIFirstName, *AILastName, *AITotalClaims, *AIConfirmedKills, *AIBio, *AIMissionsFlown,
      *AIFlyingHours, *AIDOE, *AIPOB;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Show();
  void Page(int by);

  AppContext& ctx_;
  forms::PictureButtonSet buttons_;
  int member_ = 1;
};

}  // namespace drav::squadrons
