/*
 * Runs the ticket list screen against a local fake HTTP service and checks its cards, its search
 * reloads and the new-ticket dialog. A test first registers any extra route, then calls open(),
 * which builds the screen in a host widget and returns once two cards are shown. From there it
 * acts through real widgets found by object name, and judges the result by the requests the
 * service recorded and the paths the navigator collected. The list route reads the fixture's rows
 * at request time, so the rows can be filled after the route is registered.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_tickets_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// Builds a ticket as the list route sends it; the creation route reuses it for its answer. The
// status code and the status text are separate arguments so that a row can carry one without the
// other.
Json csListTicket(const char* id, const char* subject, const char* statusCode, const char* status, const char* assignedTo = "") {
  return Json{{"id", id},         {"subject", subject},   {"statusCode", statusCode}, {"status", status},
              {"priority", "high"}, {"customer", "Mona"}, {"category", "orders"},     {"assignedTo", assignedTo},
              {"createdAt", "2026-12-01 10:00"}};
}

// Dialogs are windows of their own, so they are looked up among the top-level widgets and not
// under the screen. A hidden dialog counts as absent, which lets the same call check both that one
// has opened and that it has closed.
QDialog* csTicketsShownDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

class CsTicketsScreenTest : public ::testing::Test {
protected:
  CsTicketsScreenTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    service.on("GET", "/api/customer-service/tickets", [this](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"tickets", rows}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 3}}}});
    });
    // The two rows are opposites: 5001 has blanks around its subject, no status code and an
    // assignee, while 5002 has a blank subject, a status code and no assignee. Several expected
    // texts below depend on these values.
    rows = Json::array({csListTicket("5001", "  Refund please ", "", "Resolved", "Nour"), csListTicket("5002", "  ", "open", "Open")});
  }
  // This body runs before the members are destroyed, so the screen goes away with its host while
  // the HTTP client and the clock it points to still exist. Dialogs still around, for instance
  // after a failed check, are deleted first. If open() was never called, host is null and deleting
  // it does nothing.
  ~CsTicketsScreenTest() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(top)) delete top;
    }
    delete host;
  }

  // The locale, the layout direction, the current location and the navigator are all in place
  // before the screen is constructed. The final wait expects exactly the two default rows, so a
  // test that changes their number cannot use this helper as it is.
  void open(const QString& location = QStringLiteral("/customer-service/tickets"), bool arabic = false) {
    host = new QWidget;
    if (arabic) {
      host->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      host->setLayoutDirection(Qt::RightToLeft);
    }
    navigator.current = location;
    ScreenNavigator::attach(host, &navigator);
    CustomerServiceScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    screen = new CustomerServiceTicketsScreen(std::move(deps), host);
    host->resize(1100, 900);
    screen->resize(1100, 900);
    host->show();
    QTRY_COMPARE(cards().size(), 2);
  }
  // Pending events are processed first, and cards hidden within the screen are left out. The list
  // is built anew on each call, so call it again after anything that may rebuild the cards.
  QList<customer_service::CsTapCard*> cards() const {
    QCoreApplication::processEvents();
    QList<customer_service::CsTapCard*> shown;
    for (auto* card : screen->findChildren<customer_service::CsTapCard*>(QStringLiteral("csTicketCard"))) {
      if (card->isVisibleTo(screen)) shown << card;
    }
    return shown;
  }
  int listRequests() const { return service.requestsTo("GET", "/api/customer-service/tickets").size(); }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator;
  QWidget* host = nullptr;
  CustomerServiceTicketsScreen* screen = nullptr;
  Json rows;
};

TEST_F(CsTicketsScreenTest, CardsShowTitleStatusFactsAndOpenTheTicketInTheirArea) {
  open(QStringLiteral("/admin/tickets"));
  const QList<customer_service::CsTapCard*> shown = cards();
  EXPECT_EQ(shown[0]->findChild<QLabel*>("csTicketTitle")->text(), QStringLiteral("Refund please"));
  // A subject made of blanks counts as missing, and the title falls back to the section name with
  // the ticket id.
  EXPECT_EQ(shown[1]->findChild<QLabel*>("csTicketTitle")->text(), QStringLiteral("Tickets #5002"));
  auto* badge = shown[0]->findChild<customer_service::TicketStatusBadge*>();
  // Ticket 5001 came with an empty status code, so both the label and the colour must have been
  // derived from the status text "Resolved".
  EXPECT_EQ(badge->text(), QStringLiteral("Resolved"));
  EXPECT_EQ(badge->colors().background, withAlpha(QColor(0x4C, 0xAF, 0x50), 0.12));  // the resolved green
  EXPECT_NE(shown[0]->findChild<QWidget*>("csFactAssigned"), nullptr);
  EXPECT_EQ(shown[1]->findChild<QWidget*>("csFactAssigned"), nullptr);
  EXPECT_EQ(shown[0]->findChild<QLabel*>("csFactPriorityText")->text(), QStringLiteral("High"));
  QTest::mouseClick(shown[1], Qt::LeftButton);
  EXPECT_EQ(navigator.pushed, QStringList{"/admin/tickets/5002"});
  // The location changes while the same screen stays open, and the next path follows it: the area
  // is read when a card is activated, not when the screen is built.
  navigator.current = QStringLiteral("/customer-service/tickets");
  cards()[0]->setFocus();
  QTest::keyClick(cards()[0], Qt::Key_Return);
  EXPECT_EQ(navigator.pushed.last(), QStringLiteral("/customer-service/tickets/5001"));
}

// Both texts follow the host's locale. The badge is translated even though the row held just the
// English word "Resolved" and no code.
TEST_F(CsTicketsScreenTest, ArabicTitlesOfTicketsWithoutSubject) {
  open(QStringLiteral("/customer-service/tickets"), true);
  EXPECT_EQ(cards()[1]->findChild<QLabel*>("csTicketTitle")->text(), QStringLiteral("التذاكر #5002"));
  EXPECT_EQ(cards()[0]->findChild<customer_service::TicketStatusBadge*>()->text(), QStringLiteral("تم الحل"));
}

TEST_F(CsTicketsScreenTest, OnlyAChangeOfTheTrimmedSearchReloadsPageOne) {
  open();
  ASSERT_EQ(listRequests(), 1);
  screen->searchBox()->setText(QStringLiteral("ref "));
  QTRY_COMPARE(listRequests(), 2);
  // Both texts trim to "ref", the search already loaded, so the count must stay at 2 although the
  // box's text changed twice.
  screen->searchBox()->setText(QStringLiteral("ref  "));
  screen->searchBox()->setText(QStringLiteral(" ref"));
  EXPECT_EQ(listRequests(), 2);
  screen->searchBox()->setText(QStringLiteral("refu"));
  QTRY_COMPARE(listRequests(), 3);
  const test::RecordedRequest last = service.requestsTo("GET", "/api/customer-service/tickets").last();
  EXPECT_EQ(last.queryValue("q"), std::optional<QString>("refu"));
  EXPECT_EQ(last.queryValue("page"), std::optional<QString>("1"));
}

TEST_F(CsTicketsScreenTest, NewTicketChecksItsFieldsCreatesAndOpensTheTicketWithoutReloadingTheList) {
  int creations = 0;
  // The first creation is refused with 422 and later ones succeed, so one dialog goes through both
  // outcomes. The counter also shows whether a submit reached the service at all.
  service.on("POST", "/api/customer-service/tickets", [&creations](const test::RecordedRequest&) {
    ++creations;
    if (creations == 1) return FakeResponse::json(422, Json{{"message", "No customer with this e-mail."}});
    return FakeResponse::json(201, Json{{"ticket", csListTicket("5099", "Late order", "open", "Open")}});
  });
  open();
  const int before = listRequests();
  QPushButton* create = screen->findChild<QPushButton*>("csNewTicketButton");
  ASSERT_NE(create, nullptr);
  create->click();
  QTRY_VERIFY(csTicketsShownDialog("csNewTicketDialog") != nullptr);
  QDialog* dialog = csTicketsShownDialog("csNewTicketDialog");
  dialog->findChild<QLineEdit*>("csNewTicketSubject")->setText(QStringLiteral(" Late order "));
  dialog->findChild<QLineEdit*>("csNewTicketEmail")->setText(QStringLiteral("customer@demo.kivo"));
  // Nine characters inside four blanks: 13 as typed but 9 once trimmed, so the minimum of 10 must
  // be measured on the trimmed text. The ten digits set further down are the smallest description
  // that passes.
  dialog->findChild<QPlainTextEdit*>("csNewTicketDescription")->setPlainText(QStringLiteral("  123456789  "));
  auto* submit = dialog->findChild<QPushButton*>("csNewTicketCreate");
  submit->click();
  ASSERT_NE(KivoSnackBar::current(dialog), nullptr);
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(),
            QStringLiteral("Please fill subject, customer email, and description (min 10 chars)."));
  EXPECT_EQ(creations, 0);
  dialog->findChild<QPlainTextEdit*>("csNewTicketDescription")->setPlainText(QStringLiteral("  1234567890  "));
  submit->click();
  QTRY_COMPARE(creations, 1);
  // The counter rises inside the route handler, before the screen has dealt with the answer.
  // Waiting for the button to be enabled again makes sure the refusal has been handled before its
  // message is read.
  QTRY_VERIFY(submit->isEnabled());
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(), QStringLiteral("No customer with this e-mail."));
  // Trimming applies to what is sent and not to the field: the user's text stays as typed after a
  // refusal, ready for another try.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("csNewTicketSubject")->text(), QStringLiteral(" Late order "));
  const Json sent = service.requestsTo("POST", "/api/customer-service/tickets").last().json().value();
  EXPECT_EQ(sent["subject"], "Late order");
  EXPECT_EQ(sent["priority"], "normal");
  // No order was entered, so the key is left out of the body altogether.
  EXPECT_FALSE(sent.contains("order_id"));
  submit->click();
  // The id 5099 comes from the 201 answer, so the screen must open the ticket the service
  // returned.
  QTRY_COMPARE(navigator.pushed, QStringList{"/customer-service/tickets/5099"});
  EXPECT_EQ(csTicketsShownDialog("csNewTicketDialog"), nullptr);
  EXPECT_EQ(listRequests(), before);
}

}  // namespace
}  // namespace kivo
