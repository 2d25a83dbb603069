/*
 * Tests the two filter sheets directly and then the stores screen that uses one of them. The sheet
 * tests open a sheet on a filter, work its controls and read the outcome from result(). The screen
 * tests run in a shown window against a fake HTTP service, a scripted position source and a
 * navigator that records pushes, so both the list on show and the requests sent can be checked.
 * Replies arrive through the event loop, so most checks on them wait with the QTRY macros, and a
 * test sets its store reply before it opens the screen.
 */
#include "features/customer/presentation/customer_shared/filter_sheets.h"
#include "features/customer/presentation/stores/customer_stores_screen.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::runTask;

// Builds a filter with nothing but price bounds; an absent bound means no limit on that side.
CatalogFilter priced(std::optional<double> min, std::optional<double> max) {
  CatalogFilter filter;
  filter.priceMin = min;
  filter.priceMax = max;
  return filter;
}

// Opening a sheet and applying it untouched shouldn't change the search, except where the bounds
// can't be shown on the slider. The upper end of the slider means no limit, so a maximum standing
// there is sent as none.
TEST(CatalogFilterSheetPrices, AnUntouchedApplyKeepsTheOpenedBoundsAndNeverReversesThem) {
  struct Case {
    std::optional<double> min;
    std::optional<double> max;
    double sliderMax;
    std::pair<double, double> range;
    std::optional<double> sentMin;
    std::optional<double> sentMax;
    const char* endText;
  } cases[] = {
      {6000, 8000, 8000, {6000, 8000}, 6000, std::nullopt, "EGP 8,000+"},
      {std::nullopt, std::nullopt, 5000, {0, 5000}, std::nullopt, std::nullopt, "EGP 5,000+"},
      {300, std::nullopt, 5000, {300, 5000}, 300, std::nullopt, "EGP 5,000+"},
      {6000, std::nullopt, 5000, {5000, 5000}, 5000, std::nullopt, "EGP 5,000+"},
      {4000, 3000, 5000, {3000, 3000}, 3000, 3000, "EGP 3,000"},
      {-5, 2500.5, 5000, {0, 2500.5}, std::nullopt, 2500.5, "EGP 2,501"},
  };
  // The slider ends at 5000 unless the opened maximum is higher, as with 8000. A minimum of 6000
  // without a maximum doesn't stretch it and is pulled down to 5000. The reversed pair 4000 and
  // 3000 becomes 3000 for both. A minimum of -5 becomes 0, which is sent as no bound, and 2500.5
  // is sent exactly although its text is rounded to 2,501.
  for (const Case& c : cases) {
    CatalogFilterSheet sheet(priced(c.min, c.max), std::nullopt, {}, {});
    EXPECT_EQ(sheet.sliderMax(), c.sliderMax);
    EXPECT_EQ(sheet.priceRange(), c.range);
    const CatalogFilter result = sheet.result();
    EXPECT_EQ(result.priceMin, c.sentMin) << c.min.value_or(-1);
    EXPECT_EQ(result.priceMax, c.sentMax) << c.max.value_or(-1);
    EXPECT_EQ(sheet.priceEndText(), QString::fromLatin1(c.endText));
  }
  // Opening with 8000 stretches the slider to 8000, so 7000 is a real bound here and 8000 isn't
  // one.
  CatalogFilterSheet sheet(priced(std::nullopt, 8000), std::nullopt, {}, {});
  sheet.setPriceRange(120.25, 7000);
  EXPECT_EQ(sheet.result().priceMin, std::optional<double>(120.25));  // not rounded
  EXPECT_EQ(sheet.result().priceMax, std::optional<double>(7000));
  sheet.setPriceRange(120.25, 8000);  // back at the end: no upper bound
  EXPECT_FALSE(sheet.result().priceMax);
}

