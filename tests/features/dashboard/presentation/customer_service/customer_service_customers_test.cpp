/*
 * Drives the customer list and one customer's account page as real widgets against a scripted
 * service. Each fixture's constructor registers the service's answers before a page exists; a test
 * then places the page, waits for it to load, acts on widgets found by object name, and checks the
 * shown texts, the recorded requests and the pushed routes. The account fixture's answers read its
 * members when a request arrives, so changing those members between two loads changes what the
 * next load shows. An answer held back with a delay is released by advancing the manual clock.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_customer_info_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_customers_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/responsive_columns_layout.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_table.h"
#include "features/dashboard/presentation/customer_service/customer_service_page_test_support.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// ---- The list ------------------------------------------------------------------------------------

Json csCustomerRow(const char* id, const char* name, const char* email) {
  // The amount spent is a text with its grouping comma, not a number, so a card that reads "EGP
  // 1,200.5" shows that the text was passed on as sent and not reformatted to two decimals.
  return Json{{"id", id}, {"name", name}, {"email", email}, {"orders", 3}, {"spent", "1,200.5"}, {"joinedAt", "2026-01-04"}};
}

// Serves one fixed page of four customers to the list screen. The rows are chosen for the search:
// the id 12 is also part of 112, one e-mail is partly in capitals, and the first row has neither a
// usable name nor an e-mail.
class CsCustomersListTest : public test::CsPageTest {
protected:
  CsCustomersListTest() {
    // The answer ignores the request, so every load returns the same four rows. When fewer cards
    // show after a search, the screen itself must have filtered them.
    service.on("GET", "/api/customer-service/customers", [](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"customers", Json::array({csCustomerRow("12", "  ", ""), csCustomerRow("112", "Ali Hassan", "ali@demo.kivo"),
                                                                      csCustomerRow("7", "Mona Adel", "MONA@demo.kivo"),
                                                                      csCustomerRow("30", "Omar", "omar@demo.kivo")})},
                                          {"pagination", {{"current_page", 1}, {"last_page", 3}, {"total", 27}}}});
    });
  }

  // Returns once all four cards are up, so a test may index the cards straight afterwards.
  void open(bool arabic = false) {
    screen = placePage<CustomerServiceCustomersScreen>(QStringLiteral("/customer-service/customers"), arabic, QSize(1100, 1200),
                                                       [](CustomerServiceScreenDeps deps, QWidget* parent) {
                                                         return new CustomerServiceCustomersScreen(std::move(deps), parent);
                                                       });
    QTRY_COMPARE(ids().size(), 4);
  }
  // Collects the ids from the visible cards in the order they are found. Comparisons against this
  // list therefore check the order of the cards as well as which ones remain.
  QStringList ids() const {
    QStringList shownIds;
    for (auto* card : allShown<customer_service::CsTapCard>("csCustomerCard")) {
      shownIds << card->findChild<QLabel*>(QStringLiteral("csCustomerIdValue"))->text();
    }
    return shownIds;
  }
  // value() gives a null pointer for an index past the end, where the subscript operator would
  // read outside the list.
  customer_service::CsTapCard* card(int index) const { return allShown<customer_service::CsTapCard>("csCustomerCard").value(index); }
  // Gives an empty text when no summary is visible, so a missing pager fails a comparison instead
  // of dereferencing null.
  QString pager() const {
    QLabel* summary = shown<QLabel>("csPagerSummary");
    return summary ? summary->text() : QString();
  }

  CustomerServiceCustomersScreen* screen = nullptr;
};

// Checks the facts on a card and what a tap hands over: the route with the customer's id, and the
// row itself as the extra, so the next page can have the name before its own load.
TEST_F(CsCustomersListTest, CardsShowTheirFactsAndOpenTheCustomerWithItsRow) {
  open(true);
  // The first row's name is two spaces, which counts as no name, so its title falls back to the
  // id.
  customer_service::CsTapCard* blank = card(0);
  // The fallback title is English in both languages; a card without e-mail has no e-mail line.
  EXPECT_EQ(blank->findChild<QLabel*>("csCustomerTitle")->text(), QStringLiteral("Customer #12"));
  // A null result means the line was never built for this card; a line that was only hidden would
  // still be found.
  EXPECT_EQ(blank->findChild<QWidget*>("csCustomerEmail"), nullptr);
  EXPECT_EQ(blank->findChild<QLabel*>("csCustomerSpentValue")->text(), QStringLiteral("EGP 1,200.5"));
  EXPECT_EQ(blank->findChild<QLabel*>("csCustomerOrdersValue")->text(), QStringLiteral("3"));
  EXPECT_EQ(card(1)->findChild<QLabel*>("csCustomerTitle")->text(), QStringLiteral("Ali Hassan"));
  EXPECT_EQ(card(1)->findChild<QLabel*>("csCustomerEmailText")->text(), QStringLiteral("ali@demo.kivo"));
  QTest::mouseClick(card(1), Qt::LeftButton);
  ASSERT_EQ(navigator.pushed, QStringList{"/customer-service/customers/112"});
  // The pointer form of any_cast gives null when the extra holds another type, where the reference
  // form would throw. The assertion after it turns that into a plain test failure.
  const auto* row = std::any_cast<CustomerServiceCustomerRow>(&navigator.pushExtras.first());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, QStringLiteral("Ali Hassan"));
}

// Runs several searches in a row on one page, each replacing the one before. The pager has to keep
// the service's totals throughout, because the filter covers only the rows of the loaded page.
TEST_F(CsCustomersListTest, TheSearchNarrowsTheShownPageAndLeavesThePagerAsTheServiceSentIt) {
  open();
  const QString before = pager();
  EXPECT_EQ(before, QStringLiteral("Page 1 of 3 — 27 items"));
  struct Case {
    const char* search;
    QStringList ids;
  };
  const Case cases[] = {
      {"12", {"12", "112"}},
      {"  mona@DEMO ", {"7"}},
      {"7 mon", {"7"}},  // across the id and the name
      {"nobody", {}},
      {"   ", {"12", "112", "7", "30"}},
  };
  for (const Case& c : cases) {
    screen->searchBox()->setText(QString::fromUtf8(c.search));
    // Polled, because the cards need not be rebuilt by the time setText returns.
    QTRY_COMPARE(ids(), c.ids);
    EXPECT_EQ(pager(), before) << c.search;
  }
  // The service takes no search term: every load asks for a page alone.
  for (const test::RecordedRequest& request : service.requestsTo("GET", "/api/customer-service/customers")) {
    EXPECT_FALSE(request.queryValue("q").has_value());
    EXPECT_EQ(request.queryValue("per_page"), std::optional<QString>("10"));
  }
}

// ---- The account page ----------------------------------------------------------------------------

Json csCustomerDetails(bool blocked, const char* phone, Json wallet, Json orders) {
  // Builds the account answer with the parts that tests vary as parameters. The wallet is taken as
  // Json so that a test can send an object with a balance or an empty one, and the orders so that
  // the list can be empty.
  return Json{{"customer",
               {{"id", "2003"},
                {"name", "Omar Khaled"},
                {"email", "omar@demo.kivo"},
                {"phone", phone},
                {"city", "Menouf"},
                {"address", "7 Station Sq."},
                {"totalOrders", 4},
                {"totalSpent", "980.00"},
                {"joinedAt", "2026-02-01"},
                {"isBlocked", blocked},
                {"wallet", wallet}}},
              {"orders", orders}};
}

// Serves customer 2003, blocked at first, and accepts the four actions of the account page. The
// page's data and the actions' answer are members, so a test sets them and then lets the page send
// its next request.
class CsCustomerInfoTest : public test::CsPageTest {
protected:
  CsCustomerInfoTest() {
    // The order's id carries blanks and a hash on purpose: " #1042 " has to become 1042 in the
    // route that opens it. The balance 120.6 has a fraction so that its rounding can be seen.
    details = csCustomerDetails(true, "01001234567", Json{{"balance", 120.6}},
                                Json::array({Json{{"id", " #1042 "}, {"date", "2026-12-01"}, {"total", "245.50"}, {"items", 3}, {"status", "Delivered"}}}));
    // The lambda captures the fixture and reads the details for each request. An action sent to
    // this service changes nothing by itself; a test must edit the details to make a reload look
    // different.
    service.on("GET", "/api/customer-service/customers/2003", [this](const test::RecordedRequest&) { return FakeResponse::json(200, details); });
    // The four actions share one answer, so a test that sets it must do so before it triggers the
    // action it is meant for.
    for (const char* action : {"block", "unblock", "reset-password", "update-phone"}) {
      service.on("POST", QStringLiteral("/api/customer-service/customers/2003/") + QString::fromLatin1(action),
                 [this](const test::RecordedRequest&) { return actionAnswer; });
    }
  }

  // Places the page without waiting for its load, for a test that expects the load to fail. Other
  // tests use open(), which waits for the shown state.
  void place(bool arabic = false, QSize size = QSize(1200, 1200)) {
    screen = placePage<CustomerServiceCustomerInfoScreen>(QStringLiteral("/customer-service/customers/2003"), arabic, size,
                                                          [](CustomerServiceScreenDeps deps, QWidget* parent) {
                                                            return new CustomerServiceCustomerInfoScreen(QStringLiteral("2003"), std::move(deps), parent);
                                                          });
  }
  void open(bool arabic = false) {
    place(arabic);
    QTRY_VERIFY(screen->loadState() == CustomerServiceCustomerInfoScreen::LoadState::shown);
  }
  QString value(const QString& label) const { return keyValue(label); }
  // Counts the posts to one action's exact path since the service started, so a count of zero
  // after a cancelled dialog means that action was never sent in this test.
  int posts(const char* action) const {
    return int(service.requestsTo("POST", QStringLiteral("/api/customer-service/customers/2003/") + QString::fromLatin1(action)).size());
  }
  // Counts the page's loads, the first one included: 2 means that it has reloaded once.
  int loads() const { return int(service.requestsTo("GET", "/api/customer-service/customers/2003").size()); }

  CustomerServiceCustomerInfoScreen* screen = nullptr;
  Json details;
  FakeResponse actionAnswer = FakeResponse::json(200, Json{{"ok", true}});
};

// Follows the block button through a cancelled question, a confirmed unblock with its reload, and
// a confirmed block. The page is opened in Arabic to show that its own texts are translated while
// the questions stay English.
TEST_F(CsCustomerInfoTest, ABlockedCustomerIsUnblockedAfterTheEnglishQuestionAndThePageReloads) {
  open(true);
  EXPECT_EQ(value(QStringLiteral("محظور")), QStringLiteral("نعم"));
  // The balance of 120.6 is shown rounded to whole pounds, 121.
  EXPECT_EQ(value(QStringLiteral("المحفظة")), QStringLiteral("EGP 121"));
  EXPECT_EQ(shown<QPushButton>("csCustomerBlock")->text(), QStringLiteral("إلغاء الحظر"));

  // Cancel sends nothing.
  shown<QPushButton>("csCustomerBlock")->click();
  // The dialog is polled for, here and after each click that opens one, since it need not be up
  // when click() returns.
  QTRY_VERIFY(shownDialog("kivoConfirmDialog") != nullptr);
  QDialog* dialog = shownDialog("kivoConfirmDialog");
  EXPECT_EQ(dialog->findChild<QLabel*>("kivoConfirmMessage")->text(), QStringLiteral("Unblock this customer?"));
  dialog->findChild<QPushButton*>("kivoConfirmCancel")->click();
  QTRY_VERIFY(shownDialog("kivoConfirmDialog") == nullptr);
  EXPECT_EQ(posts("unblock"), 0);

  // Edited before the confirmation, because the reload after the unblock reads these details.
  // Without it the reloaded page would still show a blocked customer with a wallet.
  details["customer"]["isBlocked"] = false;
  details["customer"]["wallet"] = Json::object();
  shown<QPushButton>("csCustomerBlock")->click();
  QTRY_VERIFY(shownDialog("kivoConfirmDialog") != nullptr);
  shownDialog("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmOk")->click();
  QTRY_COMPARE(loads(), 2);
  // The count rises when the service receives the request, before the page has applied the answer,
  // so the shown state has to be awaited as well.
  QTRY_VERIFY(screen->loadState() == CustomerServiceCustomerInfoScreen::LoadState::shown);
  EXPECT_EQ(posts("unblock"), 1);
  EXPECT_EQ(shown<QPushButton>("csCustomerBlock")->text(), QStringLiteral("حظر"));
  EXPECT_EQ(value(QStringLiteral("محظور")), QStringLiteral("لا"));
  EXPECT_EQ(value(QStringLiteral("المحفظة")), QStringLiteral("<none>"));  // an empty wallet object
  // An unblock that succeeds raises no message; the changed button and row are the only sign of
  // it.
  EXPECT_EQ(snack(), QString());

  // A block is always permanent.
  shown<QPushButton>("csCustomerBlock")->click();
  QTRY_VERIFY(shownDialog("kivoConfirmDialog") != nullptr);
  EXPECT_EQ(shownDialog("kivoConfirmDialog")->findChild<QLabel*>("kivoConfirmMessage")->text(), QStringLiteral("Block this customer?"));
  shownDialog("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmOk")->click();
  QTRY_COMPARE(posts("block"), 1);
  // The whole body is compared, so a further field beside "permanent" would fail the test too.
  EXPECT_EQ(service.requestsTo("POST", "/api/customer-service/customers/2003/block").last().json(), Json({{"permanent", true}}));
}

// Sends a password through the prompt three times: one of blanks only, one with blanks around it,
// and one that the service refuses.
TEST_F(CsCustomerInfoTest, APasswordGoesExactlyAsTypedAndOneOfBlanksSendsNothing) {
  open();
  // Opens the prompt, types, saves and waits until the dialog is gone, so that one call cannot
  // pick up the dialog of the call before it.
  const auto typePassword = [this](const char* text) {
    shown<QPushButton>("csCustomerResetPassword")->click();
    QTRY_VERIFY(shownDialog("kivoPromptDialog") != nullptr);
    QDialog* dialog = shownDialog("kivoPromptDialog");
    auto* field = dialog->findChild<QLineEdit*>("kivoPromptField");
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    field->setText(QString::fromLatin1(text));
    dialog->findChild<QPushButton*>("kivoPromptSave")->click();
    QTRY_VERIFY(shownDialog("kivoPromptDialog") == nullptr);
  };
  typePassword("    ");
  // Gives a request that was sent by mistake the chance to go out before the count is taken.
  QCoreApplication::processEvents();
  EXPECT_EQ(posts("reset-password"), 0);
  typePassword(" pw12 ");
  QTRY_COMPARE(snack(), QStringLiteral("Saved."));
  EXPECT_EQ(service.requestsTo("POST", "/api/customer-service/customers/2003/reset-password").last().json(), Json({{"password", " pw12 "}}));
  EXPECT_EQ(loads(), 1);  // a new password changes nothing shown

  actionAnswer = FakeResponse::json(422, Json{{"message", "The password must be at least 8 characters."}});
  // Gives the "Saved." message four seconds on the manual clock before the refused password brings
  // a message of its own.
  clock.advance(std::chrono::seconds(4));
  typePassword("short");
  QTRY_COMPARE(snack(), QStringLiteral("The password must be at least 8 characters."));
  // A refused action has to clear the busy state as well, or the page's actions would stay locked.
  EXPECT_FALSE(screen->isBusy());
}

// Here "N/A" stands for a customer without a number: the prompt starts empty instead of offering
// those letters for editing, and saving the empty field sends null, not an empty text.
TEST_F(CsCustomerInfoTest, APhoneOfNAOpensEmptyAndABlankOneGoesAsNullThenThePageReloads) {
  // Set before the page opens, because its first load reads it.
  details["customer"]["phone"] = "N/A";
  open();
  shown<QPushButton>("csCustomerEditPhone")->click();
  QTRY_VERIFY(shownDialog("kivoPromptDialog") != nullptr);
  QDialog* dialog = shownDialog("kivoPromptDialog");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("kivoPromptField")->text(), QString());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("kivoPromptField")->placeholderText(), QStringLiteral("010xxxxxxxx"));
  dialog->findChild<QPushButton*>("kivoPromptSave")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Saved."));
  EXPECT_EQ(service.requestsTo("POST", "/api/customer-service/customers/2003/update-phone").last().json(), Json({{"phone", nullptr}}));
  // Unlike a new password, a new phone number is shown on the page, so saving it loads the
  // customer again.
  QTRY_COMPARE(loads(), 2);

  // A dismissed dialog sends nothing.
  QTRY_VERIFY(shown<QPushButton>("csCustomerEditPhone") != nullptr);
  shown<QPushButton>("csCustomerEditPhone")->click();
  QTRY_VERIFY(shownDialog("kivoPromptDialog") != nullptr);
  QTest::keyClick(shownDialog("kivoPromptDialog"), Qt::Key_Escape);
  QTRY_VERIFY(shownDialog("kivoPromptDialog") == nullptr);
  // Still the one post from the save above.
  EXPECT_EQ(posts("update-phone"), 1);
}

// Holds an action's answer back so that the page can be examined while the request runs.
TEST_F(CsCustomerInfoTest, TheActionsAreExclusiveWhileARequestRuns) {
  open();
  actionAnswer = FakeResponse::json(200, Json{{"ok", true}}).withDelay(std::chrono::seconds(1));
  // Only the service's data changes here. The page still shows the blocked customer it loaded, so
  // the click below unblocks, and the reload then finds the customer unblocked.
  details["customer"]["isBlocked"] = false;
  shown<QPushButton>("csCustomerBlock")->click();
  QTRY_VERIFY(shownDialog("kivoConfirmDialog") != nullptr);
  shownDialog("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmOk")->click();
  QTRY_COMPARE(posts("unblock"), 1);  // received, its answer held for a second
  EXPECT_TRUE(screen->isBusy());
  for (const char* name : {"csCustomerBlock", "csCustomerEditPhone", "csCustomerResetPassword"}) {
    EXPECT_FALSE(shown<QPushButton>(name)->isEnabled()) << name;
  }
  // Releases the held answer; the reload follows it.
  clock.advance(std::chrono::seconds(1));
  QTRY_COMPARE(loads(), 2);
  // The null test comes first because the button may be missing while the page reloads.
  QTRY_VERIFY(shown<QPushButton>("csCustomerBlock") != nullptr && shown<QPushButton>("csCustomerBlock")->isEnabled());
}

// Covers both ways to open an order, the view button and a tap on its cell, then the width at
// which the cards go from one column to two, then the empty list.
TEST_F(CsCustomerInfoTest, OrdersOpenWithoutTheirHashAndTheDetailCardsStackBelow860) {
  open();
  auto* view = shown<QPushButton>("csCustomerOrderView");
  ASSERT_NE(view, nullptr);
  view->click();
  EXPECT_EQ(navigator.pushed, QStringList{"/customer-service/orders/1042"});
  QTest::mouseClick(shown<customer_service::CsTapCard>("csCustomerOrderCell"), Qt::LeftButton);
  EXPECT_EQ(navigator.pushed.size(), 2);

  auto* layout = dynamic_cast<ResponsiveColumnsLayout*>(shown("csCustomerDetailsArea")->layout());
  ASSERT_NE(layout, nullptr);
  // The layout is asked for its column count directly, so both sides of the limit are tested
  // without resizing the window: 859 gives one column, 860 gives two.
  EXPECT_EQ(layout->columnsAt(859), 1);
  EXPECT_EQ(layout->columnsAt(860), 2);
  EXPECT_EQ(shown("csCustomerOverviewCard")->width(), 340);

  details["orders"] = Json::array();
  shown<QAbstractButton>("csCustomerOrdersRefresh")->click();
  QTRY_VERIFY(shown<QLabel>("csCustomerNoOrders") != nullptr);
  EXPECT_EQ(shown<QLabel>("csCustomerNoOrders")->text(), QStringLiteral("No orders found."));
}

// The orders table tints its whole heading row, from its top past its headings' text, not a strip
// above them, and leaves the orders' rows plain; in both directions.
TEST_F(CsCustomerInfoTest, TheOrdersTableTintsItsWholeHeadingRow) {
  // A second order is needed because its row serves as the reference for an untinted one.
  details["orders"].push_back(Json{{"id", "#1067"}, {"date", "2026-12-02"}, {"total", "570.00"}, {"items", 5}, {"status", "Delivered"}});
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "ar" : "en");
    // The second round needs a fresh page in the other direction, so the first page is closed
    // before open() places the next.
    if (page) closePage();
    open(arabic);
    auto* table = shown<staff::AdminDataTable>("csCustomerOrdersTable");
    ASSERT_NE(table, nullptr);
    auto* grid = table->findChild<QWidget*>(QStringLiteral("adminDataTableGrid"));
    QLabel* heading = table->headingAt(0);
    QWidget* first = table->cellAt(0, 0);
    QWidget* second = table->cellAt(1, 0);
    ASSERT_TRUE(grid && heading && first && second);
    // The check works on the drawn pixels, since the tint's extent cannot be read from the
    // widgets' geometry.
    const QImage drawn = grid->grab().toImage();
    const int side = 4;  // in the table's side margin, clear of every cell
    // Maps the middle of a cell into the grid's coordinates, which are those of the grabbed image.
    const auto middleOf = [grid](QWidget* cell) { return cell->mapTo(grid, QPoint(0, cell->height() / 2)).y(); };
    const QRgb plain = drawn.pixel(side, middleOf(second));
    EXPECT_EQ(drawn.pixel(side, middleOf(first)), plain) << "the first order's row is tinted";
    const int top = heading->mapTo(grid, QPoint()).y();
    QList<int> plainHeading;
    // Walks down one pixel column from the grid's top to the bottom of the heading's text and
    // collects each row that has the plain colour. Even one such row means that the tint leaves a
    // gap, and the first and last of them are named in the failure.
    for (int y = 0; y <= top + heading->height(); ++y) {
      if (drawn.pixel(side, y) == plain) plainHeading << y;
    }
    EXPECT_TRUE(plainHeading.isEmpty()) << "the heading row is plain from " << plainHeading.value(0) << " to " << plainHeading.value(plainHeading.size() - 1)
                                        << " (its text " << top << ".." << top + heading->height() << ")";
  }
}

// The page keeps the service's own message to itself: it shows a fixed text and a retry button,
// and the retry loads the customer.
TEST_F(CsCustomerInfoTest, AFailedLoadShowsFailedWithRetry) {
  // Replaces the constructor's answer with two in order: the first load fails and the retry
  // succeeds.
  service.onSequence("GET", "/api/customer-service/customers/2003",
                     {FakeResponse::json(500, Json{{"message", "Database down"}}), FakeResponse::json(200, details)});
  // open() would wait for the shown state, which the first answer never brings.
  place(false, QSize(900, 900));
  QTRY_VERIFY(screen->loadState() == CustomerServiceCustomerInfoScreen::LoadState::failed);
  EXPECT_EQ(shown<QLabel>("csFailedText")->text(), QStringLiteral("Failed"));
  for (QLabel* label : screen->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains(QStringLiteral("Database")));
  shown<QPushButton>("csCustomerRetry")->click();
  QTRY_VERIFY(screen->loadState() == CustomerServiceCustomerInfoScreen::LoadState::shown);
}

}  // namespace
}  // namespace kivo
