/*
 * Holds the rules behind an application form that need no widget: the error list, the shared
 * texts, the input checks, the reading of failed submissions, and two conversions of received data
 * into form values. The check functions write into an ApplicationFieldErrors passed by the caller,
 * so several can run in turn and their call order becomes the order of the entries. For a failed
 * submission, serverFieldErrors gives the marks for single inputs and formatApplicationSubmitError
 * the text for the message box, both from the same "errors" map. The functions keep no state
 * between calls apart from compiled patterns.
 */
#include "features/customer/presentation/applications/application_rules.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/json_read.h"

#include <QRegularExpression>
#include <QSet>

namespace kivo {

namespace {

// The messages of one "errors" value: each element of a list, or the value itself.
QStringList errorValueMessages(const Json& value) {
  // Blank messages stay in the result, so the caller has to drop them; an empty list gives no
  // messages.
  QStringList messages;
  if (value.is_array()) {
    for (const Json& item : value) messages << json::toText(item).trimmed();
  } else {
    messages << json::toText(value).trimmed();
  }
  return messages;
}

// The message an "errors" entry stands for: the first element of a list (an empty list has none),
// else the value.
QString firstErrorValueMessage(const Json& value) {
  // The emptiness test must come first, because front() on an empty array is undefined. Later
  // elements are not tried: [" ", "Taken"] gives an empty text.
  if (value.is_array()) return value.empty() ? QString() : json::toText(value.front()).trimmed();
  return json::toText(value).trimmed();
}

// The reply body of an HTTP failure when it is an object with a non-empty "errors" map.
const Json* errorsMapOf(const Json& body) {
  const Json* errors = json::find(body, "errors");
  // Null covers a missing, wrongly typed or empty map, so callers need one test and may use
  // begin() on the result.
  return errors && errors->is_object() && !errors->empty() ? errors : nullptr;
}

}  // namespace

// A key is held at most once. Setting it again replaces the text but keeps its place: phone, city,
// then phone again leaves phone first with the newer text, so firstMessage() still starts there.
void ApplicationFieldErrors::set(const QString& key, const QString& message) {
  for (auto& entry : m_entries) {
    if (entry.first == key) {
      entry.second = message;
      return;
    }
  }
  m_entries.append({key, message});
}

// Removing a key that has no entry changes nothing.
void ApplicationFieldErrors::remove(const QString& key) {
  m_entries.removeIf([&key](const QPair<QString, QString>& entry) { return entry.first == key; });
}

bool ApplicationFieldErrors::contains(const QString& key) const {
  for (const auto& entry : m_entries) {
    if (entry.first == key) return true;
  }
  return false;
}

// An entry with an empty message and a missing entry both give an empty text; contains() tells
// them apart.
QString ApplicationFieldErrors::value(const QString& key) const {
  for (const auto& entry : m_entries) {
    if (entry.first == key) return entry.second;
  }
  return {};
}

QStringList ApplicationFieldErrors::keys() const {
  QStringList keys;
  for (const auto& entry : m_entries) keys << entry.first;
  return keys;
}

// Trimming applies to the returned copy only; the stored entries keep their text as it was set.
std::optional<QString> ApplicationFieldErrors::firstMessage() const {
  for (const auto& entry : m_entries) {
    const QString message = entry.second.trimmed();
    if (!message.isEmpty()) return message;
  }
  return std::nullopt;
}

namespace application_texts {
// The texts here are chosen at call time and returned as plain strings, so a message already
// stored in an error list keeps its language until the check runs again.
QString required(bool arabic) {
  return bilingualText(arabic, "Please fill all required fields.", "يرجى تعبئة جميع الحقول المطلوبة.");
}
QString uploadRequired(bool arabic) {
  return bilingualText(arabic, "Please upload all required images.", "يرجى رفع جميع الصور المطلوبة.");
}
QString invalidNumber(bool arabic) { return bilingualText(arabic, "Invalid number.", "رقم غير صالح."); }
QString invalidEmail(bool arabic) { return bilingualText(arabic, "Invalid email.", "بريد إلكتروني غير صالح."); }
QString submitted(bool arabic) { return bilingualText(arabic, "Application submitted.", "تم إرسال الطلب."); }
QStringList terms(bool arabic) {
  return {
      bilingualText(arabic, "Provide accurate store/identity information.", "تقديم معلومات صحيحة عن المتجر/الهوية."),
      bilingualText(arabic, "Do not upload fake or unclear documents.", "عدم رفع مستندات مزيفة أو غير واضحة."),
      bilingualText(arabic, "Fulfill orders on time and keep products updated.",
                 "تنفيذ الطلبات في الوقت وتحديث المنتجات باستمرار."),
      bilingualText(arabic, "Respect customer privacy and communication.", "احترام خصوصية العميل والتواصل."),
      bilingualText(arabic, "Ensure payout details are correct.", "التأكد من صحة بيانات التحويل."),
  };
}
QString termsTitle(bool arabic) {
  return bilingualText(arabic, "By submitting, you agree to the following:", "بتقديم الطلب، أنت توافق على التالي:");
}
QString agreeLabel(bool arabic) {
  return bilingualText(arabic, "I agree to the terms and policies", "أوافق على الشروط والسياسات");
}
}  // namespace application_texts

// Digits of other scripts, such as Arabic-Indic ones, are dropped and not converted. The cut comes
// after the filtering, so separators do not use up the length: "+20 101" with a limit of 4 becomes
// "20101", then "2010".
QString keepAsciiDigits(const QString& text, int maxLength) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits.left(maxLength);
}

