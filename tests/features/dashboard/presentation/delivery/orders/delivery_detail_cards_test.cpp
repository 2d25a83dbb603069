/*
 * Builds the delivery order cards under a plain host widget and reads them back by the object
 * names of their children, so the tests pin texts and which rows exist rather than the layout. Two
 * table-driven tests first check the functions that turn a status into a label and a progress
 * step. The card tests declare the host before the unique_ptr holding a card, so a card is
 * destroyed and leaves its parent before the host goes.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_detail_cards.h"

#include "core/widgets/kivo_icon.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kivo::delivery {
namespace {

QString labelText(const QWidget* root, const char* name) {
  const auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

TEST(DeliveryOrderStatusLabel, FollowsTheDeliveryTableAndKeepsAnUnknownStatusAsReceived) {
  // Spaces and capitals are ignored when a known status is looked up, but an unknown one comes
  // back with its spaces untouched.
  const QList<std::tuple<QString, bool, QString>> cases = {
      {"accepted", false, "Accepted"},
      {"accepted", true, QStringLiteral("تم القبول")},
      {" Delivered ", false, "Delivered"},
      {"assigned_to_delivery", false, "Waiting delivery"},
      {"awaiting_payment", true, QStringLiteral("بانتظار تأكيد الدفع")},
      {" on_hold ", false, " on_hold "},
  };
  for (const auto& [status, arabic, expected] : cases) EXPECT_EQ(orderStatusLabel(status, arabic), expected) << status.toStdString();
}

TEST(DeliveryOrderProgress, LightsTheStepOfTheStatusAndPhase) {
  // The phase counts for an accepted order, in either case, and without one the step is 1. A
  // cancelled order has no step at all, which is not the same as step 0, where unknown statuses
  // land.
  const QList<std::tuple<QString, std::optional<QString>, std::optional<int>>> cases = {
      {"delivered", std::nullopt, 3},
      {"accepted", QStringLiteral("TO_CUSTOMER"), 2},
      {"accepted", QStringLiteral("to_store"), 1},
      {"accepted", std::nullopt, 1},
      {"Cancelled", std::nullopt, std::nullopt},
      {"pending", std::nullopt, 0},
      {"whatever", std::nullopt, 0},
      {" accepted", QStringLiteral("to_customer"), 0},  // not trimmed
  };
  for (const auto& [status, phase, step] : cases) EXPECT_EQ(orderProgressStep(status, phase), step) << status.toStdString();

  QWidget host;
  std::unique_ptr<QWidget> delivered(orderProgressStepper(&host, "delivered", std::nullopt));
  // Delivered is step 3, so steps 0 to 2 are done and the last one is current. The connectors are
  // numbered from 1, hence the different range of the second loop.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(delivered->findChild<QWidget*>(QStringLiteral("deliveryStep%1").arg(i))->property("state"), "done");
  }
  EXPECT_EQ(delivered->findChild<QWidget*>("deliveryStep3")->property("state"), "current");
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(delivered->findChild<QWidget*>(QStringLiteral("deliveryStepConnector%1").arg(i))->property("lit").toBool());
  }
  std::unique_ptr<QWidget> cancelled(orderProgressStepper(&host, "cancelled", std::nullopt));
  EXPECT_EQ(labelText(cancelled.get(), "deliveryOrderCancelledBanner"), "This order was cancelled");
  EXPECT_EQ(cancelled->findChild<QWidget*>("deliveryStep0"), nullptr);
}

TEST(DeliveryOrderHeader, ShowsTheEtaChipOnlyForATextThatIsNotBlank) {
  QWidget host;
  // Three spaces count as blank, and then no chip is created at all. A real text is trimmed, so "
  // 12 min " reads "12 min".
  std::unique_ptr<QWidget> blank(orderHeaderCard(&host, QStringLiteral("—"), QStringLiteral("Accepted"), QStringLiteral("   ")));
  EXPECT_EQ(labelText(blank.get(), "deliveryOrderHeaderId"), "—");
  EXPECT_EQ(blank->findChild<QLabel*>("deliveryOrderHeaderEta"), nullptr);
  std::unique_ptr<QWidget> eta(orderHeaderCard(&host, QStringLiteral("D-1"), QStringLiteral("Accepted"), QStringLiteral(" 12 min ")));
  EXPECT_EQ(labelText(eta.get(), "deliveryOrderHeaderEta"), "12 min");
}

TEST(DeliveryItemsCard, CountsLinesNotQuantities) {
  QWidget host;
  std::unique_ptr<QWidget> none(orderItemsCard(&host, {}));
  EXPECT_EQ(labelText(none.get(), "deliveryOrderItemsCount"), "0 items");
  EXPECT_EQ(none->findChild<QLabel*>("deliveryOrderItemQty"), nullptr);
  // The quantities add up to 4, yet the count says 2.
  std::unique_ptr<QWidget> two(orderItemsCard(&host, {{QStringLiteral("Bread"), 3}, {QStringLiteral("Milk"), 1}}));
  EXPECT_EQ(labelText(two.get(), "deliveryOrderItemsCount"), "2 items");
  const QList<QLabel*> quantities = two->findChildren<QLabel*>("deliveryOrderItemQty");
  ASSERT_EQ(quantities.size(), 2);
  EXPECT_EQ(quantities[0]->text(), "3x");
  EXPECT_EQ(quantities[1]->text(), "1x");
}

TEST(DeliveryPaymentSummary, ShowsTheAmountAsSentAndOnlyTheRowsAboveZero) {
  QWidget host;
  struct Case {
    double serviceFee;
    double deliveryFee;
    bool feeKnown;
    double discount;
    QString deliveryText;
    bool serviceRow;
    bool discountRow;
  };
  // An unknown fee wins over its number: 30 still reads "Not specified", while a known 0 reads
  // "Free". NaN is not above zero, so it hides its row just as 0 does.
  const QList<Case> cases = {
      {0, 0, true, 0, "Free", false, false},
      {5, 30, false, std::nan(""), "Not specified", true, false},
      {std::nan(""), 20, true, 15, "EGP 20.00", false, true},
  };
  for (const Case& c : cases) {
    // The total is shown as passed in, not worked out: the last case would give 100 + 20 - 15 =
    // 105, but the card must say 117.50.
    std::unique_ptr<QWidget> summary(orderPaymentSummaryCard(&host, 100, c.serviceFee, c.deliveryFee, c.feeKnown, 117.5, c.discount));
    EXPECT_EQ(labelText(summary.get(), "deliveryPaymentAmount"), "EGP 100.00");
    EXPECT_EQ(labelText(summary.get(), "deliveryPaymentDeliveryFee"), c.deliveryText);
    EXPECT_EQ(labelText(summary.get(), "deliveryPaymentTotal"), "EGP 117.50");
    EXPECT_EQ(summary->findChild<QLabel*>("deliveryPaymentServiceFee") != nullptr, c.serviceRow);
    EXPECT_EQ(summary->findChild<QLabel*>("deliveryPaymentRewardDiscount") != nullptr, c.discountRow);
    if (c.discountRow) {
      EXPECT_EQ(labelText(summary.get(), "deliveryPaymentRewardDiscount"), "-EGP 15.00");
      EXPECT_EQ(labelText(summary.get(), "deliveryPaymentRewardNote"),
                "Customer redeemed points worth EGP 15.00. This amount is credited to your wallet upon delivery. Only "
                "collect EGP 117.50 in cash from the customer.");
      // The amber note opens with its star, beside the text in the same box.
      host.show();
      summary->setGeometry(0, 0, 420, 600);
      summary->show();
      QApplication::processEvents();
      const auto* note = summary->findChild<QLabel*>("deliveryPaymentRewardNote");
      ASSERT_NE(note, nullptr);
      const KivoIconLabel* star = nullptr;
      // The search starts at the note's parent, so a star elsewhere on the card does not count.
      // geometry() is relative to a widget's own parent, so the overlap check relies on star and
      // note being siblings.
      for (const auto* icon : note->parentWidget()->findChildren<KivoIconLabel*>()) {
        if (icon->iconName() == "star") star = icon;
      }
      ASSERT_NE(star, nullptr) << "the note has no star";
      EXPECT_TRUE(star->isVisible());
      EXPECT_FALSE(star->geometry().intersects(note->geometry()));
    }
  }
}

TEST(DeliveryStopCards, HideEmptyLinesAndKeepTheMapButtons) {
  QWidget host;
  int calls = 0;
  std::unique_ptr<QWidget> store(storePickupCard(&host, QStringLiteral("Fresh Bakery"), QString(), {}, {}));
  EXPECT_EQ(store->findChild<QLabel*>("deliveryStoreAddress"), nullptr);
  EXPECT_NE(store->findChild<QPushButton*>("deliveryLiveMapButton"), nullptr);
  std::unique_ptr<QWidget> noPhone(customerDropoffCard(&host, QStringLiteral("Mona"), QString(), QStringLiteral("12 Nile St"),
                                                       QStringLiteral("  "), {}, {}, [&calls] { ++calls; }));
  EXPECT_EQ(noPhone->findChild<QPushButton*>("deliveryCallCustomer"), nullptr);
  EXPECT_EQ(noPhone->findChild<QWidget*>("deliveryCustomerNote"), nullptr);
  // The phone is taken as it comes: two spaces are not empty, so the button appears with them in
  // its text. The note is trimmed first, which is why two spaces hid it on the card above.
  std::unique_ptr<QWidget> withPhone(customerDropoffCard(&host, QStringLiteral("Mona"), QStringLiteral("  "), QString(),
                                                         QStringLiteral(" Ring twice "), {}, {}, [&calls] { ++calls; }));
  auto* call = withPhone->findChild<QPushButton*>("deliveryCallCustomer");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->text(), "Call Customer (  )");
  call->click();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(labelText(withPhone.get(), "deliveryCustomerNoteText"), "Ring twice");
}

}  // namespace
}  // namespace kivo::delivery
