#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QImage;
class QPainter;

namespace kivo {

// The easing curves of the splash, as cubic Bézier timing curves through (0,0) and (1,1).
namespace splash_curves {
double easeOutCubic(double t);
double easeOutBack(double t);  // overshoots above 1 before settling
double easeOut(double t);
double easeInOutCubic(double t);
}  // namespace splash_curves

// Every value the splash draws at one moment of its 2200 ms animation.
struct SplashFrame {
  static constexpr int kDurationMs = 2200;

  double t = 0;           // controller value, 0..1
  double markTravel = 0;  // 0..1
  double markReveal = 0;  // 0..1
  double markScale = 0.93;
  double shadow = 0;
  double glint = 0;
  double textFade = 0;

  static SplashFrame at(double t);

  // The mark's horizontal shift for a page `width` wide: it slides in from the left, overshoots
  // 8 to the right and settles between t = 0.58 and 0.73.
  double markShift(double width) const;
  double markOpacity() const;
  // The three stops of the glint gradient (pale band centre in the middle), each in 0..1.
  double glintStop(int index) const;

  bool operator==(const SplashFrame&) const = default;
};

// The stage behind the mark: a floor shadow and a light streak over a page of `size`.
void paintSplashStage(QPainter& painter, const QSizeF& size, double shadow, double glint, double travel);

// The mark tinted with the gold glint gradient over its own pixels (transparent parts stay
// transparent), at the mark's own resolution.
QImage glintedMark(const QImage& mark, double glintStop0, double glintStop1, double glintStop2);

}  // namespace kivo
