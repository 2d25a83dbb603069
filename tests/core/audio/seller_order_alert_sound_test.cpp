/*
 * Runs the new-order alarm against a fake player and a hand-advanced clock, so 35-second alarms
 * finish at once and without audio. The fixture hands its preferences, clock and player to the
 * alarm. A test starts the alarm with runTask, moves m_clock, then reads back which sounds were
 * started and which were stopped. Fallbacks are provoked by flags on the player, and races by
 * holding a start at a gate until the test opens it. The last tests leave the fake behind and
 * check the copied asset, the generated beep melody and the multimedia module.
 */
#include "core/audio/seller_order_alert_sound.h"

#include "core/audio/alert_sound_player.h"
#include "core/audio/module/multimedia_playback.h"
#include "core/audio/qt_alert_sound_player.h"
#include "core/platform/app_paths.h"
#include "core/platform/engine_binding.h"
#include "core/settings/preferences.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::ManualTimeSource;
using test::runTask;

// Lets a test hold a sound's start half-way, as a slow audio device would.
class StartGate : public QObject {
  Q_OBJECT
signals:
  void released();
};

// Stopping only sets a flag and never calls onFinished, so a test that wants a sound to end by
// itself has to invoke the callback by hand.
struct RecordingPlayback final : AlertPlayback {
  void stop() override { stopped = true; }
  void setOnFinished(std::function<void()> callback) override { onFinished = std::move(callback); }
  bool stopped = false;
  std::function<void()> onFinished;
};

// Records what would play, for how long, and what was stopped.
class RecordingPlayer final : public AlertSoundPlayer {
public:
  // The playback is shared with the alarm, so a test can still read its stopped flag after the
  // alarm has let go of it.
  struct Start {
    QString kind;  // "loop", "once", "beep"
    QString path;
    std::chrono::milliseconds duration{0};
    std::shared_ptr<RecordingPlayback> playback;  // null when it could not play
  };

  QCoro::Task<std::shared_ptr<AlertPlayback>> startLoop(QString path, std::chrono::milliseconds duration) override {
    return begin(QStringLiteral("loop"), path, duration);
  }
  // The interface passes no duration here, so a fixed 20 s is recorded; the tests look only at
  // kind and path for these starts.
  QCoro::Task<std::shared_ptr<AlertPlayback>> startOnce(QString path) override {
    return begin(QStringLiteral("once"), path, 20s);
  }
  QCoro::Task<std::shared_ptr<AlertPlayback>> startBeepLoop(std::chrono::milliseconds duration) override {
    return begin(QStringLiteral("beep"), QString(), duration);
  }
  // Stamps the alert with the manual clock, so clock must be set before the alarm runs; the
  // fixture's constructor does that.
  void playSystemAlert() override { systemAlerts.push_back(clock->nowMs()); }

  // Covers "once" as well as "loop", because begin() singles out only the beep.
  bool loopsFail = false;
  bool beepFails = false;
  // Read when a start begins. Clearing it lets later starts through but does not free one already
  // waiting, which needs gate.released().
  bool holdStarts = false;
  StartGate gate;
  ManualTimeSource* clock = nullptr;
  std::vector<Start> starts;
  std::vector<qint64> systemAlerts;

private:
  // The parameters are taken by value because the coroutine may suspend at the gate; references to
  // the caller's temporaries would dangle by the time it resumes.
  QCoro::Task<std::shared_ptr<AlertPlayback>> begin(QString kind, QString path, std::chrono::milliseconds duration) {
    if (holdStarts) {
      // A signal is not remembered, so a test has to begin the start first and emit released()
      // afterwards. Nothing is recorded until then, which means starts counts only the starts that
      // got past the gate.
      auto released = qCoro(&gate, &StartGate::released);
      co_await released;
    }
    const bool fails = kind == QLatin1String("beep") ? beepFails : loopsFail;
    auto playback = fails ? nullptr : std::make_shared<RecordingPlayback>();
    // A failed start is recorded too, with a null playback. That is how a test sees the attempt
    // that came before a fallback.
    starts.push_back({kind, path, duration, playback});
    co_return std::shared_ptr<AlertPlayback>(playback);
  }
};

class SellerOrderAlertSoundTest : public ::testing::Test {
protected:
  // m_preferences is built from m_dir, which works because m_dir is declared before it. The player
  // already exists when the body runs, through its default initializer.
  SellerOrderAlertSoundTest() : m_preferences(m_dir.filePath("prefs.ini")) {
    m_player->clock = &m_clock;
    // Only a name: no file is written here, since the recording player never opens its path.
    m_bundledPath = m_dir.filePath("kivo_new_order_voice.wav");
  }

