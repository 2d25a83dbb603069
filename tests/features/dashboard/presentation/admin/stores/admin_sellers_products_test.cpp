// The administrators' seller, product and ratings pages: what the seller detail sends and keeps,
// an application id without digits, the product editor's checks, the product page's route id, the
// product list's bulk hide, the ride sheet's lines, the captain ratings' reply and late answers,
// and the ratings screen's star filter, over the fake service.

#include "features/dashboard/presentation/screens/admin/approvals/admin_seller_application_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_captain_ratings_section.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_product_info_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_product_rules.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_products_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ride_review_sheet.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_info_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_rules.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Looks through the widgets of the whole application, not just the test's window, because a dialog
// is a window of its own. Hidden dialogs are passed over, so one that was closed but not yet
// deleted does not count. Without a name the first visible dialog found is returned; with one, the
// object name must match exactly. Null means none is open.
QDialog* sellersProductsDialog(const char* name = nullptr) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog && dialog->isVisible() && (!name || dialog->objectName() == QLatin1String(name))) return dialog;
  }
  return nullptr;
}

// Polls a condition while the event loop runs, so replies and queued calls can be handled between
// checks. The limit is 500 waits of 10 ms, about five seconds of real time, and does not depend on
// the manual clock. The condition is asked once more at the end, so it must be cheap and give the
// same answer when repeated.
template <typename Done>
bool sellersProductsSettled(Done done) {
  for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(10);
  return done();
}

// ---- Rules -------------------------------------------------------------------------------------

TEST(AdminProductRulesTest, TheRouteIdIsAWholeNumberElseItsDigits) {
  // "P-1-2" is not a whole number, so its digits are joined in order: 1 and 2 give 12. "-3" does
  // parse as a whole number and keeps its sign instead of being reduced to 3. Text with no digits
  // gives 0.
  const struct {
    const char* route;
    std::int64_t id;
  } cases[] = {{"12", 12}, {"P-1-2", 12}, {"p7x", 7}, {"abc", 0}, {"", 0}, {"-3", -3}};
  for (const auto& row : cases) EXPECT_EQ(admin::productRouteId(QString::fromLatin1(row.route)), row.id) << row.route;
}

TEST(AdminProductRulesTest, TheEditorChecksInItsOrderAndKeepsOnlyObjects) {
  AdminProductDetailsProduct product;
  product.name = QStringLiteral("Milk");
  product.price = 5;
  product.stockQuantity = 3;
  // This opened state is the valid base for the rows below, each of which overwrites five fields
  // of a copy.
  const admin::ProductEditorFields opened = admin::productEditorFields(product);
  EXPECT_EQ(opened.price, QStringLiteral("5.00"));
  EXPECT_EQ(opened.deposit, QStringLiteral("0.00"));
  EXPECT_EQ(opened.optionGroups, QStringLiteral("[]"));

  using E = admin::ProductEditorError;
  // The rows also fix the order of the checks: "[" together with an empty name reports the option
  // groups, so the JSON is looked at before the name. Price and stock may be negative, but a
  // deposit may not. Deposit text that is no number, such as "abc", passes, while "nan" is
  // refused.
  const struct {
    const char* rule;
    const char* name;
    const char* price;
    const char* stock;
    const char* deposit;
    const char* groups;
    E error;
  } cases[] = {
      {"a list mixing values keeps its object", "Milk", "5", "3", "", R"([1, {"name": "Size", "values": []}])", E::none},
      {"blank groups", "Milk", "5", "3", "", "  ", E::invalidOptionGroups},
      {"an object is no list", "Milk", "5", "3", "", R"({"name": "Size"})", E::invalidOptionGroups},
      {"broken JSON before a blank name", "", "5", "3", "", "[", E::invalidOptionGroups},
      {"blank name", "  ", "5", "3", "", "[]", E::unexpected},
      {"nan price", "Milk", "nan", "3", "", "[]", E::unexpected},
      {"infinite price", "Milk", "inf", "3", "", "[]", E::unexpected},
      {"stock not whole", "Milk", "5", "2.5", "", "[]", E::unexpected},
      {"negative deposit", "Milk", "5", "3", "-1", "[]", E::unexpected},
      {"nan deposit", "Milk", "5", "3", "nan", "[]", E::unexpected},
      {"negative price passes", "Milk", "-5", "-3", "abc", "[]", E::none},
  };
  for (const auto& row : cases) {
    // Names the row in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(row.rule);
    admin::ProductEditorFields fields = opened;
    fields.name = QString::fromUtf8(row.name);
    fields.price = QString::fromLatin1(row.price);
    fields.stock = QString::fromLatin1(row.stock);
    fields.deposit = QString::fromLatin1(row.deposit);
    fields.optionGroups = QString::fromUtf8(row.groups);
    const admin::ProductEditorCheck check = admin::checkProductEditor(fields);
    EXPECT_EQ(check.error, row.error);
    // The input exists exactly when there is no error, so a caller must check the error, or the
    // optional, before reading it.
    EXPECT_EQ(check.input.has_value(), row.error == E::none);
  }
  // Of the three entries, the number 1 and the text "x" are dropped without an error and the
  // object is kept unchanged, which leaves a list of one.
  admin::ProductEditorFields mixed = opened;
  mixed.optionGroups = QStringLiteral(R"([1, {"name": "Size", "values": []}, "x"])");
  const admin::ProductEditorCheck kept = admin::checkProductEditor(mixed);
  ASSERT_TRUE(kept.input);
  ASSERT_EQ(kept.input->optionGroups.size(), 1u);
  EXPECT_EQ(kept.input->optionGroups[0], Json::parse(R"({"name": "Size", "values": []})"));
  EXPECT_EQ(kept.input->depositAmount, 0.0) << "a blank deposit saves 0";
  // The second argument selects the Arabic wording.
  EXPECT_EQ(admin::productEditorErrorText(E::invalidOptionGroups, true), QStringLiteral("صيغة JSON للخيارات غير صحيحة."));
}

