#pragma once

// The delivery worker's operations per month as a small line chart: a filled area under a line
// through ring-shaped points, four grid lines and every k-th label under its point (at most about
// six labels). No axis values, tooltips or interaction.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::delivery {

// Where everything goes in a box of `size`; none when there is nothing to draw (no values, or a
// plot area of 1 px or less after the insets of 12 left and right, 10 top and 26 bottom).
struct MiniChartGeometry {
  QList<QPointF> points;
  QList<double> gridY;  // four lines from the left to the right of the plot area
  double left = 0;
  double right = 0;
  double bottom = 0;
  struct Label {
    int index = 0;
    QString text;  // at most 3 characters
    double centerX = 0;
    double top = 0;
    bool operator==(const Label&) const = default;
  };
  QList<Label> labels;
  bool operator==(const MiniChartGeometry&) const = default;
};
std::optional<MiniChartGeometry> miniChartGeometry(const QStringList& labels, const std::vector<std::int64_t>& values,
                                                   const QSizeF& size);

class DeliveryMiniChart : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 220;

  DeliveryMiniChart(QStringList labels, std::vector<std::int64_t> values, QWidget* parent = nullptr);

  const QStringList& labels() const { return m_labels; }
  const std::vector<std::int64_t>& values() const { return m_values; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QStringList m_labels;
  std::vector<std::int64_t> m_values;
};

}  // namespace kivo::delivery
