#pragma once

// What the administration's seller pages decide without drawing: the seller form's values, the
// edit's body, and the application review's payout, country and map-search texts.

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"

#include <QString>

#include <optional>

namespace kivo::admin {

// A loaded value as a form field starts with it: the text "N/A" stands for none.
QString sellerFormValue(const QString& value);

// The seller edit as it is sent: name and e-mail trimmed, phone and store name trimmed or none
// when blank; none at all (nothing is sent) when the trimmed name or e-mail is empty.
struct SellerEdit {
  QString name;
  QString email;
  std::optional<QString> phone;
  std::optional<QString> storeName;
  bool operator==(const SellerEdit&) const = default;
};
std::optional<SellerEdit> sellerEdit(const QString& name, const QString& email, const QString& phone, const QString& storeName);

// An applicant's payout method by name, compared lower-cased: "bank", "wallet" and "insta";
// any other value as received.
QString sellerPayoutMethodLabel(const QString& method, bool arabic);
// An applicant's country: "Egypt" reads "مصر" in Arabic; any other value as received.
QString sellerCountryLabel(const QString& country, bool arabic);
// The text a map search looks for: the street line, the city and the governorate, a blank
// between each (missing parts empty), trimmed.
QString sellerMapQuery(const AdminSellerDetailsSeller& seller);

}  // namespace kivo::admin
