#include "core/widgets/kivo_delivery_motorcycle_marker.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The gold headlight beam reaches past the picture's own box into the ring's corner area.
bool beamAt(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return c.alpha() > 20 && c.red() > c.blue() + 40;
}

TEST(KivoDeliveryMotorcycleMarker, BoxRingAndPictureFollowTheSize) {
  KivoDeliveryMotorcycleMarker marker(std::nullopt, 0, 46);
  EXPECT_EQ(marker.size(), QSize(68, 68));
  const QImage image = marker.grab().toImage();
  // The ring is 62 across: its edge is inside at x 3.5 and the corner outside it stays clear.
  EXPECT_GT(image.pixelColor(4, 34).alpha(), 0);
  EXPECT_EQ(image.pixelColor(1, 34).alpha(), 0);
  EXPECT_EQ(image.pixelColor(1, 66).alpha(), 0);
}

TEST(KivoDeliveryMotorcycleMarker, HeadingTurnsTheNoseClockwiseLessTheMapRotation) {
  struct Case {
    std::optional<double> heading;
    double mapRotation;
    QPoint beam;
  };
  // The beam in rows 0-2 lies outside the 62.1-px picture box (it starts at y 2.95), beside the
  // front wheel.
  const std::vector<Case> cases{{std::nullopt, 0, {39, 1}}, {90, 0, {66, 39}}, {120, 120, {39, 1}},
                                {0, 90, {1, 39}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading.value_or(-1));
    KivoDeliveryMotorcycleMarker marker(c.heading, c.mapRotation, 46);
    const QImage image = marker.grab().toImage();
    EXPECT_TRUE(beamAt(image, c.beam.x(), c.beam.y())) << image.pixelColor(c.beam).name(QColor::HexArgb).toStdString();
    const QPoint opposite(68 - c.beam.x(), 68 - c.beam.y());
    EXPECT_FALSE(beamAt(image, opposite.x(), opposite.y()));
  }
}

TEST(KivoDeliveryMotorcycleMarker, ThemeChangesBodyAndRiderColoursOnly) {
  KivoDeliveryMotorcycleMarker marker;
  marker.setDarkTheme(false);
  const auto light = marker.motorcyclePainter();
  EXPECT_EQ(light.bodyColor(), QColor(0xF3, 0xEE, 0xE3));
  const QImage lightImage = marker.grab().toImage();
  marker.setDarkTheme(true);
  const auto dark = marker.motorcyclePainter();
  EXPECT_EQ(dark.bodyColor(), QColor(0x2E, 0x27, 0x1D));
  EXPECT_EQ(dark.riderColor(), QColor(0xFF, 0xF7, 0xE6));
  EXPECT_TRUE(dark.shouldRepaint(light));
  EXPECT_FALSE(dark.shouldRepaint(TopDownMotorcycleWithRiderPainter::forTheme(true)));
  const QImage darkImage = marker.grab().toImage();
  // The delivery box centre line (body colour) differs; the ring's edge stays the same.
  EXPECT_NE(lightImage.pixelColor(24, 52), darkImage.pixelColor(24, 52));
  EXPECT_EQ(lightImage.pixelColor(4, 34), darkImage.pixelColor(4, 34));
}

}  // namespace
}  // namespace kivo
