/*
 * Drives the office's ticket list and the page of one ticket against a local fake service. A
 * fixture registers answers that are built from its own JSON at request time, open() creates the
 * screen in a host window, and settle() waits until the load has ended and its result is on the
 * page. The tests then act on the visible widgets and compare the request log, the pushed routes
 * and the texts. On the ticket page a change of status or a sent message is followed by a new
 * load, so settle() is needed again after each of them.
 */
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_ticket_details_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_tickets_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/fake_service.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/recording_navigator.h"
#include "support/text_box_probe.h"
#include "support/test_http_client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// The order id is JSON so that a test can pass null or a text of blanks, two ways of having no
// real order. The same word is given as the status code and the status text.
Json officeTicketJson(const char* id, const char* subject, const char* status, Json orderId = Json("55")) {
  return Json{{"id", id},          {"orderId", std::move(orderId)}, {"subject", subject},     {"customer", "Mona Adel"},
              {"statusCode", status}, {"status", status},             {"priority", "high"},     {"category", "Delivery"},
              {"createdAt", "2026-03-09 14:05"}, {"updatedAt", "2026-03-09 15:00"}, {"description", "Late by an hour."},
              {"messages", Json::array()}};
}

// The total stays at 45, which at 20 a page makes 3 pages. Tests that set another last page leave
// it alone, so the page count they expect comes from last_page.
Json ticketsPage(Json tickets, int current, int last) {
  return Json{{"tickets", std::move(tickets)}, {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", 45}}}};
}

// Returns an empty text while no bar is shown, which lets the tests poll it.
QString ticketsSnackText(const QWidget* context) {
  KivoSnackBar* bar = KivoSnackBar::current(context);
  return bar ? bar->message() : QString();
}

// Finds the first widget of this name that is not hidden within the given root. Visibility is
// taken relative to the root, so a view that was replaced but still exists is skipped, and null
// means the page does not show it now.
template <typename T>
T* ticketsShown(QWidget* root, const char* name) {
  for (T* widget : root->findChildren<T*>(QLatin1String(name))) {
    if (widget->isVisibleTo(root)) return widget;
  }
  return nullptr;
}

// ---- The list ---------------------------------------------------------------------------------------------

class OfficeTicketsListTest : public ::testing::Test {
protected:
  // One handler serves every page of the list: page 2 gets secondPage, and any other number gets
  // firstPage. It reads lastPage and both lists at request time, so a test can change the next
  // answer between two clicks.
  OfficeTicketsListTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    service.on("GET", "/api/delivery-office/tickets", [this](const test::RecordedRequest& request) {
      const int page = request.queryValue("page").value_or("1").toInt();
      return FakeResponse::json(200, ticketsPage(page == 2 ? secondPage : firstPage, page, lastPage));
    });
  }
  ~OfficeTicketsListTest() override { delete screen; }

  // Does not demand a successful load, because settle() also accepts the failure view. The width
  // is a parameter because the card columns depend on it.
  void open(int width = 1200) {
    OfficeScreenDeps deps;
    deps.http = http.get();
    screen = new DeliveryOfficeTicketsScreen(std::move(deps), &host);
    host.resize(width, 900);
    screen->resize(width, 900);
    host.show();
    settle();
  }
  // The load has answered and the page shows it.
  void settle() {
    // The end of the load alone is not enough, since the widgets may follow a little later. The
    // second wait looks for the filters after a success or the failure view after an error.
    QTRY_VERIFY(screen->loadState() != DeliveryOfficeTicketsScreen::LoadState::running);
    QTRY_VERIFY(ticketsShown<QWidget>(screen, "officeTicketsFilters") || ticketsShown<QWidget>(screen, "officeTicketsFailed"));
  }
  // The log is in order and also keeps the requests answered by a replaced handler, so back() is
  // the newest load.
  QList<test::RecordedRequest> loads() const { return service.requestsTo("GET", "/api/delivery-office/tickets"); }
  // Null while the failure view is up, because that view takes the place of the filters.
  QLineEdit* search() const { return ticketsShown<QLineEdit>(screen, "officeTicketsSearch"); }
  QComboBox* status() const { return ticketsShown<QComboBox>(screen, "officeTicketsStatus"); }
  QPushButton* button(const char* name) const { return ticketsShown<QPushButton>(screen, name); }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/tickets")};
  QWidget host;
  DeliveryOfficeTicketsScreen* screen = nullptr;
  // The first ticket is complete. The second has a blank subject, a code the screen does not know
  // and no order; the third has an empty code and an order id of blanks.
  Json firstPage = Json::array({officeTicketJson("41", "Late delivery", "resolved"), officeTicketJson("42", "   ", "pending", Json()),
                                officeTicketJson("43", "Spaces only", "", Json("   "))});
  Json secondPage = Json::array({officeTicketJson("61", "Second page", "closed")});
  int lastPage = 3;
};

TEST_F(OfficeTicketsListTest, EveryLoadSendsTheFiltersAsTheyStandAndOnlyApplyGoesBackToPageOne) {
  open();
  // Stops the test if the count is wrong, as the checks below look at the last entry.
  ASSERT_EQ(loads().size(), 1);
  EXPECT_EQ(loads().back().queryValue("page"), std::optional<QString>("1"));
  EXPECT_EQ(loads().back().queryValue("per_page"), std::optional<QString>("20"));
  // An unset filter is left out of the query altogether, not sent as an empty value.
  EXPECT_EQ(loads().back().queryValue("q"), std::nullopt);
  EXPECT_EQ(loads().back().queryValue("status"), std::nullopt);
  EXPECT_FALSE(button("officeTicketsPrev")->isEnabled());

  // Typing and choosing a status load nothing; "Next" carries both.
  QTest::keyClicks(search(), QStringLiteral("late"));
  status()->setCurrentIndex(2);
  // In Qt, setting the index by code does not emit activated, the signal of a user's choice, so
  // the test emits it itself.
  emit status()->activated(2);
  // Time for a load that should not happen; only then does the unchanged count mean something.
  QTest::qWait(50);
  EXPECT_EQ(loads().size(), 1);
  button("officeTicketsNext")->click();
  settle();
  ASSERT_EQ(loads().size(), 2);
  EXPECT_EQ(loads().back().queryValue("page"), std::optional<QString>("2"));
  EXPECT_EQ(loads().back().queryValue("q"), std::optional<QString>("late"));
  // The first entry of this selector is "All", so index 2 is "In progress", sent by its code.
  EXPECT_EQ(loads().back().queryValue("status"), std::optional<QString>("in_progress"));
  // The search keeps the text typed; the selector the status in effect.
  EXPECT_EQ(search()->text(), QStringLiteral("late"));
  EXPECT_EQ(status()->currentText(), QStringLiteral("In progress"));

  // "All" clears the status and shows no choice; "Apply" goes back to page 1 without it.
  emit status()->activated(0);
  // Choosing "All" leaves the selector with no current entry instead of standing on the first one.
  EXPECT_EQ(status()->currentIndex(), -1);
  button("officeTicketsApply")->click();
  settle();
  EXPECT_EQ(loads().back().queryValue("page"), std::optional<QString>("1"));
  EXPECT_EQ(loads().back().queryValue("status"), std::nullopt);

  // Only blanks: no "q"; Enter submits like "Apply".
  search()->setText(QStringLiteral("   "));
  QTest::keyClick(search(), Qt::Key_Return);
  // The fourth load, after those of opening, "Next" and "Apply". It is polled because the key
  // press only starts it.
  QTRY_COMPARE(loads().size(), 4);
  settle();
  EXPECT_EQ(loads().back().queryValue("q"), std::nullopt);
  EXPECT_EQ(screen->page(), 1);
}

TEST_F(OfficeTicketsListTest, CardsShowTitleChipsAndTheOrderButtonOnlyForARealOrder) {
  open();
  // Collects the cards now shown, in the order they are found, leaving out any that are hidden.
  const QList<QWidget*> cards = [&] {
    QList<QWidget*> shown;
    for (QWidget* card : screen->findChildren<QWidget*>("officeTicketCard")) {
      if (card->isVisibleTo(screen)) shown << card;
    }
    return shown;
  }();
  // Must hold before the cards are used by index.
  ASSERT_EQ(cards.size(), 3);
  const auto title = [](QWidget* card) { return card->findChild<QLabel*>("officeTicketTitle")->text(); };
  const auto badge = [](QWidget* card) { return card->findChild<QLabel*>("officeTicketStatusBadge")->text(); };
  // Takes only the labels that hold text, since a chip row can also have labels without any.
  const auto chips = [](QWidget* card) {
    QStringList texts;
    for (QLabel* label : card->findChild<QWidget*>("officeTicketChips")->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
  };
  EXPECT_EQ(title(cards[0]), QStringLiteral("Late delivery"));
  EXPECT_EQ(badge(cards[0]), QStringLiteral("Resolved"));
  EXPECT_TRUE(chips(cards[0]).contains(QStringLiteral("#55")));
  EXPECT_NE(cards[0]->findChild<QPushButton*>("officeTicketOpenOrder"), nullptr);
  // A blank subject is titled by the id; an unknown or empty code is the red "Open".
  EXPECT_EQ(title(cards[1]), QStringLiteral("#42"));
  EXPECT_EQ(badge(cards[1]), QStringLiteral("Open"));
  EXPECT_TRUE(chips(cards[1]).contains(QStringLiteral("#-")));
  // An order of null shows "#-" and gets no button, as there is nothing to open.
  EXPECT_EQ(cards[1]->findChild<QPushButton*>("officeTicketOpenOrder"), nullptr);
  EXPECT_EQ(badge(cards[2]), QStringLiteral("Open"));
  // Blanks are shown in the chip as they came, yet they do not count as an order, so the button is
  // missing here too.
  EXPECT_TRUE(chips(cards[2]).contains(QStringLiteral("#   ")));
  EXPECT_EQ(cards[2]->findChild<QPushButton*>("officeTicketOpenOrder"), nullptr);

  cards[0]->findChild<QPushButton*>("officeTicketOpenOrder")->click();
  // Clicks near the corner of the card, away from its button, so the press is the card's own and
  // opens the ticket. The order button before it must push the order alone, or the list below
  // would hold an extra route.
  QTest::mouseClick(cards[1], Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(navigator.pushed, QStringList({"/delivery-office/orders/55", "/delivery-office/tickets/42"}));
}

TEST_F(OfficeTicketsListTest, CardsStandThreeTwoOrOneARowAndThePagerFollowsTheAnswer) {
  // Both sides of each limit: three columns start at 1280 and two at 800, so 1279 and 799 each get
  // one fewer.
  for (const auto& [width, columns] : {std::pair{1280, 3}, {1279, 2}, {800, 2}, {799, 1}}) {
    EXPECT_EQ(DeliveryOfficeTicketsScreen::ticketColumnsFor(width), columns) << width;
  }
  open(1400);
  auto* grid = ticketsShown<QWidget>(screen, "officeTicketsGrid");
  ASSERT_NE(grid, nullptr);
  // Asks the layout in use for its columns as well, so the rule above and what the grid does
  // cannot drift apart.
  auto* layout = dynamic_cast<ResponsiveColumnsLayout*>(grid->layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->columnsAt(1280), 3);
  EXPECT_EQ(layout->columnsAt(800), 2);
  EXPECT_EQ(layout->columnsAt(799), 1);
  // The search takes three fifths of the filter row from 720.
  QTRY_VERIFY(search()->width() > status()->width());
  // The selector sits inside a holder, so it is the holder's position that is compared with the
  // search field's to show that they share a row.
  EXPECT_EQ(search()->y(), status()->parentWidget()->y());

  // An empty page still shows the pager when the answer has more; on its last page "Next" is off.
  secondPage = Json::array();
  lastPage = 2;
  button("officeTicketsNext")->click();
  settle();
  EXPECT_NE(ticketsShown<QWidget>(screen, "officeTicketsEmpty"), nullptr);
  // The pager stays although the page has no tickets; otherwise the user could not go back.
  EXPECT_EQ(ticketsShown<QLabel>(screen, "officeTicketsPage")->text(), QStringLiteral("Page 2 of 2"));
  EXPECT_FALSE(button("officeTicketsNext")->isEnabled());
  EXPECT_TRUE(button("officeTicketsPrev")->isEnabled());

  // Going back now gets an answer with a single page, and the pager disappears.
  lastPage = 1;
  button("officeTicketsPrev")->click();
  settle();
  EXPECT_EQ(ticketsShown<QWidget>(screen, "officeTicketsPager"), nullptr);
}

TEST_F(OfficeTicketsListTest, AFailedLoadReplacesTheFiltersAndRetryAsksAgainForTheSamePage) {
  // Replaces the fixture's handler before the first load, so the screen opens straight into its
  // failure view.
  service.on("GET", "/api/delivery-office/tickets", FakeResponse::json(500, Json{{"message", "Tickets are down."}}));
  open();
  auto* failed = ticketsShown<DashboardEmptyState>(screen, "officeTicketsFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->title(), QStringLiteral("Could not load tickets"));
  EXPECT_EQ(failed->message(), QStringLiteral("Tickets are down."));
  // The filters are gone in this state, so retrying is the way on from here.
  EXPECT_EQ(search(), nullptr);
  service.on("GET", "/api/delivery-office/tickets", FakeResponse::json(200, ticketsPage(firstPage, 1, 1)));
  button("officeTicketsRetry")->click();
  QTRY_VERIFY(search() != nullptr);
  // Retrying made one request, and it asks for page 1, the page that had failed.
  EXPECT_EQ(loads().size(), 2);
  EXPECT_EQ(loads().back().queryValue("page"), std::optional<QString>("1"));
}

// ---- One ticket -------------------------------------------------------------------------------------------

class OfficeTicketDetailTest : public ::testing::Test {
protected:
  // The read wraps the fixture's ticket as it stands, so a change stored by a POST, or made by a
  // test, appears in the next load.
  OfficeTicketDetailTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    service.on("GET", "/api/delivery-office/tickets/7", [this](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"ticket", ticket}});
    });
    // The three actions share one handler, though only the status path changes the stored ticket.
    // A reply also carries a status in its body, and the path check keeps that from altering the
    // ticket here.
    for (const char* action : {"reply", "internal-note", "status"}) {
      service.on("POST", QStringLiteral("/api/delivery-office/tickets/7/") + action, [this](const test::RecordedRequest& request) {
        const Json body = request.json().value_or(Json::object());
        if (body.contains("status") && request.path.endsWith("/status")) ticket["statusCode"] = body["status"];
        return FakeResponse::json(200, Json{{"ticket", ticket}});
      });
    }
  }
  ~OfficeTicketDetailTest() override { delete screen; }

  // Overwrites the screen pointer, so a test that opens twice has to delete the first screen
  // itself.
  void open() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    screen = new DeliveryOfficeTicketDetailsScreen(QStringLiteral("7"), std::move(deps), &host);
    host.resize(1100, 1000);
    screen->resize(1100, 1000);
    host.show();
    screen->show();  // a screen opened again in the shown host
    settle();
  }
  // The send or status change has ended and the page shows the load after it.
  void settle() {
    // The order matters: the action must end first, because the load that follows it starts from
    // there. Waiting for the load alone could return on the old one.
    QTRY_VERIFY(!screen->isBusy());
    QTRY_VERIFY(screen->loadState() != DeliveryOfficeTicketDetailsScreen::LoadState::running);
    QTRY_VERIFY(reply() || ticketsShown<QWidget>(screen, "officeTicketFailed"));
  }
  QComboBox* status() const { return ticketsShown<QComboBox>(screen, "officeTicketStatus"); }
  QPlainTextEdit* reply() const { return ticketsShown<QPlainTextEdit>(screen, "officeTicketReply"); }
  QCheckBox* internal() const { return ticketsShown<QCheckBox>(screen, "officeTicketInternal"); }
  QPushButton* send() const { return ticketsShown<QPushButton>(screen, "officeTicketSend"); }
  // The requests of one action, found by its last path part: reply, internal-note or status.
  QList<test::RecordedRequest> posts(const char* action) const {
    return service.requestsTo("POST", QStringLiteral("/api/delivery-office/tickets/7/") + action);
  }
  // Sets the entry and then emits the signal of a user's choice, which Qt does not send for a
  // change made by code.
  void choose(int index) {
    status()->setCurrentIndex(index);
    emit status()->activated(index);
  }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/tickets/7")};
  QWidget host;
  DeliveryOfficeTicketDetailsScreen* screen = nullptr;
  // Built to be awkward: no subject, a status code the selector does not offer, no order, a sender
  // with a blank name and one internal entry.
  Json ticket = [] {
    Json t = officeTicketJson("7", "", "escalated", Json());
    t["messages"] = Json::array({Json{{"sender", "customer"}, {"senderName", "  "}, {"message", "Where is it?"}, {"createdAt", "14:05"}},
                                 Json{{"sender", "staff"}, {"senderName", "Rana Adel"}, {"message", "Checking."}, {"isInternal", true}}});
    return t;
  }();
};

