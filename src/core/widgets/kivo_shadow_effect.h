#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPointF>
#include <QSize>

namespace kivo {

// The soft shadow under a rounded panel, drawn from a picture kept per size. A drop-shadow effect
// renders the whole panel into a pixmap and blurs it again whenever anything inside it changes, so a
// clock ticking in one label redraws and re-blurs the panel every second; this one draws its kept
// shadow and then the panel itself, by the region that changed only. The shadow is that of the
// rounded rectangle filling the panel, which is what a panel with a rounded fill casts. Made with
// the panel as its parent, it lets effects inside the panel draw too.
class KivoShadowEffect : public QGraphicsEffect {
  Q_OBJECT

public:
  explicit KivoShadowEffect(QObject* parent = nullptr);

  void setOffset(QPointF offset);
  void setBlurRadius(double radius);
  void setColor(const QColor& color);
  void setCornerRadius(double radius);
  QPointF offset() const { return m_offset; }
  double blurRadius() const { return m_blur; }
  QColor color() const { return m_color; }

  // How often the shadow took a picture for a new size, made or shared with a shadow of the same
  // look (tests: one per size, not one per paint).
  int shadowsMade() const { return m_made; }
  // Tests: draws the whole picture at every paint instead of filling its one-coloured inside.
  void setDrawWholeForTests(bool whole) {
    m_drawWholeForTests = whole;
    update();
  }

  QRectF boundingRectFor(const QRectF& rect) const override;

protected:
  void draw(QPainter* painter) override;

private:
  void forget();
  // The panel itself, with everything inside it, after its shadow.
  void drawPanel(QPainter* painter);
  // The shadow picture for a panel of `size` (logical pixels) at `ratio` device pixels per logical
  // one: the blurred rounded rectangle, its top-left `blurRadius` above and before the panel's.
  QImage shadowFor(QSize size, double ratio) const;
  // The part of `shadow` (in its pixels) where every pixel is the shadow's colour at full cover,
  // when that colour is what a fill of the colour leaves; empty otherwise.
  QRect uniformInside(const QImage& shadow, double ratio) const;

  QPointF m_offset{0, 3};
  double m_blur = 8;
  QColor m_color{0, 0, 0, 40};
  double m_corner = 0;
  QImage m_kept;
  QRect m_keptInside;
  QSize m_keptSize;
  double m_keptRatio = 0;
  mutable int m_made = 0;
  bool m_drawWholeForTests = false;
};

}  // namespace kivo
