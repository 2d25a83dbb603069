/*
 * Reads a shop kind and picks its label by language.
 */
#include "features/customer/domain/catalog_store_activity.h"

#include "core/utils/json_read.h"

namespace kivo {

QString CatalogStoreActivity::labelForLanguageCode(const QString& languageCode) const {
  // The whole code is compared: "AR" gives Arabic, "ar-EG" English.
  return languageCode.toLower() == QLatin1String("ar") ? labelAr : labelEn;
}

CatalogStoreActivity CatalogStoreActivity::fromJson(const Json& json) {
  // Positional: the order must match the struct's fields.
  return {json::readTrimmedText(json, "key"), json::readTrimmedText(json, "label_en"),
          json::readTrimmedText(json, "label_ar")};
}

}  // namespace kivo
