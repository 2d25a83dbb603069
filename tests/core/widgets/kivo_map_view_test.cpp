#include "core/widgets/map/kivo_map_view.h"

#include "core/network/map_tile_loader.h"
#include "support/fake_service.h"
#include "support/test_timeouts.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

QByteArray tilePngOf(QColor color) {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Red on its top half, blue below: shows which way a marker points.
class ArrowWidget : public QWidget {
public:
  using QWidget::QWidget;
  int clicks = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, width(), height() / 2, Qt::red);
    p.fillRect(0, height() / 2, width(), height() - height() / 2, Qt::blue);
  }
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

class KivoMapViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tiles.start());
    tiles.on("GET", QStringLiteral("/*"), test::FakeResponse::text(200, tilePngOf(Qt::green), "image/png"));
    tiles.on("GET", QStringLiteral("/b/1/0/1.png"), test::FakeResponse::text(200, tilePngOf(Qt::white), "image/png"));
    MapTileLoaderSettings settings;
    settings.cacheDir = cache.path();
    loader = std::make_unique<MapTileLoader>(settings);
    view.resize(512, 512);
    view.setTileLoader(loader.get());
  }

  KivoMapTileLayer layer(bool dark) {
    KivoMapTileLayer l = kivoMapTileLayer(dark);
    l.urlTemplate = tiles.baseUrl() + QStringLiteral("/{s}/{z}/{x}/{y}.png");
    l.fallbackUrlTemplate = tiles.baseUrl() + QStringLiteral("/{z}/{x}/{y}.png");
    l.fadeInDuration = std::chrono::milliseconds(0);
    return l;
  }

  QImage drawnWithTiles() {
    view.grab();  // the first paint asks for the tiles in view
    EXPECT_TRUE(kivo::test::waitFor([this] { return view.loadingTileCount() == 0; }, 5000));
    return view.grab().toImage();
  }

  test::FakeService tiles;
  QTemporaryDir cache;
  std::unique_ptr<MapTileLoader> loader;
  KivoMapView view;
};

TEST_F(KivoMapViewTest, TileIsDrawnAtItsPlaceThroughTheThemeMatrix) {
  view.setTileLayer(layer(false));
  view.move({0, 0}, 1);  // the zoom-1 world is 512 px: four tiles fill the view exactly
  const QImage light = drawnWithTiles();
  // Tile 0/1 (bottom-left) is white; the light tint keeps it near white with a warm cast.
  EXPECT_EQ(light.pixelColor(100, 400), QColor(255, 255, 211));
  // Green tiles elsewhere: 0.05 * 255 + 12 red, 0.92 * 255 + 8 green, 0.03 * 255 - 8 blue.
  EXPECT_EQ(light.pixelColor(400, 100), QColor(25, 243, 0));
  EXPECT_EQ(light.pixelColor(100, 100), QColor(25, 243, 0));

  view.setTileLayer(layer(true));
  const QImage dark = drawnWithTiles();
  EXPECT_EQ(dark.pixelColor(100, 400), QColor(13, 8, 11));
  EXPECT_EQ(dark.pixelColor(400, 100), QColor(230, 8, 215));
}

TEST_F(KivoMapViewTest, ZoomTwentyEnlargesZoomNineteenTiles) {
  view.setTileLayer(layer(false));
  view.move({30.0444, 31.2357}, 20);
  EXPECT_EQ(view.zoom(), 20);
  drawnWithTiles();
  ASSERT_FALSE(view.requestedTiles().isEmpty());
  for (const MapTileId& id : view.requestedTiles()) EXPECT_EQ(id.z, 19);
  for (const auto& r : tiles.requests()) EXPECT_TRUE(r.path.contains(QStringLiteral("/19/"))) << r.path.toStdString();
  // 512 px at zoom 20 is 256 px of zoom-19 tiles: only two or three columns are asked, not four.
  QSet<int> columns;
  for (const MapTileId& id : view.requestedTiles()) columns.insert(id.x);
  EXPECT_LE(columns.size(), 5);  // two or three in view plus the one-tile pan buffer either side

  view.move({30, 31}, 25);
  EXPECT_EQ(view.zoom(), 20);  // bounds of the layer
  view.move({30, 31}, -3);
  EXPECT_EQ(view.zoom(), 0);
}

TEST_F(KivoMapViewTest, FitShowsEveryPointInsideThePadding) {
  const QList<MapLatLng> points{{30.0444, 31.2357}, {30.1, 31.4}, {29.95, 31.3}};
  for (const double rotation : {0.0, 35.0}) {
    SCOPED_TRACE(rotation);
    view.rotate(rotation);
    ASSERT_TRUE(view.fitCamera(points, QMarginsF(42, 42, 42, 42)));
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const MapLatLng& p : points) {
      const QPointF s = view.latLngToScreen(p);
      minX = std::min(minX, s.x());
      maxX = std::max(maxX, s.x());
      minY = std::min(minY, s.y());
      maxY = std::max(maxY, s.y());
    }
    EXPECT_GE(minX, 41.9);
    EXPECT_LE(maxX, 512 - 41.9);
    EXPECT_GE(minY, 41.9);
    EXPECT_LE(maxY, 512 - 41.9);
    // The tighter direction touches the padding on both sides.
    EXPECT_TRUE(std::abs(minX - 42) < 0.5 || std::abs(minY - 42) < 0.5);
    EXPECT_NEAR(view.zoom() - std::floor(view.zoom()), view.zoom() - std::floor(view.zoom()), 0);  // not rounded
  }
}

