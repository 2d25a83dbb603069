#pragma once

// The rules of the rides console's money and settings that need no widget: the ride tariff form
// (its fields, how a settings map fills it and how a save is written), the coverage governorates,
// the captains' weekly invoices (rows, counts, details and the date format of the invoice
// screens), the payout requests and the promo codes. Amounts use Latin digits in both languages.

#include "core/theme/kivo_color.h"
#include "core/utils/json.h"
#include "features/rides/data/rides_repository.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kivo::admin {

// ---- Tariff ------------------------------------------------------------------------------------

// How a tariff field is read and sent.
enum class RideTariffKind {
  decimal,          // a real; empty or unparsable text sends the default
  wholeMinutes,     // an integer; a fraction or any other text sends the default
  text,             // sent trimmed, also when empty
  flagTrueOrOne,    // on for true or the number 1
  flagUnlessFalse,  // on unless the boolean false
};

struct RideTariffField {
  const char* key;
  RideTariffKind kind;
  const char* fallback;  // the text shown when the map lacks the key (the flags: "1" on)
};

// The 27 tariff and operational keys in the order a save sends them.
const std::array<RideTariffField, 27>& rideTariffFields();

// The tariff part of the settings form: the text of every number, time and label field and the
// three switches.
struct AdminRideTariff {
  QMap<QString, QString> texts;
  bool tieredDistanceEnabled = false;
  bool surgeEnabled = false;
  bool walletPaymentEnabled = true;
  QString text(const char* key) const { return texts.value(QString::fromLatin1(key)); }
  void setText(const char* key, const QString& value) { texts.insert(QString::fromLatin1(key), value); }
  bool operator==(const AdminRideTariff&) const = default;
};

// Every field at its default.
AdminRideTariff defaultRideTariff();
// Fills the form from a settings map: a present value as its text form (15 -> "15", 15.0 ->
// "15.0"), the default for an absent or null one; the flags by their rules.
AdminRideTariff readRideTariff(const Json& map);

// The service's coverage cities of the one text field: split at ",", "،" and line breaks, each
// piece trimmed, empty pieces dropped.
QStringList splitRideCities(const QString& text);

// The 27 governorates of the coverage chips, by their Arabic names, in display order.
const QStringList& rideCoverageGovernorates();
// The summary under the chips: where the service runs ("📍 Active only in: ..."), or everywhere.
QString rideCoverageSummary(const QStringList& governorates, bool arabic);

// A governorate of the pricing scope's drop-down: "📍 " and `name_ar`, else `name_en`, else
// nothing; and its id (none when it has no whole number).
QString rideGovernorateLabel(const Json& governorate);
std::optional<std::int64_t> rideGovernorateId(const Json& governorate);

// ---- Invoices ----------------------------------------------------------------------------------

// The colour of an invoice status: blue pending (and every unknown status), amber under review,
// green paid, red rejected.
KivoColor rideInvoiceStatusColor(const QString& status);
// The status badge ("Pending Payment" for every unknown status).
QString rideInvoiceBadgeText(const QString& status, bool arabic);
// A status filter chip ("all", "pending_review", "pending", "paid", "rejected"): English plain,
// Arabic with the count of `counts`.
QString rideInvoiceChipLabel(const QString& filter, const Json& counts, bool arabic);
// A whole count of `counts`: a number cut toward zero, a text holding a whole number, else 0.
std::int64_t rideInvoiceCount(const Json& counts, const char* key);

// The four key figures of the invoices section.
struct RideInvoiceFigures {
  std::int64_t underReview = 0;
  std::int64_t pending = 0;
  std::int64_t paid = 0;
  double dueCommission = 0;
  bool operator==(const RideInvoiceFigures&) const = default;
};
RideInvoiceFigures rideInvoiceFigures(const Json& counts);

// One invoice of the list as its card shows it.
struct RideInvoiceRow {
  std::int64_t id = 0;
  QString code;     // "invoice_code", else "#INV-" and the id
  QString status;   // exact, "pending" when missing
  QString captainName;
  QString phone;
  QString vehicleName;
  QString plateNumber;
  QString weekStart;  // the text before the first "T"
  QString weekEnd;
  std::int64_t trips = 0;
  double fares = 0;
  double netDue = 0;
  QString receiptUrl;  // not empty: a receipt is attached
};
RideInvoiceRow readRideInvoiceRow(const Json& row, bool arabic);
// The vehicle and "(" plate ")", either left out when missing, trimmed; the plate (Arabic letters
// and digits) keeps its own order inside the line.
QString rideInvoiceVehicleText(const RideInvoiceRow& row);
// The line under the captain's name: phone, "• " and the vehicle text, missing parts left out,
// trimmed.
QString rideInvoiceCaptainLine(const RideInvoiceRow& row);
// The week of a card: "أسبوع: start إلى end" / "start - end"; under Arabic each date reads left to
// right.
QString rideInvoiceWeekText(const RideInvoiceRow& row, bool arabic);
// The week of the details sheet: "Period: start to end" / "فترة الأسبوع: start إلى end".
QString rideInvoicePeriodText(const RideInvoiceRow& row, bool arabic);

