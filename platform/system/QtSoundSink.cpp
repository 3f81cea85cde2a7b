#include "platform/system/QtSoundSink.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace drav::sys {

namespace {

// A synchronous sound never holds the program longer than this, whatever the output does.
constexpr int kSyncLimitMs = 30000;

}  // namespace

QtSoundSink::QtSoundSink() : effect_(std::make_unique<QSoundEffect>()) {}

QtSoundSink::~QtSoundSink() = default;

bool QtSoundSink::Play(const std::string& path, PlayMode mode) {
  if (mode == PlayMode::kAsyncNoStop && IsPlaying()) return false;
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) return false;
  effect_->stop();
  effect_->setSource(QUrl::fromLocalFile(file));
  effect_->setLoopCount(mode == PlayMode::kAsyncLoop ? QSoundEffect::Infinite : 1);
  effect_->play();
  if (mode != PlayMode::kSync) return effect_->status() != QSoundEffect::Error;

  // Waits for the end of the sound (or its failure to load) with the user interface alive.
  QEventLoop wait;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  const auto check = [this, &wait] {
    const auto status = effect_->status();
    if (status == QSoundEffect::Error || (status == QSoundEffect::Ready && !effect_->isPlaying()))
      wait.quit();
  };
  QObject::connect(effect_.get(), &QSoundEffect::statusChanged, &wait, check);
  QObject::connect(effect_.get(), &QSoundEffect::playingChanged, &wait, check);
  limit.start(kSyncLimitMs);
  if (effect_->status() != QSoundEffect::Error) wait.exec();
  // A sound still loading when the wait ends was never heard: only one that loaded was played.
  const bool played = effect_->status() == QSoundEffect::Ready;
  effect_->stop();
  return played;
}

void QtSoundSink::Stop() { effect_->stop(); }

bool QtSoundSink::IsPlaying() const { return effect_->isPlaying(); }

}  // namespace drav::sys
