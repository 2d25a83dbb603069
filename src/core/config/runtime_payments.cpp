/*
 * Reads the payment switches and the collection and top-up details from their sections of the
 * configuration. Transfer details are plain strings, with empty standing for not given.
 */
#include "core/config/runtime_payments.h"

#include "core/utils/json_read.h"

namespace kivo {

RuntimePayments RuntimePayments::fromJson(const Json& json) {
  // Only the literal true switches a method on: "true" or 1 in a hand-edited file leaves it off.
  return RuntimePayments{
      .card = json::readBoolExactTrue(json, "card"),
      .insta = json::readBoolExactTrue(json, "insta"),
      .wallet = json::readBoolExactTrue(json, "wallet"),
  };
}

// Unlike the strict readers, this gives an empty string for a missing key or a value of another
// kind: an unquoted 123 reads as empty, and the rest of the file stays in use.
RuntimeCaptainCollection RuntimeCaptainCollection::fromJson(const Json& json) {
  const auto text = [&json](std::string_view key) {
    const Json* value = json::find(json, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()).trimmed() : QString();
  };
  return RuntimeCaptainCollection{.instapayAccount = text("instapayAccount"), .walletNumber = text("walletNumber")};
}

// Serves both the sellerTopup and deliveryTopup sections, with the same lenient reading.
RuntimeTransferTopup RuntimeTransferTopup::fromJson(const Json& json) {
  const auto text = [&json](std::string_view key) {
    const Json* value = json::find(json, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()).trimmed() : QString();
  };
  return RuntimeTransferTopup{.instapayAddress = text("instapayAddress"), .walletNumber = text("walletNumber")};
}

}  // namespace kivo
