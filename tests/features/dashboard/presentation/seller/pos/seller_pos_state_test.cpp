/*
 * Tests the seller's point of sale in three layers, from plain rules up to the whole screen. The
 * first part calls free functions on snapshots, carts and orders built in memory. The second runs
 * the state over a snapshot file, a hub and a fake service: a test seeds the file, starts the
 * state, waits for it, then compares what the state shows with what the file holds. The last part
 * drives real screens, which all take their current route from one shared path. States made in one
 * test share one store, which lets a desk and a cashier act on the same data.
 */
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_rebuild.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_screen.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_controller.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state_rules.h"

#include "core/platform/fake_secret_keyring.h"
#include "support/fake_service.h"
#include "features/dashboard/presentation/seller/pos/pos_seller_hub_fixture.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include "features/dashboard/local_pos_test_records.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

// ---- Pure rules ------------------------------------------------------------------------------

LocalPosCartItem stateCartLine(const QString& key, const QString& productId, std::int64_t qty) {
  // Price and summary are fixed and the name follows from the product id, so two lines built with
  // the same key, product and quantity compare equal. The rebuild test relies on that for its
  // expected line.
  LocalPosCartItem line;
  line.lineKey = key;
  line.productId = productId;
  line.name = QStringLiteral("Item ") + productId;
  line.unitPrice = 12.5;
  line.qty = qty;
  line.selectionSummary = QStringLiteral("Size: Large");
  return line;
}

// Keeps the lines' order, so a comparison fails for a line in the wrong place as well as for a
// wrong quantity.
std::vector<std::pair<QString, std::int64_t>> stateCartShown(const std::vector<LocalPosCartItem>& lines) {
  std::vector<std::pair<QString, std::int64_t>> shown;
  for (const LocalPosCartItem& line : lines) shown.emplace_back(line.lineKey, line.qty);
  return shown;
}