TEST(CatalogFilterSheetChoices, CategoriesSearchSortAndClear) {
  CatalogFilter opened;
  opened.city = QStringLiteral("Cairo");
  opened.storeActivity = QStringLiteral("food");
  // " Juice " differs in case and spaces from both offered spellings, and "Old" isn't offered at
  // all, so it has no chip.
  opened.categories = {QStringLiteral(" Juice "), QStringLiteral("Old")};
  opened.sort = CatalogSort::rating;
  opened.governorate = QStringLiteral("Giza");
  CatalogLocations locations;
  locations.cities = {QStringLiteral("Cairo"), QStringLiteral("Giza")};
  locations.regionsByCity = {{QStringLiteral("Cairo"), {QStringLiteral("Maadi")}}};
  CatalogFilterSheet sheet(opened, locations, {QStringLiteral("juice"), QStringLiteral("Bread"), QStringLiteral(" JUICE")},
                           {{"food", "Food", QStringLiteral("أكل")}});
  const QList<QPushButton*> chips = sheet.findChildren<QPushButton*>(QStringLiteral("filter-category"));
  ASSERT_EQ(chips.size(), 3);
  EXPECT_TRUE(chips[0]->isChecked());
  EXPECT_TRUE(chips[2]->isChecked());  // one key for both spellings
  CatalogFilter result = sheet.result();
  // "Old" has to survive although the user can't see it; otherwise just opening and applying the
  // sheet would drop part of the filter.
  EXPECT_EQ(result.categories, (QStringList{QStringLiteral(" JUICE"), QStringLiteral("Old")}));  // the later offered form
  EXPECT_EQ(result.governorate, opened.governorate);
  EXPECT_EQ(result.sort, CatalogSort::rating);

  // Chip 1 is "Bread", which is added after the categories already chosen.
  QTest::mouseClick(chips[1], Qt::LeftButton);
  // A search of nothing but spaces counts as no search, so q is left empty.
  sheet.findChild<QLineEdit*>(QStringLiteral("filter-search"))->setText(QStringLiteral("   "));
  auto* sort = sheet.findChild<QComboBox*>(QStringLiteral("filter-sort"));
  EXPECT_EQ(sort->itemText(0), "Latest");
  EXPECT_EQ(sort->itemText(5), "Price: high to low");
  sort->setCurrentIndex(4);
  sheet.findChild<QCheckBox*>(QStringLiteral("filter-free-delivery"))->setChecked(true);
  result = sheet.result();
  EXPECT_FALSE(result.q);
  EXPECT_EQ(result.categories.last(), "Bread");
  EXPECT_EQ(result.sort, CatalogSort::priceAsc);
  EXPECT_TRUE(result.freeDelivery);

  // Sets a search and a price range as well, so that clear() has something to undo in each of the
  // fields checked below.
  sheet.findChild<QLineEdit*>(QStringLiteral("filter-search"))->setText(QStringLiteral("rice"));
  sheet.setPriceRange(100, 200);
  sheet.clear();
  result = sheet.result();
  EXPECT_FALSE(result.q);
  // Clearing takes "Bread" off again but keeps the categories the sheet was opened with, and the
  // city and activity too. The sort goes to latest and not back to the opened rating.
  EXPECT_EQ(result.categories, (QStringList{QStringLiteral(" JUICE"), QStringLiteral("Old")}));
  EXPECT_EQ(result.sort, CatalogSort::latest);
  EXPECT_FALSE(result.freeDelivery);
  EXPECT_FALSE(result.priceMin);
  EXPECT_FALSE(result.priceMax);
  EXPECT_EQ(result.city, opened.city);
  EXPECT_EQ(result.storeActivity, opened.storeActivity);
}

// This sheet differs from the catalogue one in what clear() does: the activity goes, the sort
// becomes rating and not latest, and the search text stays along with the place.
TEST(StoreFilterSheetChoices, CityClearsTheRegionAndClearKeepsThePlace) {
  CatalogFilter opened;
  opened.city = QStringLiteral("Cairo");
  opened.region = QStringLiteral("Maadi");
  opened.sort = CatalogSort::latest;
  opened.q = QStringLiteral("kept");
  CatalogLocations locations;
  locations.cities = {QStringLiteral("Cairo"), QStringLiteral("Giza")};
  locations.regionsByCity = {{QStringLiteral("Cairo"), {QStringLiteral("Maadi")}}};
  StoreFilterSheet sheet(opened, locations, {{"bakery", "Bakery", QStringLiteral("مخبز")}});
  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("filter-activity-bakery")), Qt::LeftButton);
  // Lets any work the click posted to the event loop run before the result is read; the same is
  // done after the later changes.
  QApplication::processEvents();
  EXPECT_EQ(sheet.result().storeActivity, std::optional<QString>("bakery"));
  sheet.clear();
  QApplication::processEvents();
  CatalogFilter result = sheet.result();
  EXPECT_EQ(result.city, opened.city);
  EXPECT_EQ(result.region, opened.region);
  EXPECT_FALSE(result.storeActivity);
  EXPECT_EQ(result.sort, CatalogSort::rating);
  EXPECT_EQ(result.q, opened.q);

  auto* city = sheet.findChild<QComboBox*>(QStringLiteral("filter-city"));
  ASSERT_NE(city, nullptr);
  city->setCurrentIndex(0);  // "All cities"
  // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test sends
  // it by hand to act as a real choice.
  emit city->activated(0);
  QApplication::processEvents();
  result = sheet.result();
  EXPECT_FALSE(result.city);
  EXPECT_FALSE(result.region);
  // Regions belong to a city, so without one the region box itself is gone, not merely empty.
  EXPECT_EQ(sheet.findChild<QComboBox*>(QStringLiteral("filter-region")), nullptr);
  auto* sort = sheet.findChild<QComboBox*>(QStringLiteral("filter-sort"));
  // The order matters to the test further down that picks "Nearest" by its index, 1.
  EXPECT_EQ((QStringList{sort->itemText(0), sort->itemText(1), sort->itemText(2)}),
            (QStringList{"Top rated", "Nearest", "Latest"}));
}

