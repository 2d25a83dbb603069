// The administrators' delivery offices and delivery pricing over the fake service: the office
// search and editor, the sixteen pricing fields and their save, the store overrides, and the
// Lucky Hour card on the manual clock.

#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_editor.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_offices_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_pricing_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_lucky_hour_card.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// ---- What the pages decide without drawing -----------------------------------------------------

TEST(AdminDeliveryPricingRulesTest, TheOfficeEditorPrefillsAndReadsAsItsTablesSay) {
  // The two shares are left as the row has them by default, so 2.00 and 50.00 below are what the
  // editor shows for an office that brings no values of its own. Rates get two decimals, the order
  // limit none.
  AdminDeliveryOfficeRow office;
  office.name = QStringLiteral("Nile Express");
  office.code = QStringLiteral("NLX");
  office.defaultCommissionRate = 12.5;
  office.defaultMaxActiveOrders = 8;
  admin::OfficeEditorFields fields = admin::officeEditorFields(office);
  EXPECT_EQ(fields.commission, QStringLiteral("12.50"));
  EXPECT_EQ(fields.storeRequestCut, QStringLiteral("2.00"));
  EXPECT_EQ(fields.appOrderShare, QStringLiteral("50.00"));
  EXPECT_EQ(fields.maxActiveOrders, QStringLiteral("8"));
  // A new office starts with the limit blank, and a blank limit reads back as nullopt further
  // down, not as 0.
  EXPECT_EQ(admin::newOfficeEditorFields().maxActiveOrders, QString());

  // Bad input falls back differently by field: "12,5" in the commission becomes 0, while "x" in
  // the store request cut becomes 2 and an empty app order share becomes 50. Surrounding blanks
  // are dropped before reading, so " 1.5 " is 1.5.
  fields.name = QStringLiteral("  Nile  ");
  fields.code = QStringLiteral("  ");
  fields.commission = QStringLiteral("12,5");
  fields.storeRequestCut = QStringLiteral("x");
  fields.appOrderShare = QString();
  fields.lateDeduction = QStringLiteral(" 1.5 ");
  fields.maxActiveOrders = QString();
  const AdminDeliveryOfficeInput input = admin::officeInputFromFields(fields);
  EXPECT_EQ(input.name, QStringLiteral("Nile"));
  EXPECT_EQ(input.defaultCommissionRate, 0.0) << "a decimal comma reads as no number";
  EXPECT_EQ(input.adminStoreRequestCutPercent, 2.0);
  EXPECT_EQ(input.adminAppOrderSharePercent, 50.0);
  EXPECT_EQ(input.lateDeductionPerMinute, 1.5);
  EXPECT_EQ(input.defaultMaxActiveOrders, std::nullopt);
}

TEST(AdminDeliveryPricingRulesTest, PricingFieldsShowAndReadTheirUnits) {
  // One list comparison pins the number of fields, their order, their defaults and their decimals
  // together. Adding or moving a spec means changing this list at the same place.
  QStringList shown;
  for (const admin::PricingFieldSpec& spec : admin::pricingFieldSpecs()) shown << admin::pricingFieldText(AdminPricingSettings(), spec);
  EXPECT_EQ(shown, (QStringList{"25.00", "3.00", "4.00", "6.00", "6.00", "15.0", "25.0", "50.0", "1.00", "0.50", "2.00", "5.00",
                                "10.00", "1.00", "2000.00", "6000.00"}));
  // The second argument, 7, is the value to keep when the text is no number. "-3" is a number, so
  // it is raised to 0 instead of falling back, while "2,5" and an empty field give 7.
  const struct {
    const char* typed;
    double read;
  } reads[] = {{"12.5", 12.5}, {"-3", 0}, {"abc", 7}, {"2,5", 7}, {"", 7}, {" 4 ", 4}};
  for (const auto& row : reads) EXPECT_EQ(admin::readPricingField(QString::fromLatin1(row.typed), 7), row.read) << row.typed;
  // Percent becomes a fraction by dividing by 100, held within 0 to 1: 12.5 gives 0.125, 150 stops
  // at 1 and -5 at 0.
  EXPECT_EQ(admin::pctToFraction(12.5), 0.125);
  EXPECT_EQ(admin::pctToFraction(150), 1.0);
  EXPECT_EQ(admin::pctToFraction(-5), 0.0);

  // Whole percentages do not all look alike: 0.2 * 100 is exactly 20 in a double and shows no
  // decimals, but 0.07 * 100 is 7.000000000000001 and shows as 7.00. A missing discount is an
  // empty field, distinct from zero.
  const struct {
    std::optional<double> fraction;
    const char* text;
  } discounts[] = {{0.125, "12.50"}, {0.2, "20"}, {0.07, "7.00"}, {std::nullopt, ""}};
  for (const auto& row : discounts) EXPECT_EQ(admin::storeOverrideDiscountText(row.fraction), QString::fromLatin1(row.text)) << row.text;
  EXPECT_EQ(admin::storeOverrideFieldText(300.0), QStringLiteral("300"));
  // The store override reads a decimal comma, unlike the sixteen pricing fields: "12,5" is 0.125
  // here. Too large a value stops at 1, letters give 0, and blanks mean no discount is set.
  EXPECT_EQ(admin::readStoreOverrideDiscount(QStringLiteral("12,5")), 0.125);
  EXPECT_EQ(admin::readStoreOverrideDiscount(QStringLiteral("250")), 1.0);
  EXPECT_EQ(admin::readStoreOverrideDiscount(QStringLiteral("a")), 0.0);
  EXPECT_EQ(admin::readStoreOverrideDiscount(QStringLiteral(" ")), std::nullopt);
  // The amount comes back with a validity flag because its bad input must stop the save. A
  // negative one is valid and becomes 0, an empty one is valid too, and "12o" is refused although
  // it starts with digits.
  EXPECT_EQ(admin::readStoreOverrideAmount(QStringLiteral("-40")).amount, 0.0);
  EXPECT_FALSE(admin::readStoreOverrideAmount(QStringLiteral("12o")).valid);
  EXPECT_TRUE(admin::readStoreOverrideAmount(QString()).valid);
}

