#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One document of the delivery worker (licence, identity card) with its expiry state.
struct DeliveryMeDocument {
  QString docType;
  QString docNumber;
  QString status;
  std::optional<QString> expiryDate;
  QString expiryStatus = QStringLiteral("unknown");

  static DeliveryMeDocument fromJson(const Json& json);
  bool operator==(const DeliveryMeDocument&) const = default;
};

// How many of the worker's documents need attention.
struct DeliveryDocumentsSummary {
  std::int64_t expiredCount = 0;
  std::int64_t expiringSoonCount = 0;
  std::int64_t pendingCount = 0;

  static DeliveryDocumentsSummary fromJson(const Json& json);
  bool operator==(const DeliveryDocumentsSummary&) const = default;
};

// The delivery worker's own profile. Texts are untrimmed; the readers never fail on the reply.
struct DeliveryMeProfilePayload {
  QString id;
  QString fullName;
  QString email;
  QString phone;  // the first usable of six keys of "user", trimmed
  std::optional<QString> profileImage;  // none for an empty text; blanks stay
  QString vehicleType;
  bool hasVehicleLicense = false;
  double ratingAvg = 0.0;
  bool isActive = false;
  QString availabilityStatus = QStringLiteral("offline");
  bool hasProfile = false;
  std::optional<QString> shiftStartedAt;
  QString payoutPreferredMethod;
  QString payoutBankAccount;
  QString payoutWalletNumber;
  QString payoutWalletProvider;
  QString payoutAccountName;
  bool payoutConfigured = false;
  std::vector<DeliveryMeDocument> documents;
  DeliveryDocumentsSummary documentsSummary;

  static DeliveryMeProfilePayload fromJson(const Json& json);
  bool operator==(const DeliveryMeProfilePayload&) const = default;
};

}  // namespace kivo
