/*
 * Feeds short JSON texts to the seller printer configuration and checks what comes out of reading,
 * looking up, writing, copying and merging it. Nearly every test builds its input through
 * configFrom, so the reader's trimming and defaults take effect before the behaviour under test
 * does. A change to a default can therefore fail the merge and round-trip tests as well as the
 * reading ones. Each test builds its own configurations and shares no state with the others.
 */
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Malformed text makes Json::parse throw before the reader runs, so a typo in a literal ends the
// test with an exception instead of passing as a defaulted field.
SellerSectionPrinterConfig configFrom(const char* text) { return SellerSectionPrinterConfig::fromJson(Json::parse(text)); }

TEST(PrinterConfigRules, PaperWidthIsClampedAndRoundedWithTiesGoingUp) {
  // Readable widths end up between 48 and 100 with one decimal: 30 and 47 rise to 48, 120 drops to
  // 100, 58.04 becomes 58.0. Text that holds no number, null, a boolean and a list all give 72.
  // The value 72.25 is exact in binary, so it is a true tie, and 72.3 rules out rounding half to
  // even, which would give 72.2.
  const std::vector<std::pair<Json, double>> cases{
      {"80", 80.0},  {30, 48.0},    {47, 48.0},     {120, 100.0},  {"abc", 72.0}, {Json(), 72.0},
      {72.25, 72.3}, {"72.25", 72.3}, {58.04, 58.0}, {" 58 ", 58.0}, {true, 72.0}, {Json::array(), 72.0},
  };
  for (const auto& [value, expected] : cases) EXPECT_DOUBLE_EQ(normalizeSellerPaperWidthMm(value), expected) << value.dump();
}

TEST(PrinterConfigRules, BooleanTextsAreTrueUnlessTheyClearlySayNo) {
  // The texts are compared trimmed and in any case, so " FALSE " is a no. Empty text, null and
  // even "off" count as yes, so adding a new word for no would change what stored configurations
  // mean.
  const std::vector<std::pair<Json, bool>> cases{
      {"", true},  {"YES ", true}, {"off", true},  {"whatever", true}, {Json(), true}, {true, true},
      {"0", false}, {0, false},     {"No", false}, {false, false},     {" FALSE ", false}, {1, true},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(sellerConfigBool(value), expected) << value.dump();
  // A missing key behaves like null in the table above: section printing stays on.
  EXPECT_TRUE(configFrom("{}").sectionPrintingEnabled);
  EXPECT_FALSE(configFrom(R"({"section_printing_enabled": "no"})").sectionPrintingEnabled);
}

TEST(PrinterConfigRules, ReadsAliasesTemplatesAndWidthsLeniently) {
  EXPECT_DOUBLE_EQ(configFrom(R"({"paper_width_mm": 58})").paperWidthMm, 58.0);
  // A null does not count as a value, so the reader moves on to the next alias and turns its text
  // "80" into a number.
  EXPECT_DOUBLE_EQ(configFrom(R"({"paperWidthMm": null, "receiptPaperWidthMm": "80"})").paperWidthMm, 80.0);
  // The first widths key holds a text and is passed over for the snake_case one. There " A " is
  // trimmed to "A", the entry with the empty address is dropped, and "B" stays with the default 72
  // because "bad" is no number.
  const SellerSectionPrinterConfig config = configFrom(R"({
    "cashierReceiptTemplate": " Ocean ", "delivery_receipt_template": "nope", "sectionReceiptTemplate": "CLASSIC",
    "cashierPrinterUrl": "  front  ", "cashierPrinterName": 5,
    "printerPaperWidthsMm": "not an object", "printer_paper_widths_mm": {" A ": "80", "": 58, "B": "bad"}
  })");
  EXPECT_EQ(config.cashierReceiptTemplate, "ocean");
  // An unknown template name falls back by receipt kind: compact for the delivery receipt here,
  // modern for the cashier receipt in the last check of this test.
  EXPECT_EQ(config.deliveryReceiptTemplate, "compact");
  EXPECT_EQ(config.sectionReceiptTemplate, "classic");
  EXPECT_EQ(config.cashierPrinterUrl, "front");
  EXPECT_EQ(config.cashierPrinterName, "5");
  // The first alias holding an object wins.
  EXPECT_EQ(config.printerPaperWidthsMm, (OrderedWidths{{"A", 80.0}, {"B", 72.0}}));
  EXPECT_EQ(configFrom(R"({"cashierReceiptTemplate": "nope"})").cashierReceiptTemplate, "modern");
}