  // The alarm gets raw pointers to the fixture's preferences and clock, so it must not outlive the
  // fixture. The tests keep it in a local variable.
  std::unique_ptr<SellerOrderAlertSound> alarm() {
    SellerOrderAlertSoundOptions options;
    options.player = m_player;
    options.preferences = &m_preferences;
    options.timeSource = &m_clock;
    // The flag is read at the moment of the call, so a test can change it after building the
    // alarm; nullopt stands for a copy that failed.
    options.bundledNewOrderSound = [this] { return m_bundledAvailable ? std::optional<QString>(m_bundledPath) : std::nullopt; };
    return std::make_unique<SellerOrderAlertSound>(options);
  }

  // Writes a real file, because a configured path with nothing behind it is passed over. Four
  // bytes are enough, as nothing decodes them. The stored setting has blanks around the path while
  // the returned path has none, so comparing the two proves that the alarm trims it.
  QString customSound(const QString& name) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    m_preferences.setString(SellerOrderAlertSound::kCustomSoundPathKey, QStringLiteral("  ") + path + QStringLiteral(" "));
    return path;
  }

  QTemporaryDir m_dir;
  Preferences m_preferences;
  ManualTimeSource m_clock;
  std::shared_ptr<RecordingPlayer> m_player = std::make_shared<RecordingPlayer>();
  QString m_bundledPath;
  bool m_bundledAvailable = true;
};

