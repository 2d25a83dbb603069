/*
 * Drives the delivery and store application forms through their steps and checks what they send,
 * what they show and where they lead. A shared fixture wires each screen to a fake HTTP service, a
 * recording navigator and a scripted image picker. Tests set the signed-in user and the service's
 * answers before building a screen, because both are consulted from then on. They then fill
 * fields, run the screen's coroutines and compare the recorded requests with the visible state.
 * The store tests add a hand-driven clock, so time-outs pass without real waiting, and a scripted
 * position source.
 */
#include "features/customer/presentation/applications/register_delivery_screen.h"
#include "features/customer/presentation/applications/register_store_screen.h"

#include "core/platform/image_picker.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/cart/address_map_picker_sheet.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/test_http_client.h"

#include "../data/recorded_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Hands over the next file of its list on every pick.
class ListedImagePicker final : public ImagePicker {
public:
  // Keeps the options of the latest pick so that a test can check what the screen asked for. A
  // pick does not use up `next`: the same file comes back until a test replaces it, and an empty
  // value means that nothing was picked.
  QCoro::Task<std::optional<PickedImage>> pickImage(QWidget*, ImagePickOptions options) override {
    quality = options.quality;
    maxSize = options.maxSize;
    co_return next;
  }
  std::optional<PickedImage> next;
  int quality = 0;
  std::optional<QSize> maxSize;
};

// The two active flags are separate from the status strings and default to false, so an approved
// account counts as active only where a case says so.
AppUser userWith(QStringList roles, QString sellerStatus, QString deliveryStatus, bool sellerActive = false,
                 bool deliveryActive = false) {
  AppUser user;
  user.id = "1001";
  user.fullName = "Mona Adel";
  user.roles = std::move(roles);
  user.sellerStatus = std::move(sellerStatus);
  user.deliveryStatus = std::move(deliveryStatus);
  user.isSellerActive = sellerActive;
  user.isDeliveryActive = deliveryActive;
  return user;
}

// Member order matters here. The screens are children of m_holder and keep a raw pointer to the
// client, so m_service, m_http and m_navigator are declared before the holder and are destroyed
// after it.
class ApplicationScreensTest : public ::testing::Test {
protected:
  // Uses EXPECT rather than ASSERT because a fatal assertion returns from its function, which
  // googletest does not allow in a constructor.
  ApplicationScreensTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_holder, &m_navigator);
    m_holder.resize(900, 1400);
    ImagePicker::setCurrent(&m_picker);
    // All picks point to this one file on disk, so an upload has real bytes to read. The stream is
    // a local, which closes and flushes it before a test runs. The space after \xE0 also ends the
    // hex escape.
    QFile file(m_files.filePath("doc.jpg"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0 not much of a picture");
  }
  // The current picker is global while m_picker belongs to the fixture, so it is taken out before
  // the member is destroyed.
  ~ApplicationScreensTest() override { ImagePicker::setCurrent(nullptr); }

  ApplicationScreenDeps deps() {
    ApplicationScreenDeps deps;
    deps.http = m_http.get();
    // Reads m_user at the time of the call, not when the dependencies are built. A test can
    // therefore switch accounts between two screens by assigning m_user.
    deps.currentUser = [this] { return m_user; };
    // Only counts the calls. The tests use the count to tell a successful submission, which
    // refreshes the account once, from a refused one, which leaves it at zero.
    deps.refreshMe = [this]() -> QCoro::Task<void> {
      ++m_refreshes;
      co_return;
    };
    return deps;
  }
  // Sets the file first and then runs the pick to its end, so the tile is up to date on return.
  // Only the display name differs between picks; the path stays the same.
  void pickAs(ApplicationFormScreen* screen, const QString& key, const QString& name) {
    m_picker.next = PickedImage{m_files.filePath("doc.jpg"), name};
    test::runTask(screen->pick(key));
  }
  // Replaces the whole text of the field at once, without key events. It works on hidden fields
  // too, which the governorate test relies on.
  static void type(ApplicationFormScreen* screen, const QString& key, const QString& text) {
    screen->field(key)->setText(text);
  }
  // Covers the wallet method, which is in force until setPayoutMethod() is called. The bank
  // account field stays empty.
  void fillPayout(ApplicationFormScreen* screen) {
    type(screen, "payout_account_name", "Mona Adel");
    type(screen, "payout_wallet_provider", "Vodafone Cash");
    type(screen, "payout_wallet_number", "01012345678");
  }
  // Collects the texts of the labels with that object name which would show if `root` were shown.
  // isVisibleTo() is needed because most tests never show m_holder, where isVisible() would be
  // false for the whole tree.
  static QStringList labels(QWidget* root, const char* name) {
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>(name)) {
      if (label->isVisibleTo(root)) out << label->text();
    }
    return out;
  }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/register-delivery")};
  QWidget m_holder;
  ListedImagePicker m_picker;
  QTemporaryDir m_files;
  std::optional<AppUser> m_user;
  int m_refreshes = 0;
};

