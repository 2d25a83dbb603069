/*
 * Draws the place glyphs as vector strokes and supplies the tappable frame, fonts and colours
 * shared by the place widgets. paintPlaceGlyph() is the single drawing routine: PlaceGlyphLabel
 * calls it from its paint event, and placeGlyphIcon() uses it to fill pixmaps for buttons. The
 * label and the tap frame hold colours as KivoColor and resolve them against the theme only when
 * they are needed. PlaceTapFrame turns a left click or a key press into its action, and that
 * action is allowed to delete the frame.
 */
#include "features/rides/presentation/widgets/place_results_card_icons.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kivo {

// PlaceGlyphLabel publishes this name as its "glyph" property. The switch has no default, so a
// compiler that warns about unhandled enumerators can point at a new one; a value outside the list
// falls through to "pin".
QString placeGlyphName(PlaceGlyph glyph) {
  switch (glyph) {
    case PlaceGlyph::pin: return QStringLiteral("pin");
    case PlaceGlyph::school: return QStringLiteral("school");
    case PlaceGlyph::hospital: return QStringLiteral("hospital");
    case PlaceGlyph::shoppingMall: return QStringLiteral("shopping_mall");
    case PlaceGlyph::transit: return QStringLiteral("transit");
    case PlaceGlyph::restaurant: return QStringLiteral("restaurant");
    case PlaceGlyph::route: return QStringLiteral("route");
    case PlaceGlyph::city: return QStringLiteral("city");
    case PlaceGlyph::history: return QStringLiteral("history");
    case PlaceGlyph::nearMe: return QStringLiteral("near_me");
    case PlaceGlyph::apartment: return QStringLiteral("apartment");
    case PlaceGlyph::myLocation: return QStringLiteral("my_location");
    case PlaceGlyph::forwardArrow: return QStringLiteral("forward_arrow");
    case PlaceGlyph::backArrow: return QStringLiteral("back_arrow");
    case PlaceGlyph::chevron: return QStringLiteral("chevron");
    case PlaceGlyph::map: return QStringLiteral("map");
    case PlaceGlyph::searchOff: return QStringLiteral("search_off");
    case PlaceGlyph::search: return QStringLiteral("search");
    case PlaceGlyph::close: return QStringLiteral("close");
    case PlaceGlyph::building: return QStringLiteral("building");
    case PlaceGlyph::storefront: return QStringLiteral("storefront");
    case PlaceGlyph::football: return QStringLiteral("football");
    case PlaceGlyph::publicBuilding: return QStringLiteral("public_building");
    case PlaceGlyph::wallet: return QStringLiteral("wallet");
    case PlaceGlyph::shoppingBag: return QStringLiteral("shopping_bag");
    case PlaceGlyph::plus: return QStringLiteral("plus");
    case PlaceGlyph::minus: return QStringLiteral("minus");
    case PlaceGlyph::focus: return QStringLiteral("focus");
    case PlaceGlyph::tag: return QStringLiteral("tag");
    case PlaceGlyph::check: return QStringLiteral("check");
    case PlaceGlyph::house: return QStringLiteral("house");
    case PlaceGlyph::locationOff: return QStringLiteral("location_off");
  }
  return QStringLiteral("pin");
}

namespace {

// Starts at the tip (12, 22) and goes up the left side to (5, 9.5). The arc then runs over the top
// of a circle with radius 7 around (12, 9.5): it begins at 180 degrees, and its negative sweep is
// clockwise, so it ends at (19, 9.5), where the right side begins.
QPainterPath pinPath() {
  QPainterPath p;
  p.moveTo(12, 22);
  p.cubicTo(7, 16, 5, 12.5, 5, 9.5);
  p.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
  p.cubicTo(19, 12.5, 17, 16, 12, 22);
  p.closeSubpath();
  return p;
}

// Points right; the back arrow is this same drawing flipped.
void arrow(QPainter& p) {
  p.drawLine(QPointF(4, 12), QPointF(20, 12));
  p.drawLine(QPointF(14, 6), QPointF(20, 12));
  p.drawLine(QPointF(14, 18), QPointF(20, 12));
}

void buildingBlock(QPainter& p, const QRectF& r) {
  p.drawRect(r);
  // Draws a short window dash at each side per row and stops 2 units above the base. A block from
  // 3 to 21 gets rows at 5.5, 9, 12.5 and 16; the next, 19.5, is past the limit of 19.
  for (double y = r.top() + 2.5; y < r.bottom() - 2; y += 3.5) {
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.left() + 3.5, y));
    p.drawLine(QPointF(r.right() - 3.5, y), QPointF(r.right() - 2, y));
  }
}

}  // namespace