TEST_F(SellerOrderAlertSoundTest, TheConfiguredSoundLoopsFor35Seconds) {
  const QString path = customSound("it's mine.wav");  // the apostrophe reaches the player untouched
  auto sound = alarm();
  runTask(sound->playNewOrderAlert());
  ASSERT_EQ(m_player->starts.size(), 1u);
  EXPECT_EQ(m_player->starts[0].kind, "loop");
  EXPECT_EQ(m_player->starts[0].path, path);
  EXPECT_EQ(m_player->starts[0].duration, 35s);
  // The recording player ignores the duration it is given, so the stop at exactly 35,000 ms has to
  // come from the alarm's own timing.
  m_clock.advance(34'999ms);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FALSE(m_player->starts[0].playback->stopped);
  m_clock.advance(1ms);
  EXPECT_TRUE(m_player->starts[0].playback->stopped);
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SellerOrderAlertSoundTest, WithoutAUsableCustomSoundTheBuiltInSoundPlays) {
  // The path is set but no file exists there. The single recorded start shows that the player is
  // not even asked to try it.
  m_preferences.setString(SellerOrderAlertSound::kCustomSoundPathKey, m_dir.filePath("deleted.wav"));
  auto sound = alarm();
  runTask(sound->playNewOrderAlert());
  ASSERT_EQ(m_player->starts.size(), 1u);
  EXPECT_EQ(m_player->starts[0].kind, "loop");
  EXPECT_EQ(m_player->starts[0].path, m_bundledPath);
  m_clock.advance(35s);
  EXPECT_TRUE(m_player->starts[0].playback->stopped);
}

TEST_F(SellerOrderAlertSoundTest, FallsBackToTheBeepLoopWhenNoSoundFileCanPlay) {
  struct Case {
    bool bundledAvailable;
    bool loopsFail;
    std::vector<QString> kinds;
  };
  const Case cases[] = {
      {false, false, {"beep"}},         // the built-in sound could not be copied
      {true, true, {"loop", "beep"}},   // it could not be played
  };
  for (const Case& c : cases) {
    // The player is shared by both rounds, so the starts of the previous case have to go before
    // the kinds are compared.
    m_player->starts.clear();
    m_bundledAvailable = c.bundledAvailable;
    m_player->loopsFail = c.loopsFail;
    auto sound = alarm();
    runTask(sound->playNewOrderAlert());
    std::vector<QString> kinds;
    for (const auto& start : m_player->starts) kinds.push_back(start.kind);
    EXPECT_EQ(kinds, c.kinds);
    // A null playback would be dereferenced below, so the round must end here if the beep did not
    // start.
    ASSERT_TRUE(m_player->starts.back().playback);
    EXPECT_EQ(m_player->starts.back().duration, 35s);
    m_clock.advance(35s);
    EXPECT_TRUE(m_player->starts.back().playback->stopped);
    EXPECT_TRUE(m_player->systemAlerts.empty());
  }
}

TEST_F(SellerOrderAlertSoundTest, WhenNothingCanPlayTheSystemAlertRepeatsEvery700msFor35s) {
  m_player->loopsFail = true;
  m_player->beepFails = true;
  auto sound = alarm();
  const qint64 start = m_clock.nowMs();
  runTask(sound->playNewOrderAlert());
  // Stops one millisecond short of the end. Alerts at 0, 700, ... 49 x 700 = 34,300 ms make 50; a
  // 51st would fall on 35,000 ms exactly, which the later check allows but does not demand.
  m_clock.advance(34'999ms);
  ASSERT_FALSE(m_player->systemAlerts.empty());
  EXPECT_EQ(m_player->systemAlerts.front(), start);
  EXPECT_EQ(m_player->systemAlerts.size(), 50u);  // at once, then at 0.7 s, 1.4 s ... 34.3 s
  EXPECT_EQ(m_player->systemAlerts[1] - start, 700);
  m_clock.advance(60s);
  EXPECT_LE(m_player->systemAlerts.back() - start, 35'000);  // nothing after the alarm's end
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SellerOrderAlertSoundTest, ASecondOrderRestartsTheAlarm) {
  auto sound = alarm();
  runTask(sound->playNewOrderAlert());
  m_clock.advance(20s);
  runTask(sound->playNewOrderAlert());
  ASSERT_EQ(m_player->starts.size(), 2u);
  EXPECT_TRUE(m_player->starts[0].playback->stopped);
  m_clock.advance(20s);  // 40 s after the first order, 20 s into the second alarm
  EXPECT_FALSE(m_player->starts[1].playback->stopped);
  // The clock is now at 55 s, which is 35 s after the second order at 20 s. The first alarm's end,
  // due at 35 s, passed without touching the second sound.
  m_clock.advance(15s);
  EXPECT_TRUE(m_player->starts[1].playback->stopped);
}

TEST_F(SellerOrderAlertSoundTest, StopWhileTheSoundIsStartingSilencesItAtOnce) {
  customSound("custom.wav");
  auto sound = alarm();
  m_player->holdStarts = true;
  // The task is kept instead of run, because it cannot finish while the custom sound is held at
  // the gate. The stop therefore arrives before there is a playback to stop.
  auto pending = sound->playNewOrderAlert();
  runTask(sound->stop());
  // Cleared before the gate opens, so that a wrongly started fallback would run straight through
  // and be recorded instead of hanging unseen.
  m_player->holdStarts = false;
  emit m_player->gate.released();
  runTask(std::move(pending));
  ASSERT_EQ(m_player->starts.size(), 1u);
  EXPECT_TRUE(m_player->starts[0].playback->stopped);
  EXPECT_FALSE(sound->isPlaying());
  m_clock.advance(60s);
  EXPECT_EQ(m_player->starts.size(), 1u);  // no fallback took over either
  EXPECT_TRUE(m_player->systemAlerts.empty());
}

TEST_F(SellerOrderAlertSoundTest, ALaterOrderSupersedesAFallbackStillStarting) {
  auto sound = alarm();
  m_player->holdStarts = true;
  // Returns although the start is held: with the built-in sound the task does not wait for the
  // player, unlike the custom sound in the previous test.
  runTask(sound->playNewOrderAlert());  // the built-in sound is still starting
  m_clock.advance(10s);
  runTask(sound->playNewOrderAlert());
  m_player->holdStarts = false;
  emit m_player->gate.released();
  // Both tasks have already finished, so there is nothing left to await. The event loop is turned
  // until both held starts are recorded, with a limit of 100 rounds so a lost start fails the test
  // instead of blocking it.
  for (int i = 0; i < 100 && m_player->starts.size() < 2; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(m_player->starts.size(), 2u);
  EXPECT_TRUE(m_player->starts[0].playback->stopped);  // the first request's sound is silenced at once
  EXPECT_FALSE(m_player->starts[1].playback->stopped);
  // The second order came at 10 s, so its alarm ends at 45 s. This step goes to 44 s, past the 35
  // s at which the first would have ended.
  m_clock.advance(34s);
  EXPECT_FALSE(m_player->starts[1].playback->stopped);  // the earlier alarm's end does not cut it short
  m_clock.advance(1s);
  EXPECT_TRUE(m_player->starts[1].playback->stopped);
}

TEST_F(SellerOrderAlertSoundTest, APlayerThatEndsByItselfIsForgotten) {
  auto sound = alarm();
  runTask(sound->playNewOrderAlert());
  // Plays the part of a sound that ends early. The clock does not move, so only the callback can
  // have cleared the playing state.
  m_player->starts[0].playback->onFinished();
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SellerOrderAlertSoundTest, TrialPlayNeedsAConfiguredSoundAndIsNotTheAlarm) {
  auto sound = alarm();
  // The built-in sound is available here, yet it does not stand in: a trial without a configured
  // file reports false and starts nothing.
  EXPECT_FALSE(runTask(sound->playCustomSoundOnce()));
  EXPECT_TRUE(m_player->starts.empty());
  const QString path = customSound("custom.wav");
  EXPECT_TRUE(runTask(sound->playCustomSoundOnce()));
  ASSERT_EQ(m_player->starts.size(), 1u);
  EXPECT_EQ(m_player->starts[0].kind, "once");
  EXPECT_EQ(m_player->starts[0].path, path);
  // Stop belongs to the alarm alone; a trial sound that is under way keeps playing.
  runTask(sound->stop());
  EXPECT_FALSE(m_player->starts[0].playback->stopped);
  m_player->loopsFail = true;
  EXPECT_FALSE(runTask(sound->playCustomSoundOnce()));
}

TEST(BundledAlertSounds, AreCopiedOnceIntoTheNotificationSoundsFolder) {
  test::TempHome home;
  EngineBinding::initForTests(nullptr, qEnvironmentVariable("KIVO_TEST_BIN_DIR") + "/data/kivo_assets");
  const std::optional<QString> path = SellerOrderAlertSound::ensureBundledKivoNewOrderSoundFile();
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, QDir(AppPaths::applicationSupportDir()).filePath("notification_sounds/kivo_new_order_voice.wav"));
  QFile asset(EngineBinding::assetPath("assets/sounds/kivo_new_order_voice.wav"));
  ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
  const QByteArray bytes = asset.readAll();
  QFile copy(*path);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), bytes);
  copy.close();

  // A file of the same size is left alone; one of another size is replaced.
  QByteArray sameSize(bytes.size(), 'x');
  for (const QByteArray& content : {sameSize, QByteArray("short")}) {
    QFile out(*path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    // Closing flushes the buffered bytes, so the size on disk is right when the next call compares
    // it.
    out.close();
    ASSERT_EQ(SellerOrderAlertSound::ensureBundledKivoNewOrderSoundFile(), path);
    QFile in(*path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The run of x is kept although its content differs from the asset, while the 5 bytes of
    // "short" are replaced by the asset's bytes: size alone decides.
    EXPECT_EQ(in.readAll(), content.size() == bytes.size() ? content : bytes);
  }
  EXPECT_TRUE(SellerOrderAlertSound::ensureBundledKivoNotificationSoundFile().has_value());
  // An asset that does not exist gives no path at all, which is what sends the alarm on to its
  // beep.
  EXPECT_EQ(ensureBundledKivoSoundFile("assets/sounds/missing.wav", "missing.wav"), std::nullopt);
  EngineBinding::reset();
}

TEST(BeepMelody, IsOneRoundOfTheFourTonesAsPcmWav) {
  const QByteArray wav = QtAlertSoundPlayer::beepMelodyWav();
  ASSERT_GE(wav.size(), 44);
  EXPECT_TRUE(wav.startsWith("RIFF"));
  // Offset 8 skips "RIFF" and the four-byte chunk size after it.
  EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
  // 120+60+140+60+180+140+120+650 ms of 16-bit mono at 22050 Hz.
  const int expectedSamples = 22050 * 120 / 1000 + 22050 * 60 / 1000 * 2 + 22050 * 140 / 1000 * 2 +
                              22050 * 180 / 1000 + 22050 * 120 / 1000 + 22050 * 650 / 1000;
  // Each tone's sample count is rounded down, so 650 ms gives 14,332 rather than 14,332.5. The sum
  // is 32,413 samples of two bytes, and with the 44-byte header the file has 64,870 bytes.
  EXPECT_EQ(wav.size(), 44 + expectedSamples * 2);
}

// Playback is in the multimedia module that the build puts beside app.so; the player loads it on
// the first sound.
TEST(MultimediaModule, IsBuiltBesideTheApplicationAndRefusesAMissingFile) {
  // No file extension is given, because QLibrary adds the platform's own. Resolving the symbol
  // also loads the library.
  QLibrary module(QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_multimedia"));
  const auto start = reinterpret_cast<KivoMultimediaStartFn>(module.resolve(kKivoMultimediaStartSymbol));
  ASSERT_NE(start, nullptr) << module.errorString().toStdString();
  ManualTimeSource time;
  const QString missing = QDir(QDir::tempPath()).filePath("kivo-no-such-sound.wav");
  EXPECT_EQ(start(&time, &missing, false, 1000), nullptr);
  // A null path pointer is refused in the same way as a path with no file behind it.
  EXPECT_EQ(start(&time, nullptr, false, 1000), nullptr);
  // The same refusal seen through the real player: it arrives as a null playback, the result the
  // alarm takes as its cue to fall back.
  QtAlertSoundPlayer player(&time);
  EXPECT_EQ(runTask(player.startOnce(missing)), nullptr);
}

}  // namespace
}  // namespace kivo

#include "seller_order_alert_sound_test.moc"
