// The administrators' customers over the fake service: the join time and initials, the list's
// views, delayed search and delete, and one customer's points, free delivery and delete.

#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customer_info_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customer_parts.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customers_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/painted_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Looks through the widgets of the whole application, not just the fixture's window, and returns
// the first visible dialog, or null when there is none. A closed dialog that still exists is
// passed over. A dialog left open by one test could be found by the next, so the fixture's
// destructor rejects it.
QDialog* customersDialog() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

TEST(AdminCustomerPartsTest, JoinTimesAndInitialsReadAsTheListShowsThem) {
  // The rows cover the kinds of input in turn: an instant with an offset is moved to Cairo time
  // (10:30 UTC becomes 12:30), text already in the shown form is just trimmed, a time without a
  // zone keeps its figures (16:07 becomes 04:07 م), half past midnight reads as 12:30 ص, blank
  // text becomes a dash, and an impossible date comes back trimmed but otherwise unchanged.
  const struct {
    const char* joined;
    const char* shown;
  } times[] = {
      {"2024-01-15T10:30:00Z", "15/01/2024 - 12:30 م"},  // Cairo is two hours ahead in winter
      {"  05/03/2024 - 04:07 م ", "05/03/2024 - 04:07 م"},
      {"2024-03-05 16:07:00", "05/03/2024 - 04:07 م"},
      {"2024-03-05T00:30:00+02:00", "05/03/2024 - 12:30 ص"},
      {"2024-03-05T12:05:00+02:00", "05/03/2024 - 12:05 م"},
      {"2024-03-05T13:00:00+02:00", "05/03/2024 - 01:00 م"},
      {"   ", "-"},
      {" 2024-13-45 ", "2024-13-45"},
  };
  for (const auto& row : times) {
    EXPECT_EQ(admin::formatJoinedAt(QString::fromUtf8(row.joined)), QString::fromUtf8(row.shown)) << row.joined;
  }
  // Initials come from the first and the last word, as the Arabic name shows: the alef is taken
  // from its third word, not the ain of its second. Extra spaces don't count as words, a single
  // word gives one letter, a blank name gives a question mark, and a combining accent stays with
  // its base letter.
  const struct {
    QString name;
    QString initials;
  } names[] = {
      {QStringLiteral("  north   side shop "), QStringLiteral("NS")},
      {QStringLiteral("e\u0301lan"), QStringLiteral("E\u0301").normalized(QString::NormalizationForm_C)},
      {QStringLiteral("delta"), QStringLiteral("D")},
      {QStringLiteral("  "), QStringLiteral("?")},
      {QStringLiteral("منى عبد الله"), QStringLiteral("ما")},
  };
  for (const auto& row : names) {
    // Normalizing the result lets a composed and a decomposed accent compare equal, so the test
    // fixes the letter and not its encoding.
    EXPECT_EQ(admin::customerInitials(row.name).normalized(QString::NormalizationForm_C), row.initials) << row.name.toStdString();
  }
}

// The empty join time is deliberate input for tests that don't care about it; the join time test
// overwrites that field.
Json customerRowJson(const char* id, const char* name) {
  return Json{{"id", id}, {"name", name}, {"email", "a@b.test"}, {"orders", 3}, {"spent", "EGP 10.00"}, {"joinedAt", ""}};
}

