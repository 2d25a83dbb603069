#include "core/theme/kivo_style.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/widgets/widget_theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWidget>

#include <cmath>
#include <optional>

namespace kivo {

namespace {

QColor hexColor(QRgb value) { return QColor::fromRgb(value); }

QString cssOf(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

QColor alpha(QColor c, double opacity) {
  c.setAlphaF(static_cast<float>(c.alphaF() * opacity));
  return c;
}

// What the application shows; none until a theme was applied.
std::optional<KivoTheme>& appliedTheme() {
  static std::optional<KivoTheme> theme;
  return theme;
}

// The label colour on a fill: white or ink, whichever reads better (moved on where neither does).
QColor labelOn(const QColor& fill) { return labelOnFill(fill); }

// The opaque colour a translucent fill shows over the card.
QColor overCard(const QColor& fill, const KivoTheme& t) { return composite(fill, t.brand.card); }

QString paddingCss(const QMargins& m) {
  return QStringLiteral("padding:%1px %2px %3px %4px;").arg(m.top()).arg(m.right()).arg(m.bottom()).arg(m.left());
}

struct RoleDefaults {
  int radius = 0;
  std::optional<QMargins> padding;
};

RoleDefaults defaultsOf(KivoRole role) {
  switch (role) {
    case KivoRole::filledButton:
    case KivoRole::tonalButton: return {KivoTheme::kButtonRadius, QMargins(18, 10, 18, 10)};
    case KivoRole::outlinedButton: return {KivoTheme::kButtonRadius, QMargins(17, 9, 17, 9)};
    case KivoRole::textButton: return {12, QMargins(10, 6, 10, 6)};
    case KivoRole::iconButton: return {10, QMargins(4, 4, 4, 4)};
    case KivoRole::chip: return {14, QMargins(14, 6, 14, 6)};
    case KivoRole::tab: return {14, QMargins(14, 8, 14, 8)};
    case KivoRole::navItem: return {12, QMargins(12, 8, 12, 8)};
    case KivoRole::pill: return {10, QMargins(10, 3, 10, 3)};
    case KivoRole::badge: return {8, QMargins(6, 1, 6, 1)};
    case KivoRole::card: return {16, std::nullopt};
    case KivoRole::outlinedBox: return {14, std::nullopt};
    case KivoRole::tintedBox:
    case KivoRole::softBox: return {12, std::nullopt};
    default: return {0, std::nullopt};
  }
}

// The shape part of a role's normal rule: radius, padding and label font.
QString shapeCss(const KivoLook& look) {
  const RoleDefaults d = defaultsOf(look.role);
  QString css;
  const int radius = look.shape.radius.value_or(d.radius);
  if (radius > 0 || look.shape.radius) css += QStringLiteral("border-radius:%1px;").arg(radius);
  if (const auto bottom = look.shape.bottomRadius) {
    css += QStringLiteral("border-bottom-left-radius:%1px;border-bottom-right-radius:%1px;").arg(*bottom);
  }
  if (const auto padding = look.shape.padding ? look.shape.padding : d.padding) css += paddingCss(*padding);
  if (look.shape.weight) css += QStringLiteral("font-weight:%1;").arg(*look.shape.weight);
  if (look.shape.pixelSize) css += QStringLiteral("font-size:%1px;").arg(*look.shape.pixelSize);
  if (const auto align = look.shape.textAlign) {
    css += (*align & Qt::AlignLeft)    ? QStringLiteral("text-align:left;")
           : (*align & Qt::AlignRight) ? QStringLiteral("text-align:right;")
                                       : QStringLiteral("text-align:center;");
  }
  return css;
}

class RuleWriter {
public:
  explicit RuleWriter(QString selector) : m_selector(std::move(selector)) {}
  // Rules for what a container holds: "QLineEdit" under the selector, say.
  void addInside(const QStringList& kinds, const QString& state, const QString& body) {
    QStringList selectors;
    for (const QString& kind : kinds) selectors << m_selector + QLatin1Char(' ') + kind + state;
    m_out += selectors.join(QLatin1Char(',')) + QLatin1Char('{') + body + QLatin1Char('}');
  }
  void add(const QString& state, const QString& body) {
    if (body.isEmpty()) return;
    m_out += m_selector + state + QLatin1Char('{') + body + QLatin1Char('}');
  }
  // Selected: by the role's property and, for checkable buttons, by being checked.
  void addSelected(const QString& body) {
    add(QStringLiteral(":checked"), body);
    add(QStringLiteral("[kivoSelected=\"true\"]"), body);
  }
  QString text() const { return m_out; }

private:
  QString m_selector;
  QString m_out;
};

QString colorCss(const QColor& c) { return QStringLiteral("color:%1;").arg(cssOf(c)); }
QString backgroundCss(const QColor& c) { return QStringLiteral("background:%1;").arg(cssOf(c)); }

// Whether the role fills itself with its tint as given (a filled button, a badge, a box), rather
// than with a faint wash of it or not at all.
bool fillsWithTint(KivoRole role) {
  switch (role) {
    case KivoRole::filledButton:
    case KivoRole::badge:
    case KivoRole::card:
    case KivoRole::tintedBox:
    case KivoRole::softBox:
    case KivoRole::page: return true;
    default: return false;
  }
}

// Whether the role paints a fill behind its label (else its label stands on what is around it).
bool hasOwnFill(KivoRole role) {
  switch (role) {
    case KivoRole::tonalButton:
    case KivoRole::chip:
    case KivoRole::tab:
    case KivoRole::pill: return true;
    default: return fillsWithTint(role);
  }
}

// What the role shows behind its label in its normal state, as it stands on the card: the colour
// its text has to read on.
QColor normalFill(const KivoLook& look, const KivoTheme& t) {
  const KivoColorScheme& s = t.scheme;
  const KivoBrandColors& b = t.brand;
  const std::optional<QColor> tint = look.tint ? std::optional<QColor>(look.tint->resolve(t)) : std::nullopt;
  switch (look.role) {
    case KivoRole::filledButton: return overCard(tint.value_or(s.primary), t);
    case KivoRole::badge: return overCard(tint.value_or(s.error), t);
    case KivoRole::tonalButton: return overCard(alpha(tint.value_or(s.primary), 0.14), t);
    case KivoRole::chip: return tint ? overCard(alpha(*tint, 0.12), t) : overCard(alpha(b.surface, s.dark ? 0.5 : 0.75), t);
    case KivoRole::tab: return overCard(alpha(b.softSurface, s.dark ? 0.6 : 0.7), t);
    case KivoRole::pill: return tint ? overCard(alpha(*tint, 0.14), t) : b.softSurface;
    case KivoRole::card: return overCard(tint.value_or(b.card), t);
    case KivoRole::tintedBox: return overCard(tint.value_or(alpha(s.primary, s.dark ? 0.3 : 0.10)), t);
    case KivoRole::softBox: return overCard(tint.value_or(b.softSurface), t);
    case KivoRole::page: return overCard(tint.value_or(t.scaffoldBackground), t);
    default: return b.card;  // outlined, text and icon buttons, navigation entries, texts: no fill of their own
  }
}

// A text in `color` where a design sets coloured text without a fill of its own: on the card, on
// the soft surface, and on a wash of its own colour over either (the box or pill it labels).
QColor textOnSurfaces(const QColor& color, const KivoTheme& t) {
  constexpr double kWash = 0.2;
  QColor text = t.textOn(color, t.brand.card);
  for (const QColor& below : {t.brand.card, t.brand.softSurface}) {
    text = t.textOn(text, below);
    text = t.textOn(text, composite(alpha(color, kWash), below));
  }
  return text;
}

// A design's own pair (white on its amber) is drawn as given, where the role fills itself with
// that very colour; a text on a fill of the role is moved until it reads there, and a text without
// one until it reads on whatever surface the design sets it.
QColor inkOn(const KivoLook& look, const KivoColor& ink, const QColor& fill, bool filledWithTint, const KivoTheme& t) {
  const bool designPair = ink.isFixed() && look.tint && look.tint->isFixed() && filledWithTint &&
                          look.tint->resolve(t).alphaF() >= 0.5;
  if (designPair) return ink.resolve(t);
  return hasOwnFill(look.role) ? t.textOn(ink.resolve(t), fill) : textOnSurfaces(ink.resolve(t), t);
}

// The normal state's label and border as the design names them, after the role's own rules. A
// text colour that would not read on what it stands on (a light design's dark amber on the dark
// theme's card) is moved just enough to read.
QString overridesCss(const KivoLook& look, const KivoTheme& t) {
  QString css;
  if (look.ink) css += colorCss(inkOn(look, *look.ink, normalFill(look, t), fillsWithTint(look.role), t));
  const double width = look.shape.borderWidth.value_or(1.0);
  if (look.side) {
    css += QStringLiteral("border:%1px solid %2;").arg(width).arg(cssOf(look.side->resolve(t)));
  } else if (look.shape.borderWidth) {
    css += QStringLiteral("border-width:%1px;").arg(width);
  }
  if (look.fillTo) {
    const QColor from = look.tint ? look.tint->resolve(t) : t.scheme.primary;
    css += QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:%1,stop:0 %2,stop:1 %3);")
               .arg(look.diagonal ? 1 : 0)
               .arg(cssOf(from), cssOf(look.fillTo->resolve(t)));
  }
  return css;
}

void writeButton(RuleWriter& w, const KivoLook& look, const KivoTheme& t, const QString& shape) {
  const KivoColorScheme& s = t.scheme;
  const KivoBrandColors& b = t.brand;
  const bool tinted = look.tint.has_value();
  const QColor tint = tinted ? look.tint->resolve(t) : s.primary;
  const QString disabled = backgroundCss(alpha(s.onSurface, 0.12)) + colorCss(alpha(s.onSurface, 0.38)) +
                           QStringLiteral("border-color:transparent;");
  switch (look.role) {
    case KivoRole::outlinedButton: {
      const QColor text = tinted ? textOnSurfaces(tint, t) : (s.dark ? s.onSurface : t.primaryText());
      const QColor side = tinted ? alpha(tint, 0.5) : b.border;
      w.add({}, QStringLiteral("background:transparent;border:1px solid %1;").arg(cssOf(side)) + colorCss(text) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(alpha(tint, 0.08)));
      w.add(QStringLiteral(":pressed"), backgroundCss(alpha(tint, 0.14)));
      w.addSelected(backgroundCss(alpha(tint, 0.14)));
      w.add(QStringLiteral(":disabled"), QStringLiteral("background:transparent;border-color:%1;").arg(cssOf(alpha(s.onSurface, 0.12))) +
                                             colorCss(alpha(s.onSurface, 0.38)));
      break;
    }
    case KivoRole::textButton: {
      const QColor text = textOnSurfaces(tinted ? tint : (s.dark ? hexColor(0x6B7280) : t.primaryText()), t);
      w.add({}, QStringLiteral("background:transparent;border:none;") + colorCss(text) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(alpha(text, 0.08)));
      w.add(QStringLiteral(":pressed"), backgroundCss(alpha(text, 0.14)));
      w.addSelected(backgroundCss(alpha(text, 0.14)));
      w.add(QStringLiteral(":disabled"), QStringLiteral("background:transparent;") + colorCss(alpha(s.onSurface, 0.38)));
      break;
    }
    case KivoRole::tonalButton: {
      const QColor fill = normalFill(look, t);
      w.add({}, QStringLiteral("border:none;") + backgroundCss(fill) + colorCss(t.textOn(tint, fill)) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(overCard(alpha(tint, 0.22), t)));
      w.add(QStringLiteral(":pressed"), backgroundCss(overCard(alpha(tint, 0.28), t)));
      w.addSelected(backgroundCss(tint) + colorCss(labelOn(tint)));
      w.add(QStringLiteral(":disabled"), disabled);
      break;
    }
    case KivoRole::iconButton: {
      const QColor ink = tinted ? t.textOn(tint, b.card) : s.onSurface;
      w.add({}, QStringLiteral("background:transparent;border:none;") + colorCss(ink) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(alpha(ink, 0.08)));
      w.add(QStringLiteral(":pressed"), backgroundCss(alpha(ink, 0.14)));
      w.addSelected(backgroundCss(alpha(tinted ? tint : s.primary, 0.16)));
      w.add(QStringLiteral(":disabled"), QStringLiteral("background:transparent;") + colorCss(alpha(s.onSurface, 0.38)));
      break;
    }
    default: {  // filled
      const QColor label = tinted ? labelOn(tint) : t.onPrimaryFill();
      w.add({}, QStringLiteral("border:none;") + backgroundCss(tint) + colorCss(label) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(lerpColor(tint, label, 0.10)));
      w.add(QStringLiteral(":pressed"), backgroundCss(lerpColor(tint, label, 0.18)));
      w.addSelected(backgroundCss(lerpColor(tint, label, 0.18)));
      w.add(QStringLiteral(":disabled"), disabled);
      break;
    }
  }
}

void writeChoice(RuleWriter& w, const KivoLook& look, const KivoTheme& t, const QString& shape) {
  const KivoColorScheme& s = t.scheme;
  const KivoBrandColors& b = t.brand;
  const bool tinted = look.tint.has_value();
  const QColor tint = tinted ? look.tint->resolve(t) : s.primary;
  // Selected, a chip or tab is filled with its tint; a faint tint shows what lies under it, and
  // the label (the design's own ink, or white or ink) is made to read on what shows.
  const QColor selectedFill = overCard(tint, t);
  const QColor selectedLabel = !tinted ? t.onPrimaryFill()
                               : look.ink ? inkOn(look, *look.ink, selectedFill, true, t)
                                          : labelOn(selectedFill);
  switch (look.role) {
    case KivoRole::chip: {
      const QColor fill = normalFill(look, t);
      const QColor side = tinted ? alpha(tint, 0.35) : b.border;
      const QColor text = tinted ? t.textOn(tint, fill) : s.onSurface;
      w.add({}, QStringLiteral("border:1px solid %1;").arg(cssOf(side)) + backgroundCss(fill) + colorCss(text) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(lerpColor(fill, tint, 0.10)));
      w.addSelected(backgroundCss(tint) + colorCss(selectedLabel) + QStringLiteral("border-color:%1;").arg(cssOf(tint)));
      w.add(QStringLiteral(":disabled"), colorCss(alpha(s.onSurface, 0.38)));
      break;
    }
    case KivoRole::tab: {
      const QColor fill = normalFill(look, t);
      w.add({}, QStringLiteral("border:1px solid %1;").arg(cssOf(alpha(t.dividerColor, 0.5))) + backgroundCss(fill) +
                    colorCss(s.onSurface) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(lerpColor(fill, tint, 0.12)));
      w.addSelected(backgroundCss(tint) + colorCss(selectedLabel) + QStringLiteral("border-color:%1;").arg(cssOf(tint)));
      w.add(QStringLiteral(":disabled"), colorCss(alpha(s.onSurface, 0.38)));
      break;
    }
    case KivoRole::barItem: {
      const QColor chosen = tinted ? t.textOn(tint, b.card) : t.primaryText();
      // The keyboard's destination is ringed: a fill under it would read as the selection.
      w.add({}, QStringLiteral("background:transparent;border:2px solid transparent;") + colorCss(b.mutedText) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(alpha(s.onSurface, 0.06)));
      w.add(QStringLiteral(":focus"), QStringLiteral("border-color:%1;").arg(cssOf(chosen)));
      w.addSelected(colorCss(chosen) + QStringLiteral("font-weight:700;"));
      break;
    }
    default: {  // navigation entry
      const QColor highlight = overCard(alpha(tinted ? tint : s.primary, s.dark ? 0.35 : 0.10), t);
      const QColor errorFill = overCard(alpha(s.error, 0.12), t);
      w.add({}, QStringLiteral("background:transparent;border:none;") + colorCss(s.onSurface) + shape);
      w.add(QStringLiteral(":hover"), backgroundCss(alpha(s.onSurface, 0.06)));
      w.addSelected(backgroundCss(highlight) +
                    colorCss(t.textOn(tinted ? tint : s.primary, highlight)));
      w.add(QStringLiteral("[kivoAlert=\"true\"]"), colorCss(legibleOn(s.error, b.card)));
      w.add(QStringLiteral("[kivoAlert=\"true\"][kivoSelected=\"true\"]"),
            backgroundCss(errorFill) + colorCss(legibleOn(s.error, errorFill)));
      break;
    }
  }
}

void writeSurfaceOrText(RuleWriter& w, const KivoLook& look, const KivoTheme& t, const QString& shape) {
  const KivoColorScheme& s = t.scheme;
  const KivoBrandColors& b = t.brand;
  const bool tinted = look.tint.has_value();
  const QColor tint = tinted ? look.tint->resolve(t) : QColor();
  // A surface that takes the keyboard focus (a tile, a header) shows it as a border.
  const QString focusRing = QStringLiteral("border:2px solid %1;").arg(cssOf(t.primaryText()));
  switch (look.role) {
    case KivoRole::pill: {
      const QColor fill = normalFill(look, t);
      const QColor text = tinted ? t.textOn(tint, fill) : s.onSurface;
      w.add({}, QStringLiteral("border:none;") + backgroundCss(fill) + colorCss(text) + shape);
      break;
    }
    case KivoRole::badge: {
      const QColor fill = tinted ? tint : s.error;
      w.add({}, QStringLiteral("border:none;") + backgroundCss(fill) + colorCss(labelOn(fill)) + shape);
      break;
    }
    case KivoRole::card:
      w.add({}, QStringLiteral("border:1px solid %1;").arg(cssOf(b.border)) + backgroundCss(tinted ? tint : b.card) + shape);
      w.add(QStringLiteral(":focus"), focusRing);
      break;
    case KivoRole::outlinedBox:
      w.add({}, QStringLiteral("background:transparent;border:1px solid %1;").arg(cssOf(tinted ? tint : b.border)) + shape);
      w.add(QStringLiteral(":focus"), focusRing);
      break;
    case KivoRole::tintedBox:
      w.add({}, QStringLiteral("border:none;") + backgroundCss(tinted ? tint : alpha(s.primary, s.dark ? 0.3 : 0.10)) + shape);
      w.add(QStringLiteral(":focus"), focusRing);
      break;
    case KivoRole::softBox:
      w.add({}, QStringLiteral("border:none;") + backgroundCss(tinted ? tint : b.softSurface) + shape);
      w.add(QStringLiteral(":focus"), focusRing);
      break;
    case KivoRole::page:
      w.add({}, QStringLiteral("border:none;") + backgroundCss(tinted ? tint : t.scaffoldBackground) + shape);
      break;
    case KivoRole::divider:
      w.add({}, QStringLiteral("border:none;") + backgroundCss(tinted ? tint : t.dividerColor) + shape);
      break;
    case KivoRole::bodyText: w.add({}, colorCss(s.onSurface) + shape); break;
    case KivoRole::strongText: w.add({}, colorCss(b.strongText) + shape); break;
    case KivoRole::mutedText: w.add({}, colorCss(b.mutedText) + shape); break;
    case KivoRole::primaryText: w.add({}, colorCss(t.primaryText()) + shape); break;
    case KivoRole::errorText: w.add({}, colorCss(legibleOn(s.error, b.card)) + shape); break;
    case KivoRole::onPrimaryText: w.add({}, colorCss(t.onPrimaryFill()) + shape); break;
    case KivoRole::tintedText: w.add({}, colorCss(textOnSurfaces(tinted ? tint : s.onSurface, t)) + shape); break;
    case KivoRole::fixedText: w.add({}, QStringLiteral("background:transparent;") + colorCss(tinted ? tint : s.onSurface) + shape); break;
    case KivoRole::compactForm: {
      const QStringList fields{QStringLiteral("QLineEdit"), QStringLiteral("QComboBox")};
      w.addInside(fields, {},
                  QStringLiteral("border:1px solid %1;border-radius:12px;padding:8px 10px;min-height:18px;").arg(cssOf(b.border)) +
                      backgroundCss(alpha(b.surface, 0.82)) + colorCss(s.onSurface));
      // Drawn 2 px wide, with a pixel less padding: the same size focused or not.
      w.addInside(fields, QStringLiteral(":focus"),
                  QStringLiteral("border:1.6px solid %1;padding:7px 9px;").arg(cssOf(tinted ? tint : s.primary)));
      w.addInside({QStringLiteral("QLineEdit")}, QStringLiteral(":disabled"), colorCss(b.mutedText));
      w.addInside({QStringLiteral("QComboBox::drop-down")}, {}, QStringLiteral("border:none;width:22px;"));
      if (!shape.isEmpty()) w.add({}, shape);
      break;
    }
    case KivoRole::bareInput:
      w.add({}, QStringLiteral("background:transparent;border:none;padding:0px;") + shape);
      w.add(QStringLiteral(":focus"), QStringLiteral("border:none;"));
      w.add(QStringLiteral(":hover"), QStringLiteral("border:none;"));
      break;
    default:
      if (!shape.isEmpty()) w.add({}, shape);
      break;
  }
}

KivoLook plainLook(KivoRole role) {
  KivoLook look;
  look.role = role;
  return look;
}

// The platform font's size before the theme scaled it, and the font before any theme.
struct PlatformLook {
  QFont font;
  QPalette palette;
};
const PlatformLook& platformLook() {
  static const PlatformLook look{QApplication::font(), QApplication::palette()};
  return look;
}

// Installing a style polishes every widget of the program anew, which a theme switch must not pay
// for: ours is installed once, and again only if another style replaced it.
KivoStyle* installedStyle() {
  static QPointer<KivoStyle> style;
  if (!style || QApplication::style() != style.data()) {
    auto* created = new KivoStyle;
    QApplication::setStyle(created);
    style = created;
  }
  return style.data();
}

// The theme's sheet sits on every window without a parent instead of on the application: Qt
// restyles a window's widgets once each when its sheet changes, but an application sheet's change
// once for every widget and once more for each of its ancestors (a page 20 deep, 22 times).
// Dialogs, menus, popups and tool tips take it from the widget they open from.
constexpr const char* kWindowSheetProperty = "kivoWindowSheet";

QString& themeSheet() {
  static QString sheet;
  return sheet;
}

bool isRootWindow(const QWidget* widget) {
  return widget->isWindow() && !widget->parentWidget() && widget->windowType() != Qt::Desktop;
}

// The theme's sheet the widget carries, empty if none.
QString carriedThemeSheet(const QWidget* widget) { return widget->property(kWindowSheetProperty).toString(); }

// "Cairo" or "Inter" first, the other after it.
QString familyList(const QString& first) {
  const QString other = first == QLatin1String("Cairo") ? QStringLiteral("Inter") : QStringLiteral("Cairo");
  return QStringLiteral("\"%1\",\"%2\"").arg(first, other);
}

// The rule that draws a widget and all it holds in the family setTextFamily() gave it, empty if
// none. It sits in the widget's own sheet, which its descendants inherit before the window's: a
// rule of the theme's sheet matching every widget by its ancestors would be tried for each widget
// against each of its ancestors at every restyle.
constexpr const char* kTextFamilyProperty = "kivoTextFamily";
QString familySheetOf(const QWidget* widget) {
  const QString family = widget->property(kTextFamilyProperty).toString();
  return family.isEmpty() ? QString() : QStringLiteral("*{font-family:%1;}").arg(familyList(family));
}

// The widget's sheet without the theme's part and its family rule.
QString ownPartOf(const QWidget* widget) {
  QString sheet = widget->styleSheet();
  const QString carried = carriedThemeSheet(widget);
  if (!carried.isEmpty() && sheet.startsWith(carried)) sheet = sheet.mid(carried.size());
  const QString family = familySheetOf(widget);
  return !family.isEmpty() && sheet.startsWith(family) ? sheet.mid(family.size()) : sheet;
}

void writeSheet(QWidget* widget, const QString& theme, const QString& own) {
  if (theme.isEmpty()) {
    if (widget->property(kWindowSheetProperty).isValid()) widget->setProperty(kWindowSheetProperty, QVariant());
  } else {
    widget->setProperty(kWindowSheetProperty, theme);
  }
  const QString sheet = theme + familySheetOf(widget) + own;
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

// The theme's sheet on a window without a parent, and off a widget that has one now.
void placeThemeSheet(QWidget* widget) {
  const QString theme = isRootWindow(widget) ? themeSheet() : QString();
  const QString carried = carriedThemeSheet(widget);
  if (carried == theme && (theme.isEmpty() || widget->styleSheet().startsWith(theme))) return;
  writeSheet(widget, theme, ownPartOf(widget));
}

// Gives a window the theme's sheet before it is first polished (its first show), and takes it off
// a widget that is put into another.
class WindowSheetKeeper final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange) && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      // Before the style reads the rules: a widget made under one theme and shown under another.
      if (type != QEvent::Show) showLookOf(widget);
      if (type == QEvent::ParentChange || isRootWindow(widget)) placeThemeSheet(widget);
    }
    return false;
  }
};

