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

}  // namespace kivo
