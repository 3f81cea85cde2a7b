#include "platform/media/VideoPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace drav::media {

int OpenStateOf(int mediaStatus) {
  switch (static_cast<QMediaPlayer::MediaStatus>(mediaStatus)) {
    case QMediaPlayer::LoadingMedia:
      return kMediaOpening;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
      return kMediaOpen;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::InvalidMedia:
      break;
  }
  return kOpenUndefined;
}

int PlayStateOf(int mediaStatus, int playbackState) {
  const auto status = static_cast<QMediaPlayer::MediaStatus>(mediaStatus);
  if (status == QMediaPlayer::EndOfMedia) return kMediaEnded;
  if (status == QMediaPlayer::NoMedia || status == QMediaPlayer::InvalidMedia) return kPlayUndefined;
  switch (static_cast<QMediaPlayer::PlaybackState>(playbackState)) {
    case QMediaPlayer::PlayingState:
      return status == QMediaPlayer::StalledMedia || status == QMediaPlayer::LoadingMedia ? kWaiting
                                                                                          : kPlaying;
    case QMediaPlayer::PausedState:
      return kPaused;
    case QMediaPlayer::StoppedState:
      break;
  }
  return kStopped;
}

VideoPlayer::VideoPlayer(QWidget* parent)
    : player_(std::make_unique<QMediaPlayer>()),
      audio_(std::make_unique<QAudioOutput>()),
      video_(new QVideoWidget(parent)) {
  video_->hide();
  player_->setAudioOutput(audio_.get());
  player_->setVideoOutput(video_);
}

VideoPlayer::~VideoPlayer() {
  player_->stop();
  player_->setVideoOutput(nullptr);
}

QWidget* VideoPlayer::Widget() const { return video_; }

void VideoPlayer::Open(const QString& file) {
  video_->show();
  video_->raise();
  if (!QFileInfo(file).isFile()) return;
  player_->setSource(QUrl::fromLocalFile(file));
  player_->play();
}

int VideoPlayer::Status() const {
  // A file that holds no stream is reported loaded by some back ends: it is no media.
  const QMediaPlayer::MediaStatus status = player_->mediaStatus();
  if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia && !player_->hasVideo() &&
      !player_->hasAudio())
    return QMediaPlayer::InvalidMedia;
  return status;
}

void VideoPlayer::Close() {
  player_->stop();
  player_->setSource(QUrl());
  video_->hide();
}

int VideoPlayer::OpenState() const { return OpenStateOf(Status()); }

int VideoPlayer::PlayState() const { return PlayStateOf(Status(), player_->playbackState()); }

void PreferOwnBackEnd() {
  // The program's own choice of media back end, unless the user made one: the one that needs no
  // further system plug-ins to open a file.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

}  // namespace drav::media