void keepWindowSheets() {
  static QPointer<WindowSheetKeeper> keeper;
  if (keeper) return;
  keeper = new WindowSheetKeeper;
  keeper->setParent(qApp);
  qApp->installEventFilter(keeper);
}

// Every window without a parent shown so far in the theme's sheet of now.
void placeThemeSheetOnWindows() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->testAttribute(Qt::WA_WState_Polished) && carriedThemeSheet(top).isEmpty()) continue;
    placeThemeSheet(top);
  }
}

}  // namespace

const KivoTheme& currentTheme() {
  static const KivoTheme fallback = KivoTheme::light(QLocale(QLocale::English));
  return appliedTheme() ? *appliedTheme() : fallback;
}

KivoTheme themeOf(const QWidget* widget) {
  if (const QWidget* holder = brandColorsHolder(const_cast<QWidget*>(widget))) {
    const KivoBrandColors brand = brandColors(holder);
    const QLocale locale = widget->locale();
    if (brand == KivoBrandColors::dark()) return KivoTheme::dark(locale);
    if (brand == KivoBrandColors::special()) return KivoTheme::special(locale);
    return KivoTheme::light(locale);
  }
  return currentTheme();
}

QString roleStyleSheet(const QString& selector, const KivoLook& look, const KivoTheme& theme) {
  RuleWriter writer(selector);
  const QString shape = shapeCss(look) + overridesCss(look, theme);
  switch (look.role) {
    case KivoRole::filledButton:
    case KivoRole::outlinedButton:
    case KivoRole::textButton:
    case KivoRole::tonalButton:
    case KivoRole::iconButton: writeButton(writer, look, theme, shape); break;
    case KivoRole::chip:
    case KivoRole::tab:
    case KivoRole::navItem:
    case KivoRole::barItem: writeChoice(writer, look, theme, shape); break;
    default: writeSurfaceOrText(writer, look, theme, shape); break;
  }
  if (look.disabledFill) {
    const QColor label = look.ink ? look.ink->resolve(theme) : labelOn(look.disabledFill->resolve(theme));
    writer.add(QStringLiteral(":disabled"), backgroundCss(look.disabledFill->resolve(theme)) + colorCss(label));
  }
  return writer.text();
}

