/*
 * Checks the rules behind the point-of-sale desks without building a page: which orders each desk
 * lists, how they are sorted, grouped and labelled, and how many columns their cards take. The
 * second half covers the delivery driver list, which merges drivers fetched from the store with
 * ones typed on this device and kept in preferences. Time comes from a clock the tests move by
 * hand, so ages are exact. Sorting comes before grouping, because the grouping works on the sorted
 * list.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"

#include "core/settings/preferences.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include "features/dashboard/local_pos_test_records.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// Giving a driver also turns the order into a phone order; without one the type stays as the
// shared test record sets it.
LocalPosOrder deskOrderAt(const QString& id, const QDateTime& createdAt, const QString& driver = {},
                          const QString& phone = {}) {
  LocalPosOrder order = test::posOrder(id, {test::posLine("p1", 10.0, 1)}, pos_json::isoText(createdAt));
  order.assignedDriverName = driver;
  order.assignedDriverPhone = phone;
  if (!driver.isEmpty()) order.orderType = "phone";
  return order;
}

QStringList idsOf(const std::vector<LocalPosOrder>& orders) {
  QStringList ids;
  for (const LocalPosOrder& order : orders) ids << order.id;
  return ids;
}

// The limit is 15 × 60000 = 900000 ms, and 14 minutes 59 seconds (899000 ms) falls one second
// short. An order dated a minute in the future is not nearly done, and one three hours old still
// is.
TEST(PosDeskRulesTest, AnOrderIsNearlyDoneFromFifteenWholeMinutes) {
  test::ManualTimeSource clock;
  const QDateTime now = clock.now();
  const struct {
    qint64 agoMs;
    bool nearlyDone;
  } cases[] = {{14 * 60000 + 59000, false}, {15 * 60000, true}, {0, false}, {-60000, false}, {3 * 3600000, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(isActiveOrderNearlyDone(deskOrderAt("POS-1", now.addMSecs(-c.agoMs)), clock), c.nearlyDone) << c.agoMs;
  }
  LocalPosOrder unreadable = deskOrderAt("POS-2", now);
  unreadable.createdAtIso = "not a time";
  // Moving the clock makes POS-1 two hours old. The unreadable order still is not nearly done and
  // sorts as the newer one, just as if it had been created at the present moment. Without the move
  // the two could tie, and the order of the list would show nothing.
  clock.advance(std::chrono::hours(2));
  EXPECT_FALSE(isActiveOrderNearlyDone(unreadable, clock));
  EXPECT_EQ(idsOf(sortOrdersNewestFirst({deskOrderAt("POS-1", now), unreadable}, clock)),
            (QStringList{"POS-2", "POS-1"}));
}

// "Hany " and "hany" with phone 0100 form one group because the name is trimmed and compared
// without regard to case. The same name with 0111 is another driver. Driver groups follow their
// newest order, so the one of 5 minutes precedes the one of 15. Each unassigned order gets a group
// of its own.
TEST(PosDeskRulesTest, OrdersGroupByDriverNameAndPhoneAndDriversComeFirst) {
  test::ManualTimeSource clock;
  const QDateTime now = clock.now();
  const std::vector<LocalPosOrder> sorted = sortOrdersNewestFirst(
      {
          deskOrderAt("POS-U1", now.addSecs(-60)),
          deskOrderAt("POS-A1", now.addSecs(-600), "Hany ", "0100"),
          deskOrderAt("POS-A2", now.addSecs(-300), "hany", "0100"),
          deskOrderAt("POS-U2", now.addSecs(-120)),
          deskOrderAt("POS-B1", now.addSecs(-900), "Hany", "0111"),
      },
      clock);
  const std::vector<PosOrderGroup> groups = groupLocalOrdersByDriver(sorted, clock);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].driverName, "hany");  // the group's newest order names it
  EXPECT_EQ(idsOf(groups[0].orders), (QStringList{"POS-A2", "POS-A1"}));
  EXPECT_EQ(idsOf(groups[1].orders), (QStringList{"POS-B1"}));
  EXPECT_EQ(idsOf(groups[2].orders), (QStringList{"POS-U1"}));  // unassigned after drivers, though newer
  EXPECT_EQ(idsOf(groups[3].orders), (QStringList{"POS-U2"}));
  EXPECT_EQ(groups[2].driverLabel(false), "Unassigned");
  EXPECT_EQ(groups[2].driverLabel(true), QString::fromUtf8("بدون تعيين"));
  EXPECT_EQ(groups[1].driverLabel(false), "Hany");
}

TEST(PosDeskRulesTest, EachDeskListsItsOrdersAndTheTileNamesItsSteps) {
  // Each order below is a copy of an earlier one with a step changed, so it inherits everything
  // set before it. A change to one of the first orders therefore reaches the later cases too.
  LocalPosOrder pickup = test::posOrder("POS-P", {test::posLine("p1", 5.0, 1)});
  LocalPosOrder preparing = pickup;
  preparing.id = "POS-D1";
  preparing.orderType = "phone";
  LocalPosOrder assigned = preparing;
  assigned.id = "POS-D2";
  assigned.assignedDriverName = "Hany";
  LocalPosOrder out = assigned;
  out.id = "POS-D3";
  out.deliveryStatus = "out_for_delivery";
  LocalPosOrder deliveredCash = out;
  deliveredCash.id = "POS-D4";
  // The spaces and the capital letter check that the status is normalised before it is compared.
  deliveredCash.deliveryStatus = " Delivered ";
  LocalPosOrder deliveredPaid = deliveredCash;
  deliveredPaid.id = "POS-D5";
  deliveredPaid.cashStatus = "paid";
  LocalPosOrder deliveredCard = deliveredCash;
  deliveredCard.id = "POS-D6";
  deliveredCard.paymentMethod = "card";
  const std::vector<LocalPosOrder> all{pickup, preparing, assigned, out, deliveredCash, deliveredPaid, deliveredCard};

  // Delivery ends an order's time on the active and delivery desks. The cash desk then takes over
  // just the cash order not yet paid; the paid one and the card one appear on no desk.
  EXPECT_EQ(idsOf(activeWorkspaceOrders(all)), (QStringList{"POS-P", "POS-D1", "POS-D2", "POS-D3"}));
  EXPECT_EQ(idsOf(deliveryDeskOrders(all)), (QStringList{"POS-D1", "POS-D2", "POS-D3"}));
  EXPECT_EQ(idsOf(cashDeskOrders(all)), (QStringList{"POS-D4"}));

  // The primary label names the step the button would take next, not the present state: an order
  // that is out shows "Delivered". An empty primary text means the label is not checked.
  const struct {
    LocalPosOrder order;
    QString primary;
    QString cash;
  } tiles[] = {{pickup, "Complete", "No cash follow-up"},  {preparing, "Delivery", "Awaiting delivery"},
               {assigned, "Out for delivery", "Awaiting delivery"}, {out, "Delivered", "With driver"},
               {deliveredCash, "", "Cash pending"}, {deliveredPaid, "", "Cash paid"},
               {deliveredCard, "", "No cash follow-up"}};
  for (const auto& tile : tiles) {
    // Delivered orders have left the active desk, so their button is never drawn.
    if (!tile.primary.isEmpty()) { EXPECT_EQ(activeOrderPrimaryLabel(tile.order, false), tile.primary) << tile.order.id.toStdString(); }
    EXPECT_EQ(activeOrderCashLabel(tile.order, false), tile.cash) << tile.order.id.toStdString();
  }
  EXPECT_EQ(activeOrderCashColor(deliveredCash), QColor(0xEF, 0x6C, 0x00));
  EXPECT_EQ(activeOrderCashColor(out), QColor(0x15, 0x65, 0xC0));
}

TEST(PosDeskRulesTest, GroupCardsTakeThreeTwoOrOneColumns) {
  // Each limit is tested on both sides: three columns start at 1180, two at 760, and anything
  // narrower gets one, even a width of zero.
  const std::pair<int, int> cases[] = {{1180, 3}, {1179, 2}, {760, 2}, {759, 1}, {0, 1}};
  for (const auto& [width, columns] : cases) EXPECT_EQ(posOrderGroupColumns(width), columns) << width;
}

SellerInternalDriver storeDriver(const QString& id, const QString& name, const QString& phone) {
  SellerInternalDriver driver;
  driver.id = id;
  driver.name = name;
  driver.phone = phone;
  return driver;
}

class PosDeliveryDriversTest : public ::testing::Test {
protected:
  PosDeliveryDriversTest() : m_preferences(QDir(m_home.path()).filePath("drivers.ini")) {}
  QStringList names(const std::vector<SellerInternalDriver>& drivers) {
    QStringList result;
    for (const SellerInternalDriver& driver : drivers) result << driver.id + "=" + driver.name;
    return result;
  }

  // Has to stay above m_preferences, whose initialiser uses this path; members are built in the
  // order they are declared.
  test::TempHome m_home;
  Preferences m_preferences;
};

// A manual id is "manual:" plus the trimmed lower-case name, a bar and the phone. Drivers count as
// the same when their phones match, or by name when there is no phone. A blank name saves nothing
// and returns an empty id.
TEST_F(PosDeliveryDriversTest, StoreDriversWinAndTheLaterManualDriverOfAKeyReplacesTheEarlier) {
  PosDeliveryDriverList list("42", &m_preferences);
  list.setFetch([]() -> QCoro::Task<std::vector<SellerInternalDriver>> {
    co_return std::vector<SellerInternalDriver>{storeDriver("7", "Zaki", "0100"), storeDriver("8", "adel", "")};
  });
  EXPECT_EQ(list.saveManualDriver("  ", "0123"), "");
  EXPECT_EQ(list.saveManualDriver(" Mona ", " 0155 "), "manual:mona|0155");
  EXPECT_EQ(list.saveManualDriver("Mido", "0100"), "manual:mido|0100");  // the store's Zaki has this phone
  EXPECT_EQ(list.saveManualDriver("Mona Aly", "0155"), "manual:mona aly|0155");  // same phone: replaces Mona
  EXPECT_EQ(list.saveManualDriver("Sara", ""), "manual:sara|");
  EXPECT_EQ(list.saveManualDriver("sara", ""), "manual:sara|");  // same name, no phone: replaces Sara

  const std::vector<SellerInternalDriver> stored = loadManualDeliveryDrivers(m_preferences, "42");
  EXPECT_EQ(names(stored), (QStringList{"manual:mido|0100=Mido", "manual:mona aly|0155=Mona Aly", "manual:sara|=sara"}));
  const QString raw = *m_preferences.getString("kivo.seller.pos.manual_delivery_drivers.42");
  EXPECT_TRUE(raw.contains(R"("is_active":true,"available":true,"has_active_order":false)")) << raw.toStdString();

  // The store's drivers are fetched here, so the saves above knew nothing of them. Mido stays
  // stored but drops out of the merged list because Zaki has the same phone. The rest sort by name
  // without regard to case, which puts adel first.
  runTask(list.reload());
  EXPECT_EQ(names(list.drivers()),
            (QStringList{"8=adel", "manual:mona aly|0155=Mona Aly", "manual:sara|=sara", "7=Zaki"}));
}

TEST_F(PosDeliveryDriversTest, AFailedFetchOrUnreadablePreferencesLeaveWhatCanBeRead) {
  PosDeliveryDriverList list("42", &m_preferences);
  list.setFetch([]() -> QCoro::Task<std::vector<SellerInternalDriver>> {
    throw std::runtime_error("offline");
    // This line is not reached, but its co_return makes the lambda a coroutine, so the exception
    // travels inside the task and appears where the task is awaited, not at the call.
    co_return std::vector<SellerInternalDriver>{};
  });
  list.saveManualDriver("Mona", "0155");
  runTask(list.reload());
  EXPECT_EQ(names(list.drivers()), (QStringList{"manual:mona|0155=Mona"}));

  // The first four texts give no drivers: empty, blank, an object in place of a list, and a list
  // cut short. The last is valid JSON, so its number and string are skipped and the one driver
  // object is kept.
  for (const char* raw : {"", "  ", "{\"id\":1}", "[1, \"x\"", "[1, \"x\", {\"id\": \"manual:a|\", \"name\": \"A\"}]"}) {
    m_preferences.setString("kivo.seller.pos.manual_delivery_drivers.42", raw);
    const std::vector<SellerInternalDriver> read = loadManualDeliveryDrivers(m_preferences, "42");
    EXPECT_EQ(read.size(), std::string(raw).find("manual:a") != std::string::npos ? 1u : 0u) << raw;
  }
}

}  // namespace
}  // namespace kivo
