/*
 * Computes how the splash looks at one moment and paints its stage and its tinted mark.
 * SplashFrame::at sends the controller value through overlapping time windows, each with its own
 * easing curve; markShift, markOpacity and glintStop derive drawing values from the result. The
 * paint functions take plain numbers and keep no state, so the same value of t gives the same
 * picture.
 */
#include "features/splash/presentation/splash_animation.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace splash_curves {
namespace {

// The y of a cubic Bézier timing curve at x, found by bisection on the curve parameter.
double cubic(double x1, double y1, double x2, double y2, double x) {
  // Pins both ends, so a finished window yields exactly 1 and not a value near it.
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const auto at = [](double a, double b, double m) {
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
  };
  double lo = 0;
  double hi = 1;
  // Halving works because x rises steadily with the parameter as long as x1 and x2 lie in 0..1.
  // The loop ends early once x is met within 1e-7.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    const double estimate = at(x1, x2, mid);
    if (std::abs(x - estimate) < 1e-7) return at(y1, y2, mid);
    if (estimate < x) lo = mid;
    else hi = mid;
  }
  return at(y1, y2, (lo + hi) / 2);
}

}  // namespace

double easeOutCubic(double t) { return cubic(0.215, 0.61, 0.355, 1.0, t); }
double easeOutBack(double t) { return cubic(0.175, 0.885, 0.32, 1.275, t); }
double easeOut(double t) { return cubic(0.0, 0.0, 0.58, 1.0, t); }
double easeInOutCubic(double t) { return cubic(0.645, 0.045, 0.355, 1.0, t); }

}  // namespace splash_curves

namespace {
// Progress of t through the window, eased: t = 0.33 in 0.08..0.58 gives curve(0.5). Before the
// window it is curve(0), after it curve(1); `begin` must be below `end`.
double interval(double t, double begin, double end, double (*curve)(double)) {
  return curve(std::clamp((t - begin) / (end - begin), 0.0, 1.0));
}
}  // namespace

SplashFrame SplashFrame::at(double t) {
  using namespace splash_curves;
  t = std::clamp(t, 0.0, 1.0);
  SplashFrame f;
  f.t = t;
  f.markTravel = interval(t, 0.0, 0.6, easeOutCubic);
  f.markReveal = interval(t, 0.08, 0.58, easeOutCubic);
  // easeOutBack passes 1 on its way, so the mark grows slightly beyond full size and is back at
  // 1.0 from t = 0.68.
  f.markScale = 0.93 + 0.07 * interval(t, 0.05, 0.68, easeOutBack);
  f.shadow = interval(t, 0.12, 0.7, easeOut);
  f.glint = interval(t, 0.55, 0.95, easeInOutCubic);
  f.textFade = interval(t, 0.4, 0.8, easeOut);
  return f;
}

double SplashFrame::markShift(double width) const {
  const double settle = splash_curves::easeOut(std::min(std::max(t - 0.58, 0.0), 0.15) / 0.15);
  // For a width of 400 the shift starts at -220 + 8 = -212. The slide is over at t = 0.6, the
  // remaining 8 fades out, and from t = 0.73 the result is 0.
  return (1 - markTravel) * (-0.55 * width) + (1 - settle) * 8;
}

// Fully opaque from about t = 0.29, well before the slide ends.
double SplashFrame::markOpacity() const { return std::min(3.5 * t, 1.0); }

double SplashFrame::glintStop(int index) const {
  // The centre runs from -0.32 to 1.33, so the band starts and ends outside the mark, where all
  // three stops clamp to 0 or to 1. At glint 0.5 they are 0.345, 0.505 and 0.665.
  const double g = 1.65 * glint - 0.32;
  return std::clamp(g + (index - 1) * 0.16, 0.0, 1.0);
}

void paintSplashStage(QPainter& painter, const QSizeF& size, double shadow, double glint, double travel) {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (shadow > 0) {
    const double ellipseWidth = (0.42 + 0.18 * shadow) * w;
    // The shadow follows the mark's travel from 32% of the width to the middle.
    const QPointF centre((0.32 + 0.18 * travel) * w, 0.61 * h);
    const QRectF box(centre.x() - ellipseWidth / 2, centre.y() - 9, ellipseWidth, 18);
    // The default radius of a box-relative radial gradient: half the box's shorter side.
    QRadialGradient gradient(centre, 0.5 * std::min(ellipseWidth, 18.0));
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, static_cast<float>(0.14 * shadow)));
    gradient.setColorAt(0.6, QColor::fromRgbF(0, 0, 0, static_cast<float>(0.05 * shadow)));
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(box);
  }
  if (glint > 0) {
    // Runs from -0.2 to 1.15 of the width, so the streak enters and leaves beyond the edges on a
    // page of ordinary width.
    const double x = (1.35 * glint - 0.2) * w;
    QLinearGradient band(QPointF(x - 70, 0), QPointF(x + 70, 0));
    band.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
    band.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.35f));
    band.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.setPen(QPen(QBrush(band), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x - 50, 0.26 * h), QPointF(x + 50, 0.70 * h));
  }
  painter.restore();
}

QImage glintedMark(const QImage& mark, double stop0, double stop1, double stop2) {
  QImage tinted = mark.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (tinted.isNull()) return tinted;
  QPainter painter(&tinted);
  // Takes the gradient's colour but scales it by the alpha already in the image, which preserves
  // the mark's outline.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  QLinearGradient gradient(QPointF(0, 0), QPointF(tinted.width(), 0));
  const QColor gold = QColor::fromRgb(0xFFB800);
  // The order counts when stops coincide: a later colour replaces an earlier one at the same
  // position. With all three at 0 or 1 the last gold wins, leaving the mark plain gold.
  gradient.setColorAt(stop0, gold);
  gradient.setColorAt(stop1, QColor::fromRgb(0xFFF0B3));
  gradient.setColorAt(stop2, gold);
  painter.fillRect(tinted.rect(), gradient);
  return tinted;
}

}  // namespace kivo
