/*
 * Turns loaded seller values into form text, a trimmed edit and review labels. The functions keep
 * no state and don't call one another, so each result depends on the arguments alone.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_rules.h"

namespace kivo::admin {

QString sellerFormValue(const QString& value) { return value == QLatin1String("N/A") ? QString() : value; }

std::optional<SellerEdit> sellerEdit(const QString& name, const QString& email, const QString& phone, const QString& storeName) {
  // Name and e-mail are checked after trimming, so "  " counts as empty and gives no edit at all.
  // A blank phone just leaves its field unset.
  SellerEdit edit;
  edit.name = name.trimmed();
  edit.email = email.trimmed();
  if (edit.name.isEmpty() || edit.email.isEmpty()) return std::nullopt;
  if (!phone.trimmed().isEmpty()) edit.phone = phone.trimmed();
  if (!storeName.trimmed().isEmpty()) edit.storeName = storeName.trimmed();
  return edit;
}

QString sellerPayoutMethodLabel(const QString& method, bool arabic) {
  // The lower-cased copy serves the comparisons; an unknown method is returned in its received
  // spelling.
  const QString key = method.toLower();
  if (key == QLatin1String("bank")) return arabic ? QStringLiteral("حساب بنكي") : QStringLiteral("Bank Transfer");
  if (key == QLatin1String("wallet")) return arabic ? QStringLiteral("محفظة إلكترونية") : QStringLiteral("E-Wallet");
  if (key == QLatin1String("insta")) return arabic ? QStringLiteral("إنستاباي") : QStringLiteral("InstaPay");
  return method;
}

QString sellerCountryLabel(const QString& country, bool arabic) {
  if (arabic && country == QLatin1String("Egypt")) return QStringLiteral("مصر");
  return country;
}

QString sellerMapQuery(const AdminSellerDetailsSeller& seller) {
  // With no street and no governorate, "Giza" is joined as " Giza " and trimmed to "Giza".
  return (seller.line1.value_or(QString()) + QLatin1Char(' ') + seller.city + QLatin1Char(' ') + seller.governorate.value_or(QString()))
      .trimmed();
}

}  // namespace kivo::admin
