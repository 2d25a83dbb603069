#pragma once

// The promotion vocabulary and the pure rules of the offers list and the offer editor: the type
// labels and list filters, the editor's form as values (filled from a promotion, hydrated from its
// stored payload, changed by the templates), the date-time forms, the checks and the body of a
// save, and the texts of the targets and "Customer view" cards.

#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/seller_promotion.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kivo::seller {

// ---- Vocabulary and the list ---------------------------------------------------------------------

inline const QString kPromotionDiscount = QStringLiteral("Discount");
inline const QString kPromotionBundle = QStringLiteral("Bundle");
inline const QString kPromotionHappyHour = QStringLiteral("Happy hour");

// The type trimmed and lower-cased: "Discount" / "خصم", "Bundle" / "باقة", "Happy hour" /
// "ساعة سعيدة"; another type as received; a blank one "N/A" / "غير متاح".
QString promotionTypeLabel(const QString& type, bool arabic);

enum class PromoStatusFilter { all, active, inactive };

// Passes the status filter (all, or the active flag matching) and the type filter ("all", or the
// type trimmed and lower-cased equal to it).
bool promotionPassesFilters(const SellerPromotionItem& promotion, PromoStatusFilter status, const QString& type);
// The passing promotions of a page, in its order.
std::vector<SellerPromotionItem> filteredPromotions(const std::vector<SellerPromotionItem>& promotions,
                                                    PromoStatusFilter status, const QString& type);

// ---- Values read from texts ----------------------------------------------------------------------

// "discount", "bundle" and "happy hour" (trimmed, any case) as the editor's types; any other
// type trimmed as it is ("" for a blank one).
QString canonicalPromotionType(const QString& type);
// The first number of a text, as "([-+]?[0-9]*\.?[0-9]+)" finds it: "Amount 25.5" -> "25.5".
std::optional<QString> firstNumberInText(const QString& text);
// The target from, in turn: an explicit type ("product", "category", "all"), a non-blank product
// id, a non-blank category, a target text naming "selected products" or "selected categories";
// else "All".
QString inferPromotionTargetType(const QString& explicitType, const QStringList& categories, const QStringList& products,
                                 const QString& targetText);

// A decimal as typed ("12", "-1.5", ".5", "2e3"); none for anything else.
std::optional<double> parsePromotionDecimal(const QString& text);
// A whole number within 64 bits ("+3", "-2"); none for anything else ("3.0").
std::optional<std::int64_t> parsePromotionWhole(const QString& text);

// ---- Date-time texts -----------------------------------------------------------------------------

// A trimmed text read, in turn, as "yyyy-MM-dd HH:mm", as "yyyy-MM-dd hh:mm a" (with "AM"/"PM" in
// any case, or "ص"/"م"), as ISO 8601, and as ISO 8601 with its first blank made "T"; the moment
// in local time (an offset is converted); none for a blank text or when nothing reads.
std::optional<QDateTime> tryParsePromotionDateTime(const QString& text);
// "2025-03-01 02:30 PM": a 12-hour clock with English markers and Latin digits, local time.
QString formatPromotionDateTimeForDisplay(const QDateTime& moment);
// "2025-03-01 14:30": what the service stores, local time.
QString formatPromotionDateTimeForApi(const QDateTime& moment);
// The text in the service's form when it reads, else trimmed as it is.
QString normalizePromotionDateTimeForApi(const QString& text);
// A field's text for a stored time: its display form when it reads, else the trimmed text.
QString promotionDateTimeFieldText(const QString& text);
// The moment of a field's text, or `now` when it does not read.
QDateTime parsePromotionDateTimeOrNow(const QString& text, const QDateTime& now);

// ---- The editor's form ---------------------------------------------------------------------------

// Everything the editor's controls hold; the selections keep the order in which they were made.
struct PromotionForm {
  QString type = kPromotionDiscount;
  QString dealKind = QStringLiteral("default");
  QString targetType = QStringLiteral("Product");
  QString discountKind = QStringLiteral("Percent");
  bool autoApply = true;
  bool stackable = false;
  std::optional<QString> imageUrl;
  QStringList selectedProducts;
  QStringList selectedCategories;

