/*
 * Runs the add-address form through a real cart screen against local fake services, a scripted
 * device position and a hand-driven clock. The fixture points the process-wide location, geocoding
 * and cart state at its own objects and undoes this afterwards, so tests script a position or
 * reply first and then open the form. Opening starts a task whose outcome holds the saved address,
 * or nothing when the sheet is dismissed. Tests press widgets found by object name, wait for the
 * asynchronous result, then compare the fields, the recorded requests and the outcome.
 */
#include "features/customer/presentation/cart/address_map_picker_sheet.h"
#include "features/customer/presentation/cart/cart_screen.h"
#include "features/customer/presentation/cart/create_address_sheet.h"

#include "core/network/reverse_geocoding.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/group_order_store.h"
#include "support/fake_tile_server.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/scripted_geolocation.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::RecordedRequest;
using AddressOutcome = std::shared_ptr<test::TaskOutcome<std::optional<CustomerAddress>>>;

// A Cairo street as the first geocoder answers it, in either language.
Json cairoReply(bool arabic) {
  if (arabic) {
    return Json{{"display_name", "12، عباس العقاد، مدينة نصر، القاهرة، مصر"},
                {"address", {{"house_number", "12"}, {"road", "عباس العقاد"}, {"suburb", "مدينة نصر"},
                             {"city", "القاهرة"}, {"state", "محافظة القاهرة"}, {"country", "مصر"}}}};
  }
  return Json{{"display_name", "12, Abbas El Akkad, Nasr City, Cairo, Egypt"},
              {"address", {{"house_number", "12"}, {"road", "Abbas El Akkad"}, {"suburb", "Nasr City"},
                           {"city", "Cairo"}, {"state", "Cairo Governorate"}, {"country", "Egypt"}}}};
}

// Sets the coordinates alone; whatever else a position carries keeps its default.
GeoPosition positionAt(double latitude, double longitude) {
  GeoPosition position;
  position.latitude = latitude;
  position.longitude = longitude;
  return position;
}

