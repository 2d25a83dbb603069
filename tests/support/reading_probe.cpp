#include "support/reading_probe.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_icon.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QLabel>

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace kivo::test {

namespace {

// An icon that stands out by less than this is a gap where it belongs: the brand's gold drawn on
// white (2.2 : 1) still shows, gold on gold does not.
constexpr double kIconContrast = 2.0;
// A few stray pixels never decide: the mark's contrast is that of its third best pixel.
constexpr std::size_t kPixelsThatDecide = 3;

double channelToLinear(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminanceOf(QRgb pixel) {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) table[std::size_t(i)] = channelToLinear(i);
    return table;
  }();
  return 0.2126 * linear[std::size_t(qRed(pixel))] + 0.7152 * linear[std::size_t(qGreen(pixel))] +
         0.0722 * linear[std::size_t(qBlue(pixel))];
}

double pixelContrast(QRgb a, QRgb b) {
  const double la = luminanceOf(a) + 0.05;
  const double lb = luminanceOf(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

// The window drawn now. At its own size it is painted as the program paints it, into its backing
// store, and read back from there (the offscreen platform gives the store's picture); larger, it
// is drawn into a picture of that size.
QImage drawnWindow(QWidget* window, qreal scale) {
  if (scale == 1.0 && QGuiApplication::platformName() == QLatin1String("offscreen")) {
    window->repaint();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  QImage image((QSizeF(window->size()) * scale).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::black);
  window->render(&image);
  return image;
}

QString widgetName(const QWidget* widget) {
  QString name = QString::fromLatin1(widget->metaObject()->className());
  if (!widget->objectName().isEmpty()) name += QLatin1Char('#') + widget->objectName();
  return name;
}

bool isIconFont(const QWidget* widget) {
  const QString family = widget->font().family();
  return family == iconFontFamily() || family == filledIconFontFamily();
}

// What a mark shows: where a picture with it differs from one without it, inside `area` (device
// pixels), the contrast of the pixel pair that decides.
struct Seen {
  bool found = false;
  double contrast = 1.0;
  QRgb ink = 0;
  QRgb background = 0;
};

Seen seenBetween(const QImage& with, const QImage& without, const QRect& area) {
  struct Pair {
    double contrast;
    QRgb ink;
    QRgb background;
  };
  std::vector<Pair> best;  // the few highest, highest first
  const QRect box = area.intersected(with.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      if (a[x] == b[x]) continue;
      const double c = pixelContrast(a[x], b[x]);
      if (best.size() == kPixelsThatDecide && c <= best.back().contrast) continue;
      const Pair pair{c, a[x], b[x]};
      best.insert(std::upper_bound(best.begin(), best.end(), pair, [](const Pair& l, const Pair& r) { return l.contrast > r.contrast; }),
                  pair);
      if (best.size() > kPixelsThatDecide) best.pop_back();
    }
  }
  Seen seen;
  if (best.empty()) return seen;
  seen.found = true;
  seen.contrast = best.back().contrast;
  seen.ink = best.back().ink;
  seen.background = best.back().background;
  return seen;
}

// A text shown on the window, and how to take it away and give it back.
struct ShownText {
  QWidget* widget = nullptr;
  QString text;
  std::function<void()> hide;
  std::function<void()> restore;
};

// A widget that a running fade draws partly transparent.
bool fading(const QWidget* widget) {
  const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
  return fade && fade->isEnabled() && fade->opacity() < 0.999;
}

// Whether a sibling stacked above `widget` or above one of its ancestors covers its middle (a page
// that replaced its content and lets the old one go later, an overlay).
bool covered(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    if (!parent) break;
    const QPoint middle = w->mapTo(parent, w->rect().center());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
      if (above && !above->isWindow() && above->isVisible() && above->geometry().contains(middle)) return true;
    }
  }
  return false;
}

// Only what shows whole is read: a text or icon cut by the edge of a scroll area shows only the
// soft edges of some of its strokes, and one under another widget shows nothing of its own.
bool shows(const QWidget* widget, const QWidget* window) {
  if (widget->window() != window || !widget->isVisibleTo(window) || !widget->isEnabled() ||
      widget->visibleRegion().boundingRect() != widget->rect() || covered(widget, window)) {
    return false;
  }
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
    if (fading(w)) return false;
  }
  return true;
}

std::vector<ShownText> shownTexts(QWidget* window) {
  std::vector<ShownText> texts;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!shows(widget, window)) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      const QString text = label->text();
      // A picture in a label is no text; nor is one that holds pictures.
      if (text.trimmed().isEmpty() || text.contains(QLatin1String("<img"), Qt::CaseInsensitive)) continue;
      texts.push_back({label, text, [label] { label->setText(QString()); }, [label, text] { label->setText(text); }});
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const QString text = button->text();
      if (text.trimmed().isEmpty()) continue;
      if (auto* tool = qobject_cast<QToolButton*>(button)) {
        const Qt::ToolButtonStyle style = tool->toolButtonStyle();
        if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonFollowStyle) continue;
      }
      texts.push_back({button, text, [button] { button->setText(QString()); }, [button, text] { button->setText(text); }});
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // Its text stays (screens hear a change of it); only its drawing goes.
      if (edit->echoMode() != QLineEdit::Normal || edit->text().trimmed().isEmpty()) continue;
      texts.push_back({edit, edit->text(), [edit] { edit->setEchoMode(QLineEdit::NoEcho); },
                       [edit] { edit->setEchoMode(QLineEdit::Normal); }});
    }
  }
  return texts;
}