// All stores get the same rating, so a test that needs a certain order by rating can't rely on
// this helper alone. By default the reply is page 1 of 1, which leaves no further page to load.
Json storesReply(std::initializer_list<std::pair<int, const char*>> stores, int page = 1, int last = 1) {
  Json list = Json::array();
  for (const auto& [id, name] : stores) list.push_back(Json{{"id", id}, {"name", name}, {"rating", 4}});
  return Json{{"stores", list}, {"pagination", {{"current_page", page}, {"last_page", last}}}};
}

// Members are destroyed in reverse order, so m_window goes first and takes its child screens with
// it while the client, settings, position source and navigator they point to still exist. Keep
// m_window last and m_home first.
class CustomerStoresScreenTest : public ::testing::Test {
protected:
  // The service is started before the client is built on it. Activities and locations get replies
  // here because they are the same for all tests; the store list is left to each test. EXPECT is
  // used since the fatal ASSERT macros can't be used in a constructor.
  CustomerStoresScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(200, Json::parse(R"({"activities": [
        {"key": "bakery", "label_en": "Bakery", "label_ar": "مخبز"}]})")));
    m_service.on("GET", "/api/catalog/locations", FakeResponse::json(200, Json::object()));
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(800, 700);
    // The window has to be visible, because a child screen isn't shown until its parent is, and
    // the list isn't loaded before that.
    m_window.show();
  }
  ~CustomerStoresScreenTest() override {
    // Runs before the members are destroyed, so the window that the snack bar is looked up by
    // still exists.
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
  }
  // The window owns the screen, so a test needn't delete it. The dependencies are raw pointers to
  // fixture members. Show comes last, as it is what starts the loading.
  CustomerStoresScreen* open(std::optional<QString> activity = std::nullopt) {
    CustomerStoresScreenDeps deps;
    deps.storefront.http = m_http.get();
    deps.settings = m_settings.get();
    deps.geolocation = &m_geolocation;
    auto* screen = new CustomerStoresScreen(std::move(deps), std::move(activity), &m_window);
    screen->setGeometry(0, 0, 800, 700);
    screen->show();
    return screen;
  }
  // Reads the order the screen works out, not the order in which the stores arrived.
  static QStringList names(const CustomerStoresScreen* screen) {
    QStringList out;
    for (const CatalogStore& store : screen->orderedStores()) out << store.name;
    return out;
  }

  test::TempHome m_home;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<KivoSettingsController> m_settings;
  test::ScriptedGeolocation m_geolocation;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
};

// A slow reply to an earlier text mustn't overwrite the result of a later one.
TEST_F(CustomerStoresScreenTest, TypingSupersedesTheHeldBackReplyOfTheShorterText) {
  m_service.on("GET", "/api/catalog/stores", [](const test::RecordedRequest& request) {
    // A request without q is treated as an empty text and gets the "all" list, which serves both
    // the first load and the cleared field.
    const QString q = request.queryValue("q").value_or(QString());
    if (q == QLatin1String("b")) return FakeResponse::json(200, storesReply({{1, "bistro"}, {2, "bakery b"}})).withDelay(300ms);
    if (q == QLatin1String("ba")) return FakeResponse::json(200, storesReply({{3, "bazaar"}}));
    return FakeResponse::json(200, storesReply({{4, "all"}}));
  });
  CustomerStoresScreen* screen = open();
  QTRY_COMPARE(names(screen), QStringList{"all"});
  QTest::keyClicks(screen->searchField(), "b");
  QTest::keyClicks(screen->searchField(), "a");
  QTRY_COMPARE(names(screen), QStringList{"bazaar"});
  // The wait is longer than the 300 ms delay, so a late "bistro" list would have replaced "bazaar"
  // before the next check.
  QTest::qWait(450);  // the reply for "b" has arrived by now and is dropped
  EXPECT_EQ(names(screen), QStringList{"bazaar"});
  EXPECT_FALSE(screen->isLoading());
  screen->searchField()->clear();
  QTRY_COMPARE(names(screen), QStringList{"all"});
  // Clearing the field leaves the parameter out of the request instead of sending it empty.
  EXPECT_FALSE(m_service.requests().last().queryValue("q"));
}