TEST(AdminDeliveryPricingRulesTest, TheLuckyHourCountdownAndItsBackoff) {
  using std::chrono::milliseconds;
  // Hours appear once there is at least one, and they run past 24 without turning into days, as
  // 26h shows. Parts of a second are cut off, not rounded: 59 minutes and 7.999 seconds is 59:07.
  const struct {
    milliseconds remaining;
    const char* text;
  } texts[] = {{milliseconds(2 * 3600000 + 3 * 60000 + 4000), "02:03:04"}, {45000ms, "00:45"}, {milliseconds(59 * 60000 + 7999), "59:07"},
               {26h, "26:00:00"}, {0ms, "00:00"}};
  for (const auto& row : texts) EXPECT_EQ(admin::luckyHourCountdownText(row.remaining), QString::fromLatin1(row.text));
  // Exactly zero still shows a plain 00:00; the suffix, Arabic for "ended", needs the remaining
  // time to be below zero.
  EXPECT_EQ(admin::luckyHourCountdownText(-1ms), QStringLiteral("00:00 (انتهت)"));
  // The index is the number of reloads already made for the ended hour. The first comes at once,
  // then the wait doubles from 10s and is capped, so the fifth is 60s where doubling would give
  // 80s.
  const std::vector<milliseconds> delays{0ms, 10s, 20s, 40s, 60s, 60s};
  for (int i = 0; i < int(delays.size()); ++i) EXPECT_EQ(admin::luckyHourEndedReloadDelay(i), delays[std::size_t(i)]) << i;
  // Only the time after the date is shown when the text has that shape. Other text is shown whole,
  // and a missing key gives an empty string.
  EXPECT_EQ(admin::luckyHourStartShown(Json{{"starts_at", "2026-12-18 19:00"}}), QStringLiteral("19:00"));
  EXPECT_EQ(admin::luckyHourStartShown(Json{{"starts_at", "tonight"}}), QStringLiteral("tonight"));
  EXPECT_EQ(admin::luckyHourStartShown(Json::object()), QString());
}

// ---- Fixture -----------------------------------------------------------------------------------

QWidget* pricingShownDialog(const char* name) {
  // Top-level widgets include hidden ones, so the visibility check keeps a closed dialog that is
  // not yet deleted from being taken for an open one. Null means not shown, which lets tests poll
  // this until the dialog appears.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->objectName() == QLatin1String(name)) return widget;
  }
  return nullptr;
}

QPushButton* pricingConfirmOk() {
  // The confirmation is recognised by its OK button, not by a name of its own. Callers reach the
  // dialog through the button's window() when they want to reject it.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* ok = widget->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk"))) return ok;
  }
  return nullptr;
}

