/*
 * Checks how map tiles are addressed, coloured and loaded. The first tests work on the layer
 * description alone: the URL for a tile, the zoom level to request, and the colour matrix picked
 * from a widget's palette. The loader tests run two local servers, one as the primary source and
 * one as the fallback, with a temporary directory as the disk cache. A load tries the primary,
 * then the fallback, and ends with an image or with none.
 */
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/map_tile_loader.h"

#include "support/fake_service.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace kivo {
namespace {

// PNG is lossless, so a pixel read back after decoding can be compared for exact equality.
QByteArray pngOf(QColor color) {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(MapTileLayer, SubDomainIsChosenByColumnPlusRowModuloThree) {
  KivoMapTileLayer layer = kivoMapTileLayer();
  // Column plus row picks the letter: 5 + 7 = 12 leaves 0 and gives a, 13 leaves 1 and gives b, 14
  // leaves 2 and gives c. Passing true selects the fallback address, which has no letter.
  EXPECT_EQ(layer.tileUrl({12, 5, 7}), QStringLiteral("https://a.tile.openstreetmap.org/12/5/7.png"));
  EXPECT_EQ(layer.tileUrl({12, 5, 8}), QStringLiteral("https://b.tile.openstreetmap.org/12/5/8.png"));
  EXPECT_EQ(layer.tileUrl({12, 5, 9}), QStringLiteral("https://c.tile.openstreetmap.org/12/5/9.png"));
  EXPECT_EQ(layer.tileUrl({12, 5, 9}, true), QStringLiteral("https://tile.openstreetmap.org/12/5/9.png"));
  EXPECT_EQ(layer.tileSize, 256);
  EXPECT_EQ(layer.userAgentPackageName, QStringLiteral("com.brevantkivo.app"));
}

TEST(MapTileLayer, ZoomAboveTheServersRangeUsesItsDeepestTiles) {
  const KivoMapTileLayer layer = kivoMapTileLayer();
  // The zoom is rounded to the nearest whole level and kept within 0 to 19, so 14.6 becomes 15 and
  // -1 becomes 0.
  EXPECT_EQ(layer.tileZoomFor(20), 19);
  EXPECT_EQ(layer.tileZoomFor(19.4), 19);
  EXPECT_EQ(layer.tileZoomFor(14.6), 15);
  EXPECT_EQ(layer.tileZoomFor(-1), 0);
}

TEST(MapTileLayer, ThemeOfTheContextChoosesTheMatrix) {
  // Without a widget there is no palette to judge by, and the layer is light.
  EXPECT_FALSE(kivoMapTileLayer().dark);
  EXPECT_EQ(kivoMapTileLayer().colorMatrix, MapColorMatrix::light());
  QWidget light;
  QPalette palette = light.palette();
  palette.setColor(QPalette::Window, Qt::white);
  light.setPalette(palette);
  EXPECT_EQ(kivoMapTileLayer(&light).colorMatrix, MapColorMatrix::light());
  QWidget dark;
  palette.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
  dark.setPalette(palette);
  EXPECT_EQ(kivoMapTileLayer(&dark).colorMatrix, MapColorMatrix::dark());
}

TEST(MapTileLayer, MatrixWorksOnStraightChannelsAndClamps) {
  struct Case {
    const char* name;
    MapColorMatrix matrix;
    QRgb in;
    QRgb out;
  };
  const std::vector<Case> cases{
      {"dark inverts white", MapColorMatrix::dark(), qRgba(255, 255, 255, 255), qRgba(13, 8, 11, 255)},
      {"dark lifts black", MapColorMatrix::dark(), qRgba(0, 0, 0, 255), qRgba(230, 225, 215, 255)},
      {"light tints black, blue clamped at 0", MapColorMatrix::light(), qRgba(0, 0, 0, 255), qRgba(12, 8, 0, 255)},
      {"light on white, red and green clamped at 255", MapColorMatrix::light(), qRgba(255, 255, 255, 255),
       qRgba(255, 255, 211, 255)},
      // Half transparent: the straight red 200 is recoloured, not the premultiplied 100.
      {"dark keeps alpha", MapColorMatrix::dark(), qRgba(200, 0, 0, 128), qRgba(60, 225, 215, 128)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This format stores straight, not premultiplied, channels, so the pixel values go in and come
    // out unrounded.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, c.in);
    const QImage out = c.matrix.apply(image);
    EXPECT_EQ(out.pixel(0, 0), c.out) << std::hex << out.pixel(0, 0);
  }
}

// Separate servers let a test count primary and fallback requests independently. The cache
// directory is new for each test, so no tile carries over.
class MapTileLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(primary.start());
    ASSERT_TRUE(fallback.start());
    layer = kivoMapTileLayer();
    // The sub-domain letter becomes the first path segment here, since a local server has no
    // sub-domains. Tile 12/5/7 is therefore expected at /a/12/5/7.png.
    layer.urlTemplate = primary.baseUrl() + QStringLiteral("/{s}/{z}/{x}/{y}.png");
    layer.fallbackUrlTemplate = fallback.baseUrl() + QStringLiteral("/{z}/{x}/{y}.png");
    settings.cacheDir = cache.path();
  }
  test::FakeService primary;
  test::FakeService fallback;
  QTemporaryDir cache;
  MapTileLoaderSettings settings;
  KivoMapTileLayer layer;
};

TEST_F(MapTileLoaderTest, RefusedTileIsAskedOnceFromTheFallbackAndThenServedFromDisk) {
  primary.on("GET", QStringLiteral("/a/12/5/7.png"), test::FakeResponse::text(503, "busy"));
  fallback.on("GET", QStringLiteral("/12/5/7.png"), test::FakeResponse::text(200, pngOf(Qt::red), "image/png"));
  MapTileLoader loader(settings);
  const auto image = QCoro::waitFor(loader.load(layer, {12, 5, 7}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelColor(10, 10), QColor(Qt::red));
  ASSERT_EQ(primary.requestCount(), 1);
  EXPECT_EQ(fallback.requestCount(), 1);
  EXPECT_TRUE(primary.requests().first().header("User-Agent").contains("(com.brevantkivo.app)"));
  EXPECT_FALSE(primary.requests().first().hasHeader("Cookie"));

  primary.stop();
  fallback.stop();
  // A second loader shares nothing with the first but the cache directory, and both servers are
  // stopped, so the image can come only from disk.
  MapTileLoader again(settings);
  const auto cached = QCoro::waitFor(again.load(layer, {12, 5, 7}));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(MapTileLoaderTest, BrokenOrMissingTilesGiveNone) {
  // A 200 reply whose body does not decode counts as a failure too, so the fallback is still
  // asked.
  primary.on("GET", QStringLiteral("/*"), test::FakeResponse::text(200, "not an image", "image/png"));
  fallback.on("GET", QStringLiteral("/*"), test::FakeResponse::text(404, "no"));
  MapTileLoader loader(settings);
  EXPECT_FALSE(QCoro::waitFor(loader.load(layer, {3, 1, 2})));
  EXPECT_EQ(fallback.requestCount(), 1);
  // Zoom 3 has 2^3 = 8 columns, numbered 0 to 7, so column 8 does not exist.
  EXPECT_FALSE(QCoro::waitFor(loader.load(layer, {3, 8, 0})));  // outside the zoom-3 grid: never asked
  EXPECT_EQ(primary.requestCount(), 1);
}

}  // namespace
}  // namespace kivo
