// The product picture upload of SellerPortalRepository: preparing picked pictures under 2 MiB and
// sending them in batches of four, with the service's 429 waits.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/clock_wait.h"

#include <array>
#include <chrono>
#include <cmath>

namespace kivo {

using namespace std::chrono_literals;

namespace {

// Uploads picked product pictures and returns their URLs in the order of the picked files. Each
// batch is prepared, stripped of duplicates, posted with retries on 429 and then mapped back to
// one URL per picture, before the next batch starts after a pause. Ten pictures thus go out as
// batches of 4, 4 and 2. The cancel token reaches both the requests and the waits between them.
constexpr qsizetype uploadSizeLimit = 2 * 1024 * 1024;
constexpr std::array<int, 8> firstUploadQualities{86, 82, 78, 74, 70, 66, 62, 58};
// Starts one step below the first ladder and ends one step lower, as it is used only after the
// first ladder failed at full size.
constexpr std::array<int, 8> shrunkUploadQualities{82, 78, 74, 70, 66, 62, 58, 54};
// Tested before a shrink and not after it, so a side may end below it: 1500 wide is still reduced
// and becomes 1275.
constexpr int uploadShrinkFloor = 1400;
constexpr std::size_t uploadBatchSize = 4;
constexpr auto pauseBetweenUploadBatches = 1200ms;
// Counts the repeats after the first attempt, so one batch is posted at most six times.
constexpr int uploadRetriesAfterRefusal = 5;
constexpr auto waitWithoutRetryAfter = 65s;
const QString productImagesPath = QStringLiteral("/seller/products/images");

// The extension in filename has to match the bytes, because the media type of the form part is
// taken from it.
struct PreparedUploadImage {
  QByteArray bytes;
  QString filename;
};

// The first encoding of the ladder that fits, else its last one.
QByteArray encodeWithinUploadLimit(const ProductImageCodec& codec, const QImage& image, const std::array<int, 8>& ladder) {
  QByteArray encoded;
  for (const int quality : ladder) {
    encoded = codec.encodeJpeg(image, quality);
    if (encoded.size() <= uploadSizeLimit) break;
  }
  return encoded;
}

// A picture within the limit keeps its bytes untouched, and so does one the codec cannot decode.
// Only an oversized picture that decodes is encoded again as JPEG.
PreparedUploadImage prepareImageForUpload(const ProductImageCodec& codec, const PickedProductImage& file) {
  const QString name = product_images::pickedImageName(file);
  QByteArray bytes = product_images::pickedImageBytes(file);
  if (bytes.size() > uploadSizeLimit) {
    if (std::optional<QImage> image = codec.decode(bytes)) {
      QByteArray encoded = encodeWithinUploadLimit(codec, *image, firstUploadQualities);
      // Shrinking stops as soon as one side is at or under the floor, so a long narrow picture may
      // leave this loop still above the limit.
      while (encoded.size() > uploadSizeLimit && image->width() > uploadShrinkFloor && image->height() > uploadShrinkFloor) {
        const int width = static_cast<int>(std::lround(image->width() * 0.85));
        // The height follows from the already rounded width and the old proportions: 4000 by 3000
        // becomes 3400 wide and 2550 high. Both must be computed before image is replaced.
        const int height = static_cast<int>(
            std::lround(static_cast<double>(width) * image->height() / image->width()));
        image = codec.resized(*image, width, height);
        encoded = encodeWithinUploadLimit(codec, *image, shrunkUploadQualities);
      }
      return {std::move(encoded), product_images::safeUploadFilename(name, QStringLiteral("jpg"))};
    }
  }
  return {std::move(bytes), product_images::safeUploadFilename(name)};
}

// The extension counts as well as the bytes, since it decides the media type; the rest of the name
// is ignored.
bool samePreparedUploadImage(const PreparedUploadImage& a, const PreparedUploadImage& b) {
  const auto extension = [](const QString& name) { return name.mid(name.lastIndexOf(u'.') + 1).toLower(); };
  return extension(a.filename) == extension(b.filename) && a.bytes == b.bytes;
}

MultipartForm productImagesFormData(const std::vector<PreparedUploadImage>& images) {
  MultipartForm form;
  for (const PreparedUploadImage& image : images) {
    form.addFile(QStringLiteral("images[]"), image.filename, image.bytes,
                 product_images::mediaTypeForImageFilename(image.filename));
  }
  return form;
}

[[noreturn]] void throwUploadCancelled() {
  throw NetworkException(HttpErrorKind::cancelled, "POST", QUrl(productImagesPath));
}

QCoro::Task<HttpResponse> postProductImagesWithRetry(KivoHttpClient& http, TimeSource& clock,
                                                     std::vector<PreparedUploadImage> images,
                                                     std::optional<CancelToken> cancel) {
  for (int attempt = 0;; ++attempt) {
    // Carries the delay out of the handler, because C++ does not allow co_await inside a catch
    // block.
    std::optional<std::chrono::milliseconds> wait;
    try {
      RequestOptions options;
      options.sendTimeout = 600s;
      options.receiveTimeout = 600s;
      options.cancelToken = cancel;
      // A form goes out once, so every attempt builds its own.
      co_return co_await http.post(productImagesPath, productImagesFormData(images), std::move(options));
    } catch (const ApiException& error) {
      // Attempts 0 to 4 may be followed by a wait; a 429 on attempt 5, like any other status, goes
      // to the caller.
      if (error.statusCode() != 429 || attempt >= uploadRetriesAfterRefusal) throw;
      wait = product_images::retryAfterDelay(error.response()->headers, clock.now()).value_or(waitWithoutRetryAfter);
    }
    if (!co_await waitOnClock(clock, *wait, cancel)) throwUploadCancelled();
  }
}

}  // namespace

// The URLs are handed over only after the last batch, so a failure or a cancel on the way gives
// the caller an exception and no partial list. An empty file list returns an empty result without
// a request.
QCoro::Task<QStringList> SellerPortalRepository::uploadProductImages(std::vector<PickedProductImage> files,
                                                                    std::optional<CancelToken> cancel) {
  QStringList result;
  for (std::size_t start = 0; start < files.size(); start += uploadBatchSize) {
    const std::size_t end = std::min(files.size(), start + uploadBatchSize);
    std::vector<PreparedUploadImage> prepared;
    for (std::size_t i = start; i < end; ++i) prepared.push_back(prepareImageForUpload(*m_codec, files[i]));

    std::vector<PreparedUploadImage> distinct;
    std::vector<std::size_t> positions;
    for (const PreparedUploadImage& image : prepared) {
      const auto same = std::find_if(distinct.begin(), distinct.end(),
                                     [&](const PreparedUploadImage& d) { return samePreparedUploadImage(d, image); });
      // For a new picture this is distinct.size(), exactly the index the push_back below gives it,
      // so it must be recorded first. Pictures A, B, A give the positions 0, 1, 0 and the distinct
      // list A, B.
      positions.push_back(static_cast<std::size_t>(same - distinct.begin()));
      if (same == distinct.end()) distinct.push_back(image);
    }

    const HttpResponse response = co_await postProductImagesWithRetry(*m_http, *m_clock, distinct, cancel);
    const QStringList urls = product_images::extractImageUrls(response.data);
    if (urls.isEmpty()) throw StateError(QStringLiteral("Image upload failed: server did not return image URLs."));
    const auto count = static_cast<qsizetype>(prepared.size());
    if (urls.size() < count) {
      // Fewer URLs than pictures are accepted only when there is one for each distinct picture, as
      // otherwise the positions could not be matched to URLs.
      if (urls.size() != static_cast<qsizetype>(distinct.size())) {
        throw StateError(QStringLiteral("Image upload failed: server returned %1 URLs for %2 images.")
                             .arg(urls.size())
                             .arg(count));
      }
      for (const std::size_t position : positions) result.append(urls.at(static_cast<qsizetype>(position)));
    } else {
      result.append(urls.mid(0, count));
    }

    // No pause follows the last batch.
    if (end < files.size() && !co_await waitOnClock(*m_clock, pauseBetweenUploadBatches, cancel)) throwUploadCancelled();
  }
  co_return result;
}

}  // namespace kivo
