/*
 * Checks the sample receipts and tickets of the printer setup screen by building each PDF, reading
 * it back through a probe and comparing page size in millimetres, metadata and extracted text. A
 * small builder supplies a config with one cashier printer, and a fixed clock value keeps the
 * sample orders repeatable. The later tests need no PDF: they pass product lists and configs
 * through the section rules, where the result of one call is often the input of the next. What
 * they pin down is mainly trimming, letter case, sort order and which source of a section wins.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_sample_documents.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/section_printer_rules.h"

#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/pdf_probe.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The printer URL is also the key of the width map, so both strings must stay the same; with a
// different key the requested width would no longer belong to the cashier printer.
SellerSectionPrinterConfig cashierAt(double widthMm, const char* templateKey = "modern") {
  SellerSectionPrinterConfig config;
  config.cashierPrinterUrl = QStringLiteral("Front");
  config.printerPaperWidthsMm = {{QStringLiteral("Front"), widthMm}};
  config.cashierReceiptTemplate = QString::fromLatin1(templateKey);
  return config;
}

class PrinterSampleDocumentsTest : public ::testing::Test {
protected:
  void SetUp() override { test::useBundledReceiptFont(); }
  const QDateTime m_now = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
};

TEST(PrinterSampleMoneyTest, WritesTheCurrencyBeforeInEnglishAndAfterInArabic) {
  EXPECT_EQ(printerSampleMoney(12, false), "EGP 12.00");
  EXPECT_EQ(printerSampleMoney(12, true), QStringLiteral("12.00 جنيه"));
  // 0.125 is exact in binary and lies halfway between 0.12 and 0.13, so this fixes that ties round
  // up; rounding half to even would give 0.12.
  EXPECT_EQ(printerSampleMoney(0.125, false), "EGP 0.13");
}

TEST_F(PrinterSampleDocumentsTest, TheStylePreviewTakesTheCashierPrintersWidthAndItsTemplate) {
  for (const auto& [width, height] : std::vector<std::pair<double, double>>{{58, 96}, {80, 96}}) {
    const LocalPosOrder order = printerSettingsPreviewOrder(false, m_now);
    const test::PdfProbe probe = test::probePdf(buildPrinterSettingsReceiptPdf(cashierAt(width), false, order, "Front"));
    // PDF pages are measured in points of about 0.353 mm, so a width rarely converts back exactly.
    // The tolerance still catches rounding to whole points: 58 mm is about 164.4 pt, and 164 pt
    // would read as 57.86 mm.
    EXPECT_NEAR(probe.widthMm(), width, 0.05);
    EXPECT_NEAR(probe.heightMm(), height, 0.05);
    EXPECT_EQ(probe.title, "printer-settings-preview");
    EXPECT_EQ(probe.creator, "Brevant Kivo POS Printer Settings Preview");
    EXPECT_EQ(probe.author, "Brevant Kivo");
    EXPECT_TRUE(probe.text.contains("EGP 215.00"));
    EXPECT_TRUE(probe.text.contains(QStringLiteral("Paper width: %1.0 mm").arg(int(width))));
  }
  // "ticket" draws cards that carry the option summary; "minimal" drops the address line.
  const LocalPosOrder order = printerSettingsPreviewOrder(false, m_now);
  const test::PdfProbe ticket = test::probePdf(buildPrinterSettingsReceiptPdf(cashierAt(72, "ticket"), false, order, "Front"));
  EXPECT_TRUE(ticket.text.contains("Extra cheese + sauce"));
  const test::PdfProbe minimal = test::probePdf(buildPrinterSettingsReceiptPdf(cashierAt(72, "minimal"), false, order, "Front"));
  // These absence checks mean something because the same order does print its option summary with
  // the "ticket" template above.
  EXPECT_FALSE(minimal.text.contains("Address"));
  EXPECT_FALSE(minimal.text.contains("Extra cheese"));
}

TEST_F(PrinterSampleDocumentsTest, TheCashierTestIs76MillimetresHighAtAnyWidthInBothLanguages) {
  for (const bool arabic : {false, true}) {
    for (const double width : {58.0, 80.0}) {
      const test::PdfProbe probe =
          test::probePdf(buildCashierTestReceiptPdf(cashierAt(width), arabic, cashierTestSampleOrder(arabic, m_now)));
      EXPECT_NEAR(probe.widthMm(), width, 0.05);
      EXPECT_NEAR(probe.heightMm(), 76, 0.05);
      EXPECT_EQ(probe.title, "cashier-preview");
      EXPECT_EQ(probe.creator, "Brevant Kivo POS");
      EXPECT_TRUE(probe.text.contains("K#TEST"));
      // The text tool gives Arabic in presentation forms, so only the amount is compared there.
      EXPECT_TRUE(probe.text.contains(arabic ? QStringLiteral("125.00") : QStringLiteral("EGP 125.00"))) << probe.text.toStdString();
    }
  }
}

TEST_F(PrinterSampleDocumentsTest, ABlankSectionPrintsTheTestSectionOnTheCashierPrinter) {
  SellerSectionPrinterConfig config = cashierAt(58);
  // With no section bindings yet, a blank section resolves to the cashier printer.
  EXPECT_EQ(effectivePrinterUrlForSection(config, "  "), "Front");
  config.sectionPrinters = {{QStringLiteral("Grill"), QStringLiteral("Kitchen"), QString()}};
  // The lookup trims the name and ignores case, so " grill " finds the binding stored as "Grill".
  EXPECT_EQ(effectivePrinterUrlForSection(config, " grill "), "Kitchen");
  const test::PdfProbe english = test::probePdf(buildSectionSampleTicketPdf(config, false, "  ", m_now));
  // Text extraction may put line breaks or several spaces between the words, so whitespace is
  // collapsed before the search.
  EXPECT_TRUE(english.text.simplified().contains("Section: Test Section")) << english.text.toStdString();
  const test::PdfProbe arabic = test::probePdf(buildSectionSampleTicketPdf(config, true, "", m_now));
  EXPECT_FALSE(arabic.text.contains("Test Section"));
  EXPECT_NEAR(arabic.widthMm(), 58, 0.05);
}

SellerProductItem listedProduct(const char* id, const char* name, const char* section) {
  SellerProductItem product;
  product.id = QString::fromLatin1(id);
  product.name = QString::fromLatin1(name);
  product.section = QString::fromLatin1(section);
  return product;
}

// Products are matched by id. Product 2 keeps the service's "Bar" although the snapshot says
// "Kitchen"; product 1 has no section of its own and takes the snapshot's, trimmed to "Grill";
// snapshot id 9 matches nothing and adds no product, so three remain.
TEST(SectionPrinterRulesTest, TheServicesSectionWinsOverTheSnapshotsAndTheListSortsByName) {
  const std::vector<SellerProductItem> fetched{listedProduct("1", "burger", ""), listedProduct("2", "Bar snack", "Bar"),
                                               listedProduct("3", "Apple", "")};
  std::vector<SellerPosStoredProduct> snapshot(3);
  snapshot[0].id = "1";
  snapshot[0].section = "  Grill ";
  snapshot[1].id = "2";
  snapshot[1].section = "Kitchen";
  snapshot[2].id = "9";
  snapshot[2].section = "Lost";
  const std::vector<SellerProductItem> merged = mergeProductsWithSnapshot(fetched, snapshot);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].name, "Apple");
  EXPECT_EQ(merged[1].section, "Bar");
  EXPECT_EQ(merged[2].section, "Grill");
  // An empty snapshot keeps the service's order.
  EXPECT_EQ(mergeProductsWithSnapshot(fetched, {})[0].name, "burger");
}

TEST(SectionPrinterRulesTest, TableCountsAreExactWhileSectionListsIgnoreCase) {
  const std::vector<SellerProductItem> products{listedProduct("1", "b", "Grill"), listedProduct("2", "a", "grill "),
                                                listedProduct("3", "c", " ")};
  // Names are trimmed but compared with case when added, so "Grill" and "grill" both stay. The
  // fallback section joins them in the shown list.
  SellerSectionPrinterConfig config = withCustomSection(withCustomSection({}, " Grill "), "grill");
  config.fallbackSection = "Bar";
  EXPECT_EQ(shownPrinterSections(config, {}), (QStringList{"Bar", "Grill", "grill"}));
  // Only product 1 counts here: "grill " differs in case even once trimmed. The list lookup below
  // ignores case and finds both products, sorted by name, so "a" comes before "b".
  EXPECT_EQ(exactSectionProductCount(products, "Grill"), 1);
  EXPECT_EQ(productsInSection(products, "GRILL").size(), 2u);
  EXPECT_EQ(productsInSection(products, "GRILL")[0].name, "a");
  EXPECT_EQ(productsWithoutSection(products).size(), 1u);
  config = withSectionPrinter(config, "Grill", "Kitchen", "Kitchen printer");
  // A blank printer does not drop the binding; it is stored with an empty URL. Bar then stands
  // first although it was added second, because bindings are ordered by section.
  config = withSectionPrinter(config, "Bar", " ", "");
  ASSERT_EQ(config.sectionPrinters.size(), 2u);
  EXPECT_EQ(config.sectionPrinters[0].section, "Bar");
  EXPECT_TRUE(config.sectionPrinters[0].printerUrl.isEmpty());
  // Removal trims and ignores case, so " GRILL" takes out both custom spellings and the Grill
  // printer binding as well, leaving just Bar.
  const SellerSectionPrinterConfig removed = withoutCustomSection(config, " GRILL");
  EXPECT_TRUE(removed.customSections.isEmpty());
  ASSERT_EQ(removed.sectionPrinters.size(), 1u);
  EXPECT_EQ(removed.sectionPrinters[0].section, "Bar");
}

}  // namespace
}  // namespace kivo