TEST(AdminProductRulesTest, ValueChipsShowAChangeThatIsNotZeroInWholePounds) {
  // The comparison with zero comes before the rounding: 0.4 is not zero, so it still gets a
  // suffix, though it reads +EGP 0. 6.5 is shown as 7. A positive change has its sign before the
  // currency, a negative one after it.
  const struct {
    double delta;
    const char* shown;
  } cases[] = {{0, "Large"}, {0.4, "Large (+EGP 0)"}, {6.5, "Large (+EGP 7)"}, {-2, "Large (EGP -2)"}};
  for (const auto& row : cases) {
    ProductOptionValue value;
    value.label = QStringLiteral("Large");
    value.priceDelta = row.delta;
    EXPECT_EQ(admin::optionValueChipText(value), QString::fromUtf8(row.shown)) << row.delta;
  }
}

// The name is trimmed, so " Ann " is sent as "Ann", and a name or email of spaces alone yields no
// edit at all. A blank phone or store name is allowed and becomes an empty optional.
TEST(AdminSellerRulesTest, TheEditSendsBlanksAsNoneAndNeedsANameAndAnEmail) {
  // "N/A" is a display placeholder and must not reach the form as if it were a real value; other
  // text goes through unchanged.
  EXPECT_EQ(admin::sellerFormValue(QStringLiteral("N/A")), QString());
  EXPECT_EQ(admin::sellerFormValue(QStringLiteral("0100")), QStringLiteral("0100"));
  const std::optional<admin::SellerEdit> sent = admin::sellerEdit(QStringLiteral(" Ann "), QStringLiteral("a@b.c"), QStringLiteral("  "), QString());
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->name, QStringLiteral("Ann"));
  EXPECT_EQ(sent->phone, std::nullopt);
  EXPECT_EQ(sent->storeName, std::nullopt);
  EXPECT_FALSE(admin::sellerEdit(QStringLiteral(" "), QStringLiteral("a@b.c"), {}, {}));
  EXPECT_FALSE(admin::sellerEdit(QStringLiteral("Ann"), QStringLiteral(" "), {}, {}));
  // The method code is matched without regard to case, so "WALLET" and "wallet" share one label.
  EXPECT_EQ(admin::sellerPayoutMethodLabel(QStringLiteral("WALLET"), false), admin::sellerPayoutMethodLabel(QStringLiteral("wallet"), false));
  EXPECT_EQ(admin::sellerCountryLabel(QStringLiteral("Egypt"), true), QStringLiteral("مصر"));
  EXPECT_EQ(admin::sellerCountryLabel(QStringLiteral("Egypt"), false), QStringLiteral("Egypt"));
}

// ---- Screens -----------------------------------------------------------------------------------

