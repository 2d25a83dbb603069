/*
 * Pins the arithmetic of heading blends, easing and bearings with literal inputs and no widget.
 */
#include "core/widgets/map/map_glide.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(MapGlide, HeadingBlendsPlainlyNotAlongTheShorterArc) {
  struct Case {
    // 350 to 10 at 0.25 is 350 + (10 - 350) * 0.25 = 265.
    double from, to, t, expected;
  } cases[] = {{350, 10, 0.5, 180}, {350, 10, 0.25, 265}, {10, 350, 0.5, 180}, {90, 120, 1.0, 120}, {0, 270, 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
    EXPECT_DOUBLE_EQ(blendTrackingHeading(c.from, c.to, c.t), c.expected);
  }
  EXPECT_DOUBLE_EQ(easeInOutCubic(0.5), 0.5);
  EXPECT_DOUBLE_EQ(easeInOutCubic(0.25), 0.0625);
  // Without a clamp the curve would give 1 - (-1)^3 / 2 = 1.5.
  EXPECT_DOUBLE_EQ(easeInOutCubic(1.5), 1.0);
}

TEST(MapGlide, BearingIsClockwiseFromNorth) {
  const MapLatLng origin{30.0, 31.0};
  struct Case {
    MapLatLng to;
    double expected;
  } cases[] = {{{30.1, 31.0}, 0}, {{29.9, 31.0}, 180}, {{30.0, 31.1}, 89.975}, {{30.0, 30.9}, 270.025}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Meridians converge northwards, so a point due east at latitude 30 starts slightly under 90.
    EXPECT_NEAR(trackingBearing(origin, c.to), c.expected, 0.01);
  }
}

}  // namespace
}  // namespace kivo
