/*
 * Checks the seller profile form, first through its plain rule functions and then through the
 * screen from load to save. open() registers the profile answer before it builds the screen,
 * because showing the screen sends the request. Address lookup is held behind a gate, which lets a
 * test read the form after a point is chosen but before its address is known. The ends of saves
 * and location requests are observed through signals, so a spy has to exist before the action that
 * leads to the signal.
 */
#include "core/utils/detached_task.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/dashboard/presentation/screens/seller/store/seller_profile_screen.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "support/scripted_geolocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

namespace kivo {
namespace {

using test::FakeResponse;

TEST(SellerProfileRules, StoredFiguresShowExactlyAndTheFormChecksInOrder) {
  EXPECT_EQ(seller::profileAmountText(150.75), "150.75");
  EXPECT_EQ(seller::profileAmountText(150.0), "150");
  EXPECT_EQ(seller::profileAmountText(0.1), "0.1");
  EXPECT_EQ(seller::profileAmountText(std::nullopt), "");

  EXPECT_EQ(seller::profilePayoutMethod(QStringLiteral(" Wallet ")), "wallet");
  // An unknown method falls back to bank here, while its label two lines below keeps the unknown
  // text as it is.
  EXPECT_EQ(seller::profilePayoutMethod(QStringLiteral("cash")), "bank");
  EXPECT_EQ(seller::profilePayoutLabel(QStringLiteral("insta"), false), "InstaPay");
  EXPECT_EQ(seller::profilePayoutLabel(QStringLiteral("cash"), false), "cash");
  EXPECT_EQ(seller::profilePayoutLabel(QStringLiteral(" "), true), "أي");

  // "Inactive" contains the word "active", yet it must take the error colour. The capital letter
  // must not matter either.
  EXPECT_EQ(seller::profileDocumentStatusColors(QStringLiteral("Inactive")).background, KivoColor::error());
  EXPECT_EQ(seller::profileDocumentStatusColors(QStringLiteral("verified")).background, KivoColor::primary());
  EXPECT_EQ(seller::profileDocumentStatusColors(QStringLiteral("rejected")).background, KivoColor::error());
  EXPECT_EQ(seller::profileDocumentStatusColors(QStringLiteral("pending")).background, KivoColor::secondary());

  EXPECT_EQ(seller::formatStoreCoords(30.3626, 30.4973), "30.362600, 30.497300");
  // One missing coordinate makes the whole text empty, since half a position cannot be shown.
  EXPECT_EQ(seller::formatStoreCoords(30.3626, std::nullopt), "");
  // Each missing coordinate is replaced separately: the given latitude 31.2 stays and the
  // longitude becomes the default 30.4973.
  EXPECT_EQ(seller::storeMapStartPoint(31.2, std::nullopt), (MapLatLng{31.2, 30.4973}));

  struct Case {
    const char* field;
    const char* value;
    const char* message;
  };
  // Each row spoils one field of a form that is otherwise valid. A null message means that the
  // form must pass.
  const Case cases[] = {
      {"password", "secret", "Password confirmation does not match."},
      {"password", " pass ", nullptr},  // the confirmation holds " pass " too
      {"bankAccount", "", "Bank account / IBAN is required."},
      {"walletNumber", "", "Wallet number is required."},
      {"instaEmail", "", "InstaPay account is required."},
      {"depositThreshold", "abc", "Enter a valid deposit threshold and amount."},
      {"depositAmount", "0", "Enter a valid deposit threshold and amount."},
  };
  for (const Case& c : cases) {
    seller::ProfileFormValues values;
    // payoutMethod keeps its default here, and the empty bankAccount row relies on that default
    // asking for a bank account.
    values.bankAccount = QStringLiteral("EG1");
    values.walletNumber = QStringLiteral("010");
    values.instaEmail = QStringLiteral("me@insta");
    values.depositEnabled = true;
    values.depositThreshold = QStringLiteral("150.75");
    values.depositAmount = QStringLiteral("50");
    const QString value = QString::fromLatin1(c.value);
    const QString field = QString::fromLatin1(c.field);
    if (field == "password") {
      values.password = value;
      // For the failing row the confirmation is "secret " against "secret". The trailing space
      // must count, so the comparison may not trim.
      values.confirmPassword = c.message ? QStringLiteral("secret ") : value;
    } else if (field == "bankAccount") {
      values.bankAccount = value;
    } else if (field == "walletNumber") {
      // The method changes together with the field, because with the default method the check
      // would fall on the bank account and the empty number would pass.
      values.payoutMethod = QStringLiteral("wallet");
      values.walletNumber = value;
    } else if (field == "instaEmail") {
      values.payoutMethod = QStringLiteral("insta");
      values.instaEmail = value;
    } else if (field == "depositThreshold") {
      values.depositThreshold = value;
    } else {
      values.depositAmount = value;
    }
    const std::optional<QString> message = seller::validateProfileForm(values, false);
    // No message and an expected null both turn into an empty text, so one comparison serves the
    // passing and the failing rows.
    EXPECT_EQ(message.value_or(QString()), QString::fromLatin1(c.message ? c.message : "")) << c.field << "=" << c.value;
  }
  // Passwords go exactly as typed; a blank one is not sent.
  seller::ProfileFormValues values;
  values.password = QStringLiteral(" pass ");
  EXPECT_EQ(seller::profileUpdateFrom(values).password, QStringLiteral(" pass "));
  values.password = QStringLiteral("  ");
  EXPECT_EQ(seller::profileUpdateFrom(values).password, std::nullopt);
}

// Builds a stored profile that prefers bank but also holds a wallet number, which lets tests
// follow a text whose field is hidden. A null address leaves the key out altogether instead of
// sending a null.
Json profileJson(Json address = nullptr) {
  Json profile{{"user", {{"id", 9}, {"full_name", "Demo Seller"}, {"email", "seller@demo.kivo"}, {"phone", "0100"}}},
               {"store_name", "Kivo Market"},
               {"description", "Fresh food"},
               {"has_profile", true},
               {"is_active", true},
               {"payout", {{"preferred_method", "bank"}, {"bank_account", "EG12"}, {"wallet_number", "0109"}}},
               {"order_settings", {{"deposit_enabled", true}, {"deposit_threshold", 150.75}, {"deposit_amount", 50}}},
               {"documents", Json::array({Json{{"doc_type", "Tax card"}, {"doc_number", "TX-1"}, {"status", "pending"}}})}};
  if (!address.is_null()) profile["address"] = std::move(address);
  return profile;
}

class SellerProfile : public test::CatalogueScreenTest {
protected:
  SellerProfile() { m_service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(200, Json{{"message", "ok"}})); }
  void open(FakeResponse profile) {
    m_service.on("GET", "/api/seller-profiles/me", std::move(profile));
    SellerProfileScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.geolocation = &m_geolocation;
    // Notes the language and then waits at the gate, so the lookup stays pending until a test
    // opens it. m_address is read after the gate, and while it is unset the lookup finds no
    // address.
    deps.reverseGeocode = [this](double, double, QString language) -> QCoro::Task<std::optional<ResolvedAddress>> {
      m_languages << language;
      co_await m_geocoderGate.wait();
      co_return m_address;
    };
    m_screen = new SellerProfileScreen(std::move(deps));
    showScreen(m_screen);
    // Both conditions are needed: loading() alone could be false before the request has started,
    // and the request count alone does not show that the answer was handled.
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller-profiles/me").size() == 1 && !m_screen->loading());
  }
  QLineEdit* input(const char* name) const { return m_screen->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  // Returns the body of the first part with this name. The "(none)" text tells a part that was not
  // sent from one that was sent empty.
  QByteArray part(const test::RecordedRequest& request, const char* name) const {
    for (const test::MultipartPart& p : request.parts) {
      if (p.name == name) return p.body;
    }
    return "(none)";
  }
  void saveAndWait() {
    // The spy comes before the click because a save refused by the form check may finish within
    // the click itself. saveFinished is expected for refused saves too.
    QSignalSpy finished(m_screen, &SellerProfileScreen::saveFinished);
    shown<QPushButton>("sellerProfileSave")->click();
    QTRY_COMPARE(finished.size(), 1);
  }

  test::ScriptedGeolocation m_geolocation;
  test::TestGate m_geocoderGate;
  std::optional<ResolvedAddress> m_address;
  QStringList m_languages;
  SellerProfileScreen* m_screen = nullptr;
};

TEST_F(SellerProfile, AnUntouchedSaveKeepsTheStoredDepositRuleAndPasswordsGoAsTyped) {
  open(FakeResponse::json(200, profileJson()));
  EXPECT_EQ(input("sellerProfileDepositThreshold")->text(), "150.75");
  EXPECT_EQ(input("sellerProfileDepositAmount")->text(), "50");
  input("sellerProfilePassword")->setText(QStringLiteral(" pass "));
  input("sellerProfileConfirmPassword")->setText(QStringLiteral(" pass "));
  input("sellerProfileStoreName")->setText(QStringLiteral("Kivo Market 2"));
  saveAndWait();
  ASSERT_EQ(m_service.requestsTo("PUT", "/api/seller-profiles/me").size(), 1);
  const test::RecordedRequest request = m_service.requestsTo("PUT", "/api/seller-profiles/me").front();
  EXPECT_EQ(part(request, "order_deposit_threshold"), "150.75");
  // The field shows "50", but the amount is sent as a decimal number, hence "50.0".
  EXPECT_EQ(part(request, "order_deposit_amount"), "50.0");
  EXPECT_EQ(part(request, "password"), " pass ");
  EXPECT_EQ(part(request, "payout_wallet_number"), "0109");  // a hidden payout text still goes
  // The loaded profile has no activity, and the save must leave the part out rather than send it
  // empty.
  EXPECT_EQ(part(request, "store_activity"), "(none)");
  EXPECT_EQ(snack(), "Saved.");
  // The passwords are emptied after a successful save, so a second save does not send them again.
  EXPECT_TRUE(input("sellerProfilePassword")->text().isEmpty());
  EXPECT_TRUE(input("sellerProfileConfirmPassword")->text().isEmpty());
  // The scripted profile still says "Kivo Market", so this text shows that the edit survives the
  // save.
  EXPECT_EQ(input("sellerProfileStoreName")->text(), "Kivo Market 2");
}

TEST_F(SellerProfile, WithoutAProfileASaveFailsOnTheBankAccountAndSendsNothing) {
  open(FakeResponse::json(500, Json{{"message", "Server error"}}));
  EXPECT_NE(shown("sellerProfileFailed"), nullptr);
  EXPECT_EQ(snack(), "Server error");
  // The failed load leaves the form without payout details. The form check therefore stops the
  // save before any request is made.
  saveAndWait();
  EXPECT_EQ(snack(), "Bank account / IBAN is required.");
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller-profiles/me").isEmpty());
}

// What a switch empties depends on the method switched to. Going to insta clears the bank account
// but keeps the wallet number, now hidden, and going back to bank clears the wallet number as
// well.
TEST_F(SellerProfile, ThePayoutSwitchEmptiesTheOtherMethodsAsTabled) {
  open(FakeResponse::json(200, profileJson()));
  m_screen->setPayoutMethod(QStringLiteral("insta"));
  EXPECT_TRUE(input("sellerProfileBankAccount")->text().isEmpty());
  EXPECT_EQ(input("sellerProfileWalletNumber")->text(), "0109");
  EXPECT_NE(shown("sellerProfileInstaEmail"), nullptr);
  EXPECT_EQ(shown("sellerProfileWalletNumber"), nullptr);
  m_screen->setPayoutMethod(QStringLiteral("bank"));
  EXPECT_TRUE(input("sellerProfileWalletNumber")->text().isEmpty());
}

TEST_F(SellerProfile, SelectingAtOnceWithoutAStoredPositionTakesTheDefaultPoint) {
  // The address holds a city and nothing else, which shows below that parts the lookup did not
  // find leave the form's texts alone.
  m_address = ResolvedAddress();
  m_address->city = QStringLiteral("Shebin El Kom");
  // The stored address has texts but no coordinates, so the map has to start at the default point.
  open(FakeResponse::json(200, profileJson(Json{{"line1", "Old"}, {"line2", "Old 2"}, {"region", "Menofia"}})));
  shown<QPushButton>("sellerProfilePickOnMap")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("sellerStoreLocationDialog")) != nullptr && dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerStoreLocationCoords")->text(), "30.362600, 30.497300");
  dialog->findChild<QPushButton*>("sellerStoreLocationSelect")->click();
  QTRY_COMPARE(m_geocoderGate.waiting(), 1);
  EXPECT_EQ(input("sellerProfileLine1")->text(), "Store location: 30.362600, 30.497300");
  EXPECT_TRUE(input("sellerProfileLine2")->text().isEmpty());
  EXPECT_EQ(input("sellerProfileCountry")->text(), "Egypt");
  EXPECT_EQ(m_languages, QStringList{"en"});
  QSignalSpy done(m_screen, &SellerProfileScreen::locationFinished);
  m_geocoderGate.open();
  QTRY_COMPARE(done.size(), 1);
  EXPECT_EQ(input("sellerProfileCity")->text(), "Shebin El Kom");
  // The region comes from the stored profile, since the lookup supplied none.
  EXPECT_EQ(input("sellerProfileRegion")->text(), "Menofia");
  EXPECT_EQ(input("sellerProfileLine1")->text(), "Store location: 30.362600, 30.497300");
  EXPECT_EQ(snack(), "Store location selected from the map");
  EXPECT_EQ(m_screen->formValues().latitude, 30.3626);
}

// The stored position's coordinates read on the line of the two location buttons beside them,
// at their middle, in either direction and when the line wraps.
TEST_F(SellerProfile, TheCoordinatesStandInTheMiddleOfTheLocationButtonsLine) {
  open(FakeResponse::json(200, profileJson(Json{{"line1", "Old"}, {"lat", 30.0444}, {"lng", 31.2357}})));
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    // The wide size leaves room for everything on one line, while the narrow one may push the
    // coordinates below the buttons.
    for (const int width : {1100, 520}) {
      SCOPED_TRACE(std::string(direction == Qt::RightToLeft ? "right to left " : "left to right ") + std::to_string(width));
      m_window->setLayoutDirection(direction);
      m_screen->resize(width, 900);
      // Lets the layout react to the new direction and width before any position is read.
      QCoreApplication::processEvents();
      auto* coords = shown<QLabel>("sellerProfileCoords");
      auto* map = shown<QPushButton>("sellerProfilePickOnMap");
      ASSERT_NE(coords, nullptr);
      ASSERT_NE(map, nullptr);
      // The two removed characters are the Unicode marks that isolate a left-to-right run. They
      // keep the coordinates in order inside right-to-left text but are not part of the value.
      EXPECT_EQ(coords->text().remove(QChar(0x2066)).remove(QChar(0x2069)), "30.044400, 31.235700");
      // geometry() is relative to the parent widget, so the comparison needs the label and the
      // button to share one parent.
      const QRect label = coords->geometry();
      const QRect button = map->geometry();
      if (label.top() >= button.bottom()) continue;  // wrapped under the buttons: a line of its own
      // Centres are whole pixels, so items of different heights can be one pixel apart and still
      // be aligned.
      EXPECT_LE(std::abs(label.center().y() - button.center().y()), 1)
          << "coordinates from " << label.top() << " to " << label.bottom() << ", the button from " << button.top() << " to "
          << button.bottom();
    }
  }
}

