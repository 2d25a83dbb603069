/*
 * Drives the page of a single support ticket against a fake service and checks its title, cards,
 * message bubbles, reply box and ways back. The fixture prepares the service, client, navigator
 * and signed-in user; a test sets the ticket with `answer`, makes a screen and refreshes it. The
 * page rebuilds its parts on every load, so deferred deletes are flushed before widgets are
 * counted, or parts of the previous load would be found too. Sending a reply posts it and then
 * loads the ticket again, so those tests wait for the second load before they look at the
 * conversation.
 */
#include "features/customer/presentation/support/ticket_detail_screen.h"

#include "core/navigation/navigation_throttle.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/date_forms.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"
#include "support/text_box_probe.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// Always uses id 5, the id in the route and the address that the fixture serves. Entries in
// `extra` are added to the usual fields or replace them.
Json detailTicket(const std::string& subject, Json extra = Json::object()) {
  Json ticket{{"id", 5}, {"subject", subject}, {"description", "The ticket's description"}, {"status", "open"}, {"priority", "normal"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) ticket[it.key()] = it.value();
  return ticket;
}

// Besides the service and the widgets, this fixture looks after the queue of remembered steps,
// which is one object for the whole process.
class TicketDetailScreenTest : public ::testing::Test {
protected:
  TicketDetailScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_holder, &m_navigator);
    m_holder.resize(900, 1200);
    // Cleared before and after each test, so a step left by one test cannot decide where Back
    // leads in another.
    AppStepQueue::instance().clear();
  }
  ~TicketDetailScreenTest() override { AppStepQueue::instance().clear(); }

  TicketDetailScreen* makeScreen(const QString& routeId = QStringLiteral("5"), bool arabic = false) {
    m_holder.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    m_holder.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    TicketDetailScreenDeps deps;
    deps.http = m_http.get();
    // Reads the fixture's user when the page asks and not when the page is made, so a test may set
    // m_user at any time before the load.
    deps.currentUser = [this] { return m_user; };
    // A fixed clock form keeps the times in the bubbles independent of the settings of the machine
    // that runs the test.
    deps.twentyFourHourClock = [] { return true; };
    auto* screen = new TicketDetailScreen(routeId, std::move(deps), &m_holder);
    screen->resize(m_holder.size());
    return screen;
  }
  // Can be called again between loads: the next GET then gets the new ticket, which is how one
  // screen is taken through several cases.
  void answer(const Json& ticket) { m_service.on("GET", "/api/customer/support/5", FakeResponse::json(200, ticket)); }
  // What the screen shows now (rebuilt parts leave on the next deferred delete).
  static QStringList texts(QWidget* screen, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QLabel* label : screen->findChildren<QLabel*>(name)) out << label->text();
    return out;
  }
  static AppUser userWithId(const char* id) {
    AppUser user;
    user.id = QString::fromLatin1(id);
    return user;
  }

  // The order matters on destruction: the holder and its screens go before the navigator, the
  // client and the service that they were given.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/tickets/5")};
  QWidget m_holder;
  std::optional<AppUser> m_user;
};

