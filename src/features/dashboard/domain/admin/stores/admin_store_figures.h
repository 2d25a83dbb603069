#pragma once

#include "core/utils/egp_amount.h"

// What the administrators' store pages work out from a store detail: the store's digits, its key
// figures, its rates as they are shown and typed, and the order pause's presets and times.

#include "features/dashboard/domain/admin/stores/admin_store_records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kivo {

// Every run of ASCII digits of `text`, joined in order ("st-12/3" -> "123"); "" when there is none.
QString storeIdDigits(const QString& text);

// A fraction as a percentage: times 100 with four decimals, then trailing zeros and a trailing
// point dropped (0.15 -> "15", 0.125 -> "12.5", 0.333333 -> "33.3333", 0 -> "0").
QString formatPercentValue(double fraction);
// A number with four decimals, trailing zeros and a trailing point dropped (0.0005 -> "0.0005",
// 1 -> "1", 0.00004 -> "0").
QString formatTrimmedFourDecimals(double value);

// The store's order count when it is 1 or more, else the number of orders received.
std::int64_t storeOrdersTotal(const AdminStoreDetails& details);
// The store's product count when it is 1 or more, else the number of products received.
std::int64_t storeProductsTotal(const AdminStoreDetails& details);
// The store's total sales when above 0; else the received delivered orders' total when above 0;
// else the total of every received order that is not cancelled (statuses compared lower-cased).
double storeGrossSalesTotal(const AdminStoreDetails& details);

// "EGP " and the amount with two decimals, without grouping: 1234.5 -> "EGP 1234.50".
inline QString formatInvoiceAmount(double amount) { return formatEgpAmount(amount); }

// ---- Orders and products tabs ------------------------------------------------------------------

// Both tabs show 20 rows to a page.
inline constexpr int kStoreTabPageSize = 20;
// The pages of `matching` rows (at least 1, at most 999999) and the page shown for the one asked
// for (held within them; the asked page itself stays as it is).
int storeTabPageCount(std::size_t matching);
int storeTabShownPage(int requested, int pageCount);

// The products of the products tab: the status filter ("active", "inactive", anything else all)
// and then the search (trimmed and lower-cased; empty matches all) within the id, name, category,
// status text or the price without decimals. In the order received.
std::vector<AdminStoreProductSummary> filterStoreProducts(const std::vector<AdminStoreProductSummary>& products,
                                                          const QString& statusFilter, const QString& query);
// The orders of the orders tab whose id, customer, status or date (lower-cased), or total without
// decimals, holds the search. In the order received.
std::vector<AdminStoreOrderSummary> filterStoreOrders(const std::vector<AdminStoreOrderSummary>& orders, const QString& query);

// How a store order's status reads (trimmed and lower-cased first): delivered or completed,
// cancelled, pending, processing and assigned have their words; any other status as received.
QString storeOrderStatusLabel(const QString& status, bool arabic);
// The tone of that status: the first of delivered, cancelled, waiting, on the way and other.
enum class StoreOrderTone { delivered, cancelled, waiting, moving, other };
StoreOrderTone storeOrderTone(const QString& status);

// ---- Settings input ----------------------------------------------------------------------------

// A text read as a decimal number: optional sign, digits with at most one ".", nothing else (no
// comma, no exponent, no blanks inside); none otherwise.
std::optional<double> readDecimalText(const QString& text);
// A text read as a whole number: optional sign and ASCII digits only; none otherwise.
std::optional<std::int64_t> readWholeText(const QString& text);

// A rate field the dialog opened with `shownText` for the stored `stored` value: when the field
// still reads exactly what it showed, the stored value goes back unchanged (a rate shown rounded
// is never saved rounded).
struct RateField {
  QString text;       // what the field holds now
  QString shownText;  // what it showed on opening
  std::optional<double> stored;
};

// The display order dialog's "Save": none for an empty field, the whole number 0 or more, or the
// refusal (std::monostate) for anything else.
std::variant<std::monostate, std::optional<std::int64_t>> catalogSortFromText(const QString& text);

// The commission dialog's answer.
struct StoreCommissionChoice {
  bool collectFromDelivery = false;
  std::optional<double> markupPercent;  // fraction; none whenever collectFromDelivery is false
  std::optional<double> percent;        // fraction; none: the global default
  bool operator==(const StoreCommissionChoice&) const = default;
};
// "Save" of the commission dialog: the commission in percent (0..100, empty for none) and, with
// the switch on, the markup in percent (never refused: no number gives none, clamped to 0..1);
// none when the commission is refused.
std::optional<StoreCommissionChoice> commissionFromInput(const RateField& commission, bool collectFromDelivery,
                                                         const RateField& markup);

// The point-of-sale dialog's answer.
struct StorePosChoice {
  std::optional<double> commission;  // fraction 0..1
  bool enabled = true;
  std::int64_t graceDays = 0;
  bool requiresPaidInvoice = false;
  bool operator==(const StorePosChoice&) const = default;
};
// "Save" of the point-of-sale dialog: the commission as a fraction 0..1 (empty for none; text
// that is no number is refused), grace days whole 0..90; none when refused.
std::optional<StorePosChoice> posSettingsFromInput(const RateField& commission, bool enabled, bool requiresPaidInvoice,
                                                   const QString& graceDaysText);
// The grace days of the billing dialog: whole 0..90, none when refused.
std::optional<std::int64_t> billingGraceDaysFromText(const QString& text);

// ---- Order pause -------------------------------------------------------------------------------

// The pause durations of the editor: manual (no resume time), the presets in minutes, or custom.
enum class StorePauseChoice { manual, minutes30, minutes60, minutes120, minutes180, custom };
// The preset's minutes; 0 for manual and custom.
int storePauseMinutes(StorePauseChoice choice);
// The choice the editor opens on: manual unless `resumeAt` lies after `now`; then by the whole
// minutes to it (toward zero): 20-35 30 min, 50-65 1 hour, 110-125 2 hours, 170-185 3 hours,
// else custom.
StorePauseChoice storePauseChoiceAt(const std::optional<QDateTime>& resumeAt, const QDateTime& now);

}  // namespace kivo
