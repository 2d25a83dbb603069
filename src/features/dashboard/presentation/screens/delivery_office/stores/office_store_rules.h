#pragma once

// The number and text rules of the office's linked-store pages: the commission and markup shares,
// the store's initials, the area-rate sheet's money and failure texts and the amounts typed into
// its zone dialog and into the store remittance. Free functions of their arguments.
//
//   office::formatStoreCommissionPercent(0.125)     // "12.5"
//   office::readStoreShare(QStringLiteral("7,5"))   // 0.075

#include <QString>

#include <exception>
#include <optional>

namespace kivo::office {

// A share as a percent text: none gives "0"; a value of at most 1 is a fraction and is
// multiplied by 100, a larger one is a percentage already; one decimal, a trailing ".0" dropped
// (0.1 -> "10", 0.125 -> "12.5", 15 -> "15").
QString formatStoreCommissionPercent(std::optional<double> value);

// What a share field of the commission dialog reads as.
struct StoreShareInput {
  bool valid = true;             // false for a text that is no number: nothing may be sent
  std::optional<double> share;   // the fraction of 1 to send; none (null) for a blank field
};
// The field's text trimmed, every comma a point, as a percentage: divided by 100 and held to 0..1.
StoreShareInput readStoreShare(const QString& text);

// The first two user-perceived characters of the trimmed store name, else of the trimmed seller
// name, in upper case; "S" when both are blank.
QString storeInitials(const QString& storeName, const QString& sellerName);
// The store name trimmed, else the seller name trimmed.
QString storeDisplayName(const QString& storeName, const QString& sellerName);

// The area-rate sheet's money: no decimals for a whole amount, else two, then " EGP" / " ج.م".
QString formatStoreEgp(double amount, bool arabic);
// The fee of a zone as its dialog shows it: "25", "12.50".
QString storeZoneFeeText(double fee);
// The zone dialog's fee: the trimmed text as a C-locale decimal (no comma) of 0 or more; none
// otherwise.
std::optional<double> readStoreZoneFee(const QString& text);
// The area-rate sheet's failure text: the reply's "message" as it came when it is present and
// not null ("Server error." when it is blank), else the client's description when not empty,
// else the failure's own text.
QString formatStorePricingError(std::exception_ptr error, bool arabic);

// The amount received for a store's invoice: the trimmed text with a comma as the decimal point
// ("12,5" -> 12.5); none for a text that is no number, a negative one, and a grouped thousand
// ("1,250"), which read as a decimal would settle a thousandth of the money.
std::optional<double> readStoreRemittanceAmount(const QString& text);

}  // namespace kivo::office