QString applicationStyleSheet(const KivoTheme& t) {
  const KivoColorScheme& s = t.scheme;
  const KivoBrandColors& b = t.brand;
  const QString text = cssOf(s.onSurface);
  const QString border = cssOf(b.border);
  const QString card = cssOf(b.card);
  QString css;
  // The theme's family everywhere (a widget's own font keeps its size and weight); a part of the
  // program drawn in one family whatever the language carries its own rule (setTextFamily()).
  css += QStringLiteral("*{font-family:%1;}").arg(familyList(t.fontFamily));
  css += QStringLiteral("QToolTip{color:%1;background:%2;border:1px solid %3;border-radius:8px;padding:4px 8px;}")
             .arg(text, card, border);

  // Buttons: push buttons are filled, tool buttons flat, unless they carry a role.
  css += roleStyleSheet(QStringLiteral("QPushButton"), plainLook(KivoRole::filledButton), t);
  css += roleStyleSheet(QStringLiteral("QToolButton"), plainLook(KivoRole::iconButton), t);
  css += QStringLiteral("QPushButton::menu-indicator,QToolButton::menu-indicator{image:none;width:0px;}");
  // A label's alignment of its own keeps a push button's icon beside its label in a right-to-left
  // window; without one the label is pushed to the far end of a wide button.
  css += QStringLiteral("QPushButton{text-align:center;}");

  // Inputs: filled, rounded 16, a border in `border`, 1.5 wide in `borderStrong` when focused.
  const QString inputs = QStringLiteral("QLineEdit,QTextEdit,QPlainTextEdit,QAbstractSpinBox,QComboBox");
  css += inputs + QStringLiteral("{background:%1;color:%2;border:1px solid %3;border-radius:%4px;"
                                 "selection-background-color:%5;selection-color:%2;}")
                      .arg(cssOf(t.inputFill()), text, border)
                      .arg(KivoTheme::kInputRadius)
                      .arg(cssOf(alpha(s.primary, s.dark ? 0.6 : 0.35)));
  css += QStringLiteral("QLineEdit{padding:13px 15px;}QTextEdit,QPlainTextEdit{padding:8px 10px;}"
                        "QAbstractSpinBox{padding:10px 12px;}QComboBox{padding:10px 14px;}");
  css += QStringLiteral("QLineEdit:focus,QTextEdit:focus,QPlainTextEdit:focus,QAbstractSpinBox:focus,QComboBox:focus,"
                        "QComboBox:on{border:1.5px solid %1;}")
             .arg(cssOf(b.borderStrong));
  // Qt draws that border 2 px wide: a pixel less padding keeps a focused field as big as it was,
  // so neither focus nor a restyle while focused moves what stands around it.
  css += QStringLiteral("QLineEdit:focus{padding:12px 14px;}QTextEdit:focus,QPlainTextEdit:focus{padding:7px 9px;}"
                        "QAbstractSpinBox:focus{padding:9px 11px;}QComboBox:focus,QComboBox:on{padding:9px 13px;}");
  css += QStringLiteral("QLineEdit:disabled,QTextEdit:disabled,QPlainTextEdit:disabled,QAbstractSpinBox:disabled,"
                        "QComboBox:disabled{color:%1;}")
             .arg(cssOf(alpha(s.onSurface, 0.38)));
  css += QStringLiteral("QAbstractSpinBox::up-button,QAbstractSpinBox::down-button{subcontrol-origin:border;width:22px;"
                        "border:none;background:transparent;}");
  // The combo box's arrow at the end of the reading direction, its list on the card colour.
  css += QStringLiteral("QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:center right;width:22px;"
                        "border:none;background:transparent;}");
  css += QStringLiteral("QComboBox QAbstractItemView{background:%1;color:%2;border:1px solid %3;padding:6px;outline:0px;"
                        "selection-background-color:%4;selection-color:%2;}")
             .arg(card, text, border, cssOf(overCard(b.tintStrong, t)));
  css += QStringLiteral("QComboBox QAbstractItemView::item{min-height:34px;padding:0px 12px;border-radius:8px;}"
                        "QComboBox QAbstractItemView::item:selected,QComboBox QAbstractItemView::item:hover{background:%1;color:%2;}")
             .arg(cssOf(overCard(b.tintStrong, t)), text);

  // Scroll areas are transparent; scroll bars thin, without arrows.
  css += QStringLiteral("QScrollArea{background:transparent;border:none;}QScrollArea>QWidget>QWidget{background:transparent;}");
  const QString handle = cssOf(alpha(s.onSurface, s.dark ? 0.32 : 0.24));
  const QString handleHover = cssOf(alpha(s.onSurface, s.dark ? 0.5 : 0.42));
  css += QStringLiteral("QScrollBar:vertical{background:transparent;width:10px;margin:2px;border:none;}"
                        "QScrollBar:horizontal{background:transparent;height:10px;margin:2px;border:none;}"
                        "QScrollBar::handle:vertical{background:%1;border-radius:3px;min-height:32px;margin:0px 2px;}"
                        "QScrollBar::handle:horizontal{background:%1;border-radius:3px;min-width:32px;margin:2px 0px;}"
                        "QScrollBar::handle:hover{background:%2;}"
                        "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;border:none;background:none;}"
                        "QScrollBar::add-page,QScrollBar::sub-page{background:none;}"
                        "QAbstractScrollArea::corner{background:transparent;border:none;}")
             .arg(handle, handleHover);

  // Tabs: the label in the muted colour, the chosen one in the primary colour over a bar.
  css += QStringLiteral("QTabWidget::pane{border:none;}QTabBar{background:transparent;}"
                        "QTabBar::tab{background:transparent;color:%1;border:none;border-bottom:2px solid transparent;"
                        "padding:8px 16px;}"
                        "QTabBar::tab:hover{color:%2;}"
                        "QTabBar::tab:selected{color:%3;border-bottom:2px solid %3;}")
             .arg(cssOf(b.mutedText), text, cssOf(t.primaryText()));

  // Menus, tables and lists.
  css += QStringLiteral("QMenu{background:%1;color:%2;border:1px solid %3;padding:6px;}"
                        "QMenu::item{padding:8px 18px;border-radius:8px;background:transparent;}"
                        "QMenu::item:selected{background:%4;}"
                        "QMenu::separator{height:1px;background:%5;margin:4px 8px;}")
             .arg(card, text, border, cssOf(overCard(b.tintStrong, t)), cssOf(t.dividerColor));
  css += QStringLiteral("QHeaderView{background:transparent;}QHeaderView::section{background:%1;color:%2;font-weight:900;"
                        "border:none;border-bottom:1px solid %3;padding:8px 10px;}"
                        "QTableCornerButton::section{background:transparent;border:none;}")
             .arg(cssOf(alpha(s.dark ? b.surface : b.background, s.dark ? 0.55 : 0.85)), text, border);
  css += QStringLiteral("QTableView{background:%1;color:%2;gridline-color:%3;border:none;selection-background-color:%4;"
                        "selection-color:%2;}")
             .arg(cssOf(alpha(b.card, s.dark ? 0.3 : 0.55)), text, border, cssOf(overCard(b.tintStrong, t)));
  css += QStringLiteral("QListView{background:transparent;color:%1;border:none;outline:0px;}"
                        "QListView::item:selected{background:%2;color:%1;}")
             .arg(text, cssOf(overCard(b.tintStrong, t)));
  css += QStringLiteral("QProgressBar{background:%1;border:none;border-radius:3px;color:%2;text-align:center;}"
                        "QProgressBar::chunk{background:%3;border-radius:3px;}")
             .arg(cssOf(alpha(t.dividerColor, 0.8)), text, cssOf(s.primary));
  css += QStringLiteral("QSplitter::handle{background:%1;}").arg(cssOf(t.dividerColor));
  // Calendars: the days on the card colour, the chosen one filled with the primary colour.
  css += QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar{background:%1;}"
                        "QCalendarWidget QToolButton{color:%2;background:transparent;font-weight:700;}"
                        "QCalendarWidget QAbstractItemView:enabled{background:%1;color:%2;selection-background-color:%3;"
                        "selection-color:%4;outline:0px;}"
                        "QCalendarWidget QAbstractItemView:disabled{color:%5;}")
             .arg(card, text, cssOf(s.primary), cssOf(t.onPrimaryFill()), cssOf(alpha(s.onSurface, 0.35)));
  css += QStringLiteral("QDialog{background:%1;}").arg(card);

  // Every role without a look of its own.
  for (int r = static_cast<int>(KivoRole::filledButton); r <= static_cast<int>(KivoRole::switchToggle); ++r) {
    const auto role = static_cast<KivoRole>(r);
    css += roleStyleSheet(QStringLiteral("*[kivoRole=\"%1\"]").arg(roleName(role)), plainLook(role), t);
  }
  return css;
}