class CreateAddressSheetTest : public ::testing::Test {
protected:
  // The servers start first because their base URLs are read further down. A failed start is
  // recorded but does not stop the constructor.
  CreateAddressSheetTest() {
    EXPECT_TRUE(m_service.start());
    EXPECT_TRUE(m_geocoder.start());
    EXPECT_TRUE(m_tileServer.start());
    // Built here rather than as a plain member because it needs the tile server already running.
    m_tiles.emplace(m_tileServer);
    m_http = test::makeTestHttpClient(m_service);
    CartStore::clear();
    GroupOrderStore::clear();
    // A process-wide pointer to a fixture member, so the destructor has to reset it before that
    // member dies.
    Geolocation::setInstance(&m_geolocation);
    ReverseGeocodingSettings geocoders;
    geocoders.nominatimBaseUrl = m_geocoder.baseUrl();
    // Both geocoders share one fake server and are told apart by path: the first asks /reverse,
    // the second something under /arcgis/.
    geocoders.arcGisBaseUrl = m_geocoder.baseUrl();
    ReverseGeocoding::configure(geocoders);
    m_geocoder.on("GET", "/reverse", [](const RecordedRequest& request) {
      // The reply follows the language the form asked for, so an Arabic address in a field proves
      // that Arabic was requested.
      return FakeResponse::json(200, cairoReply(request.queryValue("accept-language") == QStringLiteral("ar")));
    });
    // The second geocoder answers with an error, so any resolved address in these tests came from
    // the first.
    m_geocoder.on("GET", "/arcgis/*", FakeResponse::text(503, "busy"));
    m_service.on("GET", "/api/customer/cart", FakeResponse::json(200, Json{{"items", Json::array()}}));
    // Echoes the posted body with id 77 added. The address handed back therefore shows what the
    // form sent, and the id shows that it came from the reply. A body that is not JSON would break
    // the dereference.
    m_service.on("POST", "/api/addresses", [](const RecordedRequest& request) {
      Json created = *request.json();
      created["id"] = 77;
      return FakeResponse::json(201, Json{{"data", created}});
    });
    m_window.resize(900, 900);
    // The window must be shown, because visible() skips hidden top-level windows and what is
    // inside them.
    m_window.show();
  }
  // A failed assertion or a test that ends with the form open leaves dialogs behind. They are
  // rejected while the screen still exists, and pending events run so that their tasks can finish
  // before it is deleted.
  ~CreateAddressSheetTest() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    }
    QCoreApplication::processEvents();
    // The pointer is null if the test already deleted the screen, which makes this a no-op.
    delete m_screen;
    // Processing events by hand does not reliably carry out deleteLater() outside an event loop,
    // so those deletions are flushed here, while the services and clock are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Geolocation::setInstance(nullptr);
    ReverseGeocoding::configure({});
    CartStore::clear();
  }

  // Opens the form the way the checkout does: through the cart screen.
  CreateAddressSheet* openForm(const QLocale& locale = QLocale("en")) {
    // Set before the screen is built, so that the form opens in this language.
    m_window.setLocale(locale);
    CartScreenDeps deps;
    deps.storefront.http = m_http.get();
    deps.storefront.time = &m_clock;
    // Replaces the pointer without deleting an earlier screen, so a test that opens several forms
    // deletes m_screen between rounds.
    m_screen = new CartScreen(deps, std::nullopt, &m_window);
    m_screen->setGeometry(0, 0, 900, 900);
    m_screen->show();
    // The task runs on after this call; its outcome completes when the sheet closes or the save
    // succeeds.
    m_outcome = test::startTask(m_screen->createAddress());
    // The sheet may appear later than the call, so this polls for it. On a timeout the result is
    // null, which is why callers assert on it before going on.
    CreateAddressSheet* form = nullptr;
    (void)kivo::test::waitFor([&] { return (form = visible<CreateAddressSheet>()) != nullptr; });
    return form;
  }
  template <typename T>
  static T* visible() {
    // Searches all top-level windows, because a sheet need not live inside m_window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      // findChild() gives one match per window and does not consider the window itself, so a
      // hidden first match masks a visible one behind it.
      if (auto* found = top->findChild<T*>(); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  // Gives null for an unknown name, and the tests use the result unchecked. Renaming an object in
  // the form means renaming it here too.
  static QLineEdit* field(CreateAddressSheet* form, const char* name) { return form->findChild<QLineEdit*>(name); }
  static QPushButton* button(QWidget* parent, const char* name) { return parent->findChild<QPushButton*>(name); }
  static QDialog* alert() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // Looks the dialog up as a child of another window, by object name, so that other open
      // dialogs are not taken for the location alert.
      if (auto* dialog = top->findChild<QDialog*>("locationAlert"); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }
  static void fill(CreateAddressSheet* form, const char* name, const QString& text) {
    QLineEdit* edit = field(form, name);
    // Fields may already hold a default or a resolved value, and typed keys would be added to it.
    // Real key events are used so that the form sees an edit by the user, which setText() would
    // not signal.
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  QList<RecordedRequest> posts() const { return m_service.requestsTo("POST", "/api/addresses"); }

  test::FakeService m_service;
  test::FakeService m_geocoder;
  test::FakeTileServer m_tileServer;
  // Declared after the server it refers to, so it is destroyed first.
  std::optional<test::ScopedMapTileServer> m_tiles;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::ScriptedGeolocation m_geolocation;
  // Declared after the HTTP client, the clock and the scripted location, so the widgets it owns
  // are gone before the things they use.
  QWidget m_window;
  // Turns null by itself when the screen is deleted, whether by a test or by its parent window.
  QPointer<CartScreen> m_screen;
  AddressOutcome m_outcome;
};

TEST_F(CreateAddressSheetTest, ALocationTakenAfterTypingOverwritesTheAddressButNotTheLabelAndIsSavedWithSixDecimals) {
  // More than six decimals, chosen to show rounding: 30.05612345 becomes 30.056123, while
  // 31.34367891 becomes 31.343679, where cutting off the digits would give 31.343678.
  m_geolocation.position = positionAt(30.05612345, 31.34367891);
  CreateAddressSheet* form = openForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(field(form, "addressCountry")->text(), "Egypt");
  EXPECT_TRUE(field(form, "addressLatitude")->isReadOnly());
  // All of these are typed before locating, so the checks below show which ones the resolved
  // address replaces and that the label is spared.
  fill(form, "addressLabel", "Mum's flat");
  fill(form, "addressLine1", "typed street");
  fill(form, "addressLine2", "typed landmark");
  fill(form, "addressCity", "typed city");
  fill(form, "addressRegion", "typed region");

  QTest::mouseClick(button(form, "useCurrentLocation"), Qt::LeftButton);
  // The flag is set only after the position and the geocoder reply have arrived, so the field
  // checks must come after this wait.
  QTRY_VERIFY(form->locationChosen());
  EXPECT_FALSE(form->isLocating());
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::high);
  EXPECT_EQ(m_geolocation.lastTimeLimit, 10s);
  EXPECT_EQ(m_geocoder.requestsTo("GET", "/reverse").front().queryValue("accept-language"), QStringLiteral("en"));
  EXPECT_EQ(field(form, "addressLatitude")->text(), "30.056123");
  EXPECT_EQ(field(form, "addressLongitude")->text(), "31.343679");
  EXPECT_TRUE(field(form, "addressLine1")->text().contains("Abbas El Akkad"));
  EXPECT_EQ(field(form, "addressLine2")->text(), "Nasr City, Cairo");
  EXPECT_EQ(field(form, "addressCity")->text(), "Cairo");
  EXPECT_EQ(field(form, "addressRegion")->text(), "Cairo Governorate");
  EXPECT_EQ(field(form, "addressLabel")->text(), "Mum's flat");
  EXPECT_EQ(form->locationSource(), QStringLiteral("current_location"));
  EXPECT_TRUE(form->previewText().endsWith("Nasr City, Cairo, Cairo, Cairo Governorate, Egypt (30.056123, 31.343679)"))
      << form->previewText().toStdString();

  // The customer adds the flat number, then saves.
  QTest::keyClicks(field(form, "addressLine2"), ", flat 4");
  QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);
  ASSERT_TRUE(m_outcome->wait());
  // Two levels: the outer value says the task produced a result, the inner one that this result is
  // an address.
  ASSERT_TRUE(m_outcome->value && *m_outcome->value);
  EXPECT_EQ((*m_outcome->value)->id, 77);
  EXPECT_EQ((*m_outcome->value)->city, "Cairo");
  ASSERT_EQ(posts().size(), 1);
  const Json body = *posts().front().json();
  EXPECT_EQ(body.at("label"), "Mum's flat");
  EXPECT_EQ(body.at("line2"), "Nasr City, Cairo, flat 4");
  EXPECT_EQ(body.at("country"), "Egypt");
  EXPECT_EQ(body.at("location_source"), "current_location");
  // Compares the raw text, because a parsed number would no longer show how many decimals were
  // written.
  EXPECT_TRUE(posts().front().body.contains("\"latitude\":30.056123,\"longitude\":31.343679"));
  QTRY_COMPARE(visible<CreateAddressSheet>(), nullptr);
}

