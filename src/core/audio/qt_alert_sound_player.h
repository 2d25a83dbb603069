#pragma once

#include "core/audio/alert_sound_player.h"

#include <QByteArray>

#include <vector>

namespace kivo {

class TimeSource;

// Plays the alarm's sounds on the default audio output through QtMultimedia, in the multimedia
// module that is loaded on the first sound (data/kivo_multimedia). Without an output
// device nothing can play and every start gives null.
class QtAlertSoundPlayer final : public AlertSoundPlayer {
public:
  explicit QtAlertSoundPlayer(TimeSource* timeSource);

  QCoro::Task<std::shared_ptr<AlertPlayback>> startLoop(QString path, std::chrono::milliseconds duration) override;
  QCoro::Task<std::shared_ptr<AlertPlayback>> startOnce(QString path) override;
  QCoro::Task<std::shared_ptr<AlertPlayback>> startBeepLoop(std::chrono::milliseconds duration) override;
  void playSystemAlert() override;

  // One round of the beep melody as a 16-bit mono WAV: 740 Hz 120 ms, pause 60 ms, 988 Hz 140 ms,
  // pause 60 ms, 1319 Hz 180 ms, pause 140 ms, 988 Hz 120 ms, then a pause of 650 ms.
  static QByteArray beepMelodyWav();

private:
  std::shared_ptr<AlertPlayback> start(const QString& path, bool loop, std::chrono::milliseconds limit);

  TimeSource* m_time;
};

// A WAV file (RIFF, PCM 16-bit mono) around the given samples.
QByteArray wavFromSamples(const std::vector<qint16>& samples, int sampleRate);

}  // namespace kivo
