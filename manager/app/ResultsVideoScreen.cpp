#include "manager/app/ResultsVideoScreen.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/media/VideoPlayer.h"

namespace drav::app {

ResultsVideoScreen::ResultsVideoScreen(AppContext& ctx, QWidget& hub) : ctx_(ctx), hub_(hub) {
  cover_ = std::make_unique<QWidget>(&hub_);
  cover_->setObjectName("ResultsVideoCover");
  cover_->setAutoFillBackground(true);
  QPalette black = cover_->palette();
  black.setColor(QPalette::Window, Qt::black);
  cover_->setPalette(black);
  cover_->hide();
  player_ = std::make_unique<media::VideoPlayer>(cover_.get());
  deadMsg_ = new QLabel(QString::fromUtf8(kDiedInCombat), cover_.get());
  deadMsg_->setObjectName("DeadMsg");
  deadMsg_->setStyleSheet("color: rgb(225, 199, 128); font-size: 20px;");
  deadMsg_->setAlignment(Qt::AlignCenter);
  deadMsg_->hide();
}

// The player goes before the cover it lives on.
ResultsVideoScreen::~ResultsVideoScreen() { player_.reset(); }

void ResultsVideoScreen::PlayIntro() {
  intro_ = true;
  evaluation::WatchResultsVideo(ctx_, WholeState::Of(ctx_), *this, false);
  intro_ = false;
}

bool ResultsVideoScreen::Start() {
  started_ = false;
  if (intro_)
    install::Play_Video(ctx_, WholeState::Of(ctx_), *this);
  else
    install::Play_Results_Video(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_), WholeState::Of(ctx_), *this,
                                *this);
  return started_ && WholeState::Of(ctx_).Installation().GVideoMissing != -1;
}

void ResultsVideoScreen::SetUrl(const std::string& path) {
  const auto real = ctx_.files.RealPath(path);
  player_->Open(QString::fromStdString(real ? real.value.string() : path));
  started_ = true;
}

void ResultsVideoScreen::SetPointer(int style) {
  hub_.setCursor(style == kPointerHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
}

void ResultsVideoScreen::PlayLoopSoundX(const std::string& fileName) {
  forms::ShellSounds(ctx_, WholeState::Of(ctx_)).PlayLoopSoundX(fileName);
}

void ResultsVideoScreen::Show(bool died) {
  cover_->setGeometry(hub_.rect());
  player_->Widget()->setGeometry(cover_->rect());
  deadMsg_->setGeometry(0, cover_->height() - 60, cover_->width(), 40);
  deadMsg_->setVisible(died);
  deadMsg_->raise();
  cover_->show();
  cover_->raise();
  hub_.show();
}

// The hub's timers and the player's own events run meanwhile.
void ResultsVideoScreen::Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

evaluation::ResultsVideoPlayer::Key ResultsVideoScreen::PressedKey() {
  if (!ctx_.keys) return Key::kNone;
  if (ctx_.keys->DownOrPressed(sys::Key::kSpace)) return Key::kSpace;
  if (ctx_.keys->DownOrPressed(sys::Key::kEscape)) return Key::kEscape;
  return Key::kNone;
}

int ResultsVideoScreen::OpenState() { return player_->OpenState(); }

int ResultsVideoScreen::PlayState() { return player_->PlayState(); }

void ResultsVideoScreen::Close() {
  player_->Close();
  deadMsg_->hide();
  cover_->hide();
  QApplication::processEvents();
}

}  // namespace drav::app