TEST_F(CreateAddressSheetTest, EveryMissingPositionTellsItsReasonAndTouchesNothing) {
  struct Case {
    const char* name;
    bool serviceOn;
    LocationPermission check;
    LocationPermission request;
    bool queryFails;
    const char* locale;
    // Decides which branch of the loop checks the case.
    QString alertText;   // empty: a snack bar instead
    QString openButton;
    // Also decides the scripted position: a case with a snack text gets none.
    QString snackText;
  };
  const QString permissionText = "The app does not have permission to access location. Allow it from settings.";
  // The request column matters only where the check says denied. In the Arabic case a request
  // would be granted, so getting the alert anyway shows that a permanent refusal is not asked
  // about again.
  const Case cases[] = {
      {"service off", false, LocationPermission::whileInUse, LocationPermission::whileInUse, false, "en",
       "Location services are turned off. Enable location on the device and try again.", "Open location settings", {}},
      {"denied twice", true, LocationPermission::denied, LocationPermission::denied, false, "en", permissionText,
       "Open settings", {}},
      {"denied for good on asking", true, LocationPermission::denied, LocationPermission::deniedForever, false, "en",
       permissionText, "Open settings", {}},
      {"denied for good, in Arabic", true, LocationPermission::deniedForever, LocationPermission::whileInUse, false, "ar",
       "التطبيق لا يملك صلاحية الوصول للموقع. اسمح بها من الإعدادات.", "افتح الإعدادات", {}},
      {"no fix", true, LocationPermission::whileInUse, LocationPermission::whileInUse, false, "en", {}, {},
       "Location unavailable."},
      {"permission query breaks", true, LocationPermission::whileInUse, LocationPermission::whileInUse, true, "ar", {}, {},
       "الموقع غير متاح."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_geolocation.serviceEnabled = c.serviceOn;
    m_geolocation.check = c.check;
    m_geolocation.request = c.request;
    m_geolocation.permissionQueryFails = c.queryFails;
    // The alert cases do have a position ready, so the refusal alone must be what stops them.
    m_geolocation.position = c.snackText.isEmpty() ? std::optional(positionAt(30, 31)) : std::nullopt;
    CreateAddressSheet* form = openForm(QLocale(c.locale));
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(button(form, "useCurrentLocation"), Qt::LeftButton);
    if (c.alertText.isEmpty()) {
      QTRY_VERIFY(KivoSnackBar::current(form) != nullptr);
      EXPECT_EQ(KivoSnackBar::current(form)->message(), c.snackText);
      KivoSnackBar::current(form)->dismiss();
    } else {
      QTRY_VERIFY(alert() != nullptr);
      EXPECT_EQ(alert()->findChild<QLabel*>("cartDialogText")->text(), c.alertText);
      EXPECT_EQ(button(alert(), "cartDialogYes")->text(), c.openButton);
      QTest::mouseClick(button(alert(), "cartDialogYes"), Qt::LeftButton);
      QTRY_COMPARE(alert(), nullptr);
    }
    // Asking happens once, and only after a plain denial: "denied twice" counts 1, while "service
    // off" and the permanent denial count 0.
    EXPECT_EQ(m_geolocation.permissionRequests, c.check == LocationPermission::denied ? 1 : 0);
    EXPECT_FALSE(form->isLocating());
    EXPECT_FALSE(form->locationChosen());
    EXPECT_FALSE(form->locationSource());
    EXPECT_TRUE(field(form, "addressLatitude")->text().isEmpty());
    EXPECT_TRUE(button(form, "useCurrentLocation")->isEnabled());
    // The geocoder's record spans all rounds, so this also covers the earlier cases.
    EXPECT_TRUE(m_geocoder.requestsTo("GET", "/reverse").isEmpty());
    // The scripted location is shared by the rounds, so its counter starts again for the next
    // case.
    m_geolocation.permissionRequests = 0;
    KivoBottomSheet::of(form)->reject();
    ASSERT_TRUE(m_outcome->wait());
    EXPECT_FALSE(m_outcome->value && *m_outcome->value);  // dismissed: no address
    // The next openForm() overwrites the pointer, so this round's screen has to go first.
    delete m_screen;
  }
}

TEST_F(CreateAddressSheetTest, SaveWantsTheRequiredFieldsAndATakenLocationBeforeSendingAnything) {
  CreateAddressSheet* form = openForm();
  ASSERT_NE(form, nullptr);
  // The region is left empty, which is what the first save trips over.
  fill(form, "addressLine1", "5 Tahrir St");
  fill(form, "addressCity", "Cairo");
  QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);
  EXPECT_EQ(form->errorText(), QStringLiteral("Please fill all required fields."));
  EXPECT_TRUE(form->findChild<QLabel*>("addressError")->isVisible());

  // With the region filled, the location is the one thing still missing, so the next save reaches
  // the second message.
  fill(form, "addressRegion", "Cairo");
  // A city equal to the region shows once; no coordinates, no parentheses.
  EXPECT_EQ(form->previewText(), "5 Tahrir St, Cairo, Egypt");
  QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);
  EXPECT_EQ(form->errorText(),
            QStringLiteral("Please pick location from map or current location first for accurate delivery calculation."));
  // Gives a request sent by mistake time to arrive; without the pause the empty list would prove
  // little.
  QTest::qWait(20);
  EXPECT_TRUE(posts().isEmpty());

  QTest::mouseClick(button(form, "cancelAddress"), Qt::LeftButton);
  ASSERT_TRUE(m_outcome->wait());
  // Cancelling still completes the task: a result is present, but it holds no address.
  ASSERT_TRUE(m_outcome->value);
  EXPECT_FALSE(*m_outcome->value);
}