void applyApplicationTheme(const KivoTheme& theme, double textScale) {
  const PlatformLook& platform = platformLook();
  const bool colorsChanged = !appliedTheme() || appliedTheme()->scheme != theme.scheme ||
                             appliedTheme()->brand != theme.brand;
  appliedTheme() = theme;
  installedStyle();
  // The palette before the sheet: polishing under a sheet reads the application's palette.
  const QPalette palette = theme.palette();
  if (QApplication::palette() != palette) QApplication::setPalette(palette);
  QFont font = theme.font();
  const double basePoint = platform.font.pointSizeF() > 0 ? platform.font.pointSizeF() : 10.0;
  font.setPointSizeF(basePoint * textScale);
  if (QApplication::font() != font || QApplication::font().families() != font.families()) QApplication::setFont(font);
  keepWindowSheets();
  // The widgets' own rules of the new theme are picked before their windows are restyled, which
  // restyles them too.
  if (colorsChanged) restyleAllLooks();
  themeSheet() = applicationStyleSheet(theme);
  placeThemeSheetOnWindows();
  emit KivoThemeNotifier::instance().themeChanged();
}

void resetApplicationThemeForTests() {
  if (!appliedTheme()) return;
  appliedTheme().reset();
  themeSheet().clear();
  placeThemeSheetOnWindows();
  QApplication::setPalette(platformLook().palette);
  QApplication::setFont(platformLook().font);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  QLocale::setDefault(QLocale::system());
}