// ---- Delivery ----------------------------------------------------------------------------------

class DeliveryApplicationTest : public ApplicationScreensTest {
protected:
  // Leaves the form on step 1 with enough filled in to pass it. The screen belongs to m_holder, so
  // a test deletes it only when it wants another one. m_user must be empty or allowed to apply,
  // otherwise a status view takes the place of the form.
  RegisterDeliveryScreen* openForm() {
    auto* screen = new RegisterDeliveryScreen(deps(), &m_holder);
    type(screen, "full_name", "Mona Adel");
    type(screen, "phone", "01012345678");
    type(screen, "vehicle_type", "Motorcycle");
    type(screen, "national_id_number", "29801011234567");
    fillPayout(screen);
    return screen;
  }
  // Goes from step 1 to step 2 and picks the three images that step needs, but does not move on.
  // The driving licence image is left out because it is wanted only while its switch is on.
  void throughDocuments(RegisterDeliveryScreen* screen) {
    test::runTask(screen->next());
    ASSERT_EQ(screen->step(), 2) << screen->formMessage().toStdString();
    for (const char* key : {"national_id_image", "profile_image", "vehicle_license_image"}) {
      pickAs(screen, key, QString::fromLatin1(key) + ".jpg");
    }
  }
};

// The switch is clicked four times: on before the pick, then off, on and off again. The file has
// to survive the first withdrawal, so that the tile can show it again, and still be missing from
// the request because the last state is off.
TEST_F(DeliveryApplicationTest, AWithdrawnDrivingLicenceImageIsNotSentButStaysPicked) {
  m_service.on("POST", "/api/customer/apply/delivery", FakeResponse::json(200, {{"message", "We will call you."}}));
  RegisterDeliveryScreen* screen = openForm();
  screen->drivingLicenseSwitch()->click();
  throughDocuments(screen);
  pickAs(screen, "driving_license_image", "licence.jpg");
  EXPECT_EQ(m_picker.quality, 70);
  EXPECT_EQ(m_picker.maxSize, QSize(1280, 1280));
  test::runTask(screen->next());
  ASSERT_EQ(screen->step(), 3);
  // Two steps back, from 3 to 1, where the switch is. The two next() calls further down climb to
  // step 3 again, which also shows that step 2 no longer asks for the licence image.
  screen->back();
  screen->back();
  screen->drivingLicenseSwitch()->click();  // off again
  auto* tile = screen->findChild<ApplicationUploadTile*>("driving_license_imageTile");
  EXPECT_FALSE(tile->isVisibleTo(screen));
  // Turning it back on shows the same file; off again withdraws it from the upload.
  screen->drivingLicenseSwitch()->click();
  EXPECT_EQ(tile->fileLabel()->text(), "licence.jpg");
  screen->drivingLicenseSwitch()->click();
  test::runTask(screen->next());
  test::runTask(screen->next());
  ASSERT_EQ(screen->step(), 3);
  EXPECT_FALSE(screen->stepButtons()->primaryButton()->isEnabled());  // until the terms are ticked
  QTest::mouseClick(screen->termsSection()->agreeLabel(), Qt::LeftButton);
  ASSERT_TRUE(screen->isAgreed());
  test::runTask(screen->submit());

  const auto sent = m_service.requestsTo("POST", "/api/customer/apply/delivery");
  ASSERT_EQ(sent.size(), 1);
  const QList<QByteArray> parts = test::partNames(sent[0]);
  EXPECT_FALSE(parts.contains("driving_license_image"));
  EXPECT_TRUE(parts.contains("vehicle_license_image"));
  // The flag is "0" although vehicle_license_image is sent. The switch that this test turned off
  // is the one for the driving licence.
  for (const auto& part : sent[0].parts) {
    if (part.name == "has_vehicle_license") { EXPECT_EQ(part.body, "0"); }
  }
  EXPECT_EQ(screen->step(), 4);
  EXPECT_EQ(m_refreshes, 1);
  EXPECT_EQ(labels(screen, "applicationDoneText"), QStringList{"We will call you."});
  // The counter is shared by the whole process and may already have been raised, so the test
  // compares it with the value before the click instead of a fixed number. Navigation is recorded
  // at once, while the refresh waits for the event loop.
  const auto homeBefore = CustomerPageRefresh::home();
  screen->findChild<QPushButton*>("applicationDoneBack")->click();
  EXPECT_EQ(m_navigator.gone, QStringList{"/customer/home"});
  EXPECT_EQ(CustomerPageRefresh::home(), homeBefore);  // after the next frame
  QApplication::processEvents();
  EXPECT_EQ(CustomerPageRefresh::home(), homeBefore + 1);
}

