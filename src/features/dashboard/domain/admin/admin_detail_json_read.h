#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// The readers of the administration's detail records (orders, products, partner accounts), beside
// the shared ones of admin_json_read.h. Lenient: none of them fails.
namespace kivo::admin_json {

// asNullableDouble, but an infinite or NaN result (the texts "NaN", "Infinity") gives none.
std::optional<double> asNullableFiniteDouble(const Json& value);
// asNullableFiniteDouble, kept only between -90 and 90 inclusive.
std::optional<double> asNullableLatitude(const Json& value);
// asNullableFiniteDouble, kept only between -180 and 180 inclusive.
std::optional<double> asNullableLongitude(const Json& value);

// An address object as one line: "" for an empty object, else joinNonEmpty of five pickString
// groups in order: street ("label", "line1", "address_line_1", "address1", "street", "road",
// "neighbourhood", "suburb"), building ("line2", "address_line_2", "address2", "building",
// "house_number", "apartment", "floor", "landmark"), city ("city", "town", "village", "county"),
// region ("region", "state", "governorate") and "country". A non-object reads as empty.
QString stringifyAddressMap(const Json& address);

// The delivery address of an order as one line, first of:
// 1. pickScalarString of "deliveryAddress", "delivery_address", "address", "dropoffAddress",
//    "dropoff_address" (camelCase first);
// 2. stringifyAddressMap of the first present of "delivery_address", "deliveryAddress",
//    "address", "dropoff_address", "dropoffAddress" (snake_case first; a non-object reads empty);
// 3. joinNonEmpty of the optional texts of "customer_location_label" (else
//    "customerLocationLabel"), "customer_city" (else "customerCity") and "customer_region" (else
//    "customerRegion").
QString parseDeliveryAddress(const Json& order);

// Image references: a text trimmed (one entry unless empty or "null" in any case); a list with
// each element as a text (an object through pickScalarString of "url", "image", "image_url",
// "imageUrl", "path"; another kind by its text form, null as ""), trimmed, empty and "null"
// entries dropped, order kept; an object through the same pickScalarString; anything else none.
QStringList parseImageList(const Json& value);

}  // namespace kivo::admin_json