class AdminCustomersTest : public ::testing::Test {
protected:
  // The service gets the manual clock, so delayed answers wait for a test to advance it. The two
  // default rows differ in their ids: "C-42" holds digits that a delete can send, while "NONE"
  // holds none.
  AdminCustomersTest() : m_navigator(QStringLiteral("/admin/customer")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/admin/customers"),
                 FakeResponse::json(200, Json{{"customers", Json::array({customerRowJson("C-42", "Mona"), customerRowJson("NONE", "")})},
                                              {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 30}, {"total", 2}}}}));
  }
  // Order matters: an open dialog is rejected first, then the window goes, and the queued events
  // run while the service, client and clock still exist.
  ~AdminCustomersTest() override {
    if (QDialog* dialog = customersDialog()) dialog->reject();
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // The screens receive bare pointers to the fixture's client and clock, so they must be gone
  // before those members are.
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    return deps;
  }
  // Fills the window with the screen. Zero margins make the screen exactly as wide as the window,
  // which the tests of the width limits depend on. A widget takes one layout, so this is called
  // once for a window.
  template <typename Screen>
  Screen* show(Screen* screen, int width) {
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  // Replacing the window destroys the screen it held, so a pointer from an earlier call must not
  // be used after a new one. On return a delete button is visible, meaning that rows have arrived.
  AdminCustomersScreen* openList(int width = 1280) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* screen = show(new AdminCustomersScreen(deps(), m_window.get()), width);
    // The lambda gives the waiting macro a void function to leave when the wait fails, since this
    // helper itself returns a pointer.
    [&] { QTRY_VERIFY(!buttons("adminCustomerDelete").isEmpty()); }();
    return screen;
  }
  // The id stands for the one in the route and may differ from the id in the answer. Like the list
  // helper, this replaces the window and with it any earlier screen.
  AdminCustomerInfoScreen* openCustomer(const QString& id, int width = 1280) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* screen = show(new AdminCustomerInfoScreen(id, deps(), m_window.get()), width);
    [&] { QTRY_VERIFY(screen->load() == AdminCustomerInfoScreen::Load::ready); }();
    return screen;
  }
  int listRequests() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/customers")).size()); }
  // Hidden buttons are left out, so an index counts what the user can see. The tests use 0 for the
  // first row and 1 for the second.
  QList<QAbstractButton*> buttons(const char* name) const {
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
      if (button->isVisible()) found << button;
    }
    return found;
  }
  // Gathers requests other than GET as "METHOD path", in recorded order, so an empty list proves
  // that nothing was changed on the service.
  QStringList writes() const {
    QStringList sent;
    for (const test::RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    }
    return sent;
  }
  // Gives an empty string while no snack bar is shown, which lets a test poll it until the message
  // appears.
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }
  // Waits first, because the dialog may open after the click that asks for it; a failed wait
  // returns before the null dialog would be used.
  void confirmDialog() {
    QTRY_VERIFY(customersDialog() != nullptr);
    QTest::mouseClick(customersDialog()->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk")), Qt::LeftButton);
  }

  // Members are destroyed in reverse order, so the clock and service, declared first, outlive the
  // client and window that use them.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminCustomersTest, TheListFollowsTheWindowAndSearchesOnceAfterAQuarterSecond) {
  // 899 and 900 lie on either side of the limit where cards give way to the table.
  AdminCustomersScreen* narrow = openList(899);
  EXPECT_EQ(narrow->effectiveViewMode(), admin::AdminCollectionViewMode::cards);
  EXPECT_FALSE(narrow->toggleUnderSearch());
  AdminCustomersScreen* wide = openList(900);
  EXPECT_EQ(wide->effectiveViewMode(), admin::AdminCollectionViewMode::table);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/customers")).last().queryValue(QStringLiteral("per_page")),
            QStringLiteral("30"));
  AdminCustomersScreen* phone = openList(600);
  EXPECT_TRUE(phone->toggleUnderSearch());

  // Clearing the record makes the next opening's own load request number one in the counts below.
  m_service.clearRequests();
  AdminCustomersScreen* screen = openList();
  auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("adminCustomersSearch"));
  auto* clear = m_window->findChild<QWidget*>(QStringLiteral("adminCustomersSearchClear"));
  // The text is emptied 200 ms after typing, before the 250 ms delay ends. When the delay has
  // passed, the field matches the search already applied, so no request goes out.
  QTest::keyClicks(field, QStringLiteral("abc"));
  m_clock.advance(200ms);
  field->clear();
  m_clock.advance(300ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests(), 1) << "back to the applied text within the delay";
  QTest::keyClicks(field, QStringLiteral(" mona "));
  // The clear button follows the applied search, not the typed text, so it stays hidden until the
  // delay has run.
  EXPECT_FALSE(clear->isVisible());
  m_clock.advance(250ms);
  QTRY_COMPARE(listRequests(), 2);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/customers")).last().queryValue(QStringLiteral("search")),
            QStringLiteral("mona"));
  // The key carries the view and the trimmed search: 1280 is above the table limit, and " mona "
  // was applied as "mona".
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("customers_table_mona_0"));
  EXPECT_TRUE(clear->isVisible());
}