// Three submissions meet three answers in order. The first names an image of step 2 and the phone
// of step 1, and the form goes to step 2. The second names only the phone, so it goes to step 1.
// The third has a message without field errors and leaves the form there.
TEST_F(DeliveryApplicationTest, ServiceErrorsReturnToTheStepThatHoldsThem) {
  const Json documentsAndPhone = {{"errors", {{"profile_image", Json::array({"Picture unclear."})},
                                              {"phone", Json::array({"Phone taken."})}}}};
  const Json phoneOnly = {{"errors", {{"phone", Json::array({"Phone taken."})}}}};
  m_service.onSequence("POST", "/api/customer/apply/delivery",
                       {FakeResponse::json(422, documentsAndPhone), FakeResponse::json(422, phoneOnly),
                        FakeResponse::json(503, Json{{"message", "Try later."}})});
  RegisterDeliveryScreen* screen = openForm();
  throughDocuments(screen);
  test::runTask(screen->next());
  // Ticked once for all three submissions: a refusal does not take the agreement back.
  QTest::mouseClick(screen->termsSection()->check(), Qt::LeftButton);
  struct Expected {
    int step;
    QString message;
    // QStringList compares in order, so the first case also fixes that profile_image comes before
    // phone.
    QStringList keys;
  };
  for (const Expected& expected : {Expected{2, "Picture unclear.", {"profile_image", "phone"}},
                                   Expected{1, "Phone taken.", {"phone"}}, Expected{1, "Try later.", {}}}) {
    test::runTask(screen->submit());
    EXPECT_EQ(screen->step(), expected.step);
    EXPECT_EQ(screen->formMessage(), expected.message);
    EXPECT_EQ(screen->fieldErrors().keys(), expected.keys);
    EXPECT_FALSE(screen->isSubmitting());
  }
  EXPECT_EQ(screen->field("phone")->error(), "");  // the last failure marked nothing
  EXPECT_EQ(screen->field("phone")->text(), "01012345678");
  EXPECT_EQ(m_refreshes, 0);
}