TEST_F(CreateAddressSheetTest, APinDroppedOnTheMapIsResolvedAndSavedAsAMapLocation) {
  CreateAddressSheet* form = openForm(QLocale("ar"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(field(form, "addressCountry")->text(), QStringLiteral("مصر"));
  EXPECT_EQ(form->layoutDirection(), Qt::RightToLeft);

  // Without a device position the first map opens on the default point.
  QTest::mouseClick(button(form, "pickOnMap"), Qt::LeftButton);
  AddressMapPickerSheet* picker = nullptr;
  QTRY_VERIFY((picker = visible<AddressMapPickerSheet>()) != nullptr);
  EXPECT_FALSE(form->isLocating());
  EXPECT_EQ(addressPointText(picker->map()->center()), "30.362600, 30.497300");
  EXPECT_EQ(picker->map()->zoom(), 15);
  EXPECT_TRUE(picker->map()->tileLayer()->urlTemplate.startsWith(m_tileServer.baseUrl()));
  // Off centre, so that the chosen point differs from the point the map opened on.
  const QPoint tap = picker->map()->rect().center() + QPoint(60, -40);
  QTest::mouseClick(picker->map(), Qt::LeftButton, {}, tap);
  // Converted after the tap, so the comparison would also fail if tapping had moved the map.
  const MapLatLng chosen = picker->map()->screenToLatLng(tap);
  EXPECT_EQ(picker->selectedPoint(), chosen);
  EXPECT_EQ(picker->findChild<QLabel*>("mapPickerPoint")->text(), addressPointText(chosen));
  // The marker has to sit on the tap within a pixel, which leaves room for rounding between
  // coordinates and the screen.
  EXPECT_LT((picker->map()->markerRect(1).center() - QPointF(tap)).manhattanLength(), 1.0);
  QTest::mouseClick(button(picker, "mapPickerConfirm"), Qt::LeftButton);

  QTRY_VERIFY(form->locationChosen());
  EXPECT_FALSE(form->isLocating());
  EXPECT_EQ(form->locationSource(), QStringLiteral("map"));
  const QString latitude = field(form, "addressLatitude")->text();
  // Takes the part before the comma: "30.362600, 30.497300" would give "30.362600".
  EXPECT_EQ(latitude, addressPointText(chosen).section(", ", 0, 0));
  EXPECT_EQ(latitude.section('.', 1).size(), 6);
  EXPECT_EQ(field(form, "addressCity")->text(), QStringLiteral("القاهرة"));
  EXPECT_EQ(field(form, "addressLabel")->text(), QStringLiteral("عباس العقاد"));  // an empty label takes the resolved one
  EXPECT_EQ(m_geocoder.requestsTo("GET", "/reverse").back().queryValue("accept-language"), QStringLiteral("ar"));

  // A second look opens where the fields point; dismissing it changes nothing.
  QTest::mouseClick(button(form, "pickOnMap"), Qt::LeftButton);
  QTRY_VERIFY((picker = visible<AddressMapPickerSheet>()) != nullptr);
  EXPECT_EQ(addressPointText(picker->map()->center()), addressPointText(chosen));
  QTest::mouseClick(button(picker, "mapPickerCancel"), Qt::LeftButton);
  QTRY_COMPARE(visible<AddressMapPickerSheet>(), nullptr);
  EXPECT_EQ(field(form, "addressLatitude")->text(), latitude);
  EXPECT_EQ(form->locationSource(), QStringLiteral("map"));
  // Still the one request from the confirmed pin; the dismissed map looked nothing up.
  EXPECT_EQ(m_geocoder.requestsTo("GET", "/reverse").size(), 1);

  // Label and line 2 emptied by hand: the label is left out, line 2 goes as "".
  field(form, "addressLabel")->clear();
  field(form, "addressLine2")->clear();
  QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);
  ASSERT_TRUE(m_outcome->wait());
  ASSERT_EQ(posts().size(), 1);
  const Json body = *posts().front().json();
  EXPECT_FALSE(body.contains("label"));
  EXPECT_EQ(body.at("line2"), "");
  EXPECT_EQ(body.at("country"), "مصر");
  EXPECT_EQ(body.at("location_source"), "map");
  // The number is formatted back to six decimals, so the comparison is with the text the customer
  // saw rather than between two doubles.
  EXPECT_EQ(formatFixedDecimals(body.at("latitude").get<double>(), 6), latitude);
}

TEST_F(CreateAddressSheetTest, AFailedSaveShowsTheServiceErrorAndKeepsTheFormOpen) {
  // Takes the place of the fixture's echoing answer and must be set before the save is pressed.
  m_service.on("POST", "/api/addresses", FakeResponse::json(422, Json{{"message", "This area is outside delivery."}}));
  m_geolocation.position = positionAt(30.0444, 31.2357);
  CreateAddressSheet* form = openForm();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(button(form, "useCurrentLocation"), Qt::LeftButton);
  QTRY_VERIFY(form->locationChosen());
  QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);
  // The checks up to the second press rely on no events running after the click; a wait in between
  // could let the reply arrive and end the saving state.
  EXPECT_TRUE(form->isSaving());
  EXPECT_FALSE(button(form, "cancelAddress")->isEnabled());
  EXPECT_FALSE(button(form, "pickOnMap")->isEnabled());
  EXPECT_FALSE(field(form, "addressLabel")->isEnabled());
  EXPECT_TRUE(field(form, "addressLine1")->isEnabled());
  QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);  // a second press sends nothing
  QTRY_VERIFY(!form->isSaving());
  EXPECT_EQ(posts().size(), 1);
  EXPECT_EQ(form->errorText(), QStringLiteral("This area is outside delivery."));
  EXPECT_TRUE(visible<CreateAddressSheet>() == form);
  EXPECT_TRUE(button(form, "saveAddress")->isEnabled());
  EXPECT_EQ(button(form, "saveAddress")->text(), "Save");
  // The task is still waiting, since a refused save neither closes the sheet nor hands anything
  // back. The fixture's destructor dismisses the form.
  EXPECT_FALSE(m_outcome->done);
}

