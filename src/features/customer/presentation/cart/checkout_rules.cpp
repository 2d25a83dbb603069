/*
 * Reads the priced preview and the order reply, both loosely shaped JSON, and turns them into
 * numbers, ids, lists and display texts for the checkout. The functions keep no state between
 * calls, and a field that is absent ends as 0, an empty value, none or a fallback text. The
 * preview readers rest on previewSummary and previewOrders, which narrow the JSON to an object and
 * a list of objects before fields are read. The reply readers accept both a single "order" and an
 * "orders" list.
 */
#include "features/customer/presentation/cart/checkout_rules.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/json_read.h"

#include <QSet>

namespace kivo::checkout {

namespace {

// The number 42 and the text "42" both give 42. A number stored as a real, such as 42.0, is not an
// integer to the JSON library and gives none, as do booleans, lists and objects.
std::optional<std::int64_t> readOrderIdValue(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return json::parseDecimalInteger(QString::fromStdString(value.get<std::string>()));
  return std::nullopt;
}

// A non-null "id" settles the answer even when it can't be read: with an "id" of true and an
// "order_id" of 7 the result is none, not 7.
std::optional<std::int64_t> orderIdFromMap(const Json& order) {
  const Json* id = json::find(order, "id");
  if (id && !id->is_null()) return readOrderIdValue(*id);
  const Json* orderId = json::find(order, "order_id");
  return orderId ? readOrderIdValue(*orderId) : std::nullopt;
}

// Takes a pointer so that the result of json::find can be passed straight in; null and non-list
// values give an empty vector. The entries are copies, so they stay valid after the source JSON is
// gone.
std::vector<Json> objectEntries(const Json* list) {
  std::vector<Json> entries;
  if (!list || !list->is_array()) return entries;
  for (const Json& entry : *list) {
    if (entry.is_object()) entries.push_back(entry);
  }
  return entries;
}

// With 20 in the summary the result is 20 and the orders are not read. With 0 or a negative number
// there, orders of 10 and 15 give 25.
double summedOrDirect(const Json& preview, std::string_view key) {
  const double direct = previewDouble(previewSummary(preview), key);
  if (direct > 0) return direct;
  double sum = 0;
  for (const Json& order : previewOrders(preview)) sum += previewDouble(order, key);
  return sum;
}

// Builds one order's block line by line, leaving out the destination fields that are empty. The
// provider only prefixes the wallet number, so a provider without a number adds nothing.
QString instaLineForOrder(const Json& order, bool arabic) {
  const Json* destination = json::find(order, "transfer_to");
  const Json to = destination && destination->is_object() ? *destination : Json::object();
  const QString accountName = json::readTrimmedText(to, "account_name");
  const QString bank = json::readTrimmedText(to, "bank_account");
  const QString provider = json::readTrimmedText(to, "wallet_provider");
  const QString wallet = json::readTrimmedText(to, "wallet_number");
  const QString insta = json::readTrimmedText(to, "insta_email");
  const QString id = json::readText(order, "id");
  const QString amount = instaAmountText(order);
  QStringList lines;
  lines << (arabic ? QStringLiteral("طلب #") : QStringLiteral("Order #")) + id;
  lines << (arabic ? QStringLiteral("المبلغ: ") + amount + QStringLiteral(" جنيه") : QStringLiteral("Amount: EGP ") + amount);
  if (!accountName.isEmpty()) lines << bilingualText(arabic, "Name: ", "الاسم: ") + accountName;
  if (!bank.isEmpty()) lines << bilingualText(arabic, "Bank/IBAN: ", "البنك / IBAN: ") + bank;
  if (!wallet.isEmpty()) {
    lines << bilingualText(arabic, "Wallet: ", "المحفظة: ") + (provider.isEmpty() ? QString() : provider + QLatin1Char(' ')) +
                 wallet;
  }
  if (!insta.isEmpty()) lines << bilingualText(arabic, "Insta email: ", "بريد إنستا: ") + insta;
  // The account name is not part of this test: a name without a bank account, wallet or Insta
  // email still gets the missing-details line.
  if (bank.isEmpty() && wallet.isEmpty() && insta.isEmpty()) {
    lines << bilingualText(arabic, "Recipient details are missing.", "بيانات المستلم غير متوفرة.");
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

std::vector<CheckoutStoreEntry> storeEntries(const std::vector<CustomerCartItem>& lines) {
  std::vector<CheckoutStoreEntry> entries;
  QSet<std::int64_t> seen;
  for (const CustomerCartItem& line : lines) {
    // Lines from sellers 5, 7 and 5 give two entries, 5 then 7; the third line is skipped along
    // with its pickup flag.
    if (seen.contains(line.sellerId)) continue;
    seen.insert(line.sellerId);
    entries.push_back({line.sellerId, line.sellerPickupAvailable});
  }
  return entries;
}

std::int64_t previewInt(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? json::toIntTruncating(*value) : 0;
}

double previewDouble(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? json::toDoubleLenient(*value) : 0;
}

// Stricter than previewDouble: the text "12.5" counts as 0 here, while previewDouble hands it to
// the lenient parser.
double previewNumber(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value && value->is_number() ? value->get<double>() : 0;
}

Json previewSummary(const Json& preview) {
  const Json* summary = json::find(preview, "summary");
  return summary && summary->is_object() ? *summary : Json::object();
}

std::vector<Json> previewOrders(const Json& preview) { return objectEntries(json::find(preview, "orders")); }

double deliveryFeeBase(const Json& preview) { return summedOrDirect(preview, "delivery_fee_base"); }
double deliveryFeeDiscount(const Json& preview) { return summedOrDirect(preview, "delivery_fee_discount"); }

std::vector<StoreMessage> orderAlertMessages(const Json& preview) {
  std::vector<StoreMessage> messages;
  QSet<QString> taken;
  for (const Json& order : previewOrders(preview)) {
    const QString message = json::readTrimmedText(order, "order_alert_message");
    // Messages are compared after trimming and across stores, so two stores with the same wording
    // produce one entry.
    if (message.isEmpty() || taken.contains(message)) continue;
    taken.insert(message);
    messages.push_back({json::readTrimmedText(order, "seller_name"), message});
  }
  return messages;
}

// An explicit false in "manual_deposit_required" wins over a true "deposit_required", because the
// second field is read only when the first is absent or null.
bool requiresManualDeposit(const Json& order) {
  const Json* manual = json::find(order, "manual_deposit_required");
  if (manual && !manual->is_null()) return json::isExactTrue(*manual);
  return json::readBoolExactTrue(order, "deposit_required");
}

std::vector<Json> depositOrders(const Json& preview) {
  std::vector<Json> orders;
  for (const Json& order : previewOrders(preview)) {
    if (requiresManualDeposit(order)) orders.push_back(order);
  }
  return orders;
}

QString transferDestinationText(const Json& order, bool arabic) {
  const Json* destination = json::find(order, "transfer_to");
  const Json to = destination && destination->is_object() ? *destination : Json::object();
  const QString wallet = json::readTrimmedText(to, "wallet_number");
  const QString provider = json::readTrimmedText(to, "wallet_provider");
  const QString insta = json::readTrimmedText(to, "insta_email");
  QStringList lines;
  if (!wallet.isEmpty()) {
    lines << bilingualText(arabic, "Wallet: ", "المحفظة: ") + (provider.isEmpty() ? QString() : provider + QLatin1Char(' ')) +
                 wallet;
  }
  if (!insta.isEmpty()) lines << bilingualText(arabic, "InstaPay", "إنستا باي") + QStringLiteral(": ") + insta;
  if (lines.isEmpty()) return bilingualText(arabic, "Transfer destination is not available.", "بيانات التحويل غير متاحة.");
  return lines.join(QLatin1Char('\n'));
}

// A single "order" without a readable id does not end the search; the "orders" list is tried next,
// and entries without a readable id are passed over.
std::optional<std::int64_t> extractOrderId(const Json& reply) {
  const Json* order = json::find(reply, "order");
  if (order && order->is_object()) {
    if (auto id = orderIdFromMap(*order)) return id;
  }
  for (const Json& entry : objectEntries(json::find(reply, "orders"))) {
    if (auto id = orderIdFromMap(entry)) return id;
  }
  return std::nullopt;
}

// A list and a single object are brought to the same vector so that one loop reads both. With
// "stripe" absent or of another type the result is an empty list.
QStringList cardClientSecrets(const Json& reply) {
  const Json* stripe = json::find(reply, "stripe");
  std::vector<Json> entries;
  if (stripe && stripe->is_array()) {
    entries = objectEntries(stripe);
  } else if (stripe && stripe->is_object()) {
    entries.push_back(*stripe);
  }
  QStringList secrets;
  for (const Json& entry : entries) {
    const QString secret = json::readText(entry, "client_secret");
    if (!secret.isEmpty()) secrets << secret;
  }
  return secrets;
}

QString instaAmountText(const Json& order) {
  for (const char* key : {"customer_total", "total"}) {
    const Json* value = json::find(order, key);
    // Only absent and null values are passed over. A "customer_total" of 0 is a value, so it is
    // returned and "total" is not consulted.
    if (value && !value->is_null()) return json::toText(*value);
  }
  return QStringLiteral("0");
}

QString instaTransferText(const Json& reply, bool arabic) {
  std::vector<Json> orders;
  const Json* list = json::find(reply, "orders");
  const Json* single = json::find(reply, "order");
  // A list under "orders" takes precedence even when it is empty; "order" is used only when
  // "orders" is absent or not a list.
  if (list && list->is_array()) {
    orders = objectEntries(list);
  } else if (single && single->is_object()) {
    orders.push_back(*single);
  }
  if (orders.empty()) return bilingualText(arabic, "InstaPay transfer details are not available.", "بيانات الدفع غير متوفرة.");
  QStringList texts;
  for (const Json& order : orders) texts << instaLineForOrder(order, arabic);
  return texts.join(QStringLiteral("\n\n---\n\n"));
}

}  // namespace kivo::checkout
