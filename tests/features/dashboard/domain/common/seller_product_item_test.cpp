/*
 * Checks how seller products, their images, option groups, duplicate groups and stock movements
 * are read from JSON that may use camelCase or snake_case keys. SellerProductItem::fromJson is the
 * main entry, while parseImages and parseOptionGroups are also called directly for their list
 * rules. Which spelling wins differs from field to field, so the alias table has to be consulted
 * before any key order is changed. Malformed input is expected to give defaults or fewer elements,
 * not errors.
 */
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/common/seller_product_json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(SellerProductReading, CategoriesComeFromTheListOrElseFromTheCommaSeparatedText) {
  // A list is taken element by element, with 3 turned into "3" and the blank entry kept.
  // Comma-separated text is split, trimmed and cleared of blank pieces instead. A "categories"
  // value that is not a list is passed over in favour of "category".
  const std::pair<Json, QStringList> cases[] = {
      {Json::parse(R"({"categories": [3, "Fruit", ""], "category": "Veg"})"), {"3", "Fruit", ""}},
      {Json::parse(R"({"category": "Fruit, , Veg "})"), {"Fruit", "Veg"}},
      {Json::parse(R"({"categories": "Fruit", "category": "Veg"})"), {"Veg"}},
      {Json::parse(R"({"category": "   "})"), {}},
      {Json::object(), {}},
  };
  for (const auto& [json, expected] : cases) EXPECT_EQ(SellerProductItem::fromJson(json).categories, expected) << json.dump();
}