// Shared setting for the page tests: a fake service and the screens run on one manual clock, so
// debounces, reply delays and countdowns move only when a test advances it. Network delivery still
// needs the real event loop, hence the QTRY checks after each advance.
class AdminDeliveryPagesTest : public ::testing::Test {
protected:
  AdminDeliveryPagesTest() : m_navigator(QStringLiteral("/admin/delivery-pricing")) {
    EXPECT_TRUE(m_service.start());
    // Delayed replies are timed by the same clock, so a reply given withDelay(1s) stays pending
    // until the test advances a second, however long the test really takes.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The pricing screen loads the Lucky Hour along with its own settings, so an inactive hour is
    // answered by default. Tests that need a running one replace this reply.
    m_service.on("GET", QStringLiteral("/api/admin/lucky-hour"), FakeResponse::json(200, Json{{"data", {{"is_active", false}}}}));
  }
  ~AdminDeliveryPagesTest() override {
    // Dialogs left open by a test that failed midway would otherwise stay visible and be found by
    // name in the next one. They are rejected while the window, the client and the service still
    // exist, so code waiting on their result can finish.
    for (const char* name : {"adminOfficeEditor", "adminLuckyScheduleSheet"}) {
      if (auto* dialog = qobject_cast<QDialog*>(pricingShownDialog(name))) dialog->reject();
    }
    if (QPushButton* ok = pricingConfirmOk()) {
      if (auto* dialog = qobject_cast<QDialog*>(ok->window())) dialog->reject();
    }
    // The window goes first and the event loop runs once more before the members are destroyed, so
    // work queued by the closing screens still finds the client, the service and the clock alive.
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Screens get pointers to the fixture's client and clock, not copies, so they must not outlive
  // the fixture.
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    return deps;
  }
  template <typename Screen>
  Screen* show(Screen* screen, int width = 1280) {
    // Showing a second screen replaces the window and destroys the first screen with it. The new
    // window takes ownership of the screen passed in, so tests create it with a bare new and never
    // delete it.
    m_window = std::make_unique<QWidget>();
    // The navigator is attached before the screen joins the window, so the screen's navigation is
    // recorded instead of performed.
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    screen->setParent(m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  template <typename Widget = QWidget>
  Widget* child(const QString& name) const {
    // Null is a useful answer here: tests poll it for widgets that are built later, and compare
    // with it for a line that must not be drawn.
    return m_window->findChild<Widget*>(name);
  }
  QList<test::RecordedRequest> writes() const {
    // Everything but GET counts as a write, so an unexpected POST or PUT also shows up in the size
    // checks.
    QList<test::RecordedRequest> sent;
    for (const test::RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << request;
    }
    return sent;
  }
  // Requests are counted when they arrive, answered or not, so a load whose reply is still delayed
  // is already included.
  int gets(const char* path) const { return int(m_service.requestsTo("GET", QString::fromLatin1(path)).size()); }
  QString snack() const {
    // An empty string stands for no snack bar, so the text can be polled safely before one has
    // appeared.
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }

  // Declaration order matters: members are destroyed in reverse, so the clock outlives the service
  // that holds its address, and the window, declared last, goes before the client and navigator
  // its screens use.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

// ---- Offices -----------------------------------------------------------------------------------

Json officesJson(std::initializer_list<const char*> names) {
  Json offices = Json::array();
  // Ids count up from 7, so the first office is edited at /delivery-offices/7, the path the
  // editing test answers.
  int id = 7;
  for (const char* name : names) {
    offices.push_back(Json{{"id", std::to_string(id++)}, {"name", name}, {"code", "NLX"}, {"is_active", true},
                           {"default_commission_rate", 12.5}, {"default_max_active_orders", 8}, {"drivers_count", 18}});
  }
  return Json{{"offices", offices}};
}

TEST_F(AdminDeliveryPagesTest, OfficeSearchWaitsForQuietAndOnlyTheNewestLoadShows) {
  // The first load hangs for two seconds of manual time, long enough for the search to start and
  // finish ahead of it.
  m_service.on("GET", QStringLiteral("/api/admin/delivery-offices"), FakeResponse::json(200, officesJson({"First"})).withDelay(2s));
  auto* screen = show(new AdminDeliveryOfficesScreen(deps()));
  QTRY_COMPARE(gets("/api/admin/delivery-offices"), 1);
  // From here the route answers with another office, while the request already waiting still
  // brings "First". The two names tell which load ended up on screen.
  m_service.on("GET", QStringLiteral("/api/admin/delivery-offices"), FakeResponse::json(200, officesJson({"Nile Express"})));
  auto* search = child<QLineEdit>(QStringLiteral("adminOfficesSearch"));
  // This typing is wiped after 200ms, before the 250ms of quiet have passed, so it must not lead
  // to a search of its own.
  QTest::keyClicks(search, QStringLiteral(" Nile"));
  m_clock.advance(200ms);
  search->clear();
  QTest::keyClicks(search, QStringLiteral("Nile Express"));
  // The wait restarts with each change: 449ms have passed since the first typing, but only 249ms
  // since the last, so nothing is sent yet. One more millisecond completes the 250 and sends one
  // request.
  m_clock.advance(249ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(gets("/api/admin/delivery-offices"), 1);
  m_clock.advance(1ms);
  QTRY_COMPARE(gets("/api/admin/delivery-offices"), 2);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/delivery-offices")).last().queryValue(QStringLiteral("search")),
            QStringLiteral("Nile Express"));
  QTRY_COMPARE(screen->listState(), AdminDeliveryOfficesScreen::ListState::shown);
  // Now the delayed first reply comes due. Its absence can't be polled for, so a short real wait
  // gives it time to arrive and, if it were not dropped, to overwrite the newer list.
  m_clock.advance(2s);
  QTest::qWait(50);
  ASSERT_EQ(screen->offices().size(), 1u);
  EXPECT_EQ(screen->offices()[0].name, QStringLiteral("Nile Express")) << "the first load answered late";
  ASSERT_NE(child<admin::AdminBadge>(QStringLiteral("adminOfficeCardCode")), nullptr);
  // The label carries invisible direction isolates around its parts, which have to be removed
  // before its start can be compared.
  EXPECT_TRUE(test::withoutIsolates(child<admin::AdminBadge>(QStringLiteral("adminOfficeCardCode"))->text()).startsWith(QStringLiteral("Code: ")));
}

TEST_F(AdminDeliveryPagesTest, EditingAnOfficeSendsAllEightKeysThenReloadsAndSaysSo) {
  m_service.on("GET", QStringLiteral("/api/admin/delivery-offices"), FakeResponse::json(200, officesJson({"Nile Express"})));
  m_service.on("PUT", QStringLiteral("/api/admin/delivery-offices/7"), FakeResponse::json(200, Json{{"message", "OK"}}));
  show(new AdminDeliveryOfficesScreen(deps()));
  QTRY_VERIFY(child<QPushButton>(QStringLiteral("adminOfficeEdit")));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeEdit")), Qt::LeftButton);
  QTRY_VERIFY(pricingShownDialog("adminOfficeEditor"));
  QWidget* editor = pricingShownDialog("adminOfficeEditor");
  auto* maximum = editor->findChild<QLineEdit*>(QStringLiteral("adminOfficeMaxActive"));
  EXPECT_EQ(maximum->text(), QStringLiteral("8"));
  // An emptied limit must reach the service as null, and the comma typed next must arrive as 0.0,
  // the same readings as in the rules test but through the real widgets.
  maximum->clear();
  editor->findChild<QLineEdit*>(QStringLiteral("adminOfficeLate"))->setText(QStringLiteral("1,5"));
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("adminOfficeEditorSave")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  const Json body = *writes()[0].json();
  // The keys are compared as a list, so their order counts as well as their number. Json keeps
  // keys in the order they were added; a sorted map would fail this.
  QStringList keys;
  for (const auto& [key, value] : body.items()) keys << QString::fromStdString(key);
  EXPECT_EQ(keys, (QStringList{"name", "code", "default_commission_rate", "admin_store_request_cut_percent",
                               "admin_app_order_share_percent", "late_deduction_per_minute", "default_max_active_orders", "is_active"}));
  // The key is present with a null value, not left out, so clearing the limit is stated to the
  // service explicitly.
  EXPECT_TRUE(body["default_max_active_orders"].is_null());
  EXPECT_EQ(body["late_deduction_per_minute"], Json(0.0));
  // One load came from opening the screen, the second follows the save.
  QTRY_COMPARE(gets("/api/admin/delivery-offices"), 2);
  QTRY_COMPARE(snack(), QStringLiteral("Office saved."));
}

TEST_F(AdminDeliveryPagesTest, TheOfficePagesEditSaysSavedBeforeItsReload) {
  m_service.on("PUT", QStringLiteral("/api/admin/delivery-offices/9"), FakeResponse::json(200, Json{{"message", "OK"}}));
  // A plain widget stands in for the details page: editOffice needs just a page to open its dialog
  // and snack bar on.
  QWidget* page = show(new QWidget);
  AdminDeliveryOfficeDetailsOffice office;
  office.id = QStringLiteral("9");
  office.name = QStringLiteral("Zamalek Fast");
  QString seenAtReload;
  bool done = false;
  // The lambda is kept in a variable because a coroutine made from it reads its captures through
  // the lambda object. A temporary would be gone at the first suspension, leaving the body with
  // dangling captures.
  const auto run = [&]() -> QCoro::Task<void> {
    // The reload callback notes the snack bar's text at the moment it is called, which is how the
    // order of message and reload becomes visible after both are over.
    auto editing = admin::editOffice(page, office, deps(), [&]() -> QCoro::Task<void> {
      seenAtReload = snack();
      co_return;
    });
    co_await std::move(editing);
    // Reached after editOffice has finished, its reload included, so waiting for this flag also
    // guarantees seenAtReload has been written.
    done = true;
  };
  runDetached(run());
  QTRY_VERIFY(pricingShownDialog("adminOfficeEditor"));
  QWidget* editor = pricingShownDialog("adminOfficeEditor");
  ASSERT_NE(editor->findChild<QLabel*>(QStringLiteral("kivoDialogTitle")), nullptr);
  EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("kivoDialogTitle"))->text(), QStringLiteral("Edit office"));
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("adminOfficeEditorSave")), Qt::LeftButton);
  QTRY_VERIFY(done);
  EXPECT_EQ(writes().size(), 1);
  EXPECT_EQ(seenAtReload, QStringLiteral("Office saved."));
}