// A provider of one space counts as missing, and 0131234567 has ten digits where the accepted
// 01012345678 has eleven. With both kinds of error present, the line for the whole form shows the
// one about required fields, while each field keeps its own.
TEST_F(DeliveryApplicationTest, StepOneNeedsTheWalletProviderAndValidNumbers) {
  RegisterDeliveryScreen* screen = openForm();
  type(screen, "payout_wallet_provider", " ");
  type(screen, "phone", "0131234567");
  test::runTask(screen->next());
  EXPECT_EQ(screen->step(), 1);
  EXPECT_EQ(screen->formMessage(), "Please fill all required fields.");
  EXPECT_EQ(screen->field("phone")->error(), "Invalid number.");
  EXPECT_EQ(screen->field("payout_wallet_provider")->error(), "Please fill all required fields.");
  // The typed bank account stays and is checked only under its own method.
  type(screen, "payout_bank_account", "EG1234");
  screen->setPayoutMethod("bank");
  EXPECT_FALSE(screen->field("payout_wallet_provider")->isVisibleTo(screen));
  type(screen, "phone", "01012345678");
  // The provider still holds only a space here. The step passes because the wallet fields are not
  // checked under the bank method.
  test::runTask(screen->next());
  EXPECT_EQ(screen->step(), 2);
}

// The view is chosen when the screen is built, so each case sets m_user first, builds its own
// screen and deletes it at the end. The second case fixes the priority: with both applications
// pending, the store one wins and the answer is a refusal, not a review.
TEST_F(DeliveryApplicationTest, StatusViewsFollowTheSignedInUser) {
  struct Case {
    const char* name;
    std::optional<AppUser> user;
    QString title;  // empty: the form
    QString target;
  };
  const Case cases[] = {
      {"signed out", std::nullopt, "", ""},
      {"store pending, delivery pending too", userWith({"customer", "delivery"}, "pending", "pending"),
       "Application Not Allowed", "/customer/home"},
      {"active store", userWith({"seller"}, "approved", "none", true), "Application Not Allowed", "/customer/home"},
      {"approved delivery", userWith({"delivery"}, "none", "approved", false, true), "Account Approved & Active",
       "/delivery/orders"},
      {"pending delivery", userWith({"customer"}, "none", "pending"), "Application Under Review", "/customer/home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_user = c.user;
    // Emptied for each case, since the list would otherwise still hold the target of the case
    // before.
    m_navigator.gone.clear();
    auto* screen = new RegisterDeliveryScreen(deps(), &m_holder);
    if (c.title.isEmpty()) {
      EXPECT_EQ(screen->statusView(), nullptr);
    } else {
      ASSERT_NE(screen->statusView(), nullptr);
      EXPECT_EQ(labels(screen->statusView(), "applicationStatusTitle"), QStringList{c.title});
      screen->statusView()->findChild<QPushButton*>("applicationStatusButton")->click();
      EXPECT_EQ(m_navigator.gone, QStringList{c.target});
    }
    delete screen;
  }
}

// Searches all windows because the caller gets no pointer to the sheet. Returns null until a
// picker is really on screen, so it can be polled while the sheet opens, and a hidden one from an
// earlier round does not count.
AddressMapPickerSheet* shownMapPicker() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* picker = top->findChild<AddressMapPickerSheet*>();
    if (picker && picker->isVisible()) return picker;
  }
  return nullptr;
}

// ---- Store -------------------------------------------------------------------------------------

class StoreApplicationTest : public ApplicationScreensTest {
protected:
  StoreApplicationTest() { m_service.setTimeSource(&m_clock); }
  ~StoreApplicationTest() override { m_service.setTimeSource(nullptr); }

