#pragma once

#include "core/utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <vector>

namespace kivo {

class KivoHttpClient;

struct CustomerRewardTransaction {
  std::int64_t points = 0;
  QString type;
  QString description;
  QString orderId;

  static CustomerRewardTransaction fromJson(const Json& json);
  bool operator==(const CustomerRewardTransaction&) const = default;
};

// One install made with the customer's referral code.
struct CustomerReferralInstall {
  QString name;
  QString status;
  QString rewardedAt;

  // The status is exactly "rewarded" or a reward date is given.
  bool isRewarded() const;

  static CustomerReferralInstall fromJson(const Json& json);
  bool operator==(const CustomerReferralInstall&) const = default;
};

// The customer's reward points, referrals and the app-rating task. Counted numbers are whole
// numbers written as such: 12.0 does not count.
struct CustomerRewards {
  std::int64_t pointsBalance = 0;
  std::int64_t pointsPerEgp = 100;
  QString referralCode;
  std::int64_t referralReferrerPoints = 0;
  std::int64_t referralReferredPoints = 0;
  std::int64_t referralInstallsCount = 0;
  std::int64_t referralPendingOrdersCount = 0;
  std::vector<CustomerReferralInstall> referralRecentInstalls;
  std::int64_t freeDeliveryPoints = 1000;
  std::int64_t freeDeliveryOrdersRemaining = 0;
  std::int64_t appRatingTaskPoints = 0;
  bool appRatingTaskCompleted = false;
  std::vector<CustomerRewardTransaction> history;

  // From "data" when it is an object, else from the reply itself. "referral_recent_installs" and
  // "history" must be lists or null: anything else throws json::JsonReadError.
  static CustomerRewards fromJson(const Json& json);
  bool operator==(const CustomerRewards&) const = default;
};

// The service accepted the redemption or the claim; nothing more is told.
struct CustomerRewardsRedemption {
  bool operator==(const CustomerRewardsRedemption&) const = default;
};
struct CustomerRewardsTaskClaim {
  bool operator==(const CustomerRewardsTaskClaim&) const = default;
};

// The customer's rewards under /customer/rewards.
class CustomerRewardsRepository {
public:
  explicit CustomerRewardsRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<CustomerRewards> fetchRewards();
  // {"referral_code" (trimmed, when not blank), "platform" (likewise), "source": "app_open"}.
  QCoro::Task<void> markReferralInstall(QString platform, QString referralCode);
  QCoro::Task<CustomerRewardsRedemption> redeemFreeDelivery();
  QCoro::Task<CustomerRewardsTaskClaim> claimAppRatingTask();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
