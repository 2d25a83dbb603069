/*
 * Carries out what the notifier shows, plays and opens: desktop notifications over D-Bus, a tray
 * balloon, an alert window and a looping ringer. A notification's id is kept with its route, so a
 * later click can stop the ringer and open the right page. Starting a sound is asynchronous; a
 * generation counter, raised at each stop, tells a start that finishes late that it is no longer
 * wanted. Everything that ends the ringer goes through stopRinger() for that reason.
 */
#include "dashboard_notifier/desktop_notifier_effects.h"

#include "core/audio/qt_alert_sound_player.h"
#include "core/notifications/application_link_opener.h"
#include "core/notifications/dashboard_notifier_files.h"
#include "core/notifications/dashboard_order_alert_window.h"
#include "core/notifications/linux/dashboard_notifier_locks.h"
#include "core/utils/time_source.h"
#include "core/utils/detached_task.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cmath>
#include <vector>

namespace kivo {

namespace {

// Serves as the interface name too, which for this service is the same text.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Appends `ms` of a sine wave, or of silence when `hertz` is 0. The sample count is rounded down:
// 350 ms at 22050 Hz gives 7717 samples.
void appendTone(std::vector<qint16>& samples, int rate, double hertz, int ms) {
  const int count = rate * ms / 1000;
  for (int i = 0; i < count; ++i) {
    samples.push_back(hertz <= 0 ? 0 : static_cast<qint16>(9000 * std::sin(2 * M_PI * hertz * i / rate)));
  }
}

// The ringer's own sound where no file is set: 880 Hz, a pause, 1175 Hz, then a rest.
QByteArray ringerBeepsWav() {
  constexpr int rate = 22050;
  std::vector<qint16> samples;
  appendTone(samples, rate, 880, 350);
  appendTone(samples, rate, 0, 120);
  appendTone(samples, rate, 1175, 450);
  // The rest at the end separates one round from the next when the file is looped.
  appendTone(samples, rate, 0, 650);
  return wavFromSamples(samples, rate);
}


}  // namespace

DesktopNotifierEffects::DesktopNotifierEffects(QObject* parent)
    : QObject(parent), m_player(std::make_unique<QtAlertSoundPlayer>(&TimeSource::system())) {}

DesktopNotifierEffects::~DesktopNotifierEffects() { stopRinger(); }

void DesktopNotifierEffects::openRoute(const QString& route) {
  // The program lives beside the notifier; started with the link, it hands it to its running copy.
  const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kivo_app"));
  openApplicationLink(applicationLinkForRoute(route), program);
}

bool DesktopNotifierEffects::showToast(const NotifierToast& toast) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // Subscribed before the first notification is sent, so that its click is not missed. A failed
  // connection leaves the flag false and the next toast tries again.
  if (!m_subscribed) {
    m_subscribed = bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                               SLOT(onActionInvoked(uint, QString)));
  }
  QDBusInterface notifications(kService, kPath, kService, bus);
  // The call below blocks, so this bounds the wait to 3 seconds.
  notifications.setTimeout(3000);
  QVariantMap hints;
  // The notification standard wants urgency as a single byte, hence uchar: 2 is critical, 1
  // normal.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(toast.scenario == QLatin1String("alarm") ? 2 : 1));
  if (QFileInfo::exists(toast.iconPath)) hints.insert(QStringLiteral("image-path"), toast.iconPath);
  // The 0 replaces no earlier notification, and -1 leaves the display time to the desktop.
  // "default" is the action for a click on the notification itself.
  const QDBusReply<uint> reply = notifications.call(
      QStringLiteral("Notify"), QStringLiteral("Brevant Kivo"), uint(0),
      QFileInfo::exists(toast.iconPath) ? toast.iconPath : QString(), toast.title, toast.body,
      QStringList{QStringLiteral("default"), QStringLiteral("Open")}, hints, int(-1));
  if (!reply.isValid()) return false;
  m_routes.insert(reply.value(), toast.route);
  return true;
}

void DesktopNotifierEffects::onActionInvoked(uint id, const QString& /*action*/) {
  const auto found = m_routes.constFind(id);
  // The signal also reports clicks on other programs' notifications; an id not recorded here is
  // ignored.
  if (found == m_routes.constEnd()) return;
  stopRinger();
  openRoute(*found);
}

