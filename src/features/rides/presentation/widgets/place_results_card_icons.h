#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace kivo {

// The small outlined icons of the place pickers, drawn with the painter so they look the same
// on every desktop whatever icon theme it has.
enum class PlaceGlyph {
  pin,
  school,
  hospital,
  shoppingMall,
  transit,
  restaurant,
  route,
  city,
  history,
  nearMe,
  apartment,
  myLocation,
  forwardArrow,
  backArrow,
  chevron,
  map,
  searchOff,
  search,
  close,
  building,
  storefront,
  football,
  publicBuilding,
  wallet,
  shoppingBag,
  plus,
  minus,
  focus,
  tag,
  check,
  house,
  locationOff,
};

// A stable name per glyph ("pin", "school"...), kept on icon widgets for tests and tools.
QString placeGlyphName(PlaceGlyph glyph);

// Draws the glyph inside `box` with strokes of `color`; `mirrored` flips it (arrows in Arabic).
void paintPlaceGlyph(QPainter& painter, const QRectF& box, PlaceGlyph glyph, const QColor& color,
                     bool mirrored = false);
QIcon placeGlyphIcon(PlaceGlyph glyph, const QColor& color, int size, bool mirrored = false);

// A glyph in an optional filled circle or rounded square.
class PlaceGlyphLabel : public QWidget {
  Q_OBJECT
public:
  enum class Backdrop { none, circle, roundedSquare };
  PlaceGlyphLabel(PlaceGlyph glyph, QColor color, int boxSize, int glyphSize, QColor fill = Qt::transparent,
                  Backdrop backdrop = Backdrop::none, QWidget* parent = nullptr);
  PlaceGlyph glyph() const { return m_glyph; }
  QColor color() const { return m_color; }
  QColor fill() const { return m_fill; }
  void setMirrored(bool mirrored);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  PlaceGlyph m_glyph;
  QColor m_color;
  QColor m_fill;
  int m_glyphSize;
  Backdrop m_backdrop;
  bool m_mirrored = false;
};

// A row or chip that runs its action when clicked (or activated with Enter or Space).
class PlaceTapFrame : public QFrame {
public:
  explicit PlaceTapFrame(std::function<void()> onTap, QWidget* parent = nullptr);
  void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
  bool m_pressed = false;
};

}  // namespace kivo
