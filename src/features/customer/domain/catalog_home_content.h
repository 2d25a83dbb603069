#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/catalog_store.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One slide of the home banner carousel.
struct CatalogHomeBanner {
  QString id;
  QString title;
  QString imageUrl;
  QString linkUrl;  // an in-app path or an outside address

  static CatalogHomeBanner fromJson(const Json& json);
  bool operator==(const CatalogHomeBanner&) const = default;
};

// A group of stores on the home page (food, pharmacies, ...).
struct CatalogHomeSection {
  QString id;
  QString name;
  QString imageUrl;
  std::vector<CatalogStore> stores;
  std::int64_t storesCount = 0;  // the service's count, else the number of stores read

  static CatalogHomeSection fromJson(const Json& json);
  bool operator==(const CatalogHomeSection&) const = default;
};

// What the home page shows above the products. Empty content stands for a reply that is not an
// object.
struct CatalogHomeContent {
  std::vector<CatalogHomeBanner> banners;    // banners without a picture are dropped
  std::vector<CatalogHomeSection> sections;  // sections without a name are dropped

  static CatalogHomeContent fromJson(const Json& json);
  bool operator==(const CatalogHomeContent&) const = default;
};

}  // namespace kivo
