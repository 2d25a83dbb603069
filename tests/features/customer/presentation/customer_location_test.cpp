/*
 * Drives the widgets through which a customer chooses a delivery location, plus the page frame
 * around customer screens. The location sheet is opened over a real window with a scripted service
 * and geolocation; a saved address, a GPS fix or a manual choice then has to end up in the
 * settings, with a reload signal and a snack bar checked along the way. The not-served view and
 * its radar sheet are tested with a home cubit, whose coverage flag clears once a served city is
 * picked. Sheets are separate top-level widgets, so the tests search for them and wait for loading
 * or deletion to finish.
 */
#include "features/customer/presentation/customer_shared/customer_location_sheet.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/customer_shared/unserved_area_view.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/customer_page_refresh.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::runTask;

// The order matters, since the tests address entries by index: index 1 is Cairo although its id is
// 2. Menouf has no coordinates, and Sadat City is the first city of the first governorate and so
// the default selection.
const Json kGovernorates = Json::parse(R"({"governorates": [
  {"id": 1, "name_ar": "المنوفية", "name_en": "Menoufia", "cities": [
     {"id": 11, "name_ar": "مدينة السادات", "name_en": "Sadat City", "lat": 30.36, "lng": 30.53},
     {"id": 12, "name_ar": "منوف", "name_en": "Menouf"}]},
  {"id": 2, "name_ar": "القاهرة", "name_en": "Cairo", "cities": [
     {"id": 21, "name_ar": "مدينة نصر", "name_en": "Nasr City", "lat": 30.05, "lng": 31.34}]}]})");

class CustomerLocationTest : public ::testing::Test {
protected:
  CustomerLocationTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    m_service.on("GET", "/api/catalog/all-governorates", FakeResponse::json(200, kGovernorates));
    // The first address has blanks around its street line and a blank region, which exercises
    // trimming and the fallback. Four addresses are one more than the sheet offers as buttons.
    m_service.on("GET", "/api/addresses", FakeResponse::json(200, Json::parse(R"({"data": [
        {"id": 5, "label": "Home", "line1": " 12 Tahrir St ", "city": "مدينة السادات", "region": " ",
         "latitude": 30.37, "longitude": 30.52},
        {"id": 6, "line1": "b", "city": "c"}, {"id": 7, "line1": "d", "city": "e"}, {"id": 8, "line1": "f", "city": "g"}]})")));
    m_window.resize(900, 700);
    // Sheets and snack bars are looked up as visible widgets, so the window they belong to has to
    // be shown.
    m_window.show();
  }

  // The cleanup runs in the destructor body, while the window, settings and HTTP client that a
  // sheet uses still exist.
  ~CustomerLocationTest() override {
    // A sheet a test leaves open ends here, so whoever waits for it hears back and is freed.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<KivoBottomSheet*>(top); sheet && sheet->isVisible()) sheet->reject();
    }
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests outside a running event loop, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Shows the sheet without blocking, then searches the visible top-level widgets until it is
  // found and has loaded its data. The result of the wait is dropped, so the pointer may be null
  // after a timeout and callers assert on it first. The context widget decides whose theme the
  // sheet takes.
  CustomerLocationSheet* openSheet(bool signedIn, QWidget* context = nullptr) {
    CustomerLocationSheetDeps deps;
    deps.settings = m_settings.get();
    deps.http = m_http.get();
    deps.signedIn = signedIn;
    deps.geolocation = &m_geolocation;
    // The address is read when the lookup runs, so a test can change m_address between two clicks
    // on an open sheet.
    deps.reverseLookup = [this](double, double, QString) -> QCoro::Task<std::optional<ResolvedAddress>> { co_return m_address; };
    CustomerLocationSheet::show(context ? context : &m_window, deps);
    CustomerLocationSheet* sheet = nullptr;
    (void)kivo::test::waitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = top->findChild<CustomerLocationSheet*>(); found && top->isVisible()) sheet = found;
      }
      return sheet && !sheet->isLoading();
    });
    return sheet;
  }

  test::TempHome m_home;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<KivoSettingsController> m_settings;
  test::ScriptedGeolocation m_geolocation;
  std::optional<ResolvedAddress> m_address;
  // Declared last and so destroyed first, together with its child widgets, while everything they
  // may use is still alive.
  QWidget m_window;
};