TEST(PrinterConfigRules, SectionsCategoriesAndBindingsAreCleanedOnReading) {
  const SellerSectionPrinterConfig config = configFrom(R"({
    "customSections": [" Grill ", "Bar", "Grill", "", 5],
    "categorySections": {" Drinks ": "Bar", "Desserts": "", "": "X"},
    "sectionPrinters": [{"section": "Grill", "printerUrl": "A"}, 3, {"section": " "}, {"section": "grill", "printerUrl": "B"}]
  })");
  // Names are trimmed, the second "Grill" and the empty text are dropped, and the number 5 becomes
  // the text "5". The result is sorted, so the order of the JSON list is lost.
  EXPECT_EQ(config.customSections, QStringList({"5", "Bar", "Grill"}));
  // A pair survives only when both sides hold text: "Desserts" has no section and the last pair
  // has no category.
  EXPECT_EQ(config.categorySections, (OrderedSections{{"Drinks", "Bar"}}));
  EXPECT_EQ(config.resolveSectionForCategory("drinks"), "Bar");
  EXPECT_EQ(config.resolveSectionForCategory("  "), "");
  // The number and the blank section are dropped. "Grill" and "grill" both stay, because reading
  // does not join printers whose sections differ only in case.
  ASSERT_EQ(config.sectionPrinters.size(), 2u);
  EXPECT_EQ(config.resolvePrinterUrlForSection("  GRILL "), "A");  // first in list order
  // Bar is a known section but has no printer entry, so the lookup answers with empty text and
  // does not fail.
  EXPECT_EQ(config.resolvePrinterUrlForSection("Bar"), "");
}

TEST(PrinterConfigRules, PrinterWidthsMatchAddressesTrimmedAndInAnyCase) {
  // The address is stored with outer spaces and capitals, and is then looked up without either.
  const SellerSectionPrinterConfig config = configFrom(R"({"paperWidthMm": 58, "printerPaperWidthsMm": {" IPP://Kitchen ": 80}})");
  EXPECT_DOUBLE_EQ(sellerPaperSpecForConfig(config, "ipp://kitchen").paperWidthMm, 80.0);
  // An address without its own width, or no address at all, gets the general paper width of 58.
  EXPECT_DOUBLE_EQ(sellerPaperSpecForConfig(config, "ipp://bar").paperWidthMm, 58.0);
  EXPECT_DOUBLE_EQ(sellerPaperSpecForConfig(config, "").paperWidthMm, 58.0);
}

TEST(PrinterConfigRules, WritesAllFourteenKeysAndReadsThemBack) {
  const SellerSectionPrinterConfig config = configFrom(R"({
    "sectionPrintingEnabled": false, "cashierPrinterUrl": "front", "paperWidthMm": 80,
    "printerPaperWidthsMm": {"k": 58}, "fallbackSection": "Kitchen", "customSections": ["Bar"],
    "categorySections": {"Drinks": "Bar"}, "sectionPrinters": [{"section": "Bar", "printerUrl": "b", "printerName": "B"}]
  })");
  const Json written = config.toJson();
  std::vector<std::string> keys;
  // The keys are collected in the order the JSON object yields them and compared as a list, so
  // moving a key in toJson fails the test just as dropping one does.
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"sectionPrintingEnabled", "cashierPrinterUrl", "cashierPrinterName",
                                            "deliveryCashierPrinterUrl", "deliveryCashierPrinterName",
                                            "cashierReceiptTemplate", "deliveryReceiptTemplate", "sectionReceiptTemplate",
                                            "paperWidthMm", "printerPaperWidthsMm", "fallbackSection", "customSections",
                                            "categorySections", "sectionPrinters"}));
  // The input was the integer 80. The ".0" shows that the width is written as a floating-point
  // number.
  EXPECT_EQ(written["paperWidthMm"].dump(), "80.0");
  EXPECT_EQ(written["sectionPrinters"][0].dump(), R"({"section":"Bar","printerUrl":"b","printerName":"B"})");
  // Equality compares the whole configuration, so a field written under a key the reader does not
  // know would show up here if its value differs from the default.
  EXPECT_EQ(SellerSectionPrinterConfig::fromJson(written), config);
}