// Covers where the title comes from in each phase: the route id before the first load, then the
// order number in the subject, and the ticket's id if there is no order.
TEST_F(TicketDetailScreenTest, AnOrderInTheSubjectShowsWithoutItsHashInSubjectAndTitle) {
  answer(detailTicket("Problem with order #1001 "));
  TicketDetailScreen* screen = makeScreen();
  // Nothing is loaded yet, so the title can only repeat the route id, written with a hash. The
  // titles made from a loaded ticket have none.
  EXPECT_EQ(screen->findChild<QLabel*>("ticketPageTitle")->text(), "Ticket #5");
  test::runTask(screen->refresh());
  EXPECT_EQ(texts(screen, "ticketSubject"), QStringList{"Problem with order 1001"});
  EXPECT_EQ(screen->findChild<QLabel*>("ticketPageTitle")->text(), "Ticket 1001");
  EXPECT_EQ(texts(screen, "ticketStatusLine"), QStringList{"Status: Open | Priority: Medium"});
  // Without messages: the one empty card, and the reply row is offered.
  EXPECT_NE(screen->findChild<QWidget*>("ticketNoMessages"), nullptr);
  EXPECT_FALSE(screen->findChild<QWidget*>("ticketReplyRow")->isHidden());

  // The title stays while a reload runs.
  m_service.on("GET", "/api/customer/support/5", FakeResponse::json(200, detailTicket("x")).withDelay(std::chrono::milliseconds(200)));
  // The delayed answer keeps the reload waiting while the next three checks run. They rely on the
  // page having gone to pending by the time startTask returns.
  auto reload = test::startTask(screen->refresh());
  EXPECT_EQ(screen->findChild<QLabel*>("ticketPageTitle")->text(), "Ticket 1001");
  EXPECT_EQ(screen->loadState(), TicketDetailScreen::LoadState::pending);
  // No reply can be typed while the ticket is loading, so the row is hidden and not just disabled.
  EXPECT_TRUE(screen->findChild<QWidget*>("ticketReplyRow")->isHidden());
  ASSERT_TRUE(reload->wait(5000));
  // The subject "x" names no order, so the title drops 1001 and goes back to the ticket's own id.
  EXPECT_EQ(screen->findChild<QLabel*>("ticketPageTitle")->text(), "Ticket 5");
}

// Checks the static text functions without building a page.
TEST(TicketDetailWording, SubjectsTitlesAndMessageTimes) {
  // A blank subject takes its words from the order, or is just the word for ticket if there is
  // none. The title prefers the order number and falls back to the ticket id, with order_id 0
  // counting as no order. In "Refund #  12  now" the hash and the spaces are tidied, but 12 does
  // not follow the word order, so the title stays "Ticket 5".
  const struct {
    Json ticket;
    bool arabic;
    const char* subject;
    const char* title;
  } cases[] = {
      {detailTicket("  ", {{"order_id", 77}}), false, "Order 77", "Ticket 77"},
      {detailTicket("", {{"order_id", 77}}), true, "طلب رقم 77", "تذكرة 77"},
      {detailTicket("Hello", {{"order_id", 0}}), false, "Hello", "Ticket 5"},
      {detailTicket(""), true, "تذكرة", "تذكرة 5"},
      {detailTicket("Refund #  12  now"), false, "Refund 12 now", "Ticket 5"},
  };
  for (const auto& c : cases) {
    const CustomerSupportTicket ticket = CustomerSupportTicket::fromJson(c.ticket);
    EXPECT_EQ(TicketDetailScreen::displaySubject(ticket, c.arabic), QString::fromUtf8(c.subject));
    EXPECT_EQ(TicketDetailScreen::ticketTitleFor(ticket, "5", c.arabic), QString::fromUtf8(c.title));
  }

  const QDateTime moment = *parseIsoDateTime("2026-01-05T13:04:00Z");
  // No text and blank text both give an empty time, and text that is no date is shown trimmed. A
  // real date is the short date and the time of day joined by one space.
  const struct {
    std::optional<QString> text;
    bool arabic;
    bool twentyFourHour;
    QString shown;
  } times[] = {
      {std::nullopt, false, false, ""},
      {"   ", false, false, ""},
      {" yesterday ", false, false, "yesterday"},
      {"2026-01-05T13:04:00Z", false, false, shortDate(moment, false) + " " + timeOfDay(moment, false, false)},
      {"2026-01-05T13:04:00Z", true, true, shortDate(moment, true) + " " + timeOfDay(moment, true, true)},
  };
  for (const auto& t : times) {
    EXPECT_EQ(TicketDetailScreen::formatMessageDateTime(t.text, t.arabic, t.twentyFourHour), t.shown);
  }
  // Cairo is two hours ahead in January.
  EXPECT_EQ(TicketDetailScreen::formatMessageDateTime(QString("2026-01-05T13:04:00Z"), false, false), "1/5/2026 3:04 PM");
  EXPECT_EQ(TicketDetailScreen::formatMessageDateTime(QString("2026-01-05T13:04:00Z"), false, true), "1/5/2026 15:04");
}