TEST_F(CustomerStoresScreenTest, NearestWithoutAPositionSourceFallsBackToRatingWithoutCoordinates) {
  m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, storesReply({{1, "one"}})));
  // Set before the screen opens; this makes the position source unavailable when "Nearest" is
  // applied.
  m_geolocation.serviceEnabled = false;
  CustomerStoresScreen* screen = open();
  QTRY_VERIFY(!screen->isLoading() && !names(screen).isEmpty());
  // Forgets the first load, so the single request counted below can only come from applying the
  // sheet.
  m_service.clearRequests();
  QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("stores-filter-button")), Qt::LeftButton);
  StoreFilterSheet* sheet = nullptr;
  // The sheet isn't looked for under the screen but in all top-level windows. The lambda runs
  // again on each try until a visible sheet is found.
  QTRY_VERIFY([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = top->findChild<StoreFilterSheet*>(); found && top->isVisible()) sheet = found;
    }
    return sheet != nullptr;
  }());
  sheet->findChild<QComboBox*>(QStringLiteral("filter-sort"))->setCurrentIndex(1);  // "Nearest"
  QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("filter-apply")), Qt::LeftButton);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "Location unavailable.");
  // Exactly one request means that no search by distance was sent before the fallback.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/stores").size(), 1);
  const test::RecordedRequest request = m_service.requestsTo("GET", "/api/catalog/stores").first();
  EXPECT_EQ(request.queryValue("sort"), std::optional<QString>("rating"));
  EXPECT_FALSE(request.queryValue("lat"));
  EXPECT_FALSE(request.queryValue("lng"));
  // The filter kept by the screen changes too, so it agrees with what was sent.
  EXPECT_EQ(screen->filter().sort, CatalogSort::rating);
}

// Covers three calls in a row: one that has to ask for permission and a position, one that already
// has the coordinates, and one with another sort.
TEST_F(CustomerStoresScreenTest, NearestAsksThePermissionOnceAndKeepsAPositionOnceHad) {
  m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, storesReply({})));
  // The check says denied and the request then grants use, so a position is reached only if the
  // screen really asks.
  m_geolocation.check = LocationPermission::denied;
  m_geolocation.request = LocationPermission::whileInUse;
  GeoPosition fix;
  fix.latitude = 30.5;
  fix.longitude = 31.25;
  m_geolocation.position = fix;
  CustomerStoresScreen* screen = open();
  CatalogFilter nearest;
  nearest.sort = CatalogSort::nearest;
  const CatalogFilter located = runTask(screen->withLocationForNearestSort(nearest));
  EXPECT_EQ(located.lat, std::optional<double>(30.5));
  EXPECT_EQ(located.lng, std::optional<double>(31.25));
  EXPECT_EQ(m_geolocation.permissionRequests, 1);
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::low);
  EXPECT_EQ(m_geolocation.lastTimeLimit, CustomerStoresScreen::kPositionTimeLimit);
  // The filter passed in already carries coordinates, so the count of position requests stays at
  // 1.
  runTask(screen->withLocationForNearestSort(located));
  EXPECT_EQ(m_geolocation.positionRequests, 1);
  // Coordinates serve the nearest sort alone; with any other they are removed from the filter.
  CatalogFilter latest = located;
  latest.sort = CatalogSort::latest;
  const CatalogFilter dropped = runTask(screen->withLocationForNearestSort(latest));
  EXPECT_FALSE(dropped.lat);
  EXPECT_FALSE(dropped.lng);
}

