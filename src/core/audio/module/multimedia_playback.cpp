#include "core/audio/module/multimedia_playback.h"

#include "core/audio/alert_sound_player.h"
#include "core/utils/time_source.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

using kivo::KivoTimer;
using kivo::TimeSource;

// A player and its output, stopped by its deadline, by stop() or by a playback error.
class QtAlertPlayback final : public kivo::AlertPlayback {
public:
  QtAlertPlayback(TimeSource& time, const QString& path, bool loop, std::chrono::milliseconds limit)
      : m_output(std::make_unique<QAudioOutput>()), m_player(std::make_unique<QMediaPlayer>()) {
    m_output->setVolume(1.0f);
    m_player->setAudioOutput(m_output.get());
    m_player->setLoops(loop ? QMediaPlayer::Infinite : 1);
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(), [this] { finish(); });
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(), [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) finish();
    });
    m_deadline = time.createTimer(false, [this] { finish(); });
    m_deadline->start(limit);
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
  }
  ~QtAlertPlayback() override { stop(); }

  bool failedAtOnce() const { return m_player->error() != QMediaPlayer::NoError; }

  void stop() override {
    if (m_stopped) return;
    m_stopped = true;
    m_deadline.reset();
    m_player->stop();
  }
  void setOnFinished(std::function<void()> onFinished) override { m_onFinished = std::move(onFinished); }

private:
  void finish() {
    if (m_stopped) return;
    stop();
    if (auto callback = std::exchange(m_onFinished, nullptr)) callback();
  }

  std::unique_ptr<QAudioOutput> m_output;
  std::unique_ptr<QMediaPlayer> m_player;
  std::unique_ptr<KivoTimer> m_deadline;
  std::function<void()> m_onFinished;
  bool m_stopped = false;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) kivo::AlertPlayback* kivo_multimedia_start(
    TimeSource* time, const QString* path, bool loop, std::int64_t limitMs) {
  if (!time || !path) return nullptr;
  if (QMediaDevices::audioOutputs().isEmpty() || !QFileInfo(*path).isFile()) return nullptr;
  auto playback = std::make_unique<QtAlertPlayback>(*time, *path, loop, std::chrono::milliseconds(limitMs));
  if (playback->failedAtOnce()) return nullptr;
  return playback.release();
}

// The signature the application resolves the entry with.
static_assert(std::is_same_v<decltype(&kivo_multimedia_start), KivoMultimediaStartFn>);
