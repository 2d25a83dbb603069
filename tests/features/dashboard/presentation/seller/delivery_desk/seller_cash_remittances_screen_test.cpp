/*
 * Checks how the cash that drivers hand over is listed and confirmed, first through the plain rule
 * functions and then through the screen with a fake service. The settlement mode decides most of
 * it: what counts as confirmed, which buttons exist and which question is asked. In the screen
 * tests a confirmation goes from the button through a dialog to a POST and then to a new read of
 * the list, and `settle()` waits for that read. The service keeps giving the same list after a
 * confirmation, so orders stay pending and can be used again in the next step.
 */
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_cash_remittances_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"

#include <QComboBox>
#include <QPushButton>

namespace kivo {
namespace {

using test::FakeResponse;

// A null `status` leaves the field as the struct has it, which is how the table below gets an
// order with no status.
SellerCashRemittanceOrder remittanceOrder(const char* status, std::optional<QString> confirmedAt = {},
                                          std::optional<QString> acknowledged = {}) {
  SellerCashRemittanceOrder order;
  order.orderId = QStringLiteral("1");
  order.amount = 10;
  if (status) order.status = QString::fromLatin1(status);
  order.confirmedAt = std::move(confirmedAt);
  order.sellerAcknowledgedAt = std::move(acknowledged);
  return order;
}

TEST(SellerCashRemittanceRules, WhatCountsAsConfirmedDependsOnTheMode) {
  struct Case {
    SellerCashRemittanceOrder order;
    const char* mode;
    bool confirmed;
    const char* badge;
  };
  // In platform mode the seller's acknowledgement decides, so even the status "confirmed" is not
  // enough, while "due" with an acknowledgement is. In store mode either the status, whatever its
  // case and outer spaces, or a confirmation time that is not blank will do. The badge follows the
  // status alone: "remitted" with a confirmation time counts as confirmed but still reads
  // Remitted, and a missing status reads Due.
  const Case cases[] = {
      {remittanceOrder("confirmed"), "platform", false, "Confirmed"},
      {remittanceOrder("confirmed"), "store", true, "Confirmed"},
      {remittanceOrder(" Confirmed "), "store", true, "Confirmed"},
      {remittanceOrder("due", std::nullopt, QStringLiteral("2026-01-02")), "platform", true, "Due"},
      {remittanceOrder("remitted"), "store", false, "Remitted"},
      {remittanceOrder("remitted", QStringLiteral("2026-01-02")), "store", true, "Remitted"},
      {remittanceOrder(nullptr, QStringLiteral("  ")), "store", false, "Due"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seller::cashRemittanceConfirmed(c.order, QString::fromLatin1(c.mode)), c.confirmed) << c.mode;
    EXPECT_EQ(seller::cashRemittanceStatusText(c.order, false), QString::fromLatin1(c.badge));
  }
  SellerCashRemittancesPayload payload;
  // The mode is trimmed and lowered before use, and an empty one counts as "platform".
  payload.cashSettlementMode = QStringLiteral(" AUTO ");
  EXPECT_EQ(seller::cashRemittanceMode(payload), "auto");
  payload.cashSettlementMode = QString();
  EXPECT_EQ(seller::cashRemittanceMode(payload), "platform");
  SellerCashRemittanceOrder bare;
  bare.orderId = QStringLiteral(" 77 ");
  EXPECT_EQ(seller::cashRemittanceReference(bare), "ORD-77");
  // A display id wins over the reference made from the trimmed order id.
  bare.displayId = QStringLiteral("SO-77");
  EXPECT_EQ(seller::cashRemittanceReference(bare), "SO-77");
}

// Orders 77 and 78 are pending in store mode, 79 and 80 confirmed. None has an acknowledgement, so
// in platform mode the four of them are pending. Adel's blank phone and his amount of 0 serve the
// edge cases.
Json remittanceDrivers() {
  return Json::array(
      {Json{{"delivery_id", 71}, {"driver_name", "Ibrahim"}, {"driver_phone", "0101"},
            {"orders", Json::array({Json{{"order_id", 77}, {"amount", 300}, {"status", "due"}},
                                    Json{{"order_id", 78}, {"display_id", "SO-78"}, {"amount", 50}, {"status", "remitted"}},
                                    Json{{"order_id", 79}, {"amount", 40}, {"status", "confirmed"}}})}},
       Json{{"delivery_id", 72}, {"driver_name", "Adel"}, {"phone", " "},
            {"orders", Json::array({Json{{"order_id", 80}, {"amount", 0}, {"status", "confirmed"}}})}}});
}

class SellerCashRemittances : public test::CatalogueScreenTest {
protected:
  void open(Json payload) {
    m_service.on("GET", "/api/seller/cash-remittances", FakeResponse::json(200, std::move(payload)));
    m_service.on("POST", "/api/seller/cash-remittances/confirm", FakeResponse::json(200, Json{{"message", "ok"}}));
    SellerCashRemittancesScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerCashRemittancesScreen(std::move(deps));
    showScreen(m_screen);
    settle(1);
  }
  // `loads` counts the reads since the test began, the opening one included, and must match
  // exactly, so an unexpected extra read makes the wait fail. The phase and busy checks are needed
  // as well, because a request is recorded before its answer is on the page.
  void settle(int loads) {
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/cash-remittances").size() == loads &&
                m_screen->phase() == SellerCashRemittancesScreen::Phase::loaded && !m_screen->busy());
  }
  // Null means either that the order is not shown or that its row has no confirm button.
  QPushButton* orderConfirm(const char* id) const {
    QWidget* row = shown(QStringLiteral("sellerRemittanceOrder_") + QString::fromLatin1(id));
    return row ? row->findChild<QPushButton*>("sellerRemittanceOrderConfirm") : nullptr;
  }
  SellerCashRemittancesScreen* m_screen = nullptr;
};

TEST_F(SellerCashRemittances, AutomaticModeShowsOnlyItsPanel) {
  // The service sends drivers here too, so their absence from the page is due to the mode and not
  // to an empty list.
  open(Json{{"cash_settlement_mode", " AUTO "}, {"remittances", remittanceDrivers()}});
  EXPECT_NE(shown("sellerRemittancesAuto"), nullptr);
  EXPECT_EQ(shown("sellerRemittancesFilter"), nullptr);
  EXPECT_EQ(shown("sellerRemittanceDriver_71"), nullptr);
}

TEST_F(SellerCashRemittances, StoreModeConfirmsPerDriverAndPerOrderWithTheFilterLocal) {
  open(Json{{"cash_settlement_mode", "Store"}, {"remittances", remittanceDrivers()}});
  auto* filter = shown<QComboBox>("sellerRemittancesFilter");
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->itemText(0), "Pending (2)");
  EXPECT_EQ(filter->itemText(1), "Confirmed (2)");
  // Only the first driver has pending orders; its total covers the shown ones only.
  EXPECT_EQ(shown("sellerRemittanceDriver_72"), nullptr);
  QWidget* driver = shown("sellerRemittanceDriver_71");
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(test::shownTexts(driver).contains("ORD-77"));
  EXPECT_TRUE(test::shownTexts(driver).contains("Remitted"));
  // Order 79 is already confirmed and so has no button under the pending filter.
  EXPECT_EQ(orderConfirm("79"), nullptr);