// Stock is spent per product, not per line. At stock 3 the first line takes its 2 and leaves 1, so
// the second line is cut from 3 to 1. A line with nothing left to take is removed rather than kept
// at 0, and swapping two lines can change which one is cut.
TEST(PosCartRebuildRule, LinesShareTheirProductsStockInLineOrder) {
  using Shown = std::vector<std::pair<QString, std::int64_t>>;
  const struct {
    const char* name;
    std::vector<PosLocalProduct> products;
    std::vector<LocalPosCartItem> lines;
    Shown expected;
  } cases[] = {
      {"a sync with lines of 2 and 3 at stock 3 keeps 2 and 1",
       {test::posProduct("p1", 3)},
       {stateCartLine("p1|size=s", "p1", 2), stateCartLine("p1|size=l", "p1", 3)},
       {{"p1|size=s", 2}, {"p1|size=l", 1}}},
      {"5 in the cart at a new stock of 3 leaves 3", {test::posProduct("p1", 3)}, {stateCartLine("p1::base", "p1", 5)},
       {{"p1::base", 3}}},
      {"a product gone or at stock 0 leaves the cart",
       {test::posProduct("p2", 0), test::posProduct("p3", 4)},
       {stateCartLine("p1::base", "p1", 1), stateCartLine("p2::base", "p2", 1), stateCartLine("p3::base", "p3", 4)},
       {{"p3::base", 4}}},
      {"a line whose product's stock the earlier lines took is dropped",
       {test::posProduct("p1", 2)},
       {stateCartLine("a", "p1", 2), stateCartLine("b", "p1", 1), stateCartLine("c", "p1", 1)},
       {{"a", 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stateCartShown(rebuildPosCartAgainstProducts(c.products, c.lines)), c.expected) << c.name;
  }
  // The table compares only keys and quantities. Here a cut line is compared whole: 3 wanted at
  // stock 1 may differ from its input in quantity alone.
  const std::vector<LocalPosCartItem> kept =
      rebuildPosCartAgainstProducts({test::posProduct("p1", 1)}, {stateCartLine("p1|size=l", "p1", 3)});
  ASSERT_EQ(kept.size(), 1u);
  LocalPosCartItem expected = stateCartLine("p1|size=l", "p1", 1);
  EXPECT_EQ(kept[0], expected);  // key, name, price and summary kept
}

PosLocalProduct stateGridProduct(const QString& id, const QString& name, QStringList categories,
                            const QString& primary = {}) {
  PosLocalProduct product = test::posProduct(id, 5);
  product.name = name;
  product.categories = std::move(categories);
  // Without an explicit primary category the first category stands in, trimmed: " Drinks " gives
  // the primary "Drinks" while the list keeps its spaces. With neither, the primary stays empty.
  product.primaryCategory = primary.isEmpty() && !product.categories.isEmpty() ? product.categories.front().trimmed() : primary;
  product.sku = QStringLiteral("SKU-") + id;
  return product;
}

// One text field of each record, in order.
template <typename Record>
QStringList stateTexts(const std::vector<Record>& records, QString Record::*field) {
  QStringList texts;
  for (const Record& record : records) texts << record.*field;
  return texts;
}

QStringList stateGridIds(const std::vector<PosLocalProduct>& products) { return stateTexts(products, &PosLocalProduct::id); }

// Keys are trimmed but keep their case: " Drinks " and "Drinks" make one key, "drinks" another.
// The blank category of product 2 adds nothing, product 3 counts through its primary category
// alone, and "all" leads even when there are no products.
TEST(PosGridRules, CategoryKeysAreExactAndInOrderOfFirstAppearance) {
  const std::vector<PosLocalProduct> products = {
      stateGridProduct("1", "Cola", {" Drinks ", "Cold"}), stateGridProduct("2", "Tea", {"drinks", "Drinks", "  "}),
      stateGridProduct("3", "Bread", {}, "Bakery"), stateGridProduct("4", "Salt", {})};
  EXPECT_EQ(posCategoryKeys(products), (QStringList{"all", "Drinks", "Cold", "drinks", "Bakery"}));
  EXPECT_EQ(posCategoryKeys({}), QStringList{"all"});
}

TEST(PosGridRules, FilterByCategoryAndSearchThenBySalesAndName) {
  const std::vector<PosLocalProduct> products = {
      stateGridProduct("1", "zaatar bread", {"Bakery"}), stateGridProduct("2", "Baguette", {"bakery"}),
      stateGridProduct("3", "Cola", {"Drinks"}), stateGridProduct("4", "apple pie", {}, "Bakery")};
  // Product 1 is on two lines of one order, so its sales must be summed by quantity, 3 + 1 = 4,
  // which puts it ahead of product 3 with 1. Counting lines or orders would give 2 or 1 instead.
  const std::vector<LocalPosOrder> orders = {test::posOrder("POS-1", {test::posLine("3", 10, 1)}),
                                             test::posOrder("POS-2", {test::posLine("1", 5, 3), test::posLine("1", 5, 1)})};
  const struct {
    const char* category;
    const char* search;
    QStringList expected;
  } cases[] = {
      {"all", "", {"1", "3", "4", "2"}},  // 4 units, 1 unit, then by name ignoring case
      {"BAKERY", "", {"1", "4", "2"}},    // categories and the primary category, ignoring case
      {"all", "  COLA ", {"3"}},          // trimmed and lower-cased
      {"Bakery", "sku-2", {"2"}},         // the search text holds the SKU
      {"Drinks", "bread", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stateGridIds(filterPosProducts(products, orders, c.category, c.search)), c.expected) << c.category << c.search;
  }
  EXPECT_EQ(posSalesCountByProductId(orders), (std::map<QString, std::int64_t>{{"1", 4}, {"3", 1}}));
}

// Year and month are padded with zeros, so March gives "03" and the year 987 gives "0987".
TEST(PosGridRules, BillingMonthIsTheLocalYearAndMonth) {
  EXPECT_EQ(posBillingMonthKey(QDateTime(QDate(2025, 3, 7), QTime(14, 5))), "2025-03");
  EXPECT_EQ(posBillingMonthKey(QDateTime(QDate(987, 11, 1), QTime(0, 0))), "0987-11");
}

SellerPosInvoiceSummary stateInvoice(const QString& month, double amount) {
  SellerPosInvoiceSummary invoice;
  invoice.month = month;
  invoice.invoiceAmount = amount;
  invoice.status = QStringLiteral("issued");
  return invoice;
}

// The latest invoice repeats the list's November entry, and December comes first, so a test can
// see an entry being replaced and moved to the front. "Old reason" is there to tell a kept reason
// from a new one.
SellerPosSnapshot stateBillingSnapshot() {
  SellerPosSnapshot snapshot;
  SellerPosSettings settings;
  settings.blockedReason = QStringLiteral("Old reason");
  settings.latestInvoice = stateInvoice("2026-11", 30);
  snapshot.posSettings = settings;
  snapshot.posInvoices = {stateInvoice("2026-12", 10), stateInvoice("2026-11", 30)};
  LocalPosMonthlySummary month;
  month.month = QStringLiteral("2026-12");
  month.grossSales = 250;
  month.salesCount = 3;
  // The monthly report sends this time as its local_updated_at, so the expected report bodies
  // further down repeat it.
  month.lastOrderAtIso = QStringLiteral("2026-12-15T09:00:00.000");
  snapshot.monthlySummaries.set(month.month, month);
  return snapshot;
}

TEST(PosMonthlySummaryReplyRules, LockOpenAndInvoiceOrder) {
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 0));
  const SellerPosSnapshot before = stateBillingSnapshot();

  const auto locked = PosMonthlySummaryReply::fromJson(Json::parse(R"({"can_operate":false,"reason":"  Unpaid invoice  "})"));
  // The reply carries no totals. Applying it must only stamp the month with the sync time and
  // leave the stored sales of 250 as they were.
  const SellerPosSnapshot afterLock = applyPosMonthlySummaryReply(before, locked, "2026-12", SellerPosSettings{}, now);
  EXPECT_FALSE(afterLock.posSettings->canOperate);
  EXPECT_EQ(afterLock.posSettings->blockedReason, QString("Unpaid invoice"));
  EXPECT_EQ(afterLock.posInvoices, before.posInvoices);  // an empty invoice leaves list and latest
  EXPECT_EQ(afterLock.posSettings->latestInvoice, before.posSettings->latestInvoice);
  EXPECT_EQ(afterLock.monthlySummaries.find("2026-12")->lastSyncedAtIso, QString("2026-12-15T10:00:00.000"));
  EXPECT_EQ(afterLock.monthlySummaries.find("2026-12")->grossSales, 250);
  EXPECT_EQ(afterLock.lastBillingSyncedAt, now);

  const auto opened = PosMonthlySummaryReply::fromJson(
      Json::parse(R"({"can_operate":true,"invoice":{"month":"2026-11","invoice_amount":45,"status":"open"}})"));
  // Applied to the locked snapshot and not to the first one, so the reason that survives is the
  // lock's "Unpaid invoice" and no longer "Old reason".
  const SellerPosSnapshot afterOpen = applyPosMonthlySummaryReply(afterLock, opened, "2026-12", SellerPosSettings{}, now);
  EXPECT_TRUE(afterOpen.posSettings->canOperate);
  EXPECT_EQ(afterOpen.posSettings->blockedReason, QString("Unpaid invoice"));  // no reason keeps the old one
  // November is taken out and the reply's version put in front, so the list stays at 2 entries.
  // December moves from first to second although nothing in it changed.
  ASSERT_EQ(afterOpen.posInvoices.size(), 2u);
  EXPECT_EQ(afterOpen.posInvoices[0].month, "2026-11");  // the reply's month replaces its entry, first
  EXPECT_EQ(afterOpen.posInvoices[0].invoiceAmount, 45);
  EXPECT_EQ(afterOpen.posInvoices[1].month, "2026-12");
  EXPECT_EQ(afterOpen.posSettings->latestInvoice->invoiceAmount, 45);

  // A can_operate that is no boolean counts as true, so a malformed flag does not lock the till. A
  // reply that is no object gives an empty invoice, while a reason that is no text makes the
  // parsing throw.
  EXPECT_TRUE(PosMonthlySummaryReply::fromJson(Json::parse(R"({"can_operate":"no"})")).canOperate);
  EXPECT_TRUE(PosMonthlySummaryReply::fromJson(Json::parse("[]")).invoice.empty());
  EXPECT_ANY_THROW(PosMonthlySummaryReply::fromJson(Json::parse(R"({"reason":7})")));
  EXPECT_EQ(posMonthlySummaryBody(*before.monthlySummaries.find("2026-12")),
            Json::parse(R"({"invoice_month":"2026-12","gross_sales":250.0,"sales_count":3,)"
                        R"("local_updated_at":"2026-12-15T09:00:00.000"})"));
}

