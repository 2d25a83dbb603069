// Keeping the display on through the freedesktop screen saver, against a screen saver of our own
// on a private session bus.

#include "core/platform/linux/screen_awake_linux.h"

#include "support/private_notification_bus.h"
#include "support/qtry.h"
#include "support/system_daemons.h"

#include <QDBusConnection>
#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Records the inhibitions asked of it; while `holdAnswers`, Inhibit answers only when released.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
  QStringList inhibits;
  QList<uint> uninhibits;
  // Raised before it is returned, so the first inhibition gets cookie 42 and the second 43.
  uint nextCookie = 41;

public Q_SLOTS:
  // Exported over D-Bus as a slot, so its name and argument types form the remote call; renaming
  // it would make the client's call fail.
  uint Inhibit(const QString& application, const QString& reason) {
    inhibits << application + QStringLiteral(": ") + reason;
    return ++nextCookie;
  }
  void UnInhibit(uint cookie) { uninhibits << cookie; }
};

class ScreenAwakeOverDBus : public ::testing::Test {
protected:
  void SetUp() override {
    KIVO_REQUIRE_SYSTEM_PROGRAM(bus.start(), "dbus-daemon");
    QDBusConnection server = bus.connect(QStringLiteral("kivo-screensaver-server"));
    // The object is registered before the service name, so a client that sees the name also finds
    // the object behind it.
    ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
  }
  std::unique_ptr<FreedesktopScreenAwake> awake(const QString& name = QStringLiteral("kivo-screensaver-client")) {
    // The connection is made by a callback that uses the fixture's bus, so the returned object
    // must not outlive the fixture.
    return std::make_unique<FreedesktopScreenAwake>([this, name] { return bus.connect(name); });
  }

  test::PrivateBus bus;
  FakeScreenSaver saver;
};

TEST_F(ScreenAwakeOverDBus, HoldsTheDisplayWithOneInhibitionAndReleasesItsCookie) {
  auto display = awake();
  display->setAwake(true);
  display->setAwake(true);  // asked twice, held once
  QTRY_VERIFY(display->cookie().has_value());
  EXPECT_EQ(saver.inhibits, QStringList{"Brevant Kivo: Live delivery map"});
  // Copied now because the release below clears the cookie at once, while the UnInhibit call
  // reaches the screen saver later.
  const uint cookie = *display->cookie();
  display->setAwake(false);
  EXPECT_FALSE(display->cookie());
  EXPECT_FALSE(display->isAwake());
  QTRY_COMPARE(saver.uninhibits, QList<uint>{cookie});
  // A new request after a release must ask again; the earlier inhibition is not reused.
  display->setAwake(true);
  QTRY_COMPARE(saver.inhibits.size(), 2);
}

TEST_F(ScreenAwakeOverDBus, AReleaseBeforeTheAnswerUndoesTheInhibitionWhenItsCookieArrives) {
  auto display = awake();
  // The spy is set up before the request so that the answer cannot be missed.
  QSignalSpy answered(display.get(), &FreedesktopScreenAwake::inhibitAnswered);
  display->setAwake(true);
  display->setAwake(false);  // before the screen saver answered
  QTRY_COMPARE(answered.count(), 1);
  EXPECT_FALSE(display->cookie());
  // 42 is the first cookie handed out (41 + 1). The display never shows it as held, yet it must be
  // given back, or the screen would stay on with nobody left to release it.
  QTRY_COMPARE(saver.uninhibits, QList<uint>{42});
}

TEST_F(ScreenAwakeOverDBus, WithoutAScreenSaverOnTheBusNothingIsHeld) {
  // Taking the name away on the server's connection leaves the bus itself running, so the call is
  // made and fails.
  bus.connect(QStringLiteral("kivo-screensaver-server")).unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
  auto display = awake();
  QSignalSpy answered(display.get(), &FreedesktopScreenAwake::inhibitAnswered);
  display->setAwake(true);
  // The signal also reports a failed call, so the checks below run only once the outcome is known.
  QTRY_COMPARE(answered.count(), 1);
  EXPECT_FALSE(display->cookie());
  EXPECT_TRUE(saver.inhibits.isEmpty());
}

TEST(ScreenAwakeWithoutABus, AsksNothingAndStillRemembersWhatWasAsked) {
  // Looking up a connection name that was never opened gives a disconnected QDBusConnection, which
  // stands for a system without a bus.
  FreedesktopScreenAwake display([] { return QDBusConnection(QStringLiteral("kivo-no-such-bus")); });
  display.setAwake(true);
  // isAwake() tells what was asked for, cookie() what is really held; here the two differ.
  EXPECT_TRUE(display.isAwake());
  EXPECT_FALSE(display.cookie());
  display.setAwake(false);
  EXPECT_FALSE(display.isAwake());
}

}  // namespace
}  // namespace kivo

#include "screen_awake_test.moc"