KivoThemeNotifier& KivoThemeNotifier::instance() {
  static KivoThemeNotifier notifier;
  return notifier;
}

void setTextFamily(QWidget* subtree, const QString& family) {
  if (!subtree) return;
  const QString own = ownPartOf(subtree);
  subtree->setProperty(kTextFamilyProperty, family);
  writeSheet(subtree, carriedThemeSheet(subtree), own);
}

QString textFamilyOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant family = w->property("kivoTextFamily");
    if (family.isValid()) return family.toString();
  }
  return QString();
}

QString ownStyleSheet(const QWidget* widget) { return widget ? ownPartOf(widget) : QString(); }

void setOwnStyleSheet(QWidget* widget, const QString& rules) {
  if (widget) writeSheet(widget, carriedThemeSheet(widget), rules);
}

void onThemeChange(QObject* owner, std::function<void()> restyle) {
  QObject::connect(&KivoThemeNotifier::instance(), &KivoThemeNotifier::themeChanged, owner, std::move(restyle));
}

// ---- KivoStyle ------------------------------------------------------------------------------

namespace {

constexpr int kCheckSize = 18;
constexpr int kSwitchWidth = 40;
constexpr int kSwitchHeight = 22;

bool isSwitch(const QWidget* widget) { return widget && roleOf(widget) == KivoRole::switchToggle; }

// Fields whose value the wheel turns.
bool turnsWithTheWheel(const QWidget* widget) {
  return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A field takes the wheel only while it has the focus; otherwise the wheel goes on to the page,
// which scrolls past it (a filter changed silently under a page being scrolled).
class WheelPassOn final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType() || static_cast<QWidget*>(watched)->hasFocus()) return false;
    event->ignore();  // an ignored wheel goes on to the parents
    return true;
  }
};

