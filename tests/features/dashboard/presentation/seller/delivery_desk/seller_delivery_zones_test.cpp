/*
 * Checks how a seller's delivery zones are read, typed, sent and shown: first the plain text and
 * number rules, then the settings screen, then the smaller area pricing sheet. The widget tests
 * set the fake service's answers, show the widget through open(), work its dialogs by object name
 * and compare the recorded request bodies. settle() joins the steps: it takes the total of
 * settings reads expected since the test began, so its argument grows by one after each save that
 * reloads.
 */
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_area_pricing_sheet.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_settings_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "support/run_task.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

// Cities are compared without case and outer spaces, and the English and Arabic names of Sadat
// City count as one city. The language only decides which of those two spellings stays.
TEST(SellerDeliveryZoneRules, SadatCityIsOneChoiceInTheLanguageShown) {
  struct Case {
    QStringList cities;
    bool arabic;
    QStringList choices;
  };
  const QStringList listed{"Sadat City", "Cairo", "مدينة السادات", " cairo"};
  // The third case keeps the trailing space of "SADAT CITY ": matching ignores it, but the choice
  // is the text as listed.
  const Case cases[] = {
      {listed, true, {"مدينة السادات", "Cairo"}},
      {listed, false, {"Sadat City", "Cairo"}},
      {{"مدينة السادات", "SADAT CITY "}, false, {"SADAT CITY "}},
      {{"مدينة السادات", "SADAT CITY "}, true, {"مدينة السادات"}},
      {{"Sadat", "السادات", "Sadat"}, false, {"Sadat", "السادات"}},  // other spellings are plain cities
      {{}, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(seller::sellerZoneCityChoices(c.cities, c.arabic), c.choices) << c.cities.join("|").toStdString();
  EXPECT_FALSE(seller::isSadatCity("  "));
  EXPECT_TRUE(seller::isSadatCity(" sadat city "));
}

TEST(SellerDeliveryZoneRules, KindsExtrasAreasAndAmounts) {
  // A known code is matched after trimming and without case, an unknown one is shown as it came,
  // and a blank one reads N/A.
  EXPECT_EQ(seller::deliveryZoneTypeLabel(" Radius ", false), "Radius");
  EXPECT_EQ(seller::deliveryZoneTypeLabel("area", true), "منطقة");
  EXPECT_EQ(seller::deliveryZoneTypeLabel("zone", false), "zone");
  EXPECT_EQ(seller::deliveryZoneTypeLabel(" ", false), "N/A");

  SellerDeliveryZone radius;
  radius.type = QStringLiteral("radius");
  radius.radiusKm = 3;
  EXPECT_EQ(seller::deliveryZoneExtraLine(radius), "3.0 km");
  radius.radiusKm = 2.5;
  EXPECT_EQ(seller::deliveryZoneExtraLine(radius), "2.5 km");
  SellerDeliveryZone area;
  area.type = QStringLiteral("area");
  area.areas = QStringList{"A", "B", "C", "D", "E"};
  // Five areas go in and the line names the first three, without a sign that more exist.
  EXPECT_EQ(seller::deliveryZoneExtraLine(area), "A, B, C");
  area.type = QStringLiteral("Area");  // only the exact code shows its areas
  EXPECT_EQ(seller::deliveryZoneExtraLine(area), "");

  // Only the Latin comma splits, so the Arabic one stays inside "Area 6،Area 7". Empty pieces are
  // dropped and the others trimmed.
  EXPECT_EQ(seller::deliveryZoneAreas(" Area 5 ,, Area 6،Area 7 , "), (QStringList{"Area 5", "Area 6،Area 7"}));
  // Empty text counts as zero, while a unit, Arabic digits, a minus sign or a word gives no amount
  // at all. The dialog needs that difference to accept a blank minimum and refuse "25 EGP".
  EXPECT_EQ(seller::deliveryZoneAmount(""), 0.0);
  EXPECT_EQ(seller::deliveryZoneAmount(" 12.5 "), 12.5);
  for (const char* bad : {"25 EGP", "٢٥", "-1", "abc"}) EXPECT_FALSE(seller::deliveryZoneAmount(QString::fromUtf8(bad))) << bad;
}

// Zone 34 is switched off and lies in a city missing from the list; zone 35 has no type, city,
// minimum or ETA and so brings out the defaults. The order matters: the switch test reaches zone
// 34 as zones[1].
Json zonesPayload() {
  return Json{{"zones", Json::array({Json{{"id", 31}, {"name", "Area 5"}, {"fee", 12.5}, {"min", 20}, {"eta", "25 min"}, {"active", true},
                                          {"type", "area"}, {"city", "Sadat City"}, {"areas", Json::array({"A", "B"})}},
                                     Json{{"id", 34}, {"name", "Around"}, {"fee", 10}, {"active", false}, {"type", "radius"},
                                          {"city", "Menouf"}, {"radiusKm", 3}},
                                     Json{{"id", 35}, {"name", "Bare"}, {"fee", 5}, {"active", true}}})},
              {"cities", Json::array({"Sadat City", "Cairo", "مدينة السادات", " cairo"})},
              {"cityAreas", Json{{"Cairo", Json::array({"Nasr City"})}}}};
}

class SellerDeliveryZones : public test::CatalogueScreenTest {
protected:
  void open() {
    m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(200, zonesPayload()));
    SellerDeliverySettingsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerDeliverySettingsScreen(std::move(deps));
    showScreen(m_screen);
    settle(1);
  }
  // Both halves are needed. The count alone would pass while the answer is still on its way, and
  // the flags alone could pass before the reload has started.
  void settle(qsizetype loads) {
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/delivery-settings").size() == loads && !m_screen->loading() &&
                !m_screen->saving());
  }
  QDialog* dialog() {
    QDialog* found = nullptr;
    // On a time-out QTRY_VERIFY leaves its function with a plain return, which does not compile
    // where a value is returned, hence the lambda. The result may then be null.
    [&] { QTRY_VERIFY((found = m_window->findChild<QDialog*>("sellerZoneDialog")) != nullptr && found->isVisible()); }();
    return found;
  }
  template <typename T>
  T* in(QDialog* host, const char* name) {
    return host->findChild<T*>(QString::fromLatin1(name));
  }
  SellerDeliverySettingsScreen* m_screen = nullptr;
};