// A customer's join time stands under its date at the page's reading start, its "ص" after its
// figures: at the left on an English page, at the right on an Arabic one.
TEST_F(AdminCustomersTest, TheJoinTimeStartsUnderItsDateWhereThePageReads) {
  Json row = customerRowJson("C-42", "Mona");
  // Cairo is two hours ahead in December, so 06:15 UTC must show as 08:15 in the morning.
  row["joinedAt"] = "2026-12-28T06:15:00Z";
  m_service.on("GET", QStringLiteral("/api/admin/customers"),
               FakeResponse::json(200, Json{{"customers", Json::array({row})},
                                            {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 30}, {"total", 1}}}}));
  const QString morning = QString::fromUtf8("ص");
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // A shared pointer runs its deleter even when it holds null, so the direction is put back at
    // the end of each pass, also when an assertion leaves the test early.
    const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
    m_window = std::make_unique<QWidget>();
    m_window->setLocale(arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English));
    m_window->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    show(new AdminCustomersScreen(deps(), m_window.get()), 1280);
    QLabel* time = nullptr;
    // The label is looked up again on every try, since it exists only once the rows have been
    // built.
    QTRY_VERIFY((time = m_window->findChild<QLabel*>(QStringLiteral("adminCustomerJoinedTime"))) != nullptr && time->isVisible());
    QLabel* day = m_window->findChild<QLabel*>(QStringLiteral("adminCustomerJoinedDate"));
    ASSERT_NE(day, nullptr);
    QCoreApplication::processEvents();
    // The expected strings list what is painted from left to right, so the Arabic one begins with
    // the suffix: read from the right, it still follows the figures.
    EXPECT_EQ(test::seenFromLeft(time).toStdString(), (arabic ? morning + " 08:15" : "08:15 " + morning).toStdString());
    EXPECT_EQ(test::drawnAtLeft(time), !arabic);
    EXPECT_EQ(test::drawnAtLeft(day), !arabic);
  }
}

TEST_F(AdminCustomersTest, DeleteAsksThenSendsTheDigitsAndReloadsOrReportsTheFailure) {
  openList();
  QTest::mouseClick(buttons("adminCustomerDelete")[0], Qt::LeftButton);
  QTRY_VERIFY(customersDialog() != nullptr);
  // Rejecting the dialog must leave the service untouched; the same row is then deleted for real.
  customersDialog()->reject();
  QCoreApplication::processEvents();
  EXPECT_TRUE(writes().isEmpty());

  // The answer is held for one second of the manual clock, which keeps the request pending long
  // enough to see the button disabled.
  m_service.on("DELETE", QStringLiteral("/api/admin/customers/42"), FakeResponse::json(200, Json::object()).withDelay(1s));
  QTest::mouseClick(buttons("adminCustomerDelete")[0], Qt::LeftButton);
  confirmDialog();
  QTRY_COMPARE(writes(), QStringList{"DELETE /api/admin/customers/42"});
  EXPECT_FALSE(buttons("adminCustomerDelete")[0]->isEnabled()) << "busy until the answer";
  m_clock.advance(1s);
  // The first request came from opening the list, the second from the reload after the delete.
  QTRY_COMPARE(listRequests(), 2);

  m_service.on("DELETE", QStringLiteral("/api/admin/customers/42"), FakeResponse::json(422, Json{{"message", "Customer has open orders"}}));
  // Waits until the reloaded rows are back before clicking again; the fake list still serves both
  // customers.
  QTRY_VERIFY(buttons("adminCustomerDelete").size() == 2);
  QTest::mouseClick(buttons("adminCustomerDelete")[0], Qt::LeftButton);
  confirmDialog();
  QTRY_COMPARE(snack(), QStringLiteral("Customer has open orders"));
  EXPECT_EQ(writes(), (QStringList{"DELETE /api/admin/customers/42", "DELETE /api/admin/customers/42"}));
  EXPECT_EQ(listRequests(), 2) << "a failure reloads nothing";
}