TEST_F(OfficeTicketDetailTest, ACodeOutsideTheFourStaysSelectedUnseenAndAReplyCarriesIt) {
  open();
  EXPECT_EQ(screen->selectedStatus(), QStringLiteral("escalated"));
  // The selector can show nothing for an unknown code, but the screen remembers it. Nothing
  // selected is therefore not the same as no status.
  EXPECT_EQ(status()->currentIndex(), -1);
  // With an empty subject the ticket's number becomes its title.
  EXPECT_EQ(ticketsShown<QLabel>(screen, "officeTicketTitle")->text(), QStringLiteral("#7"));
  EXPECT_EQ(ticketsShown<QWidget>(screen, "officeTicketOrder")->findChild<QLabel*>("officeTicketMetaValue")->text(), QStringLiteral("-"));
  EXPECT_EQ(ticketsShown<QPushButton>(screen, "officeTicketOpenOrder"), nullptr);
  // The conversation: a blank sender name shows the sender; the internal entry is tagged.
  QStringList senders;
  for (QLabel* label : screen->findChildren<QLabel*>("officeTicketMessageSender")) {
    if (label->isVisibleTo(screen)) senders << label->text();
  }
  EXPECT_EQ(senders, QStringList({"customer", "Rana Adel"}));
  EXPECT_NE(ticketsShown<QLabel>(screen, "officeTicketMessageInternal"), nullptr);

  // Only blanks: nothing is sent.
  QTest::keyClicks(reply(), QStringLiteral("   "));
  send()->click();
  QTest::qWait(50);
  EXPECT_TRUE(posts("reply").isEmpty());

  reply()->setPlainText(QStringLiteral("  We are on it.  "));
  send()->click();
  QTRY_COMPARE(posts("reply").size(), 1);
  // The text goes out trimmed, and the unseen "escalated" goes with it. A default status in its
  // place would change the ticket without the user asking.
  EXPECT_EQ(posts("reply").front().json(), std::optional<Json>(Json{{"message", "We are on it."}, {"status", "escalated"}}));
  settle();
  // An accepted reply empties the box, so the same text is not sent twice by accident.
  EXPECT_EQ(reply()->toPlainText(), QString());
}