// ---- Delivery pricing --------------------------------------------------------------------------

Json pricingJson(double baseFee, Json stores = Json::array(), const char* updated = "2026-12-16 18:42") {
  // A full reply: the sixteen editable values first, then five reward values that have no field on
  // the page. Discounts and percentage fees are fractions, so 0.15 is shown as 15.0. The base fee
  // is a parameter so a test can tell which reply is on screen.
  return Json{{"pricing",
               {{"delivery_base_fee", baseFee}, {"delivery_base_km", 3}, {"delivery_extra_per_km", 4}, {"delivery_long_distance_start_km", 6},
                {"delivery_long_distance_per_km", 6}, {"delivery_discount_order2", 0.15}, {"delivery_discount_order3", 0.25},
                {"delivery_discount_order4plus", 0.5}, {"seller_fee_percent", 0.0125}, {"delivery_platform_fee_flat", 0.5},
                {"customer_fee_under_200", 2}, {"customer_fee_200_to_500", 5}, {"customer_fee_500_to_1500", 10},
                {"customer_fee_above_1500_percent", 0.01}, {"delivery_cash_on_hand_limit", 2000},
                {"seller_delivery_pending_cash_confirmation_limit", 6000}, {"reward_points_per_egp", 100},
                {"reward_order_earn_points_per_egp", 1.5}, {"reward_referrer_points", 500}, {"reward_referred_points", 100},
                {"reward_free_delivery_points", 1000}}},
              {"store_delivery_pricing", std::move(stores)},
              {"updated_at", updated}};
}

