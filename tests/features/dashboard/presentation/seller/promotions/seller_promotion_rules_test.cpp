/*
 * Pins down the rules behind the seller's promotion screen as plain function calls on values, with
 * no widget or network involved. A PromotionForm is the centre: it is filled from a list item,
 * completed from the stored payload, changed by templates and target switches, and then either
 * checked into a SellerPromotionInput or turned into preview pills. Most tables start from an
 * accepted or freshly filled form and change a few fields, so a failure points at one rule.
 * Expected moments are built in local time, and the cases that start from UTC hold only where the
 * local zone is two hours ahead of UTC on 1 March 2025.
 */
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_rules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace seller;

// Type, value and target are the parts under test, so they are parameters read as UTF-8; the rest
// is fixed. Each item gets the id 601, so a test that tells items apart by id must overwrite it.
SellerPromotionItem promotion(const char* type, const char* value, const char* target = "", bool active = true) {
  SellerPromotionItem item;
  item.id = QStringLiteral("601");
  item.name = QStringLiteral("Weekend");
  item.type = QString::fromUtf8(type);
  item.value = QString::fromUtf8(value);
  item.target = QString::fromUtf8(target);
  item.active = active;
  item.starts = QStringLiteral("2025-03-01 10:00");
  item.ends = QStringLiteral("2025-03-05 22:00");
  return item;
}

// Id and name are taken as plain text and the categories are moved in. A price of 0 is allowed
// here and matters: the submission test uses it for a product that the price comparison must
// ignore.
SellerProductItem product(const char* id, const char* name, double price, QStringList categories = {}) {
  SellerProductItem item;
  item.id = QString::fromLatin1(id);
  item.name = QString::fromUtf8(name);
  item.price = price;
  item.categories = std::move(categories);
  return item;
}

