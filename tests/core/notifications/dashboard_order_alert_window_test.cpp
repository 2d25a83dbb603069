#include "core/notifications/dashboard_order_alert_window.h"

#include "core/notifications/dashboard_notifier_core.h"
#include "core/theme/kivo_theme.h"
#include "support/system_daemons.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QImage>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kivo {
namespace {

// The window system's answers to what the alert asked for (an activation among them) have all
// arrived once the server has answered a round trip.
void settleWindowSystem() {
  for (int i = 0; i < 3; ++i) {
    QGuiApplication::sync();
    QCoreApplication::processEvents();
  }
}

// Run by the test below on a private X server: a cashier types a customer's name into the till
// while a new order's alert comes up.
TEST(DashboardOrderAlertFocusChild, TheTillKeepsTheKeyboardWhileTheAlertShows) {
  if (qEnvironmentVariableIsEmpty("KIVO_ALERT_FOCUS_CHILD")) GTEST_SKIP() << "run by DashboardOrderAlertWindow only";
  QWidget till;
  till.resize(480, 240);
  auto* name = new QLineEdit(&till);
  till.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&till, test::waitLimitMs(5000)));
  till.activateWindow();
  name->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&till, test::waitLimitMs(5000)));

  QPointer<DashboardOrderAlertWindow> alert =
      new DashboardOrderAlertWindow(DashboardNotifierCore::sellerNewOrderTitle(),
                                    DashboardNotifierCore::sellerNewOrderTitle() + QStringLiteral(": #5002"),
                                    QStringLiteral("/seller/orders/5002"), {});
  alert->present();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.data(), test::waitLimitMs(5000)));
  settleWindowSystem();
  EXPECT_TRUE(alert->isVisible());
  EXPECT_FALSE(alert->isActiveWindow());
  EXPECT_EQ(QApplication::activeWindow(), &till);
  EXPECT_EQ(QApplication::focusWidget(), name);
  alert->close();
}

// The alert comes up over whatever the person works in, but the keyboard stays there: what a
// cashier types goes on into the till, and no key of the typing presses one of its buttons.
TEST(DashboardOrderAlertWindow, AnAlertOverTheTillLeavesTheKeyboardWithTheCashier) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  KIVO_REQUIRE_SYSTEM_PROGRAM(!xvfb.isEmpty(), "Xvfb");
  QProcess server;
  server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted()) << server.errorString().toStdString();
  QByteArray display;
  while (!display.contains('\n') && server.waitForReadyRead(test::waitLimitMs(10000))) display += server.readAllStandardOutput();
  ASSERT_TRUE(display.contains('\n')) << "the X server named no display";

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KIVO_ALERT_FOCUS_CHILD"), QStringLiteral("1"));
  environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Run in a shard, this executable would hand the child the shard's selection too.
  environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=DashboardOrderAlertFocusChild.TheTillKeepsTheKeyboardWhileTheAlertShows")});
  ASSERT_TRUE(child.waitForFinished(test::waitLimitMs(60000)));
  const QString output = QString::fromLocal8Bit(child.readAll());
  server.terminate();
  server.waitForFinished();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
}

// Drawn as the program draws its windows: the theme's palette and style, and its font in the
// language of the alert's text (Cairo for Arabic, Inter otherwise) where Segoe UI is missing.
TEST(DashboardOrderAlertWindow, WearsTheProgramsLookInTheLanguageOfItsText) {
  registerBundledFonts(QDir(qEnvironmentVariable("KIVO_TEST_BIN_DIR")).filePath(QStringLiteral("data/kivo_assets")));
  struct Case {
    QString title;
    QLocale::Language language;
    const char* family;
  };
  const Case cases[] = {
      {QStringLiteral("New order"), QLocale::English, "Inter"},
      {DashboardNotifierCore::sellerNewOrderTitle(), QLocale::Arabic, "Cairo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    auto* alert = new DashboardOrderAlertWindow(c.title, c.title + QStringLiteral(": #5002"), QStringLiteral("/seller/orders/5002"), {});
    alert->present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    const KivoTheme theme = KivoTheme::light(QLocale(c.language));
    // "Open order" is the program's filled button, in its primary colour.
    auto* open = alert->findChild<QPushButton*>(QStringLiteral("openOrder"));
    ASSERT_NE(open, nullptr);
    const QImage button = open->grab().toImage();
    const QColor fill = button.pixelColor(button.width() / 10, button.height() / 2);
    const QColor primary = theme.scheme.primary;
    EXPECT_LT(std::abs(fill.red() - primary.red()) + std::abs(fill.green() - primary.green()) +
                  std::abs(fill.blue() - primary.blue()),
              24)
        << fill.name().toStdString() << " against " << primary.name().toStdString();
    EXPECT_EQ(alert->palette().color(QPalette::Window).name().toStdString(),
              theme.palette().color(QPalette::Window).name().toStdString());
    auto* title = alert->findChild<QLabel*>(QStringLiteral("alertTitle"));
    ASSERT_NE(title, nullptr);
    if (!QFontDatabase::hasFamily(QStringLiteral("Segoe UI"))) {
      EXPECT_EQ(QFontInfo(title->font()).family().toStdString(), c.family);
    }
    EXPECT_TRUE(title->font().bold());
    alert->close();
  }
}

}  // namespace
}  // namespace kivo