// Reloads one page with each status and reads the state of its four stages from their widget
// properties.
TEST_F(TicketDetailScreenTest, LostItemStagesFollowTheStatus) {
  // Each status gives the number of the stage reached. Letter case does not matter, and an unknown
  // status such as "escalated" stays at the first stage.
  const struct {
    const char* status;
    int current;
  } cases[] = {{"open", 1}, {"IN_PROGRESS", 2}, {"resolved", 3}, {"closed", 4}, {"escalated", 1}};
  TicketDetailScreen* screen = makeScreen();
  for (const auto& c : cases) {
    answer(detailTicket("Forgotten bag", {{"status", c.status}, {"category", "lost_item"}, {"ride_code", "R-1"}}));
    test::runTask(screen->refresh());
    // The stages of the previous status have to be gone, or the count of four would include them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto stages = screen->findChildren<QWidget*>("lostItemStage");
    ASSERT_EQ(stages.size(), 4) << c.status;
    for (QWidget* stage : stages) {
      const int number = stage->property("stage").toInt();
      // Stages up to and including the current one are done, and only that one is current: with
      // IN_PROGRESS, 1 and 2 are done, 2 is current, and 3 and 4 are neither.
      EXPECT_EQ(stage->property("done").toBool(), number <= c.current) << c.status << number;
      EXPECT_EQ(stage->property("current").toBool(), number == c.current) << c.status << number;
    }
  }
  // The metadata's item category alone marks a lost item; its chips show what is there.
  answer(detailTicket("Bag", {{"metadata", {{"item_category", "Backpack"}, {"contact_phone", 1234}, {"item_location", nullptr}}}}));
  test::runTask(screen->refresh());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList chips;
  for (QLabel* chip : screen->findChildren<QLabel*>("lostItemChip")) chips << chip->property("chipText").toString();
  // The phone number arrives as a JSON number and is still shown as text. The null location leaves
  // no chip at all, not even an empty one.
  EXPECT_EQ(chips, QStringList({"Backpack", QString::fromUtf8("هاتف: 1234")}));
  EXPECT_EQ(screen->findChild<QWidget*>("lostItemRide"), nullptr);
  EXPECT_EQ(screen->findChild<QWidget*>("fareDisputeCard"), nullptr);
}

// Item and place can arrive under two sets of names, and the card has to read the same for both.
TEST_F(TicketDetailScreenTest, ALostItemShowsItsItemAndPlaceUnderEitherName) {
  // The last case mixes the rules: the item has both names, so "Bag" wins over "Keys", but the
  // page's own place is null and therefore gives way to "Floor". A null counts as missing and not
  // as a value that wins.
  const struct {
    const char* name;
    Json metadata;
    QStringList chips;
  } cases[] = {
      // What the ride support sheet sends.
      {"from the ride sheet",
       {{"item_type", "Keys 🔑"}, {"location_in_vehicle", "Car Trunk 🧳"}, {"contact_phone", "0100"}, {"ride_code", "R-9"}},
       {QString::fromUtf8("Keys 🔑"), QString::fromUtf8("المكان: Car Trunk 🧳"), QString::fromUtf8("هاتف: 0100")}},
      {"the page's own names",
       {{"item_category", "Bag"}, {"item_location", "Back Seat"}},
       {QString("Bag"), QString::fromUtf8("المكان: Back Seat")}},
      {"both names: the page's own wins",
       {{"item_category", "Bag"}, {"item_type", "Keys"}, {"item_location", nullptr}, {"location_in_vehicle", "Floor"}},
       {QString("Bag"), QString::fromUtf8("المكان: Floor")}},
  };
  TicketDetailScreen* screen = makeScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer(detailTicket("Lost item", {{"category", "lost_item"}, {"metadata", c.metadata}}));
    test::runTask(screen->refresh());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList chips;
    for (QLabel* chip : screen->findChildren<QLabel*>("lostItemChip")) chips << chip->property("chipText").toString();
    EXPECT_EQ(chips, c.chips);
  }
  // The sheet's item name alone marks a lost item too.
  answer(detailTicket("Lost item", {{"metadata", {{"item_type", "Glasses"}}}}));
  test::runTask(screen->refresh());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(screen->findChild<QWidget*>("lostItemCard"), nullptr);
}

