/*
 * Checks how product option groups, their values and the selections made from them are read from
 * JSON and written back. Readers take snake-case or camel-case keys, while the writers use camel
 * case in a fixed order, which the tests hold by comparing dumped text. An entry's place in its
 * incoming list supplies the id it lacks, so callers pass a zero-based index to fromJson. The last
 * test covers repairMisdecodedUtf8, the text repair whose effect on value labels is also checked
 * here.
 */
#include "features/customer/domain/product_option_group.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The index is the group's zero-based place in its list and matters when the JSON has no id.
ProductOptionGroup readGroup(const char* text, int index = 0) { return ProductOptionGroup::fromJson(Json::parse(text), index); }

TEST(ProductOptionGroupReading, SnakeCaseAliasesWriteBackAsCamelCaseInOrder) {
  const ProductOptionGroup group = readGroup(R"({
      "template_group_id": "tg-1", "template_id": "  ", "display_style": "expandable_list", "name": " Extras ",
      "selectionType": "multiple", "pricingMode": "absolute", "required": true, "minSelect": "1", "id": 12,
      "values": [{"label": "Cheese", "price_delta": 5, "template_value_id": "tv-9", "isDefault": true, "sku": " CH-1 "}]})");
  EXPECT_EQ(group.id, "12");
  EXPECT_EQ(group.name, "Extras");
  EXPECT_TRUE(group.usesAbsolutePricing());
  EXPECT_EQ(group.templateId, QString("  "));  // read unchanged, left out when written
  // Comparing the dumped text also fixes the order of the keys. The single value makes maxSelect
  // 1, the value without an id becomes value_1, and the price 5 is written as 5.0.
  EXPECT_EQ(group.toJson().dump(),
            R"({"id":"12","name":"Extras","displayStyle":"expandable_list","selectionType":"multiple",)"
            R"("pricingMode":"absolute","required":true,"minSelect":1,"maxSelect":1,)"
            R"("values":[{"id":"value_1","label":"Cheese","priceDelta":5.0,"isDefault":true,"templateValueId":"tv-9",)"
            R"("sku":"CH-1"}],"templateGroupId":"tg-1"})");
  // What was written reads back to the same group, without the blank template id.
  ProductOptionGroup written = group;
  // The blank template id was not written, so it must be cleared before the two groups can be
  // equal. The index 4 has no effect, since the id "12" was written.
  written.templateId.reset();
  EXPECT_EQ(ProductOptionGroup::fromJson(group.toJson(), 4), written);
}

TEST(ProductOptionGroupReading, MaxSelectDefaultsToTheValueCountOrOne) {
  const char* threeValues = R"([{"label":"A"},{"label":"B"},{"label":"C"}])";
  // A limit that is missing, unreadable, zero or negative falls back to the number of values for
  // "multiple" (3 here) and to 1 for "single". Valid ones are kept, with 2.9 cut to 2, and a
  // "single" group may even hold 4, more than its three values.
  const struct {
    const char* selectionType;
    const char* maxSelect;  // JSON text, nullptr for absent
    std::int64_t expected;
  } cases[] = {
      {"multiple", "0", 3}, {"multiple", "-2", 3}, {"multiple", "\"abc\"", 3}, {"multiple", "\"2\"", 2},
      {"multiple", "2.9", 2}, {"multiple", nullptr, 3}, {"single", "0", 1}, {"single", "-2", 1},
      {"single", "\"abc\"", 1}, {"single", nullptr, 1}, {"single", "4", 4},
  };
  for (const auto& c : cases) {
    Json json{{"name", "G"}, {"selectionType", c.selectionType}, {"values", Json::parse(threeValues)}};
    if (c.maxSelect) json["maxSelect"] = Json::parse(c.maxSelect);
    EXPECT_EQ(ProductOptionGroup::fromJson(json, 0).maxSelect, c.expected) << c.selectionType << " " << (c.maxSelect ? c.maxSelect : "-");
  }
  // With no values the fallback for "multiple" is 0, while "single" still gets 1.
  EXPECT_EQ(readGroup(R"({"selectionType":"multiple"})").maxSelect, 0);
  EXPECT_EQ(readGroup(R"({"selectionType":"single"})").maxSelect, 1);
  EXPECT_TRUE(readGroup(R"({"values":"x"})").values.empty());
}

