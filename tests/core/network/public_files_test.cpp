/*
 * Checks how an image address from the service is turned into one the app can load. The tests are
 * tables of a raw address, the expected result and the API base it is resolved against, run
 * through one helper. They go from blank and relative addresses through local development hosts,
 * storage folders and API file links to stock photos and proxied links, where several of the
 * rewrites apply to one address.
 */
#include "core/network/public_files.h"

#include "core/config/runtime_config_sources.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace kivo {
namespace {

const QString kApi = QStringLiteral("https://api.shop.test/api");

// The case does not own its two texts, so a string built at run time has to outlive the call to
// expectAll. A case that leaves out the third value is resolved against kApi.
struct PublicFileCase {
  const char* raw;
  const char* expected;
  QString apiBase = kApi;
};

// EXPECT rather than ASSERT lets the remaining cases run after a failure; the message names the
// address and base, as the cases have no names.
void expectAll(std::initializer_list<PublicFileCase> cases) {
  for (const PublicFileCase& c : cases) {
    EXPECT_EQ(resolvePublicImageUrl(QString::fromUtf8(c.raw), c.apiBase), QString::fromUtf8(c.expected))
        << c.raw << " with " << c.apiBase.toStdString();
  }
}

TEST(PublicBase, DropsOneSlashAndThenATrailingApi) {
  EXPECT_EQ(publicBaseUrl(" https://api.shop.test/api/ "), "https://api.shop.test");
  EXPECT_EQ(publicBaseUrl("https://api.shop.test/api"), "https://api.shop.test");
  EXPECT_EQ(publicBaseUrl("https://shop.test/base/"), "https://shop.test/base");
}

// Blank input must not turn into the bare origin, which would look like an image address.
TEST(PublicImageAddress, BlankStaysEmpty) { expectAll({{"", ""}, {"  \t ", ""}}); }

// The image and document folders get /storage in front, with or without a leading slash, and other
// paths just the origin. A folder must match as a whole name, so product_imagesX is left alone,
// and an address already under /storage does not get it twice.
TEST(PublicImageAddress, RelativeAddressesGetThePublicOriginAndStorageFolders) {
  expectAll({
      {"products/a.jpg", "https://api.shop.test/products/a.jpg"},
      {"product_images/a.jpg", "https://api.shop.test/storage/product_images/a.jpg"},
      {"/product_images", "https://api.shop.test/storage/product_images"},
      {"profile_images/u.png", "https://api.shop.test/storage/profile_images/u.png"},
      {" /user_documents/id.pdf ", "https://api.shop.test/storage/user_documents/id.pdf"},
      {"/storage/a.jpg", "https://api.shop.test/storage/a.jpg"},
      {"/product_imagesX/a.jpg", "https://api.shop.test/product_imagesX/a.jpg"},
  });
}

// Scheme and host come from the API base. Its port wins if it has one (8000 becomes 9000);
// otherwise the address keeps its own, so localhost:8000 becomes api.shop.test:8000. The storage
// folder rule still applies after the move.
TEST(PublicImageAddress, LocalDevelopmentHostsMoveToTheApiHost) {
  expectAll({
      {"http://localhost:8000/storage/a.jpg", "https://api.shop.test:8000/storage/a.jpg"},
      {"http://127.0.0.1/storage/a.jpg", "http://10.0.0.5:9000/storage/a.jpg", "http://10.0.0.5:9000/api/"},
      {"http://localhost:8000/product_images/a.jpg", "http://10.0.0.5:9000/storage/product_images/a.jpg",
       "http://10.0.0.5:9000/api"},
  });
}

// The second case shows that resolving an already resolved address changes nothing.
TEST(PublicImageAddress, AbsoluteProductImagesGetTheStorageFolder) {
  expectAll({
      {"https://api.shop.test/product_images/a.jpg", "https://api.shop.test/storage/product_images/a.jpg"},
      {"https://api.shop.test/storage/product_images/a.jpg", "https://api.shop.test/storage/product_images/a.jpg"},
      {"https://cdn.other.test/pics/a.jpg", "https://cdn.other.test/pics/a.jpg"},
  });
}

// File links through the API become storage addresses that the image view can load as given.
TEST(PublicImageAddress, FileLinksBecomeAbsoluteStorageAddresses) {
  expectAll({
      {"/api/files/docs/a.pdf", "https://api.shop.test/storage/docs/a.pdf"},
      {"uploads/api/files/a.jpg", "https://api.shop.test/uploads/storage/a.jpg"},
      {"https://api.shop.test/api/files/a.jpg", "https://api.shop.test/storage/a.jpg"},
      {"http://localhost:8000/api/files/a.jpg", "https://api.shop.test:8000/storage/a.jpg"},
  });
  // These check scheme and host alone: with or without a leading slash, and even with the link
  // part repeated, the result has to be an absolute address.
  for (const char* raw : {"/api/files/a.jpg", "api/files/x/y.png", "/api/files/api/files/z.jpg"}) {
    const QUrl url(resolvePublicImageUrl(QString::fromUtf8(raw), kApi));
    EXPECT_EQ(url.scheme(), "https") << raw;
    EXPECT_EQ(url.host(), "api.shop.test") << raw;
  }
}

// auto=format is removed and fm=jpg added, after "?" or "&" depending on whether a query remains.
// An fm already present is kept, even if it asks for png.
TEST(PublicImageAddress, StockPhotosAreAskedForAsJpeg) {
  expectAll({
      {"https://images.unsplash.com/photo-1?w=400&auto=format", "https://images.unsplash.com/photo-1?w=400&fm=jpg"},
      {"https://images.unsplash.com/photo-1", "https://images.unsplash.com/photo-1?fm=jpg"},
      {"https://images.unsplash.com/photo-1?w=1", "https://images.unsplash.com/photo-1?w=1&fm=jpg"},
      {"https://images.unsplash.com/photo-1?fm=png", "https://images.unsplash.com/photo-1?fm=png"},
  });
}

// An unwrapped source goes through the other rewrites: the localhost file link ends as a storage
// address on the API host. An ordinary picture gains fm=jpg, while one under /storage does not.
// The link is kept if src is missing or not http(s), or if the path goes on after remote-media.
TEST(PublicImageAddress, RemoteMediaLinksAreUnwrappedWhenTheSourceIsSafeToLoad) {
  // Taken from the compiled-in settings, so the case follows the configured host instead of
  // repeating it.
  const QString productionHost = QUrl(RuntimeConfigFallbacks::compiledIn().defaultApiBaseUrl).host();
  // The source is percent-encoded so that its own colon and slashes stay inside the single src
  // value.
  const std::string proxiedProduction = "https://api.shop.test/api/remote-media?src=" +
                                        QUrl::toPercentEncoding("https://" + productionHost + "/api/files/p.jpg").toStdString();
  const std::string expectedProduction = ("https://" + productionHost + "/storage/p.jpg").toStdString();
  expectAll({
      // An ordinary picture elsewhere: its own address, as JPEG.
      {"https://api.shop.test/api/remote-media?src=https%3A%2F%2Fcdn.other.test%2Fpics%2Fa.png",
       "https://cdn.other.test/pics/a.png?fm=jpg"},
      // API addresses on unknown hosts stay behind the proxy.
      {"https://api.shop.test/api/remote-media?src=https%3A%2F%2Fcdn.other.test%2Fapi%2Fx",
       "https://api.shop.test/api/remote-media?src=https%3A%2F%2Fcdn.other.test%2Fapi%2Fx"},
      // Stored media on a trusted host resolves like any stored address.
      {"https://api.shop.test/api/remote-media?src=http%3A%2F%2Flocalhost%2Fapi%2Ffiles%2Fx.jpg",
       "https://api.shop.test/storage/x.jpg"},
      {"https://api.shop.test/api/remote-media?src=https%3A%2F%2Fcdn.other.test%2Fstorage%2Fa.jpg",
       "https://cdn.other.test/storage/a.jpg"},
      {proxiedProduction.c_str(), expectedProduction.c_str()},
      {"https://api.shop.test/api/remote-media?src=https%3A%2F%2Fimages.unsplash.com%2Fp%3Fauto%3Dformat",
       "https://images.unsplash.com/p?fm=jpg"},
      // Nothing usable to unwrap: the link is kept.
      {"https://api.shop.test/api/remote-media", "https://api.shop.test/api/remote-media"},
      {"https://api.shop.test/api/remote-media?src=ftp%3A%2F%2Fx.test%2Fa.jpg",
       "https://api.shop.test/api/remote-media?src=ftp%3A%2F%2Fx.test%2Fa.jpg"},
      {"https://api.shop.test/api/remote-media/extra?src=https%3A%2F%2Fcdn.other.test%2Fa.png",
       "https://api.shop.test/api/remote-media/extra?src=https%3A%2F%2Fcdn.other.test%2Fa.png"},
      // A kept relative link still gets the service's origin.
      {"/api/remote-media?src=https%3A%2F%2Fcdn.other.test%2Fapi%2Fx",
       "https://api.shop.test/api/remote-media?src=https%3A%2F%2Fcdn.other.test%2Fapi%2Fx"},
  });
}

}  // namespace
}  // namespace kivo
