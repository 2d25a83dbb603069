// One store in depth over the fake service: what the rights enable, the key figures, the loads,
// and what each settings dialog sends.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "features/dashboard/presentation/admin/stores/admin_store_page_fixture.h"

#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_list_screen.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/scripted_date_time_picker.h"
#include "support/scripted_image_picker.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The detail is read from this path and most settings are written below it. The location save is
// the exception: it goes out under the digits of the id alone, /api/admin/stores/5/location, so
// the tests spell that path out.
const QString kStorePath = QStringLiteral("/api/admin/stores/ST-5");

// Baseline store that the tests copy and change. The zero sales and orders let the key figures
// fall back on the orders that arrived, and the rates are fractions chosen so that rounding them
// for display loses digits. Keys for pickup, pause, location and display order are left out on
// purpose, since several tests check what the page makes of their absence.
Json storeJson() {
  return Json{{"id", "ST-5"},
              {"name", "Nile Fresh"},
              {"owner", "Karim"},
              {"city", "Sadat City"},
              {"address", "9th Area"},
              {"products", 0},
              {"orders", 0},
              {"is_active", true},
              {"billingMode", "wallet"},
              {"wallet", 100},
              {"rating", 4.25},
              {"reviews", 12},
              {"totalSales", 0},
              {"effectiveSellerCommissionPercent", 0.333333},
              {"sellerCommissionPercent", 0.12346},
              {"posCommissionPercent", 0.00004},
              {"posPaymentGraceDays", 3}};
}

// Wraps a store the way the detail endpoint answers. Neither invoice list is included, so a test
// that needs invoices adds them to the result itself.
Json detailJson(Json store = storeJson(), Json orders = Json::array()) {
  return Json{{"store", std::move(store)}, {"orders", std::move(orders)}, {"products", Json::array()}};
}

// Only the id and the permissions are set; every other field of the user keeps its default. A test
// puts the result into m_user before it opens the page.
AppUser storeUserWith(QStringList permissions) {
  AppUser user;
  user.id = QStringLiteral("4");
  user.permissions = std::move(permissions);
  return user;
}

using test::storeDetailSettled;
using test::storeDialogNamed;
using test::storePart;
using test::storePlain;

// Opens store ST-5 over the fake service with working answers already in place, so a test states
// only what differs. User and served detail have to be set before open(); a page that is already
// open sees a new detail only when it reads again.
class AdminStoreDetailTest : public test::AdminStorePageFixture {
protected:
  AdminStoreDetailTest() : AdminStorePageFixture(QStringLiteral("ST-5")) {
    serve(detailJson());
    // Any write below the store path succeeds with a bare message and no store in it. What the
    // page shows after such a save therefore comes from reading the detail again, and that still
    // returns the served store, unchanged by the write.
    m_service.on("*", kStorePath + QStringLiteral("/*"), FakeResponse::json(200, Json{{"message", "OK"}}));
    m_user = storeUserWith({"commission.edit"});
  }
  void serve(const Json& body) { m_service.on("GET", kStorePath, FakeResponse::json(200, body)); }
  AdminStoreInfoScreen* open(int width = 1280, QString id = QStringLiteral("ST-5")) { return openStore(id, width); }
  // Counts every detail read of the test so far, the first load included, so an opened page stands
  // at 1 and the first refresh makes it 2.
  int detailRequests() const { return int(m_service.requestsTo("GET", kStorePath).size()); }
  // Finds a button by its object name, and gives null when the page does not have it. The tab
  // buttons are looked up through here as well as the actions.
  QPushButton* action(const char* name) const { return storePart<QPushButton>(m_window.get(), name); }
  // The value label has the same object name in each card, so the card is found first and the
  // label only inside it. A card without that label gives an empty string, which then fails the
  // comparison in the test instead of crashing it.
  QString figure(const char* card) const {
    QWidget* found = storePart(m_window.get(), card);
    QLabel* value = storePart<QLabel>(found, "adminKpiValue");
    return value ? storePlain(value->text()) : QString();
  }
  // Clicks an action and waits for its dialog. Qt drops clicks on a disabled button, so after a
  // save the caller has to wait until the action is enabled again. The check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value; the result can therefore be null
  // after a failure.
  QDialog* press(const char* button, const char* dialog) {
    QTest::mouseClick(action(button), Qt::LeftButton);
    EXPECT_TRUE(storeDetailSettled([&] { return storeDialogNamed(dialog) != nullptr; })) << dialog;
    return storeDialogNamed(dialog);
  }
};