// The address has no usable region, so the trimmed street line "12 Tahrir St" is stored in its
// place. The governorate saved earlier belonged to the old city and must be removed, not just left
// unchanged.
TEST_F(CustomerLocationTest, ASavedAddressWithoutRegionStoresItsFirstLineAndDropsTheGovernorate) {
  runTask(m_settings->setCustomerLocation(QString("منوف"), std::nullopt, std::nullopt, std::nullopt, QString("المنوفية")));
  ASSERT_TRUE(Preferences::instance().contains(KivoSettingsController::kGovernorateKey));
  CustomerLocationSheet* sheet = openSheet(true);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->savedAddresses().size(), 4u);
  EXPECT_NE(sheet->findChild<QPushButton*>("savedAddress_2"), nullptr);
  EXPECT_EQ(sheet->findChild<QPushButton*>("savedAddress_3"), nullptr);  // three are offered
  ASSERT_TRUE(sheet->selectedCity());
  EXPECT_EQ(sheet->selectedCity()->id, 12);  // preselected by the stored Arabic name

  // A spy counts only signals sent after it was created, so it has to exist before the click.
  QSignalSpy homeReload(&CustomerPageRefresh::instance(), &CustomerPageRefresh::homeChanged);
  QTest::mouseClick(sheet->findChild<QPushButton*>("savedAddress_0"), Qt::LeftButton);
  QTRY_COMPARE(homeReload.count(), 1);
  EXPECT_EQ(Preferences::instance().getString(KivoSettingsController::kRegionKey), QString("12 Tahrir St"));
  EXPECT_EQ(Preferences::instance().getString(KivoSettingsController::kCityKey), QString("مدينة السادات"));
  EXPECT_FALSE(Preferences::instance().contains(KivoSettingsController::kGovernorateKey));
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "تم اختيار العنوان: Home");
}

TEST_F(CustomerLocationTest, TheSheetGrowsWithItsContentUpToItsCapBeforeItScrolls) {
  // Window heights: one where the content is taller than 85 % of it, one where it all fits.
  for (const int windowHeight : {700, 1600}) {
    SCOPED_TRACE(windowHeight);
    m_window.resize(900, windowHeight);
    CustomerLocationSheet* sheet = openSheet(true);
    ASSERT_NE(sheet, nullptr);
    KivoBottomSheet* bottom = KivoBottomSheet::of(sheet);
    ASSERT_NE(bottom, nullptr);
    QApplication::processEvents();
    // Taken from the sheet's own constant, so the expectation follows if the share changes.
    const int cap = int(windowHeight * CustomerLocationSheet::kHeightShare);
    const QRect surface = bottom->contentGeometry();
    EXPECT_LE(surface.height(), cap);
    auto* scroll = sheet->findChild<QScrollArea*>("locationSheetScroll");
    ASSERT_NE(scroll, nullptr);
    // A vertical scroll bar has a maximum above zero just when the content is taller than the
    // viewport.
    const bool scrolls = scroll->verticalScrollBar()->maximum() > 0;
    if (windowHeight == 700) {
      EXPECT_EQ(surface.height(), cap);  // taller content takes the whole cap, then scrolls
      EXPECT_TRUE(scrolls);
    } else {
      EXPECT_LT(surface.height(), cap);  // shorter content: as high as it is, nothing to scroll
      EXPECT_FALSE(scrolls);
    }
    // The pointer turns null once the sheet is deleted. Waiting for that keeps openSheet() from
    // finding the old sheet in the next round.
    const QPointer<KivoBottomSheet> closing(bottom);
    bottom->reject();
    QTRY_VERIFY(closing.isNull());
  }
}

// The sheet is a top-level widget of its own, so it does not simply inherit the look of the root.
// Both the theme values and the drawn pixels are compared, because a style sheet can be set and
// still be covered by a child's background.
TEST_F(CustomerLocationTest, TheSheetWearsTheThemeOfThePageThatOpensIt) {
  // The theme sits on the application's root inside the window, as in the program.
  auto* root = new QWidget(&m_window);
  root->resize(m_window.size());
  const KivoTheme dark = KivoTheme::dark(QLocale("ar"));
  applyTheme(root, dark, QLocale("ar"));
  auto* page = new QWidget(root);
  // A child added to a window that is already visible stays hidden until it is shown itself.
  root->show();
  CustomerLocationSheet* sheet = openSheet(true, page);
  ASSERT_NE(sheet, nullptr);
  KivoBottomSheet* bottom = KivoBottomSheet::of(sheet);
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(themeFor(sheet).scheme.dark);
  // Only the beginning has to match, which leaves room for the sheet to add rules of its own after
  // those of the root.
  EXPECT_TRUE(bottom->styleSheet().startsWith(root->styleSheet()));
  auto* surface = bottom->findChild<KivoBottomSheetSurface*>();
  ASSERT_NE(surface, nullptr);
  const QImage drawn = surface->grab().toImage();
  EXPECT_EQ(QColor(drawn.pixel(6, surface->height() / 2)), dark.cardColor);  // the margin beside the content
  auto* scroll = sheet->findChild<QScrollArea*>("locationSheetScroll");
  ASSERT_NE(scroll, nullptr);
  // Translates a point just inside the viewport into surface coordinates, the ones the grabbed
  // image uses.
  const QPoint inside = scroll->viewport()->mapTo(surface, QPoint(2, 2));
  EXPECT_EQ(QColor(drawn.pixel(inside)), dark.cardColor);  // and the scrolled content has no shade of its own
  const QPointer<KivoBottomSheet> closing(bottom);
  bottom->reject();
  QTRY_VERIFY(closing.isNull());
}