TEST(SellerProductReading, AliasesArePreferredInTheirOrder) {
  struct Case {
    const char* rule;
    Json json;
    // Each rule concerns different fields, so a case carries its own predicate in place of an
    // expected record.
    std::function<bool(const SellerProductItem&)> holds;
  };
  // Many rows send both spellings with different values, so reading the wrong key first changes
  // the result. The weight row also has an unreadable step, which becomes none and not 0, and
  // prepMinutes 12.5 rounds to 13.
  const Case cases[] = {
      {"availableToday false wins over is_active true", {{"availableToday", false}, {"is_active", true}},
       [](const auto& p) { return !p.availableToday; }},
      {"is_active counts when availableToday is absent", {{"is_active", true}},
       [](const auto& p) { return p.availableToday; }},
      {"a text true is not true", {{"availableToday", "true"}}, [](const auto& p) { return !p.availableToday; }},
      {"either weight key makes a weight product", {{"is_weight", false}, {"isWeight", true}},
       [](const auto& p) { return p.isWeight; }},
      {"the snake_case weight unit comes first", {{"weight_unit", "g"}, {"weightUnit", "kg"}},
       [](const auto& p) { return p.weightUnit == "g"; }},
      {"no weight unit is kg", Json::object(), [](const auto& p) { return p.weightUnit == "kg"; }},
      {"snake_case weights first", {{"min_weight", "0.25"}, {"minWeight", 1}, {"maxWeight", 3}, {"weight_step", "x"}},
       [](const auto& p) { return p.minWeight == 0.25 && p.maxWeight == 3.0 && p.weightStep == std::nullopt; }},
      {"camelCase first for the others",
       {{"stock", 4}, {"stock_quantity", 9}, {"alert_threshold", "2"}, {"prepMinutes", 12.5}, {"order_items_count", 7}},
       [](const auto& p) { return p.stock == 4 && p.alertThreshold == 2 && p.prepMinutes == 13 && p.orders == 7; }},
      {"a section falls back to the kitchen, trimmed", {{"kitchen", " Grill "}},
       [](const auto& p) { return p.section == "Grill"; }},
      {"a deposit only from true", {{"requires_deposit", 1}, {"deposit_amount", "20"}},
       [](const auto& p) { return !p.requiresDeposit && p.depositAmount == 20.0; }},
      {"the update time in its text form", {{"updated_at", 1714550400}},
       [](const auto& p) { return p.updatedAt == "1714550400"; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(SellerProductItem::fromJson(c.json))) << c.rule;
}

TEST(SellerProductReading, ImagesAreTrimmedAddressesFromTextsListsAndObjects) {
  using seller_json::parseImages;
  EXPECT_EQ(parseImages(" https://cdn/a.jpg "), QStringList{"https://cdn/a.jpg"});
  EXPECT_EQ(parseImages("  "), QStringList{});
  // Inside a list a number becomes text, so 5 is kept as "5", while blank and null entries vanish.
  EXPECT_EQ(parseImages(Json::parse(R"(["a.jpg", {"url": "b.jpg"}, {"path": " "}, null, 5])")),
            (QStringList{"a.jpg", "b.jpg", "5"}));
  // Only a null or absent "url" lets "image" be read. The blank url in the second object hides
  // c.jpg, so that object adds nothing, and the first has no address key at all.
  EXPECT_EQ(parseImages(Json::parse(R"([{"name": "x"}, {"url": " ", "image": "c.jpg"}, {"url": null, "image": " d.jpg "}])")),
            QStringList{"d.jpg"});
  // A number or an object is accepted only as a list element; on its own it gives no images.
  for (const Json& other : {Json(), Json(5), Json(true), Json{{"url", "a.jpg"}}}) {
    EXPECT_TRUE(parseImages(other).isEmpty()) << other.dump();
  }
  EXPECT_EQ(SellerProductItem::fromJson({{"image_url", "x.jpg"}, {"imageUrl", "y.jpg"}}).images, QStringList{"x.jpg"});
}

TEST(SellerProductReading, OptionGroupsCountOnlyObjectsAndDropNamelessOrEmptyGroups) {
  using seller_json::parseOptionGroups;
  struct Case {
    const char* rule;
    Json value;
    std::vector<QString> ids;  // the groups kept, in order
  };
  // Generated ids count the objects seen so far, not list positions or kept groups. In the second
  // case Size takes 1, the text "x" takes none, the blank-named group uses up 2 and is dropped,
  // and Sugar becomes group_3. Renumbering after the drop would change the ids of later groups.
  const Case cases[] = {
      {"a text between objects is skipped and not counted",
       Json::parse(R"([{"name": "Size", "values": [{"label": "L"}]}, "x", {"name": "Milk", "values": [{"label": "Oat"}]}])"),
       {"group_1", "group_2"}},
      {"a blank name drops the group after its number is taken",
       Json::parse(R"([{"name": "Size", "values": [{"label": "L"}]}, "x", {"name": " ", "values": [{"label": "S"}]},)"
                   R"( {"name": "Sugar", "values": [{"label": "None"}]}])"),
       {"group_1", "group_3"}},
      {"a group without values, or only blank labels, is dropped",
       Json::parse(R"([{"id": "a", "name": "Size", "values": []}, {"id": "b", "name": "Milk", "values": [{"label": " "}]},)"
                   R"( {"id": "c", "name": "Ice"}, {"id": "d", "name": "Cup", "values": [{"label": "Paper"}]}])"),
       {"d"}},
      {"a given id stays", Json::parse(R"([null, {"id": 7, "name": "Size", "values": [{"label": "L"}]}])"), {"7"}},
      {"anything but a list gives none", Json{{"name", "Size"}, {"values", Json::array({{{"label", "L"}}})}}, {}},
      {"null gives none", Json(), {}},
  };
  for (const Case& c : cases) {
    // Only the ids are compared, which shows both which groups survived and how they were
    // numbered.
    std::vector<QString> ids;
    for (const ProductOptionGroup& group : parseOptionGroups(c.value)) ids.push_back(group.id);
    EXPECT_EQ(ids, c.ids) << c.rule;
  }
}

TEST(SellerProductReading, OptionGroupsComeFromTheCamelCaseKeyFirst) {
  const auto product = SellerProductItem::fromJson(Json::parse(
      R"({"optionGroups": [{"name": "Size", "pricingMode": "absolute", "values": [{"id": "v", "label": "L", "priceDelta": "5"}]}],)"
      R"( "option_groups": [{"name": "Other", "values": [{"label": "X"}]}]})"));
  // The size is asserted before indexing, and a size of 1 also shows that the two keys are not
  // merged.
  ASSERT_EQ(product.optionGroups.size(), 1u);
  EXPECT_EQ(product.optionGroups[0].name, "Size");
  EXPECT_EQ(product.optionGroups[0].pricingMode, "absolute");
  ASSERT_EQ(product.optionGroups[0].values.size(), 1u);
  EXPECT_EQ(product.optionGroups[0].values[0].priceDelta, 5.0);
  EXPECT_EQ(SellerProductItem::fromJson(Json::parse(R"({"option_groups": [{"name": "Other", "values": [{"label": "X"}]}]})"))
                .optionGroups.size(),
            1u);
}

TEST(SellerProductReading, AnythingButAnObjectReadsAsAProductOfDefaults) {
  const SellerProductItem empty = SellerProductItem::fromJson(Json::array({1}));
  EXPECT_EQ(empty, SellerProductItem{});
  // The equality above would hold whatever the defaults were, so the unit and the missing weight
  // are pinned separately.
  EXPECT_EQ(empty.weightUnit, "kg");
  EXPECT_EQ(empty.minWeight, std::nullopt);
}

TEST(SellerProductReading, DuplicateGroupsAndStockMovements) {
  const auto group = SellerDuplicateProductGroup::fromJson(Json::parse(
      R"({"displayName": "Ful", "normalizedName": "ful", "products": [{"id": 1, "name": "Ful"}, "x"]})"));
  EXPECT_EQ(group.displayName, "Ful");
  // The text "x" is not skipped but becomes a product of defaults, so the size matches the source
  // list.
  ASSERT_EQ(group.products.size(), 2u);
  EXPECT_EQ(group.products[0].id, "1");
  EXPECT_EQ(group.products[1], SellerProductItem{});
  EXPECT_TRUE(SellerDuplicateProductGroup::fromJson({{"products", "none"}}).products.empty());

  // Quantities are whole numbers here, so 10.5 before the movement is stored as 11. The id in the
  // input has no counterpart in the record.
  EXPECT_EQ(SellerStockHistoryItem::fromJson(Json::parse(
                R"({"id": 9, "product": "Milk", "action_key": "order", "direction": "out", "quantity": "2",
                    "before_quantity": 10.5, "after_quantity": 8, "note": "K-90"})")),
            (SellerStockHistoryItem{"Milk", "order", "out", 2, 11, 8, "K-90"}));
}

}  // namespace
}  // namespace kivo