// The chip and the status line read the same status by different rules, and this test holds both
// in place.
TEST_F(TicketDetailScreenTest, TheFareDisputeChipComparesExactlyAndAMissingAmountShowsADash) {
  // With a capital R the chip still says that the dispute is being looked at, while the status
  // line already says Resolved. Only the exact lower-case words turn the chip.
  const struct {
    const char* status;
    const char* chip;
    const char* statusLine;
  } cases[] = {
      {"Resolved", "قيد المراجعة", "Status: Resolved | Priority: Medium"},
      {"resolved", "تمت المعالجة", "Status: Resolved | Priority: Medium"},
      {"closed", "تمت المعالجة", "Status: Closed | Priority: Medium"},
  };
  TicketDetailScreen* screen = makeScreen();
  for (const auto& c : cases) {
    // Two of the three amounts are given. The middle one is missing and must show a dash in its
    // place, so that the others do not move up, and a positive difference gets a plus sign.
    answer(detailTicket("Fare", {{"status", c.status}, {"metadata", {{"fare_dispute", true}, {"expected_fare", 85}, {"difference", 35.5}}}}));
    test::runTask(screen->refresh());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->findChild<QLabel*>("fareDisputeChip")->property("chipText").toString(), QString::fromUtf8(c.chip));
    EXPECT_EQ(texts(screen, "ticketStatusLine"), QStringList{c.statusLine});
    EXPECT_EQ(texts(screen, "fareDisputeAmount"),
              QStringList({latinRun("85") + QString::fromUtf8(" ج.م"), "-", latinRun("+35.5") + QString::fromUtf8(" ج.م")}));
  }
  // Only a true flag makes a dispute.
  answer(detailTicket("Fare", {{"metadata", {{"fare_dispute", "true"}}}}));
  test::runTask(screen->refresh());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(screen->findChild<QWidget*>("fareDisputeCard"), nullptr);
}

// On an Arabic page a bubble's header reads its sender's name whole, whatever scripts it mixes,
// then the time: the date does not come between "منى عادل" and "Mona".
TEST_F(TicketDetailScreenTest, ABubblesHeaderKeepsAMixedNameWholeBeforeItsTime) {
  const QString name = QString::fromUtf8("منى عادل");
  // The sender's name mixes Arabic and Latin letters, which is the case where text direction could
  // pull the parts of the header line apart.
  answer(detailTicket("Coupon", {{"messages",
                                  {{{"message", "Hello"}, {"sender_id", 9}, {"sender", {{"full_name", (name + " Mona").toStdString()}}},
                                    {"created_at", "2026-12-28T08:15:00Z"}}}}}));
  TicketDetailScreen* screen = makeScreen(QStringLiteral("5"), true);
  m_holder.show();
  test::runTask(screen->refresh());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Lets the pending layout and paint work run first, since the next check is about the order in
  // which the text appears on screen.
  QCoreApplication::processEvents();
  auto* header = screen->findChild<QLabel*>("ticketBubbleHeader");
  ASSERT_NE(header, nullptr);
  // From left to right a right-to-left line shows its end first: the time, the bar, "Mona", and
  // then the Arabic part, so the name starts at the right edge in one piece. 08:15 UTC is 10:15 in
  // Cairo.
  EXPECT_EQ(test::seenFromLeft(header).toStdString(), ("28/12/2026 10:15 | Mona " + test::mirroredForSight(name)).toStdString());
  m_holder.hide();
  delete screen;
}