void paintPlaceGlyph(QPainter& painter, const QRectF& box, PlaceGlyph glyph, const QColor& color, bool mirrored) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  // All shapes below are laid out on a 24 by 24 grid, and this maps the grid onto the box. The pen
  // scales with it: in a box of 12 pixels the 2-unit stroke becomes 1 pixel wide.
  painter.scale(box.width() / 24.0, box.height() / 24.0);
  if (mirrored) {
    // Together the two calls turn x into 24 - x, so a point at 4 lands at 20 and the glyph stays
    // inside its box. Scaling alone would flip it out to the left.
    painter.translate(24, 0);
    painter.scale(-1, 1);
  }
  QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A filled spot without outline. It restores the painter afterwards, so strokes drawn after it
  // still have the pen and the empty brush.
  auto dot = [&](double x, double y, double r) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(x, y), r, r);
    painter.restore();
  };
  switch (glyph) {
    case PlaceGlyph::pin:
      painter.drawPath(pinPath());
      painter.drawEllipse(QPointF(12, 9.5), 2.5, 2.5);
      break;
    case PlaceGlyph::locationOff:
      painter.drawPath(pinPath());
      painter.drawLine(QPointF(3, 3), QPointF(21, 21));
      break;
    case PlaceGlyph::school: {
      QPolygonF cap{{2, 9}, {12, 4}, {22, 9}, {12, 14}};
      painter.drawPolygon(cap);
      painter.drawLine(QPointF(6, 11), QPointF(6, 16));
      // drawArc counts in sixteenths of a degree, unlike the arcTo in pinPath, and positive sweeps
      // run counter-clockwise. From 180 over another 180 is therefore the lower half of the
      // ellipse.
      painter.drawArc(QRectF(6, 11, 12, 8), 180 * 16, 180 * 16);
      painter.drawLine(QPointF(18, 11), QPointF(18, 16));
      break;
    }
    case PlaceGlyph::hospital:
      painter.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
      painter.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
      painter.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
      break;
    case PlaceGlyph::shoppingMall:
    // Both share the bag and its handle; the line across the bag is all that sets the mall apart.
    case PlaceGlyph::shoppingBag:
      painter.drawRoundedRect(QRectF(4, 8, 16, 13), 2, 2);
      painter.drawArc(QRectF(8, 3, 8, 9), 0, 180 * 16);
      if (glyph == PlaceGlyph::shoppingMall) painter.drawLine(QPointF(4, 13), QPointF(20, 13));
      break;
    case PlaceGlyph::transit:
      painter.drawRoundedRect(QRectF(5, 3, 14, 15), 3, 3);
      painter.drawLine(QPointF(5, 11), QPointF(19, 11));
      dot(8.5, 14.5, 1.2);
      dot(15.5, 14.5, 1.2);
      painter.drawLine(QPointF(7, 18), QPointF(6, 21));
      painter.drawLine(QPointF(17, 18), QPointF(18, 21));
      break;
    case PlaceGlyph::restaurant:
      painter.drawLine(QPointF(7, 3), QPointF(7, 21));
      painter.drawLine(QPointF(4.5, 3), QPointF(4.5, 8));
      painter.drawLine(QPointF(9.5, 3), QPointF(9.5, 8));
      painter.drawArc(QRectF(4.5, 4, 5, 6), 180 * 16, 180 * 16);
      painter.drawLine(QPointF(17, 3), QPointF(17, 21));
      // From the top over 180 degrees counter-clockwise is the left half, so the curve bulges to
      // the left of the upright line and meets it at both ends.
      painter.drawArc(QRectF(14, 3, 6, 10), 90 * 16, 180 * 16);
      break;
    case PlaceGlyph::route: {
      painter.drawEllipse(QPointF(6, 19), 2.5, 2.5);
      painter.drawEllipse(QPointF(18, 5), 2.5, 2.5);
      QPainterPath p;
      p.moveTo(8.5, 19);
      p.lineTo(14, 19);
      p.cubicTo(18, 19, 18, 12, 14, 12);
      p.lineTo(10, 12);
      p.cubicTo(6, 12, 6, 5, 10, 5);
      p.lineTo(15.5, 5);
      painter.drawPath(p);
      break;
    }
    case PlaceGlyph::city:
      buildingBlock(painter, QRectF(3, 9, 8, 12));
      buildingBlock(painter, QRectF(11, 3, 10, 18));
      break;
    case PlaceGlyph::apartment:
    case PlaceGlyph::building:
      buildingBlock(painter, QRectF(5, 3, 14, 18));
      painter.drawLine(QPointF(10.5, 21), QPointF(10.5, 17));
      painter.drawLine(QPointF(13.5, 21), QPointF(13.5, 17));
      break;
    case PlaceGlyph::history:
      // The negative sweep runs clockwise from 200 degrees and covers 300, which leaves a gap of
      // 60 degrees at the lower left.
      painter.drawArc(QRectF(4, 4, 16, 16), 200 * 16, -300 * 16);
      painter.drawLine(QPointF(4.5, 9), QPointF(3, 13));
      painter.drawLine(QPointF(4.5, 9), QPointF(8, 11));
      painter.drawLine(QPointF(12, 8), QPointF(12, 12));
      painter.drawLine(QPointF(12, 12), QPointF(15, 14));
      break;
    case PlaceGlyph::nearMe: {
      QPolygonF a{{21, 3}, {3, 10.5}, {11, 13}, {13.5, 21}};
      painter.drawPolygon(a);
      break;
    }
    case PlaceGlyph::myLocation:
      painter.drawEllipse(QPointF(12, 12), 6.5, 6.5);
      dot(12, 12, 3);
      painter.drawLine(QPointF(12, 2), QPointF(12, 5.5));
      painter.drawLine(QPointF(12, 18.5), QPointF(12, 22));
      painter.drawLine(QPointF(2, 12), QPointF(5.5, 12));
      painter.drawLine(QPointF(18.5, 12), QPointF(22, 12));
      break;
    case PlaceGlyph::forwardArrow: arrow(painter); break;
    case PlaceGlyph::backArrow:
      // This flip comes on top of the one for `mirrored`. With both, they cancel out and the back
      // arrow points right, as it should in a right-to-left layout.
      painter.translate(24, 0);
      painter.scale(-1, 1);
      arrow(painter);
      break;
    case PlaceGlyph::chevron:
      painter.drawLine(QPointF(9, 5), QPointF(16, 12));
      painter.drawLine(QPointF(16, 12), QPointF(9, 19));
      break;
    case PlaceGlyph::map: {
      QPolygonF m{{3, 6}, {9, 3.5}, {15, 6}, {21, 3.5}, {21, 18}, {15, 20.5}, {9, 18}, {3, 20.5}};
      painter.drawPolygon(m);
      painter.drawLine(QPointF(9, 3.5), QPointF(9, 18));
      painter.drawLine(QPointF(15, 6), QPointF(15, 20.5));
      break;
    }
    case PlaceGlyph::search:
    case PlaceGlyph::searchOff:
      painter.drawEllipse(QPointF(10, 10), 6, 6);
      painter.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
      // Adds a small cross inside the lens to the plain search glyph.
      if (glyph == PlaceGlyph::searchOff) {
        painter.drawLine(QPointF(7.5, 7.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 7.5), QPointF(7.5, 12.5));
      }
      break;
    case PlaceGlyph::close:
      painter.drawLine(QPointF(6, 6), QPointF(18, 18));
      painter.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case PlaceGlyph::storefront:
      painter.drawLine(QPointF(3, 9), QPointF(21, 9));
      painter.drawLine(QPointF(4.5, 4), QPointF(19.5, 4));
      painter.drawLine(QPointF(4.5, 4), QPointF(3, 9));
      painter.drawLine(QPointF(19.5, 4), QPointF(21, 9));
      painter.drawRect(QRectF(5, 9, 14, 11));
      painter.drawRect(QRectF(9.5, 14, 5, 6));
      break;
    case PlaceGlyph::football:
      painter.drawEllipse(QPointF(12, 12), 9, 9);
      painter.drawPolygon(QPolygonF{{12, 8}, {15.5, 10.5}, {14, 14.5}, {10, 14.5}, {8.5, 10.5}});
      break;
    case PlaceGlyph::publicBuilding:
      painter.drawPolygon(QPolygonF{{3, 9}, {12, 3.5}, {21, 9}});
      for (double x : {6.0, 10.0, 14.0, 18.0}) painter.drawLine(QPointF(x, 11), QPointF(x, 18));
      painter.drawLine(QPointF(3, 20.5), QPointF(21, 20.5));
      break;
    case PlaceGlyph::wallet:
      painter.drawRoundedRect(QRectF(3, 6, 18, 14), 2.5, 2.5);
      painter.drawRoundedRect(QRectF(13, 10.5, 8, 5), 1.5, 1.5);
      painter.drawLine(QPointF(5, 6), QPointF(16, 3));
      break;
    case PlaceGlyph::plus:
      painter.drawLine(QPointF(12, 5), QPointF(12, 19));
      painter.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case PlaceGlyph::minus: painter.drawLine(QPointF(5, 12), QPointF(19, 12)); break;
    case PlaceGlyph::focus:
      // Visits the four corners, with each pair of arms pointing inwards. For cx 1 and cy 0 the
      // corner is (20, 4), and its arms end at (16, 4) and (20, 8).
      for (int cx : {0, 1}) {
        for (int cy : {0, 1}) {
          const double x = cx ? 20 : 4;
          const double y = cy ? 20 : 4;
          const double dx = cx ? -4 : 4;
          const double dy = cy ? -4 : 4;
          painter.drawLine(QPointF(x, y), QPointF(x + dx, y));
          painter.drawLine(QPointF(x, y), QPointF(x, y + dy));
        }
      }
      painter.drawEllipse(QPointF(12, 12), 3, 3);
      break;
    case PlaceGlyph::tag:
      painter.drawPolygon(QPolygonF{{3, 12.5}, {11.5, 4}, {20, 4}, {20, 12.5}, {11.5, 21}});
      dot(15.5, 8.5, 1.5);
      break;
    case PlaceGlyph::check:
      painter.drawLine(QPointF(4.5, 12.5), QPointF(9.5, 17.5));
      painter.drawLine(QPointF(9.5, 17.5), QPointF(19.5, 6.5));
      break;
    case PlaceGlyph::house:
      painter.drawPolyline(QPolygonF{{3, 11}, {12, 3.5}, {21, 11}});
      painter.drawPolyline(QPolygonF{{5.5, 9.5}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.5}});
      painter.drawRect(QRectF(10, 14, 4, 6.5));
      break;
  }
  // Undoes the grid mapping and any flip, including the back arrow's own, so the caller's painter
  // is left as it was.
  painter.restore();
}

