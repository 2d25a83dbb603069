/*
 * Drives the customer's ticket list, its swipe rows and the new ticket dialog against a local fake
 * service, then checks the widgets, the requests that arrived and the routes given to a recording
 * navigator. The wording and dialog tests need no service. The others register answers with `on`,
 * build a screen under the fixture's holder and run or start one of its tasks. A task that asks a
 * question ends only after its dialog is answered, so it is started or triggered by a click, the
 * dialog is found with openedDialog and answered, and the result is waited for last.
 */
#include "features/customer/presentation/support/new_ticket_dialog.h"
#include "features/customer/presentation/support/support_ticket_text.h"
#include "features/customer/presentation/support/ticket_swipe_row.h"
#include "features/customer/presentation/support/tickets_screen.h"

#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// Builds a ticket with every usual field filled in, then lays `extra` over it: a new key such as
// "order_id" is added, while one already there, such as "description", is replaced.
Json supportTicketJson(std::int64_t id, const std::string& subject, Json extra = Json::object()) {
  Json ticket{{"id", id}, {"subject", subject}, {"description", "About it"}, {"status", "open"}, {"priority", "normal"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) ticket[it.key()] = it.value();
  return ticket;
}

// Wraps tickets in the paging envelope. The page numbers and total are not derived from the list,
// so a test can claim more pages than it has tickets for.
Json ticketsPage(Json tickets, int current, int last, int total) {
  return Json{{"data", std::move(tickets)}, {"current_page", current}, {"last_page", last}, {"total", total}};
}

// The dialog a running task opened over `parent`, once it is there.
template <typename Dialog = QDialog>
Dialog* openedDialog(QWidget* parent, const char* name) {
  // Stays null when no dialog shows up within five seconds, so callers assert on the result before
  // they touch it.
  Dialog* found = nullptr;
  (void)kivo::test::waitFor(
      [&] {
        // Searches by object name at any depth below the parent. Only a visible match counts,
        // because a dialog that was closed earlier under the same name can still be a child while
        // it waits for its deferred delete.
        for (Dialog* dialog : parent->findChildren<Dialog*>(name)) {
          if (dialog->isVisible()) found = dialog;
        }
        return found != nullptr;
      },
      5000);
  return found;
}

// Plays a mouse drag from the middle of the row, sideways by `dx` pixels, negative to the left.
// With dx = 0 the pointer never leaves its place, which makes the same sequence a tap.
void dragRow(QWidget* row, int dx) {
  const QPointF start(row->width() / 2.0, row->height() / 2.0);
  // Each event carries its local and its global position, so the row gets consistent coordinates
  // whichever of them it reads.
  QMouseEvent press(QEvent::MouseButtonPress, start, row->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(row, &press);
  for (int step = 1; step <= 4; ++step) {
    // Four equal steps, so the row sees a movement and not one jump: dx = 100 gives 25, 50, 75 and
    // 100. Dividing by 4.0 keeps fractions for widths that four does not divide.
    const QPointF at = start + QPointF(dx * step / 4.0, 0);
    // A move names no button of its own and reports the left one as held; the release below does
    // the reverse, naming the left button and reporting none held. This is how Qt describes a real
    // drag.
    QMouseEvent move(QEvent::MouseMove, at, row->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &move);
  }
  const QPointF end = start + QPointF(dx, 0);
  QMouseEvent release(QEvent::MouseButtonRelease, end, row->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(row, &release);
}

// Gives each test its own running service, a client for it, and a holder widget that carries the
// navigator, size, locale and direction for the screens placed in it.
class TicketsScreenTest : public ::testing::Test {
protected:
  TicketsScreenTest() {
    // A constructor cannot use the fatal ASSERT macros, which return from the function, so a
    // failed start is recorded and the test still runs on.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_holder, &m_navigator);
    m_holder.resize(900, 1200);
  }
  TicketsScreen* makeScreen(bool arabic = false) {
    // Locale and direction are set on the holder before the screen exists, so the new child takes
    // them over from its parent while it is being built.
    m_holder.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    m_holder.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    TicketsScreenDeps deps;
    deps.http = m_http.get();
    // The holder owns the screen. A test that needs a second screen in another language deletes
    // the first one itself; otherwise it goes with the holder.
    auto* screen = new TicketsScreen(std::move(deps), &m_holder);
    screen->resize(m_holder.size());
    return screen;
  }
  // What the screen shows now (rebuilt parts leave on the next deferred delete).
  static QList<TicketSwipeRow*> rows(QWidget* screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen->findChildren<TicketSwipeRow*>();
  }
  static QStringList titles(QWidget* screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QLabel* label : screen->findChildren<QLabel*>("ticketTitle")) out << label->text();
    return out;
  }
  // Gives a null string while there is no empty card, so the result can be polled until the card
  // appears without a null check in each test.
  static QString emptyTitle(QWidget* screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* empty = screen->findChild<DashboardEmptyState*>("ticketsEmpty");
    return empty ? empty->title() : QString();
  }

  // Members are destroyed from the last to the first: the holder goes with its screens while the
  // navigator, the client and the service they use are still alive.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/tickets")};
  QWidget m_holder;
};

// Calls the static text functions directly on parsed tickets, with neither a screen nor a service.
TEST(SupportTicketWording, TitlesContextLinesAndLabels) {
  struct Case {
    Json ticket;
    bool arabic;
    const char* title;
  };
  // A blank subject gives way to the ticket id. An order number, from a positive order_id or from
  // "order #" in any letter case within the subject, replaces the whole title; order_id 0 counts
  // as no order. Other subjects lose the hash and their extra spaces: "  Refund   # 88 please "
  // becomes "Refund 88 please". The twenty nines do not fit 64 bits, so that number has to survive
  // as text.
  const Case cases[] = {
      {supportTicketJson(12, ""), false, "Ticket 12"},
      {supportTicketJson(12, "  "), true, "تذكرة 12"},
      {supportTicketJson(3, "ORDER # 45 late"), false, "Order 45"},
      {supportTicketJson(3, "my order#46 is cold"), false, "Order 46"},
      {supportTicketJson(3, "Whatever", {{"order_id", 7}}), true, "طلب رقم 7"},
      {supportTicketJson(3, "  Refund   # 88 please ", {{"order_id", 0}}), false, "Refund 88 please"},
      {supportTicketJson(3, "Order #99999999999999999999"), false, "Order 99999999999999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TicketsScreen::ticketTitle(CustomerSupportTicket::fromJson(c.ticket), c.arabic), QString::fromUtf8(c.title))
        << c.ticket.dump();
  }

  // The seller's name has spaces around it, so the expected "Kivo Market" also proves the
  // trimming. Seller and address are joined by a bar only if both exist, and label and city by a
  // comma on the same terms. Without an order the description stands in, put on one line with its
  // hash dropped, and a blank one gives an empty context.
  const Json order{{"seller", {{"full_name", " Kivo Market "}}}, {"delivery_address", {{"label", "12 Street"}, {"city", "Cairo"}}}};
  const struct {
    Json ticket;
    const char* context;
  } contexts[] = {
      {supportTicketJson(1, "a", {{"order", order}}), "Kivo Market | 12 Street, Cairo"},
      {supportTicketJson(1, "a", {{"order", {{"delivery_address", {{"city", "Giza"}}}}}}), "Giza"},
      {supportTicketJson(1, "a", {{"order", {{"seller", {{"full_name", "Shop"}}}}}}), "Shop"},
      {supportTicketJson(1, "a", {{"description", " Line one\n\n  two # 5 "}}), "Line one two 5"},
      {supportTicketJson(1, "a", {{"description", "  "}}), ""},
  };
  for (const auto& c : contexts) {
    EXPECT_EQ(TicketsScreen::ticketContext(CustomerSupportTicket::fromJson(c.ticket)), QString::fromUtf8(c.context));
  }

  // Known codes match in any letter case. An unknown code comes back as it was sent, in Arabic
  // too, and the service's "normal" is worded as Medium.
  EXPECT_EQ(supportStatusLabel("IN_PROGRESS", false), "In progress");
  EXPECT_EQ(supportStatusLabel("escalated", true), "escalated");
  EXPECT_EQ(supportStatusLabel("Resolved", true), QString::fromUtf8("تم الحل"));
  EXPECT_EQ(supportPriorityLabel("normal", false), "Medium");
  EXPECT_EQ(supportPriorityLabel("NORMAL", true), QString::fromUtf8("متوسط"));
  EXPECT_EQ(supportPriorityLabel("someday", false), "someday");
}

// Follows one ticket through a cancelled and then a confirmed delete, with the requests at the
// service as proof of what was really sent.
TEST_F(TicketsScreenTest, DeletingTheOnlyTicketOfThePageLeavesTheEmptyCardAndCancelSendsNothing) {
  // One ticket on page 1 of 3 is a deliberate mismatch: the load more button must be there at
  // first, and must go once the list is empty although further pages are still announced.
  m_service.on("GET", "/api/customer/support",
               FakeResponse::json(200, ticketsPage(Json::array({supportTicketJson(31, "Coupon")}), 1, 3, 1)));
  m_service.on("DELETE", "/api/customer/support/31", FakeResponse::json(200, Json{{"message", "Deleted."}}));
  TicketsScreen* screen = makeScreen();
  test::runTask(screen->refresh());
  ASSERT_EQ(rows(screen).size(), 1);
  EXPECT_EQ(rows(screen).front()->objectName(), "ticket_31");
  EXPECT_NE(screen->findChild<QPushButton*>("ticketsLoadMore"), nullptr);

  // Cancel answers no and nothing is sent.
  screen->findChild<QToolButton*>("ticketDelete")->click();
  QDialog* dialog = openedDialog(screen, "deleteTicketDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("deleteTicketQuestion")->text(), "Delete this support ticket?\nCoupon");
  dialog->findChild<QPushButton*>("deleteTicketCancel")->click();
  // Closed means either hidden or already gone, since the dialog object may outlive its closing
  // until a deferred delete runs.
  QTRY_VERIFY(!screen->findChild<QDialog*>("deleteTicketDialog") || !screen->findChild<QDialog*>("deleteTicketDialog")->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/customer/support/31").isEmpty());
  EXPECT_EQ(rows(screen).size(), 1);

  screen->findChild<QToolButton*>("ticketDelete")->click();
  dialog = openedDialog(screen, "deleteTicketDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("deleteTicketConfirm")->click();
  // The click only sets the delete going. The row leaves after the service has answered, so the
  // empty card is polled for.
  QTRY_COMPARE(emptyTitle(screen), QString("No tickets yet."));
  EXPECT_EQ(m_service.requestsTo("DELETE", "/api/customer/support/31").size(), 1);
  // The service still has more pages, yet the empty card shows; the total never goes below 0.
  EXPECT_EQ(screen->shownPage()->total, 0);
  // Id 99 is not in the list and the total is already 0, so another removal must not take it to
  // -1.
  screen->removeTicketFromList(99);
  EXPECT_EQ(screen->shownPage()->total, 0);
  EXPECT_EQ(screen->findChild<QPushButton*>("ticketsLoadMore"), nullptr);
}

// Holds the first delete open at the service and asks for the same ticket again meanwhile. The
// second call must answer false, and the service must have seen a single request.
TEST_F(TicketsScreenTest, ATicketWhoseDeleteRunsIsNotSentAgain) {
  const CustomerSupportTicket ticket = CustomerSupportTicket::fromJson(supportTicketJson(8, "Coupon"));
  m_service.on("DELETE", "/api/customer/support/8",
               FakeResponse::json(200, Json::object()).withDelay(std::chrono::milliseconds(300)));
  TicketsScreen* screen = makeScreen();
  auto first = test::startTask(screen->confirmAndDelete(ticket));
  QDialog* dialog = openedDialog(screen, "deleteTicketDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("deleteTicketConfirm")->click();
  // The second call may start only when the first request has reached the service. Before that the
  // first delete might not be running yet, and the test would prove nothing.
  ASSERT_TRUE(m_service.waitForRequests(1));
  auto second = test::startTask(screen->confirmAndDelete(ticket));
  // Nobody answers a dialog for the second call, so the fact that it ends at all shows that it did
  // not stop to ask.
  ASSERT_TRUE(second->wait(1000));
  EXPECT_FALSE(*second->value);
  ASSERT_TRUE(first->wait(5000));
  EXPECT_TRUE(*first->value);
  EXPECT_EQ(m_service.requestsTo("DELETE", "/api/customer/support/8").size(), 1);
}

// Runs the whole confirm and delete path for several refusals; each must give false and leave a
// message in the snack bar.
TEST_F(TicketsScreenTest, DeleteRefusalsNameTheOrderOrTheServiceMessage) {
  // A 405 names the order if the subject holds one, and otherwise says that deleting is not
  // available yet. A 409 shows the service's own words tidied up, so " Ticket #43 has  an open
  // order " reads "Ticket 43 has an open order", unless they are blank. The 500 has an order in
  // its subject as well, to show that the order wording belongs to the 405 alone.
  const struct {
    Json ticket;
    int status;
    Json body;
    const char* message;  // none: the general error text
  } cases[] = {
      {supportTicketJson(41, "ORDER # 45 late"), 405, Json{{"message", "Method not allowed"}},
       "Cannot delete this support ticket because it is linked to order 45. This action never deletes orders."},
      {supportTicketJson(42, "Coupon"), 405, Json::object(),
       "Ticket delete is not available on this server yet. Please update backend deployment."},
      {supportTicketJson(43, "Coupon"), 409, Json{{"message", " Ticket #43 has  an open   order "}}, "Ticket 43 has an open order"},
      {supportTicketJson(44, "Coupon"), 409, Json{{"message", "  "}}, nullptr},
      {supportTicketJson(45, "Order #3"), 500, Json{{"message", "Server Error"}}, nullptr},
  };
  TicketsScreen* screen = makeScreen();
  for (const auto& c : cases) {
    const CustomerSupportTicket ticket = CustomerSupportTicket::fromJson(c.ticket);
    m_service.on("DELETE", QStringLiteral("/api/customer/support/%1").arg(ticket.id), FakeResponse::json(c.status, c.body));
    auto outcome = test::startTask(screen->confirmAndDelete(ticket));
    QDialog* dialog = openedDialog(screen, "deleteTicketDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("deleteTicketConfirm")->click();
    ASSERT_TRUE(outcome->wait(5000));
    EXPECT_FALSE(*outcome->value) << ticket.id;
    KivoSnackBar* snack = KivoSnackBar::current(screen);
    ASSERT_NE(snack, nullptr);
    if (c.message) {
      EXPECT_EQ(snack->message(), QString::fromUtf8(c.message));
    } else {
      // The general text is not pinned word for word: it has to be there, and it must not blame an
      // order.
      EXPECT_FALSE(snack->message().isEmpty());
      EXPECT_FALSE(snack->message().contains("linked to order"));
    }
    // One screen serves all the cases, so widgets this round has finished with are dropped before
    // the next one looks for a dialog of the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Repeats the same gestures in both reading directions, since the swipe follows the layout and not
// a fixed side of the screen.
TEST_F(TicketsScreenTest, ARowSwipesOnlyFromTheEndTowardsTheStartAndCancelKeepsIt) {
  m_service.on("GET", "/api/customer/support",
               FakeResponse::json(200, ticketsPage(Json::array({supportTicketJson(7, "Coupon")}), 1, 1, 1)));
  for (const bool arabic : {false, true}) {
    TicketsScreen* screen = makeScreen(arabic);
    // Shown before the load so that the row is laid out to its real width; each drag below is a
    // fraction of that width.
    m_holder.show();
    test::runTask(screen->refresh());
    ASSERT_EQ(rows(screen).size(), 1);
    TicketSwipeRow* row = rows(screen).front();
    // The start is the left edge in English and the right edge in Arabic, so for a row 800 wide
    // the half drag that asks is -400 in the first case and +400 in the second.
    const int towardsStart = arabic ? 1 : -1;
    // From the start towards the end: nothing moves, nothing asks.
    dragRow(row, -towardsStart * row->width() / 2);
    EXPECT_EQ(row->offset(), 0);
    EXPECT_EQ(screen->findChild<QDialog*>("deleteTicketDialog"), nullptr);
    // A short drag the right way springs back.
    dragRow(row, towardsStart * row->width() / 5);
    EXPECT_EQ(row->offset(), 0);
    EXPECT_EQ(screen->findChild<QDialog*>("deleteTicketDialog"), nullptr);
    // Half the width is far enough to ask where a fifth was not, so the limit has to lie between
    // the two.
    dragRow(row, towardsStart * row->width() / 2);
    QDialog* dialog = openedDialog(screen, "deleteTicketDialog");
    ASSERT_NE(dialog, nullptr) << arabic;
    // The row stays pulled aside while the question is open and returns only after the answer,
    // which is why the offset is polled once Cancel is clicked.
    EXPECT_NE(row->offset(), 0);
    dialog->findChild<QPushButton*>("deleteTicketCancel")->click();
    QTRY_COMPARE(row->offset(), 0);
    EXPECT_EQ(rows(screen).size(), 1);
    EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/customer/support/7").isEmpty());
    // A tap opens the conversation.
    dragRow(row, 0);
    // value(0) gives an empty string if nothing was pushed, so a missed tap fails the comparison
    // and does not read past the end.
    EXPECT_EQ(m_navigator.pushed.value(0), "/customer/tickets/7");
    // The next language checks index 0 again, so this round's route has to go.
    m_navigator.pushed.clear();
    m_holder.hide();
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Fills in and submits a new dialog for each case, because the result and the entered data belong
// to the dialog object.
TEST(NewTicketDialogTest, ChecksTrimmedLengthsAndReadsTheOrderIdAsAWholeNumber) {
  QWidget parent;
  parent.setLocale(QLocale(QLocale::English));
  // Lengths count after trimming: " abcd " has six characters but only four that count, one short
  // of the minimum of 5. A blank field gets the "required" message ahead of the length message.
  // The order id never blocks the dialog: "007" is read as 7, while "7a", "1.5" and blanks simply
  // leave the ticket without an order.
  const struct {
    const char* subject;
    const char* description;
    const char* orderId;
    const char* refusal;  // none: the dialog closes
    std::optional<std::int64_t> order;
  } cases[] = {
      {"ab", "ten chars!", "", "Subject must be at least 3 characters and description at least 5.", std::nullopt},
      {"Late", " abcd ", "", "Subject must be at least 3 characters and description at least 5.", std::nullopt},
      {"  ", "long enough", "", "Subject and description are required.", std::nullopt},
      {" Late order ", " It came late ", "007", nullptr, 7},
      {"Late order", "It came late", "7a", nullptr, std::nullopt},
      {"Late order", "It came late", "1.5", nullptr, std::nullopt},
      {"Late order", "It came late", "  ", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    NewTicketDialog dialog(&parent);
    dialog.findChild<QLineEdit*>("newTicketSubject")->setText(QString::fromUtf8(c.subject));
    dialog.findChild<QPlainTextEdit*>("newTicketDescription")->setPlainText(QString::fromUtf8(c.description));
    dialog.findChild<QLineEdit*>("newTicketOrderId")->setText(QString::fromUtf8(c.orderId));
    EXPECT_EQ(dialog.findChild<QComboBox*>("newTicketPriority")->currentText(), "Medium");
    // Moves away from the preset Medium, so the "high" expected below has to come from the
    // selection and not from a default.
    dialog.findChild<QComboBox*>("newTicketPriority")->setCurrentIndex(2);
    dialog.show();
    dialog.findChild<QPushButton*>("newTicketCreate")->click();
    if (c.refusal) {
      // A dialog's result is 0 before it closes and also after a rejection, so the visibility
      // check that follows is what proves it stayed open.
      EXPECT_EQ(dialog.result(), 0);
      EXPECT_TRUE(dialog.isVisible());
      ASSERT_NE(KivoSnackBar::current(&dialog), nullptr);
      EXPECT_EQ(KivoSnackBar::current(&dialog)->message(), c.refusal);
      EXPECT_FALSE(dialog.entered());
    } else {
      ASSERT_TRUE(dialog.entered()) << c.orderId;
      EXPECT_EQ(*dialog.entered(), (CreateTicketData{"Late order", "It came late", "high", c.order}));
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
}

// Goes through creation twice, once from the empty card's button with success and once by calling
// newTicket with a failing service.
TEST_F(TicketsScreenTest, ACreatedTicketReloadsTheListAndOpensItsPage) {
  m_service.on("GET", "/api/customer/support", FakeResponse::json(200, ticketsPage(Json::array(), 1, 1, 0)));
  m_service.on("POST", "/api/customer/support", FakeResponse::json(201, supportTicketJson(77, "Late order")));
  TicketsScreen* screen = makeScreen();
  test::runTask(screen->refresh());
  EXPECT_EQ(emptyTitle(screen), "No tickets yet.");
  // Forgets the first load, so the single GET counted further down can only be the reload that
  // follows the creation.
  m_service.clearRequests();
  screen->findChild<QPushButton*>("ticketsEmptyNew")->click();
  auto* dialog = openedDialog<NewTicketDialog>(screen, "newTicketDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit*>("newTicketSubject")->setText("Late order");
  dialog->findChild<QPlainTextEdit*>("newTicketDescription")->setPlainText("It came late");
  dialog->findChild<QLineEdit*>("newTicketOrderId")->setText("007");
  dialog->findChild<QPushButton*>("newTicketCreate")->click();
  QTRY_COMPARE(m_navigator.pushed.value(0), QString("/customer/tickets/77"));
  const auto posts = m_service.requestsTo("POST", "/api/customer/support");
  ASSERT_EQ(posts.size(), 1);
  // The order id typed as "007" leaves as the number 7, and the untouched priority Medium leaves
  // as "normal".
  EXPECT_EQ(*posts[0].json(), (Json{{"subject", "Late order"}, {"description", "It came late"}, {"priority", "normal"}, {"order_id", 7}}));
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/support").size(), 1);

  // A refused creation says why and reloads nothing.
  m_service.clearRequests();
  m_service.on("POST", "/api/customer/support", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  // The task is started directly here so that its end can be awaited. Only then does the absence
  // of a GET mean that no reload was made.
  auto outcome = test::startTask(screen->newTicket());
  dialog = openedDialog<NewTicketDialog>(screen, "newTicketDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit*>("newTicketSubject")->setText("Another");
  dialog->findChild<QPlainTextEdit*>("newTicketDescription")->setPlainText("Second try");
  dialog->findChild<QPushButton*>("newTicketCreate")->click();
  ASSERT_TRUE(outcome->wait(5000));
  ASSERT_NE(KivoSnackBar::current(screen), nullptr);
  EXPECT_FALSE(KivoSnackBar::current(screen)->message().isEmpty());
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/customer/support").isEmpty());
  // Still the one route from the first ticket: a refused creation opens no page.
  EXPECT_EQ(m_navigator.pushed.size(), 1);
}

// A first load has nothing to fall back on and shows the failure card, while a failed further page
// must keep the rows that are already there.
TEST_F(TicketsScreenTest, AFailedFirstLoadOffersRetryAndAFailedNextPageChangesNothing) {
  m_service.on("GET", "/api/customer/support", FakeResponse::json(500, Json::object()));
  TicketsScreen* screen = makeScreen(true);
  test::runTask(screen->refresh());
  auto* failure = screen->findChild<DashboardEmptyState*>("ticketsFailure");
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->title(), QString::fromUtf8("تعذر تحميل التذاكر."));

  // The new answer has to be in place before Retry is clicked, because the click sends the
  // request.
  m_service.on("GET", "/api/customer/support",
               FakeResponse::json(200, ticketsPage(Json::array({supportTicketJson(1, "A"), supportTicketJson(2, "B")}), 1, 2, 3)));
  screen->findChild<QPushButton*>("ticketsRetry")->click();
  QTRY_COMPARE(rows(screen).size(), 2);
  m_service.on("GET", "/api/customer/support", FakeResponse::json(503, Json::object()));
  test::runTask(screen->loadMore());
  EXPECT_EQ(rows(screen).size(), 2);
  // The page number moves only on success; had it become 2 here, the tickets of page 2 could be
  // skipped by the next attempt.
  EXPECT_EQ(screen->pageNumber(), 1);
  auto* more = screen->findChild<QPushButton*>("ticketsLoadMore");
  ASSERT_NE(more, nullptr);
  // The button must come back usable and with its normal label, so that the reader can ask for the
  // same page again.
  EXPECT_TRUE(more->isEnabled());
  EXPECT_EQ(more->text(), QString::fromUtf8("تحميل المزيد"));
}

// The system back and the screen's own button are each tried once, one with a page to pop and one
// without. The single entry in `gone` shows that popping does not also navigate home.
TEST_F(TicketsScreenTest, BackPopsWhenItCanElseGoesHome) {
  TicketsScreen* screen = makeScreen();
  m_navigator.poppable = true;
  EXPECT_TRUE(screen->handleSystemBack());
  EXPECT_EQ(m_navigator.pops, 1);
  m_navigator.poppable = false;
  screen->findChild<QToolButton*>("ticketsBack")->click();
  EXPECT_EQ(m_navigator.gone, QStringList{"/customer/home"});
}

// The demo customer's tickets on the demo service, as the running program shows them.
class DemoTicketsScreenTest : public TicketsScreenTest {
protected:
  // The base class has already made a client for its own empty service. It is replaced here,
  // before any screen is made, because makeScreen hands the screen whichever client is current.
  DemoTicketsScreenTest() {
    m_demo = std::make_unique<test::FakeService>();
    test::installDemoData(*m_demo);
    EXPECT_TRUE(m_demo->start());
    m_http = test::makeDemoCustomerClient(*m_demo);
  }
  std::unique_ptr<test::FakeService> m_demo;
};

TEST_F(DemoTicketsScreenTest, TwentyFiveTicketsShowTenTwentyThenTwentyFiveAndOrderTicketsStay) {
  TicketsScreen* screen = makeScreen();
  m_holder.show();
  // No refresh is called: once shown, the screen has to load its first page by itself.
  QTRY_COMPARE(rows(screen).size(), 10);
  for (const int expected : {20, 25}) {
    // Looked up anew each round, since the button may have been rebuilt with the list. Twenty-five
    // tickets at ten a page take two clicks: 10, then 20, then 25.
    auto* more = screen->findChild<QPushButton*>("ticketsLoadMore");
    ASSERT_NE(more, nullptr) << expected;
    more->click();
    QTRY_COMPARE(rows(screen).size(), expected);
  }
  EXPECT_EQ(screen->findChild<QPushButton*>("ticketsLoadMore"), nullptr);
  EXPECT_EQ(screen->shownPage()->total, 25);
  const QStringList shown = titles(screen);
  EXPECT_TRUE(shown.contains("Order 2105")) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains("Ticket 5018"));

  // A ticket about an order is refused by the service and the row stays.
  TicketSwipeRow* orderRow = nullptr;
  for (TicketSwipeRow* row : rows(screen)) {
    // Rows are told apart by their title here, and the delete button is then searched for inside
    // the chosen row, because all rows use the same object names.
    if (row->findChild<QLabel*>("ticketTitle")->text() == "Order 2105") orderRow = row;
  }
  ASSERT_NE(orderRow, nullptr);
  orderRow->findChild<QToolButton*>("ticketDelete")->click();
  QDialog* dialog = openedDialog(screen, "deleteTicketDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("deleteTicketConfirm")->click();
  QTRY_VERIFY(KivoSnackBar::current(screen) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(screen)->message(),
            "Cannot delete this support ticket because it is linked to order 2105. This action never deletes orders.");
  // All 25 rows are still there, so the refusal has removed neither this ticket nor another.
  EXPECT_EQ(rows(screen).size(), 25);
}

}  // namespace
}  // namespace kivo