// An empty list is taken as no news rather than as no invoices. A list with entries replaces the
// stored one whole: one invoice in, and the two stored ones are gone. The settings are applied
// even when the list is empty.
TEST(PosPolicyRules, AnEmptyInvoiceListKeepsTheStoredOne) {
  const SellerPosSnapshot before = stateBillingSnapshot();
  SellerPosSettings settings;
  settings.canOperate = false;
  EXPECT_EQ(applyPosPolicy(before, settings, {}).posInvoices, before.posInvoices);
  EXPECT_EQ(applyPosPolicy(before, settings, {stateInvoice("2027-01", 1)}).posInvoices.size(), 1u);
  EXPECT_FALSE(applyPosPolicy(before, settings, {}).posSettings->canOperate);
}

LocalPosCustomerRecord stateCustomer(const char* phone, const char* name, const QDateTime& at) {
  LocalPosCustomerRecord record;
  record.phone = QString::fromLatin1(phone);
  // Customers are matched by this normalized form, which makes "010 1" and "0101" the same person
  // in the merge test.
  record.normalizedPhone = normalizedLocalPosPhone(record.phone);
  record.name = QString::fromLatin1(name);
  record.lastOrderAt = at;
  return record;
}

QStringList stateCustomerNames(const std::vector<LocalPosCustomerRecord>& records) {
  return stateTexts(records, &LocalPosCustomerRecord::name);
}

