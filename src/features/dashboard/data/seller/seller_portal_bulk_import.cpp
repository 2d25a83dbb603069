// The bulk import tools of SellerPortalRepository: batch saving with small inline pictures, and
// finding, reviewing and applying product pictures by SKU.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

#include <array>
#include <chrono>
#include <cmath>

namespace kivo {

using namespace std::chrono_literals;

namespace {

// Pictures are scaled down to this longest side in pixels before the first encoding.
constexpr int bulkLongestSide = 640;
constexpr int bulkFirstQuality = 72;
// Tried from left to right after the first quality; the order must stay descending, since the
// search stops at the first result that fits.
constexpr std::array<int, 7> bulkQualityLadder{66, 60, 54, 48, 42, 36, 30};
// Measured on the JPEG bytes, before base64 adds a third: 32768 bytes become 43692 characters in
// the request.
constexpr qsizetype bulkSizeTarget = 32 * 1024;
// Shrinking stops once either side is down to this many pixels.
constexpr int bulkShrinkFloor = 320;
constexpr int bulkShrunkQuality = 42;

// One limit serves for both sending and receiving, because large batches are slow to upload and
// slow to be answered.
RequestOptions catalogueJobRequest(std::chrono::seconds timeout) {
  RequestOptions options;
  options.sendTimeout = timeout;
  options.receiveTimeout = timeout;
  return options;
}

// Works towards the size target in three stages: scale to the longest side, lower the quality,
// then shrink the picture itself. The target is a goal and not a guarantee, as a picture can reach
// the shrink floor while still too large.
QByteArray encodeForBulkImport(const ProductImageCodec& codec, const QByteArray& bytes) {
  std::optional<QImage> image = codec.decode(bytes);
  if (!image) {
    // Bytes that cannot be decoded cannot be made smaller either, so they pass unchanged up to
    // 32768 bytes and raise an error above that.
    if (bytes.size() > bulkSizeTarget) throw StateError(QStringLiteral("Image could not be decoded for bulk import."));
    return bytes;
  }
  // Larger pictures keep their proportions: 1600 by 1200 gives a scale of 0.4 and 640 by 480.
  // Smaller ones are not enlarged.
  if (const int longer = std::max(image->width(), image->height()); longer > bulkLongestSide) {
    const double scale = static_cast<double>(bulkLongestSide) / longer;
    image = codec.resized(*image, static_cast<int>(std::lround(image->width() * scale)),
                          static_cast<int>(std::lround(image->height() * scale)));
  }
  QByteArray encoded = codec.encodeJpeg(*image, bulkFirstQuality);
  // Each try encodes the scaled image again, not the previous JPEG, so losses do not add up. If
  // quality 72 already fits, the loop ends at once.
  for (const int quality : bulkQualityLadder) {
    if (encoded.size() <= bulkSizeTarget) break;
    encoded = codec.encodeJpeg(*image, quality);
  }
  // Both sides must be above the floor to go on: 640 by 480 can become 544 by 408, 462 by 347 and
  // 393 by 295, where it stops because 295 is below 320.
  while (encoded.size() > bulkSizeTarget && image->width() > bulkShrinkFloor && image->height() > bulkShrinkFloor) {
    image = codec.resized(*image, static_cast<int>(std::lround(image->width() * 0.85)),
                          static_cast<int>(std::lround(image->height() * 0.85)));
    encoded = codec.encodeJpeg(*image, bulkShrunkQuality);
  }
  return encoded;
}

}  // namespace

QStringList SellerPortalRepository::encodeProductImagesForBulkImport(const std::vector<PickedProductImage>& files) const {
  QStringList addresses;
  for (const PickedProductImage& file : files) {
    // The results keep the order of the files. An error for one picture ends the whole call, and
    // the addresses built so far are lost.
    const QByteArray jpeg = encodeForBulkImport(*m_codec, product_images::pickedImageBytes(file));
    addresses.append(QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()));
  }
  return addresses;
}

QCoro::Task<Json> SellerPortalRepository::createProductsBulk(Json products) {
  // An empty or non-array list is answered here with a count of 0, without a request.
  if (!products.is_array() || products.empty()) co_return Json{{"count", 0}};
  Json body = Json::object();
  body["products"] = std::move(products);
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/seller/products/bulk"), std::move(body), catalogueJobRequest(180s));
  co_return seller_json::asMap(response.data);
}

QCoro::Task<SellerBulkUpdateOperation> SellerPortalRepository::previewSkuImagesForStore(bool overwriteExisting) {
  Json body = Json::object();
  body["overwriteExisting"] = overwriteExisting;
  // Allows 600 seconds, against 180 for a batch save.
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/products/preview-images-from-sku"),
                                                      std::move(body), catalogueJobRequest(600s));
  co_return SellerBulkUpdateOperation::fromJson(seller_json::asMap(response.data));
}

// Asks once and returns the state at that moment; repeating the call is up to the caller.
QCoro::Task<SellerBulkUpdateOperationStatus> SellerPortalRepository::fetchBulkUpdateStatus(QString operationId) {
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/seller/products/bulk-update/") + seller_portal::idSegment(operationId));
  co_return SellerBulkUpdateOperationStatus::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<std::int64_t> SellerPortalRepository::applySkuImageReview(std::vector<SellerSkuImagePreviewCandidate> selections) {
  Json chosen = Json::array();
  for (const SellerSkuImagePreviewCandidate& candidate : selections) {
    // Of each candidate just the product id and the picture address are sent. An empty selection
    // still makes the request, with an empty array.
    chosen.push_back(Json{{"product_id", candidate.productId.toStdString()}, {"image_url", candidate.imageUrl.toStdString()}});
  }
  Json body = Json::object();
  body["selections"] = std::move(chosen);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/products/apply-sku-image-review"),
                                                      std::move(body), catalogueJobRequest(600s));
  co_return seller_json::asInt(seller_json::at(seller_json::asMap(response.data), "updated"));
}

QCoro::Task<std::optional<SellerStoredProductImageResult>> SellerPortalRepository::importProductImageBySku(QString name,
                                                                                                          QString sku) {
  Json body = Json::object();
  body["sku"] = sku.trimmed().toStdString();
  seller_portal::putTrimmed(body, "name", name);
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/seller/products/import-image-from-sku"), std::move(body));
  const Json& image = seller_json::at(seller_json::asMap(response.data), "image");
  // A reply whose "image" is missing, null or otherwise not an object means no picture, which is
  // reported as an empty result and not as an error.
  if (!image.is_object()) co_return std::nullopt;
  co_return SellerStoredProductImageResult::fromJson(image);
}

}  // namespace kivo