  QString name;
  QString discountValue;
  QString bundleBenefit;
  QString comboPrice;
  QString bundleQuantity = QStringLiteral("2");
  QString buyQty = QStringLiteral("2");
  QString getQty = QStringLiteral("1");
  QString secondDiscountPercent = QStringLiteral("50");
  QString starts;
  QString ends;
  QString minOrder = QStringLiteral("0");
  QString maxUses = QStringLiteral("0");
  QString productSearch;
  QString categorySearch;

  bool operator==(const PromotionForm&) const = default;
};

// A new offer's form, or the one of `promotion` as the list knows it (before its details load).
PromotionForm promotionFormFor(const std::optional<SellerPromotionItem>& promotion);
// Fills the form from the promotion's details and stored payload; the name is never taken.
void hydratePromotionForm(PromotionForm& form, const SellerPromotionDetails& details);
// For a happy hour: the end made the start plus one hour when the start reads.
void syncHappyHourEndsFromStart(PromotionForm& form);
// Sets the target; the products are kept only for "Product", the categories only for "Category".
void setPromotionTargetType(PromotionForm& form, const QString& targetType);
// Adds `entry` at the end when absent, removes it when present.
void togglePromotionSelection(QStringList& selection, const QString& entry);

// The template entries in the dropdown's order: "discount", "buy_2_get_1", "second_discount",
// "combo_bundle", "happy_hour".
const QStringList& promotionTemplateEntries();
QString promotionTemplateLabel(const QString& entry, bool arabic);
// The entry the dropdown shows for the form; none for a bundle of the default kind.
std::optional<QString> shownPromotionTemplate(const PromotionForm& form);
// What choosing a template does; a typed name is never replaced.
void applyPromotionTemplate(PromotionForm& form, const QString& entry, bool arabic);

// ---- Saving --------------------------------------------------------------------------------------

// What a press of Create or Save leads to: the first failing check's message, or the body to send.
struct PromotionSubmission {
  std::optional<QString> error;
  std::optional<SellerPromotionInput> input;
};
// The checks in their order, against `now` (read once by the caller) and the loaded products (the
// price check is skipped while there are none), then the body.
PromotionSubmission checkPromotionSubmission(const PromotionForm& form, const std::vector<SellerProductItem>& products,
                                             const QDateTime& now, bool arabic);

// ---- Targets -------------------------------------------------------------------------------------

// One product per id: a later copy replaces the earlier one in its place.
std::vector<SellerProductItem> uniquePromotionProducts(const std::vector<SellerProductItem>& products);
// The products' categories (trimmed, non-blank) and the store's list (as it came), each once,
// sorted by UTF-16 code units.
QStringList promotionCategoryNames(const std::vector<SellerProductItem>& products, const QStringList& storeCategories);
// The products whose name, description, section and categories, joined by blanks, contain the
// trimmed search in lower case; all of them for a blank search.
std::vector<SellerProductItem> filteredPromotionProducts(const std::vector<SellerProductItem>& products, const QString& search);
// The selected products first, each group by name in code-unit order.
std::vector<SellerProductItem> orderedPromotionProducts(std::vector<SellerProductItem> products, const QStringList& selected);
// The categories whose lower-case name contains the trimmed search in lower case, in order.
QStringList filteredPromotionCategories(const QStringList& categories, const QString& search);

// ---- "Customer view" -----------------------------------------------------------------------------

struct PromotionPreviewPill {
  QString icon;
  QString text;
  bool operator==(const PromotionPreviewPill&) const = default;
};
// The trimmed name, or "New offer" / "عرض جديد".
QString promotionPreviewName(const PromotionForm& form, bool arabic);
// The summary's pills in order: type, target, value, minimum order, maximum uses, stackable, and
// the start and end when they have a text.
QList<PromotionPreviewPill> promotionPreviewPills(const PromotionForm& form, bool arabic);

}  // namespace kivo::seller