TEST(PosCustomerMergeRule, OneRecordPerPhoneTheLaterOrderWinsNewestFirst) {
  const QDateTime day(QDate(2026, 12, 10), QTime(12, 0));
  // The first two records are one customer with the phone written in two ways, so the merge must
  // also tidy duplicates that are already stored. "Old Sara", three days back, gives way to
  // "Sara", two days back, even in the case where the order itself is older than both.
  const std::vector<LocalPosCustomerRecord> records = {stateCustomer("010 1", "Old Sara", day.addDays(-3)),
                                                       stateCustomer("0101", "Sara", day.addDays(-2)),
                                                       stateCustomer("0102", "Omar", day.addDays(-1))};
  const auto orderFor = [&day](const char* phone, const char* name, int days) {
    LocalPosOrder order = test::posOrder("POS-1", {}, pos_json::isoText(day.addDays(days)));
    order.customerPhone = QString::fromLatin1(phone);
    order.customerName = QString::fromLatin1(name);
    return order;
  };
  const struct {
    const char* name;
    LocalPosOrder order;
    QStringList expected;
  } cases[] = {
      {"a newer order refreshes its customer and leads", orderFor(" 0101 ", "Sara N", 1), {"Sara N", "Omar"}},
      {"an older order leaves the record", orderFor("0101", "Sara Old", -5), {"Omar", "Sara"}},
      {"a new phone is added", orderFor("+20 103", "Mai", 0), {"Mai", "Omar", "Sara"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stateCustomerNames(mergeSnapshotCustomerRecords(records, c.order)), c.expected) << c.name;
  }
  // The list comes back exactly as it went in. Even the two records for one phone stay, so an
  // order without a usable phone does not trigger the tidying either.
  EXPECT_EQ(mergeSnapshotCustomerRecords(records, orderFor("no phone", "X", 1)), records);  // no digit, no "+"
}

// ---- The state over a real store, hub client and service ---------------------------------------

class StateTestPosPage final : public LocalHubPage {
public:
  bool isArabic() const override { return arabic; }
  void showHubMessage(const QString& text, std::chrono::milliseconds) override { messages << text; }
  QString currentRoutePath() const override { return route; }
  // Only records the target and leaves the route alone, so a redirect asked for by the state
  // cannot change what openedAsCashier answers.
  void goToRouteAfterFrame(const QString& target) override { routes << target; }
  // Just the cashier's own route counts. A test turns this page into a desk by setting another
  // route before it makes the state.
  bool openedAsCashier() const override { return route == QLatin1String("/seller/pos"); }
  // Answers yes without suspending, so an action that asks first goes straight on.
  QCoro::Task<bool> confirmLocalPosAction(QString, QString, QString, QString) override { co_return true; }

  QString route = QStringLiteral("/seller/pos");
  bool arabic = false;
  QStringList messages;
  QStringList routes;
};

// What a cart holder gives the state: its lines, kept here.
struct StateTestPosCart {
  // The callbacks hold this object's address, so the cart must stay in place and outlive the state
  // that uses them. The tests declare the cart before the state, which makes it the later one to
  // be destroyed.
  SellerPosCartAccess access() {
    SellerPosCartAccess access;
    access.lines = [this] { return lines; };
    access.replaceLines = [this](std::vector<LocalPosCartItem> next) { lines = std::move(next); };
    access.applyDraftOrder = [this](const LocalPosOrder& order) { drafts.push_back(order); };
    return access;
  }
  std::vector<LocalPosCartItem> lines;
  std::vector<LocalPosOrder> drafts;
};

// Leaves the description out, because the sync fetches it for each product with a request of its
// own.
Json stateServiceProduct(int id, const char* name, int stock, const char* category) {
  return Json{{"id", id}, {"name", name}, {"price", 10.5}, {"stock", stock}, {"sku", "SKU-" + std::to_string(id)},
              {"categories", Json::array({category})}, {"availableToday", true}};
}

class SellerPosStateTest : public test::PosSellerHubFixture {
protected:
  // Default answers for the policy refresh that follows a start-up: profile, invoices, then the
  // monthly report. The product list has no default here, so a test that syncs registers its own.
  SellerPosStateTest() {
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, Json::parse(R"({"pos":{"can_operate":true}})")));
    m_service.on("GET", "/api/seller/pos/invoices",
                 FakeResponse::json(200, Json::parse(R"({"invoices":[{"month":"2026-11","invoice_amount":30}]})")));
    m_service.on("POST", "/api/seller/pos/monthly-summary",
                 FakeResponse::json(200, Json::parse(R"({"can_operate":false,"reason":"Pay the invoice"})")));
  }

  // The page is handed over by address and receives messages while the state lives, so it has to
  // be declared before the state.
  std::unique_ptr<SellerPosState> makeState(SellerPosWorkspaceMode workspace, StateTestPosPage& page) {
    SellerPosStateDeps deps;
    // The spaces are deliberate: the state must trim the id to "42", or it would look for another
    // file than the one filePath names.
    deps.sellerId = [] { return QStringLiteral(" 42 "); };
    deps.hub = m_hub.get();
    deps.http = m_http.get();
    deps.time = &m_clock;
    return std::make_unique<SellerPosState>(workspace, std::move(deps), &page);
  }

  QString filePath() const { return sellerPosSnapshotPathIn(m_environment.storeFolder, "42"); }
  // Reads the file anew on each call, so a check on the result shows that a change reached the
  // disk and not just the state's memory. The file must already exist, as the result is
  // dereferenced unchecked.
  SellerPosSnapshot file() const { return SellerPosSnapshot::fromMap(*readSellerPosSnapshotFile(filePath())); }


  static void startAndWait(SellerPosState& state) {
    state.start();
    // Ends on failure too, so a failed start-up is not waited out until the timeout; the caller
    // has to check which of the two it got. The policy refresh may still be running at this point,
    // and tests that depend on it wait for it separately.
    QTRY_VERIFY(state.isStarted() || state.startupFailure());
  }

};

TEST_F(SellerPosStateTest, StartUpAppliesTheSnapshotHandsTheDraftToTheCartAndReportsTheMonth) {
  SellerPosSnapshot seeded = stateBillingSnapshot();
  seeded.products = {test::posProduct("p1", 4)};
  seeded.orders = {test::posOrder("POS-1", {test::posLine("p1", 10, 1)})};
  seed(seeded);
  runTask(store().savePendingDraftOrder(test::posOrder("POS-9", {test::posLine("p1", 10, 2)})));

  StateTestPosPage page;
  StateTestPosCart cart;
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  EXPECT_TRUE(state->isLoading());
  EXPECT_EQ(state->sellerId(), "42");
  // Given before the start, so that start-up finds a cart to hand the draft to. Without a cart the
  // state would hold the draft itself.
  state->setCartAccess(cart.access());
  startAndWait(*state);
  ASSERT_TRUE(state->isStarted());
  EXPECT_FALSE(state->isLoading());
  EXPECT_EQ(state->products(), seeded.products);
  EXPECT_EQ(state->orders().size(), 1u);
  ASSERT_EQ(cart.drafts.size(), 1u);
  EXPECT_EQ(cart.drafts[0].id, "POS-9");
  EXPECT_FALSE(runTask(store().takePendingDraftOrder()));  // taken once

  // The policy refresh stores the profile's policy and the invoices, then reports the month.
  QTRY_VERIFY(state->lastBillingSyncedAt().has_value());
  // The figures come from the stored monthly summary and are not worked out from the orders: one
  // order is seeded, yet the report says 3 sales.
  const auto reports = m_service.requestsTo("POST", "/api/seller/pos/monthly-summary");
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].json(), Json::parse(R"({"invoice_month":"2026-12","gross_sales":250.0,"sales_count":3,)"
                                           R"("local_updated_at":"2026-12-15T09:00:00.000"})"));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/pos/invoices")[0].queryValue("limit"), QString("12"));
  const SellerPosSnapshot stored = file();
  // The profile said can_operate true and the report's reply said false. The stored policy ends up
  // locked because the reply to the report is applied last.
  EXPECT_FALSE(stored.posSettings->canOperate);
  EXPECT_EQ(stored.posSettings->blockedReason, QString("Pay the invoice"));
  // Two invoices were seeded and the service lists one, so the fetched list has replaced the
  // stored one.
  EXPECT_EQ(stored.posInvoices.size(), 1u);
  EXPECT_EQ(stored.orders.size(), 1u);  // nothing else of the snapshot changed
  EXPECT_EQ(state->posSettings(), stored.posSettings);
}

