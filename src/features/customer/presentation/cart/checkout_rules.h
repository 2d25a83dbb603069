#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_cart_payload.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What the checkout reads of the priced preview and of the order reply, and the texts it builds
// from them.
namespace kivo::checkout {

// One store of the cart and whether it lets the customer pick the order up.
struct CheckoutStoreEntry {
  std::int64_t sellerId = 0;
  bool pickupAvailable = true;
  bool operator==(const CheckoutStoreEntry&) const = default;
};
// One entry per seller, in the order of first appearance, with that first line's pickup flag.
std::vector<CheckoutStoreEntry> storeEntries(const std::vector<CustomerCartItem>& lines);

// ---- The preview ------------------------------------------------------------------------------

// An integer as it is, another number truncated, anything else parsed from its text; 0 otherwise.
std::int64_t previewInt(const Json& object, std::string_view key);
// A number as it is, anything else parsed from its text as a real; 0 otherwise.
double previewDouble(const Json& object, std::string_view key);
// A JSON number; anything else (absent and null too) is 0.
double previewNumber(const Json& object, std::string_view key);

// "summary" when an object, else an empty object.
Json previewSummary(const Json& preview);
// The object entries of "orders" when it is a list.
std::vector<Json> previewOrders(const Json& preview);
// The summary's delivery fee base, or the orders' sum when the summary's is not above 0.
double deliveryFeeBase(const Json& preview);
// The summary's delivery discount, or the orders' sum when the summary's is not above 0.
double deliveryFeeDiscount(const Json& preview);

// A store's message before confirming: the store's trimmed name and the trimmed message.
struct StoreMessage {
  QString sellerName;
  QString message;
  bool operator==(const StoreMessage&) const = default;
};
// Each distinct non-empty message once, under the name of the first store that sent it.
std::vector<StoreMessage> orderAlertMessages(const Json& preview);
// "manual_deposit_required" is true, or, when that is absent or null, "deposit_required" is.
bool requiresManualDeposit(const Json& order);
std::vector<Json> depositOrders(const Json& preview);
// Where a deposit goes: the wallet line and the InstaPay line, or the not-available text.
QString transferDestinationText(const Json& order, bool arabic);

// ---- The order reply --------------------------------------------------------------------------

// "order"'s id, else the first id among the "orders" list; an id is an integer or an integer
// text under "id", or under "order_id" when "id" is absent or null.
std::optional<std::int64_t> extractOrderId(const Json& reply);
// The client secrets of "stripe" (a list, or one object), in reply order, blanks left out.
QStringList cardClientSecrets(const Json& reply);
// The order's "customer_total", else "total", else 0, as its JSON text (150.0 stays "150.0").
QString instaAmountText(const Json& order);
// The transfer instructions of every order of the reply, "---" between orders.
QString instaTransferText(const Json& reply, bool arabic);

}  // namespace kivo::checkout