QIcon placeGlyphIcon(PlaceGlyph glyph, const KivoColor& color, int size, bool mirrored) {
  // The drawing is passed on as a function that is given the ink, side and pixel ratio. It
  // captures the glyph and the mirroring by value, so it does not depend on this call's variables
  // still being there.
  return themedIcon(size, color, [glyph, mirrored](const QColor& ink, int side, qreal ratio) {
    // Sized in device pixels: a side of 16 at a ratio of 1.5 gives 24 by 24.
    QPixmap pixmap(QSize(side, side) * ratio);
    // A new pixmap has undefined content, so it is cleared before the strokes go on.
    pixmap.fill(Qt::transparent);
    {
      // The inner block ends the painter before the pixmap is changed and returned.
      QPainter painter(&pixmap);
      paintPlaceGlyph(painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())), glyph, ink, mirrored);
    }
    // Set only after painting. During painting the ratio is still 1, so the box taken from
    // pixmap.size() fits exactly; with the ratio set earlier, the painter would scale a second
    // time and the glyph would run over the edge.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
  });
}

PlaceGlyphLabel::PlaceGlyphLabel(PlaceGlyph glyph, KivoColor color, int boxSize, int glyphSize,
                                 std::optional<KivoColor> fill, Backdrop backdrop, QWidget* parent)
    : QWidget(parent),
      m_glyph(glyph),
      m_color(std::move(color)),
      m_fill(std::move(fill)),
      m_glyphSize(glyphSize),
      m_backdrop(backdrop) {
  setFixedSize(boxSize, boxSize);
  // Mouse events go to the widget beneath, so a press on the glyph counts as a press on the row
  // that holds it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setProperty("glyph", placeGlyphName(glyph));
}