// On an Arabic page a message typed in English then in Arabic reads as its field showed it while it
// was typed, English first from the left, and an English one keeps its question mark at its end.
TEST_F(OfficeTicketDetailTest, MessagesOfEitherScriptReadInTheOrderTheyWereWritten) {
  const QString hello = QString::fromUtf8("مرحبا");
  ticket["messages"] = Json::array({Json{{"sender", "customer"}, {"senderName", "Mona"}, {"message", ("Hello " + hello).toStdString()}},
                                    Json{{"sender", "customer"}, {"senderName", "Mona"}, {"message", "Where is it?"}}});
  // Locale and direction are set on the host before the screen is made in it, because child
  // widgets take both from their parent.
  host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  host.setLayoutDirection(Qt::RightToLeft);
  open();
  QStringList seen;
  for (QLabel* label : screen->findChildren<QLabel*>("officeTicketMessageText")) {
    if (label->isVisibleTo(screen)) seen << test::seenFromLeft(label);
  }
  // The expectation is what an eye reads from the left, so the Arabic word stands mirrored while
  // the English one comes first and unchanged.
  EXPECT_EQ(seen, QStringList({"Hello " + test::mirroredForSight(hello), "Where is it?"}));
}

TEST_F(OfficeTicketDetailTest, ANoteGoesToItsOwnPathAndLeavesTheSwitchOff) {
  // An empty code, unlike an unknown one, does make the selector stand on an entry.
  ticket["statusCode"] = "";
  open();
  // An empty code selects "In progress" while the pill reads the red "Open".
  EXPECT_EQ(status()->currentText(), QStringLiteral("In progress"));
  EXPECT_EQ(ticketsShown<QLabel>(screen, "officeTicketStatusBadge")->text(), QStringLiteral("Open"));
  internal()->click();
  EXPECT_EQ(send()->text(), QStringLiteral("Add note"));
  reply()->setPlainText(QStringLiteral("Driver held at the store"));
  send()->click();
  QTRY_COMPARE(posts("internal-note").size(), 1);
  EXPECT_TRUE(posts("reply").isEmpty());
  // The status preselected for the empty code is sent along with the note, even though the pill
  // read "Open".
  EXPECT_EQ(posts("internal-note").front().json(),
            std::optional<Json>(Json{{"message", "Driver held at the store"}, {"status", "in_progress"}}));
  settle();
  // The switch goes off after a note, so the next message is a reply unless the user chooses
  // again. The button's text follows it.
  EXPECT_FALSE(internal()->isChecked());
  EXPECT_EQ(send()->text(), QStringLiteral("Send reply"));
  EXPECT_TRUE(reply()->toPlainText().isEmpty());
}

