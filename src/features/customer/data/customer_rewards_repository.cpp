/*
 * Turns the rewards reply into plain value types and sends the reward actions. fetchRewards awaits
 * the GET and hands the reply to CustomerRewards::fromJson, which picks the object holding the
 * values, reads the numbers through counted and builds the install and history lists row by row.
 * The actions discard their replies, so a caller sees their effect on the points only after
 * another fetchRewards.
 */
#include "features/customer/data/customer_rewards_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/customer/domain/customer_reading.h"

namespace kivo {

namespace {

using namespace customer;

// A counted number: the whole number written in the value's text form, `fallback` otherwise.
std::int64_t counted(const Json& json, std::string_view key, std::int64_t fallback = 0) {
  // A missing key and a value that is no counted number both end in the fallback, while a written
  // 0 stays 0.
  const Json* value = json::find(json, key);
  if (!value) return fallback;
  return json::toCountedInt(*value).value_or(fallback);
}

}  // namespace

// The values fill the fields by position, so they must follow the order of the struct; the three
// texts share one type, and a swap would still compile.
CustomerRewardTransaction CustomerRewardTransaction::fromJson(const Json& json) {
  return {counted(json, "points"), text(json, {"type"}), text(json, {"description"}), text(json, {"order_id"})};
}

bool CustomerReferralInstall::isRewarded() const {
  return status == QLatin1String("rewarded") || !rewardedAt.trimmed().isEmpty();
}

CustomerReferralInstall CustomerReferralInstall::fromJson(const Json& json) {
  return {text(json, {"name"}), text(json, {"status"}), text(json, {"rewarded_at"})};
}

CustomerRewards CustomerRewards::fromJson(const Json& reply) {
  const Json& outer = objectOr(reply);
  const Json* data = json::find(outer, "data");
  // Both {"data": {"points_balance": 50}} and a bare {"points_balance": 50} give a balance of 50;
  // a "data" that is null or a list is passed over.
  const Json& json = data && data->is_object() ? *data : outer;
  CustomerRewards rewards;
  rewards.pointsBalance = counted(json, "points_balance");
  // The fallback 100, like the 1000 for freeDeliveryPoints below, repeats the default in the
  // struct, so change both places together.
  rewards.pointsPerEgp = counted(json, "points_per_egp", 100);
  rewards.referralCode = text(json, {"referral_code"});
  rewards.referralReferrerPoints = counted(json, "referral_referrer_points");
  rewards.referralReferredPoints = counted(json, "referral_referred_points");
  rewards.referralInstallsCount = counted(json, "referral_installs_count");
  rewards.referralPendingOrdersCount = counted(json, "referral_pending_orders_count");
  rewards.referralRecentInstalls =
      strictListOfObjects<CustomerReferralInstall>(json, "referral_recent_installs", CustomerReferralInstall::fromJson);
  rewards.freeDeliveryPoints = counted(json, "free_delivery_points", 1000);
  rewards.freeDeliveryOrdersRemaining = counted(json, "free_delivery_orders_remaining");
  rewards.appRatingTaskPoints = counted(json, "app_rating_task_points");
  // Without the key the default false stays; otherwise JSON true or a value whose text form is "1"
  // counts as completed.
  if (const Json* completed = json::find(json, "app_rating_task_completed")) {
    rewards.appRatingTaskCompleted = json::isExactTrue(*completed) || json::toText(*completed) == QLatin1String("1");
  }
  rewards.history = strictListOfObjects<CustomerRewardTransaction>(json, "history", CustomerRewardTransaction::fromJson);
  return rewards;
}

QCoro::Task<CustomerRewards> CustomerRewardsRepository::fetchRewards() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rewards"));
  co_return CustomerRewards::fromJson(response.data);
}

QCoro::Task<void> CustomerRewardsRepository::markReferralInstall(QString platform, QString referralCode) {
  Json body = Json::object();
  if (const QString code = referralCode.trimmed(); !code.isEmpty()) body["referral_code"] = code.toStdString();
  if (const QString trimmed = platform.trimmed(); !trimmed.isEmpty()) body["platform"] = trimmed.toStdString();
  body["source"] = "app_open";
  co_await m_http->post(QStringLiteral("/customer/rewards/mark-referral-install"), body);
}

QCoro::Task<CustomerRewardsRedemption> CustomerRewardsRepository::redeemFreeDelivery() {
  // A failed post throws here, so the empty result is built only after the service has accepted.
  co_await m_http->post(QStringLiteral("/customer/rewards/redeem-free-delivery"));
  co_return CustomerRewardsRedemption{};
}

QCoro::Task<CustomerRewardsTaskClaim> CustomerRewardsRepository::claimAppRatingTask() {
  co_await m_http->post(QStringLiteral("/customer/rewards/claim-app-rating"));
  co_return CustomerRewardsTaskClaim{};
}

}  // namespace kivo
