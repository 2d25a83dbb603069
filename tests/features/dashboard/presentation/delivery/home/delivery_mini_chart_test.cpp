// The monthly operations chart: where its points, grid and labels go in a box of a given size.

#include "features/dashboard/presentation/screens/delivery/home/delivery_mini_chart.h"

#include <gtest/gtest.h>

namespace kivo::delivery {
namespace {

// Checks the layout of a small line chart without drawing it: values, labels and a box size go in,
// and an optional geometry comes out to be compared with worked numbers. The helpers serve the
// label test, one making as many values as asked, the others flattening the labels into lists that
// compare in one expectation.
std::vector<std::int64_t> chartValues(int count) {
  std::vector<std::int64_t> values;
  for (int i = 0; i < count; ++i) values.push_back(i % 3);
  return values;
}

QList<int> labelIndices(const MiniChartGeometry& geometry) {
  QList<int> indices;
  for (const MiniChartGeometry::Label& label : geometry.labels) indices << label.index;
  return indices;
}

QStringList labelTexts(const MiniChartGeometry& geometry) {
  QStringList texts;
  for (const MiniChartGeometry::Label& label : geometry.labels) texts << label.text;
  return texts;
}

// In a 300 by 220 box the plot runs from x 12 to 288 and from y 10 to 194. The lowest value sits
// at 194 and the highest at 10, so 6, halfway between 3 and 9, lands at 102.
TEST(DeliveryMiniChart, PlacesThePointsBetweenTheInsetsLowestAtTheBottom) {
  const std::optional<MiniChartGeometry> chart = miniChartGeometry({}, {3, 9, 6}, QSizeF(300, 220));
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->points, (QList<QPointF>{{12, 194}, {150, 10}, {288, 102}}));
  EXPECT_EQ(chart->gridY, (QList<double>{10, 10 + 184 / 3.0, 10 + 2 * 184 / 3.0, 194}));
  EXPECT_EQ(chart->bottom, 194);
  EXPECT_EQ(labelTexts(*chart), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(chart->labels.front().top, 200);
  EXPECT_EQ(chart->labels.back().centerX, 288);

  // One value, or several equal ones, leave no range to scale by, so the points rest on the bottom
  // line.
  const std::optional<MiniChartGeometry> single = miniChartGeometry({QStringLiteral("Jun")}, {4}, QSizeF(300, 220));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->points, (QList<QPointF>{{12, 194}}));
  const std::optional<MiniChartGeometry> flat = miniChartGeometry({}, {5, 5}, QSizeF(300, 220));
  EXPECT_EQ(flat->points, (QList<QPointF>{{12, 194}, {288, 194}}));
}

TEST(DeliveryMiniChart, ThinsTheLabelsToAboutSixAndCutsThemToThreeCharacters) {
  const QStringList twelve = {"January", "February", "March", "April", "May", "June",
                              "July", "August", "September", "October", "November", "December"};
  struct Case {
    int values;
    QStringList labels;
    QList<int> indices;
    QStringList texts;
  };
  // The step between labels is a sixth of the count, rounded up: 7 values give 2, 13 give 3.
  // Surplus labels go unused, and a value without one shows its position counted from 1.
  const std::vector<Case> cases = {
      {6, {}, {0, 1, 2, 3, 4, 5}, {"1", "2", "3", "4", "5", "6"}},
      {7, twelve, {0, 2, 4, 6}, {"Jan", "Mar", "May", "Jul"}},
      {13, {}, {0, 3, 6, 9, 12}, {"1", "4", "7", "10", "13"}},
      {5, {"Jan", "Q1"}, {0, 1, 2, 3, 4}, {"Jan", "Q1", "3", "4", "5"}},
  };
  for (const Case& c : cases) {
    const std::optional<MiniChartGeometry> chart = miniChartGeometry(c.labels, chartValues(c.values), QSizeF(300, 220));
    ASSERT_TRUE(chart) << c.values;
    EXPECT_EQ(labelIndices(*chart), c.indices) << c.values;
    EXPECT_EQ(labelTexts(*chart), c.texts) << c.values;
  }
}

TEST(DeliveryMiniChart, DrawsNothingWithoutValuesOrRoom) {
  EXPECT_FALSE(miniChartGeometry({QStringLiteral("Jan")}, {}, QSizeF(300, 220)));
  // The insets take 24 of the width and 36 of the height. A height of 36 leaves nothing and a
  // width of 25 leaves 1, both refused; 26 by 38 leaves 2 each way.
  EXPECT_FALSE(miniChartGeometry({}, {1, 2}, QSizeF(300, 36)));
  EXPECT_FALSE(miniChartGeometry({}, {1, 2}, QSizeF(25, 220)));
  EXPECT_TRUE(miniChartGeometry({}, {1, 2}, QSizeF(26, 38)));
}

}  // namespace
}  // namespace kivo::delivery