Json pricingStores() {
  // The two stores mirror each other: the first has a minimum amount and no discount, the second a
  // discount and no amount, so switching between them shows both an empty and a filled field.
  return Json::array({Json{{"seller_id", 101}, {"id", "ST-101"}, {"name", "Nile Fresh Market"}, {"free_delivery_today", true},
                           {"free_delivery_min_order_amount", 300}, {"delivery_discount_percent", nullptr}},
                      Json{{"seller_id", 103}, {"id", "ST-103"}, {"name", "Green Valley Pharmacy"}, {"free_delivery_today", false},
                           {"free_delivery_min_order_amount", nullptr}, {"delivery_discount_percent", 0.07}}});
}

TEST_F(AdminDeliveryPagesTest, SavingPricingSendsTheTwentyOneKeysAndShowsTheReply) {
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, pricingJson(20, pricingStores())));
  // The reply's base fee, 31, is neither the loaded 20 nor typed by the test, so seeing it proves
  // the page took the reply. The delay holds the page in its saving state for the checks in
  // between.
  m_service.on("PUT", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, pricingJson(31, pricingStores())).withDelay(1s));
  auto* screen = show(new AdminDeliveryPricingScreen(deps()));
  QTRY_COMPARE(screen->bodyState(), AdminDeliveryPricingScreen::BodyState::shown);
  const auto field = [&](const char* key) { return child<QLineEdit>(QStringLiteral("adminPricing_") + QString::fromLatin1(key)); };
  EXPECT_EQ(field("delivery_base_fee")->text(), QStringLiteral("20.00"));
  EXPECT_EQ(field("seller_fee_percent")->text(), QStringLiteral("1.25"));
  EXPECT_EQ(field("delivery_discount_order2")->text(), QStringLiteral("15.0"));
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminPricingUpdatedAt"))->text().startsWith(QStringLiteral("Last update: ")), true);
  EXPECT_TRUE(screen->luckyHourCard()->isVisible());

  // Each edit exercises one reading rule on its way to the request: no number keeps the loaded
  // value (20 and 2), a negative becomes 0, 12.5 percent becomes 0.125, and 150 percent stops at
  // 1.
  field("delivery_base_fee")->setText(QStringLiteral("2,5"));
  field("delivery_extra_per_km")->setText(QStringLiteral("-3"));
  field("delivery_discount_order2")->setText(QStringLiteral("12.5"));
  field("delivery_discount_order3")->setText(QStringLiteral("150"));
  field("customer_fee_under_200")->setText(QStringLiteral("abc"));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminPricingSave")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminPricingSave"))->text(), QStringLiteral("Saving..."));
  EXPECT_FALSE(child<QPushButton>(QStringLiteral("adminPricingSave"))->isEnabled());
  // Pull-to-refresh does nothing while saving.
  auto* pull = m_window->findChild<KivoPullToRefresh*>();
  ASSERT_NE(pull, nullptr);
  // The pull must still report that it finished, or its indicator would hang. Waiting for that
  // signal first makes the unchanged request count meaningful.
  bool pulled = false;
  QObject::connect(pull, &KivoPullToRefresh::refreshFinished, [&] { pulled = true; });
  pull->refresh();
  QTRY_VERIFY(pulled);
  EXPECT_EQ(gets("/api/admin/pricing-settings"), 1);

  const Json body = *writes()[0].json();
  QStringList keys;
  for (const auto& [key, value] : body.items()) keys << QString::fromStdString(key);
  // The sixteen fields come first and end at index 15; the five reward values follow. They can't
  // be edited here but are sent back as loaded, so a save does not lose them.
  ASSERT_EQ(keys.size(), 21);
  EXPECT_EQ(keys.first(), QStringLiteral("delivery_base_fee"));
  EXPECT_EQ(keys[15], QStringLiteral("seller_delivery_pending_cash_confirmation_limit"));
  EXPECT_EQ(keys.last(), QStringLiteral("reward_free_delivery_points"));
  EXPECT_EQ(body["delivery_base_fee"], Json(20.0)) << "a comma reads as no number: the loaded value";
  EXPECT_EQ(body["delivery_extra_per_km"], Json(0.0));
  EXPECT_EQ(body["delivery_discount_order2"], Json(0.125));
  EXPECT_EQ(body["delivery_discount_order3"], Json(1.0));
  EXPECT_EQ(body["customer_fee_under_200"], Json(2.0));
  // The value 100 was loaded as a whole number and must leave as one, while 1.5 keeps its
  // fraction.
  EXPECT_TRUE(body["reward_points_per_egp"].is_number_integer());
  EXPECT_EQ(body["reward_order_earn_points_per_egp"], Json(1.5));

  // This second releases the delayed reply to the save.
  m_clock.advance(1s);
  QTRY_COMPARE(snack(), QStringLiteral("Pricing settings saved."));
  EXPECT_EQ(field("delivery_base_fee")->text(), QStringLiteral("31.00")) << "the reply, not the typed text";
  EXPECT_EQ(field("delivery_discount_order2")->text(), QStringLiteral("15.0"));
  EXPECT_TRUE(child<QPushButton>(QStringLiteral("adminPricingSave"))->isEnabled());
}

