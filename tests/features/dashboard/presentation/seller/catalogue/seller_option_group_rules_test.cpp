/*
 * Pins down how a seller's option groups are edited, saved and copied. The rule functions take
 * groups by value or const reference and hand back new ones, so the tests chain calls and compare
 * results without any widget or event loop. Edits accept half-finished input and leave the tidying
 * to normalize: withMaxText lets a maximum of 9 stand over three values, while normalize lowers 10
 * to 3. The variant passed to many of the calls decides whether sku and template links survive,
 * and cloneForApply makes links that point back to what was copied.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using namespace seller_options;
// The two variants differ here in what they keep: the form holds on to sku and template links, the
// template editor clears them.
constexpr auto kForm = SellerOptionEditorVariant::productForm;
constexpr auto kTemplate = SellerOptionEditorVariant::templateEditor;

// Leaves sku and the template link unset; a test about links fills them in afterwards.
ProductOptionValue ruleValue(const char* id, const char* label, bool isDefault = false) {
  ProductOptionValue value;
  value.id = QString::fromUtf8(id);
  value.label = QString::fromUtf8(label);
  value.isDefault = isDefault;
  return value;
}

// Each group gets the id "g", so tests that check ids overwrite or clear it first. The range is
// stored as given, even when it is negative or impossible, because correcting it is the job of the
// functions under test.
ProductOptionGroup ruleGroup(const char* name, const char* selection, std::int64_t min, std::int64_t max,
                               std::vector<ProductOptionValue> values, bool required = false) {
  ProductOptionGroup group;
  group.id = QStringLiteral("g");
  group.name = QString::fromUtf8(name);
  group.selectionType = QString::fromUtf8(selection);
  group.minSelect = min;
  group.maxSelect = max;
  group.required = required;
  group.values = std::move(values);
  return group;
}

TEST(SellerOptionNormalisation, SavesTheRangesAndDefaultsTheRulesGive) {
  struct Case {
    const char* name;
    ProductOptionGroup group;
    std::int64_t min;
    std::int64_t max;
    std::vector<bool> defaults;
  };
  // A maximum of 0 stands for no limit and is saved as the number of labelled values: four values
  // with one blank give 3. A maximum above that number is lowered to it, and a smaller one is
  // kept. The minimum is raised to 0, or to 1 when the group is required.
  const std::vector<Case> cases{
      {"required with min 0 saves min 1", ruleGroup("Size", "single", 0, 1, {ruleValue("a", "A")}, true), 1, 1, {false}},
      {"optional with min -2 saves min 0", ruleGroup("Size", "single", -2, 1, {ruleValue("a", "A")}), 0, 1, {false}},
      {"multiple with max 0, three labels and one blank saves max 3",
       ruleGroup("Extras", "multiple", 0, 0, {ruleValue("a", "A"), ruleValue("b", "B"), ruleValue("c", " "), ruleValue("d", "D")}),
       0, 3, {false, false, false}},
      {"multiple with max 10 and 3 values saves max 3",
       ruleGroup("Extras", "multiple", 1, 10, {ruleValue("a", "A"), ruleValue("b", "B"), ruleValue("c", "C")}), 1, 3,
       {false, false, false}},
      {"multiple with max 2 keeps 2",
       ruleGroup("Extras", "multiple", 1, 2, {ruleValue("a", "A"), ruleValue("b", "B"), ruleValue("c", "C")}), 1, 2,
       {false, false, false}},
      {"a single group with two defaults keeps the first",
       ruleGroup("Size", "single", 0, 1, {ruleValue("a", "A"), ruleValue("b", "B", true), ruleValue("c", "C", true)}), 0, 1,
       {false, true, false}},
      {"a multiple group keeps both defaults",
       ruleGroup("Extras", "multiple", 0, 3, {ruleValue("a", "A"), ruleValue("b", "B", true), ruleValue("c", "C", true)}), 0, 3,
       {false, true, true}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<ProductOptionGroup> saved = normalize({test.group}, kForm);
    // Must stop the case here, since the lines below index the first group.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].minSelect, test.min);
    EXPECT_EQ(saved[0].maxSelect, test.max);
    // Comparing whole vectors also checks how many values survived, so a blank value that was kept
    // would fail here even with its default flag off.
    std::vector<bool> defaults;
    for (const ProductOptionValue& value : saved[0].values) defaults.push_back(value.isDefault);
    EXPECT_EQ(defaults, test.defaults);
  }
}

TEST(SellerOptionNormalisation, DropsBlankGroupsNumbersBlankIdsAndKeepsLinksOnlyInTheForm) {
  ProductOptionGroup spaces = ruleGroup("   ", "single", 0, 1, {ruleValue("a", "A")});
  ProductOptionGroup unlabelled = ruleGroup("Blank", "single", 0, 1, {ruleValue("a", " ")});
  ProductOptionValue linked = ruleValue("", " Cheese ");
  linked.sku = QStringLiteral("CH-1");
  linked.templateValueId = QStringLiteral("tv");
  ProductOptionGroup kept = ruleGroup(" Extras ", "multiple", 0, 0, {ruleValue("x", " "), ruleValue("y", "Y"), linked});
  // An empty id makes normalize supply one; a group that already has an id would not show the
  // numbering.
  kept.id.clear();
  kept.templateId = QStringLiteral("t1");
  // Three groups that get dropped stand before the kept one: a blank name, no labelled value, and
  // an empty name without values. The kept group is therefore fourth in the list.
  const std::vector<ProductOptionGroup> groups{spaces, unlabelled, ruleGroup("", "single", 0, 1, {}), kept};
  const std::vector<ProductOptionGroup> form = normalize(groups, kForm);
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].id, "group_4");  // its place in the editing list, blank groups included
  EXPECT_EQ(form[0].name, "Extras");
  ASSERT_EQ(form[0].values.size(), 2u);
  // Values are numbered differently from groups: the blank first value is not counted, so the
  // third value in the editor becomes value_2, whereas the group's number does count dropped
  // groups.
  EXPECT_EQ(form[0].values[1].id, "value_2");
  EXPECT_EQ(form[0].values[1].label, "Cheese");
  EXPECT_EQ(form[0].values[1].sku, "CH-1");
  EXPECT_EQ(form[0].templateId, "t1");
  // The same input goes through the other variant, so any difference in the result comes from the
  // variant alone.
  const std::vector<ProductOptionGroup> tpl = normalize(groups, kTemplate);
  ASSERT_EQ(tpl.size(), 1u);
  EXPECT_FALSE(tpl[0].templateId.has_value());
  EXPECT_FALSE(tpl[0].values[1].sku.has_value());
  EXPECT_FALSE(tpl[0].values[1].templateValueId.has_value());
  EXPECT_TRUE(normalize({spaces, unlabelled}, kForm).empty());
}

TEST(SellerOptionNormalisation, AnImpossibleMinimumIsNamed) {
  // The minimum of 3 is above both the maximum of 2 and the two labelled values, as the empty
  // label does not count. The valid Size group stands first in the call to show that the search
  // goes on past it, and the reported name comes back trimmed.
  const ProductOptionGroup impossible =
      ruleGroup(" Toppings ", "multiple", 3, 2, {ruleValue("a", "A"), ruleValue("b", "B"), ruleValue("c", "")});
  EXPECT_EQ(groupWithImpossibleMinimum({ruleGroup("Size", "single", 0, 1, {ruleValue("a", "A")}), impossible}), "Toppings");
  // Without a maximum the minimum is not checked; nor in a group that normalisation drops.
  ProductOptionGroup unlimited = impossible;
  unlimited.maxSelect = 0;
  ProductOptionGroup nameless = impossible;
  nameless.name = QStringLiteral(" ");
  EXPECT_FALSE(groupWithImpossibleMinimum({unlimited, nameless}).has_value());
  // The required floor counts: a required group needs one labelled value.
  ProductOptionGroup requiredOfNone = ruleGroup("Sauce", "multiple", 0, 1, {ruleValue("a", "A")}, true);
  // The minimum of 0 is raised to 1 and compared with one labelled value; 1 does not exceed 1, so
  // nothing is reported.
  EXPECT_FALSE(groupWithImpossibleMinimum({requiredOfNone}).has_value());
  // The second argument picks the language: false gives English, true Arabic. The name is inserted
  // unchanged in both.
  EXPECT_EQ(impossibleMinimumMessage(QStringLiteral("Toppings"), false),
            "Option group \"Toppings\": the minimum selections exceed its values.");
  EXPECT_EQ(impossibleMinimumMessage(QStringLiteral("Toppings"), true),
            QStringLiteral("مجموعة الخيارات \"Toppings\": الحد الأدنى للاختيارات أكبر من عدد القيم."));
}

TEST(SellerOptionChangeRules, EachControlChangesTheGroupAsTabled) {
  const ProductOptionGroup single = ruleGroup("Size", "single", 0, 1, {ruleValue("a", "A"), ruleValue("b", "B")});
  ProductOptionGroup absolute = single;
  absolute.pricingMode = QStringLiteral("absolute");
  ProductOptionGroup multiple = ruleGroup("Extras", "multiple", 0, 2, {ruleValue("a", "A"), ruleValue("b", "B"), ruleValue("c", "C")});
  ProductOptionGroup requiredMultiple = multiple;
  requiredMultiple.required = true;
  struct Case {
    const char* name;
    // Holding the change as a function delays it until the loop runs it under its own trace, so a
    // failure is reported with the case name.
    std::function<ProductOptionGroup()> change;
    const char* selection;
    std::int64_t min;
    std::int64_t max;
  };
  // Edits do not clamp the range the way saving does. Adding a value leaves the maximum alone, and
  // deleting lowers it only when too few values remain: from three values with maximum 2, the
  // first deletion leaves two and keeps 2, the second leaves one and gives 1. Turning required off
  // does not undo the minimum it raised. Absolute pricing forces single selection, whichever of
  // the two is changed last.
  const std::vector<Case> cases{
      {"multiple on an absolute group stays single", [&] { return withSelectionType(absolute, "multiple", kForm); }, "single", 0, 1},
      {"replace base price makes a required multiple group single with min 1",
       [&] { return withPricingMode(requiredMultiple, "absolute", kForm); }, "single", 1, 1},
      {"a single group switched to multiple keeps max 1", [&] { return withSelectionType(single, "multiple", kForm); }, "multiple", 0, 1},
      {"required on raises min 0 to 1", [&] { return withRequired(single, true, kForm); }, "single", 1, 1},
      {"required on and off again keeps min 1", [&] { return withRequired(withRequired(single, true, kForm), false, kForm); }, "single", 1, 1},
      {"adding a value keeps max 2", [&] { return withValueAdded(multiple, kForm); }, "multiple", 0, 2},
      {"deleting one of three keeps max 2", [&] { return withValueRemoved(multiple, 0, kForm); }, "multiple", 0, 2},
      {"deleting another makes it 1", [&] { return withValueRemoved(withValueRemoved(multiple, 0, kForm), 0, kForm); }, "multiple", 0, 1},
      {"min text that is no number gives 0, unclamped", [&] { return withMinText(multiple, " x ", kForm); }, "multiple", 0, 2},
      {"max text is read trimmed", [&] { return withMaxText(multiple, " 9 ", kForm); }, "multiple", 0, 9},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const ProductOptionGroup changed = test.change();
    EXPECT_EQ(changed.selectionType, test.selection);
    EXPECT_EQ(changed.minSelect, test.min);
    EXPECT_EQ(changed.maxSelect, test.max);
    // ruleGroup does not set the display style, so this must hold whatever the change did to the
    // selection type.
    EXPECT_EQ(changed.displayStyle, "chips");
  }
  // The inner call runs first. Text that is no number gives a price of 0 for value 0, and a
  // negative price is accepted for value 1.
  const ProductOptionGroup priced = withValuePriceText(withValuePriceText(single, 0, "abc", kForm), 1, "-5.5", kForm);
  EXPECT_EQ(priced.values[0].priceDelta, 0.0);
  EXPECT_EQ(priced.values[1].priceDelta, -5.5);
  // Setting the second default clears the first because the group is single. Switching that one
  // off afterwards is allowed and leaves the value without a default flag.
  const ProductOptionGroup defaulted = withValueDefault(withValueDefault(single, 0, true, kForm), 1, true, kForm);
  EXPECT_FALSE(defaulted.values[0].isDefault);  // a single group keeps one default
  EXPECT_TRUE(defaulted.values[1].isDefault);
  EXPECT_FALSE(withValueDefault(defaulted, 1, false, kForm).values[1].isDefault);
}

TEST(SellerOptionChangeRules, TheTemplateEditorDropsLinksOnEveryEdit) {
  ProductOptionGroup linked = ruleGroup("Size", "single", 0, 1, {ruleValue("a", "A")});
  linked.templateId = QStringLiteral("t");
  linked.templateGroupId = QStringLiteral("tg");
  linked.values[0].sku = QStringLiteral("S-1");
  linked.values[0].templateValueId = QStringLiteral("tv");
  // A change of name alone is enough to show the difference: the form carries the links through,
  // the template editor strips them from the group and its values.
  const ProductOptionGroup form = withName(linked, QStringLiteral("Size "), kForm);
  EXPECT_EQ(form.name, "Size ");  // exactly as typed
  EXPECT_EQ(form.templateGroupId, "tg");
  EXPECT_EQ(form.values[0].sku, "S-1");
  const ProductOptionGroup tpl = withName(linked, QStringLiteral("Size"), kTemplate);
  // Each operand is an optional tested for presence, so a single surviving link fails the check.
  EXPECT_FALSE(tpl.templateId || tpl.templateGroupId || tpl.values[0].sku || tpl.values[0].templateValueId);
  // An unset optional never equals a QString, so this also proves that the form gives a new value
  // a sku that is present, unlike the template editor.
  EXPECT_EQ(newValue(linked, kForm).sku, QString());
  EXPECT_FALSE(newValue(linked, kTemplate).sku.has_value());
}

TEST(SellerOptionIds, NewIdsStartAtTheCountAndStayUnique) {
  std::vector<ProductOptionGroup> groups;
  // newGroup looks at the list before the new group joins it: zero groups give number 1, one group
  // gives number 2.
  groups.push_back(newGroup(groups));
  groups.push_back(newGroup(groups));
  EXPECT_EQ(groups[0].id, "group_1");
  EXPECT_EQ(groups[1].id, "group_2");
  EXPECT_EQ(groups[1].maxSelect, 1);
  EXPECT_EQ(groups[1].selectionType, "single");
  groups.erase(groups.begin());  // "group_1" removed
  // One group is left, so counting starts at 2; "group_2" is still in use and the number moves on
  // to 3. Using the count alone would produce a duplicate id.
  EXPECT_EQ(newGroup(groups).id, "group_3");
  ProductOptionGroup values = ruleGroup("Size", "single", 0, 1, {ruleValue("value_2", "B")});
  EXPECT_EQ(newValue(values, kForm).id, "value_3");
  EXPECT_EQ(newValue(ruleGroup("Size", "single", 0, 1, {}), kForm).id, "value_1");
}

TEST(SellerOptionClone, OneStampNamesEveryGroupAndValue) {
  ProductOptionGroup first = ruleGroup("Size", "single", 1, 1, {ruleValue("s", "S", true)}, true);
  first.id = QStringLiteral("size");
  first.templateId = QStringLiteral("7");
  ProductOptionGroup second = ruleGroup("Extras", "multiple", 0, 3, {ruleValue("a", "A"), ruleValue("b", "B"), ruleValue("c", "C")});
  second.id = QStringLiteral("extras");
  second.templateGroupId = QStringLiteral("origin");
  second.values[2].templateValueId = QStringLiteral("tv-c");
  second.values[1].sku = QStringLiteral("dropped");
  // The stamp is passed in, so the ids can be predicted exactly. Group and value numbers are their
  // one-based positions, which keeps ids distinct within one call.
  const std::vector<ProductOptionGroup> clones = cloneForApply({first, second}, 1700000000123456);
  ASSERT_EQ(clones.size(), 2u);
  EXPECT_EQ(clones[0].id, "tpl_1700000000123456_g_1");
  EXPECT_EQ(clones[1].id, "tpl_1700000000123456_g_2");
  EXPECT_EQ(clones[1].values[2].id, "tpl_1700000000123456_g_2_v_3");
  EXPECT_EQ(clones[0].templateGroupId, "size");  // its own id without a template group id
  EXPECT_EQ(clones[1].templateGroupId, "origin");
  EXPECT_EQ(clones[0].templateId, "7");
  // A value without a template link gets its own old id as the link, while an existing link is
  // kept, so a copy of a copy still points to the first origin.
  EXPECT_EQ(clones[1].values[0].templateValueId, "a");
  EXPECT_EQ(clones[1].values[2].templateValueId, "tv-c");
  EXPECT_FALSE(clones[1].values[1].sku.has_value());
  EXPECT_TRUE(clones[0].required);
  EXPECT_EQ(clones[1].maxSelect, 3);
}

TEST(SellerOptionValueCards, WidthFollowsTheColumns) {
  // The widths fit a gap of 8 between cards: (1280 - 24) / 4 = 314, (960 - 16) / 3 = 314.67 and
  // (640 - 8) / 2 = 316. One pixel below 640 a single card takes the full width.
  EXPECT_DOUBLE_EQ(valueCardWidth(1280), 314);
  EXPECT_NEAR(valueCardWidth(960), 314.67, 0.005);
  EXPECT_DOUBLE_EQ(valueCardWidth(640), 316);
  EXPECT_DOUBLE_EQ(valueCardWidth(639), 639);
}

}  // namespace
}  // namespace kivo
