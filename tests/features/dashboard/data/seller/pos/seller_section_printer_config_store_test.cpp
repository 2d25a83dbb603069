/*
 * Checks how the section printer setup of one seller is kept on the device and combined with the
 * copy held by the service. A test plants text in the shared preferences, scripts the profile
 * reply of a fake service, then runs the loader and compares both its result and the text left on
 * the device. The preferences are a process-wide instance, so a switch set on them stays set until
 * the test resets it.
 */
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"

#include "core/settings/preferences.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

class PrinterConfigStoreTest : public ::testing::Test {
protected:
  PrinterConfigStoreTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
  }
  // Writes the raw text past save(), so a test can plant malformed or partial values under the key
  // of seller 42.
  void storeLocal(const QString& text) { Preferences::instance().setString("seller_pos_42.section_printers", text); }
  void answerPrinterConfig(const Json& config) {
    Json body = {{"store_name", "Omar Bakery"}, {"pos", {{"printer_config", config}}}};
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, body));
  }
  // The padded id has to reach the same entry as "42", so each test that reads back also relies on
  // the id being trimmed.
  SellerSectionPrinterConfig storedLocal() { return runTask(SellerSectionPrinterConfigStore::load(" 42 ")); }

  test::TempHome m_home;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(PrinterConfigStoreTest, UnusableStoredValuesReadAsTheEmptyConfiguration) {
  // Two blanks, one text that is not JSON, and two valid JSON values that are not objects: an
  // array and a string.
  for (const QString& stored : {QString(""), QString("   "), QString("not json"), QString("[1,2]"), QString("\"x\"")}) {
    storeLocal(stored);
    EXPECT_EQ(storedLocal(), SellerSectionPrinterConfig{}) << stored.toStdString();
  }
  // A blank seller id falls back to "seller" inside the key instead of leaving a gap.
  EXPECT_EQ(SellerSectionPrinterConfigStore::preferenceKey("  "), "seller_pos_seller.section_printers");
}

TEST_F(PrinterConfigStoreTest, SavedConfigurationIsReadBackUnderTheSellerKey) {
  SellerSectionPrinterConfig config;
  config.cashierPrinterUrl = "Front";
  config.customSections = {"Bar"};
  EXPECT_TRUE(runTask(SellerSectionPrinterConfigStore::save(config, "42")));
  EXPECT_EQ(storedLocal(), config);
}

TEST_F(PrinterConfigStoreTest, AnEmptyServiceCopyResetsSwitchesAndTemplatesButKeepsLocalPrinters) {
  // The stored switch and both templates differ from the values expected later, so a merge that
  // kept them would show. No delivery template is stored at all.
  storeLocal(R"({"sectionPrintingEnabled": false, "cashierPrinterUrl": "Front", "cashierReceiptTemplate": "ocean",
                 "sectionReceiptTemplate": "classic", "paperWidthMm": 58,
                 "sectionPrinters": [{"section": "Grill", "printerUrl": "Kitchen"}]})");
  answerPrinterConfig(Json::object());
  const SellerSectionPrinterConfig effective = runTask(loadEffectiveSellerSectionPrinterConfig(*m_http, "42"));
  EXPECT_TRUE(effective.sectionPrintingEnabled);
  EXPECT_EQ(effective.cashierReceiptTemplate, "modern");
  EXPECT_EQ(effective.deliveryReceiptTemplate, "compact");
  EXPECT_EQ(effective.sectionReceiptTemplate, "compact");
  EXPECT_EQ(effective.cashierPrinterUrl, "Front");
  EXPECT_DOUBLE_EQ(effective.paperWidthMm, 58.0);
  // The section was stored as "Grill", so the lookup has to ignore case.
  EXPECT_EQ(effective.resolvePrinterUrlForSection("grill"), "Kitchen");
  // The merged configuration has data, so it replaced the device copy.
  EXPECT_EQ(storedLocal(), effective);
}

TEST_F(PrinterConfigStoreTest, AFailedProfileReadGivesTheLocalCopyUnchanged) {
  const QString local = R"({"sectionPrintingEnabled": false, "cashierPrinterUrl": "Front"})";
  storeLocal(local);
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  // Three ways to fail: an error status, a 200 whose profile picture is a number, and a connection
  // closed without an answer.
  const std::vector<FakeResponse> failures{FakeResponse::json(500, {{"message", "down"}}),
                                           FakeResponse::json(200, {{"user", {{"profile_image", 5}}}}), dropped};
  for (const FakeResponse& failure : failures) {
    m_service.on("GET", "/api/seller-profiles/me", failure);
    const SellerSectionPrinterConfig effective = runTask(loadEffectiveSellerSectionPrinterConfig(*m_http, "42"));
    EXPECT_FALSE(effective.sectionPrintingEnabled);
    EXPECT_EQ(effective.cashierPrinterUrl, "Front");
  }
  // Compares the raw text, so even rewriting the same settings in another form would fail.
  EXPECT_EQ(Preferences::instance().getString("seller_pos_42.section_printers"), local);
}

TEST_F(PrinterConfigStoreTest, AFailedWriteOfTheMergeGivesTheLocalCopy) {
  storeLocal(R"({"cashierPrinterUrl": "Front"})");
  // The remote printer differs from the stored one, so the result shows which copy was returned.
  answerPrinterConfig(Json{{"cashierPrinterUrl", "Remote"}});
  Preferences::instance().setWritesFailForTests(true);
  const SellerSectionPrinterConfig effective = runTask(loadEffectiveSellerSectionPrinterConfig(*m_http, "42"));
  Preferences::instance().setWritesFailForTests(false);
  EXPECT_EQ(effective.cashierPrinterUrl, "Front");
}

}  // namespace
}  // namespace kivo
