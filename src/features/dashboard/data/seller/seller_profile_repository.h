#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_me_profile_payload.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// An image the seller picked from disk.
struct PickedImageFile {
  QString path;
  QString name;  // the file's name; the upload falls back to a fixed name when it is empty
};

// Everything the profile form saves in one go.
struct SellerProfileUpdate {
  QString fullName;
  QString phone;
  QString storeName;
  QString description;
  std::optional<QString> password;
  QString payoutPreferredMethod;
  QString payoutBankAccount;
  QString payoutWalletNumber;
  QString payoutWalletProvider;
  QString payoutAccountName;
  QString payoutInstaEmail;
  bool orderDepositEnabled = false;
  std::optional<double> orderDepositThreshold;
  std::optional<double> orderDepositAmount;
  bool autoAcceptOrdersOnPrint = false;
  QString line1;
  QString line2;
  QString city;
  QString region;
  QString country;
  std::optional<double> lat;
  std::optional<double> lng;
  std::optional<PickedImageFile> profileImage;
  std::optional<PickedImageFile> coverImage;
};

// The seller's own profile under /seller-profiles/me. Holds only the HTTP client; failures reach
// the caller as the client's exceptions.
class SellerProfileRepository {
public:
  explicit SellerProfileRepository(KivoHttpClient& http) : m_http(&http) {}

  // A reply that is not an object reads as an empty one; a strictly typed text of the wrong kind
  // fails with json::JsonReadError.
  QCoro::Task<SellerMeProfilePayload> fetchMeProfile();
  // PUT of the profile as a multipart form, then the profile read again. A failed PUT makes no
  // second read. The password is sent exactly as typed (outer blanks included), and only when
  // it is not blank.
  QCoro::Task<SellerMeProfilePayload> updateMeProfile(SellerProfileUpdate update);
  // PUT {"pos_printer_config": config}, then the profile read again.
  QCoro::Task<SellerMeProfilePayload> updatePosPrinterConfig(Json config);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