// Checks for several users which messages count as their own and on which side of the page these
// stand.
TEST_F(TicketDetailScreenTest, OwnBubblesSitAtTheReadingEndAndSignedOutEveryBubbleIsTheOtherSide) {
  // Each message has something odd: an id sent as text and a date that cannot be read, a blank
  // body with the name under "name", and an id with a fraction and no sender. The blank body falls
  // back to the ticket's description.
  answer(detailTicket("Coupon", {{"messages",
                                  {{{"message", "Mine"}, {"sender_id", "1001"}, {"sender", {{"full_name", " Mona "}}},
                                    {"created_at", "not a date"}},
                                   {{"message", " "}, {"sender_id", 9}, {"sender", {{"name", "Support"}}}},
                                   {{"message", "Anonymous"}, {"sender_id", 1001.4}}}}}));
  // For user 1001 both the text "1001" and the number 1001.4 match. Nobody signed in, or a user id
  // that is no number, makes no message the reader's own.
  const struct {
    std::optional<AppUser> user;
    bool arabic;
    std::vector<bool> own;
  } cases[] = {
      {userWithId("1001"), false, {true, false, true}},
      {userWithId("1001"), true, {true, false, true}},
      {std::nullopt, false, {false, false, false}},
      {userWithId("abc"), true, {false, false, false}},
  };
  for (const auto& c : cases) {
    // Set before the load, so the page knows the reader when it builds the bubbles.
    m_user = c.user;
    TicketDetailScreen* screen = makeScreen(QStringLiteral("5"), c.arabic);
    m_holder.show();
    test::runTask(screen->refresh());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const auto bubbles = screen->findChildren<QWidget*>("ticketBubble");
    ASSERT_EQ(bubbles.size(), 3u);
    const int middle = screen->width() / 2;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bubbles[i]->property("own").toBool(), c.own[i]) << i;
      // Bubbles sit inside nested widgets, so their position is first converted to the page's
      // coordinates and then compared with its middle.
      const QRect place(bubbles[i]->mapTo(screen, QPoint(0, 0)), bubbles[i]->size());
      // The reading end is the right in English and the left in Arabic.
      const bool atRight = place.center().x() > middle;
      // Own bubbles are on the right in English, and Arabic swaps the sides: own true and arabic
      // true gives false, so the bubble is expected on the left, and another person's is on the
      // right.
      EXPECT_EQ(atRight, c.own[i] != c.arabic) << i << " arabic " << c.arabic;
    }
    if (!c.arabic) {
      // An unreadable date is shown as it came. Without a date the header is the name alone, and a
      // message without a sender is headed "User".
      EXPECT_EQ(texts(screen, "ticketBubbleHeader"), QStringList({dataRun("Mona") + " | not a date", dataRun("Support"), dataRun("User")}));
      EXPECT_EQ(texts(screen, "ticketBubbleBody"), QStringList({"Mine", "The ticket's description", "Anonymous"}));
    }
    m_holder.hide();
    delete screen;
  }
}

