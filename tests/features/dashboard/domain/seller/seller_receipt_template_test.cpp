/*
 * Guards the fixed catalogue of receipt templates: its order, its texts and colours, and the two
 * ways of turning a stored value into a template. Normalising yields an id or the caller's
 * fallback, while the preset lookup yields a whole preset and falls back to modern by itself. The
 * tests only read the catalogue, so they can run in any order.
 */
#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"

#include <QColor>
#include <QStringList>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(ReceiptTemplateCatalogue, ListsTheTwentyTemplatesInSettingsOrder) {
  const auto& presets = sellerReceiptTemplatePresets();
  ASSERT_EQ(presets.size(), 20u);
  QStringList ids;
  for (const auto& preset : presets) ids << preset.idText();
  // Compared as an ordered list, so moving a template fails as surely as removing one.
  EXPECT_EQ(ids, QStringList({"modern", "compact", "classic", "minimal", "mono_grid", "ledger", "ticket", "slate", "sand",
                              "emerald", "ruby", "ocean", "dusk", "sunrise", "mint", "luxe", "cafe", "wave", "night",
                              "blush"}));
  EXPECT_EQ(presets.front().name(false), "Modern");
  EXPECT_EQ(presets.back().name(false), "Blush");
  for (const auto& preset : presets) {
    EXPECT_TRUE(preset.description(false).endsWith('.')) << preset.id;
    EXPECT_TRUE(preset.description(true).endsWith('.')) << preset.id;
    for (const char* hex : {preset.accentHex, preset.surfaceHex, preset.borderHex}) {
      EXPECT_TRUE(QColor::isValidColorName(QString::fromLatin1(hex))) << preset.id;
      // Comparing the colour with its own upper-case form rejects lower-case hex digits.
      EXPECT_EQ(QString::fromLatin1(hex), QString::fromLatin1(hex).toUpper()) << preset.id;
    }
  }
}

TEST(ReceiptTemplateCatalogue, NormalisesOnlyExactNamesAndReturnsTheFallbackAsPassed) {
  struct Case {
    Json value;
    QString fallback;
    QString expected;
  };
  // Outer spaces and case are forgiven, separators are not: "Mono_Grid" matches, while "mono grid"
  // and "mono-grid" do not. The last row shows that the fallback is handed back untouched, without
  // trimming or checking it, so the caller has to pass a valid id.
  const std::vector<Case> cases{
      {" Ocean ", "modern", "ocean"},     {"OCEAN", "modern", "ocean"},         {"Mono_Grid", "modern", "mono_grid"},
      {"mono grid", "modern", "modern"},  {"mono-grid", "compact", "compact"},  {"Modern Receipt", "modern", "modern"},
      {Json(), "modern", "modern"},       {"", "compact", "compact"},           {"   ", "modern", "modern"},
      {7, "compact", "compact"},          {"blue", "modern", "modern"},         {"blue", " Not A Name ", " Not A Name "},
  };
  for (const Case& c : cases) {
    // A null in the table is passed as a null pointer, which is how a missing value reaches the
    // function.
    EXPECT_EQ(normalizeSellerReceiptTemplate(c.value.is_null() ? nullptr : &c.value, c.fallback), c.expected)
        << c.value.dump();
  }
  EXPECT_EQ(normalizeSellerReceiptTemplate(nullptr), "modern");
}

TEST(ReceiptTemplateCatalogue, PresetLookupFallsBackToModern) {
  // Covers an unknown name, an empty string and a null QString.
  for (const QString& value : {QString("no such"), QString(""), QString()}) {
    const auto& preset = sellerReceiptTemplatePreset(value);
    EXPECT_STREQ(preset.id, "modern");
    EXPECT_STREQ(preset.accentHex, "#8E5A2B");
    EXPECT_STREQ(preset.layoutStyle, "stack");
    EXPECT_STREQ(preset.tableStyle, "soft");
  }
  EXPECT_EQ(sellerReceiptTemplatePreset("DUSK").name(true), QString::fromUtf8("دَسْك"));
  EXPECT_STREQ(sellerReceiptTemplatePreset("ruby").layoutStyle, "boxed");
  EXPECT_STREQ(sellerReceiptTemplatePreset("ruby").tableStyle, "zebra");
}

}  // namespace
}  // namespace kivo
