/*
 * Reads the answers of a catalogue job: its start, its polled state with the pictures found, and
 * the record of a stored picture. The state reader builds its candidates as it goes, so one
 * candidate that fails its strict read makes the whole state read throw instead of dropping that
 * entry.
 */
#include "features/dashboard/domain/seller/seller_bulk_update.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerBulkUpdateOperation SellerBulkUpdateOperation::fromJson(const Json& json) {
  return SellerBulkUpdateOperation{.operationId = json::readText(json, "operation_id"),
                                   .message = json::readText(json, "message")};
}

SellerSkuImagePreviewCandidate SellerSkuImagePreviewCandidate::fromJson(const Json& json) {
  std::optional<QString> current = json::readStrictString(json, "current_image_url");
  // Trimming can leave a present but empty text: "  " becomes "", not an empty optional. Code that
  // asks whether a product has a picture must test for both.
  if (current) current = current->trimmed();
  return SellerSkuImagePreviewCandidate{
      .productId = json::readText(json, "product_id"),
      .productName = json::readText(json, "product_name"),
      .sku = json::readText(json, "sku"),
      .currentImageUrl = current,
      .imageUrl = json::readTrimmedText(json, "candidate_image_url"),
      .sourceUrl = json::readTrimmedText(json, "source_url"),
      .sourceName = json::readTrimmedText(json, "source_name"),
  };
}

SellerBulkUpdateOperationStatus SellerBulkUpdateOperationStatus::fromJson(const Json& json) {
  // The counters are taken as sent and not checked against the candidates, so matched may differ
  // from the size of the list.
  return SellerBulkUpdateOperationStatus{
      .status = json::readText(json, "status"),
      .message = json::readText(json, "message"),
      .scanned = seller_json::asInt(seller_json::at(json, "scanned")),
      .matched = seller_json::asInt(seller_json::at(json, "matched")),
      .totalWithSku = seller_json::asInt(seller_json::at(json, "total_with_sku")),
      .eligible = seller_json::asInt(seller_json::at(json, "eligible")),
      .candidates = seller_json::recordList<SellerSkuImagePreviewCandidate>(json, "candidates"),
  };
}

SellerStoredProductImageResult SellerStoredProductImageResult::fromJson(const Json& json) {
  // The path is trimmed because hasImage() only tests for emptiness: a path of spaces becomes ""
  // and counts as no picture.
  return SellerStoredProductImageResult{
      .path = json::readTrimmedText(json, "path"),
      .sourceUrl = json::toText(seller_json::firstPresent(json, {"source_url", "sourceUrl"})).trimmed(),
      .sourceName = json::toText(seller_json::firstPresent(json, {"source_name", "sourceName"})).trimmed(),
  };
}

}  // namespace kivo