// Takes a reply through its three outcomes: blank text that is not sent, a sent one that empties
// the box and loads the ticket again, and a refused one that leaves everything ready for another
// try.
TEST_F(TicketDetailScreenTest, AReplyIsSentTrimmedAndReloadsAndAFailedOneKeepsItsText) {
  answer(detailTicket("Coupon"));
  m_service.on("POST", "/api/customer/support/5/messages",
               FakeResponse::json(201, Json{{"id", 1}, {"message", "hello"}, {"sender_id", 1001}}));
  TicketDetailScreen* screen = makeScreen();
  test::runTask(screen->refresh());
  m_service.clearRequests();
  screen->replyInput()->setPlainText("   ");
  test::runTask(screen->send());
  // Spaces alone are no reply. The count was cleared after the first load, so any request at all
  // would show up here.
  EXPECT_EQ(m_service.requestCount(), 0);

  screen->replyInput()->setPlainText("  hello \n");
  // Started and not run to its end, so that the page can be examined while the request is under
  // way. Button and box are both off then, which prevents a second sending or an edit to text
  // already on its way.
  auto sending = test::startTask(screen->send());
  EXPECT_TRUE(screen->isSending());
  EXPECT_FALSE(screen->sendButton()->isEnabled());
  EXPECT_FALSE(screen->replyInput()->isEnabled());
  ASSERT_TRUE(sending->wait(5000));
  EXPECT_EQ(*m_service.requestsTo("POST", "/api/customer/support/5/messages").value(0).json(), (Json{{"message", "hello"}}));
  EXPECT_TRUE(screen->replyInput()->toPlainText().isEmpty());
  // The reload is polled for because it may still be running when the send task has ended.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/support/5").size(), 1);
  QTRY_COMPARE(screen->loadState(), TicketDetailScreen::LoadState::loaded);

  m_service.clearRequests();
  m_service.on("POST", "/api/customer/support/5/messages", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  screen->replyInput()->setPlainText("try again");
  test::runTask(screen->send());
  // The words stay in the box after a failure, so the reader need not type them again, and the
  // missing GET below shows that nothing was reloaded.
  EXPECT_EQ(screen->replyInput()->toPlainText(), "try again");
  EXPECT_TRUE(screen->sendButton()->isEnabled());
  ASSERT_NE(KivoSnackBar::current(screen), nullptr);
  EXPECT_FALSE(KivoSnackBar::current(screen)->message().isEmpty());
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/customer/support/5").isEmpty());
}

// A sent reply comes back as the conversation's last bubble, wholly in view above the reply box,
// without the reader scrolling to it.
TEST_F(TicketDetailScreenTest, ASentReplyShowsWhollyAboveTheReplyBox) {
  // Eight messages on a page only 560 high are meant to fill more than the visible part, so the
  // newest bubble is in view only if the page scrolls to it. Senders alternate between the reader
  // and the other side.
  Json messages = Json::array();
  for (int i = 0; i < 8; ++i) {
    messages.push_back(Json{{"message", "Earlier message " + std::to_string(i) + " with a few words to make it a line or two long"},
                            {"sender_id", i % 2 ? 9 : 1001},
                            {"created_at", "2026-12-28T08:15:00Z"}});
  }
  m_user = userWithId("1001");
  answer(detailTicket("Coupon", {{"messages", messages}}));
  m_service.on("POST", "/api/customer/support/5/messages", FakeResponse::json(201, Json{{"id", 1}, {"message", "hello"}, {"sender_id", 1001}}));
  // Has to come before makeScreen, which copies the holder's size to the page.
  m_holder.resize(900, 560);
  TicketDetailScreen* screen = makeScreen();
  m_holder.show();
  test::runTask(screen->refresh());
  QApplication::processEvents();
  messages.push_back(Json{{"message", "My answer, sent just now, in two lines of words so that it stands tall enough to be cut"},
                          {"sender_id", 1001},
                          {"created_at", "2026-12-28T09:15:00Z"}});
  // The ninth message is put in place before the reply is sent, because the reload after the post
  // fetches whatever is registered at that time.
  answer(detailTicket("Coupon", {{"messages", messages}}));
  screen->replyInput()->setPlainText("My answer");
  auto sending = test::startTask(screen->send());
  ASSERT_TRUE(sending->wait(5000));
  QTRY_COMPARE(screen->loadState(), TicketDetailScreen::LoadState::loaded);
  QWidget* newest = nullptr;
  [&] {
    QTRY_VERIFY([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      const QList<QWidget*> bubbles = screen->findChildren<QWidget*>("ticketBubble");
      // Exactly nine after the flush means that the new conversation is complete and the old one
      // gone; with both present there would be seventeen, and the last could be a widget about to
      // be deleted.
      newest = bubbles.size() == 9 ? bubbles.last() : nullptr;
      return newest != nullptr;
    }());
  }();
  QWidget* viewport = screen->findChild<QScrollArea*>()->viewport();
  const auto inView = [&] {
    QApplication::processEvents();
    // Asks for the whole rectangle of the bubble inside the visible area, so one that is cut by a
    // single pixel fails.
    return viewport->rect().contains(QRect(newest->mapTo(viewport, QPoint(0, 0)), newest->size()));
  };
  QTRY_VERIFY(inView());
  // A layout pass that comes late could still push the bubble under the reply box, so the check is
  // repeated after some more rounds of events.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(inView()) << "the newest bubble is cut by the reply box";
}

// The reply box is one line high and grows with what is typed, Enter's new lines and wrapped lines
// alike, up to four; beyond them it scrolls. Every line typed so far stays in view up to the fourth.
TEST_F(TicketDetailScreenTest, TheReplyBoxGrowsFromOneLineToFourWithEveryTypedLineInView) {
  answer(detailTicket("Coupon"));
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    // The theme is set for the language before the page is built, so that the line heights
    // measured below belong to the fonts of that language.
    applyApplicationTheme(KivoTheme::light(locale));
    TicketDetailScreen* screen = makeScreen(QStringLiteral("5"), arabic);
    m_holder.show();
    screen->show();
    test::runTask(screen->refresh());
    QPlainTextEdit* reply = screen->replyInput();
    QTRY_VERIFY(reply->isVisible());
    QTRY_COMPARE(test::textBoxRoom(reply), 1);
    // The box grows upwards: the send button beside it stays where the pointer found it.
    const QWidget* send = screen->findChild<QPushButton*>(QStringLiteral("ticketSend"));
    // Remembered while the box is one line high and compared after each typed line, so any
    // movement of the button is noticed.
    const std::vector<QRect> sendAt = test::laidOutPlaces({send});
    const QString word = arabic ? QStringLiteral("سطر") : QStringLiteral("line");
    reply->setFocus();
    for (int typed = 1; typed <= 6; ++typed) {
      // The first line needs no Enter. Each later one is begun by a real key press, so the box's
      // own key handling is part of the test.
      if (typed > 1) QTest::keyClick(reply, Qt::Key_Return);
      reply->insertPlainText(word + QString::number(typed));  // as typed, where the caret stands
      // Up to four lines the box grows with the text, after that it stays at four: the fifth line
      // gives room for 4, and the first line scrolls out of sight.
      const int shown = std::min(typed, 4);
      QTRY_COMPARE(test::textBoxRoom(reply), shown);
      QTRY_COMPARE(test::textBoxLinesInView(reply), shown);
      EXPECT_EQ(test::textBoxScrolledAway(reply), typed > 4) << typed << " lines";
      EXPECT_EQ(test::laidOutPlaces({send}), sendAt) << typed << " lines";
    }
    // A long line wraps and counts by its wrapped lines.
    reply->setPlainText(QString(word + QLatin1Char(' ')).repeated(60));
    // How many lines sixty words take depends on font and width, so the expected height comes from
    // the measured line count. The check for at least two makes sure that the text really wrapped.
    QTRY_COMPARE(test::textBoxRoom(reply), std::min(test::textBoxLineCount(reply), 4));
    EXPECT_GE(test::textBoxLineCount(reply), 2);
    reply->clear();
    QTRY_COMPARE(test::textBoxRoom(reply), 1);
    // Both languages use the same holder, so the first page must be gone before the second is laid
    // out.
    delete screen;
  }
}