// The caller must trim first, since the anchored pattern rejects surrounding spaces. "01012345678"
// passes, while "01312345678" and the international form "+201012345678" do not.
bool isApplicationPhone(const QString& trimmed) {
  static const QRegularExpression pattern(QStringLiteral("^(010|011|012|015)[0-9]{8}$"));
  return pattern.match(trimmed).hasMatch();
}

bool isNationalIdNumber(const QString& trimmed) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{14}$"));
  return pattern.match(trimmed).hasMatch();
}

// Only adds an error and never clears an older one, so a repeated check should start from a fresh
// list.
void checkRequired(ApplicationFieldErrors& errors, const QString& key, const QString& text, bool arabic) {
  if (text.trimmed().isEmpty()) errors.set(key, application_texts::required(arabic));
}

void checkApplicationPhone(ApplicationFieldErrors& errors, const QString& phone, bool arabic) {
  const QString trimmed = phone.trimmed();
  if (trimmed.isEmpty()) {
    errors.set(QStringLiteral("phone"), application_texts::required(arabic));
  } else if (!isApplicationPhone(trimmed)) {
    errors.set(QStringLiteral("phone"), application_texts::invalidNumber(arabic));
  }
}

void checkNationalIdNumber(ApplicationFieldErrors& errors, const QString& number, bool arabic) {
  const QString trimmed = number.trimmed();
  if (trimmed.isEmpty()) {
    errors.set(QStringLiteral("national_id_number"), application_texts::required(arabic));
  } else if (!isNationalIdNumber(trimmed)) {
    errors.set(QStringLiteral("national_id_number"), application_texts::invalidNumber(arabic));
  }
}

// The method name is compared exactly after trimming, so "Bank", an empty text or an unknown name
// falls to the wallet branch. Fields of the methods not chosen are left unchecked, even when
// filled.
void checkPayoutFields(ApplicationFieldErrors& errors, const PayoutDetails& payout, bool arabic) {
  checkRequired(errors, QStringLiteral("payout_account_name"), payout.accountName, arabic);
  const QString method = payout.preferredMethod.trimmed();
  if (method == QLatin1String("bank")) {
    checkRequired(errors, QStringLiteral("payout_bank_account"), payout.bankAccount, arabic);
  } else if (method == QLatin1String("insta")) {
    // After the @ either the bare word instapay or a domain with a dot is accepted, in either
    // letter case: "sara@InstaPay" passes, "sara@bank" gets the invalid e-mail text.
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@(?:instapay|[^@\\s]+\\.[^@\\s]+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = payout.instaEmail.trimmed();
    if (trimmed.isEmpty()) {
      errors.set(QStringLiteral("payout_insta_email"), application_texts::required(arabic));
    } else if (!email.match(trimmed).hasMatch()) {
      errors.set(QStringLiteral("payout_insta_email"), application_texts::invalidEmail(arabic));
    }
  } else {
    // Allows 8 to 32 characters, counting spaces and plus signs: "+20 100 1234567" has 15 and
    // passes, while a hyphen anywhere fails.
    static const QRegularExpression walletNumber(QStringLiteral("^[0-9+ ]{8,32}$"));
    checkRequired(errors, QStringLiteral("payout_wallet_provider"), payout.walletProvider, arabic);
    const QString trimmed = payout.walletNumber.trimmed();
    if (trimmed.isEmpty()) {
      errors.set(QStringLiteral("payout_wallet_number"), application_texts::required(arabic));
    } else if (!walletNumber.match(trimmed).hasMatch()) {
      errors.set(QStringLiteral("payout_wallet_number"), application_texts::invalidNumber(arabic));
    }
  }
}

ApplicationFieldErrors serverFieldErrors(std::exception_ptr failure) {
  ApplicationFieldErrors errors;
  try {
    // Rethrowing is how the type behind an exception_ptr is found. A null pointer must not be
    // rethrown, so it skips to the empty result.
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& http) {
    const HttpResponse* response = http.response();
    if (!response || !response->data.is_object()) return errors;
    const Json* map = errorsMapOf(response->data);
    if (!map) return errors;
    // Entries with a blank key or no first message are skipped. {" phone ": ["Taken", "Bad"],
    // "city": []} gives only phone with "Taken". If two keys become equal once trimmed, the later
    // message wins.
    for (auto it = map->begin(); it != map->end(); ++it) {
      const QString key = QString::fromStdString(it.key()).trimmed();
      if (key.isEmpty()) continue;
      const QString message = firstErrorValueMessage(it.value());
      if (!message.isEmpty()) errors.set(key, message);
    }
  } catch (...) {
  }
  return errors;
}

// Tries the sources from most to least specific and returns the first usable text. An "errors" map
// that yields nothing does not end the search: the reply's "message" and then the exception's own
// text still get their turn. A null failure ends at "Unexpected error".
QString formatApplicationSubmitError(std::exception_ptr failure, SubmitErrorStyle style, bool arabic) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& http) {
    const HttpResponse* response = http.response();
    if (response && response->data.is_object()) {
      if (const Json* map = errorsMapOf(response->data)) {
        if (style == SubmitErrorStyle::firstEntry) {
          const auto first = map->begin();
          const QString message = firstErrorValueMessage(first.value());
          if (!message.isEmpty()) return message;
          const QString key = QString::fromStdString(first.key()).trimmed();
          if (!key.isEmpty()) return key;
        } else {
          QStringList distinct;
          for (auto it = map->begin(); it != map->end(); ++it) {
            for (const QString& message : errorValueMessages(it.value())) {
              // Messages are compared after trimming and with case. {"a": ["X", "Y"], "b": "X"}
              // gives X and Y on two lines.
              if (!message.isEmpty() && !distinct.contains(message)) distinct << message;
            }
          }
          if (!distinct.isEmpty()) return distinct.join(QLatin1Char('\n'));
        }
      }
      const QString message = json::readTrimmedText(response->data, "message");
      if (!message.isEmpty()) return message;
    }
    const QString own = http.message().trimmed();
    return own.isEmpty() ? bilingualText(arabic, "Network error", "خطأ في الشبكة") : own;
  } catch (const StateError& state) {
    // This text is passed on as it stands, neither trimmed nor translated.
    return state.message();
  } catch (...) {
  }
  return bilingualText(arabic, "Unexpected error", "خطأ غير متوقع");
}