TEST_F(SellerProfile, TheCurrentPositionNeedsTheServiceAndOnePermissionRequest) {
  struct Case {
    bool service;
    LocationPermission check;
    LocationPermission request;
    bool position;
    const char* snack;
    int requests;
  };
  // With the service off, no permission is asked for. A plain denial leads to one request, whose
  // answer decides. A permanent denial leads to none, even though the scripted request would have
  // been granted.
  const Case cases[] = {
      {false, LocationPermission::whileInUse, LocationPermission::whileInUse, true, "Enable location services first", 0},
      {true, LocationPermission::denied, LocationPermission::denied, true, "Location permission was denied", 1},
      {true, LocationPermission::deniedForever, LocationPermission::whileInUse, true, "Location permission was denied", 0},
      {true, LocationPermission::denied, LocationPermission::whileInUse, true, "Store location updated from your current location", 1},
  };
  open(FakeResponse::json(200, profileJson()));
  for (const Case& c : cases) {
    m_geolocation.serviceEnabled = c.service;
    m_geolocation.check = c.check;
    m_geolocation.request = c.request;
    m_geolocation.position = GeoPosition{30.1, 31.2, std::nullopt, 0, QDateTime()};
    // The counter belongs to the shared fixture, so it starts again at zero for each row.
    m_geolocation.permissionRequests = 0;
    QSignalSpy done(m_screen, &SellerProfileScreen::locationFinished);
    shown<QPushButton>("sellerProfileCurrentLocation")->click();
    // This holds for the last row alone, the one that gets a position and goes on to the address
    // lookup. Waiting at the gate in the other rows would time out.
    if (c.requests && c.request != LocationPermission::denied) {
      QTRY_COMPARE(m_geocoderGate.waiting(), 1);
      m_geocoderGate.open();
    }
    QTRY_COMPARE(done.size(), 1);
    EXPECT_EQ(snack(), QString::fromUtf8(c.snack));
    EXPECT_EQ(m_geolocation.permissionRequests, c.requests);
    EXPECT_FALSE(m_screen->locating());
  }
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::high);
  EXPECT_EQ(m_geolocation.lastTimeLimit, std::chrono::milliseconds(15'000));
  EXPECT_EQ(input("sellerProfileLine1")->text(), "Store location: 30.100000, 31.200000");
}

}  // namespace
}  // namespace kivo