// The id comes from the route as text. If it is not a whole number, the load fails on the spot,
// and the title still shows the text as given.
TEST_F(TicketDetailScreenTest, ARouteIdThatIsNoWholeNumberFailsTheLoadAndSendsNothing) {
  TicketDetailScreen* screen = makeScreen(QStringLiteral("12a"), true);
  test::runTask(screen->refresh());
  EXPECT_EQ(screen->loadState(), TicketDetailScreen::LoadState::failed);
  EXPECT_EQ(texts(screen, "ticketLoadErrorText"), QStringList{QString::fromUtf8("تعذر تحميل التذكرة.")});
  EXPECT_EQ(screen->findChild<QLabel*>("ticketPageTitle")->text(), QString::fromUtf8("تذكرة #12a"));
  screen->replyInput()->setPlainText("hello");
  test::runTask(screen->send());
  // Covers the refresh and the send together: neither may build an address from "12a", even with a
  // reply typed in.
  EXPECT_EQ(m_service.requestCount(), 0);

  // A failed load offers Retry.
  TicketDetailScreen* other = makeScreen();
  m_service.on("GET", "/api/customer/support/5", FakeResponse::json(404, Json{{"message", "Not found"}}));
  test::runTask(other->refresh());
  ASSERT_NE(other->findChild<QPushButton*>("ticketRetry"), nullptr);
  // The good answer replaces the 404 before the click, since Retry sends its request at once.
  answer(detailTicket("Back again"));
  other->findChild<QPushButton*>("ticketRetry")->click();
  QTRY_COMPARE(other->loadState(), TicketDetailScreen::LoadState::loaded);
}

