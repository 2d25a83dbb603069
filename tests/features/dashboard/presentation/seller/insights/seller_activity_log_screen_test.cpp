/*
 * Checks the seller's activity log: which filters, search text and page number go out with a load,
 * and how entries, the page bar, an empty list and a failure are shown. The fixture answers from
 * members that a test may change between loads, and echoes the page it was asked for. A test acts
 * on a widget, calls waitFor() with the total of requests so far, then looks at last().
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_log_screen.h"

#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

Json activityEntry(const char* key, const char* action, const char* actor, const char* detail) {
  return Json{{"time", "2026-12-16 10:42"}, {"action", action}, {"actor", actor}, {"detail", detail}, {"actionKey", key}};
}

class SellerActivityLogTest : public test::CatalogueScreenTest {
protected:
  SellerActivityLogTest() {
    // The members are read when a request comes in, not when the answer is set, so changing
    // m_status or m_logs affects the next load.
    m_service.on("GET", "/api/seller/activity-log", [this](const test::RecordedRequest& request) {
      const int page = request.queryValue("page").value_or("1").toInt();
      return FakeResponse::json(m_status, Json{{"logs", m_logs},
                                               {"pagination", {{"current_page", page}, {"last_page", m_lastPage}}},
                                               {"filters", {{"actions", Json::array({Json{{"key", "staff"}, {"label", "Staff added"}},
                                                                                     Json{{"key", "cash"}, {"label", "Cash"}}})},
                                                            {"actors", Json::array({"Ali", "Mona"})}}}});
    });
  }

  void open(bool arabic = false) {
    m_screen = new SellerActivityLogScreen(SellerActivityLogScreenDeps{m_http.get()});
    if (arabic) m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    showScreen(m_screen);
    waitFor(1);
  }

  // The count comes first: right after a click the phase may still be the one left by the previous
  // load, and checking it alone would pass too early.
  void waitFor(int requests) {
    QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/activity-log").size()), requests);
    QTRY_VERIFY(m_screen->phase() != SellerActivityLogScreen::Phase::loading);
  }

  test::RecordedRequest last() const { return m_service.requestsTo("GET", "/api/seller/activity-log").back(); }

  // The second entry has no actor and a detail of spaces only; the Arabic test expects a dash for
  // both.
  Json m_logs = Json::array({activityEntry("staff", "Staff added", "Ali", "Mona was added to store staff by Ali."),
                             activityEntry("promotion_delete", "Promotion deleted", "", "  ")});
  int m_lastPage = 3;
  int m_status = 200;
  SellerActivityLogScreen* m_screen = nullptr;
};

TEST_F(SellerActivityLogTest, SendsTheFiltersAndTheTypedSearchWithEveryLoad) {
  open();
  test::RecordedRequest first = last();
  EXPECT_EQ(first.queryValue("page"), "1");
  EXPECT_EQ(first.queryValue("per_page"), "8");
  EXPECT_EQ(first.queryValue("action"), "all");
  EXPECT_EQ(first.queryValue("actor"), "all");
  EXPECT_FALSE(first.queryValue("search").has_value());

  // Text typed but not submitted goes with the next load, which starts again from page 1.
  shown<QToolButton>("sellerPaginationNext")->click();
  waitFor(2);
  EXPECT_EQ(last().queryValue("page"), "2");
  shown<QLineEdit>("sellerActivitySearch")->setText(" Mona ");
  auto* actor = shown<QComboBox>("sellerActivityActor");
  ASSERT_EQ(actor->count(), 3);
  EXPECT_EQ(actor->itemText(0), "All actors");
  // activated reports a choice made by the user; setting the index in code would not send it. Row
  // 0 is "All actors" and row 1 Ali, so 2 is Mona.
  emit actor->activated(2);
  waitFor(3);
  EXPECT_EQ(last().queryValue("page"), "1");
  EXPECT_EQ(last().queryValue("actor"), "Mona");
  EXPECT_EQ(last().queryValue("search"), "Mona");
  EXPECT_EQ(shown<QComboBox>("sellerActivityActor")->currentText(), "Mona");
  // The search goes out trimmed, but the field keeps the spaces as typed.
  EXPECT_EQ(shown<QLineEdit>("sellerActivitySearch")->text(), " Mona ");

  // Enter submits; a blank text is not sent.
  shown<QLineEdit>("sellerActivitySearch")->setText("   ");
  QTest::keyClick(shown<QLineEdit>("sellerActivitySearch"), Qt::Key_Return);
  waitFor(4);
  EXPECT_FALSE(last().queryValue("search").has_value());
  // Row 2 is labelled Cash and sends the key cash, together with the actor chosen earlier.
  emit shown<QComboBox>("sellerActivityAction")->activated(2);
  waitFor(5);
  EXPECT_EQ(last().queryValue("action"), "cash");
  EXPECT_EQ(last().queryValue("actor"), "Mona");
}

TEST_F(SellerActivityLogTest, ThePageBarFollowsTheServicesPage) {
  // Replaces the fixture's echo with a fixed page 3 of 3, so the service's page and the screen's
  // own differ.
  m_service.on("GET", "/api/seller/activity-log",
               FakeResponse::json(200, Json{{"logs", m_logs}, {"pagination", {{"current_page", 3}, {"last_page", 3}}}}));
  open();
  auto* bar = m_window->findChild<seller::SellerPaginationBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->labelText(), "Page 3 / 3");
  EXPECT_FALSE(bar->nextButton()->isEnabled());
  ASSERT_TRUE(bar->previousButton()->isEnabled());
  // The screen asked for page 1: previous loads the screen's page minus one, not the service's.
  bar->previousButton()->click();
  waitFor(2);
  // 1 - 1 would give page 0, so the page is held at 1.
  EXPECT_EQ(last().queryValue("page"), "1");
  EXPECT_EQ(m_screen->page(), 1);
}

TEST_F(SellerActivityLogTest, AnEmptySinglePageShowsNoResultsAndNoBar) {
  m_logs = Json::array();
  m_lastPage = 1;
  open();
  ASSERT_NE(shown("sellerSectionEmptyCard"), nullptr);
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyTitle")->text(), "Activity log");
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No results.");
  // With a single page the bar widget still exists but holds nothing.
  EXPECT_TRUE(m_window->findChild<seller::SellerPaginationBar*>()->isEmptyBar());
}

// Known entries are translated, with people's names carried over into the Arabic sentence. An
// action without a translation, such as Cash, keeps the service's label.
TEST_F(SellerActivityLogTest, EntriesReadInArabic) {
  open(true);
  const QList<QLabel*> badges = m_window->findChildren<QLabel*>("sellerActivityBadge");
  ASSERT_EQ(badges.size(), 2);
  EXPECT_EQ(badges[0]->text(), QString::fromUtf8("تمت إضافة موظف"));
  const QList<QLabel*> details = m_window->findChildren<QLabel*>("sellerActivityDetail");
  EXPECT_EQ(details[0]->text(), QString::fromUtf8("تمت إضافة Mona إلى طاقم المتجر بواسطة Ali."));
  EXPECT_EQ(details.last()->text(), QString::fromUtf8("—"));
  EXPECT_EQ(m_window->findChildren<QLabel*>("sellerActivityActor").last()->text(), QString::fromUtf8("—"));
  // The action filter names its entries the same way; "all" first.
  auto* action = shown<QComboBox>("sellerActivityAction");
  EXPECT_EQ(action->itemText(0), QString::fromUtf8("كل الإجراءات"));
  EXPECT_EQ(action->itemText(1), QString::fromUtf8("تمت إضافة موظف"));
  EXPECT_EQ(action->itemText(2), "Cash");
}

TEST_F(SellerActivityLogTest, AFailedLoadOffersRetryOfTheSamePage) {
  open();
  shown<QToolButton>("sellerPaginationNext")->click();
  waitFor(2);
  // Page 2 of 3 is on view, so the next click asks for page 3 and gets the error.
  m_status = 500;
  shown<QToolButton>("sellerPaginationNext")->click();
  waitFor(3);
  EXPECT_EQ(m_screen->phase(), SellerActivityLogScreen::Phase::failed);
  EXPECT_EQ(shown("sellerActivityFilters"), nullptr);
  m_status = 200;
  shown<QPushButton>("sellerActivityRetry")->click();
  waitFor(4);
  // Retry asks for page 3, which failed, and not for page 2, the last one shown: a failure does
  // not take the page number back.
  EXPECT_EQ(last().queryValue("page"), "3");
  EXPECT_EQ(m_screen->phase(), SellerActivityLogScreen::Phase::loaded);
  EXPECT_NE(shown("sellerActivityFilters"), nullptr);
}

}  // namespace
}  // namespace kivo