TEST_F(SellerDeliveryZones, AFeeThatIsNotANumberKeepsTheDialogOpenAndAnEmptyMinimumIsZero) {
  open();
  ASSERT_TRUE(m_screen->addButton()->isEnabled());
  EXPECT_EQ(shown<QLabel>("sellerZonesCount")->text(), "Total: 3");
  m_service.on("POST", "/api/seller/delivery-settings/zones", FakeResponse::json(201, Json{{"zone", Json{{"id", 50}}}}));
  m_screen->addButton()->click();
  QDialog* add = dialog();
  auto* city = in<QComboBox>(add, "sellerZoneCityField");
  ASSERT_EQ(city->count(), 2);
  EXPECT_EQ(city->itemText(0), "Sadat City");
  EXPECT_EQ(city->itemText(1), "Cairo");
  in<QLineEdit>(add, "sellerZoneNameField")->setText("North");
  in<QComboBox>(add, "sellerZoneTypeField")->setCurrentIndex(1);  // area
  in<QPlainTextEdit>(add, "sellerZoneAreasField")->setPlainText("North 1, North 2");
  in<QLineEdit>(add, "sellerZoneFeeField")->setText("25 EGP");
  in<QPushButton>(add, "sellerZoneConfirm")->click();
  EXPECT_TRUE(add->isVisible());
  EXPECT_EQ(in<QLabel>(add, "sellerZoneDialogError")->text(), "Enter a valid fee and minimum order.");
  EXPECT_EQ(in<QLineEdit>(add, "sellerZoneFeeField")->text(), "25 EGP");
  in<QLineEdit>(add, "sellerZoneFeeField")->setText("25");
  in<QPushButton>(add, "sellerZoneConfirm")->click();
  settle(2);
  // The first recorded POST already carries the fee 25, so the refused confirm sent nothing.
  // Nobody typed an ETA: "30 min" is what the dialog had filled in.
  const Json body = m_service.requestsTo("POST", "/api/seller/delivery-settings/zones").front().json().value_or(Json());
  EXPECT_EQ(body, (Json{{"type", "area"}, {"name", "North"}, {"city", "Sadat City"}, {"areas", Json::array({"North 1", "North 2"})},
                        {"fee", 25.0}, {"min", 0.0}, {"eta", "30 min"}}));
  EXPECT_EQ(snack(), "Zone added.");

  // An empty ETA drops the add silently.
  m_screen->addButton()->click();
  add = dialog();
  in<QLineEdit>(add, "sellerZoneNameField")->setText("South");
  in<QLineEdit>(add, "sellerZoneEtaField")->clear();
  in<QComboBox>(add, "sellerZoneTypeField")->setCurrentIndex(2);  // radius
  in<QLineEdit>(add, "sellerZoneRadiusField")->setText("far");
  in<QPushButton>(add, "sellerZoneConfirm")->click();
  // The dialog has to be gone before counting; a count taken at once would be 1 even if a second
  // request were about to leave.
  QTRY_VERIFY(!m_window->findChild<QDialog*>("sellerZoneDialog"));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/delivery-settings/zones").size(), 1);
}