// Resolved at each call and not stored, so a repaint after a theme change picks up the new colour.
QColor PlaceGlyphLabel::color() const { return m_color.resolve(themeFor(this)); }

// Without a fill the result is transparent, which paintEvent() takes as a sign to draw no
// backdrop.
QColor PlaceGlyphLabel::fill() const { return m_fill ? m_fill->resolve(themeFor(this)) : QColor(Qt::transparent); }

void PlaceGlyphLabel::setMirrored(bool mirrored) {
  m_mirrored = mirrored;
  update();
}

void PlaceGlyphLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF all(rect());
  const QColor fill = this->fill();
  if (m_backdrop != Backdrop::none && fill.alpha() > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    if (m_backdrop == Backdrop::circle) {
      painter.drawEllipse(all);
    } else {
      painter.drawRoundedRect(all, 8, 8);
    }
  }
  const double g = m_glyphSize;
  // Centres the glyph in the widget: a 17-pixel glyph in a box of 28 starts 5.5 pixels in from
  // each side.
  paintPlaceGlyph(painter, QRectF((width() - g) / 2.0, (height() - g) / 2.0, g, g), m_glyph, color(), m_mirrored);
}

PlaceTapFrame::PlaceTapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  // The frame can be reached with Tab, while a click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::TabFocus);
}

