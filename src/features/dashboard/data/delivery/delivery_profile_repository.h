#pragma once

#include "features/dashboard/domain/delivery/delivery_me_profile_payload.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace kivo {

class KivoHttpClient;

// What the delivery profile form saves.
struct DeliveryProfileUpdate {
  QString fullName;                // sent as given
  QString phone;                   // trimmed, left out when blank
  std::optional<QString> password; // sent exactly as typed, left out when blank
  QString vehicleType;             // sent as given
  bool hasVehicleLicense = false;
  bool isActive = false;
  // Each trimmed and left out when blank.
  QString payoutPreferredMethod;
  QString payoutBankAccount;
  QString payoutWalletNumber;
  QString payoutWalletProvider;
  QString payoutAccountName;
};

// The delivery worker's own profile (/delivery-profiles/me) and availability switch
// (/delivery/availability). Holds only the HTTP client; failures reach the caller unchanged.
class DeliveryProfileRepository {
public:
  explicit DeliveryProfileRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<DeliveryMeProfilePayload> fetchMeProfile();
  // PUT of the profile, then the profile read again; a failed PUT makes no second read.
  QCoro::Task<DeliveryMeProfilePayload> updateMeProfile(DeliveryProfileUpdate update);
  // POST {"availability_status", "break_minutes" (only when given)}.
  QCoro::Task<void> setAvailability(QString status, std::optional<std::int64_t> breakMinutes = std::nullopt);
  // "online" or "offline", without break minutes.
  QCoro::Task<void> setActive(bool active);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