// One trip of an invoice's details.
struct RideInvoiceTrip {
  QString code;  // "ride_code", else "#" and the id
  QString completedAt;
  QString customerName;
  std::optional<QString> customerPhone;
  double distanceKm = 0;
  QString pickup;
  QString dropoff;
  double fare = 0;
  double commission = 0;
  double captainEarnings = 0;
};

// An invoice's details: the id and code of the tapped row, everything else from the details'
// "invoice" record (the tapped row when it has none).
struct RideInvoiceDetails {
  RideInvoiceRow row;
  double commissionRate = 10;
  double commission = 0;
  double changeAmount = 0;
  double pointsDiscount = 0;
  // Present at all (an empty text too) when the record holds the key.
  std::optional<QString> paymentMethod;
  std::optional<QString> paymentReference;
  std::optional<QString> receiptUrl;
  std::optional<QString> submittedAt;
  QString paymentNotes;
  QString adminNotes;
  std::optional<QString> paidAt;
  std::optional<QString> reviewer;  // "reviewer" "full_name", else "name"
  QList<RideInvoiceTrip> trips;
};
RideInvoiceDetails readRideInvoiceDetails(const Json& reply, const Json& tappedRow, bool arabic);

// What the details offer by status: approve and reject a receipt under review, record a payment
// of a pending or rejected invoice, nothing otherwise.
enum class RideInvoiceActions { review, recordPayment, none };
RideInvoiceActions rideInvoiceActions(const QString& status);
// Whether the transfer panel shows: a method, a receipt or a reference present, even empty.
bool rideInvoiceHasTransfer(const RideInvoiceDetails& details);
// "إنستا باي InstaPay", "محفظة إلكترونية", else the method as sent.
QString rideInvoiceMethodText(const QString& method);
// The settled banner of a paid invoice: Arabic with the time and the reviewer when known.
QString rideInvoiceSettledText(const RideInvoiceDetails& details, bool arabic);

// A service time as the invoice screens show it: "—" for an empty text; an ISO-8601 moment in
// local time as "2025/03/09 - 2:05 PM" ("ص" / "م" in Arabic); any other text unchanged.
QString rideInvoiceDateTime(const QString& text, bool arabic);

// ---- Payouts -----------------------------------------------------------------------------------

struct RidePayoutRow {
  std::int64_t id = 0;
  QString status;  // "pending" when missing
  double amount = 0;
  QString method;  // "instapay" when missing
  QString destination;
  QString notes;
  QString adminNotes;
  QString captainName;  // "كابتن #" and the captain id without a name, in both languages
  QString phone;
  QString date;  // the text of "created_at" before the first "T"
};
RidePayoutRow readRidePayout(const Json& payout);
// Only a pending request (a missing status included) offers its buttons.
bool ridePayoutPending(const RidePayoutRow& payout);
// The badge and its colour: paid, rejected, else pending.
QString ridePayoutBadgeText(const QString& status, bool arabic);
KivoColor ridePayoutStatusColor(const QString& status);
// The method's label on a card, or in the approve dialog (a few Arabic labels differ).
QString ridePayoutMethodLabel(const QString& method, bool arabic, bool inDialog = false);
QString ridePayoutMethodIcon(const QString& method);
// The header pill: "N pending (S EGP)" / "N طلبات معلقة (S ج.م)", S the pending amounts with one
// decimal; none without a pending request.
std::optional<QString> ridePayoutPendingPill(const QList<Json>& payouts, bool arabic);

// ---- Promo codes -------------------------------------------------------------------------------

// On for true or the number 1.
bool ridePromoCodeActive(const Json& code);
// English shows the scope code; Arabic names the three scopes and "كل المشاوير" for any other.
QString ridePromoScopeLabel(const QString& scope, bool arabic);
// The line under a code: its value by type, the scope, the uses (and their cap) and the first-N
// rule.
QString ridePromoSubtitle(const Json& code, bool arabic);

// What the new-code form holds, with its starting values.
struct RidePromoCodeForm {
  QString code;
  QString title;
  QString value = QStringLiteral("15");
  QString maxDiscount;
  QString minFare = QStringLiteral("0");
  QString firstRides;
  QString perUser = QStringLiteral("1");
  QString totalUses;
  QString discountType = QStringLiteral("fixed");
  QString tripScope = QStringLiteral("all");
};
// The code to create, or none when the code or the title is empty or the value is not above 0.
std::optional<AdminPromoCodeDraft> ridePromoCodeDraft(const RidePromoCodeForm& form);

}  // namespace kivo::admin
