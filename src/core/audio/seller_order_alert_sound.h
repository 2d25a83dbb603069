#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class AlertPlayback;
class AlertSoundPlayer;
class KivoTimer;
class Preferences;
class TimeSource;

struct SellerOrderAlertSoundOptions {
  std::shared_ptr<AlertSoundPlayer> player;  // the audio output when null
  Preferences* preferences = nullptr;        // the shared store when null
  TimeSource* timeSource = nullptr;          // the system clock when null
  // The built-in new-order sound as a file; ensureBundledKivoNewOrderSoundFile when empty.
  std::function<std::optional<QString>()> bundledNewOrderSound;
};

// The seller's new-order alarm: 35 s of the seller's own alert sound when one is configured,
// else the built-in new-order sound, else the beep melody, else the system alert sound every
// 700 ms. A later request or stop() supersedes every step of an earlier one.
class SellerOrderAlertSound : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kAlarmDuration{35'000};
  static constexpr std::chrono::milliseconds kSystemAlertInterval{700};
  static inline const QString kCustomSoundPathKey = QStringLiteral("kivo.seller.auto_print.sound_file_path");

  // The one alarm of the application.
  static SellerOrderAlertSound& instance();

  explicit SellerOrderAlertSound(SellerOrderAlertSoundOptions options = {}, QObject* parent = nullptr);
  ~SellerOrderAlertSound() override;

  // Ends any current alarm and starts a new one; completes once it has been set going.
  QCoro::Task<void> playNewOrderAlert();
  QCoro::Task<void> stop();
  // Plays the configured sound once, apart from the alarm; false when none is configured or it
  // cannot play.
  QCoro::Task<bool> playCustomSoundOnce();

  // The built-in sounds copied into "notification_sounds" of the application-support folder
  // (rewritten only when the size differs); none when anything fails.
  static std::optional<QString> ensureBundledKivoNewOrderSoundFile();
  static std::optional<QString> ensureBundledKivoNotificationSoundFile();

  bool isPlaying() const;

private:
  std::optional<QString> customConfiguredSoundPath() const;
  QCoro::Task<bool> startCustomLoop(int generation);
  void startFallbackLoop(int generation);
  QCoro::Task<void> startFallbackPlayback(int generation);
  void adoptPlayback(const std::shared_ptr<AlertPlayback>& playback);
  void scheduleStop(int generation);
  void stopCurrentPlayback();

  SellerOrderAlertSoundOptions m_options;
  TimeSource* m_time;
  std::shared_ptr<AlertPlayback> m_playback;
  std::unique_ptr<KivoTimer> m_fallbackTimer;
  std::unique_ptr<KivoTimer> m_stopTimer;
  int m_generation = 0;
};

// Copies an asset into "notification_sounds" of the application-support folder (see above).
std::optional<QString> ensureBundledKivoSoundFile(const QString& assetKey, const QString& fileName);

}  // namespace kivo