// A refusal leaves no trace in the settings and asks for no position, and the button stays usable
// for another try. The second click on the same sheet then succeeds: the found address has a
// street but no city, so the preselected Sadat City and its governorate are combined with "Abbas
// St" as the region.
TEST_F(CustomerLocationTest, ADeniedPermissionShowsItsTextAndEnablesTheGpsButtonAgain) {
  m_geolocation.check = LocationPermission::denied;
  m_geolocation.request = LocationPermission::denied;
  CustomerLocationSheet* sheet = openSheet(false);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/addresses").size(), 0);  // signed out: no address request
  auto* gps = sheet->findChild<QPushButton*>("gpsButton");
  QTest::mouseClick(gps, Qt::LeftButton);
  QTRY_COMPARE(sheet->errorText(), std::optional<QString>("تم رفض إذن الوصول إلى الموقع"));
  EXPECT_TRUE(gps->isEnabled());
  EXPECT_EQ(gps->text(), "استخدام موقعي الحالي (GPS)");
  EXPECT_FALSE(sheet->findChild<QLabel*>("locationError")->isHidden());
  EXPECT_EQ(m_geolocation.positionRequests, 0);
  EXPECT_FALSE(m_settings->city());

  m_geolocation.check = LocationPermission::whileInUse;
  m_geolocation.position = GeoPosition{30.1, 31.2, {}, 0, {}};
  ResolvedAddress address;
  address.street = "Abbas St";
  m_address = address;  // no city: the selected one stands in
  QTest::mouseClick(gps, Qt::LeftButton);
  QTRY_COMPARE(m_settings->city(), std::optional<QString>("مدينة السادات"));
  EXPECT_EQ(m_settings->region(), QString("Abbas St"));
  EXPECT_EQ(m_settings->governorate(), QString("المنوفية"));
  // The customer asked for this fix explicitly, and it uses high accuracy and ten seconds, against
  // low accuracy and eight seconds for the home screen's own detection.
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::high);
  EXPECT_EQ(m_geolocation.lastTimeLimit, 10000ms);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "تم تحديد موقعك: مدينة السادات (Abbas St)");
}

TEST_F(CustomerLocationTest, ManualChoiceNeedsACityAndConfirmsEvenWhenNothingChanged) {
  m_service.on("GET", "/api/catalog/all-governorates", FakeResponse::json(200, Json{{"governorates", Json::array()}}));
  m_service.on("GET", "/api/catalog/governorates", FakeResponse::json(200, kGovernorates));
  CustomerLocationSheet* sheet = openSheet(false);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->governorates().size(), 2u);  // the active ones stand in for an empty list
  // The argument is an index, not an id: 1 selects Cairo (id 2), and its first city, 21, is
  // selected along with it.
  sheet->selectGovernorate(1);
  EXPECT_EQ(sheet->selectedCity()->id, 21);
  runTask(sheet->applyManualSelection());
  EXPECT_EQ(m_settings->city(), QString("مدينة نصر"));
  EXPECT_EQ(m_settings->lat(), 30.05);

  // Both spies are created after the first confirmation, so they count the second one alone.
  // Repeating the stored choice writes nothing, yet still triggers one reload and shows the
  // message.
  QSignalSpy writes(m_settings.get(), &KivoSettingsController::changed);
  QSignalSpy homeReload(&CustomerPageRefresh::instance(), &CustomerPageRefresh::homeChanged);
  CustomerLocationSheet* again = openSheet(false);
  ASSERT_NE(again, nullptr);
  runTask(again->applyManualSelection());
  EXPECT_EQ(writes.count(), 0);
  EXPECT_EQ(homeReload.count(), 1);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "تم ضبط الموقع على: القاهرة • مدينة نصر ");
}

