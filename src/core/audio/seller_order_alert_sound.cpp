#include "core/audio/seller_order_alert_sound.h"

#include "core/audio/alert_sound_player.h"
#include "core/audio/qt_alert_sound_player.h"
#include "core/platform/app_paths.h"
#include "core/platform/engine_binding.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace kivo {

SellerOrderAlertSound& SellerOrderAlertSound::instance() {
  static SellerOrderAlertSound alarm;
  return alarm;
}

SellerOrderAlertSound::SellerOrderAlertSound(SellerOrderAlertSoundOptions options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_time(m_options.timeSource ? m_options.timeSource : &TimeSource::system()) {
  if (!m_options.player) m_options.player = std::make_shared<QtAlertSoundPlayer>(m_time);
  if (!m_options.bundledNewOrderSound) m_options.bundledNewOrderSound = &ensureBundledKivoNewOrderSoundFile;
}

SellerOrderAlertSound::~SellerOrderAlertSound() {
  ++m_generation;
  stopCurrentPlayback();
}

bool SellerOrderAlertSound::isPlaying() const {
  return m_playback != nullptr || (m_fallbackTimer && m_fallbackTimer->isActive());
}

std::optional<QString> SellerOrderAlertSound::customConfiguredSoundPath() const {
  Preferences& store = m_options.preferences ? *m_options.preferences : Preferences::instance();
  const QString path = store.getString(kCustomSoundPathKey).value_or(QString()).trimmed();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

QCoro::Task<void> SellerOrderAlertSound::playNewOrderAlert() {
  stopCurrentPlayback();
  const int generation = ++m_generation;
  QPointer<SellerOrderAlertSound> self(this);
  const bool custom = co_await startCustomLoop(generation);
  // Superseded while starting: the later request (or stop) owns the timers now.
  if (!self || generation != m_generation) co_return;
  if (custom) {
    scheduleStop(generation);
  } else {
    startFallbackLoop(generation);
  }
}

QCoro::Task<void> SellerOrderAlertSound::stop() {
  ++m_generation;
  stopCurrentPlayback();
  co_return;
}

QCoro::Task<bool> SellerOrderAlertSound::playCustomSoundOnce() {
  const std::optional<QString> path = customConfiguredSoundPath();
  if (!path) co_return false;
  std::shared_ptr<AlertSoundPlayer> player = m_options.player;
  const std::shared_ptr<AlertPlayback> playback = co_await player->startOnce(*path);
  co_return playback != nullptr;  // not kept: the alarm's stop() leaves a trial play alone
}

QCoro::Task<bool> SellerOrderAlertSound::startCustomLoop(int generation) {
  const std::optional<QString> path = customConfiguredSoundPath();
  if (!path) co_return false;
  QPointer<SellerOrderAlertSound> self(this);
  std::shared_ptr<AlertSoundPlayer> player = m_options.player;
  const std::shared_ptr<AlertPlayback> playback = co_await player->startLoop(*path, kAlarmDuration);
  if (!playback) co_return false;
  if (!self || generation != m_generation) {
    playback->stop();  // superseded while starting: no sound may continue
    co_return false;
  }
  adoptPlayback(playback);
  co_return true;
}

void SellerOrderAlertSound::startFallbackLoop(int generation) {
  startFallbackPlayback(generation);  // runs on by itself; the stop timer bounds it
  scheduleStop(generation);
}

QCoro::Task<void> SellerOrderAlertSound::startFallbackPlayback(int generation) {
  QPointer<SellerOrderAlertSound> self(this);
  std::shared_ptr<AlertSoundPlayer> player = m_options.player;
  std::shared_ptr<AlertPlayback> playback;
  if (const std::optional<QString> bundled = m_options.bundledNewOrderSound()) {
    playback = co_await player->startLoop(*bundled, kAlarmDuration);
    if (!self) {
      if (playback) playback->stop();
      co_return;
    }
  }
  // The melody needs no file or decoder, so it still plays when the built-in sound cannot.
  if (!playback && generation == m_generation) {
    playback = co_await player->startBeepLoop(kAlarmDuration);
    if (!self) {
      if (playback) playback->stop();
      co_return;
    }
  }
  const bool current = generation == m_generation;
  if (playback && current) {
    adoptPlayback(playback);
  } else if (playback) {
    playback->stop();
  } else if (current) {
    player->playSystemAlert();
    m_fallbackTimer = m_time->createTimer(true, [self, player, generation] {
      if (self && generation == self->m_generation) player->playSystemAlert();
    });
    m_fallbackTimer->start(kSystemAlertInterval);
  }
}

void SellerOrderAlertSound::adoptPlayback(const std::shared_ptr<AlertPlayback>& playback) {
  m_playback = playback;
  QPointer<SellerOrderAlertSound> self(this);
  std::weak_ptr<AlertPlayback> weak = playback;
  playback->setOnFinished([self, weak] {
    if (!self) return;
    if (const auto ended = weak.lock(); ended && ended == self->m_playback) self->m_playback.reset();
  });
}

void SellerOrderAlertSound::scheduleStop(int generation) {
  m_stopTimer.reset();
  QPointer<SellerOrderAlertSound> self(this);
  m_stopTimer = m_time->createTimer(false, [self, generation] {
    if (self && generation == self->m_generation) self->stop();
  });
  m_stopTimer->start(kAlarmDuration);
}

void SellerOrderAlertSound::stopCurrentPlayback() {
  if (m_stopTimer) m_stopTimer->stop();
  if (m_fallbackTimer) m_fallbackTimer->stop();
  // Timers may be the caller (the stop timer's own tick): release them after it returns.
  if (m_stopTimer || m_fallbackTimer) {
    auto released = std::make_shared<std::pair<std::unique_ptr<KivoTimer>, std::unique_ptr<KivoTimer>>>(
        std::move(m_stopTimer), std::move(m_fallbackTimer));
    QMetaObject::invokeMethod(this, [released] {}, Qt::QueuedConnection);
  }
  if (const std::shared_ptr<AlertPlayback> playback = std::exchange(m_playback, nullptr)) playback->stop();
}

std::optional<QString> ensureBundledKivoSoundFile(const QString& assetKey, const QString& fileName) {
  const QString support = AppPaths::applicationSupportDir();
  if (support.isEmpty()) return std::nullopt;
  const QString folder = QDir(support).filePath(QStringLiteral("notification_sounds"));
  if (!QDir().mkpath(folder)) return std::nullopt;
  QFile asset(EngineBinding::assetPath(assetKey));
  if (!asset.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = asset.readAll();
  if (bytes.isEmpty()) return std::nullopt;
  const QString path = QDir(folder).filePath(fileName);
  const QFileInfo existing(path);
  if (existing.isFile() && existing.size() == bytes.size()) return path;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return std::nullopt;
  return path;
}

std::optional<QString> SellerOrderAlertSound::ensureBundledKivoNewOrderSoundFile() {
  return ensureBundledKivoSoundFile(QStringLiteral("assets/sounds/kivo_new_order_voice.wav"),
                                    QStringLiteral("kivo_new_order_voice.wav"));
}

std::optional<QString> SellerOrderAlertSound::ensureBundledKivoNotificationSoundFile() {
  return ensureBundledKivoSoundFile(QStringLiteral("assets/sounds/kivo_notification.wav"),
                                    QStringLiteral("kivo_notification.wav"));
}

}  // namespace kivo