TEST_F(CreateAddressSheetTest, TheCountryFollowsTheLanguage) {
  CreateAddressSheet* form = openForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QLabel*>("createAddressHeading")->text(), "Add new address");
  form->setLocale(QLocale("ar"));
  // The form opened in English with "Egypt", and switching to Arabic replaces it. The switch back
  // below changes the heading's language but leaves the Arabic country, so the order of the two
  // switches matters.
  EXPECT_EQ(field(form, "addressCountry")->text(), QStringLiteral("مصر"));
  EXPECT_EQ(form->findChild<QLabel*>("createAddressHeading")->text(), QStringLiteral("إضافة عنوان جديد"));
  form->setLocale(QLocale("en"));
  EXPECT_EQ(field(form, "addressCountry")->text(), QStringLiteral("مصر"));  // only an empty country is filled in
}

TEST_F(CreateAddressSheetTest, AFormOutlivingItsCartScreenCanNoLongerLocateAndHandsNothingBack) {
  m_geolocation.position = positionAt(30.0444, 31.2357);
  CreateAddressSheet* form = openForm();
  ASSERT_NE(form, nullptr);
  // The form lives on in its own sheet, but what it needs for locating went with the screen.
  delete m_screen;
  QTest::mouseClick(button(form, "useCurrentLocation"), Qt::LeftButton);
  QTRY_VERIFY(KivoSnackBar::current(form) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(form)->message(), "Location unavailable.");
  // The message appears without the device being asked, although a position was ready.
  EXPECT_EQ(m_geolocation.positionRequests, 0);
  KivoSnackBar::current(form)->dismiss();
  KivoBottomSheet::of(form)->reject();
  ASSERT_TRUE(m_outcome->wait());
  ASSERT_TRUE(m_outcome->value);
  EXPECT_FALSE(*m_outcome->value);
}