class AdminSellersProductsTest : public ::testing::Test {
protected:
  // The service has to be running before the client is made for it. The service and the screens
  // are given the same manual clock, so a test moves delayed replies and screen timers together by
  // advancing it. The signed-in user holds the four product permissions, which the product tests
  // rely on for their edit and hide actions.
  AdminSellersProductsTest() : m_navigator(QStringLiteral("/admin/sellers/SLR-7")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    AppUser user;
    user.id = QStringLiteral("1");
    user.permissions = {QStringLiteral("products.edit"), QStringLiteral("products.activate"), QStringLiteral("products.deactivate"),
                        QStringLiteral("products.delete")};
    m_user = user;
  }
  // Dialogs are rejected first, and the loop asks again after each one because several may be
  // open; it ends only because a rejected dialog is no longer visible. The window goes next, and
  // the pending events are then handled while the client, the service and the clock still exist.
  ~AdminSellersProductsTest() override {
    while (QDialog* dialog = sellersProductsDialog()) dialog->reject();
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Hands out raw pointers to fixture members and a callback that captures the fixture, so a
  // screen built from these must not outlive it. The user is read at each call, so a later change
  // to m_user is seen by screens already open.
  AdminScreenDeps deps() {
    AdminScreenDeps made;
    made.http = m_http.get();
    made.currentUser = [this] { return m_user; };
    made.time = &m_clock;
    return made;
  }
  // Puts a screen in a new window, which takes ownership of it. Any earlier window is deleted
  // together with its screen, so pointers from a previous call are dead afterwards. The navigator
  // is attached before the screen is added and shown, so a screen that looks it up through its
  // window finds it.
  template <typename Screen>
  Screen* place(Screen* screen, int width = 1280) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    screen->setParent(m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  // Searches the current window at any depth by exact object name. The result is null when nothing
  // matches or when the widget is of another type. Dialogs that are not children of the window
  // need sellersProductsDialog().
  template <typename T = QWidget>
  T* child(const char* name) const {
    return m_window->findChild<T*>(QString::fromLatin1(name));
  }
  // Gives the text of the snack bar's first label, or an empty string while none is shown, so
  // tests can poll it without a null check.
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }
  // Lists each request that is not a GET as "METHOD path", in the order recorded. Comparing the
  // whole list shows that nothing else was written, which a count for one path would not.
  QStringList writes() const {
    QStringList sent;
    for (const test::RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    }
    return sent;
  }

  // The order of these members matters, as they are destroyed from last to first: the window and
  // its screens go before the client, the client before the service, and the clock last, because
  // the others hold its address.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::optional<AppUser> m_user;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminSellersProductsTest, AnUntouchedSaveSendsTheNAPhoneAsNullAndARefreshWhileEditingKeepsTheTypedName) {
  // Both loads get this same reply with the name "Ann", so finding "Ann B" after the refresh can
  // only come from the typed text.
  m_service.on("GET", QStringLiteral("/api/admin/sellers/SLR-7"),
               FakeResponse::json(200, Json{{"seller", {{"id", "SLR-7"}, {"name", "Ann"}, {"email", "ann@demo.kivo"}, {"phone", "N/A"},
                                                        {"storeName", "Ann's"}, {"status", "Active"}}}}));
  m_service.on("PUT", QStringLiteral("/api/admin/sellers/SLR-7"), FakeResponse::json(200, Json{{"seller", Json::object()}}));
  auto* screen = place(new AdminSellerInfoScreen(QStringLiteral("SLR-7"), deps()));
  ASSERT_TRUE(sellersProductsSettled([&] { return screen->body() == AdminSellerInfoScreen::Body::shown; }));
  screen->setEditing(true);
  auto* phone = child<QLineEdit>("adminSellerPhone");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->text(), QString()) << "\"N/A\" opens empty";

  // The keys are added behind the loaded name, giving "Ann B".
  QTest::keyClicks(child<QLineEdit>("adminSellerName"), QStringLiteral(" B"));
  runDetached(screen->refresh());
  // The body is already shown before the refresh starts, so that check alone could pass too early.
  // The second GET proves that the refresh really went out.
  ASSERT_TRUE(sellersProductsSettled([&] {
    return m_service.requestsTo("GET", QStringLiteral("/api/admin/sellers/SLR-7")).size() == 2 &&
           screen->body() == AdminSellerInfoScreen::Body::shown;
  }));
  ASSERT_NE(child<QLineEdit>("adminSellerName"), nullptr);
  EXPECT_EQ(child<QLineEdit>("adminSellerName")->text(), QStringLiteral("Ann B"));