// Uses the machine's zone, as the date reader does for texts without an offset, so both sides
// agree wherever the test runs unless a text names its own offset.
QDateTime local(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// The same type text must be recognised by the label and by the filter, although stored types
// differ in case and surrounding blanks. A blank type reads as not available, while an unknown one
// is shown as it came, in both languages.
TEST(PromotionList, TypesAreComparedTrimmedInLowerCaseAndLabelledInBothLanguages) {
  struct Case {
    const char* type;
    const char* english;
    const char* arabic;
  };
  for (const Case& c : {Case{" Happy Hour ", "Happy hour", "ساعة سعيدة"}, Case{"DISCOUNT", "Discount", "خصم"},
                        Case{"bundle", "Bundle", "باقة"}, Case{"", "N/A", "غير متاح"}, Case{"  ", "N/A", "غير متاح"},
                        Case{"Seasonal", "Seasonal", "Seasonal"}}) {
    EXPECT_EQ(promotionTypeLabel(QString::fromUtf8(c.type), false), QString::fromUtf8(c.english)) << c.type;
    EXPECT_EQ(promotionTypeLabel(QString::fromUtf8(c.type), true), QString::fromUtf8(c.arabic)) << c.type;
  }
  // Both status values appear for the happy hours, and the first one has stray blanks and
  // capitals, so a filter comparing raw text would lose item "a". Ids are replaced afterwards
  // because the helper gives the same one to each item.
  std::vector<SellerPromotionItem> page{promotion(" Happy Hour ", "10%"), promotion("Discount", "5%", "", false),
                                        promotion("bundle", "x"), promotion("Happy hour", "1%", "", false)};
  page[0].id = "a";
  page[1].id = "b";
  page[2].id = "c";
  page[3].id = "d";
  const auto ids = [](const std::vector<SellerPromotionItem>& list) {
    QStringList out;
    for (const auto& item : list) out << item.id;
    return out;
  };
  // The type to filter by is passed in its lower-case form. Status and type must both match: of
  // the two happy hours "a" is active and "d" is not, so the active filter on the next line keeps
  // only "a".
  EXPECT_EQ(ids(filteredPromotions(page, PromoStatusFilter::all, "happy hour")), (QStringList{"a", "d"}));
  EXPECT_EQ(ids(filteredPromotions(page, PromoStatusFilter::active, "happy hour")), (QStringList{"a"}));
  // The type "all" lets any type through, leaving the status alone to decide: "b" is a discount
  // and "d" a happy hour, and both are inactive.
  EXPECT_EQ(ids(filteredPromotions(page, PromoStatusFilter::inactive, "all")), (QStringList{"b", "d"}));
  // The only discount, "b", is inactive, so combining both filters gives an empty list and not a
  // fallback to the whole page.
  EXPECT_EQ(ids(filteredPromotions(page, PromoStatusFilter::active, "discount")), QStringList());
}

TEST(PromotionForm, ANewOfferStartsWithTheDefaults) {
  // No promotion means a new offer. The number fields are texts, and minimum order and uses start
  // as "0" and not blank, because the submission check refuses an empty one with "Invalid
  // number.".
  const PromotionForm form = promotionFormFor(std::nullopt);
  EXPECT_EQ(form.type, "Discount");
  EXPECT_EQ(shownPromotionTemplate(form), "discount");
  EXPECT_EQ(form.targetType, "Product");
  EXPECT_TRUE(form.selectedProducts.isEmpty());
  EXPECT_EQ(form.discountKind, "Percent");
  EXPECT_EQ(form.bundleQuantity, "2");
  EXPECT_EQ(form.secondDiscountPercent, "50");
  EXPECT_EQ(form.minOrder, "0");
  EXPECT_EQ(form.maxUses, "0");
  EXPECT_TRUE(form.autoApply);
  EXPECT_FALSE(form.stackable);
}

// A list item holds only display texts, so kind, number and target type must be read out of them.
// "Amount 25.5" gives the kind Amount and the number 25.5, while "10%" gives Percent and 10. The
// target text carries a count but no ids, so the selections themselves have to come from the
// payload later.
TEST(PromotionForm, AnEditedPromotionFillsTheFormFromWhatTheListKnows) {
  struct Case {
    const char* type;
    const char* value;
    const char* target;
    const char* formType;
    const char* kind;
    const char* discountValue;
    const char* targetType;
    const char* benefit;
  };
  // The edges: "amount" is recognised in any case, a value without a number leaves the discount
  // field empty, an empty type becomes Discount, and an unknown type such as "Seasonal" is kept. A
  // target text that names neither products nor categories means All.
  const Case cases[] = {
      {"discount", "Amount 25.5", "", "Discount", "Amount", "25.5", "All", ""},
      {"Discount", "10%", "Selected products (2)", "Discount", "Percent", "10", "Product", ""},
      {"", "", "Selected categories (3)", "Discount", "Percent", "", "Category", ""},
      {"happy hour", "AMOUNT off 5", "All products", "Happy hour", "Amount", "5", "All", ""},
      {"Seasonal", "x", "", "Seasonal", "Percent", "", "All", ""},
      // A bundle keeps its value as the benefit and targets products whatever its target says.
      {"bundle", " Free dessert ", "Selected categories (2)", "Bundle", "Percent", "", "Product", "Free dessert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The promotion is built inactive, so autoApply coming out false shows that it follows the
    // active flag and not the default of a new form, which is true.
    const PromotionForm form = promotionFormFor(promotion(c.type, c.value, c.target, false));
    EXPECT_EQ(form.name, "Weekend");
    EXPECT_FALSE(form.autoApply);
    EXPECT_EQ(form.type, QString::fromUtf8(c.formType));
    EXPECT_EQ(form.discountKind, QString::fromUtf8(c.kind));
    EXPECT_EQ(form.discountValue, QString::fromUtf8(c.discountValue));
    EXPECT_EQ(form.targetType, QString::fromUtf8(c.targetType));
    EXPECT_EQ(form.bundleBenefit, QString::fromUtf8(c.benefit));
    // The stored 24-hour text is rewritten for display, so the form shows "10:00 AM" where the
    // item says "10:00".
    EXPECT_EQ(form.starts, "2025-03-01 10:00 AM");
  }
  // The end of a happy hour is derived from its start and its own text is ignored: 11:30 PM plus
  // one hour is 12:30 AM on the next day, so the date must roll over too.
  SellerPromotionItem happy = promotion("Happy hour", "10%");
  happy.starts = QStringLiteral("2025-03-01 11:30 PM");
  happy.ends = QStringLiteral("ignored");
  EXPECT_EQ(promotionFormFor(happy).ends, "2025-03-02 12:30 AM");
  // A start that can't be read is kept as typed, only trimmed, so the seller still sees it. The
  // submission check later refuses it.
  SellerPromotionItem unreadable = promotion("Discount", "10%");
  unreadable.starts = QStringLiteral(" soon ");
  EXPECT_EQ(promotionFormFor(unreadable).starts, "soon");
}

// The payload arrives after the form is already open, so it may replace what the list item gave
// but must not overwrite a name typed in the meantime. Each case carries one payload and a check
// on the fields it should have changed.
TEST(PromotionForm, TheStoredPayloadHydratesEverythingButTheName) {
  struct Case {
    const char* name;
    Json payload;
    std::function<void(const PromotionForm&)> check;
  };
  const std::vector<Case> cases = {
      {"a whole discount shows without decimals", Json{{"discountValue", 15.0}},
       [](const PromotionForm& f) { EXPECT_EQ(f.discountValue, "15"); }},
      {"a fraction in full", Json{{"discountValue", 12.5}}, [](const PromotionForm& f) { EXPECT_EQ(f.discountValue, "12.5"); }},
      {"a text is no number: the typed value stays", Json{{"discountValue", "30"}},
       [](const PromotionForm& f) { EXPECT_EQ(f.discountValue, "7"); }},
      {"without autoApply the active flag counts", Json::object(), [](const PromotionForm& f) { EXPECT_TRUE(f.autoApply); }},
      {"autoApply counts only as true", Json{{"autoApply", "true"}, {"stackable", 1}}, [](const PromotionForm& f) {
         // Only the JSON value true counts. The text "true" and the number 1 both give false, and
         // a present but unsuitable autoApply does not fall back to the active flag, which is true
         // here.
         EXPECT_FALSE(f.autoApply);
         EXPECT_FALSE(f.stackable);
       }},
      {"numbers keep their kind", Json{{"minOrder", 50.0}, {"maxUses", 3}, {"comboPrice", 99}, {"secondDiscountPercent", 70.0}},
       [](const PromotionForm& f) {
         // These fields keep the number as JSON writes it, so 50.0 stays "50.0" and 3 stays "3".
         // The discount value is treated differently and loses a zero fraction: 15.0 is shown as
         // "15".
         EXPECT_EQ(f.minOrder, "50.0");
         EXPECT_EQ(f.maxUses, "3");
         EXPECT_EQ(f.comboPrice, "99");
         EXPECT_EQ(f.secondDiscountPercent, "70.0");
       }},
      {"quantities are cut to whole numbers", Json{{"bundle_quantity", 3.7}, {"buyQty", 4.2}, {"getQty", 2}},
       [](const PromotionForm& f) {
         // Quantities are cut and not rounded: 3.7 gives "3" and 4.2 gives "4". The first key is
         // spelled with an underscore, so that spelling has to be accepted as well.
         EXPECT_EQ(f.bundleQuantity, "3");
         EXPECT_EQ(f.buyQty, "4");
         EXPECT_EQ(f.getQty, "2");
       }},
      {"buy_x_get_y shows the Buy 2 Get 1 entry and keeps its kind", Json{{"dealKind", "buy_x_get_y"}, {"type", "bundle"}},
       [](const PromotionForm& f) {
         // Two stored kinds share one template entry. The form must keep "buy_x_get_y" itself,
         // because the submission treats it differently from "buy_2_get_1" and sends no quantities
         // for it.
         EXPECT_EQ(f.dealKind, "buy_x_get_y");
         EXPECT_EQ(f.type, "Bundle");
         EXPECT_EQ(shownPromotionTemplate(f), "buy_2_get_1");
       }},
      {"selections replace the edits, ids read as texts",
       Json{{"targetType", " category "}, {"selectedCategories", Json::array({" Drinks ", "", "Dairy"})},
            {"selectedProducts", Json::array({5, " 7 "})}},
       [](const PromotionForm& f) {
         // The target type is trimmed and given its capital letter. In the lists the number 5
         // becomes the text "5", " 7 " is trimmed and the empty entry is dropped, and the earlier
         // selection "99" is gone.
         EXPECT_EQ(f.targetType, "Category");
         EXPECT_EQ(f.selectedCategories, (QStringList{"Drinks", "Dairy"}));
         EXPECT_EQ(f.selectedProducts, (QStringList{"5", "7"}));
       }},
      {"the target follows the lists without an explicit one", Json{{"selectedProducts", Json::array({"9"})}},
       [](const PromotionForm& f) { EXPECT_EQ(f.targetType, "Product"); }},
      {"the kind from the payload, any case", Json{{"discountKind", " AMOUNT "}},
       [](const PromotionForm& f) { EXPECT_EQ(f.discountKind, "Amount"); }},
      {"an image from the payload when the promotion has none", Json{{"image_url", " /p/1.png "}},
       [](const PromotionForm& f) { EXPECT_EQ(f.imageUrl, "/p/1.png"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target text puts the form on Category first. That gives the case with only selected
    // products something to prove: the payload's list must move the form back to Product.
    PromotionForm form = promotionFormFor(promotion("Discount", "7%", "Selected categories (1)", true));
    form.name = QStringLiteral("typed meanwhile");
    // Set against the item's active flag on purpose. With an empty payload the form must turn true
    // again, which shows that hydration reads the flag anew instead of leaving the field alone.
    form.autoApply = false;
    form.selectedProducts = {QStringLiteral("99")};
    SellerPromotionDetails details;
    details.item = promotion("Discount", "7%", "Selected categories (1)", true);
    details.payload = c.payload;
    hydratePromotionForm(form, details);
    EXPECT_EQ(form.name, "typed meanwhile");
    c.check(form);
  }
  // A bundle takes its benefit only when the payload holds one.
  PromotionForm bundle = promotionFormFor(promotion("Bundle", "Free tea"));
  // The payload is left as constructed for the first call, so the benefit taken from the item's
  // value text, "Free tea", must survive. The second call has a benefit in the payload and
  // replaces it.
  SellerPromotionDetails details;
  details.item = promotion("Bundle", "Free tea");
  hydratePromotionForm(bundle, details);
  EXPECT_EQ(bundle.bundleBenefit, "Free tea");
  details.payload = Json{{"bundleBenefit", "Free cake"}};
  hydratePromotionForm(bundle, details);
  EXPECT_EQ(bundle.bundleBenefit, "Free cake");
  // An empty discount field falls back to the value text's number.
  PromotionForm blank = promotionFormFor(std::nullopt);
  // The form here is a new one with an empty discount field, so the 12 can only come from the
  // item's value text. The payload is reset as well, since the same details object still held the
  // bundle's benefit.
  details.item = promotion("Discount", "Amount 12");
  details.payload = Json::object();
  hydratePromotionForm(blank, details);
  EXPECT_EQ(blank.discountValue, "12");
}

// Templates are applied one after another to the same form, so each step also checks that the
// traces of the previous one are cleared. A name made of blanks counts as blank and is filled in
// the chosen language; any other name is left alone.
TEST(PromotionForm, TemplatesSetTheKindAndTypeAndNameOnlyABlankName) {
  PromotionForm form = promotionFormFor(std::nullopt);
  form.selectedCategories = {QStringLiteral("Drinks")};
  applyPromotionTemplate(form, "buy_2_get_1", false);
  EXPECT_EQ(form.name, "Buy 2 Get 1 Free");
  EXPECT_EQ(form.type, "Bundle");
  EXPECT_EQ(shownPromotionTemplate(form), "buy_2_get_1");
  form.name = QStringLiteral("  ");
  applyPromotionTemplate(form, "second_discount", true);
  EXPECT_EQ(form.name, "القطعة الثانية بخصم 50%");
  // The previous template had made this a bundle, so the type has to be set back and not merely
  // left at its default.
  EXPECT_EQ(form.type, "Discount");
  EXPECT_EQ(form.secondDiscountPercent, "50");
  form.name = QStringLiteral("Mine");
  // The field is assigned directly, without setPromotionTargetType and the clearing it does. The
  // combo template itself must therefore move the target to Product and empty the categories.
  form.targetType = QStringLiteral("Category");
  applyPromotionTemplate(form, "combo_bundle", false);
  EXPECT_EQ(form.name, "Mine");
  EXPECT_EQ(form.targetType, "Product");
  EXPECT_TRUE(form.selectedCategories.isEmpty());
  EXPECT_EQ(shownPromotionTemplate(form), "combo_bundle");
  // The start is set before the template so that the end can be derived from it. The kind must
  // also leave "combo_bundle" for "default", or the form would still be taken for a combo.
  form.starts = QStringLiteral("2025-03-01 11:30 PM");
  applyPromotionTemplate(form, "happy_hour", false);
  EXPECT_EQ(form.type, "Happy hour");
  EXPECT_EQ(form.dealKind, "default");
  EXPECT_EQ(form.ends, "2025-03-02 12:30 AM");
  EXPECT_EQ(shownPromotionTemplate(form), "happy_hour");
  // A bundle of the default kind matches no entry.
  form.type = QStringLiteral("Bundle");
  EXPECT_EQ(shownPromotionTemplate(form), std::nullopt);
  // Leaving "Product" empties the products; coming back keeps them empty.
  form.selectedProducts = {QStringLiteral("1")};
  setPromotionTargetType(form, "All");
  setPromotionTargetType(form, "Product");
  EXPECT_TRUE(form.selectedProducts.isEmpty());
}

// Texts without an offset are read as local time, and those with one are converted to it. 12:05 AM
// is five past midnight, and the Arabic marks work like AM and PM. Impossible or loosely written
// texts are refused, not repaired: 30 February does not roll into March, 13:30 PM is no time, and
// one-digit months or days are not accepted.
TEST(PromotionDates, OurReaderTakesTheFourFormsInOrderAndWritesTheDisplayAndServiceForms) {
  struct Case {
    const char* text;
    std::optional<QDateTime> moment;
  };
  const Case cases[] = {
      {"2025-03-01 14:30", local(2025, 3, 1, 14, 30)},
      {" 2025-03-01 02:30 PM ", local(2025, 3, 1, 14, 30)},
      {"2025-03-01 02:30 pm", local(2025, 3, 1, 14, 30)},
      {"2025-03-01 12:05 AM", local(2025, 3, 1, 0, 5)},
      {"2025-03-01 02:30 م", local(2025, 3, 1, 14, 30)},
      {"2025-03-01 02:30 ص", local(2025, 3, 1, 2, 30)},
      {"2025-03-01T12:30:00Z", local(2025, 3, 1, 14, 30)},  // Cairo is two hours ahead in March
      {"2025-03-01T14:30:00", local(2025, 3, 1, 14, 30)},
      {"2025-03-01 14:30:00", local(2025, 3, 1, 14, 30)},  // its blank made "T"
      {"2025-03-01 12:30:00+00:00", local(2025, 3, 1, 14, 30)},
      {"2025-03-01 13:30 PM", std::nullopt},
      {"2025-02-30 10:00", std::nullopt},
      {"2025-3-1 10:00", std::nullopt},
      {"tomorrow", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<QDateTime> parsed = tryParsePromotionDateTime(QString::fromUtf8(c.text));
    // Stops the test when only one side has a value. Without that, a text that should be refused
    // but was read would lead to dereferencing the empty expected moment below.
    ASSERT_EQ(parsed.has_value(), c.moment.has_value());
    if (parsed) {
      // Compares instants and not QDateTime objects, so it doesn't matter in which zone or time
      // specification the reader returns its result.
      EXPECT_EQ(parsed->toMSecsSinceEpoch(), c.moment->toMSecsSinceEpoch());
    }
  }
  EXPECT_EQ(formatPromotionDateTimeForDisplay(local(2025, 3, 1, 14, 30)), "2025-03-01 02:30 PM");
  EXPECT_EQ(formatPromotionDateTimeForDisplay(local(2025, 3, 1, 0, 5)), "2025-03-01 12:05 AM");
  // The service form carries no offset, so a moment in UTC must be turned into local time before
  // writing: 12:30 UTC becomes 14:30.
  EXPECT_EQ(formatPromotionDateTimeForApi(QDateTime(QDate(2025, 3, 1), QTime(12, 30), QTimeZone::utc())), "2025-03-01 14:30");
  EXPECT_EQ(normalizePromotionDateTimeForApi("2025-03-01 02:30 PM"), "2025-03-01 14:30");
  // Normalising does not validate. A text that can't be read passes through trimmed, so a caller
  // has to parse it first if it must be a real date.
  EXPECT_EQ(normalizePromotionDateTimeForApi(" later "), "later");
  const QDateTime now = local(2026, 1, 2, 3, 4);
  EXPECT_EQ(parsePromotionDateTimeOrNow("x", now), now);
}

// A form that passes every check: a 10 % discount on one product, from now for a day.
PromotionForm validForm() {
  // Begins two hours before kNow and ends 22 hours after it. Changing one field is then enough to
  // reach one particular check, and changing none gives an accepted form.
  PromotionForm form = promotionFormFor(std::nullopt);
  form.name = QStringLiteral("Weekend");
  form.discountValue = QStringLiteral("10");
  form.selectedProducts = {QStringLiteral("1")};
  form.starts = QStringLiteral("2025-03-01 10:00 AM");
  form.ends = QStringLiteral("2025-03-02 10:00 AM");
  return form;
}

// Handed to the checks as the current time, so the results don't depend on the clock of the
// machine. Noon lies between the start and the end of the valid form.
const QDateTime kNow = local(2025, 3, 1, 12, 0);

// The first failing check decides the one message that is returned, so the order of the checks is
// part of the contract. Cases meant for a later check keep the earlier fields valid.
TEST(PromotionSubmission, TheChecksRunInTheirOrderWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(PromotionForm&)> change;
    const char* message;  // none: accepted
  };
  const std::vector<Case> cases = {
      {"blank name before anything else",
       [](PromotionForm& f) {
         // Three fields are broken at once, and the name's message must win over those for the
         // start and the minimum order.
         f.name = "   ";
         f.starts.clear();
         f.minOrder.clear();
       },
       "Required."},
      {"no start", [](PromotionForm& f) { f.starts.clear(); }, "Please set a start time."},
      {"an unreadable start", [](PromotionForm& f) { f.starts = "soon"; }, "Please set a start time."},
      {"no end", [](PromotionForm& f) { f.ends = " "; }, "Please set an end time."},
      {"an end already past", [](PromotionForm& f) { f.ends = "2025-03-01 11:59"; }, "End time must be after the current time."},
      {"an end before the start",
       [](PromotionForm& f) {
         // Both times lie after kNow, so the check against the current time passes and only the
         // order of the two can fail.
         f.starts = "2025-03-03 10:00";
         f.ends = "2025-03-02 10:00";
       },
       "End time must be after start time."},
      {"a start in the past is fine", [](PromotionForm& f) { f.starts = "2024-01-01 10:00"; }, nullptr},
      {"a happy hour begun 30 minutes ago",
       [](PromotionForm& f) {
         // The end is empty but still accepted, since it is derived: 11:30 plus an hour is 12:30,
         // half an hour after kNow.
         f.type = "Happy hour";
         f.starts = "2025-03-01 11:30";
         f.ends.clear();
       },
       nullptr},
      {"a happy hour begun two hours ago",
       [](PromotionForm& f) {
         // The form's own end, the next morning, would pass. The derived one is 11:00, an hour
         // before kNow, which proves that the typed end is not consulted.
         f.type = "Happy hour";
         f.starts = "2025-03-01 10:00";
       },
       "Happy hour end time must be after the current time."},
      {"no discount value", [](PromotionForm& f) { f.discountValue = "abc"; }, "Invalid discount value."},
      {"a zero discount", [](PromotionForm& f) { f.discountValue = "0"; }, "Invalid discount value."},
      {"percent 100", [](PromotionForm& f) { f.discountValue = "100"; }, "Percent must be between 1 and 99."},
      {"percent 99.5", [](PromotionForm& f) { f.discountValue = "99.5"; }, nullptr},
      {"percent 0.5", [](PromotionForm& f) { f.discountValue = "0.5"; }, nullptr},
      {"second item above 100",
       [](PromotionForm& f) {
         // The second item may be reduced by up to 100 percent, while a plain percent discount
         // must stay below 100. The limit itself is accepted in the next case and 100.5 is
         // refused.
         f.dealKind = "second_discount";
         f.secondDiscountPercent = "100.5";
       },
       "Please enter a valid second item discount percent (between 1 and 100)."},
      {"second item 100 and no discount value",
       [](PromotionForm& f) {
         // The ordinary discount value is not needed for this kind, because the second item's
         // percent takes its place in the submission.
         f.dealKind = "second_discount";
         f.secondDiscountPercent = "100";
         f.discountValue.clear();
       },
       nullptr},
      {"an empty minimum order", [](PromotionForm& f) { f.minOrder.clear(); }, "Invalid number."},
      {"negative uses", [](PromotionForm& f) { f.maxUses = "-1"; }, "Invalid number."},
      {"fractional uses", [](PromotionForm& f) { f.maxUses = "1.5"; }, "Invalid number."},
      {"no product", [](PromotionForm& f) { f.selectedProducts.clear(); }, "Select at least one product."},
      {"a combo without products",
       [](PromotionForm& f) {
         // The target All would normally need no selection. A combo asks for products whatever the
         // target says, and with its own message.
         f.type = "Bundle";
         f.dealKind = "combo_bundle";
         f.targetType = "All";
         f.selectedProducts.clear();
       },
       "Please select at least one product for the deal."},
      {"a combo of one product and quantity 1",
       [](PromotionForm& f) {
         // One product makes this a quantity deal, so it needs at least two pieces. The price is
         // valid to keep the price check from answering instead.
         f.type = "Bundle";
         f.dealKind = "combo_bundle";
         f.bundleQuantity = "1";
         f.comboPrice = "50";
       },
       "Quantity bundle requires at least 2 items of the product."},
      {"a combo of two products: the quantity is not checked",
       [](PromotionForm& f) {
         f.type = "Bundle";
         f.dealKind = "combo_bundle";
         f.selectedProducts = {"1", "2"};
         f.bundleQuantity = "1";
         f.comboPrice = "50";
       },
       nullptr},
      {"a combo without price",
       [](PromotionForm& f) {
         // The single product passes because the quantity is still the default "2", so the check
         // reaches the price, where 0 is refused.
         f.type = "Bundle";
         f.dealKind = "combo_bundle";
         f.comboPrice = "0";
       },
       "Please enter a valid combo price."},
      {"a bundle of one product",
       [](PromotionForm& f) {
         // Unlike a combo, a bundle of the default kind can't be made of several pieces of one
         // product.
         f.type = "Bundle";
         f.dealKind = "default";
       },
       "A bundle offer needs at least two different products."},
      {"no category",
       [](PromotionForm& f) {
         f.targetType = "Category";
         f.selectedProducts.clear();
       },
       "Select at least one category."},
      {"an amount at the cheapest selected product",
       [](PromotionForm& f) {
         // Prices are 40, 25 and 0. The free product is skipped, otherwise the minimum would be 0
         // and no amount could pass. The lowest real price is 25, and 30 is not below it.
         f.discountKind = "Amount";
         f.discountValue = "30";
         f.selectedProducts = {"1", "2", "3"};
       },
       "Discount must be less than the product price (min: EGP 25)."},
      {"an amount below it", [](PromotionForm& f) {
         f.discountKind = "Amount";
         f.discountValue = "24.5";
         f.selectedProducts = {"1", "2", "3"};
       },
       nullptr},
      {"an amount against a category",
       [](PromotionForm& f) {
         // Only the drinks count: 40, 0 and 37.5, with the free one skipped, so the limit is 37.50
         // and an amount of 40 is refused. A price with a fraction is written with two decimals, a
         // whole one such as 25 with none.
         f.discountKind = "Amount";
         f.discountValue = "40";
         f.targetType = "Category";
         f.selectedProducts.clear();
         f.selectedCategories = {"Drinks"};
       },
       "Discount must be less than the product price (min: EGP 37.50)."},
      {"an amount against everything",
       [](PromotionForm& f) {
         // With the target All the whole product list is compared, so the cheapest one, at 25,
         // sets the limit even though nothing is selected.
         f.discountKind = "Amount";
         f.discountValue = "30";
         f.targetType = "All";
         f.selectedProducts.clear();
       },
       "Discount must be less than the product price (min: EGP 25)."},
  };
  // Product 3 costs nothing and is left out of the comparison.
  const std::vector<SellerProductItem> products{product("1", "Tea", 40, {"Drinks"}), product("2", "Cake", 25, {"Desserts"}),
                                                product("3", "Water", 0, {"Drinks"}), product("4", "Juice", 37.5, {"Drinks"})};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromotionForm form = validForm();
    c.change(form);
    const PromotionSubmission outcome = checkPromotionSubmission(form, products, kNow, false);
    if (c.message) {
      EXPECT_EQ(outcome.error, QString::fromUtf8(c.message));
      // Error and input exclude each other: a refused form never yields something that could be
      // sent, and an accepted one has no message.
      EXPECT_FALSE(outcome.input.has_value());
    } else {
      EXPECT_EQ(outcome.error, std::nullopt);
      EXPECT_TRUE(outcome.input.has_value());
    }
  }
  // Without loaded products the price check is skipped.
  PromotionForm form = validForm();
  // An amount of 3000 exceeds any price in the table above, yet it passes, because an empty
  // product list means there is nothing to compare with.
  form.discountKind = QStringLiteral("Amount");
  form.discountValue = QStringLiteral("3000");
  EXPECT_EQ(checkPromotionSubmission(form, {}, kNow, false).error, std::nullopt);
  // Arabic messages.
  form.name.clear();
  EXPECT_EQ(checkPromotionSubmission(form, {}, kNow, true).error, "مطلوب.");
  form = validForm();
  form.discountKind = QStringLiteral("Amount");
  form.discountValue = QStringLiteral("30");
  form.selectedProducts = {QStringLiteral("2")};
  EXPECT_EQ(checkPromotionSubmission(form, products, kNow, true).error, "الخصم لازم يكون أقل من سعر المنتج (أقل سعر: 25 جنيه).");
}

TEST(PromotionSubmission, TheBodyCarriesEachKeyOnlyWhereItsRuleSays) {
  // Runs one change through the check without products, which skips the price comparison. A
  // refused form is reported as a failure and replaced by an empty input, so the caller's
  // expectations can still be evaluated.
  const auto body = [](const std::function<void(PromotionForm&)>& change) {
    PromotionForm form = validForm();
    change(form);
    const PromotionSubmission outcome = checkPromotionSubmission(form, {}, kNow, false);
    EXPECT_EQ(outcome.error, std::nullopt);
    return outcome.input.value_or(SellerPromotionInput());
  };
  const SellerPromotionInput plain = body([](PromotionForm& f) {
    f.starts = "2025-03-01 02:30 PM";
    f.minOrder = "50";
    f.imageUrl = " /p/9.png ";
  });
  EXPECT_EQ(plain.starts, "2025-03-01 14:30");
  EXPECT_EQ(plain.ends, "2025-03-02 10:00");
  EXPECT_EQ(plain.discountKind, "Percent");
  EXPECT_EQ(plain.discountValue, 10.0);
  EXPECT_EQ(plain.minOrder, 50.0);
  EXPECT_EQ(plain.maxUses, 0);
  EXPECT_EQ(plain.imageUrl, "/p/9.png");
  EXPECT_EQ(plain.selectedProducts, QStringList{"1"});
  // These members are optional, and an unset one means that the key does not belong to this kind
  // of offer. A plain discount must leave all five unset and not send zeros.
  EXPECT_FALSE(plain.bundleTitle || plain.buyQty || plain.getQty || plain.comboPrice || plain.secondDiscountPercent);
  EXPECT_TRUE(plain.active);

  // The kind chosen in the form is overruled: the discount is sent as Percent, and its value is
  // the second item's 100 and not the 10 still in the discount field.
  const SellerPromotionInput second = body([](PromotionForm& f) {
    f.dealKind = "second_discount";
    f.discountKind = "Amount";
    f.secondDiscountPercent = "100";
  });
  EXPECT_EQ(second.discountKind, "Percent");
  EXPECT_EQ(second.discountValue, 100.0);
  EXPECT_EQ(second.secondDiscountPercent, 100.0);

  // An unreadable quantity falls back to the deal's own 2 and does not refuse the form. One
  // selected product is enough for this kind, and the promotion's name also serves as the bundle
  // title.
  const SellerPromotionInput buy = body([](PromotionForm& f) {
    f.type = "Bundle";
    f.dealKind = "buy_2_get_1";
    f.buyQty = "x";
    f.bundleBenefit = " Free ";
    f.discountValue = "10";
  });
  EXPECT_EQ(buy.buyQty, 2);
  EXPECT_EQ(buy.getQty, 1);
  EXPECT_EQ(buy.bundleTitle, "Weekend");
  EXPECT_EQ(buy.bundleBenefit, "Free");
  // A bundle sends no discount, whatever the hidden field holds.
  EXPECT_FALSE(buy.discountKind || buy.discountValue);

  // This kind comes from a stored payload. It is sent back unchanged and without quantities, so
  // saving does not turn it into "buy_2_get_1".
  const SellerPromotionInput read = body([](PromotionForm& f) {
    f.type = "Bundle";
    f.dealKind = "buy_x_get_y";
  });
  EXPECT_FALSE(read.buyQty || read.getQty);
  EXPECT_EQ(read.dealKind, "buy_x_get_y");

  const SellerPromotionInput combo = body([](PromotionForm& f) {
    f.type = "Bundle";
    f.dealKind = "combo_bundle";
    f.selectedProducts = {"1", "2"};
    f.bundleQuantity = "3";
    f.comboPrice = "120";
  });
  EXPECT_EQ(combo.comboPrice, 120.0);
  EXPECT_EQ(combo.bundleQuantity, 3);
  // An empty quantity is left out and not sent as 0. That is accepted only because two products
  // are selected; with one, the quantity is checked.
  EXPECT_EQ(body([](PromotionForm& f) {
              f.type = "Bundle";
              f.dealKind = "combo_bundle";
              f.selectedProducts = {"1", "2"};
              f.bundleQuantity = "";
              f.comboPrice = "120";
            }).bundleQuantity,
            std::nullopt);

  // The end in 2030 is ignored and replaced by the start plus one hour, written in the 24-hour
  // service form.
  const SellerPromotionInput happy = body([](PromotionForm& f) {
    f.type = "Happy hour";
    f.starts = "2025-03-01 11:30 AM";
    f.ends = "2030-01-01 10:00";
  });
  EXPECT_EQ(happy.ends, "2025-03-01 12:30");
  // Both lists hold an entry, since the target is set directly and nothing has cleared them. The
  // submission must drop them itself, or the offer would name targets while applying to
  // everything.
  const SellerPromotionInput everything = body([](PromotionForm& f) {
    f.targetType = "All";
    f.selectedCategories = {"Drinks"};
  });
  EXPECT_TRUE(everything.selectedProducts.isEmpty());
  EXPECT_TRUE(everything.selectedCategories.isEmpty());
}

TEST(PromotionTargets, SearchOrderAndCategoriesFollowTheirRules) {
  // Id 1 occurs twice with different names, to show which copy survives. Blanks around "Fruit" and
  // mixed letter cases in the names prepare the category and order checks below.
  std::vector<SellerProductItem> products{product("1", "tea", 10, {"Drinks"}), product("2", "Zebra cake", 20, {"Desserts"}),
                                          product("3", "Apple", 5, {" Fruit "}), product("1", "Tea (new)", 12, {"Drinks"})};
  products[1].description = QStringLiteral("Layered");
  products[2].section = QStringLiteral("Kitchen");
  const std::vector<SellerProductItem> unique = uniquePromotionProducts(products);
  ASSERT_EQ(unique.size(), 3u);
  EXPECT_EQ(unique[0].name, "Tea (new)");  // the later copy, in the earlier place
  // Joins the products' own categories with the given names, trims them and keeps "Drinks" once.
  // Sorting is case-sensitive, so "apples" follows "Fruit" and the other capitalised names.
  EXPECT_EQ(promotionCategoryNames(unique, {"Bakery", "Drinks", "apples"}), (QStringList{"Bakery", "Desserts", "Drinks", "Fruit", "apples"}));
  const auto names = [](const std::vector<SellerProductItem>& list) {
    QStringList out;
    for (const auto& item : list) out << item.name;
    return out;
  };
  // The search text is trimmed and compared without regard to case. This and the next two lines
  // find a product by its category, its description and its section, none of which appears in the
  // name found.
  EXPECT_EQ(names(filteredPromotionProducts(unique, " DRINKS ")), QStringList{"Tea (new)"});
  EXPECT_EQ(names(filteredPromotionProducts(unique, "layered")), QStringList{"Zebra cake"});
  EXPECT_EQ(names(filteredPromotionProducts(unique, "kitchen")), QStringList{"Apple"});
  EXPECT_TRUE(filteredPromotionProducts(unique, "nothing").empty());
  EXPECT_EQ(names(orderedPromotionProducts(unique, {})), (QStringList{"Apple", "Tea (new)", "Zebra cake"}));
  // Selected products come first, and within the selected and the remaining group the order goes
  // by name.
  EXPECT_EQ(names(orderedPromotionProducts(unique, {"2"})), (QStringList{"Zebra cake", "Apple", "Tea (new)"}));
  // The name order is case-sensitive, so "Zebra" stands before "apple"; an order that ignored case
  // would reverse them.
  EXPECT_EQ(names(orderedPromotionProducts({product("a", "apple", 1), product("b", "Zebra", 1)}, {})), (QStringList{"Zebra", "apple"}));
  EXPECT_EQ(filteredPromotionCategories({"Bakery", "Drinks", "Soft drinks"}, " DRINK"), (QStringList{"Drinks", "Soft drinks"}));
  // Toggling adds an id that is absent and removes one that is present: "a" becomes "a, b" and
  // then "b".
  QStringList selection{"a"};
  togglePromotionSelection(selection, "b");
  togglePromotionSelection(selection, "a");
  EXPECT_EQ(selection, QStringList{"b"});
}

// The preview is drawn while the seller is still typing, so it must show something for unfinished
// input and not refuse it. A value that is no number is shown as typed, and an empty one as N/A.
TEST(PromotionPreview, ThePillsReadAsTheCustomerWouldSeeThem) {
  struct Case {
    const char* name;
    std::function<void(PromotionForm&)> change;
    QStringList pills;  // the first three
  };
  const std::vector<Case> cases = {
      {"a percent with a fraction", [](PromotionForm& f) { f.discountValue = "12.5"; },
       {"Type: Discount", "Target: Products (1)", "Value: Percent 12.5%"}},
      {"a whole percent", [](PromotionForm& f) { f.discountValue = "15"; }, {"Type: Discount", "Target: Products (1)", "Value: Percent 15%"}},
      {"an amount", [](PromotionForm& f) {
         f.discountKind = "Amount";
         f.discountValue = " 20 ";
       },
       {"Type: Discount", "Target: Products (1)", "Value: Amount EGP 20"}},
      {"a text that is no number", [](PromotionForm& f) { f.discountValue = "abc"; },
       {"Type: Discount", "Target: Products (1)", "Value: Percent abc"}},
      {"no value", [](PromotionForm& f) { f.discountValue = ""; }, {"Type: Discount", "Target: Products (1)", "Value: N/A"}},
      {"everything", [](PromotionForm& f) { setPromotionTargetType(f, "All"); }, {"Type: Discount", "Target: All", "Value: Percent 10%"}},
      {"categories", [](PromotionForm& f) {
         // The target is switched first, which empties the products, and then the categories are
         // filled. The count in the pill is that of the list belonging to the current target.
         setPromotionTargetType(f, "Category");
         f.selectedCategories = {"A", "B"};
       },
       {"Type: Discount", "Target: Category (2)", "Value: Percent 10%"}},
      {"buy 2 get 1 on everything", [](PromotionForm& f) {
         // Switching to All empties the products, but this deal still shows a product target,
         // hence "Products (0)" and not "All". Without a benefit text its value is N/A.
         applyPromotionTemplate(f, "buy_2_get_1", false);
         setPromotionTargetType(f, "All");
       },
       {"Type: Bundle", "Target: Products (0)", "Value: N/A"}},
      {"a bundle's benefit", [](PromotionForm& f) {
         f.type = "Bundle";
         f.bundleBenefit = " Free tea ";
       },
       {"Type: Bundle", "Target: Products (1)", "Value: Free tea"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromotionForm form = validForm();
    c.change(form);
    QStringList texts;
    for (const PromotionPreviewPill& pill : promotionPreviewPills(form, false).mid(0, 3)) texts << pill.text;
    EXPECT_EQ(texts, c.pills);
  }
  // The preview is more lenient than the submission: "x" and "2.5" would be refused there with
  // "Invalid number.", but are shown here as 0.
  PromotionForm form = validForm();
  form.minOrder = QStringLiteral("x");
  form.maxUses = QStringLiteral("2.5");
  form.stackable = true;
  const QList<PromotionPreviewPill> pills = promotionPreviewPills(form, false);
  // Must stop the test on a wrong count, since the lines below index up to pill 7.
  ASSERT_EQ(pills.size(), 8);
  EXPECT_EQ(pills[3].text, "Min order (EGP): EGP 0");
  EXPECT_EQ(pills[4].text, "Max uses: 0");
  EXPECT_EQ(pills[5].text, "Stackable: Yes");
  EXPECT_EQ(pills[6], (PromotionPreviewPill{"play_arrow", "2025-03-01 10:00 AM"}));
  EXPECT_EQ(pills[7], (PromotionPreviewPill{"stop", "2025-03-02 10:00 AM"}));
  // A happy hour ends an hour after a readable start; an unreadable one shows no end.
  form.type = QStringLiteral("Happy hour");
  form.starts = QStringLiteral("2025-03-01 11:30 PM");
  EXPECT_EQ(promotionPreviewPills(form, false).last().text, "2025-03-02 12:30 AM");
  form.starts = QStringLiteral("soon");
  // The form still holds a readable end of its own, but a happy hour does not use it. With no end
  // to derive, the start becomes the last pill.
  EXPECT_EQ(promotionPreviewPills(form, false).last(), (PromotionPreviewPill{"play_arrow", "soon"}));
  EXPECT_EQ(promotionPreviewName(form, false), "Weekend");
  form.name = QStringLiteral(" ");
  // A blank name is replaced by a placeholder in the chosen language for the preview only; the
  // function returns a text and the submission would still refuse the form.
  EXPECT_EQ(promotionPreviewName(form, true), "عرض جديد");
  form.type = QStringLiteral("Discount");
  form.discountValue = QStringLiteral("12.5");
  EXPECT_EQ(promotionPreviewPills(form, true)[2].text, "القيمة: نسبة 12.5%");
}

}  // namespace
}  // namespace kivo