// Shift with the wheel scrolls sideways an area that scrolls sideways (a wide table, a row of
// actions), as lists and browsers do; an area that cannot move further that way leaves the wheel
// to the areas around it. Without this the area's empty vertical bar let it go on to the page,
// which scrolled down, and the table's own sideways bar sat under its last row.
class SidewaysWheel final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ShiftModifier) || wheel->angleDelta().x() != 0 || wheel->angleDelta().y() == 0) {
      return false;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(static_cast<QWidget*>(watched)->parentWidget());
    if (!area || area->viewport() != watched) return false;
    QScrollBar* bar = area->horizontalScrollBar();
    if (!bar || bar->maximum() <= bar->minimum()) return false;
    // The bar takes it as a plain sideways turn: with Shift it would step by pages.
    QWheelEvent sideways(wheel->position(), wheel->globalPosition(), QPoint(wheel->pixelDelta().y(), 0),
                         QPoint(wheel->angleDelta().y(), 0), wheel->buttons(), wheel->modifiers() & ~Qt::ShiftModifier,
                         wheel->phase(), wheel->inverted(), wheel->source());
    const int before = bar->value();
    QCoreApplication::sendEvent(bar, &sideways);
    if (bar->value() == before) return false;
    wheel->accept();
    return true;
  }
};