  QTest::mouseClick(child<QPushButton>("adminSellerSave"), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("PUT", QStringLiteral("/api/admin/sellers/SLR-7")).size(), 1);
  const Json body = *m_service.requestsTo("PUT", QStringLiteral("/api/admin/sellers/SLR-7")).first().json();
  // The whole body is compared: untouched fields are sent along with the changed one, and the
  // empty phone is sent as an explicit null and not left out.
  EXPECT_EQ(body, Json::parse(R"({"name": "Ann B", "email": "ann@demo.kivo", "phone": null, "store_name": "Ann's"})"));
  // Edit mode ends only some time after the request is recorded, so this is polled.
  QTRY_VERIFY(!screen->editing());
}

TEST_F(AdminSellersProductsTest, AnApplicationIdWithoutDigitsSendsNoDecision) {
  // The application loads normally by its text id and is pending, so the approve button is there
  // to press. Only the decision needs a number, and "NEW" has no digits to make one from.
  m_service.on("GET", QStringLiteral("/api/admin/sellers/NEW"),
               FakeResponse::json(200, Json{{"seller", {{"id", "NEW"}, {"name", "Ann"}, {"email", "a@b.c"}, {"status", "pending"}}}}));
  auto* screen = place(new AdminSellerApplicationScreen(QStringLiteral("NEW"), deps()));
  ASSERT_TRUE(sellersProductsSettled([&] { return screen->body() == AdminSellerApplicationScreen::Body::shown; }));
  QTest::mouseClick(child<QPushButton>("approveBtn"), Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("Unexpected error"));
  EXPECT_EQ(sellersProductsDialog(), nullptr) << "nothing to confirm";
  // Loading the application is a GET and is not counted here; no decision may appear.
  EXPECT_TRUE(writes().isEmpty());
}

TEST_F(AdminSellersProductsTest, TheProductPageLoadsTheRouteDigitsAndRefusesANanPrice) {
  // Only the path with 12 is set up, so the page can reach its shown state only if "P-1-2" was
  // turned into 12 before the request.
  m_service.on("GET", QStringLiteral("/api/admin/products/12"),
               FakeResponse::json(200, Json{{"product", {{"id", 12}, {"name", "Milk"}, {"price", 5}, {"stock_quantity", 3}, {"status", "active"},
                                                         {"is_active", "true"}, {"store", {{"id", 101}, {"name", "Nile"}}}}}}));
  m_service.on("PUT", QStringLiteral("/api/admin/products/12"), FakeResponse::json(200, Json{{"product", Json::object()}}));
  auto* screen = place(new AdminProductInfoScreen(QStringLiteral("P-1-2"), deps()));
  ASSERT_TRUE(sellersProductsSettled([&] { return screen->body() == AdminProductInfoScreen::Body::shown; }));
  // The status says "active", yet the button offers Show: is_active holds the text "true" and not
  // a JSON boolean, and such text does not count as set.
  EXPECT_EQ(child<QPushButton>("adminProductToggle")->text(), QStringLiteral("Show")) << "the flag, not the status text";

  QTest::mouseClick(child<QPushButton>("adminProductEdit"), Qt::LeftButton);
  QDialog* editor = nullptr;
  // The condition also stores the dialog it finds, so the editor pointer is valid once the wait
  // succeeds.
  ASSERT_TRUE(sellersProductsSettled([&] { return (editor = sellersProductsDialog("adminProductEditor")) != nullptr; }));
  auto* price = editor->findChild<QLineEdit*>(QStringLiteral("adminProductEditPrice"));
  EXPECT_EQ(price->text(), QStringLiteral("5.00"));
  price->setText(QStringLiteral("nan"));
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("adminProductEditSave")), Qt::LeftButton);
  // The check answers within the click, so no wait is needed. The dialog stays open after a
  // refusal, which lets the same price field be corrected below.
  EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("adminProductEditError"))->text(), QStringLiteral("Unexpected error"));
  EXPECT_TRUE(editor->isVisible());
  price->setText(QStringLiteral("7.5"));
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("adminProductEditSave")), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("PUT", QStringLiteral("/api/admin/products/12")).size(), 1);
  // The first PUT is read on purpose: had the "nan" price been sent, it would be that request and
  // the price below would not match.
  const Json body = *m_service.requestsTo("PUT", QStringLiteral("/api/admin/products/12")).first().json();
  EXPECT_EQ(body["price"], 7.5);
  // The loaded product names neither a deposit nor option groups; the editor's defaults of "0.00"
  // and "[]" are what gets saved.
  EXPECT_EQ(body["deposit_amount"], 0.0);
  EXPECT_EQ(body["option_groups"], Json::array());
  QTRY_COMPARE(snack(), QStringLiteral("Saved."));
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/products/12")).size(), 2);  // a save reloads
}