TEST_F(AdminDeliveryPagesTest, APricingSaveFinishedBeforeAnOverrideSaveStaysOnScreen) {
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, pricingJson(20, pricingStores())));
  m_service.on("PUT", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, pricingJson(31, pricingStores())).withDelay(1s));
  // The override is sent first but takes two seconds, the pricing save sent after it takes one.
  // With the clock standing still between them, the later request is answered first.
  m_service.on("PUT", QStringLiteral("/api/admin/stores/103/delivery-pricing"),
               FakeResponse::json(200, Json{{"store_delivery_pricing",
                                             {{"seller_id", 103}, {"id", "ST-103"}, {"name", "Green Valley Pharmacy"},
                                              {"free_delivery_today", true}, {"free_delivery_min_order_amount", 450.5},
                                              {"delivery_discount_percent", 0.2}}}})
                   .withDelay(2s));
  auto* screen = show(new AdminDeliveryPricingScreen(deps()));
  QTRY_COMPARE(screen->bodyState(), AdminDeliveryPricingScreen::BodyState::shown);
  auto* picker = child<QComboBox>(QStringLiteral("adminPricingStorePicker"));
  EXPECT_EQ(picker->itemText(0), QStringLiteral("Nile Fresh Market (ST-101)"));
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricingStoreAmount"))->text(), QStringLiteral("300"));
  // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the signal is
  // emitted by hand to make the page load the second store into its fields.
  picker->setCurrentIndex(1);
  emit picker->activated(1);
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricingStoreDiscount"))->text(), QStringLiteral("7.00"));
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricingStoreAmount"))->text(), QString());

  // Letters in the amount would make delivery free on every order.
  child<QLineEdit>(QStringLiteral("adminPricingStoreAmount"))->setText(QStringLiteral("12o"));
  child<QPushButton>(QStringLiteral("adminPricingStoreSave"))->click();
  // Gives a request that should not be sent the chance to go out before its absence is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_TRUE(child<QLabel>(QStringLiteral("adminPricingStoreAmountError"))->isVisible());
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminPricingStoreAmountError"))->text(), QStringLiteral("Enter a valid amount."));

  // The amount accepts a comma, so 450,5 is sent as 450.5 below, and a discount typed as 20 is
  // sent as 0.2.
  child<QLineEdit>(QStringLiteral("adminPricingStoreAmount"))->setText(QStringLiteral("450,5"));
  child<QLineEdit>(QStringLiteral("adminPricingStoreDiscount"))->setText(QStringLiteral("20"));
  child<QCheckBox>(QStringLiteral("adminPricingFreeToday"))->setChecked(true);
  child<QPushButton>(QStringLiteral("adminPricingStoreSave"))->click();
  QTRY_COMPARE(writes().size(), 1);
  // The picker is locked while the override is on its way, so the reply can't land on a different
  // store from the one it was sent for.
  EXPECT_FALSE(child<QComboBox>(QStringLiteral("adminPricingStorePicker"))->isEnabled());
  const Json override = *writes()[0].json();
  EXPECT_EQ(override, (Json{{"free_delivery_today", true}, {"free_delivery_min_order_amount", 450.5}, {"delivery_discount_percent", 0.2}}));

  // The pricing save is started with the override still pending: the two saves do not block each
  // other.
  child<QLineEdit>(QStringLiteral("adminPricing_delivery_base_fee"))->setText(QStringLiteral("31"));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminPricingSave")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 2);
  m_clock.advance(1s);
  QTRY_COMPARE(child<QLineEdit>(QStringLiteral("adminPricing_delivery_base_fee"))->text(), QStringLiteral("31.00"));
  // The override's reply arrives last and holds just the one store. Merged into the settings as
  // they were when it was sent, it would bring the base fee back from 31 to 20.
  m_clock.advance(1s);
  QTRY_COMPARE(snack(), QStringLiteral("Store delivery settings saved."));
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricing_delivery_base_fee"))->text(), QStringLiteral("31.00"))
      << "the override went into the record shown when it answered";
  EXPECT_EQ(screen->settings()->deliveryBaseFee, 31.0);
  EXPECT_EQ(child<QComboBox>(QStringLiteral("adminPricingStorePicker"))->currentIndex(), 1) << "the same store stays chosen";
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricingStoreDiscount"))->text(), QStringLiteral("20"));
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricingStoreAmount"))->text(), QStringLiteral("450.50"));
}

