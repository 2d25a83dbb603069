/*
 * Reads the wallet screen's data and sends top-up requests with their receipt. fetchWallet passes
 * the reply to CustomerWalletData::fromJson, which delegates the settings and the rows to the
 * fromJson of their own types. requestTopup goes the other way: it formats the amount, fills a
 * multipart form, posts it and reads the created top-up with the same
 * CustomerWalletTopup::fromJson that serves the list.
 */
#include "features/customer/data/customer_wallet_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/customer/data/picked_file_part.h"
#include "features/customer/domain/customer_reading.h"

#include <charconv>
#include <cmath>

namespace kivo {

namespace {

using namespace customer;

// A missing key or text that is not an ISO date gives no value, so a bad date costs a row only its
// date and callers never receive an invalid QDateTime.
std::optional<QDateTime> dateTime(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  if (!value) return std::nullopt;
  const QDateTime parsed = QDateTime::fromString(json::toText(*value).trimmed(), Qt::ISODateWithMs);
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

// Two decimals, an exact tie rounded away from zero (150 -> "150.00", 99.5 -> "99.50").
QString twoDecimals(double amount) {
  // Rounding to whole cents first settles the ties: 0.125 becomes 12.5 cents, then 13, and prints
  // as "0.13", where to_chars alone would round the tie to even and print "0.12".
  const double cents = std::round(amount * 100.0);
  char buffer[64];
  // to_chars ignores the locale, so the separator is always a point, and it writes no terminating
  // zero, hence the explicit length below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, cents / 100.0, std::chars_format::fixed, 2);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

WalletCollectionSettings WalletCollectionSettings::fromJson(const Json& json) {
  return {text(json, {"instapay_account"}), text(json, {"wallet_number"})};
}

CustomerWalletTransaction CustomerWalletTransaction::fromJson(const Json& json) {
  // The fallback "adjustment" matches the struct's default, as "pending" and "insta" do for a
  // top-up; keep each pair equal.
  return {real(json, {"amount"}), textOr(json, "transaction_type", QStringLiteral("adjustment")), text(json, {"description"}),
          dateTime(json, "created_at")};
}

CustomerWalletTopup CustomerWalletTopup::fromJson(const Json& json) {
  return {real(json, {"amount"}), textOr(json, "status", QStringLiteral("pending")),
          textOr(json, "provider", QStringLiteral("insta")), dateTime(json, "created_at")};
}

CustomerWalletData CustomerWalletData::fromJson(const Json& reply) {
  const Json& json = objectOr(reply);
  // Balance and blocked flag sit inside "wallet", while the settings and both lists are its
  // neighbours at the top level.
  const Json& wallet = objectAt(json, "wallet");
  CustomerWalletData data;
  data.balance = real(wallet, {"balance"});
  data.isBlocked = json::readBoolExactTrue(wallet, "is_blocked");
  data.collectionSettings = WalletCollectionSettings::fromJson(objectAt(json, "collection_settings"));
  data.transactions = strictListOfObjects<CustomerWalletTransaction>(json, "transactions", CustomerWalletTransaction::fromJson);
  data.topups = strictListOfObjects<CustomerWalletTopup>(json, "topups", CustomerWalletTopup::fromJson);
  return data;
}

QCoro::Task<CustomerWalletData> CustomerWalletRepository::fetchWallet() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/wallet"));
  co_return CustomerWalletData::fromJson(response.data);
}

QCoro::Task<CustomerWalletTopupResult> CustomerWalletRepository::requestTopup(CustomerWalletTopupRequest request) {
  MultipartForm form;
  form.addField(QStringLiteral("amount"), twoDecimals(request.amount));
  form.addField(QStringLiteral("method"), request.method);
  // A blank reference, like a blank note below, adds no field at all.
  if (request.reference && !request.reference->trimmed().isEmpty()) {
    form.addField(QStringLiteral("reference"), request.reference->trimmed());
  }
  if (request.note && !request.note->trimmed().isEmpty()) form.addField(QStringLiteral("note"), request.note->trimmed());
  addPickedFile(form, QStringLiteral("receipt"), request.receipt, QStringLiteral("receipt.jpg"));
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/wallet/topup-request"), form);
  // The reply may refer into response, so response has to stay a named local until the result is
  // built.
  const Json& reply = objectOr(response.data);
  co_return CustomerWalletTopupResult{text(reply, {"message"}), integer(reply, {"ticket_id"}),
                                      CustomerWalletTopup::fromJson(objectAt(reply, "topup"))};
}

}  // namespace kivo