TEST_F(CustomerLocationTest, AThirdCityIsOutsideAndAServedCityPickedInTheRadarSheetClearsIt) {
  m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
  m_service.on("GET", "/api/catalog/governorates", FakeResponse::json(200, kGovernorates));
  // Decides by the city in the request: Alexandria is not served, and every other city is.
  m_service.on("GET", "/api/catalog/check-location", [](const test::RecordedRequest& r) {
    const bool served = r.queryValue("city") != QString("الإسكندرية");
    return FakeResponse::json(200, Json{{"is_served", served}});
  });
  CustomerHomeCubit cubit(CatalogRepository(*m_http), *m_settings);
  cubit.applyFilter(cubit.state().filter.copyWith({.city = std::optional<QString>("الإسكندرية")}));
  QTRY_VERIFY(cubit.state().outsideServiceArea);

  // Declared after the cubit it points to, so it is destroyed first. As a stack object with a
  // parent it also has to go before m_window, which would otherwise delete it.
  UnservedAreaView view(cubit.state().filter.city, cubit.state().filter.region, *m_http, &cubit, &m_window);
  view.show();
  EXPECT_TRUE(view.findChild<QLabel*>("unservedMessage")->text().contains("(الإسكندرية)"));
  view.showChangeLocationSheet();
  QPushButton* city = nullptr;
  // The search runs again at each retry until the sheet has loaded its rows. Both returns need the
  // same type for the lambda's return type to be deduced, hence the cast on the null pointer. Row
  // 1_0 is the first city of the second governorate, Nasr City.
  QTRY_VERIFY((city = [] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                  if (auto* found = top->findChild<QPushButton*>("cityRow_1_0"); found && top->isVisible()) return found;
                }
                return static_cast<QPushButton*>(nullptr);
              }()) != nullptr);
  city->click();
  QTRY_VERIFY(!cubit.state().outsideServiceArea);
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/check-location").size(), 2);
  EXPECT_EQ(cubit.state().filter.city, "مدينة نصر");
  EXPECT_EQ(cubit.state().filter.region, "القاهرة");  // the governorate goes in as the region
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/check-location").last().queryValue("governorate"),
            QString("القاهرة"));

  // The second call must leave the confirmation text in place rather than switch it back.
  view.handleNotifyMe();
  view.handleNotifyMe();
  EXPECT_EQ(view.findChild<QPushButton*>("notifyMeButton")->text(), "تم تسجيل طلبك بنجاح");
}

// Wrapped labels need more height as they get narrower, so three widths are tried. The variable
// `above` holds the lower edge of the previous item, starting with the radar: each label must
// begin at or below it and be at least as tall as its text needs at its actual width.
TEST_F(CustomerLocationTest, TheNotServedCardGivesItsWrappedTextsTheirHeightBelowTheRadar) {
  for (const QSize size : {QSize(900, 700), QSize(420, 900), QSize(1400, 900)}) {
    SCOPED_TRACE(size.width());
    m_window.resize(size);
    UnservedAreaView view(QString("الإسكندرية"), std::nullopt, *m_http, nullptr, &m_window);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    auto* radar = view.radar();
    int above = radar->mapTo(&view, QPoint(0, radar->height())).y();
    for (const char* name : {"unservedTitle", "unservedMessage"}) {
      auto* label = view.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr);
      const int top = label->mapTo(&view, QPoint(0, 0)).y();
      EXPECT_GE(top, above) << name;
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
      above = top + label->height();
    }
  }
}

