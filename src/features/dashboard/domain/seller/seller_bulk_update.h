#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The answer to starting a catalogue job (the SKU picture preview).
struct SellerBulkUpdateOperation {
  QString operationId;
  QString message;

  static SellerBulkUpdateOperation fromJson(const Json& json);
  bool operator==(const SellerBulkUpdateOperation&) const = default;
};

// A picture the service found for one product by its SKU.
struct SellerSkuImagePreviewCandidate {
  QString productId;
  QString productName;
  QString sku;
  std::optional<QString> currentImageUrl;  // trimmed; a present value of another kind fails the read
  QString imageUrl;                        // from "candidate_image_url", trimmed
  QString sourceUrl;
  QString sourceName;

  static SellerSkuImagePreviewCandidate fromJson(const Json& json);
  bool operator==(const SellerSkuImagePreviewCandidate&) const = default;
};

// The state of a catalogue job; the screen polls until "completed" or "failed".
struct SellerBulkUpdateOperationStatus {
  QString status;
  QString message;
  std::int64_t scanned = 0;
  std::int64_t matched = 0;
  std::int64_t totalWithSku = 0;
  std::int64_t eligible = 0;
  std::vector<SellerSkuImagePreviewCandidate> candidates;

  // A candidate whose "current_image_url" is present but not a text throws json::JsonReadError.
  static SellerBulkUpdateOperationStatus fromJson(const Json& json);
  bool operator==(const SellerBulkUpdateOperationStatus&) const = default;
};

// A picture the service stored for one SKU.
struct SellerStoredProductImageResult {
  QString path;  // the stored picture's address
  QString sourceUrl;
  QString sourceName;

  bool hasImage() const { return !path.isEmpty(); }
  static SellerStoredProductImageResult fromJson(const Json& json);
  bool operator==(const SellerStoredProductImageResult&) const = default;
};

}  // namespace kivo
