/*
 * Turns the English action names and detail sentences of activity entries into Arabic, and hands
 * them back nearly as sent for other languages. The bool overloads hold the logic: they trim and
 * lower-case the action key and action, then look the name up in a fixed table or send the detail
 * through a chain of anchored patterns. The first rule that reads the detail gives the sentence,
 * and a rule that fails normally falls through to the next, so order matters. The widget overloads
 * only add the choice of language. The only state is the static patterns, built on first use.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_texts.h"

#include "core/utils/ecma_regex.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QRegularExpression>

#include <optional>

namespace kivo::seller {

namespace {

// One row of the name table. A lookup needs both key and action to match, so a known action under
// another key stays untranslated. The key has to be written in lower case too, because the
// incoming key is lower-cased before the comparison.
struct ActivityActionName {
  const char* key;
  const char* action;  // lower-cased
  const char* arabic;
};

// Searched from the top, first match wins. An entry sent as " Staff " with "Staff Added" is
// compared as "staff" and "staff added" and so finds the first row. A row holding a capital letter
// or outer spaces could not match.
constexpr ActivityActionName kActivityActionNames[] = {
    {"staff", "staff added", "تمت إضافة موظف"},
    {"staff", "staff permissions updated", "تم تحديث صلاحيات موظف"},
    {"staff", "staff removed", "تمت إزالة موظف"},
    {"staff", "staff reactivated", "تمت إعادة تفعيل موظف"},
    {"staff", "staff suspended", "تم إيقاف موظف"},
    {"cash", "order cash confirmed", "تم تأكيد التحصيل النقدي"},
    {"cash", "cash remittance confirmed", "تم تأكيد التحصيل النقدي"},
    {"catalog", "bulk product update", "تحديث جماعي للمنتجات"},
    {"catalog", "product created", "تم إنشاء منتج"},
    {"catalog", "product updated", "تم تعديل منتج"},
    {"catalog", "products batch saved", "تم حفظ تعديلات المنتجات"},
    {"status", "products imported", "تم استيراد منتجات"},
    {"status", "order status updated", "تم تحديث حالة الطلب"},
    {"status", "promotion created", "تم إنشاء عرض"},
    {"status", "promotion updated", "تم تحديث عرض"},
    {"status", "promotion deleted", "تم حذف عرض"},
    {"status", "promotion status", "تم تحديث حالة العرض"},
    {"status", "schedule updated", "تم تحديث الجدول"},
    {"status", "schedule exception", "تمت إضافة استثناء للجدول"},
    {"status", "delivery zone added", "تمت إضافة منطقة توصيل"},
    {"status", "delivery zone updated", "تم تحديث منطقة التوصيل"},
    {"status", "tag added", "تمت إضافة وسم"},
    {"status", "tag status", "تم تحديث حالة الوسم"},
    {"status", "status update", "تحديث حالة"},
};

// The Arabic literals are UTF-8 bytes, so they have to be decoded here; reading them as Latin-1
// would turn each byte into a character of its own.
QString activityUtf8(const char* text) { return QString::fromUtf8(text); }

// The trimmed groups of `pattern` when it reads the whole detail (case-sensitive).
std::optional<QStringList> activityGroups(const QRegularExpression& pattern, const QString& detail) {
  // match() alone accepts a hit anywhere in the text. Reading the whole detail depends on the ^
  // and $ that the patterns themselves carry, so a new pattern needs both.
  const QRegularExpressionMatch match = pattern.match(detail);
  if (!match.hasMatch()) return std::nullopt;
  QStringList groups;
  // Group 0 is the whole match, so the list starts at group 1 and g->at(0) is the first bracket of
  // the pattern. The list has one entry per bracket even if a group took no part, which lets
  // callers index it without a size check.
  for (int i = 1; i <= pattern.captureCount(); ++i) groups << match.captured(i).trimmed();
  return groups;
}

// A pattern here needs two groups, the staff member and then the person who acted, because the
// sentence reads at(0) and at(1) unchecked.
struct ActivityStaffRule {
  QRegularExpression pattern;
  const char* before;
  const char* between;
};

// "تمت إضافة " + g1 + " إلى طاقم المتجر بواسطة " + g2 + "."
std::optional<QString> activityStaffSentence(const QString& detail) {
  static const ActivityStaffRule rules[] = {
      {ecmaRegularExpression("^(.+?) was added to store staff by (.+?)\\.$", Qt::CaseSensitive), "تمت إضافة ",
       " إلى طاقم المتجر بواسطة "},
      {ecmaRegularExpression("^(.+?) permissions were updated by (.+?)\\.$", Qt::CaseSensitive), "تم تحديث صلاحيات ",
       " بواسطة "},
      {ecmaRegularExpression("^(.+?) was removed from store staff by (.+?)\\.$", Qt::CaseSensitive), "تمت إزالة ",
       " من طاقم المتجر بواسطة "},
      {ecmaRegularExpression("^(.+?) was reactivated by (.+?)\\.$", Qt::CaseSensitive), "تمت إعادة تفعيل ", " بواسطة "},
      {ecmaRegularExpression("^(.+?) was suspended by (.+?)\\.$", Qt::CaseSensitive), "تم إيقاف ", " بواسطة "},
  };
  // The lazy first group stops at the earliest place where the rest fits: "A was suspended by B."
  // gives "A" and "B", and the sentence becomes before + A + between + B + ".".
  for (const ActivityStaffRule& rule : rules) {
    if (const auto g = activityGroups(rule.pattern, detail)) {
      return activityUtf8(rule.before) + g->at(0) + activityUtf8(rule.between) + g->at(1) + QStringLiteral(".");
    }
  }
  return std::nullopt;
}

// Reads the single product and bulk editor sentences. "Updated product Tea (#12)." gives the name
// "Tea" and the number "12"; "Updated 5 products from the bulk editor." cannot match that pattern,
// as digits follow "Updated", and gives "5" in the last one.
std::optional<QString> activityCatalogSentence(const QString& detail) {
  static const QRegularExpression created = ecmaRegularExpression("^Created product (.+?) \\(#(\\d+)\\)\\.$", Qt::CaseSensitive);
  static const QRegularExpression updated = ecmaRegularExpression("^Updated product (.+?) \\(#(\\d+)\\)\\.$", Qt::CaseSensitive);
  static const QRegularExpression bulkEditor =
      ecmaRegularExpression("^Updated (\\d+) products from the bulk editor\\.$", Qt::CaseSensitive);
  if (const auto g = activityGroups(created, detail)) {
    return activityUtf8("تم إنشاء المنتج ") + g->at(0) + activityUtf8(" رقم ") + g->at(1) + QStringLiteral(".");
  }
  if (const auto g = activityGroups(updated, detail)) {
    return activityUtf8("تم تعديل المنتج ") + g->at(0) + activityUtf8(" رقم ") + g->at(1) + QStringLiteral(".");
  }
  if (const auto g = activityGroups(bulkEditor, detail)) {
    return activityUtf8("تم حفظ تعديلات ") + g->at(0) + activityUtf8(" منتج من جدول المنتجات.");
  }
  return std::nullopt;
}

// The remittance sentence, whatever the detail: the driver's number when the detail names one.
QString activityRemittanceSentence(QString detail) {
  // The closing dot is optional, so the driver's number is found with or without it.
  static const QRegularExpression pattern = ecmaRegularExpression("^Confirmed cash remittance for driver #(\\d+)\\.?$");
  // Leading dots would defeat the ^ of the pattern, so they are counted and cut first:
  // "..Confirmed cash remittance for driver #7" loses 2 characters and gives "7". A detail of dots
  // alone becomes empty and gets the general sentence. The parameter is a copy, so the caller's
  // text is untouched.
  qsizetype dots = 0;
  while (dots < detail.size() && detail.at(dots) == QLatin1Char('.')) ++dots;
  detail.remove(0, dots);
  if (const auto g = activityGroups(pattern, detail)) {
    return activityUtf8("تم تأكيد توريد النقدية للمندوب رقم ") + g->at(0) + QStringLiteral(".");
  }
  return activityUtf8("تم تأكيد توريد النقدية.");
}

// Expects key and action already trimmed and lower-cased, and a trimmed detail that is not empty.
// Rules bound to a key or action come first, and the plain replacement at the end takes what they
// could not read.
QString arabicActivityDetail(const QString& key, const QString& action, const QString& detail) {
  if (key == QLatin1String("staff")) {
    if (auto sentence = activityStaffSentence(detail)) return *sentence;
  }
  if (action == QLatin1String("products imported")) {
    static const QRegularExpression pattern = ecmaRegularExpression("^Imported (\\d+) (.+)$", Qt::CaseSensitive);
    if (const auto g = activityGroups(pattern, detail)) {
      // The pattern takes everything after the number as the noun, so only the two exact phrases
      // count. "Imported 12 Suggested Products" matches after lower-casing; any other noun leaves
      // this block and goes on down the chain.
      const QString noun = g->at(1).toLower();
      if (noun == QLatin1String("products")) return activityUtf8("تم استيراد ") + g->at(0) + activityUtf8(" منتج.");
      if (noun == QLatin1String("suggested products")) {
        return activityUtf8("تم استيراد ") + g->at(0) + activityUtf8(" منتج مقترح.");
      }
    }
  }
  if (action == QLatin1String("order cash confirmed")) {
    static const QRegularExpression pattern = ecmaRegularExpression("^Cash was confirmed for order #(\\d+)\\.$", Qt::CaseSensitive);
    if (const auto g = activityGroups(pattern, detail)) {
      return activityUtf8("تم تأكيد التحصيل النقدي للطلب رقم ") + g->at(0) + QStringLiteral(".");
    }
  }
  // Unlike the other rules this one answers for any detail, so nothing with this action reaches
  // the rules below or the final replacement.
  if (action == QLatin1String("cash remittance confirmed")) return activityRemittanceSentence(detail);
  if (action == QLatin1String("order status updated")) {
    static const QRegularExpression pattern =
        ecmaRegularExpression("^Order #(\\d+) changed from (.+?) to (.+?)\\.$", Qt::CaseSensitive);
    if (const auto g = activityGroups(pattern, detail)) {
      // "Order #15 changed from pending to shipped." gives 15, "pending" and "shipped". The two
      // statuses go through sellerOrderStatusText instead of being placed in the sentence as sent.
      return activityUtf8("تم تغيير حالة الطلب رقم ") + g->at(0) + activityUtf8(" من ") + sellerOrderStatusText(g->at(1), true) +
             activityUtf8(" إلى ") + sellerOrderStatusText(g->at(2), true) + QStringLiteral(".");
    }
  }
  if (action == QLatin1String("schedule updated") && detail == QLatin1String("Updated opening/closing hours")) {
    return activityUtf8("تم تحديث مواعيد الفتح والإغلاق.");
  }
  // A detail this pattern cannot read still gets its chance in the general catalog rules just
  // below, since they test the same key.
  if (key == QLatin1String("catalog") && action == QLatin1String("bulk product update")) {
    static const QRegularExpression pattern = ecmaRegularExpression("^Updated (\\d+) products in bulk\\.$", Qt::CaseSensitive);
    if (const auto g = activityGroups(pattern, detail)) {
      return activityUtf8("تم تحديث ") + g->at(0) + activityUtf8(" منتج بشكل جماعي.");
    }
  }
  if (key == QLatin1String("catalog")) {
    if (auto sentence = activityCatalogSentence(detail)) return *sentence;
  }
  if (action == QLatin1String("promotion status")) {
    static const QRegularExpression pattern = ecmaRegularExpression("^(.+?) -> (enabled|disabled)$", Qt::CaseSensitive);
    if (const auto g = activityGroups(pattern, detail)) {
      // The pattern admits only "enabled" or "disabled", so the second branch means exactly
      // "disabled". A new state would have to be added to both the pattern and this choice.
      return activityUtf8("العرض ") + g->at(0) + activityUtf8(" أصبح ") +
             activityUtf8(g->at(1) == QLatin1String("enabled") ? "مفعّل" : "متوقف") + QStringLiteral(".");
    }
  }
  if (action == QLatin1String("tag status")) {
    static const QRegularExpression pattern = ecmaRegularExpression("^(.+?) -> (applied|removed)$", Qt::CaseSensitive);
    if (const auto g = activityGroups(pattern, detail)) {
      return activityUtf8("الوسم ") + g->at(0) + activityUtf8(" أصبح ") +
             activityUtf8(g->at(1) == QLatin1String("applied") ? "مطبق" : "مزال") + QStringLiteral(".");
    }
  }
  if (action == QLatin1String("delivery zone updated")) {
    static const QRegularExpression pattern =
        ecmaRegularExpression("^(.+?) \\((.+?)\\) - (active|inactive)$", Qt::CaseSensitive);
    // "North (Cairo) - active" gives the zone "North", the place "Cairo" and the state "active".
    if (const auto g = activityGroups(pattern, detail)) {
      return activityUtf8("منطقة التوصيل ") + g->at(0) + activityUtf8(" في ") + g->at(1) + activityUtf8(" أصبحت ") +
             activityUtf8(g->at(2) == QLatin1String("active") ? "مفعلة" : "غير مفعلة") + QStringLiteral(".");
    }
  }
  // replace() changes the string in place, so it works on a copy of the const detail. The match is
  // case-sensitive: "system" stays as it is.
  QString kept = detail;
  return kept.replace(QStringLiteral("System"), activityUtf8("النظام"));
}

}  // namespace

QString sellerActivityActionText(bool arabic, const QString& actionKey, const QString& action) {
  if (arabic) {
    const QString key = actionKey.trimmed().toLower();
    const QString name = action.trimmed().toLower();
    for (const ActivityActionName& entry : kActivityActionNames) {
      if (key == QLatin1String(entry.key) && name == QLatin1String(entry.action)) return activityUtf8(entry.arabic);
    }
  }
  // Only the test for blank text trims. A name that is not blank goes back exactly as sent, outer
  // spaces included.
  if (action.trimmed().isEmpty()) return arabic ? activityUtf8("غير متاح") : QStringLiteral("N/A");
  return action;
}

QString sellerActivityDetailText(bool arabic, const QString& actionKey, const QString& action, const QString& detail) {
  // Trimming comes before everything else because the patterns are anchored, and a stray space at
  // either end would stop them from matching.
  const QString trimmed = detail.trimmed();
  if (trimmed.isEmpty()) return activityUtf8("—");
  if (!arabic) return trimmed;
  return arabicActivityDetail(actionKey.trimmed().toLower(), action.trimmed().toLower(), trimmed);
}

// A widget pointer could also convert to bool, but C++ ranks the conversion to a base pointer
// higher, so passing `this` selects this overload. The caller must see the full class of its
// widget, or the bool overload would be taken silently.
QString sellerActivityActionText(const QWidget* context, const QString& actionKey, const QString& action) {
  return sellerActivityActionText(prefersArabic(context), actionKey, action);
}

QString sellerActivityDetailText(const QWidget* context, const QString& actionKey, const QString& action,
                                 const QString& detail) {
  return sellerActivityDetailText(prefersArabic(context), actionKey, action, detail);
}

}  // namespace kivo::seller
