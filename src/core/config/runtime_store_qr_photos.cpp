/*
 * Builds the poster's photo lists by running one lenient helper over five keys of the same object.
 */
#include "core/config/runtime_store_qr_photos.h"

namespace kivo {

namespace {

QStringList storeQrPhotoList(const Json& json, const char* key) {
  QStringList addresses;
  if (!json.is_object()) return addresses;
  const auto found = json.find(key);
  if (found == json.end() || !found->is_array()) return addresses;
  for (const Json& entry : *found) {
    if (!entry.is_string()) continue;
    const QString address = QString::fromStdString(entry.get<std::string>()).trimmed();
    // The bound counts kept texts, not positions: with six texts of which the second is blank, the
    // first, third, fourth and fifth stay.
    if (!address.isEmpty() && addresses.size() < 4) addresses << address;
  }
  return addresses;
}

}  // namespace

RuntimeStoreQrPhotos RuntimeStoreQrPhotos::fromJson(const Json& json) {
  // Filled by position, so the order here must follow the field order of the struct.
  return RuntimeStoreQrPhotos{storeQrPhotoList(json, "food"), storeQrPhotoList(json, "perfume"), storeQrPhotoList(json, "pharmacy"),
                              storeQrPhotoList(json, "grocery"), storeQrPhotoList(json, "general")};
}

}  // namespace kivo