TEST_F(AdminSellersProductsTest, AProductRouteWithoutDigitsFailsWithoutARequest) {
  auto* screen = place(new AdminProductInfoScreen(QStringLiteral("new"), deps()));
  // A route without digits gives the id 0, for which the page goes to its failed state by itself.
  // It still offers a retry button, and the request log stays empty.
  ASSERT_TRUE(sellersProductsSettled([&] { return screen->body() == AdminProductInfoScreen::Body::failed; }));
  EXPECT_TRUE(m_service.requests().empty());
  EXPECT_NE(child<QPushButton>("adminProductRetry"), nullptr);
}

TEST_F(AdminSellersProductsTest, TwoTickedProductsHideInOneBulkRequestThatEmptiesTheSelection) {
  // The first two statuses differ in case and in a trailing space. Both products must still end up
  // in the bulk request and in the count of 2.
  const Json rows = Json::array({Json{{"id", 5}, {"name", "Milk"}, {"status", "Active"}}, Json{{"id", 6}, {"name", "Bread"}, {"status", "active "}},
                                 Json{{"id", 7}, {"name", "Tea"}, {"status", "paused"}}});
  m_service.on("GET", QStringLiteral("/api/admin/products"),
               FakeResponse::json(200, Json{{"products", rows}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 30}, {"total", 3}}}}));
  m_service.on("POST", QStringLiteral("/api/admin/products/bulk-deactivate"), FakeResponse::json(200, Json{{"message", "OK"}}));
  auto* screen = place(new AdminProductsScreen(deps()));
  // The list is ready once there is one checkbox for each product; the clicks below rely on the
  // boxes coming in row order.
  ASSERT_TRUE(sellersProductsSettled([&] { return m_window->findChildren<QCheckBox*>(QStringLiteral("adminProductSelect")).size() == 3; }));
  const QList<QCheckBox*> boxes = m_window->findChildren<QCheckBox*>(QStringLiteral("adminProductSelect"));
  boxes[0]->click();
  boxes[1]->click();
  EXPECT_EQ(screen->selectedIds(), (QList<std::int64_t>{5, 6}));
  runDetached(screen->bulkToggleSelected(false));
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/products/bulk-deactivate")).size(), 1);
  EXPECT_EQ(*m_service.requestsTo("POST", QStringLiteral("/api/admin/products/bulk-deactivate")).first().json(), Json::parse(R"({"ids": [5, 6]})"));
  // The selection is cleared only after the reply, so it is polled and not read at once.
  QTRY_VERIFY(screen->selectedIds().isEmpty());
  EXPECT_EQ(writes(), QStringList{QStringLiteral("POST /api/admin/products/bulk-deactivate")}) << "no one-by-one fallback";
  QTRY_COMPARE(snack(), QStringLiteral("Successfully hid 2 products"));
}