TEST_F(CustomerStoresScreenTest, TheRouteActivityPreselectsItsChipAndAStoreRowOpensTheStore) {
  m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, storesReply({{9, "Nada"}})));
  // The spaces must be trimmed, or the value would match neither the chip's key nor the
  // store_activity expected in the request.
  CustomerStoresScreen* screen = open(QStringLiteral(" bakery "));
  QPushButton* chip = nullptr;
  // The chips depend on the activities reply, so the chip is searched for again on each try, and
  // the assignment keeps the one found.
  QTRY_VERIFY((chip = screen->findChild<QPushButton*>(QStringLiteral("stores-chip-bakery"))) != nullptr);
  EXPECT_TRUE(chip->isChecked());
  QTRY_VERIFY(!m_service.requestsTo("GET", "/api/catalog/stores").isEmpty());
  // The very first request already carries the activity; the list isn't loaded unfiltered and
  // narrowed afterwards.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/stores").first().queryValue("store_activity"),
            std::optional<QString>("bakery"));
  QWidget* row = nullptr;
  QTRY_VERIFY((row = screen->findChild<QWidget*>(QStringLiteral("store-row-9"))) != nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed, QStringList{"/customer/store/9"});
  QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("stores-chip-all")), Qt::LeftButton);
  // Two requests in total: the first load and the one sent by choosing "all", which drops the
  // activity.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/stores").size(), 2);
  EXPECT_FALSE(m_service.requestsTo("GET", "/api/catalog/stores").last().queryValue("store_activity"));
}

// An activity chip shows its icon beside its label, chosen or not, and the chips read, in the
// light look and the dark one.
TEST_F(CustomerStoresScreenTest, TheActivityChipsShowTheirIconsAndReadInBothLooks) {
  test::useBundledFonts();
  m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, storesReply({{9, "Nada"}})));
  // Two looks times two choices make four passes, and the trace names the pass in which a mark
  // failed.
  for (const KivoTheme& theme : {KivoTheme::light(QLocale(QLocale::English)), KivoTheme::dark(QLocale(QLocale::English))}) {
    for (const char* chosen : {"", "bakery"}) {
      SCOPED_TRACE(std::string(theme.scheme.dark ? "dark, " : "light, ") + (*chosen ? "the bakery chosen" : "all"));
      // Applied before the screen is built, so the screen is created under the look being tested.
      applyApplicationTheme(theme);
      CustomerStoresScreen* screen = open(*chosen ? std::optional<QString>(QString::fromLatin1(chosen)) : std::nullopt);
      QPushButton* chip = nullptr;
      // The chip must be visible and not just created, since the check below looks at the whole
      // window as shown.
      QTRY_VERIFY((chip = screen->findChild<QPushButton*>(QStringLiteral("stores-chip-bakery"))) != nullptr && chip->isVisible());
      QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("store-row-9")) != nullptr);
      QApplication::processEvents();
      EXPECT_FALSE(chip->icon().isNull());
      for (const test::UnreadableMark& mark : test::unreadableMarks(&m_window)) ADD_FAILURE() << mark.describe().toStdString();
      // The window is used again for the next pass. Without this the old screen would stay in it
      // and be examined under the wrong theme.
      delete screen;
    }
  }
}

TEST_F(CustomerStoresScreenTest, AFailedFirstLoadShowsTheMaintenanceCardAndRetryLoadsAgain) {
  // The replies are used in turn: the first load gets the 500, and the next one succeeds.
  m_service.onSequence("GET", "/api/catalog/stores",
                       {FakeResponse::json(500, Json{{"message", "down"}}), FakeResponse::json(200, storesReply({{5, "Back"}}))});
  CustomerStoresScreen* screen = open();
  QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("stores-maintenance")) != nullptr);
  EXPECT_TRUE(screen->errorText().has_value());
  // Calls the load directly and waits for it to end, so the list can be compared at once without
  // QTRY. The success must also remove the error text.
  runTask(screen->loadInitial());
  EXPECT_EQ(names(screen), QStringList{"Back"});
  EXPECT_FALSE(screen->errorText());
}

TEST_F(CustomerStoresScreenTest, TheListLoadsOnceShownAndLeavingItCancelsItsRequest) {
  FakeResponse stall;
  // The request stays open for as long as the screen does, so only leaving the screen can end it.
  stall.neverAnswer = true;
  m_service.on("GET", "/api/catalog/stores", stall);
  CustomerStoresScreenDeps deps;
  deps.storefront.http = m_http.get();
  deps.settings = m_settings.get();
  deps.geolocation = &m_geolocation;
  // Built by hand because open() would show the screen at once. It has no parent, so the test must
  // delete it.
  auto* screen = new CustomerStoresScreen(std::move(deps), std::nullopt);
  QTest::qWait(20);
  EXPECT_EQ(m_service.requestCount(), 0);  // nothing starts at creation
  screen->resize(800, 700);
  screen->show();
  QTRY_VERIFY(!m_service.requestsTo("GET", "/api/catalog/stores").isEmpty());
  // Counted just before the screen is deleted, as other connections may be open too; the test asks
  // only that the number falls.
  const int open = m_service.openConnections();
  delete screen;
  QTRY_VERIFY(m_service.openConnections() < open);
}

}  // namespace
}  // namespace kivo
