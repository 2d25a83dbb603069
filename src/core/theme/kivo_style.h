#pragma once

// The one place the look of the program comes from. applyApplicationTheme() turns a KivoTheme
// into the application's palette, font, style (KivoStyle over Fusion) and style sheet, and draws
// every widget that carries a role (kivo_role.h) or paints itself from the theme (the shared
// components of src/core/widgets) again, all before it returns: a theme or language switch
// reaches every shown widget, dialogs and popups included, at the next paint.
//
// A screen never resolves a theme colour at construction. It picks
//   - a shared component (GlassCard, SoftCard, KivoDialog, KivoBottomSheet, KivoSnackBar, ...),
//   - or a role with the tint and shape its design names: setRole(widget, KivoRole::pill,
//     KivoColor::fixed(0x148A3B)), setRole(label, KivoRole::mutedText),
//   - or, for what it paints itself, themeFor(this) inside paintEvent, and onThemeChange() for
//     anything it keeps (an icon drawn into a pixmap, a chart's colours).

#include "core/theme/kivo_theme.h"
#include "core/theme/kivo_role.h"

#include <QObject>
#include <QProxyStyle>

#include <functional>

class QWidget;

namespace kivo {

// The theme the application shows: the last one applied, the light theme before any.
const KivoTheme& currentTheme();
// The theme a widget is drawn in: that of the nearest enclosing widget a theme was attached to
// (applyTheme), else the application's.
KivoTheme themeOf(const QWidget* widget);

// The application's style sheet for `theme`: the default look of every kind of control and the
// rules of every role without a tint or shape of its own.
QString applicationStyleSheet(const KivoTheme& theme);
// The rules of one role for one selector (a widget's own sheet, or a role of the application's).
QString roleStyleSheet(const QString& selector, const KivoLook& look, const KivoTheme& theme);

// Makes `theme` the application's: palette, font (the theme's family at the text scale, a
// multiple of the platform's size), style and style sheet (carried by every window without a
// parent, from its first show on), then every look of its own and every onThemeChange()
// callback. The reading direction is the caller's (the root view's locale).
void applyApplicationTheme(const KivoTheme& theme, double textScale = 1.0);
// Back to the platform's look and language (tests run one after another in one application).
void resetApplicationThemeForTests();

// Draws `subtree` in `family` ("Cairo" or "Inter") whatever the language; children added later
// follow it too.
void setTextFamily(QWidget* subtree, const QString& family);
// The family `widget` is drawn in by setTextFamily (its own or its nearest ancestor's), empty when
// none: a window that opens from it (a sheet) takes it over.
QString textFamilyOf(const QWidget* widget);

// A widget's own style sheet (a look's rules, kivo_role.h), apart from the theme's sheet that a
// window without a parent carries; setting it keeps that.
QString ownStyleSheet(const QWidget* widget);
void setOwnStyleSheet(QWidget* widget, const QString& rules);

// Runs `restyle` after every theme change while `owner` lives.
void onThemeChange(QObject* owner, std::function<void()> restyle);

// Emits themeChanged() once the application's theme was applied.
class KivoThemeNotifier : public QObject {
  Q_OBJECT
public:
  static KivoThemeNotifier& instance();
signals:
  void themeChanged();
};

// The application style: Fusion's metrics, with the indicators (check boxes, radio buttons,
// switches, arrows) painted in the theme's colours and no focus rectangles.
class KivoStyle : public QProxyStyle {
  Q_OBJECT
public:
  KivoStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

private:
  // Draws a wrapped right-to-left text line by line, each at its aligned edge; false when Qt's own
  // drawing is right or the text is beyond this (mnemonics, tabs, justification).
  bool drawWrappedItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                           const QString& text, QPalette::ColorRole textRole) const;
  // Passes the wheel over an unfocused drop-down or number field on to the page under it.
  QObject* m_wheelPassOn;
  // Turns Shift with the wheel sideways over an area that scrolls sideways.
  QObject* m_sidewaysWheel;
};

}  // namespace kivo