TEST_F(AdminDeliveryPagesTest, KeysTheServiceLeftOutAreNamedBeforeTheirDefaultsAreSaved) {
  // Without its key the base fee falls back to the default 25.00, not to the 20 passed here.
  // Saving that unseen would overwrite the service's real value with a default, which is why the
  // page asks first.
  Json reply = pricingJson(20);
  reply["pricing"].erase("delivery_base_fee");
  reply["updated_at"] = "   ";
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, reply));
  m_service.on("PUT", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(422, Json{{"message", "Base fee too low"}}));
  auto* screen = show(new AdminDeliveryPricingScreen(deps()));
  QTRY_COMPARE(screen->bodyState(), AdminDeliveryPricingScreen::BodyState::shown);
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminPricing_delivery_base_fee"))->text(), QStringLiteral("25.00"));
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminPricingUpdatedAt")), nullptr) << "only blanks: no line";
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminPricingStoresNone"))->text(), QStringLiteral("No stores available."));

  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminPricingSave")), Qt::LeftButton);
  QTRY_VERIFY(pricingConfirmOk());
  bool named = false;
  // The dialog's labels are searched for the field's name, so the check does not depend on which
  // label holds it or how the sentence is worded.
  for (QLabel* label : pricingConfirmOk()->window()->findChildren<QLabel*>()) named = named || label->text().contains(QStringLiteral("Base fee"));
  EXPECT_TRUE(named);
  qobject_cast<QDialog*>(pricingConfirmOk()->window())->reject();
  // Declining has to end the saving state as well as send nothing; otherwise the button would stay
  // disabled and the second attempt below could not start.
  QTRY_VERIFY(!screen->saving());
  EXPECT_TRUE(writes().isEmpty());

  // Declining does not settle the matter: the key is still missing, so the next save asks again.
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminPricingSave")), Qt::LeftButton);
  QTRY_VERIFY(pricingConfirmOk());
  QTest::mouseClick(pricingConfirmOk(), Qt::LeftButton);
  // A refused save shows the service's own message and leaves the page ready for another try,
  // after exactly one request.
  QTRY_COMPARE(snack(), QStringLiteral("Base fee too low"));
  EXPECT_EQ(writes().size(), 1);
  EXPECT_FALSE(screen->saving());
}

TEST_F(AdminDeliveryPagesTest, AFailedLoadOffersRetryAndTheTruckGoesToThePartners) {
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(500, Json{{"message", "down"}}));
  auto* screen = show(new AdminDeliveryPricingScreen(deps()));
  QTRY_COMPARE(screen->bodyState(), AdminDeliveryPricingScreen::BodyState::failed);
  // The Lucky Hour card is hidden along with the failed body, even though its own request was
  // answered.
  EXPECT_FALSE(screen->luckyHourCard()->isVisible());
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, pricingJson(20)));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminPricingRetry")), Qt::LeftButton);
  QTRY_COMPARE(screen->bodyState(), AdminDeliveryPricingScreen::BodyState::shown);
  EXPECT_EQ(gets("/api/admin/lucky-hour"), 2) << "a refresh loads the Lucky Hour too";
  QTest::mouseClick(child<QToolButton>(QStringLiteral("adminPricingDelivery")), Qt::LeftButton);
  EXPECT_EQ(m_navigator.calls, QStringList{"go /admin/delivery"});
}

// ---- Lucky Hour --------------------------------------------------------------------------------

Json luckyRunning(const QDateTime& end, int id = 32) {
  // The end is written in UTC to whole seconds. Three hours are upcoming, one more than the card
  // lists, so the title's count and the number of entries can be told apart. The default id, 32,
  // is the one in the notify and cancel paths.
  return Json{{"data",
               {{"is_active", true},
                {"active", {{"id", id}, {"ends_at", end.toUTC().toString(Qt::ISODate).toStdString()}, {"orders_count", 4}}},
                {"upcoming", Json::array({Json{{"id", 40}, {"title", "Evening"}, {"starts_at", "2026-12-18 19:00"}},
                                          Json{{"id", 41}, {"title", "Late"}, {"starts_at", "2026-12-18 23:00"}},
                                          Json{{"id", 42}, {"title", "Third"}, {"starts_at", "2026-12-19 19:00"}}})}}}};
}