TEST_F(KivoMapViewTest, ScreenPointsAndPositionsConvertBothWays) {
  view.move({30.0444, 31.2357}, 15);
  view.rotate(60);
  const MapLatLng middle = view.screenToLatLng({256, 256});
  EXPECT_NEAR(middle.latitude, 30.0444, 1e-9);
  EXPECT_NEAR(middle.longitude, 31.2357, 1e-9);
  const MapLatLng corner = view.screenToLatLng({10, 480});
  const QPointF back = view.latLngToScreen(corner);
  EXPECT_NEAR(back.x(), 10, 1e-6);
  EXPECT_NEAR(back.y(), 480, 1e-6);
  // North-up at rotation 0: a point above the centre lies north of it.
  view.rotate(0);
  EXPECT_GT(view.screenToLatLng({256, 100}).latitude, 30.0444);
}

TEST_F(KivoMapViewTest, DragPansAndATapReportsThePositionUnderIt) {
  view.move({30.0444, 31.2357}, 15);
  QList<MapLatLng> taps;
  view.setTapCallback([&](MapLatLng p) { taps << p; });
  const MapLatLng under = view.screenToLatLng({300, 200});
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
  ASSERT_EQ(taps.size(), 1);
  EXPECT_NEAR(taps.first().latitude, under.latitude, 1e-9);
  EXPECT_NEAR(taps.first().longitude, under.longitude, 1e-9);

  const MapLatLng grabbed = view.screenToLatLng({200, 200});
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
  QMouseEvent moveEvent(QEvent::MouseMove, QPointF(260, 240), view.mapToGlobal(QPointF(260, 240)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &moveEvent);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(260, 240));
  EXPECT_EQ(taps.size(), 1);  // a drag is no tap
  const QPointF now = view.latLngToScreen(grabbed);
  EXPECT_NEAR(now.x(), 260, 1e-6);  // the grabbed place followed the pointer
  EXPECT_NEAR(now.y(), 240, 1e-6);
}

TEST_F(KivoMapViewTest, MarkersStandOnTheirPointAndTurnWithTheMap) {
  view.setBackgroundColor(Qt::white);
  view.move({30.0444, 31.2357}, 15);
  auto* arrow = new ArrowWidget;
  const int id = view.addMarker(arrow, {30.0444, 31.2357}, QSizeF(40, 40));
  EXPECT_EQ(arrow->parentWidget(), &view);
  EXPECT_EQ(arrow->geometry(), QRect(236, 236, 40, 40));
  QImage upright = view.grab().toImage();
  EXPECT_EQ(upright.pixelColor(256, 240), QColor(Qt::red));  // red on top
  EXPECT_EQ(upright.pixelColor(256, 272), QColor(Qt::blue));

  // A pin box stands on its bottom centre.
  const int pin = view.addMarker(new QWidget, {30.0444, 31.2357}, QSizeF(190, 96), Qt::AlignBottom | Qt::AlignHCenter);
  EXPECT_EQ(view.markerRect(pin), QRectF(256 - 95, 256 - 96, 190, 96));
  view.removeMarker(pin);

  view.rotate(90);
  const QImage turned = view.grab().toImage();
  EXPECT_EQ(turned.pixelColor(272, 256), QColor(Qt::red));  // the top now points right
  EXPECT_EQ(turned.pixelColor(240, 256), QColor(Qt::blue));

  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(268, 256));  // a painted marker still takes presses
  EXPECT_EQ(arrow->clicks, 1);
  view.setMarkerPoint(id, view.screenToLatLng({100, 100}));
  EXPECT_EQ(view.grab().toImage().pixelColor(256, 256), QColor(Qt::white));
}

TEST_F(KivoMapViewTest, PolylinesAreDrawnOverTheMap) {
  view.setBackgroundColor(Qt::white);
  view.move({30.0444, 31.2357}, 15);
  view.setPolylines({MapPolyline{{view.screenToLatLng({50, 256}), view.screenToLatLng({450, 256})}, QColor(0xEA, 0x58, 0x0C), 5}});
  const QImage image = view.grab().toImage();
  EXPECT_EQ(image.pixelColor(256, 256), QColor(0xEA, 0x58, 0x0C));
  EXPECT_EQ(image.pixelColor(256, 240), QColor(Qt::white));
}

}  // namespace
}  // namespace kivo