TEST_F(AdminSellersProductsTest, AFailedBulkHideReloadsThePageTheFallbackMayHaveChanged) {
  const Json rows = Json::array({Json{{"id", 5}, {"name", "Milk"}, {"status", "Active"}}, Json{{"id", 6}, {"name", "Bread"}, {"status", "Active"}}});
  m_service.on("GET", QStringLiteral("/api/admin/products"),
               FakeResponse::json(200, Json{{"products", rows}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 30}, {"total", 2}}}}));
  // The failing bulk request sends the screen to its fallback of one request per product. There 5
  // succeeds and 6 is refused, so the list on screen no longer matches what the service holds.
  m_service.on("POST", QStringLiteral("/api/admin/products/bulk-deactivate"), FakeResponse::json(500, Json{{"message", "down"}}));
  m_service.on("POST", QStringLiteral("/api/admin/products/5/deactivate"), FakeResponse::json(200, Json{{"message", "OK"}}));
  m_service.on("POST", QStringLiteral("/api/admin/products/6/deactivate"), FakeResponse::json(422, Json{{"message", "Locked product"}}));
  auto* screen = place(new AdminProductsScreen(deps()));
  ASSERT_TRUE(sellersProductsSettled([&] { return m_window->findChildren<QCheckBox*>(QStringLiteral("adminProductSelect")).size() == 2; }));
  for (QCheckBox* box : m_window->findChildren<QCheckBox*>(QStringLiteral("adminProductSelect"))) box->click();
  runDetached(screen->bulkToggleSelected(false));
  // bulkRunning() is also false before a run begins, so the message is awaited as well; together
  // they mark a finished run.
  ASSERT_TRUE(sellersProductsSettled([&] { return !screen->bulkRunning() && !snack().isEmpty(); }));
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/products/5/deactivate")).size(), 1);
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/products")).size(), 2);
  // The reload asks for the page that was on view, here page 1.
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/products")).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
  // Product 5 stays ticked although its own request succeeded: the selection is kept or cleared as
  // a whole.
  EXPECT_EQ(screen->selectedIds(), (QList<std::int64_t>{5, 6})) << "a failure keeps the selection";
}

// ---- Ratings -----------------------------------------------------------------------------------

TEST(AdminRideSheetTest, TheSheetReadsTheRecordAsItsRulesSay) {
  // The sheet takes its language from the page it is built for, so this direction and locale are
  // what make the expected texts Arabic.
  QWidget page;
  page.setLayoutDirection(Qt::RightToLeft);
  page.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  // An empty cancelled_at counts as not cancelled, while a filled one wins even when completed_at
  // is set too. A model of spaces alone is left out of the vehicle line, but an empty plate still
  // leaves its brackets, as in "Car ()". A discount of -3 gives no row, and 12.5 is shown with a
  // minus sign.
  const struct {
    const char* rule;
    const char* record;
    const char* lastStep;  // the timeline's last title in Arabic
    const char* vehicle;   // the captain row's vehicle line, "" for none
    const char* discount;  // the reward discount row, "" for none
  } cases[] = {
      {"an empty cancellation completes", R"({"cancelled_at": "", "completed_at": "x", "captain": {"vehicle_type": "Car", "vehicle_plate_number": ""}})",
       "اكتمال المشوار بنجاح", "Car ()", ""},
      {"a cancellation ends it", R"({"cancelled_at": "2026-12-01T10:00", "completed_at": "x", "reward_discount_amount": 12.5})",
       "إلغاء المشوار", "", "- 12.5 ج.م"},
      {"model and plate", R"({"captain": {"vehicle_type": "Car", "vehicle_model": " ", "vehicle_plate_number": "ABC 123"}, "reward_discount_amount": -3})",
       "اكتمال المشوار بنجاح", "Car (ABC 123)", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.rule);
    // The pointer deletes the sheet at the end of each pass, before the page, which is declared
    // outside the loop.
    std::unique_ptr<QWidget> sheet(admin::buildRideReviewSheet(&page, Json::parse(row.record)));
    const QList<QLabel*> steps = sheet->findChildren<QLabel*>(QStringLiteral("adminRideSheetStepTitle"));
    // The timeline has five steps whether the ride was cancelled or completed; only the last title
    // changes.
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps.last()->text(), QString::fromUtf8(row.lastStep));
    auto* vehicle = sheet->findChild<QLabel*>(QStringLiteral("adminRideSheetVehicle"));
    EXPECT_EQ(vehicle ? vehicle->text() : QString(), QString::fromUtf8(row.vehicle));
    auto* discount = sheet->findChild<QLabel*>(QStringLiteral("adminRideSheetRewardDiscount"));
    // U+2066 and U+2069 are invisible marks that isolate left-to-right text inside Arabic. They
    // are removed so that the visible text can be compared.
    EXPECT_EQ(discount ? discount->text().remove(QChar(0x2066)).remove(QChar(0x2069)) : QString(), QString::fromUtf8(row.discount));
  }
}