void DesktopNotifierEffects::showBalloon(const QString& title, const QString& body) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  if (!m_tray) {
    m_tray = new QSystemTrayIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation), this);
  }
  m_tray->show();
  m_tray->showMessage(title, body, QSystemTrayIcon::Information, 10'000);
  QPointer<QSystemTrayIcon> tray = m_tray;
  // The icon stays one second longer than the 10 seconds asked for the message, then leaves the
  // tray.
  QTimer::singleShot(11'000, this, [tray] {
    if (tray) tray->hide();
  });
}

void DesktopNotifierEffects::showOrderAlert(const QString& title, const QString& body, const QString& route) {
  if (title.trimmed().isEmpty() && body.trimmed().isEmpty()) return;
  QPointer<DesktopNotifierEffects> self(this);
  // The window is given no parent here and may outlast this object, so the stop callback checks
  // `self` first. Opening a route needs no instance.
  auto* window = new DashboardOrderAlertWindow(title, body, route,
                                               {[self] {
                                                  if (self) self->stopRinger();
                                                },
                                                [](const QString& target) { openRoute(target); }});
  window->present();
}

void DesktopNotifierEffects::stopRinger() {
  // Raised even when nothing is playing, because a start may still be waiting for its player.
  ++m_ringerGeneration;
  if (m_ringer) m_ringer->stop();
  m_ringer.reset();
}

QString DesktopNotifierEffects::generatedSound(const char* name, const QByteArray& wav) {
  const QString path = QDir(dashboard_notifier_locks::lockFolder()).filePath(QString::fromLatin1(name));
  // A missing file has size 0 and is written; a file of the right size is reused. Only the size is
  // compared, not the content.
  if (QFileInfo(path).size() != wav.size()) dashboard_notifier::writeFileAtomically(path, wav);
  return path;
}

void DesktopNotifierEffects::startRinger(const QString& soundPath, std::chrono::seconds duration) {
  stopRinger();
  const QString path = QFileInfo::exists(soundPath) ? soundPath : generatedSound("kivo_notifier_ringer.wav", ringerBeepsWav());
  // Read after stopRinger() has raised it. If this start holds 1 and another begins before the
  // player answers, the counter becomes 2 and this one stops its own playback on resuming.
  const int generation = m_ringerGeneration;
  QPointer<DesktopNotifierEffects> self(this);
  // Everything is passed as a parameter, not captured: parameters are copied into the coroutine
  // and survive its suspension, while captures would vanish with the temporary lambda.
  [](QPointer<DesktopNotifierEffects> self, QtAlertSoundPlayer* player, QString path, std::chrono::seconds duration,
     int generation) -> QCoro::Task<void> {
    std::shared_ptr<AlertPlayback> playback;
    // A failed start is not reported; it leaves `playback` null, which leads to the beeps below.
    try {
      auto starting = player->startLoop(path, duration);
      playback = co_await std::move(starting);
    } catch (...) {
    }
    // Checked before any member is touched, since the object may have been destroyed during the
    // wait.
    if (!self) co_return;
    if (generation != self->m_ringerGeneration) {
      if (playback) playback->stop();
      co_return;
    }
    if (!playback) {
      // Without audio output the ringer is one round of the beeps.
      self->playFallbackBeeps();
      co_return;
    }
    self->m_ringer = playback;
  }(self, m_player.get(), path, duration, generation);
}

// True means that playback was requested, not that it was heard: the task runs on by itself and
// its outcome is not awaited.
bool DesktopNotifierEffects::playOnce(const QString& soundPath) {
  if (soundPath.trimmed().isEmpty() || !QFileInfo::exists(soundPath)) return false;
  runDetached(m_player->startOnce(soundPath));
  return true;
}

void DesktopNotifierEffects::playFallbackBeeps() {
  // Catches what these calls throw directly; a failure later in the detached task does not arrive
  // here.
  try {
    runDetached(m_player->startOnce(generatedSound("kivo_notifier_beeps.wav", QtAlertSoundPlayer::beepMelodyWav())));
  } catch (const std::exception&) {
    m_player->playSystemAlert();
  }
}

// The answer is the state of a lock, looked up afresh at each call.
bool DesktopNotifierEffects::applicationAnnouncesNotifications() {
  return dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::applicationSignedInLockPath());
}

}  // namespace kivo
