/*
 * Drives the seller's order archive against a fake HTTP service and checks both what the page
 * shows and what it asks for. Each test registers answers for the order list, opens the screen,
 * which loads by itself, and waits until a counter fed by the screen's loadFinished signal reaches
 * the expected value; only then does it look at widgets, found by object name. The counter runs on
 * across screens within a test, so a test that opens several sets it back to 0.
 */
#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_archive_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "support/fake_service.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// The total follows from the id, so order 2 costs 20. No display_id is given, which leaves the
// page to build its title from the plain id.
Json archiveOrder(int id, const char* createdIso, const char* source = "app") {
  return Json{{"id", id}, {"status", "delivered"}, {"source", source}, {"customerName", ""}, {"total", 10 * id},
              {"created_at", createdIso}, {"created_at_iso", createdIso}};
}

// The pagination total stays 1 whatever the list holds, so the "Total: 0" and "2 orders" expected
// below can only come from the orders themselves.
Json archivePage(Json orders) {
  return Json{{"orders", std::move(orders)}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 100}, {"total", 1}}}};
}

class SellerOrdersArchive : public ::testing::Test {
protected:
  SellerOrdersArchive() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
  }
  // Replaces any screen already open. The signal is connected before control returns to the event
  // loop, so the opening load is counted.
  void open(const QLocale& locale = QLocale(QLocale::English)) {
    m_screen = std::make_unique<SellerOrdersArchiveScreen>(SellerOrdersArchiveScreenDeps{m_http.get()});
    m_screen->setLocale(locale);
    QObject::connect(m_screen.get(), &SellerOrdersArchiveScreen::loadFinished, [this] { ++m_loads; });
    m_screen->resize(1000, 900);
    m_screen->show();
  }
  template <typename T = QWidget>
  T* shown(const QString& name) const {
    // isVisible() is true only when the parents are visible too, so a row that was built inside a
    // closed month counts as not shown.
    for (T* widget : m_screen->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  // Declared after the client so that it is destroyed first: the screen was given a plain pointer
  // to it.
  std::unique_ptr<SellerOrdersArchiveScreen> m_screen;
  int m_loads = 0;
};

TEST_F(SellerOrdersArchive, AFilterChangeDuringASlowLoadShowsOnlyTheNewestResult) {
  // Only the unfiltered request is held back, by 300 ms. The answer for "shop", though asked for
  // later, arrives first, and the old answer then lands on a screen that already has newer data.
  m_service.on("GET", "/api/seller/orders", [](const RecordedRequest& request) {
    if (request.queryValue("source") == QStringLiteral("all")) {
      return FakeResponse::json(200, archivePage(Json::array({archiveOrder(1, "2026-03-05T10:00:00Z")})))
          .withDelay(std::chrono::milliseconds(300));
    }
    return FakeResponse::json(200, archivePage(Json::array({archiveOrder(2, "2026-04-05T10:00:00Z", "shop")})));
  });
  open();
  // The first request must have reached the service before the filter changes, or there would be
  // no slow load to overtake.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/orders").size(), 1);
  m_screen->setSource("shop");
  QTRY_COMPARE(m_loads, 2);  // the slow one has landed too
  ASSERT_EQ(m_screen->orders().size(), 1u);
  EXPECT_EQ(m_screen->orders().front().id, "2");
  EXPECT_FALSE(m_screen->loading());
  EXPECT_NE(shown("sellerArchiveOrder_2"), nullptr);
  EXPECT_EQ(shown("sellerArchiveOrder_1"), nullptr);
  const RecordedRequest last = m_service.requestsTo("GET", "/api/seller/orders").last();
  EXPECT_EQ(last.queryValue("source"), "shop");
  EXPECT_EQ(last.queryValue("scope"), "all");
  EXPECT_EQ(shown<seller::SellerMetricPill>("sellerArchiveFilterPill")->text(), "Shop / POS - All");
}

TEST_F(SellerOrdersArchive, MonthsNewestFirstOnlyTheNewestOpen) {
  // Three months come out of four orders: March 2025 twice, March 2026 once, and one time that
  // cannot be read. Order 3 writes its time with a space and no zone, and must still sort above
  // order 1 of the day before.
  m_service.on("GET", "/api/seller/orders",
               FakeResponse::json(200, archivePage(Json::array({archiveOrder(1, "2025-03-09T10:00:00Z"), archiveOrder(2, "2026-03-01T10:00:00Z"),
                                                                Json{{"id", 3}, {"display_id", "ORD-3"}, {"created_at", "2025-03-10 12:00:00"}},
                                                                Json{{"id", 4}, {"created_at", "yesterday-ish"}}}))));
  open();
  QTRY_COMPARE(m_loads, 1);
  QStringList ids;
  for (const SellerOrder& order : m_screen->orders()) ids << order.id;
  EXPECT_EQ(ids, (QStringList{"2", "3", "1", "4"}));  // unreadable times sort last
  auto* newest = shown<seller::SellerExpandableSection>("sellerArchiveMonth_2026-03");
  auto* older = shown<seller::SellerExpandableSection>("sellerArchiveMonth_2025-03");
  ASSERT_NE(newest, nullptr);
  ASSERT_NE(older, nullptr);
  EXPECT_TRUE(newest->isExpanded());
  EXPECT_FALSE(older->isExpanded());
  EXPECT_TRUE(newest->header()->text().startsWith("March 2026\n1 orders"));
  EXPECT_TRUE(older->header()->text().startsWith("March 2025\n2 orders"));
  // Order 4, whose time is unreadable, is filed under January 1970 rather than dropped.
  EXPECT_NE(shown("sellerArchiveMonth_1970-01"), nullptr);
  older->setExpanded(true);
  QTRY_VERIFY(shown("sellerArchiveOrder_3") != nullptr);
  EXPECT_EQ(shown<QLabel>("sellerArchiveOrderTitle")->text(), "Order #2");
}

// The archive's page reads in both looks: its "Refresh" shows its refresh icon beside the label,
// and every text reads against what is drawn behind it.
TEST_F(SellerOrdersArchive, ThePageReadsInBothLooksAndRefreshShowsItsIcon) {
  test::useBundledFonts();
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, archivePage(Json::array({archiveOrder(2, "2026-03-01T10:00:00Z")}))));
  for (const KivoTheme& theme : {KivoTheme::light(QLocale(QLocale::English)), KivoTheme::dark(QLocale(QLocale::English))}) {
    SCOPED_TRACE(theme.scheme.dark ? "dark" : "light");
    applyApplicationTheme(theme);
    // Without this the second look would wait for a count of 1 while the counter goes on to 2.
    m_loads = 0;
    open();
    QTRY_COMPARE(m_loads, 1);
    QApplication::processEvents();
    ASSERT_NE(shown<QPushButton>("sellerArchiveRefresh"), nullptr);
    for (const test::UnreadableMark& mark : test::unreadableMarks(m_screen.get())) ADD_FAILURE() << mark.describe().toStdString();
  }
}

