// Shows the three point-of-sale desks (active orders, delivery, cash) over a local store holding
// pickup, delivery and delivered cash orders, in English and Arabic, light and dark, and saves
// "<outDir>/desk_<active|delivery|cash>_<en|ar>_<light|dark>.png".
// Run it under a display: pos_desks_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/platform/engine_binding.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"
#include "pos_desk_shot.h"
#include "pos_screenshot_hub.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace kivo_shots::pos_desks_screenshots {

using namespace kivo;

namespace {

// Builds a one-line order from its queue number, so ids and phones differ between orders but
// repeat on every run. Queue 3 gives the id "POS-1766100000003" and the phone "01001234563".
// Driver, status and address may be left empty.
LocalPosOrder shotOrder(int queue, const QString& name, const QString& kind, const QString& payment, double total,
                        int minutesAgo, const QString& driver = {}, const QString& status = {},
                        const QString& address = {}) {
  LocalPosOrder order;
  order.id = QStringLiteral("POS-17661%1").arg(queue, 8, 10, QLatin1Char('0'));
  // The time counts back from now, so an order keeps its age whenever the program runs: 22 minutes
  // ago is 1320 seconds before the present.
  order.createdAtIso = pos_json::isoText(QDateTime::currentDateTime().addSecs(-60 * minutesAgo));
  order.customerName = name;
  order.customerPhone = QStringLiteral("0100%1").arg(1234560 + queue);
  order.orderType = kind;
  order.paymentMethod = payment;
  order.total = total;
  order.queueNumber = queue;
  order.assignedDriverName = driver;
  // A driver's phone is set only together with a name, so an unassigned order carries neither.
  order.assignedDriverPhone = driver.isEmpty() ? QString() : QStringLiteral("01099990000");
  order.deliveryStatus = status;
  order.deliveryAddress = address;
  LocalPosOrderItem line;
  line.productId = QStringLiteral("p1");
  line.name = QStringLiteral("Koshary");
  // With a quantity of 1, the unit price equals the total, which keeps the line and the order in
  // agreement.
  line.unitPrice = total;
  line.qty = 1;
  order.items = {line};
  return order;
}

// Two pickup orders and five phone orders cover the states the desks tell apart: on the way,
// assigned, waiting without a driver, and delivered. The last two are delivered cash orders of
// 175.25 and 99, one with a driver and one without.
std::vector<LocalPosOrder> shotOrders(bool arabic) {
  const auto pick = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
  const QString hany = pick("Hany", "هاني");
  return {
      shotOrder(1, pick("Mona Adel", "منى عادل"), "pickup", "cash", 85.5, 22),
      shotOrder(2, pick("Omar Said", "عمر سعيد"), "pickup", "card", 140, 6),
      shotOrder(3, pick("Hala Nabil", "هالة نبيل"), "phone", "cash", 210, 18, hany, "out_for_delivery",
                pick("12 Nile St, Dokki", "12 شارع النيل، الدقي")),
      shotOrder(4, pick("Karim Fawzy", "كريم فوزي"), "phone", "card", 95, 9, hany, "assigned",
                pick("7 Tahrir Sq", "7 ميدان التحرير")),
      shotOrder(5, pick("Salma Ezz", "سلمى عز"), "phone", "cash", 60, 3, {}, {}, pick("3 Abbas St", "3 شارع عباس")),
      shotOrder(6, pick("Youssef Ali", "يوسف علي"), "phone", "cash", 175.25, 40, pick("Mido", "ميدو"), "delivered"),
      shotOrder(7, pick("Nour Hassan", "نور حسن"), "phone", "cash", 99, 35, {}, "delivered"),
  };
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  const QString assets = screenshots::loadAssets();
  PosScreenshotHub shots;
  LocalHubClient& hub = shots.hub;
  Preferences& preferences = shots.preferences;
  // Keeps a pointer to the preferences owned by the hub holder, so it is declared after that
  // holder and destroyed before it.
  PosDeliveryDriverList drivers(QStringLiteral("42"), &preferences);

  bool ok = true;
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const std::vector<LocalPosOrder> orders = shotOrders(arabic);
    // Both lists are overwritten in a copy of the snapshot, not appended to. Each look therefore
    // starts with the same seven orders, where appending would leave fourteen on the second pass.
    // The rest of the snapshot is carried over, and the update precedes the desks that show it.
    test::runTask(hub.store()->update([&orders](const SellerPosSnapshot& snapshot) {
      SellerPosSnapshot next = snapshot;
      next.orders = orders;
      next.salesOrders = orders;
      return next;
    }));
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const QString& suffix = look.suffix;
    // Pairs each desk's mode with the word used in its file name, so the cash desk in one look
    // becomes "desk_cash_" followed by that look's suffix.
    const std::pair<SellerPosWorkspaceMode, const char*> desks[] = {{SellerPosWorkspaceMode::activeOrders, "active"},
                                                                    {SellerPosWorkspaceMode::deliveryDesk, "delivery"},
                                                                    {SellerPosWorkspaceMode::cashDesk, "cash"}};
    for (const auto& [workspace, name] : desks) {
      // Each desk gets a new window that is gone when the call returns, so nothing opened on one
      // desk carries into the next; only the hub and the driver list are shared.
      const QPixmap picture = posDeskShot(hub, drivers, workspace, look);
      // Saving is tried even when an earlier picture failed, because the old result is tested
      // last. A null picture is not saved and counts as a failure.
      ok = !picture.isNull() && picture.save(out.filePath(QStringLiteral("desk_%1_%2.png").arg(name, suffix))) && ok;
    }
  }
  // Success needs all twelve pictures, three desks in four looks.
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::pos_desks_screenshots
