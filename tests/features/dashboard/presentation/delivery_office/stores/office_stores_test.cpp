/*
 * Checks the commission, money and initials rules of an office's linked stores, then drives the
 * area-rate sheet and the stores screen as a user would. The rule tests call plain functions with
 * tables of input and expected result. The widget tests run against a local fake service: a
 * fixture registers the answers, a test may change them, open() builds the widget and waits for
 * its first load, and the test then clicks and polls for a request, a dialog or a snack bar. The
 * fake's answers read the fixture's JSON at request time, so what a test changes is seen by the
 * next load.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_pricing_sheet.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_rules.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_stores_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/network/http_response.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// Looks among the application's top-level windows, because a dialog is a window of its own and
// need not be found under the sheet or screen. Hidden dialogs are passed over, so a null result
// also serves as the sign that a dialog has closed.
QDialog* storesShownDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

// Gives an empty string when no bar is up, so a test can poll this text while it waits for a
// message.
QString storesSnackText(const QWidget* context) {
  KivoSnackBar* bar = KivoSnackBar::current(context);
  return bar ? bar->message() : QString();
}

// Makes a signed-in office member whose status is active. The role is what the tests vary, since
// it decides which buttons a store card has.
AppUser storesOfficeUser(const char* role) {
  AppUser user;
  user.id = QStringLiteral("3003");
  user.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(role), QStringLiteral("active"), std::nullopt};
  return user;
}

// ---- Rules ---------------------------------------------------------------------------------------------

TEST(OfficeStoreShares, PercentTextsAndTypedSharesReadAsTheCommissionIsKept) {
  // One stored commission and the percent text expected for it.
  struct Shown {
    std::optional<double> stored;
    const char* text;
  };
  // A stored value up to 1 is read as a fraction and a larger one as a percent already: 0.125
  // gives "12.5" and 1 gives "100", while 15 stays "15". At most one decimal is kept, so 0.1234
  // becomes 12.34 and then "12.3". A missing value reads as "0".
  for (const Shown& c : {Shown{std::nullopt, "0"}, Shown{0.1, "10"}, Shown{0.125, "12.5"}, Shown{1, "100"}, Shown{15, "15"},
                         Shown{12, "12"}, Shown{0.1234, "12.3"}, Shown{0, "0"}}) {
    EXPECT_EQ(formatStoreCommissionPercent(c.stored), QString::fromLatin1(c.text)) << c.text;
  }
  // One typed text, whether it is accepted, and the fraction it stands for. Valid without a share
  // means the field was left blank, which differs from a refused text.
  struct Typed {
    const char* text;
    bool valid;
    std::optional<double> share;
  };
  // A comma counts as the decimal sign and outer blanks are dropped, so " 7,5 " is 7.5 percent, or
  // 0.075. Numbers out of range are moved to the nearest end, not refused: "250" gives 1.0 and
  // "-5" gives 0.0. Two commas make no number, so "1,2,3" is invalid.
  for (const Typed& c : {Typed{"12", true, 0.12}, Typed{" 7,5 ", true, 0.075}, Typed{"250", true, 1.0}, Typed{"-5", true, 0.0},
                         Typed{"12.5", true, 0.125}, Typed{"12.3", true, 0.123}, Typed{"", true, std::nullopt},
                         Typed{"   ", true, std::nullopt}, Typed{"ten", false, std::nullopt}, Typed{"1,2,3", false, std::nullopt}}) {
    const StoreShareInput read = readStoreShare(QString::fromLatin1(c.text));
    EXPECT_EQ(read.valid, c.valid) << c.text;
    // Stops the test on a mismatch, because the comparison below dereferences the share that was
    // read.
    ASSERT_EQ(read.share.has_value(), c.share.has_value()) << c.text;
    if (c.share) {
      // Compared with a small tolerance, since dividing a percent by 100 need not give exactly the
      // double written in the table.
      EXPECT_DOUBLE_EQ(*read.share, *c.share) << c.text;
    }
  }
}

TEST(OfficeStoreNames, InitialsTakeTwoPerceivedCharactersOfTheStoreElseTheSeller) {
  // The store's name, the seller's name and the initials expected from the two.
  struct Case {
    QString store;
    QString seller;
    QString initials;
  };
  const QString combined = QStringLiteral("e\u0301clair");  // "é" written as e and a combining accent
  // The store's name is trimmed first, and a blank one gives way to the seller, so " " with " mona
  // " gives "MO". With neither name the result is "S". The accented case needs three code units
  // for two seen characters; cutting after two units would lose the "C".
  for (const Case& c : {Case{"  fresh bakery", "Omar", "FR"}, Case{" ", " mona ", "MO"}, Case{"", "", "S"}, Case{"x", "", "X"},
                        Case{combined, "", QStringLiteral("E\u0301C")}, Case{QStringLiteral("مطعم"), "", QStringLiteral("مط")}}) {
    EXPECT_EQ(storeInitials(c.store, c.seller), c.initials) << c.store.toStdString();
  }
}

TEST(OfficeStoreAmounts, TheSheetsMoneyAndTheTypedFeesAndAmounts) {
  // Whole amounts show no decimals and others show two, so 12.5 reads "12.50". The flag picks the
  // Arabic currency text and leaves the digits as they are.
  EXPECT_EQ(formatStoreEgp(25, false), QStringLiteral("25 EGP"));
  EXPECT_EQ(formatStoreEgp(25, true), QStringLiteral("25 ج.م"));
  EXPECT_EQ(formatStoreEgp(12.5, false), QStringLiteral("12.50 EGP"));
  EXPECT_EQ(formatStoreEgp(0, false), QStringLiteral("0 EGP"));
  // One typed text read by both parsers, the zone fee's and the remittance amount's, so that their
  // differences stand side by side.
  struct Read {
    const char* text;
    std::optional<double> fee;
    std::optional<double> amount;
  };
  // The two readers differ on the comma: "12,5" is no fee but is an amount of 12.5. "1,250" is
  // refused by both, while "1500,5" is an amount of 1500.5. Zero is accepted by both, and a
  // negative number is refused, not raised to zero as a typed share is.
  for (const Read& c : {Read{"12.5", 12.5, 12.5}, Read{"12,5", std::nullopt, 12.5}, Read{"0", 0.0, 0.0}, Read{"-1", std::nullopt, std::nullopt},
                        Read{" 20 ", 20.0, 20.0}, Read{"1,250", std::nullopt, std::nullopt}, Read{"1500,5", std::nullopt, 1500.5},
                        Read{"-10", std::nullopt, std::nullopt}, Read{"ten", std::nullopt, std::nullopt}, Read{"", std::nullopt, std::nullopt}}) {
    EXPECT_EQ(readStoreZoneFee(QString::fromLatin1(c.text)), c.fee) << c.text;
    EXPECT_EQ(readStoreRemittanceAmount(QString::fromLatin1(c.text)), c.amount) << c.text;
  }
}

TEST(OfficeStorePricingErrors, TheMessageAsItCameThenTheClientsTextThenTheFailure) {
  // Builds the exception of a refused call by hand, with status 422 and the given body, so the
  // formatter can be tested without a request.
  const auto failure = [](const Json& body) {
    HttpResponse response;
    response.statusCode = 422;
    response.data = body;
    return std::make_exception_ptr(ApiException("PUT", QUrl("http://127.0.0.1/api/x"), response));
  };
  // A response body, the language asked for and the text to be shown.
  struct Case {
    Json body;
    bool arabic;
    const char* text;
  };
  // A message with nothing to read gives the office's failure text, never an empty snack bar.
  for (const Case& c : {Case{Json{{"message", "Zone is locked"}}, false, "Zone is locked"},
                        Case{Json{{"message", "Zone is locked"}}, true, "Zone is locked"},
                        Case{Json{{"message", ""}}, false, "Server error."},
                        Case{Json{{"message", "   "}}, false, "Server error."},
                        Case{Json{{"message", ""}}, true, "حدث خطأ في الخادم أثناء تنفيذ العملية."}}) {
    // The service's own message is shown unchanged in either language; the language matters when
    // the message is empty or blank. The body is dumped into the failure output to tell the cases
    // apart.
    EXPECT_EQ(formatStorePricingError(failure(c.body), c.arabic), QString::fromUtf8(c.text)) << c.body.dump();
  }
  // A null message has no fixed expected text here. It must give something readable and must not
  // turn the JSON null into the word "null".
  const QString fallback = formatStorePricingError(failure(Json{{"message", nullptr}}), false);
  EXPECT_FALSE(fallback.isEmpty());
  EXPECT_NE(fallback, QStringLiteral("null"));
  // An exception that is no API error is shown by its own what() text.
  EXPECT_EQ(formatStorePricingError(std::make_exception_ptr(std::runtime_error("boom")), false), QStringLiteral("boom"));
}

// ---- The area-rate sheet ---------------------------------------------------------------------------------

Json pricingZone(const char* id, const char* name, double fee, bool active, const char* city = "", const char* eta = "") {
  // City and time are empty unless given, which lets a test see what the sheet puts in their
  // place.
  return Json{{"id", id}, {"name", name}, {"fee", fee}, {"eta", eta}, {"active", active}, {"type", "area"}, {"city", city}, {"min", 0}};
}

// Holds a fake service with the zones of store 7 and the sheet that shows them. A test changes
// zones, cities or the handlers first and then calls open(), since the sheet reads the service as
// it loads.
class OfficePricingSheetTest : public ::testing::Test {
protected:
  // Uses EXPECT because the ASSERT macros of GoogleTest cannot be used in a constructor. The
  // handler captures the fixture, not a copy of the zones, so a zone added later is part of the
  // next answer.
  OfficePricingSheetTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    service.on("GET", "/api/delivery-office/stores/7/delivery-zones",
               [this](const test::RecordedRequest&) { return FakeResponse::json(200, Json{{"zones", zones}, {"cities", cities}}); });
    // This id is the 7 in every path registered for the sheet. The store name is blank, so the
    // title has to fall back to the seller's name, trimmed.
    store.sellerId = QStringLiteral("7");
    store.storeName = QStringLiteral("  ");
    store.sellerName = QStringLiteral(" Omar Fathy ");
  }
  // The sheet goes first, while the client and the service it was built on still exist; members
  // are destroyed after this body. Deleting a null sheet does nothing.
  ~OfficePricingSheetTest() override { delete sheet; }

  // Builds a new sheet and returns once its first read has ended, whether that read succeeded or
  // failed. An earlier sheet must be deleted by the caller, because the pointer is overwritten.
  void open() {
    sheet = new DeliveryOfficeStorePricingSheet(store, DeliveryOfficeRepository(*http), false);
    sheet->resize(800, 600);
    sheet->show();
    QTRY_VERIFY(!sheet->isLoading());
  }

  // The row of a zone as now shown (rows made by the last rebuild show on the next turn).
  QWidget* row(const QString& id) const {
    QCoreApplication::processEvents();
    // Hidden rows are skipped, so a row already replaced by a rebuild is not handed out. Callers
    // should fetch the row again after a save instead of keeping the pointer.
    for (QWidget* card : sheet->findChildren<QWidget*>("officeZoneRow")) {
      if (!card->isHidden() && card->property("zoneId").toString() == id) return card;
    }
    return nullptr;
  }

  // Opens the zone dialog (from "Add Area" or a row's pencil), types the fee and saves.
  void saveZone(QAbstractButton* opener, const QString& name, const QString& fee, std::optional<QString> eta = std::nullopt) {
    // The dialog is polled for instead of being used straight after the click, as it may need a
    // turn of the event loop to appear.
    opener->click();
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = storesShownDialog("officeZoneDialog")) != nullptr);
    dialog->findChild<QLineEdit*>("officeZoneName")->setText(name);
    dialog->findChild<QLineEdit*>("officeZoneFee")->setText(fee);
    // Without a time the field keeps what the dialog put there, which is how an edit test can see
    // the zone's present time sent back.
    if (eta) dialog->findChild<QLineEdit*>("officeZoneEta")->setText(*eta);
    dialog->findChild<QPushButton*>("officeZoneSave")->click();
    // The dialog closes on save even when the input is refused. The refusal is then told by a
    // snack bar on the sheet, so this wait holds for both outcomes.
    QTRY_VERIFY(storesShownDialog("officeZoneDialog") == nullptr);
  }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  DeliveryOfficeStoreRow store;
  // The first zone has every detail. The second has no city or time, is switched off and has a fee
  // with a fraction, so it covers the defaults, the failed switch and the two-decimal fee.
  Json zones = Json::array({pricingZone("z1", "Downtown", 25, true, "Cairo", "45 min"), pricingZone("z2", "Zayed", 12.5, false)});
  Json cities = Json::array();
  DeliveryOfficeStorePricingSheet* sheet = nullptr;
};

TEST_F(OfficePricingSheetTest, RowsShowTheirCityTimeAndFeeWithTheSheetsDefaults) {
  open();
  EXPECT_EQ(sheet->findChild<QLabel*>("officePricingTitle")->text(), QStringLiteral("Area Delivery Rates (Omar Fathy)"));
  // Stops here if the row is missing, since the lambda below dereferences it.
  ASSERT_NE(row("z2"), nullptr);
  const auto details = [this](const char* id) {
    // The label's text may carry invisible direction marks around its parts; they are removed so
    // that the visible text can be compared.
    return test::withoutDirectionMarks(row(QString::fromLatin1(id))->findChild<QLabel*>("officeZoneDetails")->text());
  };
  EXPECT_EQ(details("z1"), QStringLiteral("Cairo • 45 min"));
  // This zone was sent with an empty city and time, so both parts are the sheet's defaults.
  EXPECT_EQ(details("z2"), QStringLiteral("مدينة السادات • 30 min"));
  EXPECT_EQ(row("z1")->findChild<QLabel*>("officeZoneFee")->text(), QStringLiteral("25 EGP"));
  EXPECT_EQ(row("z2")->findChild<QLabel*>("officeZoneFee")->text(), QStringLiteral("12.50 EGP"));
  EXPECT_TRUE(row("z1")->findChild<QCheckBox*>("officeZoneActive")->isChecked());
}

TEST_F(OfficePricingSheetTest, AFeeWithACommaOrBelowZeroIsRefusedAndZeroIsAddedInTheDefaultCity) {
  // Also stores the new zone in the fixture, so it is there both in this answer and in a later
  // read of the list. The row is found whichever of the two the sheet shows.
  service.on("POST", "/api/delivery-office/stores/7/delivery-zones", [this](const test::RecordedRequest& request) {
    Json added = pricingZone("z3", "Sheikh Zayed", 0, true, "مدينة السادات", "30 min");
    zones.push_back(added);
    (void)request;
    return FakeResponse::json(200, Json{{"zone", added}});
  });
  open();
  auto* add = sheet->findChild<QPushButton*>("officePricingAdd");
  // A fee takes a point and no comma, so "12,5" is refused here although it is a good remittance
  // amount.
  for (const char* refused : {"12,5", "-1", "abc"}) {
    saveZone(add, QStringLiteral("Sheikh Zayed"), QString::fromLatin1(refused));
    QTRY_COMPARE(storesSnackText(sheet), QStringLiteral("Please enter valid area name and fee."));
    // The next round expects the same words. Without this the old bar would satisfy its check
    // before the new refusal had been shown.
    KivoSnackBar::current(sheet)->dismiss();
  }
  // The fee is good this time, so the blank name alone causes the refusal.
  saveZone(add, QStringLiteral("   "), QStringLiteral("10"));
  QTRY_COMPARE(storesSnackText(sheet), QStringLiteral("Please enter valid area name and fee."));
  // Covers all four refusals at once: each was decided before a request was made.
  EXPECT_TRUE(service.requestsTo("POST", "/api/delivery-office/stores/7/delivery-zones").isEmpty());

  // The name comes with outer blanks and the time is only blanks. The body below must hold the
  // trimmed name and the default "30 min", and the default city because the service listed none.
  saveZone(add, QStringLiteral(" Sheikh Zayed "), QStringLiteral("0"), QStringLiteral("  "));
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/stores/7/delivery-zones").size(), 1);
  const Json body = service.requestsTo("POST", "/api/delivery-office/stores/7/delivery-zones").front().json().value_or(Json());
  EXPECT_EQ(body["name"], "Sheikh Zayed");
  EXPECT_EQ(body["city"], "مدينة السادات");
  EXPECT_EQ(body["eta"], "30 min");
  EXPECT_EQ(body["fee"].get<double>(), 0.0);
  // Polled, because the request is logged before its answer has been handled and the row built.
  QTRY_VERIFY(row("z3") != nullptr);
  EXPECT_EQ(row("z3")->findChild<QLabel*>("officeZoneFee")->text(), QStringLiteral("0 EGP"));
  EXPECT_EQ(storesSnackText(sheet), QStringLiteral("Area added successfully."));
}

TEST_F(OfficePricingSheetTest, AnEditSendsOnlyNameFeeAndTimeAndANewZoneTakesTheFirstCity) {
  // Set before open(), since the sheet learns the cities from its first read. "Giza" comes first
  // and differs from the first zone's "Cairo", so the test can tell which of them a new zone
  // takes.
  cities = Json::array({"Giza", "Cairo"});
  service.on("PUT", "/api/delivery-office/stores/7/delivery-zones/z1", FakeResponse::json(200, Json{{"zone", zones[0]}}));
  service.on("POST", "/api/delivery-office/stores/7/delivery-zones", FakeResponse::json(200, Json{{"zone", zones[0]}}));
  open();
  // No time is passed, so the "45 min" the dialog was filled with goes into the request.
  saveZone(row("z1")->findChild<QToolButton*>("officeZoneEdit"), QStringLiteral("Downtown East"), QStringLiteral("27.5"));
  QTRY_COMPARE(service.requestsTo("PUT", "/api/delivery-office/stores/7/delivery-zones/z1").size(), 1);
  // Compares the whole body, so an extra key such as the city or the active flag would fail the
  // test.
  EXPECT_EQ(service.requestsTo("PUT", "/api/delivery-office/stores/7/delivery-zones/z1").front().json(),
            std::optional<Json>(Json{{"name", "Downtown East"}, {"fee", 27.5}, {"eta", "45 min"}}));
  QTRY_COMPARE(storesSnackText(sheet), QStringLiteral("Area rate updated."));
  // The second save starts only after the first has ended, so that it is not made while the sheet
  // is still saving.
  QTRY_VERIFY(!sheet->isSaving());
  saveZone(sheet->findChild<QPushButton*>("officePricingAdd"), QStringLiteral("Dokki"), QStringLiteral("15"));
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/stores/7/delivery-zones").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/stores/7/delivery-zones").front().json().value_or(Json())["city"], "Giza");
}

TEST_F(OfficePricingSheetTest, AFailedSwitchStaysWhereItWasAndShowsTheServicesMessage) {
  service.on("PUT", "/api/delivery-office/stores/7/delivery-zones/z2",
             FakeResponse::json(422, Json{{"message", "This area is locked by the administration."}}));
  open();
  // Counted before the click, to show later that a refused change does not read the list again.
  const int reads = int(service.requestsTo("GET", "/api/delivery-office/stores/7/delivery-zones").size());
  QCheckBox* active = row("z2")->findChild<QCheckBox*>("officeZoneActive");
  // A check box normally flips on a click. The sheet holds it back until the service has agreed,
  // though the request carries the new value, true.
  active->click();
  EXPECT_FALSE(active->isChecked());  // not moved before the answer
  QTRY_COMPARE(service.requestsTo("PUT", "/api/delivery-office/stores/7/delivery-zones/z2").size(), 1);
  EXPECT_EQ(service.requestsTo("PUT", "/api/delivery-office/stores/7/delivery-zones/z2").front().json(),
            std::optional<Json>(Json{{"active", true}}));
  QTRY_COMPARE(storesSnackText(sheet), QStringLiteral("This area is locked by the administration."));
  QTRY_VERIFY(!sheet->isSaving());
  // The row is looked up again because the sheet may have rebuilt its rows since the click.
  EXPECT_FALSE(row("z2")->findChild<QCheckBox*>("officeZoneActive")->isChecked());
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/stores/7/delivery-zones").size()), reads);

  // A refusal with an empty message still says something.
  service.on("PUT", "/api/delivery-office/stores/7/delivery-zones/z2", FakeResponse::json(422, Json{{"message", ""}}));
  // Clears the first refusal so the next message is known to come from the second click.
  KivoSnackBar::current(sheet)->dismiss();
  row("z2")->findChild<QCheckBox*>("officeZoneActive")->click();
  // The count is 2 because the service's log keeps the earlier request when a handler is replaced.
  QTRY_COMPARE(service.requestsTo("PUT", "/api/delivery-office/stores/7/delivery-zones/z2").size(), 2);
  QTRY_COMPARE(storesSnackText(sheet), QStringLiteral("Server error."));
}

TEST_F(OfficePricingSheetTest, DeletingAsksFirstAndAFailedFirstReadLeavesTheEmptyView) {
  service.on("DELETE", "/api/delivery-office/stores/7/delivery-zones/z1", FakeResponse::json(200, Json::object()));
  open();
  // The first round cancels and the second confirms. The cancelled one must leave no DELETE in the
  // log, or the count of 1 further down would prove nothing.
  row("z1")->findChild<QToolButton*>("officeZoneDelete")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = storesShownDialog("officeZoneDeleteDialog")) != nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("officeZoneDeleteText")->text(), QStringLiteral("Are you sure you want to delete \"Downtown\"?"));
  dialog->findChild<QPushButton*>("officeZoneDeleteCancel")->click();
  QTRY_VERIFY(storesShownDialog("officeZoneDeleteDialog") == nullptr);
  EXPECT_TRUE(service.requestsTo("DELETE", "/api/delivery-office/stores/7/delivery-zones/z1").isEmpty());
  row("z1")->findChild<QToolButton*>("officeZoneDelete")->click();
  QTRY_VERIFY((dialog = storesShownDialog("officeZoneDeleteDialog")) != nullptr);
  dialog->findChild<QPushButton*>("officeZoneDeleteConfirm")->click();
  QTRY_COMPARE(service.requestsTo("DELETE", "/api/delivery-office/stores/7/delivery-zones/z1").size(), 1);
  QTRY_COMPARE(storesSnackText(sheet), QStringLiteral("Area deleted successfully."));

  // The pointer is cleared after the delete, so the fixture does not delete the sheet a second
  // time if open() fails to set a new one.
  delete sheet;
  sheet = nullptr;
  // Replaces the fixture's answer before the new sheet is opened, so its very first read fails.
  service.on("GET", "/api/delivery-office/stores/7/delivery-zones", FakeResponse::json(500, Json{{"message", "Zones are down."}}));
  open();
  EXPECT_NE(sheet->findChild<QWidget*>("officePricingEmpty"), nullptr);
  EXPECT_EQ(storesSnackText(sheet), QStringLiteral("Zones are down."));
  auto* add = sheet->findChild<QPushButton*>("officePricingAdd");
  // The button stays enabled after the failed read, and pressing it must open nothing.
  EXPECT_TRUE(add->isEnabled());
  add->click();
  // A dialog that should not appear cannot be polled for, so the loop runs for a short while
  // before the check.
  QTest::qWait(20);
  EXPECT_EQ(storesShownDialog("officeZoneDialog"), nullptr);  // nothing read yet: no dialog
}

// ---- The linked stores ----------------------------------------------------------------------------------

Json storesRow(const char* id, const char* name, bool open, Json commission, bool collect = false, Json markup = nullptr) {
  // The commission is JSON, not a number, so a row can hold a fraction, a percent or null. A null
  // markup is the default.
  return Json{{"seller_id", id},          {"store_name", name},        {"seller_name", "Omar Fathy"},
              {"phone", "01001234567"},   {"is_active", true},         {"is_store_open", open},
              {"seller_commission_percent", commission}, {"collect_commission_from_delivery", collect},
              {"product_markup_percent", markup}};
}

// Holds the fake service, a recording navigator and the host window in which the stores screen is
// built. A test sets the user, the rows and the handlers before open(), which waits for the cards.
class OfficeStoresScreenTest : public ::testing::Test {
protected:
  // The navigator is attached to the host before a screen is made in it, so the routes the screen
  // pushes are recorded and no other screen is opened.
  OfficeStoresScreenTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    service.on("GET", "/api/delivery-office/stores",
               [this](const test::RecordedRequest&) { return FakeResponse::json(200, Json{{"stores", rows}}); });
  }
  // Deletes the screen while its client and its parent are still alive. Qt takes a deleted child
  // out of its parent, so the host does not delete it again.
  ~OfficeStoresScreenTest() override { delete screen; }

  void open() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    // Reads the fixture's user at each call, so a test can change the role and open a new screen
    // without rebuilding the rest.
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    deps.apiBase = service.apiBaseUrl();
    screen = new DeliveryOfficeStoresScreen(std::move(deps), &host);
    host.resize(1280, 900);
    screen->resize(1280, 900);
    host.show();
    // Waits for a successful load and then for at least one card, so it cannot be used where the
    // list is meant to fail or be empty.
    QTRY_VERIFY(screen->loadState() == DeliveryOfficeStoresScreen::LoadState::succeeded);
    QTRY_VERIFY(!screen->findChildren<QWidget*>("officeStoreCard").isEmpty());
  }

  // Finds the shown card of a seller after pending events have run. The pointer should not be kept
  // over a new read of the list, which may replace the cards.
  QWidget* card(const QString& sellerId) const {
    QCoreApplication::processEvents();
    for (QWidget* widget : screen->findChildren<QWidget*>("officeStoreCard")) {
      if (widget->property("sellerId").toString() == sellerId && !widget->isHidden()) return widget;
    }
    return nullptr;
  }

  // An empty text stands for a missing card as well as a missing chip, so a comparison fails with
  // a readable message instead of a crash.
  QString chipText(const QString& sellerId, const char* chip) const {
    QWidget* holder = card(sellerId) ? card(sellerId)->findChild<QWidget*>(chip) : nullptr;
    return holder ? holder->findChild<QLabel*>("officeStoreChipText")->text() : QString();
  }

  // Presses the card's commission button and waits up to five seconds for the dialog. On a timeout
  // it records a failure and returns null.
  QDialog* openCommission(const QString& sellerId) {
    card(sellerId)->findChild<QPushButton*>("officeStoreCommission")->click();
    QDialog* dialog = nullptr;
    (void)kivo::test::waitFor([&] { return (dialog = storesShownDialog("officeCommissionDialog")) != nullptr; }, 5000);
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }

  // Gives the body of the latest save for this seller, or nothing when none was sent. The log
  // keeps its order, so the last entry is the newest.
  std::optional<Json> lastCommissionBody(const QString& sellerId) const {
    const auto sent = service.requestsTo("PUT", QStringLiteral("/api/delivery-office/stores/") + sellerId + QStringLiteral("/commission"));
    return sent.isEmpty() ? std::nullopt : sent.back().json();
  }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/stores")};
  QWidget host;
  DeliveryOfficeStoresScreen* screen = nullptr;
  AppUser user = storesOfficeUser("manager");
  // The three rows cover a fraction, a percent stored as 12 with no store name and the shop
  // closed, and a commission collected from the driver with no markup.
  Json rows = Json::array({storesRow("11", "Fresh Bakery", true, 0.125), storesRow("12", "", false, 12),
                           storesRow("13", "Cairo Pharmacy", true, 0.1, true, nullptr)});
};

TEST_F(OfficeStoresScreenTest, CardsShowTheCommissionArrangementAndTheManagersButtons) {
  open();
  EXPECT_EQ(chipText("11", "officeStoreCommissionChip"), QStringLiteral("Comm: 12.5%"));
  // The stored 12 is above 1 and so is shown as it stands, next to 0.125, which becomes 12.5.
  EXPECT_EQ(chipText("12", "officeStoreCommissionChip"), QStringLiteral("Comm: 12%"));
  // When the driver is debited, this chip takes the place of the commission chip, though the row
  // has a commission of 0.1. The missing markup is shown as 0.
  EXPECT_EQ(chipText("13", "officeStoreCollectChip"), QStringLiteral("Debit driver (+0%)"));
  EXPECT_EQ(card("13")->findChild<QWidget*>("officeStoreCommissionChip"), nullptr);
  // An empty store name shows as a dash, while the initials come from the seller, "Omar Fathy".
  EXPECT_EQ(card("12")->findChild<QLabel*>("officeStoreName")->text(), QStringLiteral("-"));
  EXPECT_EQ(card("12")->findChild<QLabel*>("officeStoreInitials")->text(), QStringLiteral("OM"));
  EXPECT_EQ(card("12")->findChild<QLabel*>("officeStoreBannerText")->text(), QStringLiteral("Store is currently offline"));
  for (const char* button : {"officeStoreDetails", "officeStoreRemittance", "officeStoreCommission", "officeStoreRates"}) {
    EXPECT_NE(card("11")->findChild<QPushButton*>(button), nullptr) << button;
  }
  card("11")->findChild<QPushButton*>("officeStoreRemittance")->click();
  card("12")->findChild<QPushButton*>("officeStoreDetails")->click();
  EXPECT_EQ(navigator.pushed, (QStringList{"/delivery-office/stores/11/remittance", "/delivery-office/stores/12"}));

  // Each role gets a new screen; the old one is deleted first because open() overwrites the
  // pointer. These roles keep the details button and lose the three others.
  for (const char* role : {"supervisor", "customer_service"}) {
    user = storesOfficeUser(role);
    delete screen;
    open();
    EXPECT_NE(card("11")->findChild<QPushButton*>("officeStoreDetails"), nullptr) << role;
    for (const char* button : {"officeStoreRemittance", "officeStoreCommission", "officeStoreRates"}) {
      EXPECT_EQ(card("11")->findChild<QPushButton*>(button), nullptr) << role << button;
    }
  }
}

TEST_F(OfficeStoresScreenTest, AStoredTwelveFillsTwelveAndSavedUnchangedSendsAFractionThenTheListIsReadAgain) {
  service.on("PUT", "/api/delivery-office/stores/12/commission", FakeResponse::json(200, Json::object()));
  open();
  // Taken after the first load, so that the read made after the save shows as exactly one more.
  const int reads = int(service.requestsTo("GET", "/api/delivery-office/stores").size());
  QDialog* dialog = openCommission("12");
  // The dialog's title puts in the store name as it is, so an empty one leaves empty brackets and
  // not the dash of the card.
  EXPECT_EQ(dialog->findChild<QLabel*>("officeCommissionDialogTitle")->text(), QStringLiteral("Store Commission ()"));
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeCommissionField")->text(), QStringLiteral("12"));
  // The markup belongs to collecting from the driver, which is off for this store. Asking relative
  // to the dialog tests the box's own state.
  EXPECT_FALSE(dialog->findChild<QWidget*>("officeCommissionMarkupBox")->isVisibleTo(dialog));
  dialog->findChild<QPushButton*>("officeCommissionSave")->click();
  QTRY_VERIFY(lastCommissionBody("12").has_value());
  const Json body = *lastCommissionBody("12");
  // Opening and saving without typing changes the form of the value: the stored 12 fills the field
  // as "12", which is read as 12 percent and sent as 0.12.
  EXPECT_DOUBLE_EQ(body["seller_commission_percent"].get<double>(), 0.12);
  EXPECT_EQ(body["collect_commission_from_delivery"], false);
  EXPECT_TRUE(body["product_markup_percent"].is_null());
  QTRY_COMPARE(storesSnackText(screen), QStringLiteral("Store commission updated successfully."));
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/stores").size()), reads + 1);
}

TEST_F(OfficeStoresScreenTest, TypedSharesAreHeldToTheRangeAndAWordIsRefusedWithoutARequest) {
  service.on("PUT", "/api/delivery-office/stores/11/commission", FakeResponse::json(200, Json::object()));
  open();
  // What is typed into the dialog and the two shares expected in the request, where null means
  // that no share is sent.
  struct Case {
    const char* commission;
    bool collect;
    const char* markup;
    Json sentCommission;
    Json sentMarkup;
  };
  // Shares are clamped as the rules say: "250" sends 1.0, "-5" sends 0.0, and "7,5" sends 0.075.
  // An empty field sends null, which is not the same as a share of zero.
  const QList<Case> cases = {
      {"250", false, "", 1.0, nullptr},
      {"-5", true, "7,5", 0.0, 0.075},
      {"", true, "", nullptr, nullptr},
      {"10", false, "5", 0.1, nullptr},  // a markup typed before the switch went off is not sent
  };
  int sent = 0;
  for (const Case& c : cases) {
    QDialog* dialog = openCommission("11");
    auto* collect = dialog->findChild<QCheckBox*>("officeCommissionCollect");
    // Collecting is switched on first so the markup can be typed, and then set to the case's
    // value. That order makes the last case real: a markup was typed and is then left behind by
    // the switch.
    collect->setChecked(true);
    dialog->findChild<QLineEdit*>("officeCommissionMarkup")->setText(QString::fromLatin1(c.markup));
    collect->setChecked(c.collect);
    dialog->findChild<QLineEdit*>("officeCommissionField")->setText(QString::fromLatin1(c.commission));
    dialog->findChild<QPushButton*>("officeCommissionSave")->click();
    // The log grows over the whole loop, so each round waits for its own total and does not take
    // the body of the round before.
    ++sent;
    QTRY_COMPARE(int(service.requestsTo("PUT", "/api/delivery-office/stores/11/commission").size()), sent);
    const Json body = *lastCommissionBody("11");
    EXPECT_EQ(body["collect_commission_from_delivery"], c.collect) << c.commission;
    if (c.sentCommission.is_null()) {
      EXPECT_TRUE(body["seller_commission_percent"].is_null()) << c.commission;
    } else {
      EXPECT_DOUBLE_EQ(body["seller_commission_percent"].get<double>(), c.sentCommission.get<double>()) << c.commission;
    }
    if (c.sentMarkup.is_null()) {
      EXPECT_TRUE(body["product_markup_percent"].is_null()) << c.commission;
    } else {
      EXPECT_DOUBLE_EQ(body["product_markup_percent"].get<double>(), c.sentMarkup.get<double>()) << c.commission;
    }
    QTRY_COMPARE(storesSnackText(screen), QStringLiteral("Store commission updated successfully."));
    // Every round ends with the same message, so the bar is removed before the next one looks for
    // it.
    KivoSnackBar::current(screen)->dismiss();
    // A successful save reads the list again; the next round needs the card to be there before it
    // can open the dialog.
    QTRY_VERIFY(card("11") != nullptr);
  }
  for (const char* word : {"ten", "5%"}) {
    QDialog* dialog = openCommission("11");
    dialog->findChild<QLineEdit*>("officeCommissionField")->setText(QString::fromLatin1(word));
    dialog->findChild<QPushButton*>("officeCommissionSave")->click();
    // Gives a wrongly sent request or a closing dialog time to show itself.
    QTest::qWait(20);
    // Unlike a refused zone fee, a refused share keeps its dialog open and shows the error inside
    // it.
    EXPECT_TRUE(dialog->isVisible()) << word;
    EXPECT_TRUE(dialog->findChild<QLabel*>("officeCommissionError")->isVisibleTo(dialog)) << word;
    EXPECT_EQ(dialog->findChild<QLabel*>("officeCommissionError")->text(), QStringLiteral("Enter a valid percentage."));
    dialog->findChild<QPushButton*>("officeCommissionCancel")->click();
    QTRY_VERIFY(storesShownDialog("officeCommissionDialog") == nullptr);
  }
  // Neither refused word added a request to those of the loop above.
  EXPECT_EQ(int(service.requestsTo("PUT", "/api/delivery-office/stores/11/commission").size()), sent);
}

TEST_F(OfficeStoresScreenTest, AFailedSaveSaysWhyAndTheListIsNotReadAgain) {
  service.on("PUT", "/api/delivery-office/stores/11/commission", FakeResponse::json(403, Json{{"message", "Only the manager may change it."}}));
  open();
  const int reads = int(service.requestsTo("GET", "/api/delivery-office/stores").size());
  QDialog* dialog = openCommission("11");
  // The stored 0.125 is shown as a percent, and the unchanged text goes back to 0.125 in the
  // request checked below.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeCommissionField")->text(), QStringLiteral("12.5"));
  dialog->findChild<QPushButton*>("officeCommissionSave")->click();
  QTRY_COMPARE(storesSnackText(screen), QStringLiteral("Only the manager may change it."));
  EXPECT_DOUBLE_EQ((*lastCommissionBody("11"))["seller_commission_percent"].get<double>(), 0.125);
  // The list is read again after a success only, so the count must stand still here.
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/stores").size()), reads);
}

TEST_F(OfficeStoresScreenTest, ALogoThatCannotLoadLeavesTheInitialsAndAFailedListSaysWhy) {
  rows = Json::array({storesRow("11", "Fresh Bakery", true, 0.1)});
  // A path without a host. The request below reaches the fake service, whose base address open()
  // gives to the screen.
  rows[0]["logo_url"] = "/storage/logos/missing.png";
  service.on("GET", "/storage/logos/missing.png", FakeResponse(404));
  open();
  auto* image = card("11")->findChild<KivoNetworkImage*>("officeStoreLogoImage");
  ASSERT_NE(image, nullptr);
  QTRY_VERIFY(!service.requestsTo("GET", "/storage/logos/missing.png").isEmpty());
  // The request is logged before its answer is handled, so the image gets a little time to take in
  // the 404.
  QTest::qWait(50);
  EXPECT_TRUE(image->isShowingPlaceholder());
  // The placeholder carries the initials, so a logo that fails to load leaves them in sight.
  EXPECT_EQ(image->placeholder()->findChild<QLabel*>("officeStoreInitials")->text(), QStringLiteral("FR"));

  delete screen;
  service.on("GET", "/api/delivery-office/stores", FakeResponse::json(500, Json{{"message", "Stores are down."}}));
  OfficeScreenDeps deps;
  deps.http = http.get();
  // Built by hand, because open() waits for a successful load, which this answer never gives. The
  // old screen was deleted above and the fixture deletes this one.
  screen = new DeliveryOfficeStoresScreen(std::move(deps), &host);
  screen->show();
  QTRY_VERIFY(screen->findChild<QWidget*>("officeStoresFailed") != nullptr);
}

}  // namespace
}  // namespace kivo::office
