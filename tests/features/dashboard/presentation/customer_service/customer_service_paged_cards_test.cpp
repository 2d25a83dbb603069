/*
 * Drives a paged card section against a fake HTTP service and a clock that the tests move by hand.
 * The fixture's route builds its answer from the fixture's fields when a request arrives, so a
 * test changes those fields before it causes a load. `open()` builds the section, `answer()` waits
 * for a new request and then moves the clock to release held answers, and the checks read visible
 * widgets and the pages that were requested. The section and the service share one clock, so a
 * single advance can move both a held answer and a retry timer.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_paged_cards.h"

#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace kivo::customer_service {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// A ticket list whose pages the test shapes: `lastPage` pages of two rows, `failing` answers 500,
// every answer held `hold` on the test clock.
class CsPagedCardsTest : public ::testing::Test {
protected:
  CsPagedCardsTest() {
    EXPECT_TRUE(service.start());
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
    // Runs per request and reads `failing`, `lastPage`, `rowsPerPage` and `hold` at that moment. A
    // change made after a request has arrived no longer affects its answer.
    service.on("GET", "/api/customer-service/tickets", [this](const test::RecordedRequest& request) {
      const int page = request.queryValue("page").value_or("1").toInt();
      FakeResponse answer = failing ? FakeResponse::json(500, Json{{"message", "Down"}}) : pageOf(page);
      answer.withDelay(hold);
      return answer;
    });
  }
  // The section is deleted in the body, before the members go, because its loader keeps a raw
  // pointer to the client and it was given the clock.
  ~CsPagedCardsTest() override {
    delete section;
    service.setTimeSource(nullptr);
  }

  // Row ids carry the page they came from: page 3 gives 3 * 10 + 1 and 3 * 10 + 2, so "31" and
  // "32" on screen prove that page 3 is shown. Zero `rowsPerPage` gives an empty list and a total
  // of 0.
  FakeResponse pageOf(int page) const {
    Json rows = Json::array();
    for (int i = 1; i <= rowsPerPage; ++i) rows.push_back(Json{{"id", std::to_string(page * 10 + i)}, {"subject", "Ticket"}});
    const int current = answeredPage ? *answeredPage : page;
    return FakeResponse::json(200, Json{{"tickets", rows},
                                        {"pagination", {{"current_page", current}, {"last_page", lastPage}, {"per_page", 10}, {"total", lastPage * rowsPerPage}}}});
  }

  PagedCardsOptions<CustomerServiceTicket> options(QString key = {}) {
    PagedCardsOptions<CustomerServiceTicket> made;
    KivoHttpClient* client = http.get();
    made.loader = [client, key](int page) -> QCoro::Task<PagedResponse<std::vector<CustomerServiceTicket>>> {
      // A local of the coroutine, so it lives in the coroutine's frame and is still there when the
      // awaited fetch resumes.
      CustomerServiceRepository repository(*client);
      auto loading = repository.fetchTickets(page, key);
      co_return co_await std::move(loading);
    };
    made.itemBuilder = [](QWidget* parent, const CustomerServiceTicket& row, std::function<void()>) -> QWidget* {
      // The label's text is the ticket id and its object name is what `shownRows()` searches for;
      // both must change together.
      auto* card = new QLabel(row.id, parent);
      card->setObjectName(QStringLiteral("row"));
      return card;
    };
    made.filter = filter;
    // The same key goes into the loader's search and into the section's own options, so a new key
    // changes both what is asked and what the section compares.
    made.queryKey = key;
    return made;
  }

  void open() {
    section = new PagedCardsSection<CustomerServiceTicket>(options(), clock);
    section->resize(800, 600);
    section->show();
  }

  // Cards that exist but are hidden are left out, so an empty list means that no card is on view,
  // not that none was built.
  QStringList shownRows() const {
    QCoreApplication::processEvents();
    QStringList ids;
    for (QLabel* label : section->findChildren<QLabel*>(QStringLiteral("row"))) {
      if (label->isVisibleTo(section)) ids << label->text();
    }
    return ids;
  }
  // Returns the first match not hidden within the section, or nullptr. Tests therefore treat a
  // hidden part and one never built as the same thing.
  template <typename W = QWidget>
  W* shown(const char* name) const {
    QCoreApplication::processEvents();  // lets freshly laid-out parts show
    for (W* widget : section->findChildren<W*>(QString::fromLatin1(name))) {
      if (widget->isVisibleTo(section)) return widget;
    }
    return nullptr;
  }
  QList<int> requestedPages() const {
    QList<int> pages;
    for (const test::RecordedRequest& request : service.requestsTo("GET", "/api/customer-service/tickets")) {
      // A request without a page number is listed as 0, unlike the route's default of 1, so it
      // would stand out in the comparisons.
      pages << request.queryValue("page").value_or("0").toInt();
    }
    return pages;
  }
  // Lets every request that was sent arrive, then answers the held ones.
  void answer() {
    (void)kivo::test::waitFor([this] { return service.requestCount() > answered; }, 5000);
    // Remembering the count makes the next call wait for a request newer than these. Several
    // requests that arrived together are covered by one call.
    answered = service.requestCount();
    clock.advance(hold);
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  PagedCardsSection<CustomerServiceTicket>* section = nullptr;
  bool failing = false;
  int lastPage = 3;
  int rowsPerPage = 2;
  // When set, the paging block names this page whatever page was asked for; the row ids still
  // follow the asked page.
  std::optional<int> answeredPage;
  std::function<bool(const CustomerServiceTicket&)> filter;
  std::chrono::milliseconds hold{0};
  int answered = 0;
};

TEST_F(CsPagedCardsTest, AFailedFirstLoadShowsTheMaintenanceCardAndItsRetryTwelveSecondsLaterShowsTheCards) {
  failing = true;
  // Holding the answer keeps the first load pending long enough for the spinner to be seen.
  hold = std::chrono::seconds(5);
  open();
  QTRY_VERIFY(shown("csPagedSpinner") != nullptr);
  answer();
  QTRY_VERIFY(shown("csPagedMaintenance") != nullptr);
  EXPECT_TRUE(shownRows().isEmpty());
  failing = false;
  // Nothing is clicked here: the second request comes from the card's own timer. `failing` is
  // cleared first because the route reads it when that request arrives.
  clock.advance(KivoMaintenanceCard::kAutoRetryInterval);
  QTRY_COMPARE(requestedPages().size(), 2);
  answer();
  QTRY_COMPARE(shownRows(), (QStringList{"11", "12"}));
  EXPECT_EQ(shown("csPagedMaintenance"), nullptr);
  EXPECT_EQ(shown("csPagedBanner"), nullptr);
}

TEST_F(CsPagedCardsTest, AFailedRefreshKeepsTheCardsUnderTheBannerUntilALoadSucceeds) {
  open();
  answer();
  QTRY_COMPARE(shownRows(), (QStringList{"11", "12"}));
  failing = true;
  section->refresh();
  answer();
  QTRY_VERIFY(shown("csPagedBanner") != nullptr);
  EXPECT_EQ(shownRows(), (QStringList{"11", "12"}));
  EXPECT_NE(shown("csPaginationBar"), nullptr);
  failing = false;
  shown<KivoSyncHintBanner>("csPagedBanner")->triggerRetry();
  answer();
  QTRY_VERIFY(shown("csPagedBanner") == nullptr);
  // The first load, the failed refresh and the banner's retry all ask for page 1.
  EXPECT_EQ(requestedPages(), (QList<int>{1, 1, 1}));
  EXPECT_EQ(shownRows(), (QStringList{"11", "12"}));
}

TEST_F(CsPagedCardsTest, NextCountsFromTheStatesPageAndIsClampedToTheLastPage) {
  hold = 5s;
  open();
  answer();
  QTRY_COMPARE(shownRows(), (QStringList{"11", "12"}));
  auto* next = shown<QToolButton>("csPagerNext");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(shown<QLabel>("csPagerSummary")->text(), QStringLiteral("Page 1 of 3 — 6 items"));
  next->click();
  next->click();  // before page 2 arrived
  next->click();  // already at 3
  // The clicks go 1 to 2, 2 to 3, then stay at 3. Counting from the page still on view would have
  // asked for page 2 again, and the clamped click sends no request.
  QTRY_COMPARE(requestedPages(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(shownRows(), (QStringList{"11", "12"}));  // page 1 stays until the newest answer
  // One advance releases the held answers of both page 2 and page 3, and the cards must end on
  // page 3, the newest asked.
  answer();
  QTRY_COMPARE(shownRows(), (QStringList{"31", "32"}));
  EXPECT_EQ(section->page(), 3);
  EXPECT_FALSE(shown<QToolButton>("csPagerNext")->isEnabled());
  EXPECT_TRUE(shown<QToolButton>("csPagerPrev")->isEnabled());
}

TEST_F(CsPagedCardsTest, EmptyPagesSayNoResultsAndThePagerFollowsThePagingBlock) {
  struct Case {
    const char* name;
    int rows;
    int last;
    std::optional<int> current;
    bool filterAll;
    bool pager;
    bool prev;
    bool next;
  };
  // Columns after the name are rows sent, last page, page claimed by the server, whether the
  // filter drops everything, then the expected pager, previous and next. In the last case page 1
  // is asked but the answer says 2 of 1, so the pager shows with a way back and none forward.
  const Case cases[] = {
      {"empty, no pages", 0, 0, std::nullopt, false, false, false, false},
      {"empty, one page", 0, 1, std::nullopt, false, false, false, false},
      {"filtered away, three pages", 2, 3, std::nullopt, true, true, false, true},
      {"server says page 2 of 1", 2, 1, 2, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rowsPerPage = c.rows;
    lastPage = c.last;
    answeredPage = c.current;
    filter = c.filterAll ? std::function<bool(const CustomerServiceTicket&)>([](const CustomerServiceTicket&) { return false; })
                         : std::function<bool(const CustomerServiceTicket&)>();
    // Does nothing on the first pass, where the pointer is still null; later passes need a fresh
    // section because the options are read when it is built.
    delete section;
    open();
    QTRY_VERIFY(section->hasData());
    EXPECT_EQ(shown("csPagedEmpty") != nullptr, c.rows == 0 || c.filterAll);
    EXPECT_EQ(shown("csPaginationBar") != nullptr, c.pager);
    if (c.pager) {
      EXPECT_EQ(shown<QToolButton>("csPagerPrev")->isEnabled(), c.prev);
      EXPECT_EQ(shown<QToolButton>("csPagerNext")->isEnabled(), c.next);
    }
  }
}

TEST_F(CsPagedCardsTest, ANewQueryKeyAndThePullBothGoBackToPageOne) {
  lastPage = 5;
  open();
  answer();
  QTRY_VERIFY(shown<QToolButton>("csPagerNext") != nullptr);
  section->goTo(4, 5);
  answer();
  QTRY_COMPARE(section->page(), 4);
  section->update(options(QStringLiteral("refund")));
  answer();
  QTRY_COMPARE(requestedPages().size(), 3);
  EXPECT_EQ(requestedPages().last(), 1);
  EXPECT_EQ(service.requests().last().queryValue("q"), std::optional<QString>("refund"));
  // A load started here would add another 1 to the page list checked at the end.
  section->update(options(QStringLiteral("refund")));  // the same key starts nothing
  section->goTo(3, 5);
  answer();
  QTRY_COMPARE(section->page(), 3);
  bool ended = false;
  QCoro::connect(section->refreshForPull(), section, [&ended] { ended = true; });
  // The pull's task must not finish before its load is answered, so it is checked once before the
  // answer and once after.
  EXPECT_FALSE(ended);
  answer();
  QTRY_VERIFY(ended);
  EXPECT_EQ(requestedPages(), (QList<int>{1, 4, 1, 3, 1}));
  EXPECT_EQ(section->page(), 1);
}

}  // namespace
}  // namespace kivo::customer_service
