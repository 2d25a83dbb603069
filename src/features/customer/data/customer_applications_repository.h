#pragma once

#include "features/customer/domain/picked_file.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// Where the applicant wants to be paid; each field is sent trimmed and only when not blank.
struct PayoutDetails {
  QString preferredMethod;
  QString accountName;
  QString bankAccount;
  QString walletProvider;
  QString walletNumber;
  QString instaEmail;
};

struct DeliveryApplication {
  QString fullName;
  QString phone;
  QString vehicleType;
  bool hasVehicleLicense = false;
  QString nationalIdNumber;
  QString vehicleLicenseNumber;
  QString drivingLicenseNumber;
  QString city;
  QString governorate;
  PayoutDetails payout;
  PickedFile nationalIdImage;
  PickedFile profileImage;
  PickedFile vehicleLicenseImage;
  std::optional<PickedFile> drivingLicenseImage;
};

struct SellerApplication {
  QString storeName;
  QString phone;
  QString storeActivity;
  QString description;
  QString line1;
  QString line2;
  QString city;
  QString region;
  QString country;  // "Egypt" when blank
  std::optional<double> latitude;   // sent only when finite
  std::optional<double> longitude;  // sent only when finite
  QString nationalIdNumber;
  PayoutDetails payout;
  PickedFile nationalIdImage;
  PickedFile profileImage;
  PickedFile placeImage;
};

// The applications to deliver for the service or to open a store. Both send a multipart form
// (texts first, then the documents) and answer with the reply's "message", if any. A document
// that cannot be read fails with PickedFileError before anything is sent.
class CustomerApplicationsRepository {
public:
  explicit CustomerApplicationsRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<std::optional<QString>> applyDelivery(DeliveryApplication application);
  QCoro::Task<std::optional<QString>> applySeller(SellerApplication application);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
