#pragma once

#include "core/utils/json.h"
#include "features/customer/data/customer_applications_repository.h"
#include "features/customer/domain/catalog_store_activity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <vector>

namespace kivo {

// The error texts of an application form, keyed by the field name under which the service
// receives the input, in the order they were found.
class ApplicationFieldErrors {
public:
  void set(const QString& key, const QString& message);
  void remove(const QString& key);
  bool contains(const QString& key) const;
  QString value(const QString& key) const;  // "" when none
  bool isEmpty() const { return m_entries.isEmpty(); }
  QStringList keys() const;
  const QList<QPair<QString, QString>>& entries() const { return m_entries; }
  // The first message that is not blank, trimmed; none when there is none.
  std::optional<QString> firstMessage() const;

  bool operator==(const ApplicationFieldErrors&) const = default;

private:
  QList<QPair<QString, QString>> m_entries;
};

// The texts both forms share, in the active language.
namespace application_texts {
QString required(bool arabic);        // "Please fill all required fields."
QString uploadRequired(bool arabic);  // "Please upload all required images."
QString invalidNumber(bool arabic);
QString invalidEmail(bool arabic);
QString submitted(bool arabic);  // "Application submitted."
QStringList terms(bool arabic);
QString termsTitle(bool arabic);
QString agreeLabel(bool arabic);
}  // namespace application_texts

// The text with every character other than the ASCII digits 0-9 removed, cut to `maxLength`.
QString keepAsciiDigits(const QString& text, int maxLength);

// An 11-digit Egyptian mobile number (010, 011, 012 or 015 and eight digits).
bool isApplicationPhone(const QString& trimmed);
bool isNationalIdNumber(const QString& trimmed);  // 14 digits

// The field checks shared by both forms; each adds its errors to `errors`. Texts are trimmed first.
void checkApplicationPhone(ApplicationFieldErrors& errors, const QString& phone, bool arabic);
void checkNationalIdNumber(ApplicationFieldErrors& errors, const QString& number, bool arabic);
void checkRequired(ApplicationFieldErrors& errors, const QString& key, const QString& text, bool arabic);
// The account name always; then bank: the bank account; insta: the e-mail; any other method
// (the wallet): the provider, although its label calls it optional, and the wallet number.
void checkPayoutFields(ApplicationFieldErrors& errors, const PayoutDetails& payout, bool arabic);

// The field errors of a refused submission: only an HTTP failure whose body holds a non-empty
// "errors" map gives any; each key (trimmed, not blank) with its first message (trimmed, not blank).
ApplicationFieldErrors serverFieldErrors(std::exception_ptr failure);

// How a failed submission reads in the form's message box. The delivery form names the first
// "errors" entry (its message, else its key); the store form lists every distinct message on its
// own line. Both fall back to the reply's "message", the failure's own text, "Network error".
enum class SubmitErrorStyle { firstEntry, everyMessage };
QString formatApplicationSubmitError(std::exception_ptr failure, SubmitErrorStyle style, bool arabic);

// One entry of the store-activity list: the value sent and the text shown.
struct StoreActivityChoice {
  QString value;
  QString text;
  bool operator==(const StoreActivityChoice&) const = default;
};
// The activities in the order received, each trimmed key once ("other" and blank keys left out),
// then "Other" / "أخرى" with the value "other".
QList<StoreActivityChoice> storeActivityChoices(const std::vector<CatalogStoreActivity>& activities, bool arabic);

// What a reverse-geocoding reply gives the store address; an empty value changes nothing.
struct StoreAddressFill {
  QString line1;
  QString city;
  QString region;
  QString country;
  bool operator==(const StoreAddressFill&) const = default;
};
// None when the reply is not an object or its "address" is not one.
std::optional<StoreAddressFill> storeAddressFromReverseReply(const Json& reply);

}  // namespace kivo