  // Fills in nothing, unlike the delivery form. The geocoder is pointed at the fake service, and
  // `map` plays the user's choice on the map: it gets the starting point and returns the chosen
  // one. Without it the map is closed with no choice. The lambda copies `map` because it is called
  // after this function has returned.
  RegisterStoreScreen* openForm(std::function<std::optional<MapLatLng>(MapLatLng)> map = {}) {
    StoreLocationDeps location;
    location.geolocation = &m_geolocation;
    location.geocoder.baseUrl = m_service.baseUrl();
    location.geocoder.time = &m_clock;
    location.pickOnMap = [this, map](QWidget*, MapLatLng start) -> QCoro::Task<std::optional<MapLatLng>> {
      m_mapStarts << start;
      co_return map ? map(start) : std::nullopt;
    };
    return new RegisterStoreScreen(deps(), std::move(location), &m_holder);
  }
  void answerActivities(const Json& activities) {
    m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(200, {{"activities", activities}}));
  }

  test::ManualTimeSource m_clock;
  test::ScriptedGeolocation m_geolocation;
  QList<MapLatLng> m_mapStarts;
};

// The service accepts the look-up but never answers, so only the clock can end it. The checks at
// 14 and 15 seconds fix the limit from both sides, and the typed address must come through
// unchanged.
TEST_F(StoreApplicationTest, AStalledGeocoderGivesTheLocationButtonsBackAfterFifteenSeconds) {
  m_service.on("GET", "/reverse", [](const test::RecordedRequest&) {
    FakeResponse stalled;
    stalled.neverAnswer = true;
    return stalled;
  });
  RegisterStoreScreen* screen = openForm([](MapLatLng) { return MapLatLng{30.05, 31.24}; });
  type(screen, "line1", "12 Tahrir St");
  type(screen, "city", "Cairo");
  screen->pickOnMapButton()->click();
  // The click only starts the capture, so the test waits for the request to arrive. Moving the
  // clock earlier could let the time pass before the look-up has begun.
  QTRY_VERIFY(m_service.requestsTo("GET", "/reverse").size() == 1);
  EXPECT_TRUE(screen->isCapturing());
  EXPECT_FALSE(screen->useLocationButton()->isEnabled());
  EXPECT_FALSE(screen->pickOnMapButton()->isEnabled());
  // The chosen point is shown with six decimals while the look-up is still running, so it does not
  // depend on the geocoder's answer.
  EXPECT_EQ(screen->locationLine(), "Lat/Lng: 30.050000, 31.240000");
  m_clock.advance(14s);
  QApplication::processEvents();
  EXPECT_TRUE(screen->isCapturing());
  m_clock.advance(1s);
  QTRY_VERIFY(!screen->isCapturing());
  EXPECT_TRUE(screen->useLocationButton()->isEnabled());
  EXPECT_TRUE(screen->pickOnMapButton()->isEnabled());
  EXPECT_EQ(screen->field("line1")->text(), "12 Tahrir St");
  EXPECT_EQ(screen->field("city")->text(), "Cairo");
  // Neither typed by the test nor sent by the geocoder: the form supplies this country itself.
  EXPECT_EQ(screen->field("country")->text(), "Egypt");
  EXPECT_EQ(screen->formMessage(), "");  // a failed look-up is silent
  EXPECT_EQ(screen->position(), (MapLatLng{30.05, 31.24}));

  // The stored position is where the map opens next.
  screen->pickOnMapButton()->click();
  QTRY_COMPARE(m_mapStarts.size(), 2);
  EXPECT_EQ(m_mapStarts[0], kStoreDefaultPoint);
  EXPECT_EQ(m_mapStarts[1], (MapLatLng{30.05, 31.24}));
  // The second look-up stalls as well. Its fifteen seconds are played out so that no capture is
  // still running when the fixture is torn down.
  m_clock.advance(15s);
  QTRY_VERIFY(!screen->isCapturing());
}