// Editing is more lenient than adding: an empty ETA is sent as it is, and a radius that is not a
// number is left out of the body instead of stopping the save.
TEST_F(SellerDeliveryZones, EditingSendsTheAreasAlwaysAndTheRadiusWhenANumber) {
  open();
  m_service.on("PATCH", "/api/seller/delivery-settings/zones/35", FakeResponse::json(200, Json{{"zone", Json{{"id", 35}}}}));
  m_service.on("PATCH", "/api/seller/delivery-settings/zones/34", FakeResponse::json(200, Json{{"zone", Json{{"id", 34}}}}));
  shown("sellerZone_35")->findChild<QPushButton*>("sellerZoneEdit")->click();
  QDialog* edit = dialog();
  EXPECT_EQ(in<QComboBox>(edit, "sellerZoneTypeField")->currentData().toString(), "area");  // no type opens as an area
  EXPECT_TRUE(in<QPlainTextEdit>(edit, "sellerZoneAreasField")->isVisible());
  EXPECT_EQ(in<QLineEdit>(edit, "sellerZoneFeeField")->text(), "5");
  // Zone 35 has no minimum and no radius, so 0 and 3 are the form's own starting values.
  EXPECT_EQ(in<QLineEdit>(edit, "sellerZoneMinField")->text(), "0");
  EXPECT_EQ(in<QLineEdit>(edit, "sellerZoneRadiusField")->text(), "3");
  in<QLineEdit>(edit, "sellerZoneEtaField")->clear();
  in<QPushButton>(edit, "sellerZoneConfirm")->click();
  settle(2);
  // The radius goes along although the zone is an area, because its field holds a number. Having
  // no city, the zone takes Sadat City, the first choice.
  EXPECT_EQ(m_service.requestsTo("PATCH", "/api/seller/delivery-settings/zones/35").front().json().value_or(Json()),
            (Json{{"type", "area"}, {"name", "Bare"}, {"city", "Sadat City"}, {"areas", Json::array()}, {"radiusKm", 3.0},
                  {"fee", 5.0}, {"min", 0.0}, {"eta", ""}}));
  EXPECT_EQ(snack(), "Updated.");

  shown("sellerZone_34")->findChild<QPushButton*>("sellerZoneEdit")->click();
  edit = dialog();
  EXPECT_EQ(in<QLineEdit>(edit, "sellerZoneRadiusField")->text(), "3.0");
  EXPECT_EQ(in<QComboBox>(edit, "sellerZoneCityField")->currentIndex(), -1);  // its own city is no choice
  in<QLineEdit>(edit, "sellerZoneRadiusField")->setText("wide");
  in<QPushButton>(edit, "sellerZoneConfirm")->click();
  settle(3);
  // Menouf is still sent although the city box had no selection, so editing a zone outside the
  // list does not move it to another city.
  const Json radius = m_service.requestsTo("PATCH", "/api/seller/delivery-settings/zones/34").front().json().value_or(Json());
  EXPECT_FALSE(radius.contains("radiusKm"));
  EXPECT_EQ(radius["city"], Json("Menouf"));
  EXPECT_EQ(radius["type"], Json("radius"));
}

