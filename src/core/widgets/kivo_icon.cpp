/*
 * Turns icon names into pixmaps by drawing each name as text in an icon font, whose ligatures
 * replace the letters with one glyph. iconFont() loads the fonts on demand, and iconPixmap() does
 * the glyph drawing for the icons and the label alike. Icons with a plain QColor hold finished
 * pixels, while themed ones hold a drawing function that runs against the current theme at each
 * request. KivoIconLabel keeps its name, colour and style as state and redraws through refresh()
 * whenever one of them, the palette or the theme changes.
 */
#include "core/widgets/kivo_icon.h"

#include "core/platform/engine_binding.h"
#include "core/theme/kivo_style.h"
#include "core/widgets/widget_theme.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QIconEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace kivo {

namespace {

constexpr auto kFontFile = "assets/fonts/material-icons-outlined/material-icons-outlined-latin-400-normal.otf";
constexpr auto kFilledFontFile = "assets/fonts/material-icons/material-icons-latin-400-normal.ttf";

bool familyKnown() { return QFontDatabase::families().contains(iconFontFamily()); }
bool filledFamilyKnown() { return QFontDatabase::families().contains(filledIconFontFamily()); }

bool loadFilledIconFont(const QString& assetsFolder) {
  if (filledFamilyKnown()) return true;
  const QString file = QDir(assetsFolder).filePath(QLatin1String(kFilledFontFile));
  if (!QFileInfo::exists(file)) return false;
  const int id = QFontDatabase::addApplicationFont(file);
  // A valid id is not enough: a file that registers under another family name would leave
  // iconFont() asking for a family that does not exist.
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(filledIconFontFamily());
}

// Makes one attempt once the asset folder is known, so that a missing font file does not cost a
// disk check on every iconFont() call.
void ensureLoaded() {
  static bool tried = false;
  if (tried || (familyKnown() && filledFamilyKnown())) return;
  const QString assets = EngineBinding::assetsPath();
  if (assets.isEmpty()) return;  // no asset folder yet: try again once there is one
  tried = true;
  loadIconFont(assets);
}

}  // namespace

QString iconFontFamily() { return QStringLiteral("Material Icons Outlined"); }

QString filledIconFontFamily() { return QStringLiteral("Material Icons"); }

bool loadIconFont(const QString& assetsFolder) {
  // The result is dropped on purpose of the contract: the return value speaks for the outlined
  // family alone.
  loadFilledIconFont(assetsFolder);
  if (familyKnown()) return true;
  const QString file = QDir(assetsFolder).filePath(QLatin1String(kFontFile));
  if (!QFileInfo::exists(file)) return false;
  const int id = QFontDatabase::addApplicationFont(file);
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(iconFontFamily());
}

QFont iconFont(int pixelSize, KivoIconStyle style) {
  ensureLoaded();
  QFont font(style == KivoIconStyle::filled ? filledIconFontFamily() : iconFontFamily());
  font.setPixelSize(std::max(1, pixelSize));
  font.setStyleStrategy(QFont::NoFontMerging);  // a missing icon must not draw its name in another font
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

bool iconGlyphAvailable(const QString& name) {
  if (name.isEmpty()) return false;
  const QFont font = iconFont(24);
  // QFontInfo names the family really matched, so a substitute font is caught before its glyphs
  // are counted.
  if (QFontInfo(font).family() != iconFontFamily()) return false;
  QTextLayout layout(name, font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return false;
  // Glyph index 0 is the font's missing glyph, so it does not count as an icon; the run's own font
  // is compared as well, which rules out a glyph from a fallback font.
  const QGlyphRun& run = runs.front();
  // A ligature name collapses into one glyph; an unknown name stays one glyph per letter.
  return run.glyphIndexes().size() == 1 && run.glyphIndexes().front() != 0 &&
         run.rawFont().familyName() == iconFontFamily();
}

QPixmap iconPixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio, KivoIconStyle style) {
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const int side = std::max(1, size);
  // Sized in device pixels, while the painting below uses logical ones: a 24 pixel icon at ratio 2
  // gets a 48 x 48 pixmap and is still drawn in a 24 x 24 box. The ratio must be set before the
  // painter opens.
  QPixmap pixmap(QSize(side, side) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  if (name.isEmpty()) return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.setLayoutDirection(Qt::LeftToRight);  // ligature names are spelt left to right
  painter.setFont(iconFont(side, style));
  painter.setPen(color);
  QTextOption option(Qt::AlignCenter);
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  painter.drawText(QRectF(0, 0, side, side), name, option);
  return pixmap;
}

QIcon iconFor(const QString& name, int size, const QColor& color, KivoIconStyle style) {
  QIcon icon;
  // The colour is baked into both pixmaps, so this icon does not follow a theme switch as the
  // KivoColor overload does.
  for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(iconPixmap(name, size, color, ratio, style));
  return icon;
}

namespace {

// Draws the picture in its theme colour each time it is asked for one.
class ThemedIconEngine final : public QIconEngine {
public:
  ThemedIconEngine(int size, KivoThemedPainter draw) : m_size(size), m_draw(std::move(draw)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    // The shorter side decides, with 1 as the least: a request for 32 x 20 asks the painter
    // function for 20.
    const int side = std::max(1, std::min(size.width(), size.height()));
    QPixmap picture = m_draw(currentTheme(), side, scale > 0 ? scale : 1.0);
    if (mode != QIcon::Disabled) return picture;
    // Faded as disabled controls are.
    QPixmap faded(picture.size());
    // Both pixmaps need the same ratio, or a picture at ratio 2 would cover only a quarter of the
    // copy.
    faded.setDevicePixelRatio(picture.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.38);
    painter.drawPixmap(0, 0, picture);
    return faded;
  }
  // Never larger than the nominal size: with m_size 24, a request for 40 x 30 gives 24 x 24 and
  // one for 16 x 30 gives 16 x 16.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), m_size});
    return QSize(side, side);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_size, m_size)}; }
  // QIcon clones its engine when a shared icon is about to be modified, so the copy needs the same
  // size and drawing function.
  QIconEngine* clone() const override { return new ThemedIconEngine(m_size, m_draw); }
  QString key() const override { return QStringLiteral("kivoThemedIcon"); }

private:
  int m_size;
  KivoThemedPainter m_draw;
};

}  // namespace

