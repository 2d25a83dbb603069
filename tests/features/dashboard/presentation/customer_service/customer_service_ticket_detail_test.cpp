/*
 * Exercises the ticket detail screen end to end: a fake service answers its requests, a recording
 * navigator notes where its links lead, and the tests click named widgets and check both what is
 * shown and what was sent. The fixture registers the ticket and agent routes, and `open()` then
 * builds a host widget, attaches the navigator and creates the screen on it. The ticket route
 * returns `ticketAnswer` as it stands when the request arrives, so a test sets it before opening,
 * retrying or pulling to refresh. Routes for changes, such as assigning or replying, are added by
 * the tests that need them.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_ticket_detail_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/recording_navigator.h"
#include "support/text_box_probe.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace kivo {
namespace {

using test::FakeResponse;

// Several values are edge cases that tests lean on: the status text is empty so the code must come
// from `statusCode`, assignee 99 is not in the agent list, the senders differ in letter case, and
// the agent's message is blank so its bubble falls back on the description.
Json csDetailTicket(const char* status, const char* description = "My order is late.") {
  return Json{{"id", "7"},
              {"subject", "Late order"},
              {"customer", "Mona Adel"},
              {"customerEmail", "mona@demo.kivo"},
              {"status", ""},
              {"statusCode", status},
              {"priority", "high"},
              {"assignedTo", ""},
              {"assignedToId", "99"},
              {"description", description},
              {"messages", Json::array({Json{{"sender", "Customer"}, {"senderName", "Mona"}, {"message", "Where is it?"}, {"createdAt", "10:00"}},
                                        Json{{"sender", "agent"}, {"senderName", "Nour"}, {"message", " "}, {"createdAt", "10:05"}}})}};
}

// Dialogs are windows of their own, so the search goes over the application's top-level widgets.
// Asking for visibility skips one that was closed but not yet deleted.
QDialog* csDetailShownDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

class CsTicketDetailTest : public ::testing::Test {
protected:
  CsTicketDetailTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    service.on("GET", "/api/customer-service/tickets/7", [this](const test::RecordedRequest&) { return ticketAnswer; });
    // The four entries come down to two agents: " 7 " and "7" are the same id once trimmed and the
    // first name wins, the empty id is dropped, and agent 8 has no name so the e-mail stands in.
    service.on("GET", "/api/customer-service/agents",
               FakeResponse::json(200, Json{{"agents", Json::array({Json{{"id", " 7 "}, {"name", "Nour"}}, Json{{"id", "7"}, {"name", "Copy"}},
                                                                    Json{{"id", ""}, {"name", "Nobody"}}, Json{{"id", "8"}, {"email", "sara@demo.kivo"}}})}}));
    ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("in_progress")}});
  }
  ~CsTicketDetailTest() override {
    // A test that stops early can leave a dialog open, and it would be found by the next search.
    // Deleting a widget detaches it from its parent, so deleting the host afterwards does not
    // delete it twice.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(top)) delete top;
    }
    delete host;
  }

  // Overwrites `host` without deleting the old one, so a test that opens a second page deletes the
  // first host itself. The location decides which area the page belongs to, such as /admin or
  // /customer-service.
  void open(const QString& location = QStringLiteral("/customer-service/tickets/7"), bool arabic = false) {
    host = new QWidget;
    if (arabic) {
      // Locale and layout direction are set separately, and both before the screen is created: one
      // gives the language, the other mirrors the layout.
      host->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      host->setLayoutDirection(Qt::RightToLeft);
    }
    navigator.current = location;
    ScreenNavigator::attach(host, &navigator);
    CustomerServiceScreenDeps deps;
    deps.http = http.get();
    deps.apiBase = service.apiBaseUrl();
    deps.time = &clock;
    screen = new CustomerServiceTicketDetailScreen(QStringLiteral("7"), std::move(deps), host);
    host->resize(1100, 1400);
    screen->resize(1100, 1400);
    host->show();
    // Waits until loading has ended, whether in success or failure. The agents and a top-up come
    // from requests of their own, so tests still wait for those parts.
    QTRY_VERIFY(screen->loadState() != CustomerServiceTicketDetailScreen::LoadState::loading);
  }
  // Gives the first match not hidden within the screen, or nullptr. Pointers from an earlier call
  // may be stale once the page has been laid out again, so tests ask anew after an action.
  template <typename W = QWidget>
  W* shown(const char* name) const {
    QCoreApplication::processEvents();  // lets freshly laid-out parts show
    for (W* widget : screen->findChildren<W*>(QString::fromLatin1(name))) {
      if (widget->isVisibleTo(screen)) return widget;
    }
    return nullptr;
  }
  // The shown choice's text; none while the page is being laid out again.
  QString choiceText(const char* name) const {
    auto* choice = shown<QComboBox>(name);
    return choice ? choice->currentText() : QString();
  }
  QStringList choiceTexts(const char* name) const {
    QStringList texts;
    auto* choice = shown<QComboBox>(name);
    // The pointer is tested before the count, so a missing choice gives an empty list.
    for (int i = 0; choice && i < choice->count(); ++i) texts << choice->itemText(i);
    return texts;
  }
  // An empty string means that no snack bar is up.
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator;
  QWidget* host = nullptr;
  CustomerServiceTicketDetailScreen* screen = nullptr;
  FakeResponse ticketAnswer;
};

TEST_F(CsTicketDetailTest, NotFoundIsA404OrAMessageSayingSoAndOtherFailuresShowTheirMessage) {
  struct Case {
    const char* name;
    FakeResponse answer;
    QString title;
    QString text;
    bool technical;
    bool arabic = false;
  };
  // The status code and the message are weighed differently. A 500 whose text merely contains
  // "404" stays a plain failure with its own message, a 404 is "not found" whatever its text says,
  // and a 422 becomes "not found" because its message says so, in any letter case. The technical
  // part goes with the plain failures.
  const QList<Case> cases = {
      {"server failure mentioning 404", FakeResponse::json(500, Json{{"message", "Upstream 404 from storage"}}),
       "Failed to load ticket #7", "Upstream 404 from storage", true},
      {"404", FakeResponse::json(404, Json{{"message", "Gone"}}), "Ticket #7 Not Found",
       "This ticket could not be found. It may have been deleted or the ticket ID is incorrect.", false},
      {"message saying not found", FakeResponse::json(422, Json{{"message", "Ticket NOT FOUND here"}}), "Ticket #7 Not Found",
       "This ticket could not be found. It may have been deleted or the ticket ID is incorrect.", false},
      {"server failure in Arabic", FakeResponse::json(500, Json{{"message", "Server down"}}),
       "تعذر تحميل بيانات التذكرة #7", "Server down", true, true},
      {"404 in Arabic", FakeResponse::json(404, Json{{"message", "Gone"}}), "التذكرة #7 غير موجودة",
       "لم يتم العثور على هذه التذكرة، قد تكون حُذفت أو أن رقم التذكرة غير صحيح.", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ticketAnswer = c.answer;
    delete host;
    open(QStringLiteral("/admin/tickets/7"), c.arabic);
    ASSERT_NE(shown<QLabel>("csTicketErrorTitle"), nullptr);
    EXPECT_EQ(shown<QLabel>("csTicketErrorTitle")->text(), c.title);
    EXPECT_EQ(shown<QLabel>("csTicketErrorText")->text(), c.text);
    EXPECT_EQ(shown("csTicketErrorTechnical") != nullptr, c.technical);
  }
  // The links stay in the area the page was opened in.
  shown<QPushButton>("csTicketAllTickets")->click();
  shown<QPushButton>("csTicketHome")->click();
  // The page was opened at /admin/tickets/7, so both links lead into /admin rather than
  // /customer-service. They are clicked on the page left by the last case, the Arabic 404.
  EXPECT_EQ(navigator.gone, (QStringList{"/admin/tickets", "/admin/home"}));
  // Set before the click because the retry fetches the ticket again; a page that said "not found"
  // can thus still recover.
  ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("open")}});
  shown<QPushButton>("csTicketRetry")->click();
  QTRY_VERIFY(screen->loadState() == CustomerServiceTicketDetailScreen::LoadState::shown);
}

TEST_F(CsTicketDetailTest, AgentsAreDedupedAndTheChoiceShowsOnlyAListedAssignee) {
  open();
  QTRY_VERIFY(shown<QComboBox>("csAgentChoice") != nullptr);
  EXPECT_EQ(choiceTexts("csAgentChoice"), (QStringList{"Unassigned", "Nour", "sara@demo.kivo"}));
  EXPECT_EQ(shown<QComboBox>("csAgentChoice")->currentIndex(), 0);  // 99 is nobody listed
  // Echoes the id that was sent back as the ticket's assignee, so the choice can settle on the new
  // agent from the answer alone, with no second fetch.
  service.on("POST", "/api/customer-service/tickets/7/assign", [](const test::RecordedRequest& request) {
    Json ticket = csDetailTicket("in_progress");
    ticket["assignedToId"] = request.json().value()["assigned_to"];
    return FakeResponse::json(200, Json{{"ticket", ticket}});
  });
  auto* choice = shown<QComboBox>("csAgentChoice");
  choice->setCurrentIndex(2);
  // Setting the index from code does not emit `activated`, which Qt keeps for a user's choice, so
  // the test emits it itself.
  emit choice->activated(2);
  QTRY_COMPARE(choiceText("csAgentChoice"), QStringLiteral("sara@demo.kivo"));
  shown<QPushButton>("csUnassign")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/customer-service/tickets/7/assign").size(), 2);
  const auto assigns = service.requestsTo("POST", "/api/customer-service/tickets/7/assign");
  EXPECT_EQ(assigns[0].json().value()["assigned_to"], "8");
  // Unassigning sends an explicit null, not an empty string and not a missing key.
  EXPECT_TRUE(assigns[1].json().value()["assigned_to"].is_null());
  runDetached(screen->refreshForPull());
  // One fetch for opening and one for the pull. The two assignments add none, which the count
  // checked again below confirms.
  QTRY_COMPARE(service.requestsTo("GET", "/api/customer-service/tickets/7").size(), 2);
  EXPECT_EQ(service.requestsTo("GET", "/api/customer-service/agents").size(), 1);  // once per page
  EXPECT_EQ(service.requestsTo("GET", "/api/customer-service/tickets/7").size(), 2);  // actions render the answer
}

TEST_F(CsTicketDetailTest, TheStatusFollowsItsPathAndAFailedChangeGoesBackToTheTicketsStatus) {
  service.on("POST", "/api/customer-service/tickets/7/status", FakeResponse::json(500, Json{{"message", "Locked"}}));
  open();
  // The list starts with the ticket's present status and goes on with those it may move to; a
  // ticket in progress is not offered a way back to open.
  EXPECT_EQ(choiceTexts("csStatusChoice"), (QStringList{"In progress", "Resolved", "Closed"}));
  auto* status = shown<QComboBox>("csStatusChoice");
  status->setCurrentIndex(1);
  emit status->activated(1);
  // Checked straight after the signal, with no waiting: the new status is shown at once while the
  // request is still on its way.
  EXPECT_TRUE(screen->isBusy());
  EXPECT_EQ(screen->selectedStatus(), QStringLiteral("resolved"));
  QTRY_VERIFY(!screen->isBusy());
  EXPECT_EQ(snack(), QStringLiteral("Locked"));
  // The refused change leaves both the stored selection and the visible choice on the ticket's own
  // status, not on the one picked.
  EXPECT_EQ(screen->selectedStatus(), QStringLiteral("in_progress"));
  EXPECT_EQ(choiceText("csStatusChoice"), QStringLiteral("In progress"));
  runDetached(screen->saveStatus(QStringLiteral(" in_progress ")));  // the ticket's own status sends nothing
  // Still the single request of the refused change. The padded " in_progress " is trimmed before
  // it is compared with the ticket's status.
  EXPECT_EQ(service.requestsTo("POST", "/api/customer-service/tickets/7/status").size(), 1);

  // A closed ticket has nowhere to go, so its list holds just its own status and the choice is
  // disabled.
  ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("closed")}});
  runDetached(screen->refreshForPull());
  QTRY_COMPARE(screen->selectedStatus(), QStringLiteral("closed"));
  EXPECT_EQ(choiceTexts("csStatusChoice"), QStringList{"Closed"});
  EXPECT_FALSE(shown<QComboBox>("csStatusChoice")->isEnabled());
}

TEST_F(CsTicketDetailTest, RepliesAndInternalNotesCarryTheShownStatusAndAFailureKeepsTheText) {
  int replies = 0;
  // The first reply is refused with 503 and later ones succeed with one more agent message, so the
  // same text can be sent twice and both outcomes seen.
  service.on("POST", "/api/customer-service/tickets/7/reply", [&replies](const test::RecordedRequest&) {
    ++replies;
    if (replies == 1) return FakeResponse::json(503, Json{{"message", "Try later"}});
    Json ticket = csDetailTicket("in_progress");
    ticket["messages"].push_back(Json{{"sender", "agent"}, {"senderName", "Nour"}, {"message", "On its way."}, {"createdAt", "10:09"}});
    return FakeResponse::json(200, Json{{"ticket", ticket}});
  });
  service.on("POST", "/api/customer-service/tickets/7/internal-note", FakeResponse::json(200, Json{{"ticket", csDetailTicket("in_progress")}}));
  open();
  screen->messageField()->setPlainText(QStringLiteral("   "));
  shown<QPushButton>("csSendReply")->click();
  // Text made of spaces alone starts no request, so the screen does not turn busy.
  EXPECT_FALSE(screen->isBusy());
  screen->messageField()->setPlainText(QStringLiteral(" On its way. "));
  shown<QPushButton>("csSendReply")->click();
  QTRY_COMPARE(replies, 1);
  QTRY_VERIFY(!screen->isBusy());
  EXPECT_EQ(snack(), QStringLiteral("Try later"));
  // The text is kept exactly as typed, spaces included; trimming applies to what is sent, as the
  // body checked below shows.
  EXPECT_EQ(screen->messageField()->toPlainText(), QStringLiteral(" On its way. "));
  shown<QPushButton>("csSendReply")->click();
  QTRY_COMPARE(replies, 2);
  // The field is emptied once the reply has been accepted, not when the button is pressed.
  QTRY_VERIFY(screen->messageField()->toPlainText().isEmpty());
  const Json reply = service.requestsTo("POST", "/api/customer-service/tickets/7/reply").last().json().value();
  EXPECT_EQ(reply["message"], "On its way.");
  EXPECT_EQ(reply["status"], "in_progress");
  // One bubble is the ticket's own agent message and the other is the reply that the answer added.
  QTRY_COMPARE(screen->findChildren<QFrame*>("csBubbleAgent").size(), 2);

  shown<QCheckBox>("csInternalNote")->setChecked(true);
  screen->messageField()->setPlainText(QStringLiteral("Call the store"));
  shown<QPushButton>("csSendReply")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/customer-service/tickets/7/internal-note").size(), 1);
  QTRY_VERIFY(!screen->isBusy());
  // The switch stays on after a note is sent, so the next message would be a note as well.
  EXPECT_TRUE(shown<QCheckBox>("csInternalNote")->isChecked());
  // Unchanged from before, which shows that the note went to its own route and not out as a reply
  // to the customer.
  EXPECT_EQ(replies, 2);
}

// The message box stands two lines of either script high before anything is typed and grows with
// the lines after them up to five, so the first keys leave the switch above it and the send button
// below it where they were, whichever script the page is in and whichever is typed.
TEST_F(CsTicketDetailTest, TheMessageBoxStandsTwoLinesFromTheStartAndTheFirstLinesMoveNothing) {
  test::useBundledFonts();  // the program's own: an Arabic line stands taller than a Latin one
  // Each look pairs a theme with a page script and a typed script. The page is built again for
  // each, after the theme is applied, so its sizes come from that look.
  for (const test::TypingLook& look : test::kTypingLooks) {
    SCOPED_TRACE(look.name());
    look.applyTheme();
    delete host;
    open(QStringLiteral("/customer-service/tickets/7"), look.arabicPage);
    QPlainTextEdit* box = shown<QPlainTextEdit>("csReplyMessage");
    ASSERT_NE(box, nullptr);
    const QWidget* internal = shown<QCheckBox>("csInternalNote");
    const QWidget* send = shown<QPushButton>("csSendReply");
    // The switch sits above the box and the button below it, so any growth of the box would move
    // at least one of them.
    const std::vector<QRect> before = test::laidOutPlaces({internal, send});
    // Two lines of the taller script; more of a shorter one.
    EXPECT_GE(test::textBoxRoom(box), 2);
    EXPECT_LE(test::textBoxRoom(box), 5);
    const QString word = look.word();
    test::typeInto(box, word.left(1));
    EXPECT_EQ(test::laidOutPlaces({internal, send}), before) << "after the first key";
    // Completes the first word and adds a second line. The box has had room for two lines from the
    // start, so neither neighbour may move yet.
    test::typeInto(box, word.mid(1) + QStringLiteral(" 1\n") + word);
    EXPECT_EQ(test::laidOutPlaces({internal, send}), before) << "with two lines";
    EXPECT_EQ(test::textBoxLinesInView(box), 2);
    // Three more lines on top of the two make five, the most the box grows to.
    test::typeInto(box, QStringLiteral("\n") + word + QStringLiteral("\n") + word + QStringLiteral("\n") + word);
    EXPECT_EQ(test::textBoxLinesInView(box), 5) << "it grows with what is typed up to five lines";
  }
}

TEST_F(CsTicketDetailTest, BubblesSitByWhoWroteThemAndFallBackOnTheDescription) {
  open();
  auto* customer = shown<QFrame>("csBubbleCustomer");
  auto* agent = shown<QFrame>("csBubbleAgent");
  ASSERT_NE(customer, nullptr);
  ASSERT_NE(agent, nullptr);
  // Positions are mapped to the screen because each bubble's own x is relative to its parent.
  EXPECT_LT(customer->mapTo(screen, QPoint()).x(), agent->mapTo(screen, QPoint()).x());
  EXPECT_EQ(agent->findChild<QLabel*>("csBubbleText")->text(), QStringLiteral("My order is late."));

  delete host;
  // Now the description is blank too, so the agent's blank message has nothing to fall back on and
  // the bubble shows the Arabic "no text" wording.
  ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("open", " ")}});
  host = new QWidget;
  host->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  host->setLayoutDirection(Qt::RightToLeft);
  navigator.current = QStringLiteral("/customer-service/tickets/7");
  ScreenNavigator::attach(host, &navigator);
  // Built by hand rather than through `open()`: only the client is given here, while the service
  // address and the clock keep their defaults.
  CustomerServiceScreenDeps deps;
  deps.http = http.get();
  screen = new CustomerServiceTicketDetailScreen(QStringLiteral("7"), std::move(deps), host);
  host->resize(1100, 1400);
  host->show();
  QTRY_VERIFY(screen->loadState() == CustomerServiceTicketDetailScreen::LoadState::shown);
  customer = shown<QFrame>("csBubbleCustomer");
  agent = shown<QFrame>("csBubbleAgent");
  // In the right-to-left layout the two sides swap, so the customer's bubble is now the one
  // further right.
  EXPECT_GT(customer->mapTo(screen, QPoint()).x(), agent->mapTo(screen, QPoint()).x());
  EXPECT_EQ(agent->findChild<QLabel*>("csBubbleText")->text(), QStringLiteral("بدون نص"));
  // An English message keeps its own order inside the Arabic page: its question mark at its end.
  EXPECT_EQ(test::seenFromLeft(customer->findChild<QLabel*>("csBubbleText")).toStdString(), "Where is it?");
}

// On an Arabic page the agent's Arabic bubble starts its header and its text at the right, where the
// page reads, and a message typed in English then in Arabic reads as its field showed it: English
// first from the left.
TEST_F(CsTicketDetailTest, ArabicBubblesStartAtThePagesReadingStart) {
  const QString late = QString::fromUtf8("وين الطلب؟");
  const QString hello = QString::fromUtf8("مرحبا");
  Json ticket = csDetailTicket("open");
  // The customer's message mixes both scripts with English first; the agent's is Arabic alone.
  // Between them they cover a text that keeps its typed order and one that starts at the right.
  ticket["messages"] = Json::array({Json{{"sender", "Customer"}, {"senderName", "Mona"}, {"message", ("Hello " + hello).toStdString()},
                                         {"createdAt", "2026-12-22 22:05"}},
                                    Json{{"sender", "agent"}, {"senderName", QString::fromUtf8("نور").toStdString()},
                                         {"message", late.toStdString()}, {"createdAt", "2026-12-22 22:09"}}});
  ticketAnswer = FakeResponse::json(200, Json{{"ticket", ticket}});
  open(QStringLiteral("/customer-service/tickets/7"), true);
  QTRY_VERIFY(shown<QFrame>("csBubbleAgent") != nullptr);
  QFrame* agent = shown<QFrame>("csBubbleAgent");
  for (const char* name : {"csBubbleHead", "csBubbleText"}) {
    SCOPED_TRACE(name);
    QLabel* label = agent->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr);
    // Must stop the test when nothing was drawn, because the message of the next check reads the
    // columns without asking again.
    ASSERT_TRUE(test::drawnColumns(label).has_value());
    EXPECT_FALSE(test::drawnAtLeft(label)) << "drawn from " << test::drawnColumns(label)->first << " to "
                                           << test::drawnColumns(label)->second << " of " << label->width();
  }
  // The expected text is written in the order seen from the left: the date comes first there,
  // which puts the sender's name at the right, where an Arabic reader starts.
  EXPECT_EQ(test::seenFromLeft(agent->findChild<QLabel*>("csBubbleHead")).toStdString(),
            ("2026-12-22 22:09 • " + test::mirroredForSight(QString::fromUtf8("نور"))).toStdString());
  QLabel* mixed = shown<QFrame>("csBubbleCustomer")->findChild<QLabel*>("csBubbleText");
  EXPECT_EQ(test::seenFromLeft(mixed).toStdString(), ("Hello " + test::mirroredForSight(hello)).toStdString());
}

// ---- The wallet top-up ---------------------------------------------------------------------------

TEST_F(CsTicketDetailTest, ATopupNamedInTheDescriptionIsFetchedOnceAndConfirmed) {
  // The id is written in lower case with no space after the colon, while other tests use "Topup
  // ID: 57"; both forms must be recognised.
  ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("open", "Wallet top up\ntopup id:57\nAmount: 150")}});
  Json pending{{"id", "57"}, {"amount", 150}, {"status", "pending"}, {"provider", "insta"}, {"provider_reference", "IP-1"}};
  service.on("GET", "/api/customer-service/wallet-topups/57", FakeResponse::json(200, Json{{"topup", pending}}));
  // A copy of the pending top-up with only its status changed, so the confirm button can vanish
  // for no other reason than that status.
  Json paid = pending;
  paid["status"] = "approved";
  service.on("POST", "/api/customer-service/wallet-topups/57/mark-paid", FakeResponse::json(200, Json{{"topup", paid}}));
  open();
  QTRY_VERIFY(shown<QPushButton>("csTopupConfirm") != nullptr);
  EXPECT_EQ(shown<QLabel>("csTopupHeading")->text(), QStringLiteral("Top up wallet #57"));
  EXPECT_EQ(shown<QLabel>("csTopupAmountValue")->text(), QStringLiteral("EGP 150.00"));
  EXPECT_EQ(shown<QLabel>("csTopupMethodValue")->text(), QStringLiteral("InstaPay"));
  runDetached(screen->refreshForPull());
  QTRY_COMPARE(service.requestsTo("GET", "/api/customer-service/tickets/7").size(), 2);
  QTRY_VERIFY(shown<QPushButton>("csTopupConfirm") != nullptr);
  // The pull fetched the ticket again but not the top-up, which is kept for as long as the page
  // names the same one.
  EXPECT_EQ(service.requestsTo("GET", "/api/customer-service/wallet-topups/57").size(), 1);

  shown<QPushButton>("csTopupConfirm")->click();
  QTRY_VERIFY(csDetailShownDialog("csConfirmTopupDialog") != nullptr);
  QDialog* dialog = csDetailShownDialog("csConfirmTopupDialog");
  auto* amount = dialog->findChild<QLineEdit*>("csTopupAmountField");
  EXPECT_EQ(amount->text(), QStringLiteral("150.00"));
  // Zero is refused inside the dialog: the error label appears, and the dialog stays open for the
  // next try.
  amount->setText(QStringLiteral("0"));
  dialog->findChild<QPushButton*>("csTopupConfirmDialog")->click();
  EXPECT_TRUE(dialog->findChild<QLabel*>("csTopupAmountInvalid")->isVisibleTo(dialog));
  // Typed with a thousands separator; the body must carry it as the number 1250.
  amount->setText(QStringLiteral("1,250.00"));
  dialog->findChild<QLineEdit*>("csTopupReferenceField")->setText(QStringLiteral(" IP-9 "));
  dialog->findChild<QPushButton*>("csTopupConfirmDialog")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Top up completed."));
  const Json body = service.requestsTo("POST", "/api/customer-service/wallet-topups/57/mark-paid").last().json().value();
  EXPECT_EQ(body["amount"], 1250.0);
  EXPECT_EQ(body["reference"], "IP-9");
  // The note was left empty, so its key is missing from the body instead of being sent as an empty
  // string.
  EXPECT_FALSE(body.contains("note"));
  // The three are opening, the pull and the confirmation.
  EXPECT_EQ(service.requestsTo("GET", "/api/customer-service/tickets/7").size(), 3);  // one fetch after confirming
  EXPECT_EQ(shown<QPushButton>("csTopupConfirm"), nullptr);                          // no longer pending
  EXPECT_FALSE(screen->isConfirmingTopup());
}

// The card lists the top-up's amount, method and reference under its heading, and nothing of
// its owner, whether the service names one or not; its confirmation asks the three things of the
// top-up alone (amount, reference, note).
TEST_F(CsTicketDetailTest, TheCardListsTheTopupsOwnRowsAndItsConfirmationAsksThreeFields) {
  // The owner comes as a number, as padded text and not at all, because the service may send any
  // of these; what the card and the dialog show must be the same in each case.
  const struct {
    const char* name;
    Json owner;  // the top-up's "user_id"; null leaves the key out
  } cases[] = {{"a number", 2002}, {"a text", " 2002 "}, {"nobody named", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("open", "Topup ID: 57")}});
    Json pending{{"id", "57"}, {"amount", 150}, {"status", "pending"}, {"provider", "cash"}, {"provider_reference", "CS-4"}};
    if (!c.owner.is_null()) pending["user_id"] = c.owner;
    service.on("GET", "/api/customer-service/wallet-topups/57", FakeResponse::json(200, Json{{"topup", pending}}));
    open();
    QTRY_VERIFY(shown<QPushButton>("csTopupConfirm") != nullptr);
    QWidget* card = shown("csTopupCard");
    ASSERT_NE(card, nullptr);
    // The card's label and value lines, top to bottom.
    QList<QWidget*> lines;
    // A row is recognised by naming: a widget X counts when it holds a label called X plus
    // "Value". Headings and buttons have no such label and drop out.
    for (QWidget* line : card->findChildren<QWidget*>()) {
      if (line->isVisibleTo(card) && line->findChild<QLabel*>(line->objectName() + QStringLiteral("Value"))) lines << line;
    }
    // Children are found in the order of the object tree, which need not be the order on screen,
    // so the rows are sorted by their height within the card.
    std::sort(lines.begin(), lines.end(), [card](QWidget* a, QWidget* b) { return a->mapTo(card, QPoint()).y() < b->mapTo(card, QPoint()).y(); });
    QStringList rows;
    for (QWidget* line : lines) {
      QStringList parts;
      for (QLabel* label : line->findChildren<QLabel*>()) parts << label->text();
      rows << parts.join(QStringLiteral(": "));
    }
    EXPECT_EQ(rows, (QStringList{"Amount (EGP): EGP 150.00", "Method: Cash", "Reference: CS-4"}));
    shown<QPushButton>("csTopupConfirm")->click();
    QTRY_VERIFY(csDetailShownDialog("csConfirmTopupDialog") != nullptr);
    QDialog* dialog = csDetailShownDialog("csConfirmTopupDialog");
    EXPECT_EQ(dialog->findChild<QLabel*>("csTopupOwner"), nullptr);
    QStringList labels;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      // A label with a buddy is the caption of an input field, so this gathers the questions asked
      // and passes over headings and error texts.
      if (label->isVisibleTo(dialog) && label->buddy()) labels << label->text();
    }
    EXPECT_EQ(labels, (QStringList{"Amount (EGP)", "Reference", "Note"}));
    QStringList shownTexts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->isVisibleTo(dialog)) shownTexts << label->text();
    }
    EXPECT_FALSE(shownTexts.contains(QStringLiteral("2002"))) << shownTexts.join(" | ").toStdString();
    dialog->findChild<QPushButton*>("csTopupCancel")->click();
    QTRY_VERIFY(csDetailShownDialog("csConfirmTopupDialog") == nullptr);
    // Cancelling closes the dialog without marking anything as paid.
    EXPECT_TRUE(service.requestsTo("POST", "/api/customer-service/wallet-topups/57/mark-paid").isEmpty());
    delete host;
    // The fixture's destructor deletes `host` as well, so after the last pass the pointer has to
    // be null.
    host = nullptr;
  }
}

TEST_F(CsTicketDetailTest, AFailedTopupFetchFallsBackOnTheDescriptionAndItsReceiptStaysInTheFilesFolder) {
  ticketAnswer = FakeResponse::json(
      200, Json{{"ticket", csDetailTicket("open", "Topup ID: 58\nAmount: 150.5\nReceipt: /storage/topups/../../\nx.jpg")}});
  service.on("GET", "/api/customer-service/wallet-topups/58", FakeResponse::json(404, Json{{"message", "Not Found"}}));
  open();
  // The heading carries no number here, unlike "Top up wallet #57" after a successful fetch, so
  // the wait ends once the card has been filled from the description.
  QTRY_VERIFY(shown<QLabel>("csTopupHeading") != nullptr && shown<QLabel>("csTopupHeading")->text() == QStringLiteral("Top up wallet"));
  // The description's 150.5 is shown with two decimals.
  EXPECT_EQ(shown<QLabel>("csTopupAmountValue")->text(), QStringLiteral("EGP 150.50"));
  // A card filled from the description alone offers no confirmation.
  EXPECT_EQ(shown<QPushButton>("csTopupConfirm"), nullptr);
  auto* image = shown("csTopupReceipt")->findChild<KivoNetworkImage*>();
  ASSERT_NE(image, nullptr);
  // The description's path holds ".." steps and a line break before the file name. Neither reaches
  // the address: following the steps would have climbed out of storage/topups, yet the result is
  // still storage/topups/x.jpg.
  EXPECT_EQ(image->shownUrl(), service.baseUrl() + QStringLiteral("/api/files/storage/topups/x.jpg"));

  // Naming neither an amount nor a receipt, a failed fetch leaves no card.
  delete host;
  ticketAnswer = FakeResponse::json(200, Json{{"ticket", csDetailTicket("open", "Topup ID: 58")}});
  open();
  // Waits for the second page's own fetch first; otherwise the missing card could be observed
  // before the top-up had even been asked for.
  QTRY_COMPARE(service.requestsTo("GET", "/api/customer-service/wallet-topups/58").size(), 2);
  QTRY_VERIFY(shown("csTopupCard") == nullptr);
}

}  // namespace
}  // namespace kivo
