// Shows the background notifier's new-order window as kivo_dashboard_notifier does, in English and
// in Arabic (right to left), and saves "<outDir>/order_alert_en.png" and "<outDir>/order_alert_ar.png".

#include "screenshot_setup.h"
#include "core/notifications/dashboard_notifier_core.h"
#include "core/notifications/dashboard_order_alert_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>

namespace kivo_shots::order_alert_screenshots {

namespace {

bool shoot(const QString& title, const QString& body, const QString& file) {
  auto* window = new kivo::DashboardOrderAlertWindow(title, body, QStringLiteral("/seller/orders/5002"), {});
  window->present();
  QTest::qWait(400);
  const QPixmap picture = window->grab();
  window->close();
  return !picture.isNull() && picture.save(file);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = kivo::screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  kivo::screenshots::loadAssets();  // the notifier loads the program's fonts as well
  const QString seller = kivo::DashboardNotifierCore::sellerNewOrderTitle();
  bool ok = shoot(QStringLiteral("New order"), QStringLiteral("Order #5002 is waiting for you."), out.filePath("order_alert_en.png"));
  ok = shoot(seller, seller + QStringLiteral(": #5002"), out.filePath("order_alert_ar.png")) && ok;
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::order_alert_screenshots
