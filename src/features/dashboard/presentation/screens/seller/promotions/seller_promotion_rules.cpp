/*
 * Holds the logic of the promotion editor and list as plain functions over values, without widgets
 * or requests. A form starts from a list row or from defaults, may then be overlaid with the
 * stored details, and is changed by template, target type and selection toggles. Its fields stay
 * texts until checkPromotionSubmission parses them, returns the first refusal or builds the
 * request input; the preview pills read the same texts but tolerate bad ones. Date texts go
 * through one tolerant parser and two writers, one for display and one for the API, and the parser
 * reads both outputs back. A happy hour's end is derived from its start, one hour later, wherever
 * an end is needed.
 */
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_rules.h"

#include "core/utils/date_forms.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kivo::seller {

namespace {

// Both literals are decoded as UTF-8, which the Arabic texts need to come out intact.
QString promoText(bool arabic, const char* english, const char* arabicText) {
  return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// The types whose value is a discount number with a kind. The "second_discount" deal is stored
// under the discount type too, so a caller that means the ordinary discount must also look at
// dealKind.
bool isPlainDiscountType(const QString& type) { return type == kPromotionDiscount || type == kPromotionHappyHour; }

// "10" for a whole number, else the shortest text that reads back as the number ("12.5").
QString promoNumberText(double value) {
  // The finite test and the 1e15 bound keep the cast within the range of qint64; larger or
  // fractional numbers take the general text below.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return QString::number(static_cast<qint64>(value));
  }
  return json::toText(Json(value));
}

// Two digits, padded with a zero.
QString promoTwo(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Builds a moment in the system's time zone. The callers' patterns count digits but do not limit
// them, so month 13, February 30 or hour 24 arrive here and come back as nullopt.
std::optional<QDateTime> promoLocalMoment(int year, int month, int day, int hour, int minute) {
  const QDate date(year, month, day);
  const QTime time(hour, minute);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QDateTime moment(date, time, Qt::LocalTime);
  if (!moment.isValid()) return std::nullopt;
  return moment;
}

// Converts to local time so that a text with its own offset ends up on the same clock as the texts
// without one.
std::optional<QDateTime> promoIsoMoment(const QString& text) {
  const std::optional<QDateTime> parsed = parseIsoDateTime(text);
  if (!parsed || !parsed->isValid()) return std::nullopt;
  return parsed->toLocalTime();
}

}  // namespace

// ---- Vocabulary and the list ---------------------------------------------------------------------

QString promotionTypeLabel(const QString& type, bool arabic) {
  // Case and outer blanks are ignored for the match, but an unknown type is returned exactly as
  // given.
  const QString key = type.trimmed().toLower();
  if (key == QLatin1String("discount")) return promoText(arabic, "Discount", "خصم");
  if (key == QLatin1String("bundle")) return promoText(arabic, "Bundle", "باقة");
  if (key == QLatin1String("happy hour")) return promoText(arabic, "Happy hour", "ساعة سعيدة");
  if (key.isEmpty()) return promoText(arabic, "N/A", "غير متاح");
  return type;
}

// The type argument must be "all" or already lower case, because only the promotion's own type is
// trimmed and lowered before the comparison.
bool promotionPassesFilters(const SellerPromotionItem& promotion, PromoStatusFilter status, const QString& type) {
  // Compares two booleans: with the active filter the right side is true, so inactive promotions
  // fail; with the remaining filter it is false, so active ones fail.
  if (status != PromoStatusFilter::all && promotion.active != (status == PromoStatusFilter::active)) return false;
  return type == QLatin1String("all") || promotion.type.trimmed().toLower() == type;
}

// Keeps the incoming order of the promotions that pass both filters.
std::vector<SellerPromotionItem> filteredPromotions(const std::vector<SellerPromotionItem>& promotions,
                                                    PromoStatusFilter status, const QString& type) {
  std::vector<SellerPromotionItem> passing;
  for (const SellerPromotionItem& promotion : promotions) {
    if (promotionPassesFilters(promotion, status, type)) passing.push_back(promotion);
  }
  return passing;
}

// ---- Values read from texts ----------------------------------------------------------------------

QString canonicalPromotionType(const QString& type) {
  // Maps case variants to the shared constants, which the rest of the code compares with ==. An
  // unknown type stays as trimmed text, and a blank one gives an empty string that the form
  // builders take as "keep the current type".
  const QString trimmed = type.trimmed();
  const QString key = trimmed.toLower();
  if (key == QLatin1String("discount")) return kPromotionDiscount;
  if (key == QLatin1String("bundle")) return kPromotionBundle;
  if (key == QLatin1String("happy hour")) return kPromotionHappyHour;
  return trimmed;
}

std::optional<QString> firstNumberInText(const QString& text) {
  // Takes the first match anywhere in the text: "Percent 12.5 off" gives "12.5", ".5" gives ".5"
  // and "Buy 2 get 1" gives "2". A thousands comma ends the number, so "1,500" gives "1".
  static const QRegularExpression number(QStringLiteral("([-+]?[0-9]*\\.?[0-9]+)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

QString inferPromotionTargetType(const QString& explicitType, const QStringList& categories, const QStringList& products,
                                 const QString& targetText) {
  // The sources are tried from most to least certain: a recognised explicit type, then non-blank
  // products, then non-blank categories, then the wording of the target text. With nothing to go
  // on the offer applies to everything.
  const QString given = explicitType.trimmed().toLower();
  if (given == QLatin1String("product")) return QStringLiteral("Product");
  if (given == QLatin1String("category")) return QStringLiteral("Category");
  if (given == QLatin1String("all")) return QStringLiteral("All");
  const auto anyFilled = [](const QStringList& list) {
    return std::any_of(list.begin(), list.end(), [](const QString& entry) { return !entry.trimmed().isEmpty(); });
  };
  if (anyFilled(products)) return QStringLiteral("Product");
  if (anyFilled(categories)) return QStringLiteral("Category");
  const QString target = targetText.trimmed().toLower();
  if (target.contains(QLatin1String("selected products"))) return QStringLiteral("Product");
  if (target.contains(QLatin1String("selected categories"))) return QStringLiteral("Category");
  return QStringLiteral("All");
}

std::optional<double> parsePromotionDecimal(const QString& text) {
  // The whole text must be a number: "12", "12.", ".5" and "1e3" pass, while a blank, "12%" and
  // "nan" do not. The pattern does not limit the size of the exponent.
  static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  const QString trimmed = text.trimmed();
  if (!decimal.match(trimmed).hasMatch()) return std::nullopt;
  return json::parseDecimalNumber(trimmed);
}

std::optional<std::int64_t> parsePromotionWhole(const QString& text) { return json::parseDecimalInteger(text.trimmed()); }

// ---- Date-time texts -----------------------------------------------------------------------------

std::optional<QDateTime> tryParsePromotionDateTime(const QString& text) {
  // Tries the strict 24-hour form, then the 12-hour form with a marker, then ISO, then ISO with
  // the blank replaced. An attempt that matches in shape but holds impossible values falls through
  // to the next one instead of ending the search.
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  static const QRegularExpression clock24(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2})$"));
  if (const QRegularExpressionMatch match = clock24.match(trimmed); match.hasMatch()) {
    if (auto moment = promoLocalMoment(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                                       match.captured(4).toInt(), match.captured(5).toInt())) {
      return moment;
    }
  }
  // The marker may be Latin in any case or one of the two Arabic letters, and exactly one blank
  // must stand before it.
  static const QRegularExpression clock12(
      QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}) (AM|PM|am|pm|Am|Pm|aM|pM|ص|م)$"));
  if (const QRegularExpressionMatch match = clock12.match(trimmed); match.hasMatch()) {
    const int hour = match.captured(4).toInt();
    const QString marker = match.captured(6).toUpper();
    // Upper-casing folds "pm" and "Pm" into one form and leaves the Arabic letters as they are.
    // Any other marker the pattern admits means morning.
    const bool afternoon = marker == QLatin1String("PM") || marker == QStringLiteral("م");
    // The pattern admits hours 00 to 99, but a 12-hour clock has no hour 0 or 13; without this
    // test "13:00 PM" would wrap to 1 in the afternoon.
    if (hour >= 1 && hour <= 12) {
      // The remainder turns hour 12 into 0 before the afternoon offset is added: 12 AM gives 0, 12
      // PM gives 12 and 3 PM gives 15.
      if (auto moment = promoLocalMoment(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                                         hour % 12 + (afternoon ? 12 : 0), match.captured(5).toInt())) {
        return moment;
      }
    }
  }
  if (auto moment = promoIsoMoment(trimmed)) return moment;
  // Covers ISO-like texts that separate date and time by a blank, such as "2024-05-01 10:00:00",
  // which becomes "2024-05-01T10:00:00". Only the first blank is replaced.
  const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
  if (blank >= 0) {
    QString joined = trimmed;
    joined[blank] = QLatin1Char('T');
    if (auto moment = promoIsoMoment(joined)) return moment;
  }
  return std::nullopt;
}

// Writes the 12-hour form that tryParsePromotionDateTime reads back to the same minute; seconds
// are dropped. AM and PM stay Latin in both languages.
QString formatPromotionDateTimeForDisplay(const QDateTime& moment) {
  const QDateTime local = moment.toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  // A 12-hour clock shows 12 where the remainder is 0, so 00:05 becomes 12:05 AM and 12:05 becomes
  // 12:05 PM.
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1-%2-%3 %4:%5 %6")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(promoTwo(date.month()), promoTwo(date.day()), promoTwo(hour12), promoTwo(time.minute()),
           time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Writes local time on the 24-hour clock, without an offset or seconds: 1:30 PM becomes "13:30".
// The parser's first pattern matches this form.
QString formatPromotionDateTimeForApi(const QDateTime& moment) {
  const QDateTime local = moment.toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(promoTwo(date.month()), promoTwo(date.day()), promoTwo(time.hour()), promoTwo(time.minute()));
}

// A text that cannot be read is passed on trimmed rather than emptied. checkPromotionSubmission
// has already refused unreadable times before it calls this.
QString normalizePromotionDateTimeForApi(const QString& text) {
  const std::optional<QDateTime> moment = tryParsePromotionDateTime(text);
  return moment ? formatPromotionDateTimeForApi(*moment) : text.trimmed();
}

// Rewrites a stored time to the display form. An unreadable one stays in the field as it is, so
// the user can see and correct it.
QString promotionDateTimeFieldText(const QString& text) {
  const std::optional<QDateTime> moment = tryParsePromotionDateTime(text);
  return moment ? formatPromotionDateTimeForDisplay(*moment) : text.trimmed();
}

QDateTime parsePromotionDateTimeOrNow(const QString& text, const QDateTime& now) {
  return tryParsePromotionDateTime(text).value_or(now);
}

// ---- The editor's form ---------------------------------------------------------------------------

void syncHappyHourEndsFromStart(PromotionForm& form) {
  // Does nothing for other types, so callers may run it after any change of type or start.
  if (form.type != kPromotionHappyHour) return;
  // While the start is blank or half typed, the previous end is left in place.
  if (const std::optional<QDateTime> start = tryParsePromotionDateTime(form.starts)) {
    // Adds real seconds to the moment, so the date rolls over when needed: "2024-05-01 11:30 PM"
    // gives "2024-05-02 12:30 AM".
    form.ends = formatPromotionDateTimeForDisplay(start->addSecs(3600));
  }
}

PromotionForm promotionFormFor(const std::optional<SellerPromotionItem>& promotion) {
  PromotionForm form;
  // Without a promotion the form's own defaults are the starting point of a new offer.
  if (!promotion) return form;
  form.name = promotion->name;
  const QString image = promotion->imageUrl.trimmed();
  form.imageUrl = image.isEmpty() ? std::nullopt : std::optional<QString>(image);
  // The list row is the source here, so its active flag stands in for the switch; on saving, the
  // switch is written back as the active flag.
  form.autoApply = promotion->active;
  const QString type = canonicalPromotionType(promotion->type);
  if (!type.isEmpty()) form.type = type;
  form.starts = promotionDateTimeFieldText(promotion->starts);
  // The type must be settled before the times, because it decides whether the stored end is used
  // or replaced by start plus one hour.
  if (form.type == kPromotionHappyHour) {
    syncHappyHourEndsFromStart(form);
  } else {
    form.ends = promotionDateTimeFieldText(promotion->ends);
  }
  // A bundle's value is benefit wording, not a discount. Returning here keeps its digits, as in
  // "Buy 2 get 1", out of the discount field.
  if (form.type.toLower() == QLatin1String("bundle")) {
    form.bundleBenefit = promotion->value.trimmed();
    form.targetType = QStringLiteral("Product");
    return form;
  }
  const QString value = promotion->value.trimmed();
  if (!value.isEmpty()) {
    // The kind is recognised by the word "amount" in the value: "Amount 50" gives Amount with
    // "50", and any other non-blank value counts as Percent.
    form.discountKind = value.toLower().contains(QLatin1String("amount")) ? QStringLiteral("Amount") : QStringLiteral("Percent");
    if (const std::optional<QString> number = firstNumberInText(promotion->value)) form.discountValue = *number;
  }
  // No type or selections are passed, so the answer rests entirely on the wording of the target
  // text.
  form.targetType = inferPromotionTargetType(QString(), {}, {}, promotion->target);
  return form;
}

// Overlays stored details on a form that already holds values. Selections, target type, times,
// picture and switches are replaced outright, while numbers and deal fields change only when the
// payload has a usable value.
void hydratePromotionForm(PromotionForm& form, const SellerPromotionDetails& details) {
  const SellerPromotionItem& promotion = details.item;
  const Json& payload = details.payload;
  // Accepts JSON numbers only. A number stored as a string counts as absent and leaves the form's
  // field as it was.
  const auto number = [&payload](const char* key) -> const Json* {
    const Json* value = json::find(payload, key);
    return value && value->is_number() ? value : nullptr;
  };

  QString typeText = json::readTrimmedText(payload, "type");
  if (typeText.isEmpty()) typeText = promotion.type.trimmed();
  const QString type = canonicalPromotionType(typeText);
  const QString targetType =
      inferPromotionTargetType(json::readTrimmedText(payload, "targetType"), json::readStringList(payload, "selectedCategories"),
                               json::readStringList(payload, "selectedProducts"), promotion.target);
  QString kindText = json::readTrimmedText(payload, "discountKind");
  // Falls back to the kind already in the form, and a word other than amount or percent also
  // leaves that kind in force.
  if (kindText.isEmpty()) kindText = form.discountKind;
  QString discountKind = form.discountKind;
  if (kindText.trimmed().toLower() == QLatin1String("amount")) discountKind = QStringLiteral("Amount");
  if (kindText.trimmed().toLower() == QLatin1String("percent")) discountKind = QStringLiteral("Percent");
  std::optional<double> discountValue;
  if (const Json* value = number("discountValue")) discountValue = value->get<double>();

  if (!type.isEmpty()) form.type = type;
  // The picture is taken from the parsed item first, then from either spelling of the payload key;
  // if all are blank the form's picture is cleared.
  QString image = promotion.imageUrl.trimmed();
  if (image.isEmpty()) image = json::readTrimmedText(payload, "imageUrl");
  if (image.isEmpty()) image = json::readTrimmedText(payload, "image_url");
  form.imageUrl = image.isEmpty() ? std::nullopt : std::optional<QString>(image);
  // A present key decides even when it is false; the item's active flag is used only when the key
  // is absent.
  form.autoApply = json::has(payload, "autoApply") ? json::readBoolExactTrue(payload, "autoApply") : promotion.active;
  form.stackable = json::readBoolExactTrue(payload, "stackable");
  form.targetType = targetType;
  form.discountKind = discountKind;
  form.selectedProducts = json::readStringList(payload, "selectedProducts");
  // The save checks count the entries to tell one product from several, so a repeated id would
  // pass for a second product.
  form.selectedProducts.removeDuplicates();
  form.selectedCategories = json::readStringList(payload, "selectedCategories");
  form.selectedCategories.removeDuplicates();
  form.starts = promotionDateTimeFieldText(promotion.starts);
  // Reads the type assigned above, so this must stay after that step; the end stored for a happy
  // hour is ignored.
  if (form.type == kPromotionHappyHour) {
    syncHappyHourEndsFromStart(form);
  } else {
    form.ends = promotionDateTimeFieldText(promotion.ends);
  }
  // A bundle takes its benefit text and no discount value. Otherwise a positive stored number
  // wins, and the promotion's value text is searched only when the field is still blank, so zero
  // or negative numbers do not overwrite it.
  if (form.type == kPromotionBundle) {
    if (json::has(payload, "bundleBenefit")) form.bundleBenefit = json::readText(payload, "bundleBenefit");
  } else if (discountValue && std::isfinite(*discountValue) && *discountValue > 0) {
    form.discountValue = promoNumberText(*discountValue);
  } else if (form.discountValue.trimmed().isEmpty()) {
    if (const std::optional<QString> first = firstNumberInText(promotion.value)) form.discountValue = *first;
  }
  if (const Json* value = number("minOrder")) form.minOrder = json::toText(*value);
  if (const Json* value = number("maxUses")) form.maxUses = json::toText(*value);
  QString dealKind = json::readText(payload, "dealKind");
  if (dealKind.isEmpty()) dealKind = json::readText(payload, "deal_kind");
  if (!dealKind.isEmpty()) form.dealKind = dealKind;
  // Cuts a fractional count towards zero, so 2.7 becomes "2"; quantities are later parsed as whole
  // numbers.
  const auto whole = [](const Json& value) { return QString::number(static_cast<qint64>(std::trunc(value.get<double>()))); };
  if (const Json* value = number("comboPrice")) form.comboPrice = json::toText(*value);
  // The second spelling of the key is consulted only when the first holds no number.
  const Json* quantity = number("bundleQuantity");
  if (!quantity) quantity = number("bundle_quantity");
  if (quantity) form.bundleQuantity = quantity->is_number_integer() ? json::toText(*quantity) : whole(*quantity);
  if (const Json* value = number("buyQty")) form.buyQty = value->is_number_integer() ? json::toText(*value) : whole(*value);
  if (const Json* value = number("getQty")) form.getQty = value->is_number_integer() ? json::toText(*value) : whole(*value);
  if (const Json* value = number("secondDiscountPercent")) form.secondDiscountPercent = json::toText(*value);
}

// A selection that does not belong to the new target is dropped, so switching to "All" clears both
// lists and switching back does not restore them.
void setPromotionTargetType(PromotionForm& form, const QString& targetType) {
  form.targetType = targetType;
  if (targetType != QLatin1String("Product")) form.selectedProducts.clear();
  if (targetType != QLatin1String("Category")) form.selectedCategories.clear();
}

// Removes every copy of an entry that is present; otherwise appends it, which keeps the list in
// the order of picking.
void togglePromotionSelection(QStringList& selection, const QString& entry) {
  if (selection.contains(entry)) {
    selection.removeAll(entry);
  } else {
    selection.append(entry);
  }
}

// These keys are what promotionTemplateLabel, shownPromotionTemplate and applyPromotionTemplate
// work with; a new entry needs a branch in each of them.
const QStringList& promotionTemplateEntries() {
  static const QStringList entries{QStringLiteral("discount"), QStringLiteral("buy_2_get_1"), QStringLiteral("second_discount"),
                                   QStringLiteral("combo_bundle"), QStringLiteral("happy_hour")};
  return entries;
}

QString promotionTemplateLabel(const QString& entry, bool arabic) {
  if (entry == QLatin1String("discount")) return promoText(arabic, "Standard Discount", "خصم مخصص (نسبة أو مبلغ)");
  if (entry == QLatin1String("buy_2_get_1")) {
    return promoText(arabic, "Buy 2 Get 1 Free", "عرض اتنين والتالتة هدية (Buy 2 Get 1 Free)");
  }
  if (entry == QLatin1String("second_discount")) return promoText(arabic, "1st regular, 2nd 50% Off", "الأولى والتانية بخصم 50%");
  if (entry == QLatin1String("combo_bundle")) {
    return promoText(arabic, "Combo / Multi-Quantity Bundle (A + B or 2-3 of same)",
                     "عرض كومبو / باقة كميات (منتجين معاً أو 2-3 من نفس المنتج)");
  }
  if (entry == QLatin1String("happy_hour")) return promoText(arabic, "Happy hour", "ساعة سعيدة");
  return entry;
}

std::optional<QString> shownPromotionTemplate(const PromotionForm& form) {
  // The deal kind is checked before the type, because a second-item discount has the discount type
  // and would otherwise show as the standard discount. Both spellings of the buy-and-get deal
  // share one entry.
  if (form.dealKind == QLatin1String("buy_2_get_1") || form.dealKind == QLatin1String("buy_x_get_y")) {
    return QStringLiteral("buy_2_get_1");
  }
  if (form.dealKind == QLatin1String("second_discount") || form.dealKind == QLatin1String("combo_bundle")) return form.dealKind;
  if (form.type == kPromotionHappyHour) return QStringLiteral("happy_hour");
  // A bundle with no special deal kind matches no template, so nothing is shown as chosen.
  if (form.type == kPromotionBundle) return std::nullopt;
  return QStringLiteral("discount");
}

// Sets the deal kind and type together, since the checks and the preview read both. Fields of the
// previous template keep their texts, and an unknown entry changes nothing.
void applyPromotionTemplate(PromotionForm& form, const QString& entry, bool arabic) {
  // A suggested name fills a blank field only. A name suggested by an earlier template counts as
  // filled and stays when another is chosen.
  const auto nameIfBlank = [&form, arabic](const char* english, const char* arabicText) {
    if (form.name.trimmed().isEmpty()) form.name = promoText(arabic, english, arabicText);
  };
  if (entry == QLatin1String("discount")) {
    form.dealKind = QStringLiteral("default");
    form.type = kPromotionDiscount;
  } else if (entry == QLatin1String("buy_2_get_1")) {
    form.dealKind = QStringLiteral("buy_2_get_1");
    form.type = kPromotionBundle;
    nameIfBlank("Buy 2 Get 1 Free", "عرض اتنين والتالتة هدية");
  } else if (entry == QLatin1String("second_discount")) {
    form.dealKind = QStringLiteral("second_discount");
    form.type = kPromotionDiscount;
    // Choosing this template resets the percent to 50 each time, even if another number had been
    // typed.
    form.secondDiscountPercent = QStringLiteral("50");
    nameIfBlank("50% off second item", "القطعة الثانية بخصم 50%");
  } else if (entry == QLatin1String("combo_bundle")) {
    form.dealKind = QStringLiteral("combo_bundle");
    form.type = kPromotionBundle;
    // A combo is made of chosen products, so the target is forced to them and the category
    // selection is dropped.
    form.targetType = QStringLiteral("Product");
    form.selectedCategories.clear();
    nameIfBlank("Special Bundle Deal", "عرض باقة خاص");
  } else if (entry == QLatin1String("happy_hour")) {
    form.dealKind = QStringLiteral("default");
    form.type = kPromotionHappyHour;
    // Needs the type set just before, because the sync ignores every other type.
    syncHappyHourEndsFromStart(form);
  }
}

// ---- Saving --------------------------------------------------------------------------------------

PromotionSubmission checkPromotionSubmission(const PromotionForm& form, const std::vector<SellerProductItem>& products,
                                             const QDateTime& now, bool arabic) {
  // A refusal carries an error and no input; a success carries an input and no error. The checks
  // run in a fixed order and stop at the first failure, so one message is returned at a time.
  const auto refuse = [arabic](const char* english, const char* arabicText) {
    PromotionSubmission outcome;
    outcome.error = promoText(arabic, english, arabicText);
    return outcome;
  };
  const QString name = form.name.trimmed();
  // All number texts are parsed up front, but an unreadable one causes a refusal only in the
  // checks that apply to the chosen deal.
  const std::optional<double> discount = parsePromotionDecimal(form.discountValue);
  const std::optional<double> minOrder = parsePromotionDecimal(form.minOrder);
  const std::optional<std::int64_t> maxUses = parsePromotionWhole(form.maxUses);
  const QString starts = form.starts.trimmed();
  const QString ends = form.ends.trimmed();
  const std::optional<QDateTime> start = tryParsePromotionDateTime(starts);
  const std::optional<double> secondPercent = parsePromotionDecimal(form.secondDiscountPercent);
  const std::optional<std::int64_t> quantity = parsePromotionWhole(form.bundleQuantity);
  const std::optional<double> comboPrice = parsePromotionDecimal(form.comboPrice);
  const std::optional<std::int64_t> buy = parsePromotionWhole(form.buyQty);
  const std::optional<std::int64_t> get = parsePromotionWhole(form.getQty);
  const QString benefit = form.bundleBenefit.trimmed();
  const bool happyHour = form.type == kPromotionHappyHour;
  // The typed discount value is required for these offers. A second-item discount has its own
  // percent and is left out by the deal kind.
  const bool plain = isPlainDiscountType(form.type) && form.dealKind == QLatin1String("default");
  const bool secondDiscount = form.dealKind == QLatin1String("second_discount");
  const bool combo = form.dealKind == QLatin1String("combo_bundle");
  const qsizetype selected = form.selectedProducts.size();

  if (name.isEmpty()) return refuse("Required.", "مطلوب.");
  if (starts.isEmpty() || !start) return refuse("Please set a start time.", "حدد وقت البداية.");
  if (!happyHour) {
    const std::optional<QDateTime> end = tryParsePromotionDateTime(ends);
    if (ends.isEmpty() || !end) return refuse("Please set an end time.", "حدد وقت النهاية.");
    // Both comparisons are strict, so an end equal to the current time or to the start is refused.
    if (!(*end > now)) return refuse("End time must be after the current time.", "وقت النهاية لازم يكون بعد الوقت الحالي.");
    if (!(*end > *start)) return refuse("End time must be after start time.", "وقت النهاية لازم يكون بعد وقت البداية.");
  } else if (!(start->addSecs(3600) > now)) {
    return refuse("Happy hour end time must be after the current time.",
                  "وقت نهاية ساعة الحظ (بعد ساعة من البداية) لازم يكون بعد الوقت الحالي.");
  }
  if (plain && (!discount || !std::isfinite(*discount) || *discount <= 0)) {
    return refuse("Invalid discount value.", "قيمة الخصم غير صحيحة.");
  }
  // The check above has already returned for a missing number, so the value can be read here. The
  // limit applies to percents alone; amounts are compared with prices further down.
  if (plain && form.discountKind == QLatin1String("Percent") && *discount >= 100) {
    return refuse("Percent must be between 1 and 99.", "نسبة الخصم لازم تكون من 1 إلى 99.");
  }
  // Unlike the ordinary percent, 100 is accepted here, which makes the second item free.
  if (secondDiscount && (!secondPercent || !std::isfinite(*secondPercent) || *secondPercent <= 0 || *secondPercent > 100)) {
    return refuse("Please enter a valid second item discount percent (between 1 and 100).",
                  "يرجى إدخال نسبة خصم صحيحة للقطعة الثانية (بين 1 و 100).");
  }
  // Zero is accepted for both, but a blank field does not parse and is refused.
  if (!minOrder || !std::isfinite(*minOrder) || *minOrder < 0 || !maxUses || *maxUses < 0) {
    return refuse("Invalid number.", "رقم غير صالح.");
  }
  if (form.targetType == QLatin1String("Product") && selected == 0) {
    return refuse("Select at least one product.", "اختر منتجاً واحداً على الأقل.");
  }
  if (combo) {
    if (selected == 0) return refuse("Please select at least one product for the deal.", "يرجى اختيار منتج واحد على الأقل للعرض.");
    // One product makes a quantity deal, so it needs at least two pieces. A blank quantity counts
    // as 2 and passes, "1" is refused, and with several products the quantity is not checked.
    if (selected == 1 && quantity.value_or(2) < 2) {
      return refuse("Quantity bundle requires at least 2 items of the product.", "يرجى تحديد عدد القطع في العرض (قطعتين على الأقل).");
    }
    if (!comboPrice || *comboPrice <= 0) return refuse("Please enter a valid combo price.", "يرجى إدخال سعر عرض الكومبو بشكل صحيح.");
  }
  // Applies to bundles without a special deal kind; buy-and-get deals and combos may work with a
  // single product.
  if (form.type == kPromotionBundle && form.dealKind == QLatin1String("default") && selected < 2) {
    return refuse("A bundle offer needs at least two different products.", "عرض الباندل يحتاج منتجين مختلفين على الأقل.");
  }
  if (form.targetType == QLatin1String("Category") && form.selectedCategories.isEmpty()) {
    return refuse("Select at least one category.", "اختر تصنيفاً واحداً على الأقل.");
  }
  if (isPlainDiscountType(form.type) && discount && form.discountKind == QLatin1String("Amount")) {
    // Looks for the cheapest product the offer covers, since a fixed amount must stay below every
    // price it is taken from. With prices 80 and 120, an amount of 80 is refused and 79 passes.
    std::optional<double> lowest;
    const QSet<QString> chosenCategories(form.selectedCategories.begin(), form.selectedCategories.end());
    for (const SellerProductItem& product : products) {
      // Stays true for the "All" target, which takes every loaded product into account.
      bool inScope = true;
      if (form.targetType == QLatin1String("Product")) {
        inScope = form.selectedProducts.contains(product.id);
      } else if (form.targetType == QLatin1String("Category")) {
        inScope = std::any_of(product.categories.begin(), product.categories.end(),
                              [&chosenCategories](const QString& category) { return chosenCategories.contains(category); });
      }
      // Products without a positive, finite price are skipped; a price of 0 would otherwise make
      // every amount too large.
      if (!inScope || !std::isfinite(product.price) || product.price <= 0) continue;
      lowest = lowest ? std::min(*lowest, product.price) : product.price;
    }
    // If no covered product has a usable price, there is nothing to compare with and the amount is
    // accepted.
    if (lowest && *discount >= *lowest) {
      PromotionSubmission outcome;
      const QString money = formatSellerEgp(*lowest, arabic);
      outcome.error = arabic ? QStringLiteral("الخصم لازم يكون أقل من سعر المنتج (أقل سعر: ") + money + QStringLiteral(").")
                             : QStringLiteral("Discount must be less than the product price (min: ") + money + QStringLiteral(").");
      return outcome;
    }
  }

  // Reached only when every check has passed, so the start, the minimum order and the maximum uses
  // are known to hold values.
  SellerPromotionInput input;
  input.name = name;
  input.type = form.type;
  input.imageUrl = form.imageUrl.value_or(QString()).trimmed();
  input.targetType = form.targetType;
  // Sends the selection that belongs to the target, even if the form still holds entries of the
  // other kind.
  if (form.targetType == QLatin1String("Product")) input.selectedProducts = form.selectedProducts;
  if (form.targetType == QLatin1String("Category")) input.selectedCategories = form.selectedCategories;
  // The second item's percent replaces whatever kind and value the ordinary discount fields hold,
  // and is sent again in its own field below.
  if (secondDiscount) {
    input.discountKind = QStringLiteral("Percent");
    input.discountValue = secondPercent.value_or(50);
  } else if (isPlainDiscountType(form.type)) {
    input.discountKind = form.discountKind;
    input.discountValue = discount.value_or(0);
  }
  if (form.type == kPromotionBundle) {
    input.bundleTitle = name;
    if (!benefit.isEmpty()) input.bundleBenefit = benefit;
  }
  input.starts = normalizePromotionDateTimeForApi(starts);
  // A happy hour's end is computed from the start again, so a stale end text in the form cannot
  // reach the request.
  input.ends = happyHour ? formatPromotionDateTimeForApi(start->addSecs(3600)) : normalizePromotionDateTimeForApi(ends);
  input.minOrder = *minOrder;
  input.maxUses = *maxUses;
  input.dealKind = form.dealKind;
  if (combo) {
    input.comboPrice = comboPrice;
    // A blank or unreadable quantity is left out rather than sent as a default.
    if (quantity) input.bundleQuantity = quantity;
  }
  if (form.dealKind == QLatin1String("buy_2_get_1")) {
    // Quantities that cannot be read fall back to the deal's own numbers, two bought and one free.
    input.buyQty = buy.value_or(2);
    input.getQty = get.value_or(1);
  }
  if (secondDiscount) input.secondDiscountPercent = secondPercent.value_or(50);
  input.active = form.autoApply;
  input.stackable = form.stackable;
  PromotionSubmission outcome;
  outcome.input = std::move(input);
  return outcome;
}

// ---- Targets -------------------------------------------------------------------------------------

std::vector<SellerProductItem> uniquePromotionProducts(const std::vector<SellerProductItem>& products) {
  // Keeps one entry per id, at the place of its first appearance but with the data of its last:
  // A1, B1, A2 gives A2, B1.
  std::vector<SellerProductItem> unique;
  QHash<QString, std::size_t> places;
  for (const SellerProductItem& product : products) {
    const auto place = places.constFind(product.id);
    if (place != places.constEnd()) {
      unique[*place] = product;
    } else {
      // The size before the append is the index the product is about to get, so the order of these
      // two lines matters.
      places.insert(product.id, unique.size());
      unique.push_back(product);
    }
  }
  return unique;
}

QStringList promotionCategoryNames(const std::vector<SellerProductItem>& products, const QStringList& storeCategories) {
  QStringList names;
  QSet<QString> seen;
  // Names are compared exactly, so "Drinks" and "drinks" remain two entries.
  const auto add = [&names, &seen](const QString& name) {
    if (seen.contains(name)) return;
    seen.insert(name);
    names.append(name);
  };
  for (const SellerProductItem& product : products) {
    for (const QString& category : product.categories) {
      const QString trimmed = category.trimmed();
      if (!trimmed.isEmpty()) add(trimmed);
    }
  }
  // Store categories are added without trimming or a blank test, unlike the names taken from
  // products.
  for (const QString& category : storeCategories) add(category);
  // Sorts by character code and not by the rules of a language, so capital Latin letters come
  // before small ones.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<SellerProductItem> filteredPromotionProducts(const std::vector<SellerProductItem>& products, const QString& search) {
  const QString needle = search.trimmed().toLower();
  if (needle.isEmpty()) return products;
  std::vector<SellerProductItem> matching;
  for (const SellerProductItem& product : products) {
    // All searchable texts are joined into one with blanks between them, so a search can also
    // match across the end of one field and the start of the next.
    const QString haystack =
        (QStringList{product.name, product.description, product.section} + product.categories).join(QLatin1Char(' ')).toLower();
    if (haystack.contains(needle)) matching.push_back(product);
  }
  return matching;
}

std::vector<SellerProductItem> orderedPromotionProducts(std::vector<SellerProductItem> products, const QStringList& selected) {
  // A set keeps the lookups cheap, as the comparison below asks for membership twice each time it
  // runs.
  const QSet<QString> chosen(selected.begin(), selected.end());
  // Chosen products come first and each group is ordered by name. The stable sort leaves products
  // with equal names in their incoming order, so rows do not swap places between calls.
  std::stable_sort(products.begin(), products.end(), [&chosen](const SellerProductItem& a, const SellerProductItem& b) {
    const bool aChosen = chosen.contains(a.id);
    const bool bChosen = chosen.contains(b.id);
    if (aChosen != bChosen) return aChosen;
    return a.name < b.name;
  });
  return products;
}

QStringList filteredPromotionCategories(const QStringList& categories, const QString& search) {
  // Case and outer blanks of the search are ignored; a blank search returns the full list, and
  // matches keep its order.
  const QString needle = search.trimmed().toLower();
  if (needle.isEmpty()) return categories;
  QStringList matching;
  for (const QString& category : categories) {
    if (category.toLower().contains(needle)) matching.append(category);
  }
  return matching;
}

// ---- "Customer view" -----------------------------------------------------------------------------

QString promotionPreviewName(const PromotionForm& form, bool arabic) {
  const QString name = form.name.trimmed();
  return name.isEmpty() ? promoText(arabic, "New offer", "عرض جديد") : name;
}

QList<PromotionPreviewPill> promotionPreviewPills(const PromotionForm& form, bool arabic) {
  const auto labelled = [arabic](const char* english, const char* arabicText, const QString& value) {
    return promoText(arabic, english, arabicText) + QStringLiteral(": ") + value;
  };
  const QString products = promoText(arabic, "Products", "المنتجات") + QStringLiteral(" (") +
                           QString::number(form.selectedProducts.size()) + QLatin1Char(')');
  QString target;
  // A bundle shows its product count whatever the target type says.
  if (form.type == kPromotionBundle || form.targetType == QLatin1String("Product")) {
    target = products;
  } else if (form.targetType == QLatin1String("All")) {
    target = promoText(arabic, "All", "الكل");
  } else {
    target = promoText(arabic, "Category", "التصنيف") + QStringLiteral(" (") + QString::number(form.selectedCategories.size()) +
             QLatin1Char(')');
  }
  QString value;
  if (form.type == kPromotionBundle) {
    const QString benefit = form.bundleBenefit.trimmed();
    value = benefit.isEmpty() ? promoText(arabic, "N/A", "غير متاح") : benefit;
  } else {
    const QString typed = form.discountValue.trimmed();
    const bool amount = form.discountKind == QLatin1String("Amount");
    const QString kind = amount ? promoText(arabic, "Amount", "قيمة") : promoText(arabic, "Percent", "نسبة");
    // A blank value shows as not available and an unreadable one as typed after its kind. A
    // readable one is formatted: "12.50" as a percent becomes "Percent 12.5%", and an amount goes
    // through the money format.
    const std::optional<double> number = parsePromotionDecimal(typed);
    if (typed.isEmpty()) {
      value = promoText(arabic, "N/A", "غير متاح");
    } else if (!number) {
      value = kind + QLatin1Char(' ') + typed;
    } else if (amount) {
      value = kind + QLatin1Char(' ') + formatSellerEgp(*number, arabic);
    } else {
      value = kind + QLatin1Char(' ') + promoNumberText(*number) + QLatin1Char('%');
    }
  }
  // These six pills are present for every form, with 0 in place of an unreadable minimum or number
  // of uses. The start and end follow only when there is a text to show.
  QList<PromotionPreviewPill> pills{
      {QStringLiteral("category"), labelled("Type", "النوع", promotionTypeLabel(form.type, arabic))},
      {QStringLiteral("flag"), labelled("Target", "الهدف", target)},
      {form.type == kPromotionBundle ? QStringLiteral("redeem") : QStringLiteral("percent"), labelled("Value", "القيمة", value)},
      {QStringLiteral("payments"),
       labelled("Min order (EGP)", "حد أدنى للطلب (ج.م)", formatSellerEgp(parsePromotionDecimal(form.minOrder).value_or(0), arabic))},
      {QStringLiteral("repeat"),
       labelled("Max uses", "الحد الأقصى للاستخدام", QString::number(parsePromotionWhole(form.maxUses).value_or(0)))},
      {QStringLiteral("layers"), labelled("Stackable", "قابل للتجميع", form.stackable ? promoText(arabic, "Yes", "نعم") : promoText(arabic, "No", "لا"))},
  };
  const QString starts = form.starts.trimmed();
  if (!starts.isEmpty()) pills.append({QStringLiteral("play_arrow"), starts});
  QString ends;
  if (form.type == kPromotionHappyHour) {
    // The end is computed from the start as on saving, so with an unreadable start there is no end
    // pill, even if the form still holds an end text.
    if (const std::optional<QDateTime> start = tryParsePromotionDateTime(starts)) {
      ends = formatPromotionDateTimeForDisplay(start->addSecs(3600));
    }
  } else {
    ends = form.ends.trimmed();
  }
  if (!ends.isEmpty()) pills.append({QStringLiteral("stop"), ends});
  return pills;
}

}  // namespace kivo::seller