void PlaceTapFrame::setHoverFill(KivoColor fill) {
  m_hoverFill = std::move(fill);
  // Asks Qt for the hover events that event() turns into repaints; without them the fill would not
  // follow the pointer.
  setAttribute(Qt::WA_Hover);
  update();
}

bool PlaceTapFrame::event(QEvent* event) {
  // Only asks for a repaint. Whether the fill is drawn is decided in paintEvent() from
  // underMouse(), and the event still goes on to the base class.
  if (m_hoverFill && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)) update();
  return QFrame::event(event);
}

// The fill goes over the frame's own background but under its children, which Qt paints after
// their parent.
void PlaceTapFrame::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!m_hoverFill || !underMouse()) return;
  QPainter painter(this);
  painter.fillRect(rect(), m_hoverFill->resolve(themeFor(this)));
}

void PlaceTapFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  // Remembered so that a release counts as a click only when the press began on this frame.
  // Accepting the event keeps the press from reaching the parent.
  m_pressed = true;
  event->accept();
}

void PlaceTapFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed) return QFrame::mouseReleaseEvent(event);
  // Cleared before the action runs, since the frame may be gone afterwards. A release outside the
  // frame also ends here without an action, so dragging off the row cancels the click.
  m_pressed = false;
  event->accept();
  // The action may delete this row (the owner redraws), so copy it first.
  if (rect().contains(event->position().toPoint()) && m_onTap) {
    auto action = m_onTap;
    action();
  }
}

void PlaceTapFrame::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
    // Copied for the same reason as on a mouse release, and the return right after the call
    // touches no member. With no action set, the key goes to the base class instead.
    auto action = m_onTap;
    action();
    return;
  }
  QFrame::keyPressEvent(event);
}

// White in the light theme and the theme's surface colour in the dark one. The results card uses
// it for its body and for the box behind the rows, so the two blend.
KivoColor placeSheetFill() { return KivoColor::byBrightness(KivoColor::fixed(Qt::white), KivoColor::surface()); }

KivoColor placeStrongText() {
  return KivoColor::byBrightness(KivoColor::fixed(QColor(0x21, 0x21, 0x21)), KivoColor::fixed(Qt::white));
}

KivoColor placeInputFill() {
  // What the theme's own inputs are filled with.
  return KivoColor::byBrightness(KivoColor::fixed(Qt::white).at(0.8), KivoColor::fixed(QColor(0x2A, 0x2A, 0x2A)));
}

KivoLook placeFieldBox() { return KivoLook{.role = KivoRole::card, .tint = placeInputFill(), .shape = {.radius = 14}}; }

void setPlaceBoxField(QLineEdit* field) {
  // The field gives up its own frame and takes the bare input role, so the visible box has to come
  // from around it.
  field->setFrame(false);
  // The padding of the theme's own fields, so the text sits where theirs does.
  setPlaceFont(field, 14);
  setRole(field, KivoRole::bareInput, std::nullopt, KivoShape{.padding = QMargins(15, 13, 15, 13)});
}

// Glyphs use the primary colour in the light theme and switch to the primary text colour in the
// dark one.
KivoColor placeGlyphPrimary() { return KivoColor::byBrightness(KivoColor::primary(), KivoColor::primaryText()); }

void setPlaceFont(QWidget* widget, double pixelSize, int weight) {
  // Starts from a default font, so family and style come from the application and whatever font
  // the widget had before is replaced.
  QFont font;
  // Thus 12 pixels become 9 points and 11.5 become 8.625. Such fractions are kept, whereas QFont's
  // pixel size takes whole numbers only.
  font.setPointSizeF(pixelSize * 0.75);  // 96 logical dots per inch: 4 pixels make 3 points
  // The cast works because Qt 6 weights use the usual 100 to 900 scale, where 400 is normal and
  // 700 is bold.
  font.setWeight(static_cast<QFont::Weight>(weight));
  widget->setFont(font);
}

// The label has no parent yet; the caller has to add it to a layout or parent, which then owns it.
QLabel* placeLabel(const QString& text, const KivoLook& look, double pixelSize, int weight, const QString& name) {
  auto* label = new QLabel(text);
  if (!name.isEmpty()) label->setObjectName(name);
  // Place names and queries are shown literally, so markup-like characters in them are not read as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  // The font before the look: the style keeps a font set before it polishes the label.
  setPlaceFont(label, pixelSize, weight);
  setLook(label, look);
  return label;
}

}  // namespace kivo