TEST_F(AdminDeliveryPagesTest, TheCountdownTicksOnTheClockAndEndedHoursReloadWithGrowingWaits) {
  // The end lies 7384 seconds ahead, which is 2 hours, 3 minutes and 4 seconds.
  m_service.on("GET", QStringLiteral("/api/admin/lucky-hour"), FakeResponse::json(200, luckyRunning(m_clock.now().addSecs(2 * 3600 + 3 * 60 + 4))));
  auto* card = show(new admin::AdminLuckyHourCard(deps()));
  // The card is shown here without the pricing screen around it, so the test starts its load
  // itself.
  runDetached(card->loadStatus());
  QTRY_COMPARE(card->countdownText(), QStringLiteral("02:03:04"));
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminLuckyCountdown"))->text(), QStringLiteral("02:03:04"));
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminLuckyHourStatus"))->text(), QStringLiteral("Active"));
  EXPECT_EQ(m_window->findChildren<QLabel*>(QStringLiteral("adminLuckyUpcomingEntry")).size(), 2);
  EXPECT_EQ(child<QLabel>(QStringLiteral("adminLuckyUpcomingTitle"))->text(), QStringLiteral("Upcoming scheduled (3):"));

  const QDateTime end = m_clock.now().addSecs(45);
  m_service.on("GET", QStringLiteral("/api/admin/lucky-hour"), FakeResponse::json(200, luckyRunning(end)));
  runDetached(card->loadStatus());
  QTRY_COMPARE(card->countdownText(), QStringLiteral("00:45"));
  // Checked without polling, since the tick runs on the manual clock and has happened by the time
  // advance returns.
  m_clock.advance(1s);
  EXPECT_EQ(card->countdownText(), QStringLiteral("00:44"));
  // Counted before the clock moves, because the first reload follows the end with no wait. In
  // total 46 of the 45 seconds have then passed, so the remaining time is -1s and the ended text
  // shows.
  const int before = gets("/api/admin/lucky-hour");
  m_clock.advance(45s);
  EXPECT_EQ(card->countdownText(), QStringLiteral("00:00 (انتهت)"));
  QTRY_COMPARE(gets("/api/admin/lucky-hour"), before + 1);
  QTRY_VERIFY(!card->luckyLoading());
  // The service still reports the hour that has ended.
  for (const auto wait : {10s, 20s, 40s}) {
    // Each round stops a second short of the expected wait, gives a premature request real time to
    // arrive, then completes it. Waiting for the load to end before the next round keeps the clock
    // from moving while a reply is still out.
    const int loads = gets("/api/admin/lucky-hour");
    m_clock.advance(wait - 1s);
    QTest::qWait(20);
    EXPECT_EQ(gets("/api/admin/lucky-hour"), loads) << wait.count();
    m_clock.advance(1s);
    QTRY_COMPARE(gets("/api/admin/lucky-hour"), loads + 1);
    QTRY_VERIFY(!card->luckyLoading());
  }
}

TEST_F(AdminDeliveryPagesTest, LuckyHourCommandsStayBusyUntilTheirOwnAnswer) {
  auto* card = show(new admin::AdminLuckyHourCard(deps()));
  runDetached(card->loadStatus());
  QTRY_VERIFY(card->luckyHour());
  // The delay keeps the start command unanswered while the second click below tries to send it
  // again.
  m_service.on("POST", QStringLiteral("/api/admin/lucky-hour/quick-start"), FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(1s));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminLuckyQuick_30")), Qt::LeftButton);
  EXPECT_EQ(card->quickMinutes(), 30);
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminLuckyStart")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  // Only the duration was chosen; the zero minimum and the notification are what the card sends
  // when its other inputs are left alone.
  EXPECT_EQ(*writes()[0].json(), (Json{{"duration_minutes", 30}, {"min_order_subtotal", 0.0}, {"send_notification", true}}));
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminLuckyStart"))->text(), QStringLiteral("Activating..."));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminLuckyStart")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(writes().size(), 1);

  // The running hour is put in place before the start command is answered, so the reload that
  // follows the answer finds it. Set afterwards, the reload could still read the inactive one and
  // no stop button would appear.
  m_service.on("GET", QStringLiteral("/api/admin/lucky-hour"), FakeResponse::json(200, luckyRunning(m_clock.now().addSecs(1800))));
  m_clock.advance(1s);
  QTRY_COMPARE(snack(), QStringLiteral("Lucky Hour started successfully! Delivery is now free for customers."));
  QTRY_VERIFY(child<QPushButton>(QStringLiteral("adminLuckyStop")));

  m_service.on("POST", QStringLiteral("/api/admin/lucky-hour/32/notify"), FakeResponse::json(422, Json{{"message", "Not running"}}));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminLuckyPush")), Qt::LeftButton);
  // The failure's own text, after the command's words.
  QTRY_VERIFY(snack().startsWith(QStringLiteral("Failed to send push: ")));

  m_service.on("POST", QStringLiteral("/api/admin/lucky-hour/32/cancel"), FakeResponse::json(200, Json{{"message", "OK"}}));
  // Again the new state is set before the command, so the reload after the cancel sees no active
  // hour.
  m_service.on("GET", QStringLiteral("/api/admin/lucky-hour"), FakeResponse::json(200, Json{{"data", {{"is_active", false}}}}));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminLuckyStop")), Qt::LeftButton);
  // Stopping asks for confirmation first, unlike starting and pushing, so the cancel request waits
  // for this click.
  QTRY_VERIFY(pricingConfirmOk());
  QTest::mouseClick(pricingConfirmOk(), Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("Lucky Hour stopped."));
  QTRY_COMPARE(child<QLabel>(QStringLiteral("adminLuckyHourStatus"))->text(), QStringLiteral("Inactive"));
  // The hour had most of its 1800 seconds left, so the countdown stopped because of the cancel and
  // not because it ran out.
  EXPECT_FALSE(card->countdownRunning());
}

}  // namespace
}  // namespace kivo
