/*
 * Turns a series of values and its labels into a small line chart. One free function works out all
 * positions from labels, values and box size alone. The widget calls it at each paint with its
 * current size and only adds colours and strokes, so no layout is stored and a resize needs no
 * handling of its own.
 */
#include "features/dashboard/presentation/screens/delivery/home/delivery_mini_chart.h"

#include "core/widgets/widget_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kivo::delivery {

std::optional<MiniChartGeometry> miniChartGeometry(const QStringList& labels, const std::vector<std::int64_t>& values,
                                                   const QSizeF& size) {
  if (values.empty()) return std::nullopt;
  const double left = 12;
  const double top = 10;
  // The 24 is both side insets of 12, the 36 the top inset of 10 plus 26 for the label row. A 324
  // by 220 box leaves a plot of 300 by 184.
  const double w = std::max(0.0, size.width() - 24);
  const double h = std::max(0.0, size.height() - 36);
  if (w <= 1 || h <= 1) return std::nullopt;
  MiniChartGeometry geometry;
  geometry.left = left;
  geometry.right = left + w;
  geometry.bottom = top + h;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const double minimum = double(*low);
  // At least 1, so equal values do not divide by zero; they all land on the bottom line.
  const double range = std::max(1.0, double(*high) - minimum);
  const int n = int(values.size());
  // A single value has no gap to divide the width by; it stands at the left edge.
  const double step = n == 1 ? 0.0 : w / (n - 1);
  for (int i = 0; i < n; ++i) {
    // The lowest value sits on the bottom, the highest at the top: with h 184 and bottom 194, the
    // values 10, 20, 30 get y 194, 102, 10.
    geometry.points << QPointF(left + step * i, geometry.bottom - (double(values[std::size_t(i)]) - minimum) / range * h);
  }
  for (int k = 0; k < 4; ++k) geometry.gridY << top + h / 3 * k;
  // Rounded up to keep the labels apart: 12 values give a step of 2 and labels at 0, 2, 4, 6, 8,
  // 10.
  const int labelStep = n <= 6 ? 1 : int(std::ceil(n / 6.0));
  for (int i = 0; i < n; i += labelStep) {
    // A value without a label of its own shows its position counted from 1.
    QString text = labels.isEmpty() || i >= labels.size() ? QString::number(i + 1) : labels.at(i);
    if (text.size() > 3) text = text.left(3);
    geometry.labels << MiniChartGeometry::Label{i, text, geometry.points.at(i).x(), geometry.bottom + 6};
  }
  return geometry;
}

DeliveryMiniChart::DeliveryMiniChart(QStringList labels, std::vector<std::int64_t> values, QWidget* parent)
    : QWidget(parent), m_labels(std::move(labels)), m_values(std::move(values)) {
  setObjectName(QStringLiteral("deliveryMiniChart"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DeliveryMiniChart::paintEvent(QPaintEvent*) {
  const std::optional<MiniChartGeometry> geometry = miniChartGeometry(m_labels, m_values, size());
  if (!geometry) return;
  const KivoTheme theme = themeFor(this);
  const QColor line = theme.scheme.secondary;
  const QColor fill = withAlpha(line, 0.15);
  const QColor grid = withAlpha(theme.dividerColor, 0.4);
  const QColor label = withAlpha(theme.scheme.onSurface, 0.75);
  const QColor dotCentre = theme.scheme.surface;

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(grid, 1));
  for (const double y : geometry->gridY) painter.drawLine(QPointF(geometry->left, y), QPointF(geometry->right, y));

  QPainterPath curve;
  curve.moveTo(geometry->points.front());
  for (int i = 1; i < geometry->points.size(); ++i) curve.lineTo(geometry->points.at(i));
  // The fill reuses the line and closes it along the bottom edge; the curve itself stays open so
  // that its stroke has no sides or base.
  QPainterPath area = curve;
  area.lineTo(geometry->points.back().x(), geometry->bottom);
  area.lineTo(geometry->points.front().x(), geometry->bottom);
  area.closeSubpath();
  painter.fillPath(area, fill);
  painter.strokePath(curve, QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

  painter.setPen(Qt::NoPen);
  for (const QPointF& point : geometry->points) {
    painter.setBrush(line);
    painter.drawEllipse(point, 4.2, 4.2);
    painter.setBrush(dotCentre);
    painter.drawEllipse(point, 2.6, 2.6);
  }

  // A fixed 10 px, whatever the text scale, written left to right.
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(label);
  painter.setLayoutDirection(Qt::LeftToRight);
  const QFontMetricsF metrics(font);
  for (const MiniChartGeometry::Label& text : geometry->labels) {
    const double width = metrics.horizontalAdvance(text.text);
    painter.drawText(QRectF(text.centerX - width / 2 - 1, text.top, width + 2, metrics.height()), Qt::AlignCenter, text.text);
  }
}

}  // namespace kivo::delivery