TEST(AdminRideSheetTest, ACustomerWithoutAnIdGivesARowThatDoesNothing) {
  QWidget page;
  test::RecordingNavigator navigator(QStringLiteral("/admin/ratings"));
  ScreenNavigator::attach(&page, &navigator);
  // A name without an id still gives a customer row, but one with no arrow and no route to open.
  std::unique_ptr<QWidget> without(admin::buildRideReviewSheet(&page, Json::parse(R"({"customer": {"full_name": "Ann"}})")));
  auto* row = without->findChild<QWidget*>(QStringLiteral("adminRideSheetCustomer"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->findChild<QWidget*>(QStringLiteral("adminRideSheetPartyArrow")), nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_TRUE(navigator.pushed.isEmpty());
  // Here the id stands at the top level of the record with no customer object, and that is enough
  // to make the row lead somewhere.
  std::unique_ptr<QWidget> with(admin::buildRideReviewSheet(&page, Json::parse(R"({"customer_id": 7, "ticket_id": 17})")));
  QTest::mouseClick(with->findChild<QWidget*>(QStringLiteral("adminRideSheetCustomer")), Qt::LeftButton);
  QTest::mouseClick(with->findChild<QPushButton*>(QStringLiteral("adminRideSheetViewTicket")), Qt::LeftButton);
  // The routes are compared in click order, customer first and then ticket.
  EXPECT_EQ(navigator.pushed, (QStringList{QStringLiteral("/admin/customer/7"), QStringLiteral("/admin/tickets/17")}));
}

TEST_F(AdminSellersProductsTest, CaptainRatingsReadTheReplysSourcesInOrder) {
  const Json two = Json::array({Json{{"rating", 5}, {"ride_code", "RD-1"}}, Json{{"rating", 2}, {"ride_code", "RD-2"}}});
  // The second row fixes the precedence: a reviews key that is present but holds no list ends the
  // search with nothing shown, even though data beside it holds two reviews. Only when no such key
  // exists is data read.
  const struct {
    const char* rule;
    Json reply;
    std::size_t shown;
  } cases[] = {
      {"a ratings object's data", Json{{"ratings", {{"data", two}}}}, 2},
      {"reviews that are no list hide data", Json{{"reviews", Json::object()}, {"data", two}}, 0},
      {"plain data", Json{{"data", two}}, 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.rule);
    m_service.on("GET", QStringLiteral("/api/admin/rides/reviews"), FakeResponse::json(200, row.reply));
    // A new window is made for each row, so cards left from the previous reply cannot be counted
    // again.
    auto* section = place(new AdminCaptainRatingsSection(deps()));
    ASSERT_TRUE(sellersProductsSettled([&] { return !section->loading(); }));
    EXPECT_EQ(section->shown().reviews.size(), row.shown);
    EXPECT_EQ(int(m_window->findChildren<QWidget*>(QStringLiteral("adminCaptainReviewCard")).size()), int(row.shown));
  }
  // These cards belong to the last row above, whose list holds ratings of 5 and 2 in that order.
  // Only the 2 is marked as low.
  const QList<QWidget*> cards = m_window->findChildren<QWidget*>(QStringLiteral("adminCaptainReviewCard"));
  ASSERT_EQ(cards.size(), 2);
  EXPECT_FALSE(cards[0]->property("lowRated").toBool());
  EXPECT_TRUE(cards[1]->property("lowRated").toBool());
  // The reply carries no stats, so the count of five-star reviews is worked out from the list: one
  // of the two.
  EXPECT_EQ(child<QLabel>("adminCaptainRatingsFive")->text().remove(QChar(0x2066)).remove(QChar(0x2069)), QStringLiteral("1"))
      << "rebuilt from the list";

  // A present value of the wrong kind fails the load and keeps the reviews shown.
  m_service.on("GET", QStringLiteral("/api/admin/rides/reviews"), FakeResponse::json(200, Json{{"data", two}, {"stats", Json::array()}}));
  auto* section = m_window->findChild<AdminCaptainRatingsSection*>();
  runDetached(section->fetch());
  ASSERT_TRUE(sellersProductsSettled([&] { return !section->loading(); }));
  EXPECT_TRUE(section->error().has_value());
  EXPECT_EQ(section->shown().reviews.size(), 2u);
}

TEST_F(AdminSellersProductsTest, ALateAnswerForAStarChipChangesNothingAfterANewerSearch) {
  const Json late = Json{{"data", Json::array({Json{{"rating", 3}, {"ride_code", "OLD"}}})}};
  const Json fresh = Json{{"data", Json::array({Json{{"rating", 5}, {"ride_code", "NEW"}}, Json{{"rating", 4}}})}};
  // Only the request with rating 3 and no search gets the slow reply with one review. The first
  // load and the combined search get the quick one with two, so the number shown tells which
  // answer was used.
  m_service.on("GET", QStringLiteral("/api/admin/rides/reviews"), [late, fresh](const test::RecordedRequest& request) {
    if (request.queryValue(QStringLiteral("rating")) == QStringLiteral("3") && !request.queryValue(QStringLiteral("search"))) {
      return FakeResponse::json(200, late).withDelay(2s);
    }
    return FakeResponse::json(200, fresh);
  });
  auto* section = place(new AdminCaptainRatingsSection(deps()));
  ASSERT_TRUE(sellersProductsSettled([&] { return !section->loading(); }));
  QTest::mouseClick(child<QPushButton>("adminCaptainRatingsStars3"), Qt::LeftButton);
  // The chip's request must have reached the service before typing starts; otherwise it would not
  // be the older one still waiting for its answer.
  ASSERT_TRUE(m_service.waitForRequests(2));
  QTest::keyClicks(child<QLineEdit>("adminCaptainRatingsSearch"), QStringLiteral("ab"));
  // The search waits on the manual clock, and 300 ms is enough to send it while the 2 s reply is
  // still held back.
  m_clock.advance(300ms);
  ASSERT_TRUE(m_service.waitForRequests(3));
  EXPECT_EQ(m_service.requests().last().queryValue(QStringLiteral("search")), QStringLiteral("ab"));
  ASSERT_TRUE(sellersProductsSettled([&] { return !section->loading(); }));
  EXPECT_EQ(section->shown().reviews.size(), 2u);
  // Moves the clock past the delay of the older reply. The real wait that follows gives it time to
  // arrive and be handled, since a check made at once would pass without testing anything.
  m_clock.advance(2s);
  QTest::qWait(100);
  EXPECT_EQ(section->shown().reviews.size(), 2u) << "the older load's answer is dropped";
  // The search was added to the star filter and did not replace it.
  EXPECT_EQ(section->starFilter(), 3);
}

TEST_F(AdminSellersProductsTest, TheStarChipAsksForItsRatingAndChosenAgainClearsIt) {
  m_service.on("GET", QStringLiteral("/api/admin/ratings"),
               FakeResponse::json(200, Json{{"orders", Json::array({Json{{"id", "ORD-1"}, {"numericId", 1}, {"averageRating", 3.25}}})},
                                            {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", 1}}}}));
  auto* screen = place(new AdminRatingsScreen(deps()));
  ASSERT_TRUE(sellersProductsSettled([&] { return m_service.requestsTo("GET", QStringLiteral("/api/admin/ratings")).size() == 1; }));
  QTest::mouseClick(child<QPushButton>("adminRatingsStars3"), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/ratings")).size(), 2);
  test::RecordedRequest asked = m_service.requestsTo("GET", QStringLiteral("/api/admin/ratings")).last();
  // Choosing a star asks the service for that rating and starts from page 1, since the filtered
  // list has its own paging.
  EXPECT_EQ(asked.queryValue(QStringLiteral("rating")), QStringLiteral("3"));
  EXPECT_EQ(asked.queryValue(QStringLiteral("page")), QStringLiteral("1"));
  QTest::mouseClick(child<QPushButton>("adminRatingsStars3"), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/ratings")).size(), 3);
  // With the filter cleared the parameter is absent from the request, not sent as an empty value.
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/ratings")).last().queryValue(QStringLiteral("rating")), std::nullopt);
  EXPECT_EQ(screen->starFilter(), std::nullopt);

  // The captain tab is built anew each time; coming back restarts the orders at page 1.
  m_service.on("GET", QStringLiteral("/api/admin/rides/reviews"), FakeResponse::json(200, Json::object()));
  screen->showCaptainTab(true);
  // A QPointer turns null when its object is deleted, so it can show below that the first section
  // is really gone and was not hidden and reused.
  QPointer<AdminCaptainRatingsSection> first = screen->captainSection();
  ASSERT_TRUE(first);
  screen->showCaptainTab(false);
  // The fourth request comes from returning to the orders tab; the captain tab reads another path
  // and does not add to this count.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/ratings")).size(), 4);
  screen->showCaptainTab(true);
  // The old section may be deleted only once the event loop runs again, so its end is polled.
  QTRY_VERIFY(!first);
  EXPECT_NE(screen->captainSection(), nullptr);
}

}  // namespace
}  // namespace kivo