TEST_F(SellerDeliveryZones, TheSwitchReplacesItsZoneInPlaceOnePerZone) {
  open();
  // The answer carries the whole zone because it replaces the held one. Elsewhere an id is enough,
  // since a reload follows.
  Json answered{{"id", 34}, {"name", "Around"}, {"fee", 10}, {"active", true}, {"type", "radius"}, {"city", "Menouf"}, {"radiusKm", 3}};
  m_service.on("PATCH", "/api/seller/delivery-settings/zones/34",
               FakeResponse::json(200, Json{{"zone", answered}}).withDelay(std::chrono::milliseconds(100)));
  auto* toggle = shown("sellerZone_34")->findChild<QCheckBox*>("sellerZoneActive");
  toggle->click();
  QTRY_VERIFY(m_screen->switching("34"));
  EXPECT_FALSE(shown("sellerZone_34")->findChild<QCheckBox*>("sellerZoneActive")->isEnabled());
  // The disabled box cannot be clicked, so the second flip calls the method directly. The single
  // PATCH counted below shows that it was dropped.
  test::runTask(m_screen->setZoneActive(m_screen->settings()->zones[1], true));  // a second flip is ignored meanwhile
  QTRY_VERIFY(!m_screen->switching("34"));
  EXPECT_EQ(m_service.requestsTo("PATCH", "/api/seller/delivery-settings/zones/34").size(), 1);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/delivery-settings").size(), 1);  // no reload
  EXPECT_TRUE(m_screen->settings()->zones[1].active);
  // Only the zone is swapped; the city areas read at the start have to survive it.
  EXPECT_EQ(m_screen->settings()->cityAreas.size(), 1u);
  EXPECT_EQ(shown("sellerZone_34")->findChild<QLabel*>("sellerZoneBadge")->text(), "Yes");

  // Deleting, unlike switching, reads the settings again, so the total goes from one to two.
  m_service.on("DELETE", "/api/seller/delivery-settings/zones/31", FakeResponse::json(200, Json{{"message", "ok"}}));
  shown("sellerZone_31")->findChild<QPushButton*>("sellerZoneDelete")->click();
  EXPECT_EQ(confirmMessage(), "Delete Zone | Are you sure you want to delete zone \"Area 5\"?");
  answerConfirm(true);
  settle(2);
  EXPECT_EQ(snack(), "Zone deleted successfully.");
}

class SellerAreaPricing : public test::CatalogueScreenTest {
protected:
  void open(Json payload) {
    m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(200, std::move(payload)));
    m_repository = std::make_shared<SellerPortalRepository>(*m_http);
    m_sheet = new SellerAreaPricingSheet(m_repository, false, &m_clock);
    showScreen(m_sheet, 700, 600);
    settle(1);
  }
  void settle(qsizetype loads) {
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/delivery-settings").size() == loads && !m_sheet->loading() && !m_sheet->saving());
  }
  QDialog* dialog() {
    QDialog* found = nullptr;
    [&] { QTRY_VERIFY((found = m_window->findChild<QDialog*>("sellerAreaPricingDialog")) != nullptr && found->isVisible()); }();
    return found;
  }
  // Fills in the open form and saves it. Without an eta the field keeps what the form put there,
  // while an empty text clears it.
  void answer(const char* name, const char* fee, std::optional<const char*> eta = std::nullopt) {
    QDialog* form = dialog();
    form->findChild<QLineEdit*>("sellerAreaPricingNameField")->setText(QString::fromUtf8(name));
    form->findChild<QLineEdit*>("sellerAreaPricingFeeField")->setText(QString::fromUtf8(fee));
    if (eta) form->findChild<QLineEdit*>("sellerAreaPricingEtaField")->setText(QString::fromUtf8(*eta));
    form->findChild<QPushButton*>("sellerAreaPricingSave")->click();
  }
  std::shared_ptr<SellerPortalRepository> m_repository;
  SellerAreaPricingSheet* m_sheet = nullptr;
};

