#include "features/dashboard/data/delivery/delivery_profile_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

namespace kivo {

namespace {

const QString deliveryProfilePath = QStringLiteral("/delivery-profiles/me");

Json deliveryProfileBody(const DeliveryProfileUpdate& update) {
  using seller_portal::putTrimmed;
  using seller_portal::utf8;
  Json body = Json::object();
  body["full_name"] = utf8(update.fullName);
  putTrimmed(body, "phone", update.phone);
  // Sign-in sends the password exactly as typed, so it is stored exactly as typed; only the
  // blank test trims.
  if (update.password && !update.password->trimmed().isEmpty()) body["password"] = utf8(*update.password);
  body["vehicle_type"] = utf8(update.vehicleType);
  body["has_vehicle_license"] = update.hasVehicleLicense;
  body["is_active"] = update.isActive;
  putTrimmed(body, "payout_preferred_method", update.payoutPreferredMethod);
  putTrimmed(body, "payout_bank_account", update.payoutBankAccount);
  putTrimmed(body, "payout_wallet_number", update.payoutWalletNumber);
  putTrimmed(body, "payout_wallet_provider", update.payoutWalletProvider);
  putTrimmed(body, "payout_account_name", update.payoutAccountName);
  return body;
}

}  // namespace

QCoro::Task<DeliveryMeProfilePayload> DeliveryProfileRepository::fetchMeProfile() {
  const HttpResponse response = co_await m_http->get(deliveryProfilePath);
  co_return DeliveryMeProfilePayload::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<DeliveryMeProfilePayload> DeliveryProfileRepository::updateMeProfile(DeliveryProfileUpdate update) {
  co_await m_http->put(deliveryProfilePath, deliveryProfileBody(update));
  co_return co_await fetchMeProfile();
}

QCoro::Task<void> DeliveryProfileRepository::setAvailability(QString status, std::optional<std::int64_t> breakMinutes) {
  Json body = Json::object();
  body["availability_status"] = status.toStdString();
  if (breakMinutes) body["break_minutes"] = *breakMinutes;
  co_await m_http->post(QStringLiteral("/delivery/availability"), std::move(body));
}

QCoro::Task<void> DeliveryProfileRepository::setActive(bool active) {
  // Chosen before the co_await: g++ 12 destroys a ?: result twice inside an awaiting statement.
  const QString status = active ? QStringLiteral("online") : QStringLiteral("offline");
  co_await setAvailability(status);
}

}  // namespace kivo