TEST_F(OfficeTicketDetailTest, AFailedSendKeepsTheTextAndAStoredOneIsToldAsSentEvenWhenItsReloadFails) {
  // Read by the handler at each request. It lets the test keep the loads good up to the send and
  // make just the one after it fail.
  int reloadStatus = 200;
  service.on("GET", "/api/delivery-office/tickets/7", [this, &reloadStatus](const test::RecordedRequest&) {
    return reloadStatus == 200 ? FakeResponse::json(200, Json{{"ticket", ticket}})
                               : FakeResponse::json(reloadStatus, Json{{"message", "Reload failed."}});
  });
  open();
  // The send itself fails here. The text must stay and the button must work again, so that the
  // user can retry.
  service.on("POST", "/api/delivery-office/tickets/7/reply", FakeResponse::json(500, Json{{"message", "down"}}));
  reply()->setPlainText(QStringLiteral("Hello"));
  send()->click();
  QTRY_COMPARE(ticketsSnackText(screen), QStringLiteral("Could not send reply now."));
  QTRY_VERIFY(!screen->isBusy());
  EXPECT_EQ(reply()->toPlainText(), QStringLiteral("Hello"));
  EXPECT_TRUE(send()->isEnabled());
  service.on("POST", "/api/delivery-office/tickets/7/reply", FakeResponse::json(200, Json{{"ticket", ticket}}));

  // Whether a note or a reply is sent, how the reload after it ends, and what the user is told.
  struct Case {
    bool note;
    int reloadStatus;
    const char* told;
  };
  // The send succeeds in all four cases, so the message has to say so even when the reload fails;
  // otherwise the user might send the text a second time.
  for (const Case& c : {Case{false, 200, "Reply sent."}, Case{true, 200, "Note added."},
                        Case{false, 500, "Reply sent. The conversation could not be refreshed."},
                        Case{true, 500, "Note added. The conversation could not be refreshed."}}) {
    // Makes reads work again, then leaves the failure view that the case before may have left.
    // This is what happens between the third and the fourth case.
    reloadStatus = 200;
    if (auto* retry = ticketsShown<QPushButton>(screen, "officeTicketRetry")) {
      retry->click();
      settle();
    }
    ASSERT_NE(reply(), nullptr) << c.told;
    if (KivoSnackBar* bar = KivoSnackBar::current(screen)) bar->dismiss();
    // Counted for each round, because the log still holds the sends of the earlier ones, including
    // the failed one.
    const int replies = int(posts(c.note ? "internal-note" : "reply").size());
    if (c.note) internal()->click();
    reply()->setPlainText(QStringLiteral("Hello"));
    // Changed just before the send, so the page was loaded well and the next read is the one to
    // fail.
    reloadStatus = c.reloadStatus;
    send()->click();
    QTRY_COMPARE(ticketsSnackText(screen), QString::fromLatin1(c.told));
    settle();
    EXPECT_EQ(int(posts(c.note ? "internal-note" : "reply").size()), replies + 1) << c.told;
    // Sent once: nothing is left in the box to send again.
    EXPECT_TRUE(screen->replyText().isEmpty()) << c.told;
    EXPECT_FALSE(screen->isInternalNote()) << c.told;
    // The failure view must be there exactly when the reload failed, and it shows the reload's
    // message while the bar tells of the send.
    auto* failed = ticketsShown<DashboardEmptyState>(screen, "officeTicketFailed");
    EXPECT_EQ(failed != nullptr, c.reloadStatus != 200) << c.told;
    if (failed) {
      EXPECT_EQ(failed->message(), QStringLiteral("Reload failed.")) << c.told;
      EXPECT_NE(ticketsShown<QPushButton>(screen, "officeTicketRetry"), nullptr) << c.told;
    }
  }
}

