/*
 * Exercises the delivery order card from its smallest parts upwards. The first tests cover the
 * countdown text, the reading of a ready time and the pill that ticks on a time source. The later
 * ones cover the figures worked out from a row and the map feed, then the card's buttons, badge
 * and height. order() supplies the row that the card tests share, and each card is built straight
 * from its inputs with no network. Where clicks matter, callbacks write into one list, which shows
 * both what ran and in what order.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_card.h"

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "support/manual_time_source.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo::delivery {
namespace {

using namespace std::chrono_literals;

// The display id is padded with blanks, so a card that shows "D-42" must have trimmed it. The row
// carries no pickup coordinates, and the figures test depends on that.
DeliveryOrderRow order(const char* status, std::optional<QString> phase = std::nullopt) {
  DeliveryOrderRow row;
  row.id = QStringLiteral("42");
  row.displayId = QStringLiteral(" D-42 ");
  row.status = QString::fromLatin1(status);
  row.phase = std::move(phase);
  row.amount = 180;
  return row;
}

TEST(DeliveryOrderCountdown, ReadsHoursOnlyWhenThereAreAny) {
  // Part seconds are dropped and a time already past stops at zero: 500 ms and -3 s both read
  // "0:00". 3725 s is 1 h, 2 min and 5 s, and only then do the minutes get a leading zero.
  const QList<QPair<std::chrono::milliseconds, QString>> cases = {
      {65s, "1:05"}, {3725s, "1:02:05"}, {59s, "0:59"}, {500ms, "0:00"}, {-3s, "0:00"}};
  for (const auto& [remaining, text] : cases) EXPECT_EQ(formatRemaining(remaining), text) << remaining.count();
}

TEST(DeliveryOrderCountdown, ASpaceReadsAsTAndATimeWithoutOffsetIsLocal) {
  const std::optional<QDateTime> spaced = parsePrepReadyAt(QStringLiteral(" 2025-03-01 14:30:00 "));
  ASSERT_TRUE(spaced.has_value());
  EXPECT_EQ(spaced->toLocalTime().toString("yyyy-MM-dd HH:mm"), "2025-03-01 14:30");
  // The result is formatted without toLocalTime(), so the parser itself must turn UTC into local
  // time. The expected hour holds only while the tests run in a zone two hours ahead on that date.
  const std::optional<QDateTime> utc = parsePrepReadyAt(QStringLiteral("2025-03-01T12:30:00Z"));
  ASSERT_TRUE(utc.has_value());
  EXPECT_EQ(utc->toString("HH:mm"), "14:30");  // Cairo, two hours ahead
  EXPECT_EQ(parsePrepReadyAt(QStringLiteral("soon")), std::nullopt);
  EXPECT_EQ(parsePrepReadyAt(QStringLiteral("  ")), std::nullopt);
}

TEST(DeliveryOrderCountdown, TicksOnTheTimeSourceUntilTheTargetPasses) {
  test::ManualTimeSource time;
  // ISODate writes whole seconds only, so a clock standing on a part second would leave less than
  // two seconds to the target.
  const QString target = time.now().addSecs(2).toString(Qt::ISODate);
  PreparationCountdownPill pill(target, time);
  EXPECT_EQ(pill.text(), "Prep left: 0:02");
  EXPECT_TRUE(pill.isTicking());
  time.advance(1s);
  EXPECT_EQ(pill.text(), "Prep left: 0:01");
  // This lands exactly on the target: zero time left already counts as ready, and the pill stops
  // ticking.
  time.advance(1s);
  EXPECT_EQ(pill.text(), "Ready for pickup");
  EXPECT_FALSE(pill.isTicking());
  PreparationCountdownPill past(time.now().addSecs(-60).toString(Qt::ISODate), time);
  EXPECT_EQ(past.text(), "Ready for pickup");
  EXPECT_FALSE(past.isTicking());
  PreparationCountdownPill none(QStringLiteral("not a time"), time);
  EXPECT_TRUE(none.isHidden());
}

TEST(DeliveryOrderCardFigures, TheMapFeedFillsTheEstimateButNotTheDistanceToTheStore) {
  DeliveryOrderRow row = order("pending");
  DeliveryMapPayload map;
  DeliveryMapOrderRow entry;
  // The entry has the same id as the row. The row has no coordinates of its own, so the trip
  // length and the fee estimate can only come from this entry.
  entry.id = QStringLiteral("42");
  entry.pickup = DeliveryMapPoint{30.0444, 31.2357, QString()};
  entry.dropoff = DeliveryMapPoint{30.0626, 31.1914, QString()};
  map.orders.push_back(entry);
  const DevicePosition here{30.05, 31.24};
  const OrderCardFigures fromMap = orderCardFigures(row, map, here, 2);
  ASSERT_TRUE(fromMap.tripKm.has_value());
  EXPECT_NEAR(*fromMap.tripKm, 4.7, 0.3);
  EXPECT_EQ(fromMap.feeEstimate, 33);
  EXPECT_TRUE(fromMap.distanceToStoreKm.has_value());
  // The last argument sets the delay of the entrance: 2 gives 120 ms, which is 60 ms a step. With
  // 9 that would be 540 ms, but the delay is held at 360.
  EXPECT_EQ(fromMap.entranceDelayMs, 120);
  EXPECT_EQ(orderCardFigures(row, map, std::nullopt, 9).entranceDelayMs, 360);
  EXPECT_EQ(orderCardFigures(row, map, std::nullopt, 0).distanceToStoreKm, std::nullopt);

  // The host must be declared before the cards. They are on the stack and are destroyed first,
  // which takes them off their parent before it deletes its children.
  QWidget host;
  DeliveryOrderCard card(row, false, true, fromMap, {}, TimeSource::system(), &host);
  EXPECT_EQ(card.findChild<QLabel*>("deliveryCardFee")->text(), "EGP 33.00");
  bool storeChip = false;
  for (QLabel* label : card.findChildren<QLabel*>()) storeChip = storeChip || label->text().startsWith("To store:");
  EXPECT_FALSE(storeChip);  // that chip needs the row's own pickup point
  row.pickupLat = 30.0444;
  row.pickupLng = 31.2357;
  DeliveryOrderCard own(row, false, true, orderCardFigures(row, map, here, 0), {}, TimeSource::system(), &host);
  // The flag is carried over from the first card, so this loop proves something only because the
  // check above found it false.
  for (QLabel* label : own.findChildren<QLabel*>()) storeChip = storeChip || label->text().startsWith("To store:");
  EXPECT_TRUE(storeChip);
}

TEST(DeliveryOrderCardActions, FollowTheStateAndTheWorkersStanding) {
  struct Case {
    const char* status;
    std::optional<QString> phase;
    bool allowed;
    QStringList buttons;
    QString badge;
  };
  // Status is matched without regard to case. A worker who is not allowed, a phase with no step of
  // its own and an unknown status each leave just the details button, and the unknown status is
  // shown as it came.
  const QList<Case> cases = {
      {"pending", std::nullopt, true, {"deliveryCardMove", "deliveryCardAccept"}, "Available Order"},
      {"accepted", QStringLiteral("to_store"), true, {"deliveryCardMove", "deliveryCardPickup"}, "To Store"},
      {"ACCEPTED", QStringLiteral("to_customer"), true, {"deliveryCardMove", "deliveryCardDeliver"}, "Out for Delivery"},
      {"accepted", QStringLiteral("to_store"), false, {"deliveryCardDetails"}, "To Store"},
      {"accepted", QStringLiteral("waiting"), true, {"deliveryCardDetails"}, "Accepted"},
      {"on_hold", std::nullopt, true, {"deliveryCardDetails"}, "on_hold"},
  };
  QWidget host;
  for (const Case& c : cases) {
    DeliveryOrderCard card(order(c.status, c.phase), false, c.allowed, OrderCardFigures{}, {}, TimeSource::system(), &host);
    QStringList buttons;
    // The names are compared as a list, so the order of the buttons counts too. The release button
    // is a QToolButton and is not found by this search.
    for (QPushButton* button : card.findChildren<QPushButton*>()) buttons << button->objectName();
    EXPECT_EQ(buttons, c.buttons) << c.status;
    EXPECT_EQ(card.findChild<QLabel*>("deliveryCardStatus")->text(), c.badge) << c.status;
    EXPECT_EQ(card.findChild<QLabel*>("deliveryCardId")->text(), "D-42");
  }
}

// Accepting an order, and each step after it, changes the card's status and buttons, not its
// height: the cards below it stay where they were.
TEST(DeliveryOrderCardActions, EachStepOfAnOrderLeavesItsCardAsTall) {
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  QWidget host;
  host.resize(600, 800);
  host.show();
  const auto heightOf = [&host](const char* status, std::optional<QString> phase, bool busy) {
    DeliveryOrderCard card(order(status, std::move(phase)), busy, true, OrderCardFigures{}, {}, TimeSource::system(), &host);
    card.setGeometry(0, 0, 460, 400);
    // The host is already visible, and a child added to a visible parent stays hidden until it is
    // shown itself.
    card.show();
    QApplication::processEvents();
    // heightForWidth() is negative when the layout's height does not depend on its width, and then
    // the size hint is used.
    return card.heightForWidth(460) > 0 ? card.heightForWidth(460) : card.sizeHint().height();
  };
  const int offered = heightOf("pending", std::nullopt, false);
  EXPECT_EQ(heightOf("accepted", QStringLiteral("to_store"), false), offered) << "accepted, on the way to the store";
  EXPECT_EQ(heightOf("accepted", QStringLiteral("to_store"), true), offered) << "while the pickup is sent";
  EXPECT_EQ(heightOf("accepted", QStringLiteral("to_customer"), false), offered) << "on the way to the customer";
}

TEST(DeliveryOrderCardActions, WhileBusyTheOrdersOwnButtonsWaitButMoveStaysUsable) {
  QWidget host;
  QStringList calls;
  OrderCardActions actions;
  actions.pickup = [&calls](const QString& id) { calls << "pickup " + id; };
  actions.openMap = [&calls](const QString& id) { calls << "map " + id; };
  actions.openDetails = [&calls](const QString& id) { calls << "details " + id; };
  DeliveryOrderCard busy(order("accepted", QStringLiteral("to_store")), true, true, OrderCardFigures{}, actions,
                         TimeSource::system(), &host);
  EXPECT_FALSE(busy.findChild<QPushButton*>("deliveryCardPickup")->isEnabled());
  EXPECT_NE(busy.findChild<QWidget*>("deliveryCardProgress"), nullptr);
  EXPECT_FALSE(busy.findChild<QToolButton*>("deliveryCardRelease")->isEnabled());
  busy.findChild<QPushButton*>("deliveryCardMove")->click();
  DeliveryOrderCard idle(order("accepted", QStringLiteral("to_store")), false, true, OrderCardFigures{}, actions,
                         TimeSource::system(), &host);
  // The same row without the busy flag: here the pickup click must reach its callback.
  idle.findChild<QPushButton*>("deliveryCardPickup")->click();
  idle.resize(400, 300);
  QTest::mouseClick(&idle, Qt::LeftButton, {}, QPoint(5, 5));
  // The busy card adds only the map call. The other two come from the idle card, the last from a
  // click near its corner, away from the buttons.
  EXPECT_EQ(calls, (QStringList{"map 42", "pickup 42", "details 42"}));
}

}  // namespace
}  // namespace kivo::delivery
