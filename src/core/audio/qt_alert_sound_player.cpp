#include "core/audio/qt_alert_sound_player.h"

#include "core/platform/app_paths.h"
#include "core/platform/data_module.h"
#include "core/utils/time_source.h"

#include "core/audio/module/multimedia_playback.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <numbers>

namespace kivo {

namespace {

constexpr int kMelodySampleRate = 22'050;
constexpr std::chrono::milliseconds kSinglePlayLimit{20'000};

// The multimedia module's entry, loaded on the first sound from the project folder beside the
// executable; null when the module cannot be loaded (then nothing can play).
KivoMultimediaStartFn multimediaStart() {
  static DataModuleEntry entry("kivo_multimedia", kKivoMultimediaStartSymbol);
  return reinterpret_cast<KivoMultimediaStartFn>(entry.resolve());
}

void appendTone(std::vector<qint16>& samples, double frequency, int ms) {
  const int count = kMelodySampleRate * ms / 1000;
  const int fade = kMelodySampleRate / 200;  // 5 ms ramps keep the tone edges from clicking
  for (int i = 0; i < count; ++i) {
    const double envelope = std::min({1.0, double(i) / fade, double(count - i) / fade});
    const double value = std::sin(2.0 * std::numbers::pi * frequency * i / kMelodySampleRate);
    samples.push_back(static_cast<qint16>(value * envelope * 0.6 * 32767.0));
  }
}

void appendSilence(std::vector<qint16>& samples, int ms) {
  samples.insert(samples.end(), static_cast<std::size_t>(kMelodySampleRate * ms / 1000), qint16(0));
}

void appendLittleEndian(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

QByteArray wavFromSamples(const std::vector<qint16>& samples, int sampleRate) {
  const auto dataSize = static_cast<quint32>(samples.size() * 2);
  QByteArray wav;
  wav.reserve(int(44 + dataSize));
  wav.append("RIFF");
  appendLittleEndian(wav, 36 + dataSize, 4);
  wav.append("WAVEfmt ");
  appendLittleEndian(wav, 16, 4);  // format chunk size
  appendLittleEndian(wav, 1, 2);   // PCM
  appendLittleEndian(wav, 1, 2);   // mono
  appendLittleEndian(wav, quint32(sampleRate), 4);
  appendLittleEndian(wav, quint32(sampleRate * 2), 4);  // bytes per second
  appendLittleEndian(wav, 2, 2);                        // block align
  appendLittleEndian(wav, 16, 2);                       // bits per sample
  wav.append("data");
  appendLittleEndian(wav, dataSize, 4);
  for (qint16 sample : samples) appendLittleEndian(wav, quint16(sample), 2);
  return wav;
}

QByteArray QtAlertSoundPlayer::beepMelodyWav() {
  std::vector<qint16> samples;
  appendTone(samples, 740, 120);
  appendSilence(samples, 60);
  appendTone(samples, 988, 140);
  appendSilence(samples, 60);
  appendTone(samples, 1319, 180);
  appendSilence(samples, 140);
  appendTone(samples, 988, 120);
  appendSilence(samples, 650);
  return wavFromSamples(samples, kMelodySampleRate);
}

QtAlertSoundPlayer::QtAlertSoundPlayer(TimeSource* timeSource)
    : m_time(timeSource ? timeSource : &TimeSource::system()) {}

std::shared_ptr<AlertPlayback> QtAlertSoundPlayer::start(const QString& path, bool loop,
                                                         std::chrono::milliseconds limit) {
  const KivoMultimediaStartFn startPlayback = multimediaStart();
  if (!startPlayback) return nullptr;
  return std::shared_ptr<AlertPlayback>(startPlayback(m_time, &path, loop, limit.count()));
}

QCoro::Task<std::shared_ptr<AlertPlayback>> QtAlertSoundPlayer::startLoop(QString path,
                                                                           std::chrono::milliseconds duration) {
  co_return start(path, true, duration);
}

QCoro::Task<std::shared_ptr<AlertPlayback>> QtAlertSoundPlayer::startOnce(QString path) {
  co_return start(path, false, kSinglePlayLimit);
}

QCoro::Task<std::shared_ptr<AlertPlayback>> QtAlertSoundPlayer::startBeepLoop(std::chrono::milliseconds duration) {
  // The melody is written once into the temporary folder and looped like any sound file.
  const QString folder = AppPaths::temporaryDir();
  if (folder.isEmpty()) co_return std::shared_ptr<AlertPlayback>();
  const QString path = QDir(folder).filePath(QStringLiteral("kivo_beep_melody.wav"));
  const QByteArray melody = beepMelodyWav();
  if (QFileInfo(path).size() != melody.size()) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(melody) != melody.size() || !out.commit()) co_return std::shared_ptr<AlertPlayback>();
  }
  co_return start(path, true, duration);
}

void QtAlertSoundPlayer::playSystemAlert() { QApplication::beep(); }

}  // namespace kivo
