/*
 * Opens the seller's printer settings screen against a fake HTTP service and a scripted list of
 * printers, then checks what it shows, sends and keeps on the device. Each test sets the profile,
 * listing or failure first, calls open(), which returns once loading has ended, and then drives
 * the real widgets by object name. Three states are compared throughout: the profile on the
 * service, the screen's working configuration and the local copy read from preferences. Edits
 * reach the working configuration at once, but only a save sends a PUT, and the section switch
 * starts one by itself.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_printer_settings_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/seller/printer_setup/printer_setup_test_support.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// The printer settings of seller 42 against a profile kept by the fake service, with the
// device listing "Front" (its default) and "Wide".
class PrinterSettingsScreenTest : public ::testing::Test {
protected:
  // A constructor cannot use the ASSERT macros, because they return from the function, so a failed
  // start is reported with EXPECT.
  PrinterSettingsScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_profile.install(m_service);
    m_printing.printers = {{"Front", "Front desk", true}, {"Wide", "Wide 80", false}};
  }

  void storeLocally(const Json& config) {
    Preferences::instance().setString(SellerSectionPrinterConfigStore::preferenceKey("42"), QString::fromStdString(config.dump()));
  }
  // Reads under the plain id "42" while open() hands the screen " 42 ", so checks against this
  // copy also prove that the screen trims the id before it builds the storage key.
  SellerSectionPrinterConfig localCopy() { return test::runTask(SellerSectionPrinterConfigStore::load("42")); }

  // Builds a new screen on each call and drops the one before it, so a test can change the profile
  // and open again. The profile and the listing must be set before the call, since loading reads
  // them.
  void open(int width = 1300) {
    SellerPrinterSettingsScreenDeps deps;
    deps.http = m_http.get();
    deps.sellerId = [] { return QStringLiteral(" 42 "); };
    m_screen = std::make_unique<SellerPrinterSettingsScreen>(std::move(deps));
    m_screen->resize(width, 900);
    m_screen->show();
    // Loading is asynchronous, and the widgets carry the loaded values only after it ends. The
    // extra round of events then delivers updates that are still queued.
    QTRY_VERIFY(!m_screen->loading());
    QCoreApplication::processEvents();
  }
  template <typename T>
  T* find(const char* name) const {
    // Gives null when no child has that object name and type. text() uses the result directly, so
    // renaming a widget on the screen means changing the name here as well.
    return m_screen->findChild<T*>(QString::fromLatin1(name));
  }
  QString text(const char* name) const { return find<QLabel>(name)->text(); }
  // Counts the saves that reached the service since the start or the last clearRequests().
  int puts() const { return int(m_service.requestsTo("PUT", "/api/seller-profiles/me").size()); }

  // Members are destroyed in reverse order, so the screen goes before the HTTP client it points
  // to, and the client before the service. Keep that order when adding members.
  test::TempHome m_home;
  test::FakeService m_service;
  test::ScriptedSellerProfile m_profile;
  test::ScriptedDirectPrinting m_printing;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<SellerPrinterSettingsScreen> m_screen;
};

TEST_F(PrinterSettingsScreenTest, AWidePrinterShowsItsLayoutAndSaveStoresTheServicesAnswer) {
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Wide"}, {"cashierPrinterName", "Wide 80"},
                                 {"printerPaperWidthsMm", Json{{"Wide", 80}}}};
  open();
  EXPECT_EQ(text("printerSettingsPaperWidth"), "80.0 mm");
  EXPECT_EQ(text("printerSettingsQtyColumn"), "20.0 mm");
  EXPECT_EQ(text("printerSettingsSideMargin"), "1.7 mm");
  EXPECT_EQ(text("printerSettingsWidthHint"), "Best for wide thermal printers with more room for line items.");
  EXPECT_EQ(find<QComboBox>("printerSettingsCashierPrinter")->currentText(), "Wide 80");
  EXPECT_TRUE(find<QWidget>("printerSettingsPrinterRow1")->property("current").toBool());

  // Setting the index from code does not emit activated, which Qt reserves for a choice by the
  // user, so the test emits it by hand to act as one.
  QComboBox* style = find<QComboBox>("printerSettingsCashierTemplate");
  style->setCurrentIndex(style->findData("classic"));
  emit style->activated(style->currentIndex());
  EXPECT_EQ(puts(), 0);  // a style change waits for Save
  // Clears the requests made while loading, so the count below belongs to the click alone.
  m_service.clearRequests();
  QTest::mouseClick(find<QPushButton>("printerSettingsSave"), Qt::LeftButton);
  QTRY_VERIFY(!m_screen->saving());
  ASSERT_EQ(puts(), 1);
  const Json sent = m_service.requestsTo("PUT", "/api/seller-profiles/me").first().json()->at("pos_printer_config");
  EXPECT_EQ(sent["cashierReceiptTemplate"], "classic");
  EXPECT_EQ(sent["cashierPrinterUrl"], "Wide");
  // The PUT is followed by the profile read again, whose copy is what the device keeps.
  const SellerSectionPrinterConfig answered = SellerSectionPrinterConfig::fromJson(m_profile.printerConfig);
  EXPECT_EQ(localCopy(), answered);
  EXPECT_EQ(m_screen->workingConfig(), answered);
  EXPECT_TRUE(test::snackMessages(m_screen.get()).contains("Saved."));
}

TEST_F(PrinterSettingsScreenTest, TheAppliedLayoutFollowsTheCashierPrintersWidth) {
  struct Case {
    double width;
    const char* paper;
    const char* qty;
    const char* margin;
    const char* advice;
  };
  // The quantity column is a quarter of the paper: 58 / 4 = 14.5 and 72 / 4 = 18. At 48 a quarter
  // would be 12, yet 14.0 is expected, so the column has a lower bound. The margin stops shrinking
  // too, with 1.2 at both 58 and 48. The narrow advice belongs to 58 and does not extend down to
  // 48, which gets the same text as 72.
  const Case cases[] = {
      {58, "58.0 mm", "14.5 mm", "1.2 mm", "Best for narrow thermal printers and avoids clipped text."},
      {72, "72.0 mm", "18.0 mm", "1.5 mm", "Balanced default size for most store receipt printers."},
      {48, "48.0 mm", "14.0 mm", "1.2 mm", "Balanced default size for most store receipt printers."},
  };
  for (const Case& c : cases) {
    // Widths are keyed by the printer's address, so the entry has to use the same "Front" as the
    // cashier printer to affect the layout.
    m_profile.printerConfig = Json{{"cashierPrinterUrl", "Front"}, {"printerPaperWidthsMm", Json{{"Front", c.width}}}};
    open();
    EXPECT_EQ(text("printerSettingsPaperWidth"), c.paper) << c.width;
    EXPECT_EQ(text("printerSettingsQtyColumn"), c.qty) << c.width;
    EXPECT_EQ(text("printerSettingsSideMargin"), c.margin) << c.width;
    EXPECT_EQ(text("printerSettingsWidthHint"), c.advice) << c.width;
  }
}

TEST_F(PrinterSettingsScreenTest, AWidthEditIsNormalisedAtOnceAndOnlyTheCashierPrinterMovesTheLayout) {
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Front"}};
  open();
  QLineEdit* front = find<QLineEdit>("printerSettingsWidth0");
  QLineEdit* wide = find<QLineEdit>("printerSettingsWidth1");
  // The profile stores no width for this printer, so the field starts at the default of 72.
  EXPECT_EQ(front->text(), "72");
  // Numbers are held between 48 and 100: 7 and 40 rise to 48, 120 falls to 100, and 79.5 is in
  // range and keeps its fraction. Text that is not a number, or no text, stays as typed.
  const std::vector<std::pair<const char*, const char*>> edits{{"7", "48"}, {"120", "100"}, {"40", "48"}, {"79.5", "79.5"},
                                                               {"abc", "abc"}, {"", ""}};
  // Each edit leaves the whole text at once, as a paste over the old one does.
  const auto leave = [](QLineEdit* field, const char* typed) {
    // With everything selected, insert() replaces the text in a single change. Typed key by key,
    // "79.5" would pass through "7", which is corrected to 48 at once.
    field->selectAll();
    if (QString::fromLatin1(typed).isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    else field->insert(QString::fromLatin1(typed));
  };
  for (const auto& [typed, shown] : edits) {
    leave(front, typed);
    EXPECT_EQ(front->text(), QString::fromLatin1(shown)) << typed;
  }
  // "abc" and the empty text came after 79.5, so this also shows that unusable input leaves the
  // last good width in force.
  EXPECT_EQ(m_screen->workingConfig().resolvePaperWidthMmForPrinter("Front"), 79.5);
  EXPECT_EQ(text("printerSettingsPaperWidth"), "79.5 mm");
  // Wide is not the cashier printer: its own width changes to 58 while the displayed layout stays
  // at 79.5.
  leave(wide, "58");
  EXPECT_EQ(m_screen->workingConfig().resolvePaperWidthMmForPrinter("Wide"), 58.0);
  EXPECT_EQ(text("printerSettingsPaperWidth"), "79.5 mm");
  EXPECT_EQ(puts(), 0);
}

TEST_F(PrinterSettingsScreenTest, TheDefaultPrinterIsPreselectedButNothingIsStoredUntilSave) {
  // The default is listed second here, so picking the first entry instead of the flagged one would
  // fail the test.
  m_printing.printers = {{"Wide", "Wide 80", false}, {"Front", "Front desk", true}};
  open();
  EXPECT_EQ(m_screen->workingConfig().cashierPrinterUrl, "Front");
  EXPECT_EQ(m_screen->workingConfig().cashierPrinterName, "Front desk");
  EXPECT_EQ(find<QComboBox>("printerSettingsCashierPrinter")->currentText(), "Front desk");
  EXPECT_EQ(puts(), 0);
  // The preselection lives in the working configuration only. Opening the screen must not turn a
  // suggestion into a stored choice.
  EXPECT_TRUE(localCopy().cashierPrinterUrl.isEmpty());
}

TEST_F(PrinterSettingsScreenTest, AFailedListingKeepsTheLoadedConfigurationSoSaveCannotResetIt) {
  // The switch is stored as off because the screen shows it on for a profile that sets nothing, as
  // the switch test relies on, so a reset to defaults would be noticed.
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Kitchen"}, {"cashierReceiptTemplate", "ticket"}, {"sectionPrintingEnabled", false}};
  m_printing.listingFails = true;
  open();
  EXPECT_EQ(find<QLabel>("printerSettingsNoPrinters")->text(), "No printers are currently available from the device.");
  // The box is empty while the configuration still says "Kitchen". The working configuration must
  // not be rebuilt from the box, or the next save would send an empty printer.
  EXPECT_EQ(find<QComboBox>("printerSettingsCashierPrinter")->count(), 0);
  EXPECT_TRUE(test::snackMessages(m_screen.get()).contains("The print service stopped answering."));
  EXPECT_EQ(m_screen->workingConfig().cashierPrinterUrl, "Kitchen");
  EXPECT_EQ(m_screen->workingConfig().cashierReceiptTemplate, "ticket");
  EXPECT_FALSE(find<QCheckBox>("printerSettingsSectionSwitch")->isChecked());
}

TEST_F(PrinterSettingsScreenTest, TheSwitchSavesAtOnceAndAFlipDuringASaveIsSavedRightAfter) {
  open();
  // Holds the first PUT open long enough for the second click to fall inside it.
  m_profile.putDelay = std::chrono::milliseconds(300);
  QCheckBox* toggle = find<QCheckBox>("printerSettingsSectionSwitch");
  ASSERT_TRUE(toggle->isChecked());
  toggle->click();  // off: saved at once
  // Waits until the request has reached the service, not until it is answered, so the save is
  // still running for the next checks.
  QTRY_COMPARE(puts(), 1);
  EXPECT_TRUE(m_screen->saving());
  EXPECT_FALSE(find<QPushButton>("printerSettingsSave")->isEnabled());
  // Save is disabled during a save but the switch still works, so this flip has to be remembered
  // and sent once the first PUT is done.
  toggle->click();  // on again while the first save runs
  QTRY_COMPARE_WITH_TIMEOUT(puts(), 2, 8000);
  QTRY_VERIFY(!m_screen->saving());
  const auto requests = m_service.requestsTo("PUT", "/api/seller-profiles/me");
  // The order of the two bodies matters: the service must end with the later choice, on, and not
  // with the earlier off.
  EXPECT_EQ(requests[0].json()->at("pos_printer_config")["sectionPrintingEnabled"], false);
  EXPECT_EQ(requests[1].json()->at("pos_printer_config")["sectionPrintingEnabled"], true);
  EXPECT_TRUE(m_screen->workingConfig().sectionPrintingEnabled);
  EXPECT_TRUE(localCopy().sectionPrintingEnabled);
}

TEST_F(PrinterSettingsScreenTest, ASaveKeepsWhatTheSectionPrintersScreenStoredMeanwhile) {
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Front"}};
  open();
  // Another screen binds a section and changes the delivery printer after this one loaded.
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Front"}, {"deliveryCashierPrinterUrl", "Wide"},
                                 {"sectionPrinters", Json::array({Json{{"section", "Grill"}, {"printerUrl", "Wide"}}})}};
  QComboBox* style = find<QComboBox>("printerSettingsSectionTemplate");
  style->setCurrentIndex(style->findData("classic"));
  emit style->activated(style->currentIndex());
  m_screen->save();
  QTRY_VERIFY(!m_screen->saving());
  const Json sent = m_service.requestsTo("PUT", "/api/seller-profiles/me").last().json()->at("pos_printer_config");
  EXPECT_EQ(sent["sectionReceiptTemplate"], "classic");
  EXPECT_EQ(sent["deliveryCashierPrinterUrl"], "Wide");
  ASSERT_EQ(sent["sectionPrinters"].size(), 1u);
  EXPECT_EQ(sent["sectionPrinters"][0]["section"], "Grill");
}

TEST_F(PrinterSettingsScreenTest, AFailedSaveKeepsTheEditsAndStoresNothing) {
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Front"}};
  open();
  // Set after loading, so the screen opens normally and just the save meets the 500.
  m_profile.putFailure = FakeResponse::json(500, Json{{"message", "Server busy"}});
  QComboBox* cashier = find<QComboBox>("printerSettingsCashierPrinter");
  // Index 1 is "Wide", because the box follows the listing order of the fixture, Front then Wide.
  cashier->setCurrentIndex(1);
  emit cashier->activated(1);
  m_screen->save();
  QTRY_VERIFY(!m_screen->saving());
  EXPECT_EQ(m_screen->workingConfig().cashierPrinterUrl, "Wide");
  // The test never writes the local copy itself, so "Front" comes from the profile the screen
  // read. The failed save must not replace it with the unsaved "Wide", which stays in the working
  // configuration for another try.
  EXPECT_EQ(localCopy().cashierPrinterUrl, "Front");
  EXPECT_FALSE(test::snackMessages(m_screen.get()).contains("Saved."));
}

TEST(PrinterStyleAreaTest, BoxesARowFollowTheAreasWidth) {
  // The values sit on both sides of each limit: 759 gives one column and 760 two, 1179 gives two
  // and 1180 three.
  const std::vector<std::pair<int, int>> cases{{700, 1}, {759, 1}, {760, 2}, {1179, 2}, {1180, 3}, {1600, 3}};
  for (const auto& [width, columns] : cases) EXPECT_EQ(printerStyleColumnsForWidth(width), columns) << width;
}

TEST_F(PrinterSettingsScreenTest, TheStyleAreaStacksOnANarrowScreenAndTheScreenReadsInArabic) {
  // 600 is below the 760 needed for two columns, so the boxes stack.
  open(600);
  EXPECT_EQ(m_screen->styleColumns(), 1);
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  QCoreApplication::processEvents();
  // Only the words change with the language: the measurement keeps its Latin digits and unit in
  // Arabic.
  EXPECT_EQ(text("printerSettingsPaperWidth"), "72.0 mm");
  EXPECT_EQ(find<QPushButton>("printerSettingsSave")->text(), QStringLiteral("حفظ الإعدادات"));
  EXPECT_EQ(text("printerSettingsWidthHint"), QStringLiteral("المقاس الافتراضي الحالي ومتوازن لمعظم طابعات المحلات."));
}

}  // namespace
}  // namespace kivo