// The source filter names its entries in the page's language, as the order pills do, and still
// asks for the same sources.
TEST_F(SellerOrdersArchive, TheSourceFilterSpeaksThePagesLanguage) {
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, archivePage(Json::array({archiveOrder(2, "2026-03-01T10:00:00Z", "shop")}))));
  const struct {
    QLocale locale;
    QStringList entries;
  } pages[] = {
      {QLocale(QLocale::Arabic, QLocale::Egypt), {QString::fromUtf8("الكل"), QString::fromUtf8("التطبيق"), QString::fromUtf8("المحل / POS")}},
      {QLocale(QLocale::English), {"All", "App", "Shop / POS"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.locale.name().toStdString());
    m_loads = 0;
    open(page.locale);
    QTRY_COMPARE(m_loads, 1);
    auto* source = shown<QComboBox>("sellerArchiveSource");
    ASSERT_NE(source, nullptr);
    // The item text follows the language, while the item data carries the value for the request
    // and must stay the same in both.
    QStringList entries, values;
    for (int i = 0; i < source->count(); ++i) {
      entries << source->itemText(i);
      values << source->itemData(i).toString();
    }
    EXPECT_EQ(entries, page.entries);
    EXPECT_EQ(values, (QStringList{"all", "app", "shop"}));
  }
}

TEST_F(SellerOrdersArchive, NoOrdersAndFailuresHaveTheirOwnStates) {
  // The answers are used in turn: the opening load gets the empty list, and the load started by
  // the scope change gets the 500.
  m_service.onSequence("GET", "/api/seller/orders",
                       {FakeResponse::json(200, archivePage(Json::array())), FakeResponse::json(500, Json{{"message", "Server Error"}})});
  open();
  QTRY_COMPARE(m_loads, 1);
  EXPECT_NE(shown("sellerArchiveEmpty"), nullptr);
  EXPECT_EQ(shown<seller::SellerMetricPill>("sellerArchiveTotal")->text(), "Total: 0");
  m_screen->setScope("cancelled");
  QTRY_COMPARE(m_loads, 2);
  EXPECT_NE(shown("sellerArchiveFailed"), nullptr);
  EXPECT_FALSE(m_screen->errorText().isEmpty());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/orders").last().queryValue("scope"), "cancelled");
}

}  // namespace
}  // namespace kivo
