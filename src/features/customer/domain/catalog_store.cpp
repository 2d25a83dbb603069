/*
 * Turns one store object into a CatalogStore, mixing two kinds of reading. Numbers, activity,
 * tags, distance and pickup are converted leniently, while names, image texts and most switches
 * are strict and abort the read by throwing. The name, the activity and the tags also pass through
 * the repair of misdecoded UTF-8.
 */
#include "features/customer/domain/catalog_store.h"

#include "features/customer/domain/catalog_reading.h"
#include "features/customer/domain/catalog_text.h"

namespace kivo {

CatalogStore CatalogStore::fromJson(const Json& json) {
  using namespace catalog;
  CatalogStore store;
  store.id = truncatedIntOf(json::find(json, "id"));
  // "Store" stands in for a missing key; a blank name that was sent stays empty.
  store.name = repairMisdecodedUtf8(strictTrimmedText(json, "name", QStringLiteral("Store")));
  store.rating = realOf(json, "rating");
  store.ratingCount = truncatedIntOf(json::findAny(json, {"rating_count", "reviews_count", "reviews"}));
  store.sales = truncatedIntOf(json::find(json, "sales"));
  store.activity = repairMisdecodedUtf8(optionalText(json, {"activity"}).value_or(QStringLiteral("other")));
  if (const Json* tags = json::find(json, "tags"); tags && tags->is_array()) {
    for (const Json& tag : *tags) {
      // Entries of other kinds are taken in text form, and those left empty are dropped.
      // Duplicates stay.
      QString value = repairMisdecodedUtf8(json::toText(tag));
      if (!value.isEmpty()) store.tags.append(std::move(value));
    }
  }
  store.logo = strictOptionalTrimmedText(json, "logo");
  store.coverImage = strictOptionalTrimmedText(json, "cover_image");
  if (const Json* distance = json::find(json, "distance_km")) store.distanceKm = json::toDoubleLenient(*distance);
  if (const Json* count = json::findAny(json, {"products_count", "productsCount", "product_count"})) {
    store.productsCount = json::toOptionalIntTruncating(*count);
  }
  store.isOpen = strictBool(json, "is_open", true);
  store.isActive = strictBool(json, "is_active", true);
  store.isAvailableForOrder = strictBool(json, "is_available_for_order", true);
  // Lenient, unlike the switches around it, so an odd value here does not fail the store.
  if (const Json* pickup = json::find(json, "pickup_available")) store.pickupAvailable = json::toBoolLenientOrOn(*pickup);
  store.isOrdersPaused = strictBool(json, "is_orders_paused", false);
  store.ordersPauseMessage = strictOptionalTrimmedText(json, "orders_pause_message");
  store.ordersPauseImage = strictOptionalTrimmedText(json, "orders_pause_image");
  if (const std::optional<QString> until = optionalText(json, {"orders_pause_until"})) {
    const QDateTime parsed = QDateTime::fromString(until->trimmed(), Qt::ISODateWithMs);
    // An unparsable time leaves no end time, and the paused flag keeps its own value.
    if (parsed.isValid()) store.ordersPauseUntil = parsed;
  }
  store.workingHoursLabel = strictOptionalTrimmedText(json, "working_hours_label");
  return store;
}

}  // namespace kivo