// House number and road join into line1, "5" and "Nile St" giving "5 Nile St". The answer has
// nothing for line2, so "Floor 2" stays, and no country, so the emptied field falls back to Egypt.
TEST_F(StoreApplicationTest, TheDevicePositionFillsTheAddressThroughAPlainGeocoderRequest) {
  m_service.on("GET", "/reverse",
               FakeResponse::json(200, {{"address",
                                         {{"house_number", "5"}, {"road", "Nile St"}, {"city", "Giza"},
                                          {"state", "الجيزة"}}}}));
  GeoPosition fix;
  fix.latitude = 30.0131;
  fix.longitude = 31.2089;
  m_geolocation.position = fix;
  RegisterStoreScreen* screen = openForm();
  type(screen, "line2", "Floor 2");
  type(screen, "country", "");
  test::runTask(screen->captureMyLocation());
  EXPECT_EQ(m_geolocation.lastTimeLimit, 15s);
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::high);
  EXPECT_EQ(screen->field("line1")->text(), "5 Nile St");
  EXPECT_EQ(screen->field("city")->text(), "Giza");
  EXPECT_EQ(screen->field("region")->text(), QString::fromUtf8("الجيزة"));
  EXPECT_EQ(screen->field("country")->text(), "Egypt");
  EXPECT_EQ(screen->field("line2")->text(), "Floor 2");
  const auto asked = m_service.requestsTo("GET", "/reverse");
  ASSERT_EQ(asked.size(), 1);
  // The coordinates are sent as they are, not padded to the six decimals of the location line.
  EXPECT_EQ(asked[0].rawQuery, "format=jsonv2&lat=30.0131&lon=31.2089");
  EXPECT_EQ(asked[0].header("Accept"), "application/json");
  EXPECT_EQ(asked[0].header("User-Agent"), "kivo_app");
  // The geocoder is not the app's own service, so the session and request headers of the account
  // must not go along.
  for (const char* header : {"Authorization", "Cookie", "X-Requested-With", "X-XSRF-TOKEN"}) {
    EXPECT_FALSE(asked[0].hasHeader(header)) << header;
  }

  // Without a position source the capture ends with its message and keeps the address.
  m_geolocation.serviceEnabled = false;
  test::runTask(screen->captureMyLocation());
  EXPECT_EQ(screen->formMessage(), "Location services are unavailable.");
  EXPECT_EQ(screen->locationLine(), "");
  EXPECT_EQ(screen->field("line1")->text(), "5 Nile St");
  EXPECT_FALSE(screen->isCapturing());
}

// Keys are compared without regard to case, and the first entry wins together with its label:
// "Bakery 2" is dropped. "other" moves from second place to the end and shows the form's own text
// instead of "Something else". Four entries thus become three.
TEST_F(StoreApplicationTest, ActivitiesRepeatingAKeyListItOnceWithOtherLastEvenWhenTheyArriveLate) {
  answerActivities(Json::array({Json{{"key", "bakery"}, {"label_en", "Bakery"}, {"label_ar", "مخبز"}},
                                Json{{"key", "other"}, {"label_en", "Something else"}, {"label_ar", "شيء آخر"}},
                                Json{{"key", "Bakery"}, {"label_en", "Bakery 2"}, {"label_ar", "مخبز 2"}},
                                Json{{"key", "pharmacy"}, {"label_en", "Pharmacy"}, {"label_ar", "صيدلية"}}}));
  RegisterStoreScreen* screen = openForm();
  // Before any answer the list already offers "other", so the form can be filled in without the
  // activities.
  EXPECT_EQ(screen->activityDropdown()->values(), QStringList{"other"});
  test::runTask(screen->loadActivities());
  EXPECT_EQ(screen->activityDropdown()->values(), QStringList({"bakery", "pharmacy", "other"}));
  QStringList texts;
  for (int i = 0; i < screen->activityDropdown()->combo()->count(); ++i) texts << screen->activityDropdown()->combo()->itemText(i);
  EXPECT_EQ(texts, QStringList({"Bakery", "Pharmacy", "Other"}));
  EXPECT_FALSE(screen->activitiesFailed());

  // Replaces the earlier answer. A failed reload shows the failure notice but keeps the list from
  // the last good one.
  m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(500, Json::object()));
  test::runTask(screen->loadActivities());
  EXPECT_TRUE(screen->activitiesFailed());
  EXPECT_TRUE(screen->findChild<QWidget*>("storeActivitiesFailure")->isVisibleTo(screen));
  EXPECT_EQ(screen->activityDropdown()->values(), QStringList({"bakery", "pharmacy", "other"}));
}