void paintChevron(QPainter* p, const QRectF& box, QStyle::PrimitiveElement element, const QColor& color) {
  const double side = std::min(box.width(), box.height()) * 0.5;
  const QPointF c = box.center();
  QPainterPath path;
  switch (element) {
    case QStyle::PE_IndicatorArrowUp:
    case QStyle::PE_IndicatorSpinUp:
      path.moveTo(c.x() - side / 2, c.y() + side / 4);
      path.lineTo(c.x(), c.y() - side / 4);
      path.lineTo(c.x() + side / 2, c.y() + side / 4);
      break;
    case QStyle::PE_IndicatorArrowLeft:
      path.moveTo(c.x() + side / 4, c.y() - side / 2);
      path.lineTo(c.x() - side / 4, c.y());
      path.lineTo(c.x() + side / 4, c.y() + side / 2);
      break;
    case QStyle::PE_IndicatorArrowRight:
      path.moveTo(c.x() - side / 4, c.y() - side / 2);
      path.lineTo(c.x() + side / 4, c.y());
      path.lineTo(c.x() - side / 4, c.y() + side / 2);
      break;
    default:
      path.moveTo(c.x() - side / 2, c.y() - side / 4);
      path.lineTo(c.x(), c.y() + side / 4);
      path.lineTo(c.x() + side / 2, c.y() - side / 4);
      break;
  }
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p->setBrush(Qt::NoBrush);
  p->drawPath(path);
  p->restore();
}

}  // namespace

KivoStyle::KivoStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      m_wheelPassOn(new WheelPassOn(this)),
      m_sidewaysWheel(new SidewaysWheel(this)) {
  setObjectName(QStringLiteral("kivoStyle"));
}

void KivoStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const KivoTheme t = themeOf(widget);
  const bool enabled = option->state & State_Enabled;
  const auto faded = [enabled](QColor c) { return enabled ? c : alpha(c, 0.38); };
  switch (element) {
    case PE_FrameFocusRect:
      return;  // focus shows in the controls' own borders
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinDown:
      paintChevron(painter, option->rect, element, faded(t.brand.mutedText));
      return;
    case PE_IndicatorCheckBox: {
      const bool on = option->state & State_On;
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      if (isSwitch(widget)) {
        const QRectF track = QRectF(option->rect).adjusted(1, 1, -1, -1);
        const double r = track.height() / 2;
        // On, the track takes the switch's tint where its design names one: the dark look's slate
        // primary under a white knob reads as off.
        const std::optional<KivoColor> tint = lookOf(widget).tint;
        const QColor fill = tint ? tint->resolve(t) : t.scheme.primary;
        painter->setPen(on ? Qt::NoPen : QPen(faded(t.brand.mutedText), 1.5));
        painter->setBrush(on ? faded(fill) : QColor(Qt::transparent));
        painter->drawRoundedRect(track, r, r);
        const double knob = on ? track.height() - 6 : track.height() - 10;
        const bool rtl = option->direction == Qt::RightToLeft;
        const bool atEnd = on != rtl;
        const double cx = atEnd ? track.right() - r : track.left() + r;
        painter->setPen(Qt::NoPen);
        painter->setBrush(on ? faded(tint ? labelOnFill(fill) : t.onPrimaryFill()) : faded(t.brand.mutedText));
        painter->drawEllipse(QPointF(cx, track.center().y()), knob / 2, knob / 2);
      } else {
        const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
        if (on || (option->state & State_NoChange)) {
          painter->setPen(Qt::NoPen);
          painter->setBrush(faded(t.scheme.primary));
          painter->drawRoundedRect(box, 4, 4);
          painter->setPen(QPen(faded(t.onPrimaryFill()), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
          QPainterPath mark;
          if (on) {
            mark.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
            mark.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
            mark.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.32);
          } else {
            mark.moveTo(box.left() + box.width() * 0.25, box.center().y());
            mark.lineTo(box.right() - box.width() * 0.25, box.center().y());
          }
          painter->setBrush(Qt::NoBrush);
          painter->drawPath(mark);
        } else {
          painter->setPen(QPen(faded(t.brand.mutedText), 2));
          painter->setBrush(Qt::NoBrush);
          painter->drawRoundedRect(box, 4, 4);
        }
      }
      painter->restore();
      return;
    }
    case PE_IndicatorRadioButton: {
      const bool on = option->state & State_On;
      const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      // The chosen one in the primary colour made legible: the dark look's slate primary would
      // stand dimmer than the muted rings of the others.
      painter->setPen(QPen(faded(on ? t.primaryText() : t.brand.mutedText), 2));
      painter->setBrush(Qt::NoBrush);
      painter->drawEllipse(box);
      if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(faded(t.primaryText()));
        painter->drawEllipse(box.center(), box.width() * 0.26, box.height() * 0.26);
      }
      painter->restore();
      return;
    }
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void KivoStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                             const QString& text, QPalette::ColorRole textRole) const {
  // A left or right that is not absolute reads in the direction of the widget being drawn, not in
  // the application's: a push button lays its icon and label out in its own direction.
  if (!(flags & Qt::AlignAbsolute) && (flags & (Qt::AlignLeft | Qt::AlignRight))) {
    if (const auto* widget = dynamic_cast<const QWidget*>(painter->device())) {
      flags = int(QStyle::visualAlignment(widget->layoutDirection(), Qt::Alignment(flags)) |
                  Qt::Alignment(flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignAbsolute);
    }
  }
  // A text drawn in the widget's direction (a button's, a drop-down's, a header's) keeps its own
  // reading order inside it: a Latin path or file name stays as written on an Arabic page. A label
  // chose its direction already.
  const bool directed = flags & (Qt::TextForceLeftToRight | Qt::TextForceRightToLeft);
  const QString shown = directed ? text : dataRun(text);
  if (drawWrappedItemText(painter, rect, flags, palette, enabled, shown, textRole)) return;
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
}

bool KivoStyle::drawWrappedItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                    bool enabled, const QString& text, QPalette::ColorRole textRole) const {
  // Qt draws the space where a wrapped right-to-left line breaks at the line's right end: every
  // line but the last then stands a space off its edge, and a full one runs past the other edge.
  // The lines are broken as Qt breaks them (so the label's height holds) and each is drawn
  // without its breaking space.
  const int wrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;
  const int unhandled = Qt::TextShowMnemonic | Qt::TextJustificationForced | Qt::TextSingleLine;
  if (!(flags & wrap) || (flags & unhandled) || text.contains(QLatin1Char('&')) || text.contains(QLatin1Char('\t'))) {
    return false;
  }
  const Qt::LayoutDirection direction = (flags & Qt::TextForceRightToLeft)  ? Qt::RightToLeft
                                        : (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight
                                                                             : painter->layoutDirection();
  if (direction != Qt::RightToLeft) return false;
  QString paragraph = text;
  paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);
  const QFont font(painter->font(), painter->device());
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::WrapAnywhere);
  option.setTextDirection(direction);
  layout.setTextOption(option);
  const qreal leading = QFontMetricsF(font).leading();
  qreal height = -leading;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(rect.width());
    height = std::ceil(height + leading);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  if (layout.lineCount() < 2) return false;
  qreal top = rect.y();
  if (flags & Qt::AlignBottom) top += rect.height() - height;
  else if (flags & Qt::AlignVCenter) top += (rect.height() - height) / 2;
  const int lineFlags = (flags & ~(wrap | int(Qt::AlignVertical_Mask))) | Qt::AlignTop | Qt::TextDontClip;
  painter->save();
  if (!(flags & Qt::TextDontClip)) painter->setClipRect(rect, Qt::IntersectClip);
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    QString shown = paragraph.mid(line.textStart(), line.textLength());
    while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar::LineSeparator)) shown.chop(1);
    if (shown.isEmpty()) continue;
    const QRect box(rect.x(), int(std::floor(top + line.y())), rect.width(), int(std::ceil(line.height())));
    QProxyStyle::drawItemText(painter, box, lineFlags, palette, enabled, shown, textRole);
  }
  painter->restore();
  return true;
}

int KivoStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth: return isSwitch(widget) ? kSwitchWidth : kCheckSize;
    case PM_IndicatorHeight: return isSwitch(widget) ? kSwitchHeight : kCheckSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return kCheckSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return 8;
    case PM_ScrollBarExtent: return 10;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int KivoStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ComboBox_Popup:  // a list below the field, not a menu over it
    case SH_ComboBox_UseNativePopup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_UnderlineShortcut: return 0;
    case SH_ItemView_ShowDecorationSelected: return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

void KivoStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setAttribute(Qt::WA_Hover);
    // Labels of buttons and chips are bold unless the screen chose a weight.
    const KivoRole role = roleOf(button);
    const bool boldByRole = role == KivoRole::filledButton || role == KivoRole::outlinedButton ||
                            role == KivoRole::textButton || role == KivoRole::tonalButton ||
                            role == KivoRole::chip || role == KivoRole::tab ||
                            (role == KivoRole::none && button->inherits("QPushButton"));
    if (boldByRole && !(button->font().resolveMask() & QFont::WeightResolved)) {
      QFont bold = button->font();
      bold.setWeight(QFont::Bold);
      button->setFont(bold);
    }
  }
  if (turnsWithTheWheel(widget)) {
    // Nor does the wheel give such a field the focus as it passes.
    if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(m_wheelPassOn);
  }
  // Every text field starts where its page reads and lays typed text out in that text's direction.
  followTypedDirection(widget);
  // Items of a combo box's list take the sheet's item rules only through a styled delegate.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (!qobject_cast<QStyledItemDelegate*>(combo->itemDelegate())) {
      combo->setItemDelegate(new QStyledItemDelegate(combo));
    }
  }
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(m_sidewaysWheel);
  // A table's headings start where its values do (Qt centres them); a heading meant otherwise
  // says so in its own item.
  if (auto* header = qobject_cast<QHeaderView*>(widget);
      header && header->orientation() == Qt::Horizontal && header->defaultAlignment() == Qt::AlignCenter) {
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  }
}

void KivoStyle::unpolish(QWidget* widget) {
  if (turnsWithTheWheel(widget)) widget->removeEventFilter(m_wheelPassOn);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->removeEventFilter(m_sidewaysWheel);
  QProxyStyle::unpolish(widget);
}

}  // namespace kivo