TEST_F(SellerPosStateTest, AFailedStartUpShowsItsFailureStoresTheDraftBackAndRetries) {
  QDir().mkpath(m_environment.storeFolder);
  {
    QFile broken(filePath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Nothing was seeded before, so there is no earlier good copy to open and the start-up has to
    // fail. The inner block closes the file, which gets these bytes to disk before the state reads
    // them.
    broken.write("{\"products\": [");
  }
  runTask(store().savePendingDraftOrder(test::posOrder("POS-9", {test::posLine("p1", 10, 2)})));
  StateTestPosPage page;
  StateTestPosCart cart;
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  state->setCartAccess(cart.access());
  startAndWait(*state);
  ASSERT_TRUE(state->startupFailure());
  EXPECT_FALSE(state->startupFailure()->isEmpty());
  // A failed start-up still counts as loading, since there is no data to show. isStartingUp is
  // what tells a running attempt from one that has ended.
  EXPECT_TRUE(state->isLoading());
  EXPECT_FALSE(state->isStartingUp());
  EXPECT_TRUE(cart.drafts.empty());

  // A missing snapshot is no failure, unlike a broken one, so removing the file is enough for the
  // retry to get through.
  QFile::remove(filePath());
  state->retryStartup();
  QTRY_VERIFY(state->isStarted());
  EXPECT_FALSE(state->startupFailure());
  ASSERT_EQ(cart.drafts.size(), 1u);  // the draft was never lost
  EXPECT_EQ(cart.drafts[0].id, "POS-9");
}

// The snapshot file cut short: the point of sale opens on its last good copy and tells the cashier
// so in one sentence of its own, not the decoder's; a file damaged while it is open is told too.
TEST_F(SellerPosStateTest, ADamagedSnapshotOpensFromItsLastGoodCopyAndTheCashierIsTold) {
  SellerPosSnapshot seeded;
  seeded.salesOrders = {test::posOrder("POS-1", {test::posLine("p1", 10, 1)})};
  seed(seeded);
  // Half the length leaves JSON without its end. A failing ASSERT inside returns from this lambda
  // only, not from the test.
  const auto cutInHalf = [this] {
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
  };
  cutInHalf();
  StateTestPosPage page;
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  startAndWait(*state);
  ASSERT_TRUE(state->isStarted()) << state->startupFailure().value_or(QString()).toStdString();
  ASSERT_EQ(state->salesOrders().size(), 1u);
  const QString english = QStringLiteral(
      "The saved point-of-sale data on this device was damaged; its last good copy was opened instead.");
  EXPECT_EQ(page.messages.count(english), 1);

  page.arabic = true;
  // The state is already running, so this damage comes to light through the next read of the store
  // and not through start-up. The page is asked for its language when the notice is made, so the
  // same notice now comes in Arabic and the count of English ones stays at 1.
  cutInHalf();
  EXPECT_EQ(runTask(store().read()).salesOrders.size(), 1u);
  QTRY_VERIFY(page.messages.contains(QString::fromUtf8(
      "كانت بيانات الكاشير المحفوظة على هذا الجهاز تالفة، وتم فتح آخر نسخة سليمة منها بدلًا منها.")));
  EXPECT_EQ(page.messages.count(english), 1);
}

TEST_F(SellerPosStateTest, AHubThatCannotListenFailsStartUpAndKeepsTheDraft) {
  // Port 0 lets the system pick a free port, which this server then occupies until the test ends.
  // The same number is saved as the hub's own port, so the hub's attempt to listen on it must
  // fail.
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
  runTask(LocalPosHubConfigStore(m_preferences).save({"host", "", int(taken.serverPort()), "Counter"}, "42"));
  runTask(store().savePendingDraftOrder(test::posOrder("POS-9", {})));
  StateTestPosPage page;
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  startAndWait(*state);
  ASSERT_TRUE(state->startupFailure());
  EXPECT_FALSE(state->isStarted());
  EXPECT_EQ(runTask(store().takePendingDraftOrder())->id, "POS-9");
}

TEST_F(SellerPosStateTest, ADraftTheCartNeverTookGoesBackWhenThePageCloses) {
  runTask(store().savePendingDraftOrder(test::posOrder("POS-9", {})));
  StateTestPosPage page;
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  startAndWait(*state);
  ASSERT_TRUE(state->heldDraft());
  // Start-up has already taken the draft out of the store, and no cart was set to receive it.
  // Closing the state therefore has to write it back, or the order would be lost.
  state.reset();
  const std::optional<LocalPosOrder> stored = runTask(store().takePendingDraftOrder());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id, "POS-9");
}

