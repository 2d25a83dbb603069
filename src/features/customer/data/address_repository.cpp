/*
 * Sends the customer's address calls through the HTTP client and builds CustomerAddress objects
 * from the replies. Reading is lenient and creating is strict: fetchAddresses skips what it cannot
 * use and may return an empty list, while createAddress throws on a reply that is not an object.
 * Nothing is cached, so a caller that keeps a list has to update it after a create or delete.
 */
#include "features/customer/data/address_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "core/utils/json_read.h"

namespace kivo {

QCoro::Task<std::vector<CustomerAddress>> AddressRepository::fetchAddresses() {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), 1).add(QStringLiteral("per_page"), 50);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/addresses"), std::move(options));
  std::vector<CustomerAddress> addresses;
  if (const Json* rows = json::find(response.data, "data"); rows && rows->is_array()) {
    for (const Json& row : *rows) {
      if (!row.is_object()) continue;
      CustomerAddress address = CustomerAddress::fromJson(row);
      // An id of 0 counts as no id, and deleteAddress could not name such a row in its path.
      if (address.id != 0) addresses.push_back(std::move(address));
    }
  }
  co_return addresses;
}

QCoro::Task<CustomerAddress> AddressRepository::createAddress(NewCustomerAddress address) {
  Json body = Json::object();
  // Only a blank label is left out; the other texts are sent even when trimming leaves them empty.
  if (const QString label = address.label.trimmed(); !label.isEmpty()) body["label"] = label.toStdString();
  body["line1"] = address.line1.trimmed().toStdString();
  body["line2"] = address.line2.trimmed().toStdString();
  body["city"] = address.city.trimmed().toStdString();
  body["region"] = address.region.trimmed().toStdString();
  const QString country = address.country.trimmed();
  body["country"] = (country.isEmpty() ? QStringLiteral("Egypt") : country).toStdString();
  body["latitude"] = address.latitude;
  body["longitude"] = address.longitude;
  if (address.locationSource && !address.locationSource->trimmed().isEmpty()) {
    body["location_source"] = address.locationSource->trimmed().toStdString();
  }
  const HttpResponse response = co_await m_http->post(QStringLiteral("/addresses"), body);
  if (!response.data.is_object()) throw StateError(QStringLiteral("Unexpected create address response"));
  const Json* data = json::find(response.data, "data");
  // The new address may sit under "data" or be the reply itself; when "data" is missing or not an
  // object, the whole reply is read as the address.
  co_return CustomerAddress::fromJson(data && data->is_object() ? *data : response.data);
}

QCoro::Task<void> AddressRepository::deleteAddress(std::int64_t addressId) {
  co_await m_http->del(QStringLiteral("/addresses/") + pathSegment(static_cast<qint64>(addressId)));
}

}  // namespace kivo
