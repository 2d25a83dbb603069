#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// A kind of shop (bakery, pharmacy, ...) with its English and Arabic labels.
struct CatalogStoreActivity {
  QString key;
  QString labelEn;
  QString labelAr;

  // The Arabic label for the code "ar" in any letter case (also when it is empty), else English.
  QString labelForLanguageCode(const QString& languageCode) const;

  static CatalogStoreActivity fromJson(const Json& json);
  bool operator==(const CatalogStoreActivity&) const = default;
};

}  // namespace kivo