// The first activity with a given key decides its label. Keys " food ", "food", "other" and ""
// give two choices, food and the closing "other", so the list is never empty and "other" occurs
// once.
QList<StoreActivityChoice> storeActivityChoices(const std::vector<CatalogStoreActivity>& activities, bool arabic) {
  QList<StoreActivityChoice> choices;
  QSet<QString> listed;
  for (const CatalogStoreActivity& activity : activities) {
    const QString key = activity.key.trimmed();
    if (key.isEmpty() || key == QLatin1String("other") || listed.contains(key)) continue;
    listed.insert(key);
    choices.append({key, arabic ? activity.labelAr : activity.labelEn});
  }
  choices.append({QStringLiteral("other"), bilingualText(arabic, "Other", "أخرى")});
  return choices;
}

std::optional<StoreAddressFill> storeAddressFromReverseReply(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto address = reply.find("address");
  if (address == reply.end() || !address->is_object()) return std::nullopt;
  const Json& fields = *address;
  // Present counts for the street, even when empty; the city needs a non-blank value.
  QString street;
  // The search stops at the first key found, so an empty "road" hides a filled "suburb".
  for (const char* key : {"road", "neighbourhood", "suburb"}) {
    if (const Json* value = json::find(fields, key)) {
      street = json::toText(*value).trimmed();
      break;
    }
  }
  QString city;
  // Goes from the larger place to the smaller and on to the county, passing over blank values.
  // "suburb" can thus serve as both street and city when the keys before it give nothing.
  for (const char* key : {"city", "town", "municipality", "village", "suburb", "county"}) {
    city = json::readTrimmedText(fields, key);
    if (!city.isEmpty()) break;
  }
  const Json* region = json::findAny(fields, {"state", "region"});
  const Json* country = json::find(fields, "country");
  StoreAddressFill fill;
  QStringList line1;
  // Blank parts are left out before joining, so there is no stray space: "12" and "Tahrir" give
  // "12 Tahrir", a missing number gives "Tahrir".
  for (const QString& part : {json::readTrimmedText(fields, "house_number"), street}) {
    if (!part.isEmpty()) line1 << part;
  }
  fill.line1 = line1.join(QLatin1Char(' ')).trimmed();
  fill.city = city;
  fill.region = region ? json::toText(*region).trimmed() : QString();
  // The default applies only when the key is not found; a country that is present but blank stays
  // empty.
  fill.country = country ? json::toText(*country).trimmed() : QStringLiteral("Egypt");
  return fill;
}

}  // namespace kivo