struct ShownIcon {
  QAbstractButton* button = nullptr;
  QIcon icon;
};

std::vector<ShownIcon> shownIcons(QWidget* window) {
  std::vector<ShownIcon> icons;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!shows(button, window) || button->icon().isNull() || button->iconSize().isEmpty()) continue;
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly) continue;
    icons.push_back({button, button->icon()});
  }
  return icons;
}


// The part of `widget` that shows, in device pixels of a picture of `window` at `scale`.
QRect shownArea(const QWidget* widget, const QWidget* window, qreal scale) {
  const QRect local = widget->visibleRegion().boundingRect();
  const QRect inWindow(widget->mapTo(window, local.topLeft()), local.size());
  return QRect(inWindow.topLeft() * scale, inWindow.size() * scale);
}

// The window as it is, without the icons of `icons`, and without the texts of `texts` too.
struct Pictures {
  QImage whole;
  QImage withoutIcons;
  QImage withoutTexts;
};

Pictures drawnThreeWays(QWidget* window, const std::vector<ShownIcon>& icons, const std::vector<ShownText>& texts, qreal scale) {
  Pictures drawn;
  drawn.whole = drawnWindow(window, scale);
  for (const ShownIcon& shown : icons) {
    QPixmap blank(shown.button->iconSize());
    blank.fill(Qt::transparent);
    shown.button->setIcon(QIcon(blank));
  }
  drawn.withoutIcons = drawnWindow(window, scale);
  for (const ShownText& shown : texts) shown.hide();
  drawn.withoutTexts = drawnWindow(window, scale);
  for (const ShownText& shown : texts) shown.restore();
  for (const ShownIcon& shown : icons) shown.button->setIcon(shown.icon);
  return drawn;
}

}  // namespace

bool fadesEnded(const QWidget* window) {
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (fading(widget) && widget->isVisibleTo(window)) return false;
  }
  return true;
}

QString UnreadableMark::describe() const {
  const QString what = kind == Kind::icon ? QStringLiteral("the icon of \"%1\"").arg(text) : QStringLiteral("\"%1\"").arg(text);
  return QStringLiteral("%1 (%2) reads %3 : 1 (%4 on %5), needs %6")
      .arg(what, widget)
      .arg(contrast, 0, 'f', 2)
      .arg(ink.name(), background.name())
      .arg(needed, 0, 'f', 1);
}

void useBundledFonts() {
  const QString assets = QDir(qEnvironmentVariable("KIVO_TEST_BIN_DIR")).filePath(QStringLiteral("data/kivo_assets"));
  registerBundledFonts(assets);
  loadIconFont(assets);
}

double neededContrast(const QWidget* textWidget) {
  const QFont font = textWidget->font();
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
  return font.weight() >= QFont::Bold && points >= 14.0 ? 3.0 : 4.5;
}

QList<UnreadableMark> unreadableMarks(QWidget* window) {
  QList<UnreadableMark> marks;
  if (!window || !window->isVisible()) return marks;
  std::vector<ShownIcon> icons = shownIcons(window);
  std::vector<ShownText> texts = shownTexts(window);

  // Edges of letters blend into what is behind them, which only lowers a contrast: what reads at
  // the window's own size reads; what seems not to is looked at again at twice the size, where the
  // cores of thin letters reach their full ink.
  for (const qreal scale : {1.0, 2.0}) {
    marks.clear();
    const Pictures drawn = drawnThreeWays(window, icons, texts, scale);
    std::vector<ShownIcon> dimIcons;
    std::vector<ShownText> dimTexts;
    for (const ShownIcon& shown : icons) {
      const Seen seen = seenBetween(drawn.whole, drawn.withoutIcons, shownArea(shown.button, window, scale));
      if (seen.contrast >= kIconContrast - 0.01) continue;
      dimIcons.push_back(shown);
      const QString label = shown.button->text().isEmpty() ? shown.button->toolTip() : shown.button->text();
      marks.append({UnreadableMark::Kind::icon, label, widgetName(shown.button), seen.contrast, kIconContrast,
                    QColor::fromRgb(seen.ink), QColor::fromRgb(seen.background)});
    }
    for (const ShownText& shown : texts) {
      const Seen seen = seenBetween(drawn.withoutIcons, drawn.withoutTexts, shownArea(shown.widget, window, scale));
      const bool glyphs = isIconFont(shown.widget);
      const double needed = glyphs ? kIconContrast : neededContrast(shown.widget);
      if (seen.contrast >= needed - 0.01) continue;
      dimTexts.push_back(shown);
      marks.append({glyphs ? UnreadableMark::Kind::icon : UnreadableMark::Kind::text, shown.text, widgetName(shown.widget),
                    seen.contrast, needed, QColor::fromRgb(seen.ink), QColor::fromRgb(seen.background)});
    }
    if (marks.isEmpty()) break;
    // Only the suspects are read again, the icons of the suspect texts' buttons left out as well:
    // a button without its text draws its icon elsewhere.
    for (const ShownIcon& shown : icons) {
      const bool dim = std::any_of(dimIcons.begin(), dimIcons.end(), [&](const ShownIcon& i) { return i.button == shown.button; });
      const bool besideDimText = std::any_of(dimTexts.begin(), dimTexts.end(), [&](const ShownText& t) { return t.widget == shown.button; });
      if (besideDimText && !dim) dimIcons.push_back(shown);
    }
    icons = std::move(dimIcons);
    texts = std::move(dimTexts);
  }
  return marks;
}

}  // namespace kivo::test