QIcon themedIcon(int size, KivoThemedPainter draw) {
  // The QIcon takes ownership of the engine.
  return QIcon(new ThemedIconEngine(std::max(1, size), std::move(draw)));
}

QIcon themedIcon(int size, const KivoColor& color, KivoIconPainter draw) {
  // The colour is captured unresolved, so the theme handed in at each drawing decides what it
  // becomes.
  return themedIcon(size, [color, draw = std::move(draw)](const KivoTheme& theme, int side, qreal ratio) {
    return draw(color.resolve(theme), side, ratio);
  });
}

QIcon iconFor(const QString& name, int size, const KivoColor& color, KivoIconStyle style) {
  return themedIcon(size, color, [name, style](const QColor& c, int side, qreal ratio) {
    return iconPixmap(name, side, c, ratio, style);
  });
}

KivoIconLabel::KivoIconLabel(const QString& name, int size, const KivoColor& color, QWidget* parent)
    : KivoIconLabel(name, size, QColor(), parent) {
  // The delegated constructor has already drawn the icon in the palette's colour; this call
  // replaces it and subscribes to theme changes.
  setIconColor(color);
}

KivoIconLabel::KivoIconLabel(const QString& name, int size, const QColor& color, QWidget* parent)
    : QLabel(parent), m_name(name), m_size(std::max(1, size)), m_color(color) {
  setObjectName(QStringLiteral("kivoIcon"));
  setFixedSize(m_size, m_size);
  setAlignment(Qt::AlignCenter);
  setAccessibleName(name);
  refresh();
}

// A theme colour comes first, then a valid fixed colour, then the palette's text colour.
QColor KivoIconLabel::iconColor() const {
  if (m_themeColor) return m_themeColor->resolve(themeFor(this));
  return m_color.isValid() ? m_color : palette().color(QPalette::WindowText);
}

void KivoIconLabel::setIconName(const QString& name) {
  if (name == m_name) return;
  m_name = name;
  setAccessibleName(name);
  refresh();
}

void KivoIconLabel::setIconColor(const QColor& color) {
  m_color = color;
  // iconColor() looks at the theme colour first, so the fixed one takes effect only once this is
  // cleared. The theme subscription stays and merely redraws.
  m_themeColor.reset();
  refresh();
}

void KivoIconLabel::setIconColor(const KivoColor& color) {
  m_themeColor = color;
  // Subscribes once per label, or repeated calls would pile up redraws. The callback reads the
  // colour when it runs, so a later colour needs no new subscription.
  if (!m_followsTheme) onThemeChange(this, [this] { refresh(); });
  m_followsTheme = true;
  refresh();
}

void KivoIconLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The palette colour and the screen's pixel ratio are known only once the label is placed.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) refresh();
}

void KivoIconLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  refresh();
}

void KivoIconLabel::setIconStyle(KivoIconStyle style) {
  m_style = style;
  refresh();
}

void KivoIconLabel::refresh() { setPixmap(iconPixmap(m_name, m_size, iconColor(), devicePixelRatioF(), m_style)); }

}  // namespace kivo
