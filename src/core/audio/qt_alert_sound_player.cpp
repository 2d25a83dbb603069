#include "core/audio/qt_alert_sound_player.h"

#include "core/platform/app_paths.h"
#include "core/utils/time_source.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSaveFile>
#include <QUrl>

#include <cmath>
#include <numbers>

namespace kivo {

namespace {

constexpr int kMelodySampleRate = 22'050;
constexpr std::chrono::milliseconds kSinglePlayLimit{20'000};

// A player and its output, stopped by its deadline, by stop() or by a playback error.
class QtAlertPlayback final : public AlertPlayback {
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
  if (QMediaDevices::audioOutputs().isEmpty() || !QFileInfo(path).isFile()) return nullptr;
  auto playback = std::make_shared<QtAlertPlayback>(*m_time, path, loop, limit);
  if (playback->failedAtOnce()) return nullptr;
  return playback;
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
