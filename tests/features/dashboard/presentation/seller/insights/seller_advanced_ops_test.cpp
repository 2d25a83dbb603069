/*
 * Drives the seller report screens for staff activity, stock history, returns, promotions and
 * drivers against a fake HTTP service. Each test registers a handler for one path, shows a screen,
 * waits for a given number of requests, then checks the query that was sent and the widgets on
 * view. Handlers capture local variables by reference, so a test changes the next answer by
 * assigning to them before it triggers a load. The screens differ on purpose in how they treat a
 * new search, an empty page and a failure, so an expectation from one test does not carry over to
 * another.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_advanced_ops_screens.h"

#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QTextDocumentFragment>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

// Zero is a real measurement and prints as "0.0"; only a missing value becomes "-". For the phone
// only the empty string does, and blanks pass through unchanged, which the driver dialog test
// relies on.
TEST(SellerOpsTexts, DriverMinutesPhonesAndConversions) {
  EXPECT_EQ(seller::sellerDriverMinutes(0.0), "0.0");
  EXPECT_EQ(seller::sellerDriverMinutes(2.45), "2.5");
  EXPECT_EQ(seller::sellerDriverMinutes(std::nullopt), "-");
  EXPECT_EQ(seller::sellerDriverPhone(""), "-");
  EXPECT_EQ(seller::sellerDriverPhone("   "), "   ");
  EXPECT_EQ(seller::sellerConversionText(12.34), "12.3%");
  EXPECT_EQ(seller::sellerConversionText(0), "0.0%");
}

// Helpers shared by the screen tests below, on top of the window, service and HTTP client of the
// base fixture.
class SellerOpsTest : public test::CatalogueScreenTest {
protected:
  // findChildren also returns hidden widgets, which would spoil the counts and indexes the tests
  // use, so only visible ones are kept. An empty name matches every widget of the type.
  template <typename T>
  QList<T*> visibleAll(const QString& name = QString()) const {
    QList<T*> found;
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) found << widget;
    }
    return found;
  }
  // Builds the body of a paged answer. The two numbers are independent of the items, so a test can
  // claim more pages than it has rows for, or answer a page past the end.
  Json page(Json items, int current, int last) {
    return Json{{"items", std::move(items)}, {"pagination", {{"current_page", current}, {"last_page", last}}}};
  }
  // The number is the total of GETs to this path since the test began, not the new ones, and must
  // match exactly. It is awaited before the phase, because until the new request is out the phase
  // may still be that of the previous, finished load.
  void waitFor(SellerReportPage* screen, const char* path, int requests) {
    QTRY_COMPARE(int(m_service.requestsTo("GET", path).size()), requests);
    QTRY_VERIFY(screen->phase() != SellerReportPage::Phase::loading);
  }
  // Needs at least one request to the path, so call it after waitFor.
  test::RecordedRequest last(const char* path) const { return m_service.requestsTo("GET", path).back(); }
  // Rows of all cards come in one flat list, label and value joined as in "Actor: Sara". With
  // three rows to a card, index 5 is the last row of the second card.
  QStringList infoRows() const {
    QStringList rows;
    for (auto* row : visibleAll<seller::SellerCardInfoRow>()) {
      if (row->isVisible()) rows << row->text();
    }
    return rows;
  }
};

TEST_F(SellerOpsTest, StaffActivityFiltersFromPageOneAndShowsAllForAChoiceNoLongerOffered) {
  const char* path = "/api/seller/staff-activity";
  // Captured by reference below: reassigning it changes the filters sent with the next answer. The
  // blank name must not become a choice.
  Json actors = Json::array({"Sara", "   ", "Omar"});
  // Answers with the page that was asked for, out of four, so the Next button stays usable on the
  // way to page 3.
  m_service.on("GET", path, [&](const test::RecordedRequest& request) {
    const int current = request.queryValue("page").value_or("1").toInt();
    Json body = page(Json::array({Json{{"time", "10:00"}, {"action", "Shift started"}, {"actor", "Sara"}, {"detail", "Morning"},
                                       {"action_key", "shift"}}}),
                     current, 4);
    body["filters"] = Json{{"actions", Json::array({Json{{"key", "shift"}, {"label", "Shifts"}}, Json{{"key", " "}, {"label", "Blank"}}})},
                           {"actors", actors}};
    return FakeResponse::json(200, body);
  });
  auto* screen = new SellerStaffActivityScreen(SellerReportPageDeps{m_http.get()});
  showScreen(screen);
  waitFor(screen, path, 1);
  EXPECT_EQ(last(path).queryValue("page"), "1");
  EXPECT_EQ(last(path).queryValue("actor"), "all");
  EXPECT_EQ(last(path).queryValue("action"), "all");
  auto* actor = shown<QComboBox>("sellerStaffActivityActor");
  ASSERT_EQ(actor->count(), 3);  // all, Sara, Omar
  EXPECT_EQ(actor->itemText(0), "All actors");
  // "All" and Shifts: the action whose key is blank is dropped, although it has a label.
  EXPECT_EQ(shown<QComboBox>("sellerStaffActivityAction")->count(), 2);
  EXPECT_EQ(infoRows(), QStringList({"Actor: Sara", "Details: Morning"}));

  shown<QToolButton>("sellerPaginationNext")->click();
  waitFor(screen, path, 2);
  shown<QToolButton>("sellerPaginationNext")->click();
  waitFor(screen, path, 3);
  EXPECT_EQ(last(path).queryValue("page"), "3");
  // Choosing Omar from page 3 loads page 1; the new filters no longer offer Omar.
  actors = Json::array({"Sara"});
  // QComboBox emits activated only when a user picks an entry, so the test emits it itself. Index
  // 2 is Omar in the list of all, Sara, Omar.
  emit shown<QComboBox>("sellerStaffActivityActor")->activated(2);
  waitFor(screen, path, 4);
  EXPECT_EQ(last(path).queryValue("page"), "1");
  EXPECT_EQ(last(path).queryValue("actor"), "Omar");
  // Omar is missing from the new filters, so the box falls back to its first entry, yet the chosen
  // actor is kept: the next request below still sends "Omar".
  EXPECT_EQ(shown<QComboBox>("sellerStaffActivityActor")->currentText(), "All actors");
  // Index 1 is shown as Shifts, but its key "shift" is what must be sent. Changing one filter
  // leaves the other in force.
  emit shown<QComboBox>("sellerStaffActivityAction")->activated(1);
  waitFor(screen, path, 5);
  EXPECT_EQ(last(path).queryValue("action"), "shift");
  EXPECT_EQ(last(path).queryValue("actor"), "Omar");
}

// Covers three states of one screen: a filled page, an empty page past the end and a failed load,
// with the search field in use throughout.
TEST_F(SellerOpsTest, StockHistoryLoadsOnEnterKeepsThePageAndShowsTheBarUnderAnEmptyPage) {
  const char* path = "/api/seller/stock-history";
  int status = 200;
  m_service.on("GET", path, [&](const test::RecordedRequest& request) {
    const int current = request.queryValue("page").value_or("1").toInt();
    // Pages after the second are empty while last_page stays 2, which gives the screen a page past
    // the end.
    Json items = current > 2 ? Json::array()
                             : Json::array({Json{{"product", "Rice"}, {"action_key", "sale"}, {"direction", "out"}, {"quantity", 3},
                                                 {"before_quantity", 10}, {"after_quantity", 7}, {"note", "  "}}});
    return FakeResponse::json(status, page(items, current, 2));
  });
  auto* screen = new SellerStockHistoryScreen(SellerReportPageDeps{m_http.get()});
  // Set before the screen is shown, so the first load is already drawn in Arabic.
  screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  showScreen(screen);
  waitFor(screen, path, 1);
  EXPECT_EQ(last(path).queryValue("action"), "all");
  const QStringList rows = infoRows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], QString::fromUtf8("الحركة: sale - out"));
  // A note of blanks only gets no widget at all; value(0) yields null on the empty list instead of
  // failing.
  EXPECT_EQ(visibleAll<QWidget>("sellerStockHistoryNote").value(0), nullptr);

  auto* search = shown<QLineEdit>("sellerStockHistorySearch");
  search->setText(" rice ");
  // Typing alone must not load: after the pending events have run, the count is still the one
  // first request.
  QApplication::processEvents();
  EXPECT_EQ(int(m_service.requestsTo("GET", path).size()), 1);
  screen->setPage(3);
  waitFor(screen, path, 2);
  EXPECT_NE(shown("sellerSectionEmptyCard"), nullptr);
  auto* bar = visibleAll<seller::SellerPaginationBar>().last();
  // Page 3 is empty, but the bar stays with Previous enabled, or the user would have no way back.
  EXPECT_TRUE(bar->previousButton()->isEnabled());
  QTest::keyClick(search, Qt::Key_Return);
  waitFor(screen, path, 3);
  // Enter sends the trimmed text and stays on page 3. The returns screen, by contrast, starts a
  // new search at page 1.
  EXPECT_EQ(last(path).queryValue("page"), "3");
  EXPECT_EQ(last(path).queryValue("search"), "rice");

  status = 500;
  QTest::keyClick(search, Qt::Key_Return);
  waitFor(screen, path, 4);
  // A failure here shows a message without a Retry button. The search field must stay visible,
  // since Enter in it is how the user loads again.
  ASSERT_NE(shown("sellerStockHistoryScreenFailed"), nullptr);
  EXPECT_EQ(shown("sellerStockHistoryScreenRetry"), nullptr);
  EXPECT_NE(shown<QLineEdit>("sellerStockHistorySearch"), nullptr);
}

// The refunded badge depends on is_refunded being a JSON boolean: order 7 has true and reads
// "Refunded", order 8 has the text "true" and reads "Cancelled".
TEST_F(SellerOpsTest, ReturnsCountOnlyJsonTrueAsRefundedAndRetryAsksForTheSamePage) {
  const char* path = "/api/seller/returns-refunds";
  int status = 200;
  m_service.on("GET", path, [&](const test::RecordedRequest& request) {
    const int current = request.queryValue("page").value_or("1").toInt();
    Json items = current > 1 ? Json::array()
                             : Json::array({Json{{"id", 7}, {"customer", "Mona"}, {"total", 12.5}, {"payment_method", "card"},
                                                 {"payment_status", "refunded"}, {"cancel_reason", "Late"}, {"updated_at", "today"},
                                                 {"is_refunded", true}},
                                            Json{{"id", 8}, {"customer", "Omar"}, {"total", 3}, {"is_refunded", "true"},
                                                 {"cancel_reason", "  "}}});
    return FakeResponse::json(status, page(items, current, 2));
  });
  auto* screen = new SellerReturnsRefundsScreen(SellerReportPageDeps{m_http.get()});
  showScreen(screen);
  waitFor(screen, path, 1);
  EXPECT_EQ(last(path).queryValue("per_page"), "12");
  const QList<QLabel*> badges = visibleAll<QLabel>("sellerReturnBadge");
  ASSERT_EQ(badges.size(), 2);
  EXPECT_EQ(badges[0]->text(), "Refunded");
  EXPECT_EQ(badges[1]->text(), "Cancelled");
  // Two orders but one reason label: the blank reason of order 8 is left out.
  EXPECT_EQ(visibleAll<QLabel>("sellerReturnReason").size(), 1);
  EXPECT_EQ(visibleAll<QLabel>("sellerReturnTotal")[0]->text(), "Total: 12.50");
  EXPECT_EQ(visibleAll<QLabel>("sellerReturnHeading")[1]->text(), QString::fromUtf8("#8 • Omar"));

  shown<QLineEdit>("sellerReturnsSearch")->setText("   ");
  shown<QToolButton>("sellerPaginationNext")->click();
  waitFor(screen, path, 2);
  // A blank search is omitted from the query, not sent as an empty value.
  EXPECT_FALSE(last(path).queryValue("search").has_value());
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No returned or refunded orders yet.");
  // Page 2 is empty and, unlike in stock history, no bar is shown, even though the answer reports
  // two pages.
  EXPECT_EQ(visibleAll<seller::SellerPaginationBar>().size(), 0);

  status = 500;
  shown<QToolButton>("sellerReturnsRefresh")->click();
  waitFor(screen, path, 3);
  // Must be restored before the click, as the handler reads it when the request arrives. Retry
  // then repeats page 2 and does not go back to the first page.
  status = 200;
  shown<QPushButton>("sellerReturnsScreenRetry")->click();
  waitFor(screen, path, 4);
  EXPECT_EQ(last(path).queryValue("page"), "2");
}

// Each case starts on page 3 with no search applied. Submitting a different text must ask for page
// 1; the same text, compared after trimming, must reload page 3.
TEST_F(SellerOpsTest, ReturnsStartANewSearchAtPageOneAndMoveBackFromAPagePastTheEnd) {
  const char* path = "/api/seller/returns-refunds";
  int pages = 5;  // of the whole list; a search finds four, so its page 3 would still be there
  m_service.on("GET", path, [&](const test::RecordedRequest& request) {
    const int current = request.queryValue("page").value_or("1").toInt();
    // A page past the end gets no items but still the true last page, which tells the screen where
    // to go back to. This local name hides the fixture's last() inside the handler.
    const int last = request.queryValue("search").has_value() ? 4 : pages;
    Json items = current > last ? Json::array() : Json::array({Json{{"id", current}, {"customer", "Mona"}, {"total", 4}}});
    return FakeResponse::json(200, page(items, current, last));
  });
  struct Case {
    const char* label;
    const char* typed;
    bool enter;  // else the refresh button
    int page;    // asked for
  };
  const Case cases[] = {
      {"a search submitted with Enter", "Mona", true, 1},
      {"a search by the refresh button", "Mona", false, 1},
      {"blanks around the same text are no new search", "  ", false, 3},
      {"Enter on the same text reloads the page", "", true, 3},
  };
  // Running total of requests, since waitFor counts those of every screen made so far in this
  // test.
  int asked = 0;
  // A new screen showing page 3 of the whole list.
  const auto onPageThree = [&] {
    auto* screen = new SellerReturnsRefundsScreen(SellerReportPageDeps{m_http.get()});
    showScreen(screen);
    // Read again for each screen, then raised by one for the first load and by one for the move to
    // page 3.
    asked = int(m_service.requestsTo("GET", path).size());
    waitFor(screen, path, ++asked);
    screen->setPage(3);
    waitFor(screen, path, ++asked);
    return screen;
  };
  for (const Case& c : cases) {
    SellerReturnsRefundsScreen* screen = onPageThree();
    auto* search = shown<QLineEdit>("sellerReturnsSearch");
    search->setText(QString::fromLatin1(c.typed));
    if (c.enter) {
      QTest::keyClick(search, Qt::Key_Return);
    } else {
      shown<QToolButton>("sellerReturnsRefresh")->click();
    }
    waitFor(screen, path, ++asked);
    EXPECT_EQ(last(path).queryValue("page"), QString::number(c.page)) << c.label;
    // The query shows what was asked for; this shows that the screen's own page agrees, as the
    // next reload will start from it.
    EXPECT_EQ(screen->page(), c.page) << c.label;
    EXPECT_EQ(visibleAll<QLabel>("sellerReturnHeading").size(), 1) << c.label;
  }

  // The list shrank to two pages while page 3 was shown: the reload lands on the last page.
  SellerReturnsRefundsScreen* screen = onPageThree();
  pages = 2;
  shown<QToolButton>("sellerReturnsRefresh")->click();
  // One click causes two requests: page 3 comes back empty with last_page 2, so the screen asks
  // for page 2 by itself. Waiting for just one more could stop between the two.
  asked += 2;
  waitFor(screen, path, asked);
  EXPECT_EQ(last(path).queryValue("page"), "2");
  EXPECT_EQ(screen->page(), 2);
  EXPECT_EQ(visibleAll<QLabel>("sellerReturnHeading").size(), 1);
  EXPECT_EQ(visibleAll<seller::SellerPaginationBar>().size(), 1);
}

// As with refunds, only JSON true counts as active: the number 1 gives "Inactive". Lunch sends no
// figures at all, so its conversion reads as 0.0%.
TEST_F(SellerOpsTest, PromotionFiguresAndAnEmptyListShowingNothing) {
  const char* path = "/api/seller/promotion-analytics";
  Json promotions = Json::array({Json{{"name", "Weekend"}, {"active", 1}, {"orders_count", 4}, {"revenue", 10}, {"conversion", 12.34},
                                      {"impacted_products", 2}},
                                 Json{{"name", "Lunch"}, {"active", true}}});
  m_service.on("GET", path, [&](const test::RecordedRequest&) { return FakeResponse::json(200, Json{{"promotions", promotions}}); });
  auto* screen = new SellerPromotionAnalyticsScreen(SellerReportPageDeps{m_http.get()});
  showScreen(screen);
  waitFor(screen, path, 1);
  const QList<QLabel*> badges = visibleAll<QLabel>("sellerPromotionAnalyticsBadge");
  ASSERT_EQ(badges.size(), 2);
  EXPECT_EQ(badges[0]->text(), "Inactive");
  EXPECT_EQ(badges[1]->text(), "Active");
  const QList<QLabel*> conversions = visibleAll<QLabel>("sellerPromotionAnalyticsConversion");
  // The figure is passed through latinRun in the expected text too, because the label holds the
  // result of that call and not the bare number.
  EXPECT_EQ(conversions[0]->text(), QStringLiteral("Conversion: ") + latinRun("12.3%"));
  EXPECT_EQ(conversions[1]->text(), QStringLiteral("Conversion: ") + latinRun("0.0%"));
  EXPECT_EQ(visibleAll<QLabel>("sellerPromotionAnalyticsRevenue")[0]->text(), QStringLiteral("Revenue: ") + latinRun("10.00"));

  promotions = Json::array();
  // A second screen on the same service, hence the total of two requests. An empty list here shows
  // no cards, no empty card and no failure message.
  auto* empty = new SellerPromotionAnalyticsScreen(SellerReportPageDeps{m_http.get()});
  showScreen(empty);
  waitFor(empty, path, 2);
  EXPECT_TRUE(visibleAll<QWidget>("sellerPromotionAnalyticsCard").isEmpty());
  EXPECT_EQ(shown("sellerSectionEmptyCard"), nullptr);
  EXPECT_EQ(shown("sellerPromotionAnalyticsScreenFailed"), nullptr);
}

// The two drivers differ in how a value is absent: an average of 0 against null, and an empty
// phone against one of blanks.
TEST_F(SellerOpsTest, DriverCardsOpenTheirFiguresWithDashesForMissingValues) {
  const char* path = "/api/seller/driver-performance";
  m_service.on("GET", path,
               FakeResponse::json(200, Json{{"drivers", Json::array({Json{{"driver_id", "61"}, {"driver", "Sayed"}, {"phone", ""},
                                                                         {"assigned_orders", 5}, {"delivered_orders", 4},
                                                                         {"avg_acceptance_minutes", 0}},
                                                                    Json{{"driver_id", "62"}, {"driver", "Ezz"}, {"phone", "  "},
                                                                         {"avg_acceptance_minutes", nullptr}}})}}));
  auto* screen = new SellerDriverPerformanceScreen(SellerReportPageDeps{m_http.get()});
  showScreen(screen);
  waitFor(screen, path, 1);
  const QStringList rows = infoRows();
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows[2], "Avg acceptance: 0.0");
  EXPECT_EQ(rows[5], "Avg acceptance: -");
  const QList<QWidget*> cards = visibleAll<QWidget>("sellerDriverPerformanceCard");
  ASSERT_EQ(cards.size(), 2);
  // Clicks a card, collects the lines of the dialog it opens, then closes it so that the next card
  // can be clicked. The lines have to be read before Close.
  const auto dialogLines = [&](QWidget* card) {
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QDialog* dialog = nullptr;
    // QTRY_VERIFY returns without a value on failure, which does not compile in a lambda returning
    // a QStringList, so it gets a void lambda of its own. The null check after it makes a missing
    // dialog fail the size assertion instead of crashing.
    [&] { QTRY_VERIFY((dialog = visibleAll<QDialog>("sellerDriverPerformanceDialog").value(0)) != nullptr); }();
    QStringList texts;
    if (!dialog) return texts;
    // The labels hold rich text; converting it to plain text lets the tests compare only what is
    // read.
    for (auto* line : dialog->findChildren<QLabel*>("sellerDetailLine")) texts << QTextDocumentFragment::fromHtml(line->text()).toPlainText();
    dialog->findChild<QPushButton*>("sellerDriverPerformanceClose")->click();
    [&] { QTRY_VERIFY(!dialog->isVisible()); }();
    QApplication::processEvents();
    return texts;
  };
  const QStringList first = dialogLines(cards[0]);
  ASSERT_EQ(first.size(), 6);
  EXPECT_EQ(first[1], QStringLiteral("Phone: ") + latinRun("-"));
  EXPECT_EQ(first[4], QStringLiteral("Avg acceptance: ") + latinRun("0.0"));
  // The arrival average is not in the answer at all and reads as a dash, the same as null.
  EXPECT_EQ(first[5], QStringLiteral("Avg arrival: ") + latinRun("-"));
  const QStringList second = dialogLines(cards[1]);
  ASSERT_EQ(second.size(), 6);
  // A phone of blanks is not replaced by the dash, so its line must not end in one.
  EXPECT_FALSE(second[1].endsWith(QLatin1Char('-'))) << second[1].toStdString();
}

}  // namespace
}  // namespace kivo