TEST_F(SellerPosStateTest, ADeskLeavesTheDraftAndTheCashierTakesItWhenCurrentAgain) {
  StateTestPosPage cashierPage;
  StateTestPosCart cart;
  auto cashier = makeState(SellerPosWorkspaceMode::pos, cashierPage);
  cashier->setCartAccess(cart.access());
  startAndWait(*cashier);

  StateTestPosPage deskPage;
  deskPage.route = QStringLiteral("/seller/pos/active-orders");
  auto desk = makeState(SellerPosWorkspaceMode::activeOrders, deskPage);
  // Saved after the cashier's start-up, so the desk is the only one starting while it waits. The
  // desk must leave it alone: its route is not the cashier's and it has no cart.
  runTask(store().savePendingDraftOrder(test::posOrder("POS-5", {})));
  startAndWait(*desk);
  EXPECT_FALSE(desk->heldDraft());

  // Looks in the store again after start-up, which is how a draft left by a desk reaches a cashier
  // that was open all along.
  runTask(cashier->takePendingDraftIntoCart());
  ASSERT_EQ(cart.drafts.size(), 1u);
  EXPECT_EQ(cart.drafts[0].id, "POS-5");
}

TEST_F(SellerPosStateTest, ProductSyncPagesDescribesTrimsTheCartAndRecordsHistory) {
  SellerPosSnapshot seeded;
  seeded.products = {test::posProduct("old", 9)};
  seed(seeded);
  // Serves products 1 and 2 on the first page and product 3 on the second. last_page is 2, so a
  // sync that follows the paging asks exactly twice.
  m_service.on("GET", "/api/seller/products", [](const test::RecordedRequest& request) {
    const bool second = request.queryValue("page") == QStringLiteral("2");
    Json products = second ? Json::array({stateServiceProduct(3, "Tea", 3, "Drinks")})
                           : Json::array({stateServiceProduct(1, "Cola", 3, "Drinks"), stateServiceProduct(2, "Bread", 0, "Bakery")});
    return test::FakeResponse::json(
        200, Json{{"products", products}, {"pagination", {{"current_page", second ? 2 : 1}, {"last_page", 2}}}});
  });
  // The description may sit inside a product object, as here, or at the top level, as for product
  // 2. The spaces check that it is trimmed.
  m_service.on("GET", "/api/seller/products/1",
               test::FakeResponse::json(200, Json::parse(R"({"product":{"description":"  Cold  "}})")));
  m_service.on("GET", "/api/seller/products/2", test::FakeResponse::json(200, Json::parse(R"({"description":"Fresh"})")));
  m_service.on("GET", "/api/seller/products/3", test::FakeResponse::json(500, Json::parse(R"({"message":"boom"})")));

  StateTestPosPage page;
  StateTestPosCart cart;
  cart.lines = {stateCartLine("1|a", "1", 2), stateCartLine("1|b", "1", 3), stateCartLine("2::base", "2", 1),
                stateCartLine("old::base", "old", 1)};
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  state->setCartAccess(cart.access());
  startAndWait(*state);
  // No synced product has this category, so a grid filtered by it would stay empty. The sync has
  // to set the choice back to "all".
  state->setSelectedCategory("Gone");
  runTask(state->syncProducts());

  const auto pages = m_service.requestsTo("GET", "/api/seller/products");
  ASSERT_EQ(pages.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pages[i].queryValue("page"), QString::number(i + 1));
    EXPECT_EQ(pages[i].queryValue("per_page"), QString("200"));
    EXPECT_EQ(pages[i].queryValue("availability"), QString("all"));
  }
  const SellerPosSnapshot stored = file();
  ASSERT_EQ(stored.products.size(), 3u);
  EXPECT_EQ(stored.products[0].description, "Cold");
  EXPECT_EQ(stored.products[1].description, "Fresh");
  EXPECT_EQ(stored.products[2].description, "");  // a failing description is no failure
  EXPECT_EQ(stored.products[0].stock, 3);
  EXPECT_EQ(stored.products[0].primaryCategory, "Drinks");
  ASSERT_EQ(stored.history.size(), 1u);
  EXPECT_EQ(stored.history[0].type, "sync");
  EXPECT_EQ(stored.history[0].title, "Products synced from backend");
  EXPECT_EQ(stored.history[0].itemCount, 3);
  EXPECT_EQ(stored.lastSyncedAt, m_clock.now());
  // Product 1 has stock 3: the first line keeps 2 and the second is cut from 3 to 1. The line of
  // product 2 goes because its stock is 0, and the last one because "old" is no longer among the
  // products.
  EXPECT_EQ(stateCartShown(cart.lines), (std::vector<std::pair<QString, std::int64_t>>{{"1|a", 2}, {"1|b", 1}}));
  EXPECT_EQ(state->products(), stored.products);
  EXPECT_EQ(state->selectedCategory(), "all");
  EXPECT_FALSE(state->isSyncingProducts());
  EXPECT_EQ(page.messages.last(), "Local products updated and stock reset from online values.");
}

TEST_F(SellerPosStateTest, ProductSyncStopsAfterAPageWithoutPagingAndAFailureChangesNothing) {
  m_service.onSequence("GET", "/api/seller/products",
                       {test::FakeResponse::json(200, Json{{"products", Json::array({stateServiceProduct(1, "Cola", 3, "Drinks")})}}),
                        test::FakeResponse::json(422, Json::parse(R"({"message":"","errors":{"page":["Bad page."]}})"))});
  StateTestPosPage page;
  auto state = makeState(SellerPosWorkspaceMode::pos, page);
  startAndWait(*state);
  runTask(state->syncProducts());
  // A reply without paging counts as the last page. Asking for a second one would have used up the
  // failing answer meant for the next sync.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/products").size(), 1);
  EXPECT_EQ(file().products.size(), 1u);

  runTask(state->syncProducts());
  // The reply's own message is empty, so the text shown comes from its field error instead.
  EXPECT_EQ(page.messages.last(), "Product sync failed: Bad page.");
  EXPECT_EQ(file().products.size(), 1u);
  // The one entry is from the first sync; a failed sync records none.
  EXPECT_EQ(file().history.size(), 1u);
}