TEST_F(AdminCustomersTest, DeletingARowWhoseIdHoldsNoDigitsIsRefusedAndSendsNothing) {
  // Any delete would succeed here, so the refusal must come from the screen and not from the
  // service.
  m_service.on("DELETE", QStringLiteral("/api/admin/customers/*"), FakeResponse::json(200, Json::object()));
  openList();
  QTRY_VERIFY(buttons("adminCustomerDelete").size() == 2);
  QTest::mouseClick(buttons("adminCustomerDelete")[1], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(customersDialog(), nullptr) << "nothing to confirm";
  EXPECT_EQ(snack(), QStringLiteral("Unexpected error"));
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_EQ(listRequests(), 1);
}

// The id is "C-0042" whatever route was asked for, which lets a test tell the route's id from the
// answer's. The argument decides which label the free delivery button carries.
Json customerDetails(std::int64_t freeDeliveries) {
  return Json{{"customer",
               {{"id", "C-0042"}, {"name", "Mona"}, {"email", "mona@b.test"}, {"totalOrders", 2}, {"totalSpent", "EGP 90.00"},
                {"freeDeliveryOrdersRemaining", freeDeliveries}, {"points_balance", 120}}},
              {"orders", Json::array({Json{{"id", "#77"}, {"status", "pending"}, {"items", 3}, {"total", "EGP 50.00"}},
                                      Json{{"id", "78"}, {"status", "delivered"}, {"items", 1}, {"total", "EGP 40.00"}}})}};
}

TEST_F(AdminCustomersTest, PointsGoToTheIdsDigitsAndFreeDeliveryToTheIdAsItStands) {
  // The exact route keeps serving the details for the first load and the reload, while the
  // wildcard answers the writes.
  m_service.on("GET", QStringLiteral("/api/admin/customers/C-0042"), FakeResponse::json(200, customerDetails(2)));
  m_service.on("*", QStringLiteral("/api/admin/customers/*"), FakeResponse::json(200, Json{{"message", "OK"}}));
  AdminCustomerInfoScreen* screen = openCustomer(QStringLiteral("C-0042"));
  EXPECT_EQ(screen->details()->customer.rewardPoints, 120);

  QTest::mouseClick(buttons("adminCustomerAddPoints")[0], Qt::LeftButton);
  QTRY_VERIFY(customersDialog() != nullptr);
  QDialog* dialog = customersDialog();
  auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("adminCustomerPointsAmount"));
  auto* add = dialog->findChild<QPushButton*>(QStringLiteral("adminCustomerPointsAdd"));
  amount->clear();
  QTest::keyClicks(amount, QStringLiteral("abc"));
  // Letters don't make an amount, so adding stays disabled until the preset button fills in 250.
  EXPECT_FALSE(add->isEnabled());
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminCustomerPoints_250")), Qt::LeftButton);
  EXPECT_EQ(amount->text(), QStringLiteral("250"));
  ASSERT_TRUE(add->isEnabled());
  QTest::mouseClick(add, Qt::LeftButton);
  // The prefix is dropped but the leading zeros stay: "C-0042" becomes "0042" here, whereas a
  // delete sends 42.
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/customers/0042/points"});
  EXPECT_EQ(m_service.requests().last().json(), (Json{{"points", 250}, {"direction", "credit"}})) << "a blank reason is left out";
  QTRY_COMPARE(snack(), QStringLiteral("Successfully added 250 points."));
  // Adding points loads the customer again. The free delivery step waits for that load to finish,
  // so that it clicks a button of the settled page.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/customers/C-0042")).size(), qsizetype(2));
  QTRY_VERIFY(screen->load() == AdminCustomerInfoScreen::Load::ready);

  // Two free deliveries remain, so the button offers removal and the request sends enabled as
  // false.
  ASSERT_EQ(buttons("adminCustomerFreeDelivery")[0]->text(), QStringLiteral("Remove free delivery"));
  QTest::mouseClick(buttons("adminCustomerFreeDelivery")[0], Qt::LeftButton);
  QTRY_VERIFY(customersDialog() != nullptr);
  EXPECT_EQ(customersDialog()->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk"))->text(), QStringLiteral("Remove"));
  confirmDialog();
  QTRY_COMPARE(writes().size(), 2);
  EXPECT_EQ(writes().last(), QStringLiteral("POST /api/admin/customers/C-0042/free-delivery"));
  EXPECT_EQ(m_service.requests().last().json(), (Json{{"enabled", false}}));
}

TEST_F(AdminCustomersTest, DeleteNeedsDigitsInTheRouteIdAndLeavesThePageOnSuccess) {
  // The answer holds "C-0042" while the route holds just "C". The refusal therefore shows that the
  // digits are taken from the route.
  m_service.on("GET", QStringLiteral("/api/admin/customers/C"), FakeResponse::json(200, customerDetails(0)));
  openCustomer(QStringLiteral("C"));
  QTest::mouseClick(buttons("adminCustomerDelete")[0], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(customersDialog(), nullptr);
  EXPECT_EQ(snack(), QStringLiteral("Unexpected error"));
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_EQ(buttons("adminCustomerFreeDelivery")[0]->text(), QStringLiteral("Make next delivery free"));

  m_service.on("GET", QStringLiteral("/api/admin/customers/C-0042"), FakeResponse::json(200, customerDetails(0)));
  m_service.on("DELETE", QStringLiteral("/api/admin/customers/42"), FakeResponse::json(200, Json::object()));
  // The navigator must have a page to go back to for the single pop expected after the delete.
  m_navigator.poppable = true;
  openCustomer(QStringLiteral("C-0042"));
  QTest::mouseClick(buttons("adminCustomerDelete")[0], Qt::LeftButton);
  confirmDialog();
  QTRY_COMPARE(m_navigator.pops, 1);
  // "C-0042" is sent as 42, without its leading zeros, and the refused attempt above added no
  // write of its own.
  EXPECT_EQ(writes(), QStringList{"DELETE /api/admin/customers/42"});
}

}  // namespace
}  // namespace kivo
