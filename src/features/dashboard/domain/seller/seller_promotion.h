#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>

namespace kivo {

// One promotion (a discount, a bundle or a happy-hour deal) as lists and saves return it.
struct SellerPromotionItem {
  QString id;
  QString name;
  QString imageUrl;  // "image_url", else "imageUrl", trimmed
  QString type;
  QString value;
  bool active = false;
  QString starts;
  QString ends;
  QString target;

  static SellerPromotionItem fromJson(const Json& json);
  bool operator==(const SellerPromotionItem&) const = default;
};

// One promotion with the settings the editor stored in its "payload".
struct SellerPromotionDetails {
  SellerPromotionItem item;
  Json payload = Json::object();

  // The promotion under "promotion", or the whole reply when that key is absent.
  static SellerPromotionDetails fromJson(const Json& json);
  bool operator==(const SellerPromotionDetails&) const = default;
};

// The figures of one promotion.
struct SellerPromotionAnalyticsItem {
  QString name;
  bool active = false;
  std::int64_t ordersCount = 0;
  double revenue = 0.0;
  double conversion = 0.0;
  std::int64_t impactedProducts = 0;

  static SellerPromotionAnalyticsItem fromJson(const Json& json);
  bool operator==(const SellerPromotionAnalyticsItem&) const = default;
};

}  // namespace kivo