// The sync's entry in the till's history speaks the till's language: an Arabic till records it in
// Arabic, an English one in English.
TEST_F(SellerPosStateTest, ProductSyncRecordsItsHistoryEntryInTheTillsLanguage) {
  m_service.on("GET", "/api/seller/products",
               test::FakeResponse::json(200, Json{{"products", Json::array({stateServiceProduct(1, "Cola", 3, "Drinks")})}}));
  const struct {
    bool arabic;
    const char* title;
    const char* details;
  } tills[] = {
      {true, "مزامنة منتجات مع الباك إند", "تم تحديث المخزون المحلي ليتطابق مع الأرقام الأونلاين."},
      {false, "Products synced from backend", "Local stock was reset to match online values."},
  };
  // Both rounds write to the same snapshot, so in the second one the Arabic entry is already
  // there. Finding the English title at index 0 also shows that the newest entry comes first.
  for (const auto& till : tills) {
    SCOPED_TRACE(till.arabic ? "Arabic" : "English");
    StateTestPosPage page;
    page.arabic = till.arabic;
    auto state = makeState(SellerPosWorkspaceMode::pos, page);
    startAndWait(*state);
    runTask(state->syncProducts());
    const SellerPosSnapshot stored = file();
    ASSERT_FALSE(stored.history.empty());
    EXPECT_EQ(stored.history[0].type, "sync");
    EXPECT_EQ(stored.history[0].title.toStdString(), till.title);
    EXPECT_EQ(stored.history[0].details.toStdString(), till.details);
  }
}

// Two pages of one seller, a desk and the cashier, each write through the store: what one
// stored stays when the other writes next.
TEST_F(SellerPosStateTest, ADeskChangeSurvivesTheCashiersNextWrite) {
  SellerPosSnapshot seeded;
  seeded.products = {test::posProduct("p1", 5)};
  // Saving the order takes its 2 units off the stock of 5, which leaves the 3 checked below.
  // Cancelling it has to give them back.
  seeded = applySavedOrderToSnapshot(seeded, test::posOrder("POS-1", {test::posLine("p1", 10, 2)}), m_clock);
  seed(seeded);
  ASSERT_EQ(file().products[0].stock, 3);

  StateTestPosPage cashierPage;
  auto cashier = makeState(SellerPosWorkspaceMode::pos, cashierPage);
  startAndWait(*cashier);
  StateTestPosPage deskPage;
  deskPage.route = QStringLiteral("/seller/pos/active-orders");
  auto desk = makeState(SellerPosWorkspaceMode::activeOrders, deskPage);
  startAndWait(*desk);
  QTRY_VERIFY(cashier->posSettings().has_value());  // the cashier's own policy refresh ran

  const LocalPosOrder order = desk->orders().at(0);
  // The change is worked out on the snapshot the store passes in and not on the desk's own copy,
  // so whatever others have stored by then is kept. The order is captured by value, as the cancel
  // makes it disappear from the desk's list.
  runTask(desk->store()->update([this, order](const SellerPosSnapshot& latest) {
    return finalizeOrderMutationInSnapshot(latest, order, localOrderCancelledDetails(order), kLocalOrderCancelledTitle,
                                           LocalPosHistoryType::cancelled, m_clock);
  }));
  EXPECT_TRUE(cashier->orders().empty());  // the cashier follows the shared snapshot
  EXPECT_EQ(cashier->products()[0].stock, 5);

  // This is the write that could undo the cancel. Had the cashier stored a copy from before it,
  // the order would be back and the stock would be 3 again.
  runTask(cashier->refreshPosPolicy());
  const SellerPosSnapshot stored = file();
  EXPECT_TRUE(stored.orders.empty());
  EXPECT_TRUE(stored.salesOrders.empty());
  EXPECT_EQ(stored.products[0].stock, 5);
  EXPECT_EQ(stored.history.at(0).type, "cancelled");
}

// ---- The screen ------------------------------------------------------------------------------

class SellerPosScreenTest : public SellerPosStateTest {
protected:
  std::unique_ptr<SellerPosScreen> makeScreen(SellerPosWorkspaceMode workspace) {
    SellerPosScreenDeps deps;
    deps.state.sellerId = [] { return QStringLiteral("42"); };
    deps.state.hub = m_hub.get();
    deps.state.http = m_http.get();
    deps.state.time = &m_clock;
    deps.currentPath = [this] { return m_path; };
    // Only changes the path; no screen is told of it. A test that wants a screen to react calls
    // handleRouteChanged itself.
    deps.goToRoute = [this](const QString& route) { m_path = route; };
    auto screen = std::make_unique<SellerPosScreen>(workspace, std::move(deps));
    screen->resize(1200, 800);
    return screen;
  }
  static QString labelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives an empty text, so the comparison fails with a readable message instead
    // of crashing on a null pointer.
    return label ? label->text() : QString();
  }

  // Read through the callbacks at the moment of each call, so one assignment moves all the screens
  // of a test at once.
  QString m_path = QStringLiteral("/seller/pos");
};

