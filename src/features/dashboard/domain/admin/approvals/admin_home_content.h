#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/catalog_store.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// What the customers' home page shows, as the administration edits it. Lists read only their
// object elements (others are skipped). Whole numbers use the home reader: an integer as it is,
// another number truncated toward zero (2.9 -> 2), anything else by its text form as integer
// text ("2.9" -> 0). Flags are true only for the JSON boolean true. A *strict text* must be a
// text or null, else json::JsonReadError fails the whole reply.

// One slide of the home slider.
struct AdminHomeBanner {
  QString id;
  QString title;                       // trimmed
  std::optional<QString> city;         // strict text, trimmed; none targets every city
  std::optional<QString> governorate;  // strict text, trimmed; none targets every governorate
  QString imageUrl;                    // "image_url", trimmed
  QString linkUrl;                     // "link_url", trimmed: where a tap leads
  std::int64_t sortOrder = 0;
  bool isActive = false;

  static AdminHomeBanner fromJson(const Json& json);
  bool operator==(const AdminHomeBanner&) const = default;
};

// A named group of hand-picked stores on the home page.
struct AdminHomeSection {
  QString id;
  QString name;      // trimmed
  QString imageUrl;  // trimmed
  std::vector<std::int64_t> storeIds;  // only values above 0, in order
  std::vector<CatalogStore> stores;    // a store CatalogStore refuses fails the whole reply
  std::int64_t sortOrder = 0;
  bool isActive = false;

  static AdminHomeSection fromJson(const Json& json);
  bool operator==(const AdminHomeSection&) const = default;
};

// A store that may be put into a section.
struct AdminStoreOption {
  QString id;
  QString name;                 // trimmed
  QString activity;             // trimmed
  std::optional<QString> logo;  // strict text, trimmed

  static AdminStoreOption fromJson(const Json& json);
  bool operator==(const AdminStoreOption&) const = default;
};

struct AdminHomeContent {
  std::vector<AdminHomeBanner> banners;
  std::vector<AdminHomeSection> sections;
  std::vector<AdminStoreOption> availableStores;  // "available_stores"

  static AdminHomeContent fromJson(const Json& json);
  bool operator==(const AdminHomeContent&) const = default;
};

// What a section is created or updated with.
struct AdminHomeSectionInput {
  QString name;
  QString imageUrl;
  std::vector<std::int64_t> storeIds;
  std::int64_t sortOrder = 0;
  bool isActive = false;
};

// What a banner is created or updated with; a blank city or governorate is not sent.
struct AdminHomeBannerInput {
  QString title;
  QString imageUrl;
  QString linkUrl;
  std::optional<QString> city;
  std::optional<QString> governorate;
  std::int64_t sortOrder = 0;
  bool isActive = false;
};

}  // namespace kivo
