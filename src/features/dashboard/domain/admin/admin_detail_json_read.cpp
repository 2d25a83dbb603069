#include "features/dashboard/domain/admin/admin_detail_json_read.h"

#include "features/dashboard/domain/common/admin_json_read.h"

#include <cmath>

namespace kivo::admin_json {

namespace {

std::optional<double> coordinateWithin(const Json& value, double limit) {
  const std::optional<double> number = asNullableFiniteDouble(value);
  if (!number || *number < -limit || *number > limit) return std::nullopt;
  return number;
}

QString imageReferenceOfObject(const Json& object) {
  return pickScalarString(object, {"url", "image", "image_url", "imageUrl", "path"});
}

}  // namespace

std::optional<double> asNullableFiniteDouble(const Json& value) {
  const std::optional<double> number = asNullableDouble(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

std::optional<double> asNullableLatitude(const Json& value) { return coordinateWithin(value, 90.0); }

std::optional<double> asNullableLongitude(const Json& value) { return coordinateWithin(value, 180.0); }

QString stringifyAddressMap(const Json& address) {
  const Json& map = asMap(address);
  if (map.empty()) return {};
  return joinNonEmpty({
      pickString(map, {"label", "line1", "address_line_1", "address1", "street", "road", "neighbourhood", "suburb"}),
      pickString(map, {"line2", "address_line_2", "address2", "building", "house_number", "apartment", "floor", "landmark"}),
      pickString(map, {"city", "town", "village", "county"}),
      pickString(map, {"region", "state", "governorate"}),
      pickString(map, {"country"}),
  });
}

QString parseDeliveryAddress(const Json& order) {
  QString line = pickScalarString(order, {"deliveryAddress", "delivery_address", "address", "dropoffAddress", "dropoff_address"});
  if (!line.isEmpty()) return line;
  line = stringifyAddressMap(
      firstValue(order, {"delivery_address", "deliveryAddress", "address", "dropoff_address", "dropoffAddress"}));
  if (!line.isEmpty()) return line;
  return joinNonEmpty({
      optionalTextForm(order, {"customer_location_label", "customerLocationLabel"}),
      optionalTextForm(order, {"customer_city", "customerCity"}),
      optionalTextForm(order, {"customer_region", "customerRegion"}),
  });
}

QStringList parseImageList(const Json& value) {
  QStringList images;
  if (value.is_string()) {
    const QString text = textForm(value).trimmed();
    if (seller_json::isUsableText(text)) images.append(text);
  } else if (value.is_array()) {
    for (const Json& element : value) {
      const QString text = (element.is_object() ? imageReferenceOfObject(element) : textForm(element)).trimmed();
      if (seller_json::isUsableText(text)) images.append(text);
    }
  } else if (value.is_object()) {
    if (const QString text = imageReferenceOfObject(value); !text.isEmpty()) images.append(text);
  }
  return images;
}

}  // namespace kivo::admin_json