TEST_F(StoreApplicationTest, GeocodedRegionShowsInTheGovernorateListAndARefusalListsEveryMessage) {
  m_service.on("GET", "/api/catalog/all-governorates",
               FakeResponse::json(200, {{"governorates",
                                         Json::array({Json{{"id", 1}, {"name_ar", "القاهرة"},
                                                           {"cities", Json::array({Json{{"id", 5}, {"name_ar", "مدينة نصر"}}})}},
                                                      Json{{"id", 2}, {"name_ar", "الجيزة"}, {"cities", Json::array()}}})}}));
  const Json refusal = {{"message", "The given data was invalid."},
                        {"errors", {{"phone", Json::array({"Phone taken."})}, {"store_name", Json::array({"Name taken.", "Phone taken."})}}}};
  m_service.on("POST", "/api/customer/apply/seller", FakeResponse::json(422, refusal));
  RegisterStoreScreen* screen = openForm();
  test::runTask(screen->loadGovernorates());
  // Once the governorates are loaded the dropdown takes the place of the text field, but the field
  // still holds the value. Setting the hidden field, as a geocoder answer does, must therefore
  // move the dropdown's selection.
  EXPECT_FALSE(screen->field("region")->isVisibleTo(screen));
  type(screen, "region", QString::fromUtf8("القاهرة"));
  EXPECT_EQ(screen->governorateDropdown()->currentValue(), QString::fromUtf8("القاهرة"));
  EXPECT_TRUE(screen->cityDropdown()->isVisibleTo(screen));
  EXPECT_FALSE(screen->field("city")->isVisibleTo(screen));
  type(screen, "city", QString::fromUtf8("مدينة نصر"));
  EXPECT_EQ(screen->cityDropdown()->currentValue(), QString::fromUtf8("مدينة نصر"));
  // A governorate without cities, or a name that is none of them, takes the typed city.
  type(screen, "region", QString::fromUtf8("الجيزة"));
  EXPECT_FALSE(screen->cityDropdown()->isVisibleTo(screen));
  EXPECT_TRUE(screen->field("city")->isVisibleTo(screen));
  type(screen, "region", "Giza Governorate");
  EXPECT_EQ(screen->governorateDropdown()->currentValue(), std::nullopt);

  type(screen, "store_name", "Mona Bakes");
  type(screen, "phone", "01012345678");
  // "other" needs no loaded activities, which is why this test never calls loadActivities().
  screen->chooseActivity("other");
  type(screen, "line1", "5 Nile St");
  type(screen, "national_id_number", "29801011234567");
  fillPayout(screen);
  test::runTask(screen->next());
  ASSERT_EQ(screen->step(), 2) << screen->fieldErrors().keys().join(",").toStdString();
  for (const char* key : {"national_id_image", "profile_image", "place_image"}) pickAs(screen, key, "doc.jpg");
  test::runTask(screen->next());
  screen->termsSection()->check()->click();
  test::runTask(screen->submit());
  // Both errors belong to step 1. The form line shows "Phone taken." and not the general message
  // of the answer, while store_name shows the first of its own two messages.
  EXPECT_EQ(screen->step(), 1);
  EXPECT_EQ(screen->formMessage(), "Phone taken.");
  EXPECT_EQ(screen->field("store_name")->error(), "Name taken.");
  const auto sent = m_service.requestsTo("POST", "/api/customer/apply/seller");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_FALSE(test::partNames(sent[0]).contains("latitude"));  // no position was taken
  // Without field errors the store form lists every distinct message.
  m_service.on("POST", "/api/customer/apply/seller",
               FakeResponse::json(422, {{"errors", {{"place_image", Json::array({"Blurred.", ""})}, {"x", "Blurred."}}}}));
  // Sent straight from step 1, since the images and the agreement are still in place. The empty
  // text is dropped, and the two equal ones become a single "Blurred.", even though x has a bare
  // string instead of an array. place_image decides the step.
  test::runTask(screen->submit());
  EXPECT_EQ(screen->step(), 2);
  EXPECT_EQ(screen->formMessage(), "Blurred.");
}