// How much of an image differs clearly from its top-left pixel: text on a surface, tiles on a map.
int inkAgainstCorner(const QImage& image) {
  // The corner stands for the background, so the picture must not have text or an icon in its
  // top-left pixel.
  const int background = qGray(image.pixel(0, 0));
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Grey runs from 0 to 255 and the difference must exceed 60: on white (255) a pixel of 190
    // counts, one of 200 does not. Taking the absolute value makes light text on a dark surface
    // count as well.
    for (int x = 0; x < image.width(); ++x) ink += std::abs(qGray(image.pixel(x, y)) - background) > 60 ? 1 : 0;
  }
  return ink;
}

TEST_F(CreateAddressSheetTest, TheFormAndItsMapAreDrawnReadablyInBothLanguagesAndThemes) {
  // Set KIVO_SHOTS_DIR to keep the pictures.
  const QString shots = qEnvironmentVariable("KIVO_SHOTS_DIR");
  loadIconFont(QDir(qEnvironmentVariable("KIVO_TEST_BIN_DIR")).filePath("data/kivo_assets"));
  m_geolocation.position = positionAt(30.0561, 31.3436);
  // Covers the four pairs of language and theme. The first element names the pair type, which lets
  // the others be plain braces.
  for (const auto& [localeName, dark] : {std::pair{"en", false}, {"ar", true}, {"en", true}, {"ar", false}}) {
    const QLocale locale(QString::fromLatin1(localeName));
    const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(localeName), dark ? "dark" : "light");
    SCOPED_TRACE(name.toStdString());
    // Applied before the form opens, so that it is built with this theme.
    applyTheme(&m_window, dark ? KivoTheme::dark(locale) : KivoTheme::light(locale), locale);
    CreateAddressSheet* form = openForm(locale);
    ASSERT_NE(form, nullptr);
    // The label's script follows the theme, not the language, so two of the rounds mix Arabic and
    // Latin text in one form. Being filled, it is kept when the location is resolved.
    field(form, "addressLabel")->setText(dark ? QStringLiteral("العمل") : QStringLiteral("Home"));
    KivoBottomSheet* sheet = KivoBottomSheet::of(form);
    {
      // The heading as the form opens: a refused save scrolls a form taller than the window to
      // its first missing field.
      QApplication::processEvents();
      const QImage opened = sheet->grab().toImage();
      QWidget* heading = form->findChild<QWidget*>("createAddressHeading");
      // The heading's place is mapped into the sheet because the picture covers the whole sheet.
      // The rectangle is in widget units and copy() takes image pixels, so the two match at a
      // device pixel ratio of 1.
      const QRect area(heading->mapTo(sheet, QPoint(0, 0)), heading->size());
      EXPECT_GT(inkAgainstCorner(opened.copy(area)), 20) << "createAddressHeading cannot be read";
    }
    QTest::mouseClick(button(form, "useCurrentLocation"), Qt::LeftButton);
    QTRY_VERIFY(form->locationChosen());
    field(form, "addressLine1")->clear();  // the required-field message shows too
    QTest::mouseClick(button(form, "saveAddress"), Qt::LeftButton);
    // Lets the error message be laid out before the picture is taken.
    QApplication::processEvents();
    const QImage formImage = sheet->grab().toImage();
    for (const char* label : {"addressError", "addressPreviewText"}) {
      QWidget* widget = form->findChild<QWidget*>(label);
      const QRect area(widget->mapTo(sheet, QPoint(0, 0)), widget->size());
      EXPECT_GT(inkAgainstCorner(formImage.copy(area)), 20) << label << " cannot be read";
    }
    if (!shots.isEmpty()) formImage.save(QDir(shots).filePath("address-form-" + name + ".png"));

    QTest::mouseClick(button(form, "pickOnMap"), Qt::LeftButton);
    AddressMapPickerSheet* picker = nullptr;
    QTRY_VERIFY((picker = visible<AddressMapPickerSheet>()) != nullptr);
    // The tiles keep their light colours in the dark theme too.
    EXPECT_EQ(picker->map()->tileLayer()->colorMatrix, MapColorMatrix::light());
    // No tile is loading before the first one is requested either, so both conditions are needed
    // to know that the map has its tiles.
    QTRY_VERIFY(!picker->map()->requestedTiles().isEmpty() && picker->map()->loadingTileCount() == 0);
    // The clock moves only when told to, so the fade would otherwise stand still however long the
    // test waited.
    m_clock.advance(1s);  // past the tiles' fade-in
    QApplication::processEvents();
    // The bar is higher than for text, since a whole map of tiles should differ from its corner in
    // many more pixels.
    EXPECT_GT(inkAgainstCorner(picker->map()->grab().toImage()), 200);
    const QImage pickerImage = KivoBottomSheet::of(picker)->grab().toImage();
    QWidget* heading = picker->findChild<QWidget*>("mapPickerHeading");
    EXPECT_GT(inkAgainstCorner(pickerImage.copy(QRect(heading->mapTo(KivoBottomSheet::of(picker), QPoint(0, 0)), heading->size()))), 20);
    if (!shots.isEmpty()) pickerImage.save(QDir(shots).filePath("address-map-" + name + ".png"));
    KivoBottomSheet::of(picker)->reject();
    // The next round looks for any visible picker, so this one has to be gone before it starts.
    QTRY_COMPARE(visible<AddressMapPickerSheet>(), nullptr);
    sheet->reject();
    ASSERT_TRUE(m_outcome->wait());
    delete m_screen;
  }
}

}  // namespace
}  // namespace kivo
