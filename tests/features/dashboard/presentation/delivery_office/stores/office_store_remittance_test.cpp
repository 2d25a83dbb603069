/*
 * Drives the store settlement page against a fake HTTP service: it loads a preview of what a store
 * owes, takes an amount and notes in a dialog, and posts the confirmation. The preview reply is
 * read from a fixture member on each request, so a test edits that member and opens the page again
 * to see another case. Tests count preview reads to tell whether the page reloaded, which it does
 * after a successful confirmation and not after a failed one. A recording navigator shows which
 * orders were opened.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_remittance_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "support/fake_service.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// Null once the dialog is closed, even if the widget still exists, because hidden ones are passed
// over. settle() relies on that to wait for the closing.
QDialog* remittanceShownDialog() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("officeRemittanceDialog")) return dialog;
  }
  return nullptr;
}

// The figures agree with each other: 10 percent of the 200 gross is the commission of 20. Customer
// and delivery time are empty, so each row has blanks for the table to deal with.
Json remittanceOrder(const char* id, bool invoiced) {
  return Json{{"order_id", id},          {"display_id", std::string("ORD-") + id}, {"customer", ""},
              {"delivered_at", ""},      {"gross_sales", 200},                   {"collected_amount", 220},
              {"commission_percent", 10}, {"commission_amount", 20},             {"already_invoiced", invoiced}};
}

// The screen is deleted in the destructor, ahead of the service, client and host it was built
// with, and a test may delete it earlier to open the page again.
class OfficeStoreRemittanceTest : public ::testing::Test {
protected:
  OfficeStoreRemittanceTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    service.on("GET", "/api/delivery-office/store-remittances/preview",
               [this](const test::RecordedRequest&) { return FakeResponse::json(200, preview); });
    service.on("POST", "/api/delivery-office/store-remittances/confirm", FakeResponse::json(200, Json{{"message", "OK"}}));
  }
  ~OfficeStoreRemittanceTest() override { delete screen; }

  void open(const QString& sellerId = QStringLiteral("42")) {
    OfficeScreenDeps deps;
    deps.http = http.get();
    screen = new DeliveryOfficeStoreRemittanceScreen(sellerId, std::move(deps), &host);
    host.resize(1200, 900);
    screen->resize(1200, 900);
    host.show();
    // Waits for the loading to end either way, so the same helper serves the test in which the
    // preview fails.
    QTRY_VERIFY(screen->loadState() != DeliveryOfficeStoreRemittanceScreen::LoadState::running);
    QTRY_VERIFY(screen->findChild<QWidget*>("officeRemittanceOrders") || screen->findChild<QWidget*>("officeRemittanceFailed"));
  }

  // Reads the value label inside a named block; a missing block gives empty text instead of a
  // crash.
  QString kv(const char* name) const {
    QWidget* block = screen->findChild<QWidget*>(name);
    return block ? block->findChild<QLabel*>("officeKvValue")->text() : QString();
  }
  // Looked up on each call because the button is replaced while a confirmation runs, so an earlier
  // pointer may be stale and the result can be null.
  QPushButton* confirmButton() const { return screen->findChild<QPushButton*>("officeRemittanceConfirmButton"); }
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }
  int confirmations() const { return int(service.requestsTo("POST", "/api/delivery-office/store-remittances/confirm").size()); }

  // Presses "Confirm settlement" as a person does (the button takes the keyboard focus), types the
  // amount and confirms.
  void settle(const QString& amount, const QString& notes = QString()) {
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = remittanceShownDialog()) != nullptr);
    dialog->findChild<QLineEdit*>("officeRemittanceAmount")->setText(amount);
    dialog->findChild<QPlainTextEdit*>("officeRemittanceNotes")->setPlainText(notes);
    dialog->findChild<QPushButton*>("officeRemittanceConfirm")->click();
    // The dialog closes for a refused amount too. The refusal is reported on the page behind it,
    // which is why callers read the message from the screen.
    QTRY_VERIFY(remittanceShownDialog() == nullptr);
  }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/stores/42/remittance")};
  QWidget host;
  DeliveryOfficeStoreRemittanceScreen* screen = nullptr;
  // Describes a store that has not been settled before: the blank names make the page fall back to
  // "#42", the empty start reads "First settlement", and the empty history gives "None".
  Json preview = Json{{"store", {{"seller_id", "42"}, {"store_name", " "}, {"seller_name", ""}}},
                      {"period_from", ""},
                      {"period_to", "2025-03-09T12:00:00Z"},
                      {"orders_count", 3},
                      {"billable_orders_count", 2},
                      {"gross_sales", 600},
                      {"commission_percent", 10},
                      {"invoice_amount", 60},
                      {"orders", Json::array({remittanceOrder("1", false), remittanceOrder("2", true), remittanceOrder("3", false)})},
                      {"history", Json::array()}};
};

TEST_F(OfficeStoreRemittanceTest, AFirstSettlementListsOnlyTheOrdersNotInvoicedYet) {
  open();
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").front().queryValue("seller_id"),
            std::optional<QString>("42"));
  EXPECT_EQ(screen->findChild<QLabel*>("officeRemittanceStore")->text(), QStringLiteral("#42"));
  EXPECT_EQ(kv("officeRemittanceFrom"), QStringLiteral("First settlement"));
  EXPECT_EQ(kv("officeRemittanceLast"), QStringLiteral("None"));
  QTableWidget* table = screen->findChild<DashboardTableCard*>("officeRemittanceOrders")->table();
  ASSERT_NE(table, nullptr);
  // Order 2 is already invoiced and is left out, so row 1 of the table is order 3.
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("ORD-1"));
  EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("ORD-3"));
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("-"));
  EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("10.00%"));
  EXPECT_TRUE(confirmButton()->isEnabled());

  // The order list is unchanged and still has two orders not invoiced, so it is the billable count
  // from the server that disables the button. The figures remain on view.
  preview["billable_orders_count"] = 0;
  delete screen;
  open();
  EXPECT_FALSE(confirmButton()->isEnabled());
  EXPECT_NE(screen->findChild<QWidget*>("officeRemittanceFigures"), nullptr);
}

// A comma can mean either a decimal point or a thousands separator. "12,5" is read as 12.5, but
// "1,250" could be 1.25 or 1250 and is refused rather than guessed at.
TEST_F(OfficeStoreRemittanceTest, TheAmountReadsACommaAsTheDecimalPointAndRefusesAGroupedThousand) {
  open();
  for (const char* refused : {"1,250", "-10", "ten"}) {
    settle(QString::fromLatin1(refused));
    QTRY_COMPARE(snackText(), QStringLiteral("Enter a valid settlement amount."));
    // Clears the message so that the next round cannot pass on the one left from this round.
    KivoSnackBar::current(screen)->dismiss();
  }
  EXPECT_EQ(confirmations(), 0);
  const int reads = int(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").size());
  settle(QStringLiteral(" 12,5 "), QStringLiteral("   "));
  QTRY_COMPARE(confirmations(), 1);
  // The seller id goes out as a number although the screen was given text, and notes made of
  // spaces are left out of the body.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/store-remittances/confirm").front().json(),
            std::optional<Json>(Json{{"seller_id", 42}, {"actual_amount", 12.5}}));
  QTRY_COMPARE(snackText(), QStringLiteral("Store invoice has been settled."));
  // Exactly one more read than before the settlement: the page fetched the preview again once.
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").size()), reads + 1);
}

// Confirming the invoice reloads the page and opens none of its orders, wherever the keyboard's
// focus goes as the page is built again; an order opens on a click or Enter on its row.
TEST_F(OfficeStoreRemittanceTest, ConfirmingOpensNoOrderAndAnOrderOpensOnAClickOrEnterOnItsRow) {
  open();
  // Keyboard focus needs an active window, so without this the focus moves under test would not
  // happen.
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  settle(QStringLiteral("60"));
  // The page's window active again once the dialog has gone, as the window system makes it, while
  // the pressed button has made way for the confirmation's spinner: the keyboard's focus goes on
  // from it to the next part that takes it, the orders table.
  QTRY_VERIFY(screen->isConfirming());
  QApplication::setActiveWindow(&host);
  QTRY_COMPARE(snackText(), QStringLiteral("Store invoice has been settled."));
  QTRY_VERIFY(!screen->isConfirming());
  // Picks the card that is visible within the screen, as the rebuilt page may briefly hold the
  // former one too.
  auto table = [&]() -> QTableWidget* {
    for (auto* card : screen->findChildren<DashboardTableCard*>("officeRemittanceOrders")) {
      if (card->isVisibleTo(screen) && card->table()) return card->table();
    }
    return nullptr;
  };
  QTRY_VERIFY(table() != nullptr);
  EXPECT_EQ(navigator.pushed, QStringList{});

  QTableWidget* orders = table();
  // Mouse events of a table go to its viewport, and visualRect is in the viewport's coordinates.
  // Row 1 is order 3 because the invoiced order 2 is not listed.
  QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->visualRect(orders->model()->index(1, 0)).center());
  EXPECT_EQ(navigator.pushed, QStringList{QStringLiteral("/delivery-office/orders/3")});
  orders->setFocus();
  orders->setCurrentCell(0, 0);
  // Moving the current cell, as the arrow keys do, opens nothing; the count is still the one from
  // the click until Return is pressed.
  EXPECT_EQ(navigator.pushed.size(), 1);
  QTest::keyClick(orders, Qt::Key_Return);
  EXPECT_EQ(navigator.pushed, (QStringList{QStringLiteral("/delivery-office/orders/3"), QStringLiteral("/delivery-office/orders/1")}));
}

TEST_F(OfficeStoreRemittanceTest, AFailedConfirmationSaysWhyAndLetsTheManagerTryAgain) {
  // Takes the place of the success reply registered by the fixture, so it has to come before the
  // confirmation.
  service.on("POST", "/api/delivery-office/store-remittances/confirm", FakeResponse::json(403, Json{{"message", "Managers only."}}));
  open();
  const int reads = int(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").size());
  settle(QStringLiteral("60.00"), QStringLiteral(" cash "));
  QTRY_COMPARE(snackText(), QStringLiteral("Managers only."));
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/store-remittances/confirm").front().json().value_or(Json())["notes"], "cash");
  QTRY_VERIFY(!screen->isConfirming());
  // The button comes back enabled after the refusal, which is what makes another attempt possible.
  QTRY_VERIFY(confirmButton() && confirmButton()->isEnabled());
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").size()), reads);

  delete screen;
  service.on("GET", "/api/delivery-office/store-remittances/preview", FakeResponse::json(500, Json{{"message", "Preview is down."}}));
  // An id that is not a number is still passed to the preview as it stands, and the failed load
  // then shows the failure view in place of the orders.
  open(QStringLiteral("abc"));
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").back().queryValue("seller_id"),
            std::optional<QString>("abc"));
  EXPECT_NE(screen->findChild<QWidget*>("officeRemittanceFailed"), nullptr);
}

}  // namespace
}  // namespace kivo::office