TEST(PrinterConfigRules, CopyWithNeverChangesTheFallbackOrCategoryMap) {
  const SellerSectionPrinterConfig config = configFrom(R"({"fallbackSection": "Kitchen", "categorySections": {"a": "b"}})");
  // Just two changes are set. The checks below then show that the fallback section and the
  // category map come over from the original.
  SellerSectionPrinterConfigChanges changes;
  changes.cashierPrinterUrl = "new";
  changes.sectionPrintingEnabled = false;
  const SellerSectionPrinterConfig copy = config.copyWith(changes);
  EXPECT_EQ(copy.cashierPrinterUrl, "new");
  EXPECT_FALSE(copy.sectionPrintingEnabled);
  EXPECT_EQ(copy.fallbackSection, "Kitchen");
  EXPECT_EQ(copy.categorySections, config.categorySections);
}

TEST(PrinterConfigRules, MergeLetsTheServiceWinWhereItHoldsAValue) {
  const SellerSectionPrinterConfig local = configFrom(R"({
    "cashierPrinterUrl": "local-front", "deliveryCashierPrinterUrl": "local-delivery", "paperWidthMm": 58,
    "cashierReceiptTemplate": "ocean", "printerPaperWidthsMm": {"a": 58, "b": 80},
    "customSections": ["Grill", " Bar"], "categorySections": {"Drinks": "Bar"},
    "sectionPrinters": [{"section": "Grill", "printerUrl": "A"}, {"section": "Bakery", "printerUrl": "C"}]
  })");
  const SellerSectionPrinterConfig remote = configFrom(R"({
    "cashierPrinterUrl": "remote-front", "paperWidthMm": 72, "printerPaperWidthsMm": {"b": 100, "c": 48},
    "customSections": ["Bar", "Cold"], "categorySections": {"Drinks": "Cold", "Soup": "Grill"},
    "sectionPrinters": [{"section": "grill", "printerUrl": "B"}]
  })");
  // The service's configuration goes first and the local one second. Both have the same type, so
  // swapping them would compile and reverse who wins.
  const SellerSectionPrinterConfig merged = mergeSellerSectionPrinterConfigs(remote, local);
  EXPECT_EQ(merged.cashierPrinterUrl, "remote-front");
  // The remote side names no delivery printer, and its empty text does not erase the local
  // address.
  EXPECT_EQ(merged.deliveryCashierPrinterUrl, "local-delivery");
  EXPECT_EQ(merged.cashierReceiptTemplate, "modern");  // a remote read from JSON always names one
  EXPECT_DOUBLE_EQ(merged.paperWidthMm, 58.0);         // 72 counts as not set
  // Widths are joined per address: "a" comes from local, "c" from remote, and for "b", which both
  // hold, the remote 100 replaces 80.
  EXPECT_EQ(merged.printerPaperWidthsMm, (OrderedWidths{{"a", 58.0}, {"b", 100.0}, {"c", 48.0}}));
  EXPECT_EQ(merged.categorySections, (OrderedSections{{"Drinks", "Cold"}, {"Soup", "Grill"}}));
  // Both lists are joined and sorted. The local " Bar" was trimmed on reading, so it meets the
  // remote "Bar" and appears once.
  EXPECT_EQ(merged.customSections, QStringList({"Bar", "Cold", "Grill"}));
  // Three entries become two because "Grill" and "grill" match in any case, and the remote
  // spelling and address are kept. Bakery comes first although no input lists it first, so the
  // result is ordered by section.
  ASSERT_EQ(merged.sectionPrinters.size(), 2u);
  EXPECT_EQ(merged.sectionPrinters[0].section, "Bakery");
  EXPECT_EQ(merged.sectionPrinters[1].section, "grill");
  EXPECT_EQ(merged.sectionPrinters[1].printerUrl, "B");
}

TEST(PrinterConfigRules, HasDataTellsAnyChangeFromTheEmptyConfiguration) {
  EXPECT_FALSE(sellerSectionPrinterConfigHasData(SellerSectionPrinterConfig{}));
  // Each text moves one field away from its default. A width entry of 72 counts as data although
  // 72 is the default width, and so does a section printer without an address.
  for (const char* text : {R"({"sectionPrintingEnabled": false})", R"({"cashierPrinterName": "x"})",
                           R"({"sectionReceiptTemplate": "classic"})", R"({"paperWidthMm": 80})",
                           R"({"printerPaperWidthsMm": {"a": 72}})", R"({"fallbackSection": "K"})",
                           R"({"customSections": ["K"]})", R"({"categorySections": {"a": "b"}})",
                           R"({"sectionPrinters": [{"section": "K"}]})"}) {
    EXPECT_TRUE(sellerSectionPrinterConfigHasData(configFrom(text))) << text;
  }
}

}  // namespace
}  // namespace kivo