// Back has three choices in a fixed order, and the test removes them one by one until only the
// last is left.
TEST_F(TicketDetailScreenTest, BackPopsElseTakesTheRememberedStepElseTheTicketsList) {
  TicketDetailScreen* screen = makeScreen();
  m_navigator.poppable = true;
  screen->findChild<QToolButton*>("ticketBack")->click();
  EXPECT_EQ(m_navigator.pops, 1);
  m_navigator.poppable = false;
  AppStepQueue::instance().pushStep(QStringLiteral("/customer/notifications"));
  // The first call uses up the remembered step. The second finds the queue empty and goes to the
  // ticket list, so `gone` holds the two routes in that order.
  EXPECT_TRUE(screen->handleSystemBack());
  EXPECT_TRUE(screen->handleSystemBack());
  EXPECT_EQ(m_navigator.gone, QStringList({"/customer/notifications", "/customer/tickets"}));
}

// Uses the demo service with its own data, where a posted reply is really stored and comes back
// with the next load.
TEST(DemoTicketDetailTest, AReplyToADemoTicketComesBackAsTheCustomersOwnBubble) {
  test::FakeService service;
  test::installDemoData(service);
  ASSERT_TRUE(service.start());
  auto http = test::makeDemoCustomerClient(service);
  QWidget holder;
  holder.resize(900, 1200);
  TicketDetailScreenDeps deps;
  deps.http = http.get();
  deps.currentUser = [] {
    AppUser user;
    // Has to be the id under which the demo service files the reply, or the new bubble would count
    // as the other side's.
    user.id = QStringLiteral("1001");
    return std::optional<AppUser>(user);
  };
  auto* screen = new TicketDetailScreen(QStringLiteral("5025"), std::move(deps), &holder);
  test::runTask(screen->refresh());
  ASSERT_EQ(screen->loadState(), TicketDetailScreen::LoadState::loaded);
  // The route says 5025, so 2104 can only come from the order in the loaded ticket.
  EXPECT_EQ(screen->findChild<QLabel*>("ticketPageTitle")->text(), "Ticket 2104");
  // Counted before sending, so the test depends on one message more and not on how many the demo
  // ticket starts with.
  const int before = int(screen->ticket()->messages.size());
  screen->replyInput()->setPlainText("Thank you!");
  test::runTask(screen->send());
  QTRY_COMPARE(screen->loadState(), TicketDetailScreen::LoadState::loaded);
  ASSERT_EQ(int(screen->ticket()->messages.size()), before + 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto bubbles = screen->findChildren<QWidget*>("ticketBubble");
  ASSERT_FALSE(bubbles.isEmpty());
  // The reply must be the last bubble and marked as the reader's own, which ties the sender id in
  // the answer to the signed-in user.
  EXPECT_TRUE(bubbles.back()->property("own").toBool());
  EXPECT_EQ(bubbles.back()->findChild<QLabel*>("ticketBubbleBody")->text(), "Thank you!");
  // The lost item and the fare dispute carry their cards.
  auto* lost = new TicketDetailScreen(QStringLiteral("5023"), TicketDetailScreenDeps{http.get(), {}, {}}, &holder);
  test::runTask(lost->refresh());
  EXPECT_NE(lost->findChild<QWidget*>("lostItemCard"), nullptr);
  auto* fare = new TicketDetailScreen(QStringLiteral("5022"), TicketDetailScreenDeps{http.get(), {}, {}}, &holder);
  test::runTask(fare->refresh());
  EXPECT_NE(fare->findChild<QWidget*>("fareDisputeCard"), nullptr);
}

}  // namespace
}  // namespace kivo