TEST(OfficeTicketTexts, WhatASentReplyOrNoteSaysInBothLanguages) {
  // What was sent, whether the page could be refreshed after it, the language and the full text.
  struct Case {
    bool note;
    bool refreshed;
    bool arabic;
    const char* text;
  };
  for (const Case& c : {Case{false, true, false, "Reply sent."}, Case{true, true, true, "تمت إضافة الملاحظة."},
                        Case{false, false, true, "تم إرسال الرد. تعذر تحديث المحادثة."},
                        Case{true, false, false, "Note added. The conversation could not be refreshed."}}) {
    EXPECT_EQ(officeTicketSentText(c.note, c.refreshed, c.arabic), QString::fromUtf8(c.text)) << c.text;
  }
}

TEST_F(OfficeTicketDetailTest, AStatusChangeSendsOnceAndARefusalPutsTheLoadedStatusBack) {
  // The blanks around the code are dropped when it is read, so the page selects "open" and the
  // first entry counts as no change.
  ticket["statusCode"] = " open ";
  open();
  EXPECT_EQ(screen->selectedStatus(), QStringLiteral("open"));
  choose(0);  // the status already selected
  QTest::qWait(50);
  EXPECT_TRUE(posts("status").isEmpty());

  // This selector starts with "Open" and has no "All", so index 2 is "Resolved" here, while in the
  // list it is "In progress".
  choose(2);
  QTRY_COMPARE(posts("status").size(), 1);
  EXPECT_EQ(posts("status").front().json(), std::optional<Json>(Json{{"status", "resolved"}}));
  settle();
  // The handler stored the new code in the ticket, so both the selection and the pill now show
  // what the reload brought.
  EXPECT_EQ(screen->selectedStatus(), QStringLiteral("resolved"));
  EXPECT_EQ(ticketsShown<QLabel>(screen, "officeTicketStatusBadge")->text(), QStringLiteral("Resolved"));

  service.on("POST", "/api/delivery-office/tickets/7/status",
             FakeResponse::json(422, Json{{"message", "A closed ticket cannot be reopened."}}));
  choose(0);
  QTRY_COMPARE(ticketsSnackText(screen), QStringLiteral("A closed ticket cannot be reopened."));
  QTRY_VERIFY(!screen->isBusy());
  // The refused choice must not linger in the screen or the selector. The reply sent next proves
  // it, since its status is "resolved" and not the refused "open".
  EXPECT_EQ(screen->selectedStatus(), QStringLiteral("resolved"));
  EXPECT_EQ(status()->currentText(), QStringLiteral("Resolved"));
  reply()->setPlainText(QStringLiteral("Done"));
  send()->click();
  QTRY_COMPARE(posts("reply").size(), 1);
  EXPECT_EQ(posts("reply").front().json().value_or(Json())["status"], "resolved");
}

