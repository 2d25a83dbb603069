#pragma once

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_theme.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

namespace kivo {

// Icons are the outlined Material icon font's glyphs, chosen by their ligature names
// ("inventory_2", "swap_horiz", "arrow_forward"...). Direction-dependent icons are not mirrored
// here: the caller picks the name for the reading direction.

// The outlined glyphs, or the filled ones (a selected tab, for instance).
enum class KivoIconStyle { outlined, filled };

// The family the bundled icon font registers.
QString iconFontFamily();
// The family of the bundled filled icon font.
QString filledIconFontFamily();
// Registers the icon font from `assetsFolder` (the folder holding "assets/fonts/...") unless its
// family is already known; true when the family is available afterwards.
bool loadIconFont(const QString& assetsFolder);
// The icon font at `pixelSize`; loads it from the engine's asset folder on first use if needed.
QFont iconFont(int pixelSize, KivoIconStyle style = KivoIconStyle::outlined);
// True when `name` shapes to exactly one glyph of the icon font (a known icon).
bool iconGlyphAvailable(const QString& name);

// The icon drawn in `color`, `size` logical pixels square, at `devicePixelRatio` device pixels per
// logical pixel. Blank (transparent) when the name is empty.
QPixmap iconPixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio = 1.0,
                   KivoIconStyle style = KivoIconStyle::outlined);
// The same as an icon, with crisp pixmaps for ratios 1 and 2.
QIcon iconFor(const QString& name, int size, const QColor& color, KivoIconStyle style = KivoIconStyle::outlined);
// An icon that `draw` paints in a colour of the theme (at `size` logical pixels and the device
// pixel ratio), read again whenever the icon is drawn: it follows theme switches (faded when the
// control is disabled).
using KivoIconPainter = std::function<QPixmap(const QColor& color, int size, qreal devicePixelRatio)>;
QIcon themedIcon(int size, const KivoColor& color, KivoIconPainter draw);
// The same for a picture of several colours: `draw` gets the theme itself.
using KivoThemedPainter = std::function<QPixmap(const KivoTheme& theme, int size, qreal devicePixelRatio)>;
QIcon themedIcon(int size, KivoThemedPainter draw);
// The glyph so.
QIcon iconFor(const QString& name, int size, const KivoColor& color, KivoIconStyle style = KivoIconStyle::outlined);

// A label showing one icon in a fixed `size` x `size` box. Without a colour it follows the
// palette's text colour, so it takes the theme it is shown in.
class KivoIconLabel : public QLabel {
  Q_OBJECT

public:
  explicit KivoIconLabel(const QString& name, int size, const QColor& color = QColor(), QWidget* parent = nullptr);
  // Drawn in a colour of the theme, again at every theme change.
  KivoIconLabel(const QString& name, int size, const KivoColor& color, QWidget* parent = nullptr);

  QString iconName() const { return m_name; }
  int iconSize() const { return m_size; }
  QColor iconColor() const;  // the colour it draws in now

  void setIconName(const QString& name);
  void setIconColor(const QColor& color);  // an invalid colour follows the palette again
  void setIconColor(const KivoColor& color);
  void setIconStyle(KivoIconStyle style);  // outlined unless set

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void refresh();
  QString m_name;
  int m_size;
  QColor m_color;
  std::optional<KivoColor> m_themeColor;
  bool m_followsTheme = false;
  KivoIconStyle m_style = KivoIconStyle::outlined;
};

}  // namespace kivo
