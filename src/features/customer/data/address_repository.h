#pragma once

#include "features/customer/domain/customer_address.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// What a new address holds; the texts are sent trimmed.
struct NewCustomerAddress {
  QString label;  // left out when blank
  QString line1;
  QString line2;  // sent also when empty
  QString city;
  QString region;
  QString country;  // "Egypt" when blank
  double latitude = 0.0;
  double longitude = 0.0;
  std::optional<QString> locationSource;  // how the position was found; left out when blank
};

// The customer's saved addresses under /addresses.
class AddressRepository {
public:
  explicit AddressRepository(KivoHttpClient& http) : m_http(&http) {}

  // The first page of 50; addresses without an id are left out.
  QCoro::Task<std::vector<CustomerAddress>> fetchAddresses();
  // Fails with the StateError "Unexpected create address response" for a reply that is not an
  // object.
  QCoro::Task<CustomerAddress> createAddress(NewCustomerAddress address);
  QCoro::Task<void> deleteAddress(std::int64_t addressId);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