// Spaces around the name are ignored. "cash-desk" is the spelling used in the route's path and not
// a workspace name, so like an empty argument it falls back to the cashier.
TEST_F(SellerPosScreenTest, WorkspaceFromTheRouteArgument) {
  const struct {
    const char* argument;
    SellerPosWorkspaceMode expected;
  } cases[] = {{"pos", SellerPosWorkspaceMode::pos},
               {"deliveryDesk", SellerPosWorkspaceMode::deliveryDesk},
               {"cashDesk", SellerPosWorkspaceMode::cashDesk},
               {" activeOrders ", SellerPosWorkspaceMode::activeOrders},
               {"deviceSettings", SellerPosWorkspaceMode::deviceSettings},
               {"cash-desk", SellerPosWorkspaceMode::pos},
               {"", SellerPosWorkspaceMode::pos}};
  for (const auto& c : cases) EXPECT_EQ(SellerPosScreen::workspaceFromArgument(c.argument), c.expected) << c.argument;
}

TEST_F(SellerPosScreenTest, LoadingPageThenTheWorkspacePage) {
  auto screen = makeScreen(SellerPosWorkspaceMode::cashDesk);
  EXPECT_EQ(screen->view(), SellerPosScreen::View::loading);
  screen->show();
  EXPECT_EQ(labelText(screen->currentPage(), "dashboardPageTitle"), "POS");
  EXPECT_EQ(labelText(screen->currentPage(), "dashboardPageSubtitle"), "Loading local products and orders...");
  QTRY_COMPARE(screen->view(), SellerPosScreen::View::workspace);
  EXPECT_EQ(labelText(screen->currentPage(), "dashboardPageTitle"), "Cash confirmation");
  // The path is still the cashier's, as the next check shows, so the answer comes from the
  // workspace this screen was made for. The simple page used in the state tests goes by the route
  // alone.
  EXPECT_FALSE(screen->openedAsCashier());
  EXPECT_EQ(screen->currentRoutePath(), "/seller/pos");
}

// A cashier page under a desk starts too, so it moves to the preferred desk only as the route
// it was opened on, never later when it comes back to the front.
TEST_F(SellerPosScreenTest, ACashierUnderADeskStartsWithoutBeingShownAndStaysPut) {
  runTask(SellerPosWorkspaceModeStore(m_preferences).save(SellerPosWorkspaceMode::cashDesk, "42"));
  // Set before the cashier is made, so the cashier is not the route being opened. The saved
  // preference would otherwise send it to the cash desk.
  m_path = QStringLiteral("/seller/pos/cash-desk");
  auto cashier = makeScreen(SellerPosWorkspaceMode::pos);
  auto desk = makeScreen(SellerPosWorkspaceMode::cashDesk);
  desk->show();
  QTRY_VERIFY(cashier->state().isStarted() && desk->state().isStarted());
  EXPECT_EQ(cashier->view(), SellerPosScreen::View::workspace);
  m_path = QStringLiteral("/seller/pos");  // the desk closes
  desk.reset();
  cashier->show();
  // Gives a redirect put off to a later frame the time to happen; checking the path at once would
  // pass even if one were on its way.
  QTest::qWait(20);
  EXPECT_EQ(m_path, "/seller/pos");
}

TEST_F(SellerPosScreenTest, AFailedStartUpShowsTheFailureWithARetry) {
  QDir().mkpath(m_environment.storeFolder);
  {
    QFile broken(filePath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"products\": [");
  }
  auto screen = makeScreen(SellerPosWorkspaceMode::pos);
  screen->show();
  QTRY_COMPARE(screen->view(), SellerPosScreen::View::failure);
  // Looked up only after the view has changed, since the current page before that is the loading
  // page, which this button does not belong to.
  auto* retry = screen->currentPage()->findChild<QPushButton*>("sellerPosRetry");
  ASSERT_TRUE(retry);
  EXPECT_EQ(retry->text(), "Retry");
  QFile::remove(filePath());
  retry->click();
  QTRY_COMPARE(screen->view(), SellerPosScreen::View::workspace);
  EXPECT_TRUE(screen->state().isStarted());
}

TEST_F(SellerPosScreenTest, TheCashierTakesAPendingDraftWhenItIsTheCurrentPageAgain) {
  auto cashier = makeScreen(SellerPosWorkspaceMode::pos);
  cashier->show();
  QTRY_VERIFY(cashier->state().isStarted());
  EXPECT_FALSE(cashier->state().heldDraft());

  m_path = QStringLiteral("/seller/pos/active-orders");  // a desk opened above the cashier
  cashier->handleRouteChanged();
  runTask(store().savePendingDraftOrder(test::posOrder("POS-7", {})));
  // The draft is in the store now, but the path still names the desk, so this route change must
  // not take it.
  cashier->handleRouteChanged();
  EXPECT_FALSE(cashier->state().heldDraft());

  m_path = QStringLiteral("/seller/pos");  // back on the cashier
  cashier->handleRouteChanged();
  // The cashier page's cart takes it at once.
  const SellerPosCart& cart = cashier->cartController()->cart();
  // The draft is read from the store asynchronously, so the cart has to be waited for. Afterwards
  // the state must hold no draft any more, or closing it would put back an order the cart is
  // already editing.
  QTRY_COMPARE(cart.editingOrderId(), std::optional<QString>("POS-7"));
  EXPECT_FALSE(cashier->state().heldDraft());
}

}  // namespace
}  // namespace kivo