TEST(ProductOptionGroupReading, ExactTextsAndExactTrueOnly) {
  const ProductOptionGroup group = readGroup(
      R"({"selectionType":"Multiple","pricingMode":"ABSOLUTE","required":"true","displayStyle":"list",
          "values":[{"label":"A","isDefault":1}]})");
  // Unknown spellings fall back to a default instead of failing: "Multiple" and "ABSOLUTE" differ
  // from the known words by case alone, and still give "single" and "delta".
  EXPECT_EQ(group.selectionType, "single");
  EXPECT_EQ(group.pricingMode, "delta");
  EXPECT_FALSE(group.required);
  EXPECT_EQ(group.displayStyle, "chips");
  ASSERT_EQ(group.values.size(), 1u);
  EXPECT_FALSE(group.values[0].isDefault);
  EXPECT_FALSE(readGroup(R"({"required":1})").required);
}

TEST(ProductOptionGroupReading, FallbackIdsCountEveryRawEntry) {
  const ProductOptionGroup group = readGroup(R"({"values":["bare text",{"label":"A"},{"label":"  "},{"label":"B","id":7}]})", 2);
  // Index 2 is the third place, hence group_3.
  EXPECT_EQ(group.id, "group_3");
  ASSERT_EQ(group.values.size(), 2u);
  // The bare text is dropped but still counted, so A, the second raw entry, is value_2. B has the
  // number 7 as its id and keeps it as text.
  EXPECT_EQ(group.values[0].id, "value_2");
  EXPECT_EQ(group.values[0].label, "A");
  EXPECT_EQ(group.values[1].id, "7");
  EXPECT_EQ(readGroup("{}", 0).id, "group_1");
}

TEST(ProductOptionValueReading, SkuOfAnyKindNeverFailsTheValue) {
  const struct {
    Json sku;
    std::optional<QString> expected;
  } cases[] = {
      {" AB-1 ", QString("AB-1")}, {123, QString("123")}, {12.5, QString("12.5")}, {"", QString("")},
      {true, std::nullopt},        {Json::array({1}), std::nullopt}, {nullptr, std::nullopt},
  };
  // Text is trimmed and numbers become text, while a boolean, an array or null leaves the code
  // unset. An empty text stays an empty text, which is not the same as unset.
  for (const auto& c : cases) {
    const ProductOptionValue value = ProductOptionValue::fromJson(Json{{"label", "L"}, {"sku", c.sku}}, 0);
    EXPECT_EQ(value.sku, c.expected) << c.sku.dump();
  }
  // A blank code is kept on reading but not written.
  const Json written = ProductOptionValue::fromJson(Json{{"label", "L"}, {"sku", " "}, {"templateValueId", ""}}, 0).toJson();
  EXPECT_FALSE(written.contains("sku"));
  EXPECT_FALSE(written.contains("templateValueId"));
}

TEST(ProductOptionValueReading, RepairsLabelsAndReadsLenientPrices) {
  const QString arabic = QStringLiteral("جبنة");
  const QString misread = QString::fromLatin1(arabic.toUtf8());
  const ProductOptionValue value =
      ProductOptionValue::fromJson(Json{{"label", (" " + misread + " ").toStdString()}, {"priceDelta", " 2.5 "}}, 0);
  EXPECT_EQ(value.label, arabic);
  EXPECT_EQ(value.priceDelta, 2.5);
  EXPECT_EQ(ProductOptionValue::fromJson(Json{{"priceDelta", true}}, 0).priceDelta, 0.0);
  // A null under the first key does not count as a price, so the second key is tried and gives 4.
  EXPECT_EQ(ProductOptionValue::fromJson(Json{{"priceDelta", nullptr}, {"price_delta", 4}}, 0).priceDelta, 4.0);
}

