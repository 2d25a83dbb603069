/*
 * Drives the point-of-sale desk pages by clicking their buttons and checks what reaches the store.
 * Most tests seed sales on a test device, open a desk over that device's hub client, press a
 * button on an order's tile, answer the question, wait for the action to end and then read the
 * device's file again. The tests with a host and a client put a recording relay between the two,
 * so the requests sent over the network can be counted. Cashier and desk share one hub client
 * where both are open.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_checkout.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_screen.h"

#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "support/qtry.h"

#include "features/dashboard/local_pos_test_records.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;



// Forwards every connection to the hub host and notes each request line it carries, so a test
// sees exactly what a client sent over the network.
class DeskHubRecorder : public QObject {
public:
  explicit DeskHubRecorder(int hostPort) : m_hostPort(hostPort) {
    // Port 0 lets the system choose a free port, which port() then hands to the client's
    // configuration.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* incoming = m_server.nextPendingConnection()) bridge(incoming);
    });
  }
  int port() const { return m_server.serverPort(); }
  QStringList requests;  // "GET /snapshot", "POST /command set_delivery_status", ...

private:
  // Links one client connection to the host in both directions. The outgoing socket is a child of
  // the incoming one, so deleting the incoming socket ends both, and the buffer goes with them.
  void bridge(QTcpSocket* incoming) {
    auto* outgoing = new QTcpSocket(incoming);
    // The buffer lives on the heap because two handlers share it after this function has returned.
    // It holds what the client sends before the link to the host is up.
    auto* pending = new QByteArray;
    connect(incoming, &QObject::destroyed, [pending] { delete pending; });
    outgoing->connectToHost(QHostAddress::LocalHost, quint16(m_hostPort));
    connect(outgoing, &QTcpSocket::connected, incoming, [outgoing, pending] {
      outgoing->write(*pending);
      pending->clear();
    });
    connect(incoming, &QTcpSocket::readyRead, this, [this, incoming, outgoing, pending] {
      const QByteArray bytes = incoming->readAll();
      // Noted before it is passed on, so a request is already in the list by the time the host can
      // answer it.
      note(bytes);
      pending->append(bytes);  // in order, also when the link came up since the last chunk
      if (outgoing->state() == QAbstractSocket::ConnectedState) {
        outgoing->write(*pending);
        pending->clear();
      }
    });
    connect(outgoing, &QTcpSocket::readyRead, incoming, [incoming, outgoing] { incoming->write(outgoing->readAll()); });
    // disconnectFromHost still sends what is waiting to be written, so the client receives the end
    // of the answer before the link closes.
    connect(outgoing, &QTcpSocket::disconnected, incoming, [incoming] { incoming->disconnectFromHost(); });
    connect(outgoing, &QTcpSocket::errorOccurred, incoming, [incoming](QAbstractSocket::SocketError error) {
      // A normal close by the host also arrives as an error. It is left to the disconnected
      // handler, because abort would throw away bytes not yet sent to the client.
      if (error != QAbstractSocket::RemoteHostClosedError) incoming->abort();  // no host behind: the link drops
    });
    connect(incoming, &QTcpSocket::disconnected, incoming, [incoming] { incoming->deleteLater(); });
  }
  // One chunk may hold several request lines, and each is noted without its query: "GET
  // /snapshot?x=1 HTTP/1.1" becomes "GET /snapshot". A command name found in the chunk is added to
  // the latest request noted, so it also fits when the body comes in a chunk after its header.
  void note(const QByteArray& bytes) {
    static const QRegularExpression line(QStringLiteral("^(GET|POST|PUT|DELETE) ([^ ?]+)\\S* HTTP/1\\.[01]\r?$"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression command(QStringLiteral("\"command\":\"([a-z_]+)\""));
    const QString text = QString::fromUtf8(bytes);
    for (auto it = line.globalMatch(text); it.hasNext();) {
      const auto match = it.next();
      requests << match.captured(1) + QLatin1Char(' ') + match.captured(2);
    }
    const auto found = command.match(text);
    if (found.hasMatch() && !requests.isEmpty()) requests.last() += QLatin1Char(' ') + found.captured(1);
  }

  QTcpServer m_server;
  int m_hostPort;
};

class SellerPosDesksTest : public ::testing::Test {
protected:
  SellerPosDesksTest() : m_drivers("42", &m_driverPreferences) {}

  // Products p1 (stock 10) and p2 (stock 5) and the sales of `orders`.
  void seed(test::PosHubTestDevice& device, const std::vector<LocalPosOrder>& orders) {
    // Seeding records the orders as real sales, so their quantities leave the stock at once: sales
    // of 2, 3 and 1 of p1 leave 4 of the 10. The month's totals include them too.
    test::seedPosSales(device, orders, m_devices.clock);
  }

  // A sale `minutesAgo` minutes old with `qty` of p1 at 10.
  LocalPosOrder sale(const QString& id, std::int64_t qty, int minutesAgo = 1) {
    LocalPosOrder order = test::posOrder(id, {test::posLine("p1", 10.0, qty)},
                                         pos_json::isoText(m_devices.clock.now().toLocalTime().addSecs(-60 * minutesAgo)));
    order.customerName = QStringLiteral("Customer ") + id;
    order.customerPhone = "01000000001";
    return order;
  }
  // The default status is empty, which stands for an order not yet sent out; with no driver
  // either, it counts as unassigned on the delivery desk.
  LocalPosOrder phoneSale(const QString& id, std::int64_t qty, const QString& payment, const QString& driver = {},
                          const QString& status = {}) {
    LocalPosOrder order = sale(id, qty);
    order.orderType = "phone";
    order.paymentMethod = payment;
    order.deliveryAddress = "12 Nile St";
    order.assignedDriverName = driver;
    order.deliveryStatus = status;
    return order;
  }

  SellerPosDeskPage* open(SellerPosWorkspaceMode workspace, test::PosHubTestDevice& device) {
    PosDeskDeps deps;
    deps.hub = &device.client;
    deps.drivers = &m_drivers;
    deps.clock = &m_devices.clock;
    deps.printOrder = [this](LocalPosOrder order) -> QCoro::Task<void> {
      // Noted before the failure is thrown, so a test can see that a print was tried even when it
      // failed.
      m_printed << QStringLiteral("receipt ") + order.id;
      if (!m_printFailure.isEmpty()) throw std::runtime_error(m_printFailure.toStdString());
      co_return;
    };
    deps.printOrderSectionsOnly = [this](LocalPosOrder order) -> QCoro::Task<void> {
      m_printed << QStringLiteral("sections ") + order.id;
      if (!m_printFailure.isEmpty()) throw std::runtime_error(m_printFailure.toStdString());
      co_return;
    };
    deps.goToRoute = [this](const QString& route) { m_routes << route; };
    // The earlier page is destroyed by this assignment, once the new one has been built. Pointers
    // obtained from a previous open() or tileOf() must not be used afterwards.
    m_page = std::make_unique<SellerPosDeskPage>(workspace, std::move(deps));
    m_page->resize(1300, 900);
    m_page->show();
    return m_page.get();
  }

  // The tile (or cash card) of an order, and a button on it.
  QWidget* tileOf(const QString& orderId) {
    // Tiles are recognised by their orderId property, whatever desk drew them. Hidden widgets are
    // passed over, and a null result is how the tests see that an order is gone from the desk.
    for (QWidget* widget : m_page->findChildren<QWidget*>()) {
      if (widget->property("orderId").toString() == orderId && !widget->isHidden()) return widget;
    }
    return nullptr;
  }
  // Waits for the tile first, since a desk redraws some time after the store changes. A failed
  // check leaves this helper but not the test that called it.
  void press(const QString& orderId, const char* button) {
    QWidget* tile = nullptr;
    QTRY_VERIFY((tile = tileOf(orderId)) != nullptr);
    auto* found = tile->findChild<QPushButton*>(button);
    ASSERT_NE(found, nullptr) << button;
    found->click();
  }
  // Answers the question now showing. It waits until the dialog is visible, because the click
  // before it may not have opened it yet.
  void answer(bool confirm) {
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_page->findChild<QDialog*>("kivoConfirmDialog")) != nullptr && dialog->isVisible());
    dialog->findChild<QPushButton*>(confirm ? "kivoConfirmOk" : "kivoConfirmCancel")->click();
  }
  QString dialogMessage() {
    QDialog* dialog = nullptr;
    // The wait sits in a lambda without a result, so that giving up can return from there even
    // though this function returns a text. If no dialog was found, the message is empty and the
    // caller's check fails.
    [&] { QTRY_VERIFY((dialog = m_page->findChild<QDialog*>("kivoConfirmDialog")) != nullptr && dialog->isVisible()); }();
    if (!dialog) return {};
    QStringList texts;
    // The texts of all labels are joined, so a test can look for a phrase without knowing which
    // label holds it.
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    return texts.join(" | ");
  }
  // The snack bar can appear while the action is still running, so tests wait here before they
  // read the file.
  void idle() { QTRY_VERIFY(!m_page->actions()->isRunning()); }
  // Shown now, or queued behind the snack bar showing.
  void expectSnack(const QString& text) {
    QTRY_VERIFY((KivoSnackBar::current(m_page.get()) && KivoSnackBar::current(m_page.get())->message() == text) ||
                queuedSnackBarMessages(m_page.get()).contains(text));
  }

  test::PosHubDevices m_devices;
  // Its path comes from m_devices, so it has to be declared after it, and before m_drivers, which
  // is given its address.
  Preferences m_driverPreferences{QDir(m_devices.m_home.path()).filePath("drivers.ini")};
  PosDeliveryDriverList m_drivers;
  // Declared after the devices and the driver list it points to, so it is destroyed before them.
  std::unique_ptr<SellerPosDeskPage> m_page;
  QStringList m_routes;
  QStringList m_printed;
  QString m_printFailure;
};

TEST_F(SellerPosDesksTest, EachDeskChipGoesToItsRouteAndTheDesksOwnChipDoesNothing) {
  auto till = m_devices.device("till");
  const struct {
    SellerPosWorkspaceMode workspace;
    QString title;
    QString inert;
  } desks[] = {{SellerPosWorkspaceMode::deliveryDesk, "Delivery desk", "deliveryDesk"},
               {SellerPosWorkspaceMode::cashDesk, "Cash confirmation", "cashDesk"},
               {SellerPosWorkspaceMode::activeOrders, "Active orders", "activeOrders"}};
  const QStringList everyRoute{"/seller/pos", "/seller/pos/delivery-desk", "/seller/pos/cash-desk",
                               "/seller/pos/active-orders", "/seller/pos/device-settings"};
  for (const auto& desk : desks) {
    SellerPosDeskPage* page = open(desk.workspace, *till);
    // The list is shared by the whole test, so the routes of the previous desk have to go before
    // this one's chips are clicked.
    m_routes.clear();
    QStringList labels;
    for (PosActionChip* chip : page->chips()) {
      labels << chip->label();
      // The mode chip opens the mode dialog, which has tests of its own.
      if (chip->objectName() != QLatin1String("posDeskChip_deviceMode")) QTest::mouseClick(chip, Qt::LeftButton);
    }
    EXPECT_EQ(labels, (QStringList{"Cashier", "Delivery desk", "Cash confirm", "Active orders", "Device mode: Cashier",
                                   "Device settings"}));
    QStringList expected = everyRoute;
    // A desk's own chip is clicked like the others but adds no route. On the cash desk, four of
    // the five routes remain, in the order of the chips.
    expected.removeAll(sellerPosWorkspaceModeRoute(desk.workspace));
    EXPECT_EQ(m_routes, expected) << desk.title.toStdString();
    EXPECT_EQ(page->findChild<PosActionChip*>("posDeskChip_" + desk.inert)->hasAction(), false);
    EXPECT_EQ(page->frame()->metrics().autoBackButton, true);
    EXPECT_EQ(SellerPosDeskPage::deskTitle(desk.workspace, false), desk.title);
  }

  // The mode chip follows this device's preferred workspace.
  SellerPosDeskPage* page = open(SellerPosWorkspaceMode::cashDesk, *till);
  runTask(till->client.savePreferredWorkspaceMode(SellerPosWorkspaceMode::cashDesk));
  // The page is already open when the preferred mode is saved, so this also shows that the chip
  // updates without opening the desk again.
  QTRY_COMPARE(page->chips()[4]->label(), QString("Device mode: Cash confirmation"));
  EXPECT_EQ(SellerPosDeskPage::deskChips(SellerPosWorkspaceMode::cashDesk, SellerPosWorkspaceMode::cashDesk, true)[4].label,
            QString::fromUtf8("نوع الجهاز: تأكيد الفلوس"));
  EXPECT_EQ(SellerPosDeskPage::deskTitle(SellerPosWorkspaceMode::cashDesk, true), QString::fromUtf8("تأكيد دفع الفلوس"));

  page = open(SellerPosWorkspaceMode::deviceSettings, *till);
  EXPECT_TRUE(page->chips().isEmpty());
  EXPECT_EQ(SellerPosDeskPage::deskSubtitle(SellerPosWorkspaceMode::deviceSettings, false),
            "Manage device mode, local network, and printing");
}

TEST_F(SellerPosDesksTest, CancelRefundAndCompleteChangeTheStoredOrdersStockAndMonth) {
  auto till = m_devices.device("till");
  // Six of p1 are sold at 10 each, so the test starts from 60 in sales and a stock of 4. The
  // figures below all follow from these two.
  seed(*till, {sale("POS-A", 2, 20), sale("POS-B", 3, 5), sale("POS-C", 1, 1)});
  // The monthly summaries are keyed by year and month in local time, so the key is built from the
  // local date.
  const QString month = m_devices.clock.now().toLocalTime().toString("yyyy-MM");
  ASSERT_EQ(till->file().monthlySummaries.find(month)->grossSales, 60.0);
  open(SellerPosWorkspaceMode::activeOrders, *till);

  // Only the order of 20 minutes is nearly done.
  QTRY_VERIFY(tileOf("POS-A") != nullptr);
  EXPECT_NE(tileOf("POS-A")->findChild<QLabel*>("posActiveNearlyDone"), nullptr);
  EXPECT_EQ(tileOf("POS-B")->findChild<QLabel*>("posActiveNearlyDone"), nullptr);

  // Dismissed: nothing changes.
  press("POS-A", "posActiveCancel");
  // The question comes before any change, so refusing it has to leave the order in place. The same
  // button is then pressed again and confirmed.
  answer(false);
  idle();
  EXPECT_TRUE(test::posHasOrder(till->file().orders, "POS-A"));

  press("POS-A", "posActiveCancel");
  EXPECT_TRUE(dialogMessage().contains("This will cancel the order and restore quantities to stock."));
  answer(true);
  expectSnack("Order cancelled and stock restored.");
  idle();
  SellerPosSnapshot file = till->file();
  EXPECT_FALSE(test::posHasOrder(file.orders, "POS-A"));
  EXPECT_FALSE(test::posHasOrder(file.salesOrders, "POS-A"));
  // The two cancelled pieces come back, 4 + 2 = 6, and their 20 leave the month's sales, 60 - 20 =
  // 40. The newest entry stands first in both the history and the hub log.
  EXPECT_EQ(test::posStockOf(file, "p1"), 6);
  EXPECT_EQ(file.monthlySummaries.find(month)->grossSales, 40.0);
  EXPECT_EQ(file.history.front().type, "cancelled");
  EXPECT_EQ(file.history.front().title, "Local order cancelled");
  EXPECT_EQ(file.history.front().details, "Order POS-A was cancelled and its stock returned locally.");
  EXPECT_EQ(till->hubLog().front().action, "cancel_order");
  QTRY_VERIFY(tileOf("POS-A") == nullptr);  // the desk follows the store

  press("POS-B", "posActiveRefund");
  answer(true);
  expectSnack("Refund recorded and stock restored.");
  idle();
  file = till->file();
  EXPECT_FALSE(test::posHasOrder(file.salesOrders, "POS-B"));
  // The refund does the same for three pieces: stock 6 + 3 = 9 and sales 40 - 30 = 10, which
  // leaves one sale in the month.
  EXPECT_EQ(test::posStockOf(file, "p1"), 9);
  EXPECT_EQ(file.monthlySummaries.find(month)->grossSales, 10.0);
  EXPECT_EQ(file.monthlySummaries.find(month)->salesCount, 1);
  EXPECT_EQ(file.history.front().type, "refunded");

  press("POS-C", "posActivePrimary");
  EXPECT_TRUE(dialogMessage().contains("without restoring stock"));
  answer(true);
  expectSnack("Order completed.");
  idle();
  file = till->file();
  EXPECT_FALSE(test::posHasOrder(file.orders, "POS-C"));
  EXPECT_TRUE(test::posHasOrder(file.salesOrders, "POS-C"));  // it stays a sale
  // Completing removes the order from the active list alone; stock and sales stay where the refund
  // left them.
  EXPECT_EQ(test::posStockOf(file, "p1"), 9);
  EXPECT_EQ(file.monthlySummaries.find(month)->grossSales, 10.0);
  EXPECT_TRUE(file.history.front().id.startsWith("completed-"));
  EXPECT_EQ(file.history.front().details, "Order POS-C was completed and removed from active orders.");
  QTRY_VERIFY(m_page->findChild<QLabel*>("posDeskEmpty") &&
              m_page->findChild<QLabel*>("posDeskEmpty")->text() == "No active orders right now.");
}

TEST_F(SellerPosDesksTest, AnOrderCancelledOnTheDeskStaysCancelledAfterTheCashiersNextCheckout) {
  auto till = m_devices.device("till");
  seed(*till, {sale("POS-A", 4)});
  // The cashier is open below the desk, with its cart and checkout over the same hub client.
  SellerPosCart cart;
  SellerPosCartHooks cartHooks;
  // The cart asks the client for its snapshot each time it needs one, and gets an empty snapshot
  // if the client has none yet. It therefore follows changes made on the desk.
  cartHooks.snapshot = [&till] { return till->client.snapshot().value_or(SellerPosSnapshot{}); };
  cart.setHooks(std::move(cartHooks));
  SellerPosCheckoutHooks hooks;
  hooks.hub = &till->client;
  hooks.clock = &m_devices.clock;
  SellerPosCheckout checkout(cart, std::move(hooks));
  // The cart is filled before the cancel. A checkout that saved from a copy taken at this point
  // would bring POS-A back.
  runTask(cart.addToCartFlow(till->file().products[0]));
  cart.setCustomerName("Ali");

  open(SellerPosWorkspaceMode::activeOrders, *till);
  press("POS-A", "posActiveCancel");
  answer(true);
  idle();
  // The clock moves only when told to, so this gives the new sale a later time than the cancel.
  m_devices.clock.advance(std::chrono::milliseconds(1));
  runTask(checkout.checkout());
  const SellerPosSnapshot file = till->file();
  EXPECT_FALSE(test::posHasOrder(file.orders, "POS-A"));
  EXPECT_FALSE(test::posHasOrder(file.salesOrders, "POS-A"));
  ASSERT_EQ(file.orders.size(), 1u);  // the cashier's new sale
  EXPECT_EQ(file.orders[0].customerName, "Ali");
  EXPECT_EQ(test::posStockOf(file, "p1"), 9);  // 10, back from the cancel, less the new sale
}

TEST_F(SellerPosDesksTest, CompleteAllLeavesTheDeliveredCashOrderAndReopenHandsTheDraftToTheCashier) {
  auto till = m_devices.device("till");
  // Five of p1 are sold, which leaves 5 in stock. POS-D is delivered but its cash has not been
  // confirmed, so it has to survive the completion of all active orders.
  seed(*till, {sale("POS-A", 1), sale("POS-B", 1), phoneSale("POS-D", 1, "cash", "Hany", "delivered"),
               sale("POS-R", 2)});
  open(SellerPosWorkspaceMode::activeOrders, *till);
  QTRY_VERIFY(tileOf("POS-R") != nullptr);
  EXPECT_EQ(tileOf("POS-D"), nullptr);  // it waits on the cash desk

  press("POS-R", "posActiveEdit");
  answer(true);
  QTRY_COMPARE(m_routes, QStringList{"/seller/pos"});
  idle();
  // The draft waits in the store for the cashier to take it. Reopening has also undone the sale,
  // so the two pieces are back and the stock is 5 + 2 = 7.
  const std::optional<LocalPosOrder> draft = runTask(till->store().takePendingDraftOrder());
  ASSERT_TRUE(draft.has_value());
  EXPECT_EQ(draft->id, "POS-R");
  SellerPosSnapshot file = till->file();
  EXPECT_FALSE(test::posHasOrder(file.salesOrders, "POS-R"));
  EXPECT_EQ(test::posStockOf(file, "p1"), 7);
  EXPECT_TRUE(file.history.front().id.startsWith("edit-"));
  EXPECT_EQ(file.history.front().title, "Order reopened for editing");

  // The ids of history entries carry the clock's microseconds, so the completions get a later
  // stamp than the edit before them.
  m_devices.clock.advance(std::chrono::milliseconds(5));
  QTRY_VERIFY(m_page->findChild<QPushButton*>("posActiveCompleteAll") != nullptr);
  m_page->findChild<QPushButton*>("posActiveCompleteAll")->click();
  EXPECT_TRUE(dialogMessage().contains("This will complete all active orders"));
  answer(true);
  expectSnack("All active orders completed.");
  idle();
  file = till->file();
  ASSERT_EQ(file.orders.size(), 1u);
  EXPECT_EQ(file.orders[0].id, "POS-D");
  // The clock has not moved since the button was pressed, so this is the very stamp used in the
  // ids. The ending 0 or 1 keeps the entries of the two completed orders apart.
  const QString micros = QString::number(m_devices.clock.nowMicros());
  EXPECT_EQ(file.history[0].id, "completed-" + micros + "-0");
  EXPECT_EQ(file.history[1].id, "completed-" + micros + "-1");
  EXPECT_EQ(file.history[2].type, "edited");
}

TEST_F(SellerPosDesksTest, AFailedReprintShowsItsReasonAndAPrintThatWentThroughStaysSilent) {
  auto till = m_devices.device("till");
  seed(*till, {sale("POS-A", 1)});
  open(SellerPosWorkspaceMode::activeOrders, *till);
  press("POS-A", "posActiveReprint");
  idle();
  EXPECT_EQ(m_printed, QStringList{"receipt POS-A"});
  // Gives a late snack bar time to appear, since its absence could otherwise be checked too early.
  QTest::qWait(50);
  EXPECT_EQ(KivoSnackBar::current(m_page.get()), nullptr);

  m_printFailure = "No connected printer was available for direct printing.";
  press("POS-A", "posActivePrintSections");
  expectSnack("No connected printer was available for direct printing.");
  EXPECT_EQ(m_printed.last(), "sections POS-A");
}

TEST_F(SellerPosDesksTest, TheDeliveryDeskAssignsSendsOutAndDelivers) {
  auto till = m_devices.device("till");
  // The three orders cover the stages in turn: without a driver, with a driver but not sent, and
  // already out. The last two share Hany and form one group.
  seed(*till, {phoneSale("POS-1", 1, "cash"), phoneSale("POS-2", 1, "card", "Hany"),
               phoneSale("POS-3", 1, "card", "Hany", "out_for_delivery")});
  m_drivers.setFetch([]() -> QCoro::Task<std::vector<SellerInternalDriver>> {
    SellerInternalDriver store;
    store.id = "7";
    store.name = "Zaki";
    store.phone = "0100";
    co_return std::vector<SellerInternalDriver>{store};
  });
  SellerPosDeskPage* page = open(SellerPosWorkspaceMode::deliveryDesk, *till);
  QTRY_VERIFY(tileOf("POS-1") != nullptr);
  QStringList counts;
  // Other labels may carry the same object name; those with the deskCount property are the
  // counters.
  for (QLabel* label : page->findChildren<QLabel*>("posDeskChip")) {
    if (label->property("deskCount").isValid()) counts << label->text();
  }
  EXPECT_EQ(counts, (QStringList{"Total 3", "Assigned 2", "Unassigned 1"}));

  // A typed driver is remembered on this device and assigned.
  press("POS-1", "posDeliveryAssign");
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = page->findChild<QDialog*>("posAssignDriverDialog")) != nullptr && dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QComboBox*>()->count(), 2);  // manual entry and Zaki
  dialog->findChild<QPushButton*>("posAssignDriverSave")->click();  // no name yet: stays open
  // The pause gives the dialog the chance to close if the empty name were accepted.
  QTest::qWait(20);
  EXPECT_TRUE(dialog->isVisible());
  dialog->findChild<QLineEdit*>("posAssignDriverName")->setText(" Mona ");
  dialog->findChild<QLineEdit*>("posAssignDriverPhone")->setText("0155");
  dialog->findChild<QPushButton*>("posAssignDriverSave")->click();
  idle();
  // The file lists the order seeded last first, so POS-1 is at index 2 and POS-2 at index 1.
  LocalPosOrder stored = till->file().orders[2];
  ASSERT_EQ(stored.id, "POS-1");
  // The typed name is trimmed before it goes into the order, and the id is made from the
  // lower-case name and the phone. Assigning also sets the delivery status and marks the cash as
  // pending.
  EXPECT_EQ(stored.assignedDriverId, "manual:mona|0155");
  EXPECT_EQ(stored.assignedDriverName, "Mona");
  EXPECT_EQ(stored.deliveryStatus, "assigned");
  EXPECT_EQ(stored.cashStatus, "pending");
  EXPECT_EQ(loadManualDeliveryDrivers(m_driverPreferences, "42").size(), 1u);

  // Hany's group: only the order not yet out goes, and the question counts it.
  QPushButton* sendAll = nullptr;
  for (QPushButton* button : page->findChildren<QPushButton*>("posDeliverySendAll")) {
    // Each group has a button of the same name, so the right one is found through the title of the
    // card two levels above it.
    if (button->parentWidget()->parentWidget()->findChild<QLabel*>("posOrderGroupTitle")->text() == "Hany") sendAll = button;
  }
  ASSERT_NE(sendAll, nullptr);
  sendAll->click();
  // Hany has two orders, but POS-3 is already out, so the question counts just POS-2.
  EXPECT_TRUE(dialogMessage().contains("This will mark 1 orders as out for delivery for the same driver."));
  answer(true);
  expectSnack("All driver orders were marked out for delivery.");
  idle();
  EXPECT_EQ(till->file().orders[1].deliveryStatus, "out_for_delivery");

  // A card order delivered is completed.
  press("POS-3", "posDeliveryDelivered");
  EXPECT_TRUE(dialogMessage().contains("This will complete the order as delivered to the customer."));
  answer(true);
  expectSnack("Order delivered.");
  idle();
  EXPECT_FALSE(test::posHasOrder(till->file().orders, "POS-3"));
  EXPECT_TRUE(test::posHasOrder(till->file().salesOrders, "POS-3"));
}

TEST_F(SellerPosDesksTest, TheCashDeskConfirmsTheRemittanceUnderTheDeviceLabel) {
  auto till = m_devices.device("till");
  // POS-1 is still on the road, while the other two already wait for their cash. POS-3 has no
  // driver and shows that the cash desk lists such orders as well.
  seed(*till, {phoneSale("POS-1", 1, "cash", "Hany", "out_for_delivery"), phoneSale("POS-2", 1, "cash", "Hany", "delivered"),
               phoneSale("POS-3", 1, "cash", "", "delivered")});
  runTask(till->client.saveHubConfig({"disabled", "", 8787, "  Front till "}));
  // The first one delivered on the delivery desk joins the cash desk.
  open(SellerPosWorkspaceMode::deliveryDesk, *till);
  press("POS-1", "posDeliveryDelivered");
  EXPECT_TRUE(dialogMessage().contains("This will move the order to cash confirmation until the cash is remitted."));
  answer(true);
  expectSnack("Delivered. The order is now in cash confirmation.");
  idle();

  SellerPosDeskPage* page = open(SellerPosWorkspaceMode::cashDesk, *till);
  // POS-1 has joined the two that were seeded as delivered, which makes three.
  QTRY_COMPARE(page->findChild<QLabel*>("posCashPendingCount")->text(), QString("Pending 3"));
  // No answer follows, because confirming the cash takes effect at once; the refund further down
  // does ask first.
  press("POS-2", "posCashConfirm");
  expectSnack("Cash remittance confirmed and order completed.");
  idle();
  QTRY_COMPARE(page->findChild<QLabel*>("posCashPendingCount")->text(), QString("Pending 2"));
  const SellerPosSnapshot file = till->file();
  EXPECT_FALSE(test::posHasOrder(file.orders, "POS-2"));
  EXPECT_EQ(file.history.front().title, "Local order completed");
  EXPECT_EQ(till->hubLog().front().action, "set_cash_status");
  EXPECT_EQ(till->hubLog().front().details, "order=POS-2 status=paid");

  press("POS-3", "posCashRefund");
  EXPECT_TRUE(dialogMessage().contains("record a refund"));
  answer(true);
  idle();
  // Three sales took the stock from 10 to 7, and the refund returns one piece. Confirming POS-2
  // had no effect on it.
  EXPECT_EQ(test::posStockOf(till->file(), "p1"), 8);
}

TEST_F(SellerPosDesksTest, AHubClientMarksACashOrderDeliveredWithOneCommandAndNoSnapshotPush) {
  m_devices.startHostAndClient();
  seed(*m_devices.host, {phoneSale("POS-1", 1, "cash", "Hany", "out_for_delivery")});
  // The relay forwards to the host's port, and the client is configured with the relay's port, so
  // its traffic with the host passes through the recorder.
  DeskHubRecorder recorder(m_devices.host->manager.boundPort());
  runTask(m_devices.client->client.saveHubConfig({"client", "127.0.0.1", recorder.port(), "Till 2"}));
  // The first copy has to arrive before the host changes, or the client would already know the
  // other till's sale.
  QTRY_VERIFY(test::posHasOrder(m_devices.client->file().orders, "POS-1"));
  // Another till's sale reaches the host after this client's last copy.
  runTask(m_devices.host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, sale("POS-OTHER", 1), m_devices.clock);
  }));

  open(SellerPosWorkspaceMode::deliveryDesk, *m_devices.client);
  // Cleared after the desk is open, so that the list holds just what the button causes.
  recorder.requests.clear();
  press("POS-1", "posDeliveryDelivered");
  answer(true);
  expectSnack("Delivered. The order is now in cash confirmation.");
  idle();
  // The whole list is compared, so an extra snapshot request would fail the test. A push of the
  // client's older copy could have wiped out POS-OTHER on the host.
  EXPECT_EQ(recorder.requests, QStringList{"POST /command set_delivery_status"});
  const SellerPosSnapshot host = m_devices.host->file();
  ASSERT_TRUE(test::posHasOrder(host.orders, "POS-OTHER"));
  EXPECT_EQ(std::find_if(host.orders.begin(), host.orders.end(), [](const LocalPosOrder& o) {
              return o.id == "POS-1";
            })->deliveryStatus,
            "delivered");
  EXPECT_TRUE(test::posHasOrder(m_devices.client->file().orders, "POS-OTHER"));  // the host's answer

  // With the host gone, a cancel shows the hub's text and changes nothing here.
  runTask(m_devices.host->manager.stop());
  open(SellerPosWorkspaceMode::activeOrders, *m_devices.client);
  press("POS-OTHER", "posActiveCancel");
  answer(true);
  expectSnack("Could not reach the local host over the LAN.");
  idle();
  EXPECT_TRUE(test::posHasOrder(m_devices.client->file().orders, "POS-OTHER"));
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(SellerPosDesksTest, WithTheCashierAndADeskOpenEachTickFetchesOnceAndBothShowTheHostsNewOrder) {
  m_devices.startHostAndClient();
  seed(*m_devices.host, {sale("POS-1", 1)});
  DeskHubRecorder recorder(m_devices.host->manager.boundPort());
  runTask(m_devices.client->client.saveHubConfig({"client", "127.0.0.1", recorder.port(), "Till 2"}));

  // Builds a complete screen for a workspace rather than a bare desk page. Both screens get the
  // same hub client and clock, which is what lets one fetch serve the two.
  const auto screen = [this](SellerPosWorkspaceMode workspace) {
    SellerPosScreenDeps deps;
    deps.state.sellerId = [] { return QStringLiteral("42"); };
    deps.state.hub = &m_devices.client->client;
    deps.state.time = &m_devices.clock;
    deps.currentPath = [workspace] { return sellerPosWorkspaceModeRoute(workspace); };
    deps.goToRoute = [this](const QString& route) { m_routes << route; };
    auto page = std::make_unique<SellerPosScreen>(workspace, std::move(deps));
    page->resize(1300, 900);
    page->show();
    return page;
  };
  const auto cashier = screen(SellerPosWorkspaceMode::pos);
  const auto desk = screen(SellerPosWorkspaceMode::activeOrders);
  QTRY_VERIFY(cashier->view() == SellerPosScreen::View::workspace && desk->view() == SellerPosScreen::View::workspace);
  auto* deskPage = qobject_cast<SellerPosDeskPage*>(desk->currentPage());
  ASSERT_NE(deskPage, nullptr);
  // Searches this screen's page directly, because tileOf() looks in m_page, which this test does
  // not set.
  const auto deskShows = [deskPage](const QString& id) {
    for (QWidget* widget : deskPage->findChildren<QWidget*>()) {
      if (widget->property("orderId").toString() == id) return true;
    }
    return false;
  };
  QTRY_VERIFY(deskShows("POS-1"));

  runTask(m_devices.host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, sale("POS-HOST", 1), m_devices.clock);
  }));
  // A sync still under way could add its request after the list is cleared and spoil the count, so
  // it has to end first.
  QTRY_VERIFY(!m_devices.client->client.isSyncRunning());
  recorder.requests.clear();
  // One step of two seconds sets off a single tick. Both screens have to show the new order from
  // it.
  m_devices.clock.advance(std::chrono::milliseconds(2000));
  QTRY_VERIFY(deskShows("POS-HOST"));
  QTRY_VERIFY(test::posHasOrder(cashier->state().orders(), "POS-HOST"));
  // Waits for the sync to finish before counting, so that a second request belonging to the same
  // tick would be in the list.
  QTRY_VERIFY(!m_devices.client->client.isSyncRunning());
  EXPECT_EQ(recorder.requests, QStringList{"GET /snapshot"});
}

}  // namespace
}  // namespace kivo