// The reply lists Cairo first although its id is higher, and the sheet keeps that order, so header
// 0 is Cairo. Row 1_1 is the second city of the second governorate, and clicking it has to hand
// both items to the callback.
TEST_F(CustomerLocationTest, TheRadarSheetListsTheActiveGovernoratesWithOnlyTheFirstCardOpen) {
  m_service.on("GET", "/api/catalog/governorates", FakeResponse::json(200, Json::parse(R"({"governorates": [
    {"id": 2, "name_ar": "القاهرة", "name_en": "Cairo", "cities": [{"id": 21, "name_ar": "مدينة نصر"}]},
    {"id": 1, "name_ar": "المنوفية", "name_en": "Menoufia", "cities": [
       {"id": 11, "name_ar": "مدينة السادات"}, {"id": 12, "name_ar": "منوف"}]}]})")));
  std::optional<QString> chosen;
  ChangeLocationSheet sheet(*m_http, [&](const GovernorateItem& g, const CityItem& c) { chosen = g.nameAr + "/" + c.nameAr; });
  QToolButton* first = nullptr;
  QTRY_VERIFY((first = sheet.findChild<QToolButton*>("governorateHeader_0")) != nullptr);
  auto* second = sheet.findChild<QToolButton*>("governorateHeader_1");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(sheet.findChild<QToolButton*>("governorateHeader_2"), nullptr);
  EXPECT_EQ(first->findChild<QLabel*>("listEntryTitle")->text(), QString("القاهرة"));
  EXPECT_EQ(second->findChild<QLabel*>("listEntrySubtitle")->text(), QString("2 مدن متاحة"));
  // The entries start at the reading end of the right-to-left sheet: the icon at the right, the
  // texts to its left, the chevron of a city at the far left.
  sheet.resize(520, 640);
  sheet.show();
  // Positions mean something only after the layout has run, so the wait comes before any geometry
  // is compared.
  QTRY_VERIFY(first->width() > 200);
  const auto* icon = first->findChild<QLabel*>("listEntryIcon");
  const auto* title = first->findChild<QLabel*>("listEntryTitle");
  EXPECT_GT(icon->geometry().left(), title->geometry().left());
  EXPECT_GT(icon->geometry().right(), first->width() * 3 / 4);
  // The texts are child labels; a text on the button itself would be drawn as well.
  EXPECT_EQ(first->text(), QString());
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/catalog/all-governorates").isEmpty());  // the active ones only

  auto* firstCities = sheet.findChild<QWidget*>("governorateCities_0");
  auto* secondCities = sheet.findChild<QWidget*>("governorateCities_1");
  EXPECT_TRUE(first->isChecked());
  // isVisibleTo() asks whether the widget would show if the sheet did, so the result depends on
  // the card's state and not on the window.
  EXPECT_TRUE(firstCities->isVisibleTo(&sheet));
  EXPECT_FALSE(second->isChecked());
  EXPECT_FALSE(secondCities->isVisibleTo(&sheet));
  second->click();
  EXPECT_TRUE(secondCities->isVisibleTo(&sheet));
  sheet.findChild<QPushButton*>("cityRow_1_1")->click();
  EXPECT_EQ(chosen, QString("المنوفية/منوف"));
}

TEST(UnservedArea, RadarRingsGrowFromFortyAndFade) {
  const auto rings = RadarPulsePainter{0.0, Qt::red}.rings(160);
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_DOUBLE_EQ(rings[0].radius, 40);
  EXPECT_NEAR(rings[1].radius, 53.2, 1e-9);
  EXPECT_NEAR(rings[2].radius, 66.4, 1e-9);
  EXPECT_NEAR(rings[1].opacity, 0.335, 1e-9);
  EXPECT_NEAR(rings[2].opacity, 0.17, 1e-9);
  const auto later = RadarPulsePainter{0.9, Qt::red}.rings(160);
  EXPECT_NEAR(later[0].opacity, 0.05, 1e-9);
  EXPECT_NEAR(later[1].phase, 0.23, 1e-9);
  EXPECT_NEAR(later[2].phase, 0.56, 1e-9);
  // A blank city counts as missing, so the trimmed region is used; with both missing there is no
  // name at all.
  EXPECT_EQ(UnservedAreaView::placeName(QString(" "), QString(" Giza ")), QString("Giza"));
  EXPECT_FALSE(UnservedAreaView::placeName(std::nullopt, QString(" ")));
}

// A title of blanks counts as no title, and without a refresh callback there is no
// pull-to-refresh.
TEST(CustomerPageFrame, CompactBelowSevenTwentyAndNoHeadingWithoutTexts) {
  CustomerPage bare(CustomerPageOptions{.title = " ", .content = new QLabel("x")});
  EXPECT_EQ(bare.headingRow(), nullptr);
  EXPECT_EQ(bare.pullToRefresh(), nullptr);

  auto* action = new QPushButton("Add");
  CustomerPage page(CustomerPageOptions{.title = "Orders", .subtitle = "Recent", .actions = {action},
                                        .content = new QLabel("x"), .refresh = []() -> QCoro::Task<void> { co_return; }});
  page.resize(700, 500);
  page.show();
  EXPECT_TRUE(page.isCompact());
  EXPECT_EQ(page.innerPadding(), 12);
  EXPECT_EQ(page.actionsBox()->maximumWidth(), 200);
  // Exactly 720 is already the wide layout, which has larger padding and no width limit on the
  // actions.
  page.resize(720, 500);
  QTRY_VERIFY(!page.isCompact());
  EXPECT_EQ(page.innerPadding(), 18);
  EXPECT_EQ(page.actionsBox()->maximumWidth(), QWIDGETSIZE_MAX);
  EXPECT_NE(page.pullToRefresh(), nullptr);
}

}  // namespace
}  // namespace kivo