// The first user is pending for both roles and is refused, so the delivery check comes before the
// store's own status. With the delivery status at "none", the same pending store sees the review.
TEST_F(StoreApplicationTest, DeliveryPartnersMayNotApplyAndPendingStoresSeeTheReview) {
  m_user = userWith({"customer"}, "pending", "pending");
  RegisterStoreScreen* screen = openForm();
  ASSERT_NE(screen->statusView(), nullptr);
  EXPECT_EQ(labels(screen->statusView(), "applicationStatusTitle"), QStringList{"Application Not Allowed"});
  delete screen;
  m_user = userWith({"customer"}, "pending", "none");
  screen = openForm();
  ASSERT_NE(screen->statusView(), nullptr);
  EXPECT_EQ(labels(screen->statusView(), "applicationStatusTitle"), QStringList{"Application Under Review"});
  delete screen;
  m_user = userWith({"seller"}, "approved", "none", true);  // an approved store sees the form
  screen = openForm();
  EXPECT_EQ(screen->statusView(), nullptr);
}

TEST_F(StoreApplicationTest, TheMapSheetConfirmsTheStartingPointAndEscapeGivesNone) {
  // The search for the picker uses isVisible(), which needs a window that is really shown, and the
  // sheet takes its height from that window.
  m_holder.show();
  for (const bool confirm : {true, false}) {
    // Started without waiting for the end: the task finishes only when the sheet closes, and the
    // test has to close it.
    auto outcome = test::startTask(pickStoreLocationOnMap(&m_holder, MapLatLng{30.0444, 31.2357}, &m_clock));
    AddressMapPickerSheet* picker = nullptr;
    QTRY_VERIFY((picker = shownMapPicker()) != nullptr);
    EXPECT_EQ(labels(picker, "mapPickerHeading"), QStringList{"Pick store location on map"});
    EXPECT_EQ(labels(picker, "mapPickerPoint"), QStringList{"30.044400, 31.235700"});
    EXPECT_EQ(picker->map()->backgroundColor(), QColor(0xE0, 0xE0, 0xE0));
    KivoBottomSheet* sheet = KivoBottomSheet::of(picker);
    // Three quarters of the window, for example 1050 of 1400. The actual height is read because
    // the platform may not grant the requested size.
    EXPECT_EQ(sheet->contentGeometry().height(), qRound(m_holder.window()->height() * 0.75));
    if (confirm) {
      picker->findChild<QPushButton*>("mapPickerConfirm")->click();
    } else {
      QTest::keyClick(sheet, Qt::Key_Escape);
    }
    ASSERT_TRUE(outcome->wait());
    // The explicit optional is needed because a MapLatLng and std::nullopt have no common type for
    // the conditional operator.
    EXPECT_EQ(*outcome->value, confirm ? std::optional<MapLatLng>(MapLatLng{30.0444, 31.2357}) : std::nullopt);
    // Lets events left over from the closed sheet run before the next round opens another one.
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace kivo