  driver->findChild<QPushButton*>("sellerRemittanceDriverConfirm")->click();
  // 300 + 50 = 350; the 40 of the confirmed order 79 is left out.
  EXPECT_EQ(confirmMessage(), "Confirm cash receipt | Ibrahim\nAmount: EGP 350");
  answerConfirm(true);
  settle(2);
  // A driver's confirmation sends just the delivery id, and a single order's, further down, just
  // the order id, both as numbers.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/cash-remittances/confirm").front().json(), Json({{"delivery_id", 71}}));
  EXPECT_EQ(snack(), "Store confirmed receiving cash.");

  orderConfirm("77")->click();
  EXPECT_EQ(confirmMessage(),
            "Confirm cash receipt | Ibrahim\nAmount: EGP 300\nORD-77");
  answerConfirm(true);
  settle(3);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/cash-remittances/confirm").last().json(), Json({{"order_id", 77}}));

  // Index 1 is the Confirmed entry, which brings up Adel, whose one order is confirmed.
  m_screen->setFilter(1);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/cash-remittances").size(), 3);  // no request for the filter
  QWidget* confirmedAdel = shown("sellerRemittanceDriver_72");
  ASSERT_NE(confirmedAdel, nullptr);
  EXPECT_EQ(confirmedAdel->findChild<QPushButton*>("sellerRemittanceDriverConfirm"), nullptr);
  // A phone of blanks gets no label at all.
  EXPECT_EQ(confirmedAdel->findChild<QWidget*>("sellerRemittanceDriverPhone"), nullptr);
  EXPECT_NE(confirmedAdel->findChild<QLabel*>("sellerRemittanceOrderConfirmed"), nullptr);
}

TEST_F(SellerCashRemittances, PlatformModeWaitsForTheAcknowledgementAndSkipsEmptyOrders) {
  // The reply names no mode, which makes it platform.
  open(Json{{"remittances", remittanceDrivers()}});
  EXPECT_TRUE(shown<QLabel>("sellerRemittancesHint")->text().startsWith("Cash settlement is handled by the platform"));
  // "confirmed" without an acknowledgement is pending here: both drivers are listed.
  EXPECT_EQ(shown<QComboBox>("sellerRemittancesFilter")->itemText(0), "Pending (4)");
  ASSERT_NE(shown("sellerRemittanceDriver_72"), nullptr);
  // In this mode there is no button for a whole driver; orders are confirmed one by one.
  EXPECT_EQ(shown("sellerRemittanceDriver_71")->findChild<QPushButton*>("sellerRemittanceDriverConfirm"), nullptr);
  orderConfirm("80")->click();  // an amount of 0: nothing happens
  // Gives a dialog the chance to open before its absence is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(confirmOpen());
  orderConfirm("78")->click();
  EXPECT_EQ(confirmMessage(), "Confirm finance remittance | Confirm that the delivery partner remitted finance for SO-78?");
  answerConfirm(true);
  settle(2);
  EXPECT_EQ(snack(), "Confirmed");
}

}  // namespace
}  // namespace kivo