TEST_F(AdminStoreDetailTest, TheRightsEnableTheirActionsAndNoOthers) {
  // Every action is checked in each case, so a right that enables too much fails as surely as one
  // that enables too little.
  const char* const all[] = {"adminStoreActionRatings",    "adminStoreActionTopUp",       "adminStoreActionCommission",
                             "adminStoreActionCatalogSort", "adminStoreActionBilling",     "adminStoreActionPos",
                             "adminStoreActionPickup",      "adminStoreActionOrderAlert",  "adminStoreActionPause",
                             "adminStoreActionWorkingHours", "adminStoreActionLocation",   "adminStoreActionDeliveryZones",
                             "adminStoreActionToggle",      "adminStoreActionDelete"};
  // The delivery zones are enabled in every row, whichever right the user has, and deleting in
  // none, as no row holds its right. The location opens to either the commission right or the
  // reviews right.
  const struct {
    const char* rule;
    QStringList permissions;
    QStringList enabled;
  } cases[] = {
      {"top up and hide", {"wallet.topup", "stores.deactivate"}, {"adminStoreActionTopUp", "adminStoreActionDeliveryZones", "adminStoreActionToggle"}},
      {"commission only",
       {"commission.edit"},
       {"adminStoreActionCommission", "adminStoreActionCatalogSort", "adminStoreActionBilling", "adminStoreActionPos",
        "adminStoreActionPickup", "adminStoreActionOrderAlert", "adminStoreActionPause", "adminStoreActionWorkingHours",
        "adminStoreActionLocation", "adminStoreActionDeliveryZones"}},
      {"reviews only", {"seller-reviews.manage"}, {"adminStoreActionRatings", "adminStoreActionLocation", "adminStoreActionDeliveryZones"}},
      {"showing a hidden store needs activate", {"stores.deactivate"}, {"adminStoreActionDeliveryZones"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.rule);
    m_user = storeUserWith(row.permissions);
    Json store = storeJson();
    // The flag becomes the number 1 instead of the boolean true, and the page has to take the
    // store for hidden. The toggle would then show the store again, which the right to deactivate
    // does not cover, so it stays disabled. In the first row the same right enables it, because
    // there the flag is true.
    if (QString::fromLatin1(row.rule).startsWith(QLatin1String("showing"))) store["is_active"] = 1;
    serve(detailJson(store));
    open();
    for (const char* name : all) {
      // A forbidden action stays on the page and is only disabled. The check has to be an ASSERT,
      // since the next step dereferences the button.
      ASSERT_NE(action(name), nullptr) << name;
      EXPECT_EQ(action(name)->isEnabled(), row.enabled.contains(QString::fromLatin1(name))) << name;
    }
  }
  Json monthly = storeJson();
  monthly["billingMode"] = "monthly_invoice";
  serve(detailJson(monthly));
  open();
  // A store billed monthly has no wallet to fill, so the top-up button is gone altogether and not
  // merely disabled.
  EXPECT_EQ(action("adminStoreActionTopUp"), nullptr);
}

TEST_F(AdminStoreDetailTest, KeyFiguresCountWhatArrivedWhenTheStoreSaysNothing) {
  // Only delivered orders count as sales when there are any, whatever the case of the status:
  // 120.4 delivered and 50 pending give 120. With none delivered, the sum takes the orders that
  // are not cancelled: 50 pending and 30 cancelled give 50. The order count includes all of them,
  // so it is 2 both times.
  const struct {
    const char* rule;
    Json orders;
    const char* sales;
    const char* count;
  } cases[] = {
      {"delivered orders", Json::array({{{"id", "1"}, {"total", 120.4}, {"status", "Delivered"}}, {{"id", "2"}, {"total", 50}, {"status", "pending"}}}),
       "EGP 120", "2"},
      {"no delivered order", Json::array({{{"id", "1"}, {"total", 50}, {"status", "pending"}}, {{"id", "2"}, {"total", 30}, {"status", "cancelled"}}}),
       "EGP 50", "2"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.rule);
    serve(detailJson(storeJson(), row.orders));
    open();
    EXPECT_EQ(figure("adminStoreKpiSales"), QString::fromLatin1(row.sales));
    EXPECT_EQ(figure("adminStoreKpiOrders"), QString::fromLatin1(row.count));
    // 4.25 lies exactly between two tenths and must go up. Formatting that rounds halves to the
    // even digit would show 4.2.
    EXPECT_EQ(figure("adminStoreKpiRating"), QStringLiteral("4.3"));
    EXPECT_EQ(action("adminStoreTab1")->property("tabCount").toLongLong(), 2);
    // A property that was never set reads as an invalid QVariant, which tells a missing badge from
    // one that counts 0.
    EXPECT_FALSE(action("adminStoreTab3")->property("tabCount").isValid()) << "no invoices, no badge";
  }
  QStringList values;
  // The info rows keep more digits than the commission dialog does: 0.333333 reads 33.3333% and
  // 0.12346 reads 12.346%, without trailing zeros, while the dialog shows the latter as 12.35.
  for (QLabel* value : m_window->findChildren<QLabel*>(QStringLiteral("adminStoreInfoValue"))) values << value->text();
  EXPECT_TRUE(values.contains(QStringLiteral("33.3333%")));
  EXPECT_TRUE(values.contains(QStringLiteral("12.346%")));
  EXPECT_FALSE(m_screen->isCompact());
  m_window->resize(719, 900);
  // The figures change over through the event loop after the resize, so they are looked up anew on
  // each try, and a moment without them counts as not ready yet.
  QTRY_VERIFY(storePart(m_window.get(), "adminStoreFigures") && storePart(m_window.get(), "adminStoreFigures")->property("compact").toBool());
  EXPECT_EQ(storePlain(storePart<QLabel>(storePart(m_window.get(), "adminStoreKpiOrders"), "adminKpiHint")->text()), QStringLiteral("Tap to view"));
}

// Covers three rules of loading: showing the page again does not read again, an answer to an older
// request never replaces that of a newer one, and a failed refresh leaves the last good detail on
// the page.
TEST_F(AdminStoreDetailTest, DetailsLoadOnceAndTheNewestRequestWinsWhileAFailedOneKeepsThem) {
  open();
  EXPECT_EQ(detailRequests(), 1);
  m_screen->hide();
  m_screen->show();
  // Lets a load that the second show might have queued go out, so that the count below would catch
  // it.
  QCoreApplication::processEvents();
  EXPECT_EQ(detailRequests(), 1) << "a second show loads nothing";
  // Any tab other than the first will do here; it is checked again after the refreshes below.
  m_screen->setTab(3);

  Json older = storeJson();
  older["name"] = "Older answer";
  Json newer = storeJson();
  newer["name"] = "Newer answer";
  m_service.on("GET", kStorePath, FakeResponse::json(200, detailJson(older)).withDelay(5s));
  m_screen->startRefresh();
  // The first refresh must have reached the service before the answer is swapped, or it would pick
  // up the newer detail and there would be no race to test.
  QTRY_COMPARE(detailRequests(), 2);
  m_service.on("GET", kStorePath, FakeResponse::json(200, detailJson(newer)));
  m_screen->startRefresh();
  QTRY_COMPARE(storePart<QLabel>(m_window.get(), "adminStoreName")->text(), QStringLiteral("Newer answer"));
  // Only now does the older answer fall due, because its delay runs on the manual clock. Nothing
  // on the page is expected to change, so there is nothing to poll for, and the short real wait
  // gives the late answer its chance to arrive and do harm.
  m_clock.advance(5s);
  QTest::qWait(50);
  EXPECT_EQ(storePart<QLabel>(m_window.get(), "adminStoreName")->text(), QStringLiteral("Newer answer"));
  EXPECT_EQ(m_screen->tab(), 3) << "the tab survives refreshes";

  m_service.on("GET", kStorePath, FakeResponse::json(500, Json{{"message", "down"}}));
  m_screen->startRefresh();
  // The failure is over once the refresh no longer runs. Checking the name earlier would pass
  // without the error having been handled.
  QTRY_VERIFY(!m_screen->refreshRunning());
  EXPECT_EQ(m_screen->body(), AdminStoreInfoScreen::Body::shown);
  EXPECT_EQ(storePart<QLabel>(m_window.get(), "adminStoreName")->text(), QStringLiteral("Newer answer"));
}

// The save and a refresh overlap here. The saved detail must show as soon as the save answers, and
// the refresh that was under way, which may hold the state from before the save, must be replaced
// by a new one.
TEST_F(AdminStoreDetailTest, TheSavedLocationShowsAtOnceAndARefreshItOvertookStartsAgain) {
  Json bare = storeJson();
  bare.erase("city");
  serve(detailJson(bare));
  open();
  Json pinned = storeJson();
  pinned["lat"] = 30.3626;
  pinned["lng"] = 30.4973;
  pinned["city"] = "Sadat City";
  m_service.on("PUT", QStringLiteral("/api/admin/stores/5/location"), FakeResponse::json(200, detailJson(pinned)).withDelay(1s));
  QDialog* dialog = press("adminStoreActionLocation", "adminStoreLocationDialog");
  // A store without coordinates opens the editor on a default pin, and one without a city on a
  // default city. The answer prepared for the save uses the same values, so saving without a
  // change is enough to pin the store.
  EXPECT_EQ(storePlain(storePart<QLabel>(dialog, "adminStoreLocationPin")->text()), QStringLiteral("30.362600, 30.497300"));
  EXPECT_EQ(storePart<QLineEdit>(dialog, "adminStoreLocationCity")->text(), QStringLiteral("Sadat City"));
  QTest::mouseClick(storePart<QPushButton>(dialog, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"PUT /api/admin/stores/5/location"});
  EXPECT_EQ(lastBody(), (Json{{"lat", 30.3626}, {"lng", 30.4973}, {"line1", "9th Area"}, {"city", "Sadat City"}}));
  // A change saved meanwhile would be lost if the refresh running now were simply dropped.
  m_service.on("GET", kStorePath, FakeResponse::json(200, detailJson(bare)).withDelay(3s));
  m_screen->startRefresh();
  QTRY_COMPARE(detailRequests(), 2);
  // One second releases the save but not the refresh, which is due after three. The pill that
  // appears must come from the answer to the save, since the refresh would bring a store without a
  // location.
  m_clock.advance(1s);
  QTRY_VERIFY(storePart(m_window.get(), "adminStorePillLocation") != nullptr);
  EXPECT_EQ(storePlain(storePart<QLabel>(storePart(m_window.get(), "adminStorePillLocation"), "adminStorePillText")->text()), QStringLiteral("Location pinned 📍"));
  EXPECT_EQ(snack(), QStringLiteral("Store location updated successfully."));
  // The third read is the refresh starting over. The second one still waits on the clock, which
  // does not move again.
  QTRY_COMPARE(detailRequests(), 3);
}

// A field that shows fewer digits than are stored must not write the shorter value back. Only a
// field the user has changed is converted from percent to a fraction; an untouched one returns the
// stored number.
TEST_F(AdminStoreDetailTest, RatesShownRoundedGoBackAsStoredAndTypedOnesAsTyped) {
  open();
  QDialog* commission = press("adminStoreActionCommission", "adminStoreCommissionDialog");
  // 0.12346 is 12.346 percent and shows as 12.35. Saving without typing sends 0.12346 again, where
  // converting the shown text would give 0.1235.
  EXPECT_EQ(storePart<QLineEdit>(commission, "adminStoreCommissionField")->text(), QStringLiteral("12.35"));
  QTest::mouseClick(storePart<QPushButton>(commission, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  EXPECT_EQ(lastBody(), (Json{{"seller_commission_percent", 0.12346}, {"collect_commission_from_delivery", false}}));
  QTRY_VERIFY(action("adminStoreActionCommission")->isEnabled());

  commission = press("adminStoreActionCommission", "adminStoreCommissionDialog");
  // The rate has to be typed before the switch is set, because setting the switch copies it into
  // the empty markup field. Both then go out as 0.075.
  storePart<QLineEdit>(commission, "adminStoreCommissionField")->setText(QStringLiteral("7.5"));
  storePart<QCheckBox>(commission, "adminStoreCollectSwitch")->setChecked(true);
  EXPECT_EQ(storePart<QLineEdit>(commission, "adminStoreMarkupField")->text(), QStringLiteral("7.5")) << "copied into the empty markup";
  QTest::mouseClick(storePart<QPushButton>(commission, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 2);
  EXPECT_EQ(lastBody(), (Json{{"seller_commission_percent", 0.075}, {"collect_commission_from_delivery", true}, {"product_markup_percent", 0.075}}));
  QTRY_VERIFY(action("adminStoreActionCommission")->isEnabled());

  commission = press("adminStoreActionCommission", "adminStoreCommissionDialog");
  QTest::mouseClick(storePart<QPushButton>(commission, "adminStoreDialogDefault"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 3);
  // Going back to the default sends an explicit null for the rate and no markup at all. The switch
  // reads false again because the served store never took over the earlier save.
  EXPECT_EQ(lastBody(), (Json{{"seller_commission_percent", nullptr}, {"collect_commission_from_delivery", false}}));
  QTRY_VERIFY(action("adminStoreActionPos")->isEnabled());

  QDialog* pos = press("adminStoreActionPos", "adminStorePosDialog");
  // 0.00004 is 0.004 percent, which rounds to a plain 0 on screen. The save below still sends
  // 0.00004, so a very small commission is not wiped out by editing the grace days.
  EXPECT_EQ(storePart<QLineEdit>(pos, "adminStorePosCommission")->text(), QStringLiteral("0"));
  // 91 days are refused and 10 are accepted. Typing again hides the error before the next save,
  // and the write count of 4 afterwards shows that the refused attempt sent nothing.
  storePart<QLineEdit>(pos, "adminStorePosGraceDays")->setText(QStringLiteral("91"));
  QTest::mouseClick(storePart<QPushButton>(pos, "adminStoreDialogSave"), Qt::LeftButton);
  EXPECT_TRUE(storePart<QLabel>(pos, "adminStorePosError")->isVisible());
  storePart<QLineEdit>(pos, "adminStorePosGraceDays")->setText(QStringLiteral("10"));
  EXPECT_FALSE(storePart<QLabel>(pos, "adminStorePosError")->isVisible());
  QTest::mouseClick(storePart<QPushButton>(pos, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 4);
  EXPECT_EQ(writes().last(), QStringLiteral("PUT /api/admin/stores/ST-5/pos-settings"));
  EXPECT_EQ(lastBody(), (Json{{"pos_enabled", true}, {"pos_commission_percent", 0.00004}, {"pos_requires_paid_invoice", false},
                              {"pos_payment_grace_days", 10}}));
  QTRY_COMPARE(snack(), QStringLiteral("Store POS settings updated."));
}

TEST_F(AdminStoreDetailTest, SmallSettingsSendWhatTheirButtonsSay) {
  // These values are there to be seen in the dialogs. They stay as they are through the whole
  // test, since each reload returns this same store whatever was written before.
  Json store = storeJson();
  store["catalogSortIndex"] = 4;
  store["orderAlertMessage"] = "Old";
  store["workingHoursLabel"] = "9 to 5";
  store["billingMode"] = "wallet";
  store["billingRequiresPaidInvoice"] = true;
  serve(detailJson(store));
  open();
  // The display order: an unchanged answer, Cancel and Escape send nothing.
  QDialog* sort = press("adminStoreActionCatalogSort", "adminStoreCatalogSortDialog");
  QTest::mouseClick(storePart<QPushButton>(sort, "adminStoreDialogSave"), Qt::LeftButton);
  sort = press("adminStoreActionCatalogSort", "adminStoreCatalogSortDialog");
  QTest::keyClick(sort, Qt::Key_Escape);
  sort = press("adminStoreActionCatalogSort", "adminStoreCatalogSortDialog");
  // Only whole numbers are accepted, so 1.5 shows the error and keeps the dialog open. 0 is a real
  // position and not an empty answer, so it is sent. Comparing the whole list of writes with this
  // single one also proves that the earlier attempts sent nothing.
  storePart<QLineEdit>(sort, "adminStoreCatalogSortField")->setText(QStringLiteral("1.5"));
  QTest::mouseClick(storePart<QPushButton>(sort, "adminStoreDialogSave"), Qt::LeftButton);
  EXPECT_TRUE(storePart<QLabel>(sort, "adminStoreCatalogSortError")->isVisible());
  storePart<QLineEdit>(sort, "adminStoreCatalogSortField")->setText(QStringLiteral("0"));
  QTest::mouseClick(storePart<QPushButton>(sort, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"PUT /api/admin/stores/ST-5/catalog-sort"});
  EXPECT_EQ(lastBody(), (Json{{"catalog_sort_index", 0}}));

  QDialog* alert = press("adminStoreActionOrderAlert", "adminStoreOrderAlertDialog");
  // The text is edited first to show that Clear ignores it and sends an empty message.
  storePart<QPlainTextEdit>(alert, "adminStoreOrderAlertField")->setPlainText(QStringLiteral("edited"));
  QTest::mouseClick(storePart<QPushButton>(alert, "adminStoreDialogClear"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 2);
  EXPECT_EQ(lastBody(), (Json{{"order_alert_message", ""}}));

  QDialog* hours = press("adminStoreActionWorkingHours", "adminStoreWorkingHoursDialog");
  EXPECT_EQ(storePart<QLineEdit>(hours, "adminStoreWorkingHoursField")->text(), QStringLiteral("9 to 5"));
  EXPECT_EQ(storePart<QLineEdit>(hours, "adminStoreWorkingHoursField")->maxLength(), 255);
  QTest::mouseClick(storePart<QPushButton>(hours, "adminStoreDialogReset"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 3);
  EXPECT_EQ(lastBody(), (Json{{"custom_working_hours", ""}}));

  QTRY_VERIFY(action("adminStoreActionPickup")->isEnabled());
  EXPECT_EQ(action("adminStoreActionPickup")->text(), QStringLiteral("Disable pickup")) << "no pickup key reads on";
  // Pickup has no dialog, so the click itself writes. The store counts as on, and the opposite is
  // sent.
  QTest::mouseClick(action("adminStoreActionPickup"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 4);
  EXPECT_EQ(lastBody(), (Json{{"pickup_enabled", false}}));

  QTRY_VERIFY(action("adminStoreActionBilling")->isEnabled());
  QDialog* billing = press("adminStoreActionBilling", "adminStoreBillingDialog");
  EXPECT_FALSE(storePart<QCheckBox>(billing, "adminStoreBillingLock")->isEnabled()) << "the wallet mode has no lock to change";
  // The lock cannot be changed in wallet mode, yet its stored value still goes out as true, so
  // saving does not switch it off unseen. The grace days are 0 because the store has none for
  // billing; its 3 days belong to the POS settings.
  QTest::mouseClick(storePart<QPushButton>(billing, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 5);
  EXPECT_EQ(lastBody(), (Json{{"billing_mode", "wallet"}, {"billing_requires_paid_invoice", true}, {"billing_payment_grace_days", 0}}));
}

TEST_F(AdminStoreDetailTest, ThePauseEditorOpensOnThePresetOfTheResumeTimeAndSendsItBackAsHeld) {
  // Cairo is two hours ahead of UTC in January, so the clock stands at 04:00Z. Fixing the zone
  // keeps the distances to the resume times below the same on any machine.
  m_clock.setNow(QDateTime(QDate(2025, 1, 10), QTime(6, 0), QTimeZone("Africa/Cairo")));
  // 05:52Z is 112 minutes away, close enough to 120 to select that preset. 05:40Z is 100 minutes
  // away, 20 short of it, and counts as a custom time.
  const struct {
    const char* until;
    const char* selected;
  } openings[] = {{"2025-01-10T05:52:00Z", "adminStorePause120"}, {"2025-01-10T05:40:00Z", "adminStorePauseCustom"}};
  for (const auto& row : openings) {
    SCOPED_TRACE(row.until);
    Json store = storeJson();
    store["ordersPaused"] = true;
    store["ordersPauseUntil"] = row.until;
    serve(detailJson(store));
    open();
    QDialog* pause = press("adminStoreActionPause", "adminStorePauseDialog");
    for (const char* chip : {"adminStorePauseManual", "adminStorePause30", "adminStorePause60", "adminStorePause120", "adminStorePause180",
                             "adminStorePauseCustom"}) {
      // All six chips are compared, so the expected one must be selected and the other five must
      // not. A chip may show its state through the property or through the fixture's own check;
      // either counts.
      EXPECT_EQ(storePart<QPushButton>(pause, chip)->property("selected").toBool() || isSelected(storePart<QPushButton>(pause, chip)),
                QLatin1String(chip) == QLatin1String(row.selected))
          << chip;
    }
    pause->reject();
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(writes().isEmpty()) << "cancelled";

  Json store = storeJson();
  store["ordersPaused"] = true;
  // Four hours ahead, beyond the longest preset, so it opens as custom. Saved untouched it goes
  // back as the same instant in UTC, with milliseconds and the Z, while the message loses its
  // outer spaces.
  store["ordersPauseUntil"] = "2025-01-10T08:00:00Z";
  store["ordersPauseMessage"] = "  Back soon  ";
  serve(detailJson(store));
  open();
  QDialog* pause = press("adminStoreActionPause", "adminStorePauseDialog");
  EXPECT_TRUE(isSelected(storePart<QPushButton>(pause, "adminStorePauseCustom")));
  QTest::mouseClick(storePart<QPushButton>(pause, "adminStoreDialogSave"), Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"PUT /api/admin/stores/ST-5/pause-orders"});
  EXPECT_EQ(lastBody(), (Json{{"orders_paused", true}, {"orders_pause_message", "Back soon"}, {"orders_pause_until", "2025-01-10T08:00:00.000Z"}}));
  QTRY_COMPARE(snack(), QStringLiteral("Store orders have been paused."));
}

// The picture has to be uploaded before the pause is saved, because the pause carries the address
// that the upload returns.
TEST_F(AdminStoreDetailTest, APausePicksItsOwnDayAndTimeAndSendsANewPictureFirst) {
  m_clock.setNow(QDateTime(QDate(2025, 1, 10), QTime(6, 0), QTimeZone("Africa/Cairo")));
  test::ScriptedDateTimePicker pickers;
  pickers.dates = {QDate(2025, 1, 12)};
  pickers.times = {QTime(9, 30)};
  test::ScriptedImagePicker gallery;
  // The current picker is shared by the whole process and points at a local object here, so it is
  // set back to null before this test ends.
  ImagePicker::setCurrent(&gallery);
  QTemporaryDir folder;
  const QString picture = folder.filePath(QStringLiteral("banner.png"));
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  // The empty second value leaves the picture without a name of its own, which makes the upload
  // fall back on a fixed file name.
  gallery.next = PickedImage{picture, QString()};
  // The spaces around the address are deliberate: the pause below must send it trimmed.
  m_service.on("POST", kStorePath + QStringLiteral("/pause-orders/image"), FakeResponse::json(200, Json{{"url", " /storage/new.jpg "}}));
  Json store = storeJson();
  store["ordersPaused"] = false;
  store["ordersPauseUntil"] = "2025-01-05T08:00:00Z";  // already past: the editor opens on "Manual"
  store["ordersPauseImage"] = "/storage/old.jpg";
  serve(detailJson(store));
  open();
  QDialog* pause = press("adminStoreActionPause", "adminStorePauseDialog");
  storePart<QCheckBox>(pause, "adminStorePauseSwitch")->setChecked(true);
  EXPECT_TRUE(isSelected(storePart<QPushButton>(pause, "adminStorePauseManual")));
  // Choosing Custom asks for a day and then a time, and the scripted pickers answer both at once.
  // The resume box appears only after that.
  QTest::mouseClick(storePart<QPushButton>(pause, "adminStorePauseCustom"), Qt::LeftButton);
  ASSERT_TRUE(storeDetailSettled([&] { return storePart<QWidget>(pause, "adminStorePauseResumeBox") != nullptr; }));
  ASSERT_EQ(pickers.dateRanges.size(), 1);
  // A stored day outside today .. 30 days on opens the picker on today.
  EXPECT_EQ(pickers.dateRanges[0], (DatePickerRange{QDate(2025, 1, 10), QDate(2025, 2, 9), QDate(2025, 1, 10)}));
  // The stored day is dropped as already past, but the time offered matches the stored 08:00Z,
  // which is 10:00 in Cairo.
  EXPECT_EQ(pickers.timeInitials, QList<QTime>{QTime(10, 0)});
  EXPECT_EQ(storePart<QLabel>(pause, "adminStorePauseResumeText")->text(), QStringLiteral("Orders will resume automatically at: 2025-01-12 09:30"));
  QTest::mouseClick(storePart<QPushButton>(pause, "adminStorePauseReplaceImage"), Qt::LeftButton);
  // The gallery holds its answer until the gate opens. One waiter proves that the click asked for
  // a picture; opening the gate then delivers it and the preview appears.
  ASSERT_TRUE(storeDetailSettled([&] { return gallery.gate.waiting() == 1; }));
  gallery.gate.open();
  ASSERT_TRUE(storeDetailSettled([&] { return storePart<QWidget>(pause, "adminStorePauseNewPreview") != nullptr; }));
  QTest::mouseClick(storePart<QPushButton>(pause, "adminStoreDialogSave"), Qt::LeftButton);
  ASSERT_TRUE(storeDetailSettled([&] { return writes().size() == 2; }));
  ImagePicker::setCurrent(nullptr);
  EXPECT_EQ(writes(), (QStringList{"POST /api/admin/stores/ST-5/pause-orders/image", "PUT /api/admin/stores/ST-5/pause-orders"}));
  const test::RecordedRequest upload = m_service.requestsTo("POST", kStorePath + QStringLiteral("/pause-orders/image"))[0];
  ASSERT_EQ(upload.parts.size(), 1);
  EXPECT_EQ(upload.parts[0].name, "image");
  EXPECT_EQ(upload.parts[0].filename, "pause_banner.jpg") << "a nameless picture";
  // The new picture replaces the stored one. A time picked here goes out as local time without a
  // zone, unlike an untouched resume time, which keeps its Z.
  EXPECT_EQ(lastBody(), (Json{{"orders_paused", true}, {"orders_pause_message", ""}, {"orders_pause_image", "/storage/new.jpg"},
                              {"orders_pause_until", "2025-01-12T09:30:00.000"}}));
}

TEST_F(AdminStoreDetailTest, AnInvoiceMarkedPaidSaysSoBeforeTheReloadArrives) {
  Json detail = detailJson();
  detail["monthly_invoices"] = Json::array({{{"id", "M1"}, {"month", "2026-11"}, {"invoice_amount", 1234.5}, {"status", "overdue"}},
                                            {{"id", "M2"}, {"month", "2026-12"}, {"invoice_amount", 0}, {"status", "Paid"}}});
  detail["pos_invoices"] = Json::array({{{"id", "P1"}, {"month", "2026-12"}, {"invoice_amount", 2}, {"status", "paid"}}});
  serve(detail);
  open();
  // The badge adds up both lists, two monthly invoices and one for POS. The buttons found below
  // come in the same order, the monthly ones first.
  EXPECT_EQ(action("adminStoreTab3")->property("tabCount").toLongLong(), 3);
  m_screen->setTab(3);
  QList<QPushButton*> marks = m_window->findChildren<QPushButton*>(QStringLiteral("adminStoreInvoiceMarkPaid"));
  ASSERT_EQ(marks.size(), 3);
  EXPECT_EQ(marks[0]->text(), QStringLiteral("Mark paid"));
  EXPECT_TRUE(marks[1]->isEnabled()) << "\"Paid\" is not \"paid\"";
  EXPECT_EQ(marks[2]->text(), QStringLiteral("Paid"));
  EXPECT_FALSE(marks[2]->isEnabled());
  QStringList amounts;
  for (QLabel* label : m_window->findChildren<QLabel*>(QStringLiteral("adminStoreInvoiceAmount"))) amounts << storePlain(label->text());
  // Invoice amounts keep two decimals, so 1234.5 reads 1234.50, whereas the sales figure is
  // rounded to whole pounds.
  EXPECT_EQ(amounts.first(), QStringLiteral("EGP 1234.50"));

  // The clock is never advanced after this, so the reload stays open to the end of the test. The
  // message must therefore come from the answer to the write alone, with the refresh still
  // running.
  m_service.on("GET", kStorePath, FakeResponse::json(200, detail).withDelay(5s));
  QTest::mouseClick(marks[0], Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/stores/ST-5/monthly-invoices/M1/mark-paid"});
  QTRY_COMPARE(snack(), QStringLiteral("Monthly invoice marked as paid."));
  EXPECT_TRUE(m_screen->refreshRunning());
}

TEST_F(AdminStoreDetailTest, DeletingAStoreWithoutDigitsDoesNothing) {
  m_user = storeUserWith({"stores.delete"});
  Json store = storeJson();
  // The page is opened as ST-5 but the served store calls itself "shop", which leaves no digits to
  // address it by. The click must end there, without a question and without a request.
  store["id"] = "shop";
  serve(detailJson(store));
  open();
  QTest::mouseClick(action("adminStoreActionDelete"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(storeDialogNamed("kivoConfirmDialog"), nullptr);
  // Looks for a visible dialog under any name, not just the confirmation. Closed dialogs may still
  // exist as widgets, so it is visibility that counts.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
      EXPECT_FALSE(dialog->isVisible());
    }
  }
  EXPECT_TRUE(writes().isEmpty());
}


// The demo administrator finds a store, opens it and pins it with a tap on the map; the saved
// detail shows without another read.
TEST(AdminStoreDemo, TheAdministratorSearchesOpensAndPinsAStoreOnTheMap) {
  // The clock and the service are declared before the client and the screens built on them, so
  // they are destroyed after them.
  test::ManualTimeSource clock;
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::installDemoData(service);
  auto http = test::makeDemoSignedInClient(service, test::kDemoAdminEmail);
  test::RecordingNavigator navigator(QStringLiteral("/admin/store"));
  const AdminScreenDeps deps = test::demoSuperAdminDeps(http.get(), clock);
  // Counts only the buttons that can be seen, and is asked again on every try because a search
  // changes the rows.
  const auto rows = [](QWidget* window) {
    QList<QPushButton*> found;
    for (QPushButton* button : window->findChildren<QPushButton*>(QStringLiteral("adminStoreView"))) {
      if (button->isVisible()) found << button;
    }
    return found;
  };
  {
    // The list lives in its own scope and is gone before the store page opens. The navigator only
    // records the push, so the test opens the detail page itself under the id that was pushed.
    QWidget window;
    ScreenNavigator::attach(&window, &navigator);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new AdminStoresScreen(deps, &window));
    window.resize(1280, 900);
    window.show();
    ASSERT_TRUE(storeDetailSettled([&] { return rows(&window).size() == 10; })) << "ten stores, the one sent twice shown once";
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("adminStoresSearch")), QStringLiteral("bakery"));
    // The search waits for a pause in typing, measured on the manual clock, so it runs only once
    // the time is moved on.
    clock.advance(250ms);
    ASSERT_TRUE(storeDetailSettled([&] { return rows(&window).size() == 1; }));
    QTest::mouseClick(rows(&window)[0], Qt::LeftButton);
    EXPECT_EQ(navigator.pushed, QStringList{"/admin/store/ST-102"});
  }
  QWidget window;
  AdminStoreInfoScreen* screen = test::showStorePage(window, navigator, QStringLiteral("ST-102"), deps);
  ASSERT_TRUE(storeDetailSettled([&] { return screen->body() == AdminStoreInfoScreen::Body::shown; }));
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("adminStorePillLocation")), nullptr);
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("adminStoreMapButton")), Qt::LeftButton);
  ASSERT_TRUE(storeDetailSettled([&] { return storeDialogNamed("adminStoreLocationDialog") != nullptr; }));
  QDialog* dialog = storeDialogNamed("adminStoreLocationDialog");
  auto* map = storePart<KivoMapView>(dialog, "adminStoreLocationMap");
  // The tap is placed relative to the centre of the map, so the map must have its real size first.
  ASSERT_TRUE(storeDetailSettled([&] { return map->width() > 100; }));
  const QString before = storePart<QLabel>(dialog, "adminStoreLocationPin")->text();
  // Well away from the centre, so that the tap lands on a different place than the pin it starts
  // from.
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() / 2 + 60, map->height() / 2 - 40));
  EXPECT_NE(storePart<QLabel>(dialog, "adminStoreLocationPin")->text(), before) << "the tap moved the pin";
  // Counted just before the save, so that any later read of the store shows up as a difference.
  const int readsBefore = int(service.requestsTo("GET", QStringLiteral("/api/admin/stores/ST-102")).size());
  QTest::mouseClick(storePart<QPushButton>(dialog, "adminStoreDialogSave"), Qt::LeftButton);
  ASSERT_TRUE(storeDetailSettled([&] { return window.findChild<QWidget*>(QStringLiteral("adminStorePillLocation")) != nullptr; }));
  EXPECT_EQ(storePlain(storePart<QLabel>(window.findChild<QWidget*>(QStringLiteral("adminStorePillLocation")), "adminStorePillText")->text()),
            QStringLiteral("Location pinned 📍"));
  EXPECT_EQ(service.requestsTo("PUT", QStringLiteral("/api/admin/stores/102/location")).size(), 1);
  const Json sent = service.requestsTo("PUT", QStringLiteral("/api/admin/stores/102/location"))[0].json().value_or(Json());
  EXPECT_EQ(sent.value("city", std::string()), "Sadat City") << "an empty city goes out as the default";
  EXPECT_FALSE(sent.contains("line1")) << "the address N/A opens empty and is not sent";
  // A read that should not happen cannot be waited for, so this leaves it some real time to turn
  // up before the counts are compared.
  QTest::qWait(100);
  EXPECT_EQ(int(service.requestsTo("GET", QStringLiteral("/api/admin/stores/ST-102")).size()), readsBefore) << "no read after the save";
}

}  // namespace
}  // namespace kivo
