#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace kivo {

// Fills `path` (in the painter's current coordinates) with `color`, blurred like a Gaussian of
// `sigma` units: the soft shadows and glows of map markers.
void paintBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& color, double sigma);

}  // namespace kivo
