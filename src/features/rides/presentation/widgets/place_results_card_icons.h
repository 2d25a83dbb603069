#pragma once

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPainter;

namespace kivo {

// What the place pickers (the results card, the map location picker and the zone and landmark
// picker) share: their small outlined icons, drawn with the painter so they look the same on every
// desktop whatever icon theme it has, their rows and their labels.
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
// The glyph as an icon, drawn in its colour of the theme in force whenever it is shown.
QIcon placeGlyphIcon(PlaceGlyph glyph, const KivoColor& color, int size, bool mirrored = false);

// A glyph in an optional filled circle or rounded square, both drawn in the colours of the theme
// the widget is shown in.
class PlaceGlyphLabel : public QWidget {
  Q_OBJECT
public:
  enum class Backdrop { none, circle, roundedSquare };
  PlaceGlyphLabel(PlaceGlyph glyph, KivoColor color, int boxSize, int glyphSize,
                  std::optional<KivoColor> fill = std::nullopt, Backdrop backdrop = Backdrop::none,
                  QWidget* parent = nullptr);
  PlaceGlyph glyph() const { return m_glyph; }
  // The colours it draws in now.
  QColor color() const;
  QColor fill() const;
  void setMirrored(bool mirrored);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  PlaceGlyph m_glyph;
  KivoColor m_color;
  std::optional<KivoColor> m_fill;
  int m_glyphSize;
  Backdrop m_backdrop;
  bool m_mirrored = false;
};

// A row or chip that runs its action when clicked (or activated with Enter or Space).
class PlaceTapFrame : public QFrame {
public:
  explicit PlaceTapFrame(std::function<void()> onTap, QWidget* parent = nullptr);
  void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
  // A fill under the pointer, in the theme the row is shown in.
  void setHoverFill(KivoColor fill);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  std::function<void()> m_onTap;
  std::optional<KivoColor> m_hoverFill;
  bool m_pressed = false;
};

// Colours the pickers' designs give by brightness: the sheets' surface (white in the light looks),
// their strong text and the fill of the theme's inputs.
KivoColor placeSheetFill();
KivoColor placeStrongText();
KivoColor placeInputFill();
// Icons and rings in the primary colour: the primary itself in the light looks, in the dark one
// (a slate that hardly shows on its dark surfaces) the primary made legible there.
KivoColor placeGlyphPrimary();

// A box holding an icon and a field, with the theme's input fill and border (corners 14), and the
// field inside it, which leaves the frame and fill to the box (14-px text).
KivoLook placeFieldBox();
void setPlaceBoxField(QLineEdit* field);

// Sets the label size in logical pixels (fractions kept, as the designs give them) and the weight
// as in CSS; the family stays the theme's. Set it before the widget's role: a font set after the
// style polished a widget without a style sheet of its own is lost.
void setPlaceFont(QWidget* widget, double pixelSize, int weight = 400);
// A one-paragraph plain-text label in `look` (a text role with the colour its design names, or a
// tag with its fill and text colours) at that size.
QLabel* placeLabel(const QString& text, const KivoLook& look, double pixelSize, int weight,
                   const QString& name = QString());

}  // namespace kivo
