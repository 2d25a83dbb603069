/*
 * Builds the profile page from one service reply. The user, stats and wallet objects are looked up
 * separately, so a missing one leaves only its own fields at their defaults.
 */
#include "features/customer/domain/customer_profile.h"

#include "features/customer/domain/customer_reading.h"

namespace kivo {

using namespace customer;

CustomerProfileUser CustomerProfileUser::fromJson(const Json& json) {
  return {integer(json, {"id"}), text(json, {"full_name"}), text(json, {"email"}), optionalText(json, {"phone"}),
          nonEmptyText(json, "avatar_url")};
}

CustomerProfileStats CustomerProfileStats::fromJson(const Json& json) {
  return {integer(json, {"orders"}), real(json, {"total_spent"}), text(json, {"loyalty"})};
}

CustomerProfilePayload CustomerProfilePayload::fromJson(const Json& reply) {
  const Json& json = objectOr(reply);
  const Json& wallet = objectAt(json, "wallet");
  // The wallet is flattened into the last two fields; without one, the balance is 0 and the wallet
  // is not blocked.
  return {CustomerProfileUser::fromJson(objectAt(json, "user")), CustomerProfileStats::fromJson(objectAt(json, "stats")),
          real(wallet, {"balance"}), json::readBoolExactTrue(wallet, "is_blocked")};
}

}  // namespace kivo