TEST_F(OfficeTicketDetailTest, AMessageWhoseInternalFlagIsNoBooleanFailsTheRead) {
  // The flag is the text "yes" where true or false belongs. One such message makes the whole read
  // fail instead of being shown as if it were public.
  ticket["messages"] = Json::array({Json{{"sender", "staff"}, {"message", "x"}, {"isInternal", "yes"}}});
  open();
  auto* failed = ticketsShown<DashboardEmptyState>(screen, "officeTicketFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->title(), QStringLiteral("Could not load ticket"));
  // The cause is a body that cannot be read, not an error sent by the service, so the general text
  // is shown.
  EXPECT_EQ(failed->message(), QStringLiteral("An unexpected error occurred."));
}

// The reply box stands four lines of either script high before anything is typed, so the first
// keys, and every line up to the fourth, leave the switch and the send button where the pointer
// found them, whichever script the page is in and whichever is typed.
TEST_F(OfficeTicketDetailTest, TheReplyBoxStandsFourLinesFromTheStartAndTypingMovesNeitherSwitchNorSend) {
  test::useBundledFonts();  // the program's own: an Arabic line stands taller than a Latin one
  // Runs the same steps once for each look; the trace names the look in a failure.
  for (const test::TypingLook& look : test::kTypingLooks) {
    SCOPED_TRACE(look.name());
    look.applyTheme();
    host.setLocale(look.locale());
    host.setLayoutDirection(look.locale().textDirection());
    // Does nothing in the first round, when no screen exists. Later it removes the screen of the
    // previous look, so the new one is laid out under the theme, locale and direction just set.
    delete screen;
    open();
    QPlainTextEdit* box = reply();
    ASSERT_NE(box, nullptr);
    // The places before typing are the measure for both checks below.
    const std::vector<QRect> before = test::laidOutPlaces({internal(), send()});
    // Four lines of the taller script; more of a shorter one.
    EXPECT_GE(test::textBoxRoom(box), 4);
    EXPECT_LE(test::textBoxRoom(box), 7);
    const QString word = look.word();
    // The first key is tested by itself, because a box that changed its height when it stopped
    // being empty would move the controls at that moment.
    test::typeInto(box, word.left(1));
    EXPECT_EQ(test::laidOutPlaces({internal(), send()}), before) << "after the first key";
    // Types the rest of the word, then three line breaks with the word after each, which makes
    // four lines in all.
    test::typeInto(box, word.mid(1) + QStringLiteral(" 1\n") + word + QStringLiteral(" 2\n") + word + QStringLiteral(" 3\n") + word);
    EXPECT_EQ(test::laidOutPlaces({internal(), send()}), before) << "with four lines";
    // All four lines are in view at once, so the text has not been scrolled to make room.
    EXPECT_EQ(test::textBoxLinesInView(box), 4);
  }
}

TEST(OfficeTicketMetaCards, TwoAndTwentyWideFromFiveHundredElseTwoARow) {
  EXPECT_EQ(officeTicketMetaCardWidth(500), 220);
  EXPECT_EQ(officeTicketMetaCardWidth(1000), 220);
  // Below 500 the width fits two cards sharing the row with 12 taken off: (499 - 12) / 2 is 243.5,
  // cut to 243, and (300 - 12) / 2 is 144.
  EXPECT_EQ(officeTicketMetaCardWidth(499), 243);
  EXPECT_EQ(officeTicketMetaCardWidth(300), 144);
}

}  // namespace
}  // namespace kivo::office