TEST_F(SellerAreaPricing, AddsAreasInTheFirstCityAndEditsOnlyNameFeeAndTime) {
  open(Json{{"zones", Json::array({Json{{"id", 34}, {"name", "Around"}, {"fee", 12.5}, {"eta", ""}, {"active", true}, {"type", "radius"},
                                        {"radiusKm", 3}}})},
            {"cities", Json::array({" Sadat City ", "Cairo"})}});
  // The zone has no city and a blank ETA. The line fills in the Arabic name of Sadat City, not the
  // first listed city, and 30 min.
  EXPECT_EQ(shown<QLabel>("sellerAreaPricingLine")->text(), "مدينة السادات • 30 min");
  m_service.on("POST", "/api/seller/delivery-settings/zones", FakeResponse::json(201, Json{{"zone", Json{{"id", 60}}}}));
  m_service.on("PATCH", "/api/seller/delivery-settings/zones/34", FakeResponse::json(200, Json{{"zone", Json{{"id", 34}}}}));

  shown<QPushButton>("sellerAreaPricingAdd")->click();
  answer("Zone 5", "-3");
  QTRY_COMPARE(snack(), QStringLiteral("Please enter valid area name and fee."));
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/delivery-settings/zones").isEmpty());

  shown<QPushButton>("sellerAreaPricingAdd")->click();
  answer(" Zone 5 ", "20", "  ");
  settle(2);
  // The name is trimmed and the blank ETA becomes 30 min, but the city goes out with its spaces,
  // exactly as the service listed it.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/delivery-settings/zones").front().json().value_or(Json()),
            (Json{{"type", "area"}, {"name", "Zone 5"}, {"city", " Sadat City "}, {"areas", Json::array()}, {"fee", 20.0}, {"min", 0.0},
                  {"eta", "30 min"}}));
  EXPECT_EQ(snack(), "Area added successfully.");

  shown("sellerAreaPricingZone_34")->findChild<QToolButton*>("sellerAreaPricingEdit")->click();
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("sellerAreaPricingFeeField")->text(), "12.50");
  answer("Around the store", "15", "");
  settle(3);
  // Type, city and radius are left out of the body, so renaming a radius zone here cannot turn it
  // into an area.
  EXPECT_EQ(m_service.requestsTo("PATCH", "/api/seller/delivery-settings/zones/34").front().json().value_or(Json()),
            (Json{{"name", "Around the store"}, {"fee", 15.0}, {"eta", "30 min"}}));

  // The switch reloads without a message.
  m_service.on("PATCH", "/api/seller/delivery-settings/zones/34", FakeResponse::json(200, Json{{"zone", Json{{"id", 34}}}}));
  // The message of the previous save may still be showing, so the test compares texts instead of
  // expecting none.
  const QString before = snack();
  shown("sellerAreaPricingZone_34")->findChild<QCheckBox*>("sellerAreaPricingActive")->click();
  settle(4);
  EXPECT_EQ(snack(), before);
}

TEST_F(SellerAreaPricing, WithoutCitiesTheAreaGoesToSadatCityAndAFailedFirstLoadAddsNothing) {
  open(Json{{"zones", Json::array()}});
  EXPECT_NE(shown("sellerAreaPricingEmpty"), nullptr);
  m_service.on("POST", "/api/seller/delivery-settings/zones", FakeResponse::json(201, Json{{"zone", Json{{"id", 61}}}}));
  shown<QPushButton>("sellerAreaPricingAdd")->click();
  // Zero is accepted as a fee; the earlier test has -3 refused.
  answer("Zone 1", "0");
  settle(2);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/delivery-settings/zones").front().json().value_or(Json())["city"], Json("مدينة السادات"));

  m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(500, Json{{"message", "Server error"}}));
  auto* failed = new SellerAreaPricingSheet(m_repository, false, &m_clock, m_window.get());
  failed->show();
  QTRY_VERIFY(!failed->loading());
  EXPECT_FALSE(failed->settings().has_value());
  // nullopt asks for a new zone. Without settings there is no city list to take from, and the call
  // has to end without opening a form.
  test::runTask(failed->addOrEditZone(std::nullopt));
  EXPECT_EQ(m_window->findChild<QDialog*>("sellerAreaPricingDialog"), nullptr);
}

}  // namespace
}  // namespace kivo