TEST(CartSelectionInputWriting, GroupIdAndValueIds) {
  // The order of the value ids is the order in which they were chosen for the input; nothing is
  // sorted or merged.
  EXPECT_EQ((CartSelectionInput{"size", {"l", "xl"}}).toJson().dump(), R"({"groupId":"size","valueIds":["l","xl"]})");
}

TEST(SelectedProductOptionReading, AliasesAndQuantities) {
  const SelectedProductOptionGroup group = SelectedProductOptionGroup::fromJson(Json::parse(R"({
      "group_id": "g", "name": "Size", "selection_type": "multi", "pricing_mode": "absolute", "price_delta_total": "3",
      "selected_values": [
        {"id": "a", "valueId": "x", "value_label": "Small", "qty": 0},
        {"value_id": "b", "valueLabel": "Medium", "count": "3", "delta": 1.5},
        {"id": 3, "name": "Large", "quantity": 2.7},
        "skip"]})"));
  EXPECT_EQ(group.groupId, "g");
  EXPECT_EQ(group.groupName, "Size");
  EXPECT_EQ(group.selectionType, "multi");
  EXPECT_EQ(group.pricingMode, "absolute");
  EXPECT_EQ(group.priceDeltaTotal, 3.0);
  // Three of the four entries remain, because "skip" is not an object.
  ASSERT_EQ(group.values.size(), 3u);
  // The id "a" is taken and valueId "x" ignored. A quantity of 0 is raised to 1, the text "3" is
  // read as 3 and 2.7 is cut to 2.
  EXPECT_EQ(group.values[0], (SelectedProductOptionValue{"a", "Small", 0.0, 1}));
  EXPECT_EQ(group.values[1], (SelectedProductOptionValue{"", "Medium", 1.5, 3}));  // the id comes from "id" only
  EXPECT_EQ(group.values[2], (SelectedProductOptionValue{"3", "Large", 0.0, 2}));
  // This is the default for a missing type. A given one is kept as it is, so "multi" above was not
  // turned into "single" as an option group would do.
  EXPECT_EQ(SelectedProductOptionGroup::fromJson(Json::object()).selectionType, "single");
}

TEST(CatalogTextRepair, OnlyTextsWithMisdecodedLeadCharactersAreDecodedAgain) {
  const QString arabic = QStringLiteral("جبنة بيضاء");
  const QString misread = QString::fromLatin1(arabic.toUtf8());
  // Repair works by turning characters back into bytes and decoding those as UTF-8, so it must
  // give up when that cannot succeed. In "pâte" the byte 0xE2 would need a continuation byte after
  // it, but "t" is 0x74. A real Arabic letter does not fit in one Latin-1 byte, so the mixed text
  // is left alone.
  const struct {
    QString input;
    QString expected;
  } cases[] = {
      {misread, arabic},
      {QStringLiteral("  ") + misread + QStringLiteral(" "), arabic},
      {QString::fromLatin1(QStringLiteral("Crème brûlée").toUtf8()), QStringLiteral("Crème brûlée")},
      {QStringLiteral(" pâte "), QStringLiteral("pâte")},  // its bytes are not UTF-8
      {QStringLiteral("café"), QStringLiteral("café")},    // no lead character: left alone
      {misread + QStringLiteral("ب"), misread + QStringLiteral("ب")},  // real Unicode beside it
      {arabic, arabic},
      {QStringLiteral("   "), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(repairMisdecodedUtf8(c.input), c.expected) << c.input.toStdString();
  // The overload for optional texts turns a blank into no value, where the plain one returns an
  // empty string.
  EXPECT_EQ(repairMisdecodedUtf8(std::optional<QString>(QStringLiteral("  "))), std::nullopt);
  EXPECT_EQ(repairMisdecodedUtf8(std::optional<QString>()), std::nullopt);
}

}  // namespace
}  // namespace kivo
