/*
 * Tests the customer insights list, the detail screen behind each of its cards, and the text and
 * colour helpers both rely on. The fixture answers both paths from its own members, so a test sets
 * the customers, the detail or the status before it shows a screen or presses Retry. A tap on a
 * card is checked through the fake navigator, which records the pushed route and the item sent
 * along.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_customer_detail_screen.h"

#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"

#include <QTest>

#include <cmath>

namespace kivo {
namespace {

using test::FakeResponse;

// Minutes drop the decimal when whole (18 min) and otherwise keep one, with the tie 7.25 going up
// to 7.3. Ratings keep one decimal even when whole, as in 4.0/5. Missing values read "N/A" or its
// Arabic form, never zero.
TEST(SellerInsightTexts, MinutesRatingsHeadingsAndColours) {
  const QList<QPair<std::optional<double>, const char*>> minutes{
      {18.0, "18 min"}, {7.5, "7.5 min"}, {0.0, "0 min"}, {7.25, "7.3 min"}, {std::nullopt, "N/A"}};
  for (const auto& [value, text] : minutes) EXPECT_EQ(seller::sellerFormatMinutes(value, false), text);
  EXPECT_EQ(seller::sellerFormatMinutes(18.0, true), QString::fromUtf8("18 دقيقة"));
  EXPECT_EQ(seller::sellerFormatRating(4.0, false), "4.0/5");
  EXPECT_EQ(seller::sellerFormatRating(4.66, false), "4.7/5");
  EXPECT_EQ(seller::sellerFormatRating(std::nullopt, true), QString::fromUtf8("غير متاح"));
  EXPECT_EQ(seller::sellerFallbackText("  ", false), "N/A");
  EXPECT_EQ(seller::sellerFallbackText(" 2026 ", false), "2026");

  SellerCustomerInsightOrder order;
  order.id = QStringLiteral("55");
  order.total = 12.5;
  // A blank display id counts as none, so the heading falls back to the order's id. A real one
  // replaces the whole "Order #55" part, as checked below.
  order.displayId = QStringLiteral("  ");
  EXPECT_EQ(seller::sellerCustomerOrderHeading(order, false), "Order #55 - 12.50");
  EXPECT_EQ(seller::sellerCustomerOrderHeading(order, true), QString::fromUtf8("طلب رقم 55 - 12.50"));
  order.displayId = QStringLiteral("SO-55");
  EXPECT_EQ(seller::sellerCustomerOrderHeading(order, false), "SO-55 - 12.50");

  // Colours are compared with each other, not with fixed values. Upper case and spaces in place of
  // underscores make no difference, and an empty status gets the primary colour.
  const KivoColor orange = seller::sellerCustomerOrderStatusColor("picked_up");
  const QList<QPair<const char*, KivoColor>> colours{{"delivered", seller::sellerCustomerOrderStatusColor("Delivered")},
                                                     {"out for delivery", orange},
                                                     {"assigned_to_delivery", orange},
                                                     {"preparing", KivoColor::primary()},
                                                     {"", KivoColor::primary()}};
  for (const auto& [status, colour] : colours) EXPECT_EQ(seller::sellerCustomerOrderStatusColor(status), colour) << status;
  // Without these inequalities the loop above would also pass if every status had the same colour.
  EXPECT_FALSE(seller::sellerCustomerOrderStatusColor("cancelled") == orange);
  EXPECT_FALSE(seller::sellerCustomerOrderStatusColor("cancelled") == seller::sellerCustomerOrderStatusColor("delivered"));
  EXPECT_FALSE(orange == KivoColor::primary());
}

// Holds the answers of both endpoints as members, along with the wait and lookup helpers.
class SellerCustomerInsightsTest : public test::CatalogueScreenTest {
protected:
  // Skips hidden widgets, which findChildren returns as well.
  template <typename T>
  QList<T*> visibleAll(const QString& name = QString()) const {
    QList<T*> found;
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) found << widget;
    }
    return found;
  }
  // The handlers capture this and read the members on each request, so a change made after
  // construction shows in the next answer. One status serves both paths.
  SellerCustomerInsightsTest() {
    m_service.on("GET", "/api/seller/customer-insights", [this](const test::RecordedRequest&) {
      return FakeResponse::json(m_status, Json{{"customers", m_customers}});
    });
    m_service.on("GET", "/api/seller/customer-insights/*", [this](const test::RecordedRequest&) {
      return FakeResponse::json(m_status, m_detail);
    });
  }
  // The total of requests since the test began comes first; checking the phase alone could pass on
  // a load that had already finished.
  template <typename Screen>
  void waitLoaded(Screen* screen, const char* path, int requests) {
    QTRY_COMPARE(int(m_service.requestsTo("GET", path).size()), requests);
    QTRY_VERIFY(screen->phase() != SellerReportPage::Phase::loading);
  }

  Json m_customers = Json::array({Json{{"customer_id", "7"}, {"customer", "Mona"}, {"orders_count", 3}, {"total_spend", 120.5},
                                       {"avg_basket", 40.166}}});
  // Chosen for its gaps: an empty phone, a repeat flag sent as text, a first order with a driver
  // comment but no driver rating, and a second one without total, comments or ratings.
  Json m_detail = Json{{"customer", {{"id", "7"}, {"name", "Mona"}, {"phone", ""}, {"email", "m@x.test"}, {"orders_count", 3},
                                     {"repeat_customer", "true"}, {"avg_prep_minutes", 18}, {"seller_rating_avg", 4}}},
                       {"orders", Json::array({Json{{"id", "55"}, {"status", "out for delivery"}, {"total", 12.5},
                                                    {"delivery_comment", "Kind"}, {"order_rating", 4}},
                                               Json{{"id", "56"}, {"display_id", "SO-56"}, {"status", "delivered"}}})}};
  int m_status = 200;
};

TEST_F(SellerCustomerInsightsTest, ACardShowsTwoDecimalAmountsAndPushesItsCustomerWithTheItem) {
  auto* screen = new SellerCustomerInsightsScreen(SellerReportPageDeps{m_http.get()});
  showScreen(screen);
  waitLoaded(screen, "/api/seller/customer-insights", 1);
  QStringList lines;
  for (auto* row : visibleAll<seller::SellerCardInfoRow>()) lines << row->text();
  // Amounts are rounded to two decimals: 40.166 becomes 40.17, and 120.5 gains a zero.
  EXPECT_EQ(lines, QStringList({"Orders: 3", "Total spend: 120.50", "Avg basket: 40.17"}));
  auto* card = shown("sellerInsightCard");
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  QTRY_COMPARE(int(m_navigator.pushed.size()), 1);
  ASSERT_EQ(m_navigator.pushed, QStringList({"/seller/customer-insights/7"}));
  // The pointer form of any_cast gives null when the extra holds another type, so a wrong type
  // fails the assertion instead of throwing.
  const auto* item = std::any_cast<SellerCustomerInsightItem>(&m_navigator.pushExtras[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->customer, "Mona");

  // An empty list is the grid's empty card; a failure offers Retry, which asks again.
  m_customers = Json::array();
  // The first load fails. Once the status is 200 again, Retry receives the list emptied above, so
  // one screen covers both outcomes.
  m_status = 500;
  auto* again = new SellerCustomerInsightsScreen(SellerReportPageDeps{m_http.get()});
  showScreen(again);
  waitLoaded(again, "/api/seller/customer-insights", 2);
  ASSERT_NE(shown("sellerCustomerInsightsScreenFailed"), nullptr);
  m_status = 200;
  shown<QPushButton>("sellerCustomerInsightsScreenRetry")->click();
  waitLoaded(again, "/api/seller/customer-insights", 3);
  EXPECT_NE(shown("sellerSectionEmptyCard"), nullptr);
}

// The title comes from the item passed in, and a missing or blank one gives "Customer details".
// "Mona A." must outlast the load, though the answer names the customer "Mona".
TEST_F(SellerCustomerInsightsTest, TheDetailKeepsItsTitleAndShowsOrdersRatingsAndFigures) {
  SellerCustomerInsightItem blank;
  blank.customer = QStringLiteral("  ");
  const QList<QPair<std::optional<SellerCustomerInsightItem>, const char*>> titles{
      {std::nullopt, "Customer details"}, {blank, "Customer details"}, {SellerCustomerInsightItem{"7", "Mona A.", 3, 0, 0}, "Mona A."}};
  int requests = 0;
  SellerCustomerInsightDetailScreen* screen = nullptr;
  for (const auto& [item, title] : titles) {
    screen = new SellerCustomerInsightDetailScreen(QStringLiteral("7"), item, SellerReportPageDeps{m_http.get()});
    showScreen(screen, 979);
    // Each pass makes a new screen that loads the same path, so the expected total grows by one.
    // The checks after the loop look at the last screen.
    waitLoaded(screen, "/api/seller/customer-insights/7", ++requests);
    EXPECT_EQ(screen->title(), title);
    EXPECT_EQ(shown<QLabel>("dashboardPageTitle")->text(), title);
  }
  const QList<QLabel*> headings = visibleAll<QLabel>("sellerCustomerOrderHeading");
  ASSERT_EQ(headings.size(), 2);
  EXPECT_EQ(headings[0]->text(), "Order #55 - 12.50");
  // The second order was sent without a total, which reads as 0.00.
  EXPECT_EQ(headings[1]->text(), "SO-56 - 0.00");
  // Only the driver comment: its block with "N/A", and the order's own rating of 4 whole.
  QWidget* first = headings[0]->parentWidget();
  QStringList blocks;
  // Searching inside the first card keeps the blocks of the other order out of the list.
  for (auto* label : first->findChildren<QLabel*>("sellerRatingBlockTitle")) blocks << label->text();
  EXPECT_EQ(blocks, QStringList({"Driver review: N/A", "Order review: 4/5"}));
  QWidget* second = headings[1]->parentWidget();
  EXPECT_NE(second->findChild<QLabel*>("sellerCustomerOrderNoRatings"), nullptr);
  // The profile: an empty phone reads N/A; the figures: 18 min, 4.0/5; "true" as text is no repeat.
  const QList<QLabel*> values = visibleAll<seller::SellerKeyValueCard>().value(0)->valueLabels();
  EXPECT_EQ(values[2]->text(), "N/A");
  QStringList chips;
  // The chip's wording is compared through its accessible name, not its label text.
  for (auto* chip : visibleAll<QLabel>("sellerMiniStatText")) chips << chip->accessibleName();
  EXPECT_TRUE(chips.contains("Avg prep: 18 min"));
  EXPECT_TRUE(chips.contains("Store rating: 4.0/5"));
  QStringList pills;
  for (auto* pill : visibleAll<seller::SellerMetricPill>()) pills << pill->text();
  EXPECT_TRUE(pills.contains("Repeat customer: No"));
  // 979 wide: the profile stands above the metrics.
  auto* profile = visibleAll<QWidget>("sellerCustomerProfile").value(0);
  auto* metrics = visibleAll<QWidget>("sellerCustomerMetrics").value(0);
  // Both positions are mapped to the window, because a widget's own y() is relative to its parent
  // and the two could not be compared.
  EXPECT_LT(profile->mapTo(m_window.get(), QPoint()).y(), metrics->mapTo(m_window.get(), QPoint()).y());
  // A tap on an order card opens that order.
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(m_navigator.pushed.last(), "/seller/orders/55");
}

}  // namespace
}  // namespace kivo
