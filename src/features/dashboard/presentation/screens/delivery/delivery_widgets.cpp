/*
 * Builds the delivery pages' small widgets and picks the colours of an order's match. The boxes,
 * the chip and the pills with a background stand on one frame that asks two callables for its fill
 * and border at each paint, so those that read the theme follow a change of it. Texts are set
 * once, when the widget is built, so another language needs a new widget. The match type reaches
 * the card and border colours through one normalised key, while the chip's label comes from the
 * shared texts.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kivo::delivery {

namespace {

// Trimmed and in lower case, so " Same_Store " still finds "same_store". No type gives an empty
// key, which matches none of the known ones and ends at the theme's own colours.
QString matchKey(const std::optional<QString>& matchType) {
  return matchType ? matchType->trimmed().toLower() : QString();
}

bool darkTheme(const QWidget* context) { return themeFor(context).scheme.dark; }

// A rounded frame that paints its own fill and border, so it follows the theme when repainted.
class TintedFrame : public QWidget {
public:
  // The callables are kept and run at each paint, so whatever they capture by pointer must outlive
  // the frame. A negative `radius` asks for fully rounded ends.
  TintedFrame(std::function<QColor()> fill, std::function<QColor()> border, int radius, QWidget* parent)
      : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_fill());
    painter.setPen(QPen(m_border(), 1));
    // A pen of 1 px is drawn centred on its path. Half a pixel inwards keeps the whole stroke
    // inside the widget; on the bare rect its outer half would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The pill's radius follows the current height: a frame 26 px high has a box of 25 and ends of
    // radius 12.5.
    const double radius = m_radius < 0 ? box.height() / 2 : m_radius;
    painter.drawRoundedRect(box, radius, radius);
  }

private:
  std::function<QColor()> m_fill;
  std::function<QColor()> m_border;
  int m_radius;
};

QLabel* boldLabel(const QString& text, QWidget* parent, int weight = QFont::Bold) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  return label;
}

}  // namespace

QColor softSurfaceColor(const QWidget* context, double darkOpacity, double lightOpacity) {
  const KivoTheme theme = themeFor(context);
  return withAlpha(theme.brand.softSurface, theme.scheme.dark ? darkOpacity : lightOpacity);
}

QWidget* metricPill(QWidget* context, const QString& icon, const QString& text, bool showBackground) {
  // The callables capture the context and not a finished colour, so the theme is read again at
  // each paint.
  QWidget* pill = showBackground
                      ? static_cast<QWidget*>(new TintedFrame([context] { return softSurfaceColor(context, 0.3, 0.65); },
                                                              [context] { return themeFor(context).brand.border; }, -1,
                                                              context))
                      : new QWidget(context);
  pill->setObjectName(QStringLiteral("deliveryMetricPill"));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(showBackground ? QMargins(10, 5, 10, 5) : QMargins(0, 0, 0, 0));
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, KivoColor::mutedText(), pill));
  QLabel* label = boldLabel(text, pill);
  label->setObjectName(QStringLiteral("deliveryMetricPillText"));
  // Without a background the pill fills the room it is given. Ignored takes the text's width out
  // of the layout's sums, so a long text is cut instead of widening the page. With a background
  // the pill is no wider than its content.
  if (!showBackground) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(label, showBackground ? 0 : 1);
  if (showBackground) pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

QWidget* metricBox(QWidget* context, const QString& icon, const QString& label, const QString& value, int width) {
  auto* box = new TintedFrame([context] { return softSurfaceColor(context, 0.22, 0.55); },
                              [context] { return themeFor(context).brand.border; }, 14, context);
  box->setObjectName(QStringLiteral("deliveryMetricBox"));
  // At 0 no width is fixed, and the box is left to its layout or to a caller that sets the width
  // later.
  if (width > 0) box->setFixedWidth(width);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(icon, 18, KivoColor::mutedText(), box), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* caption = new QLabel(label, box);
  caption->setObjectName(QStringLiteral("deliveryMetricBoxLabel"));
  // Label and value both give up their width hint, so a long amount cannot widen the box beyond
  // its column.
  caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont small = caption->font();
  small.setPixelSize(11);
  caption->setFont(small);
  setRole(caption, KivoRole::mutedText);
  column->addWidget(caption);
  QLabel* figure = boldLabel(value, box, QFont::Black);
  figure->setObjectName(QStringLiteral("deliveryMetricBoxValue"));
  figure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // A figure in Latin script starts beside its label in Arabic too.
  figure->setAlignment(readingStart(context));
  column->addWidget(figure);
  row->addLayout(column, 1);
  return box;
}

// The colour is captured by value and used for the fill at 12 %, the border at 35 % and the text
// at full strength. It therefore stays the same in both themes, unlike the metric pills.
QWidget* deliveryAestheticStatusPill(const QColor& colour, const QString& text, bool pulsing, QWidget* parent,
                                     TimeSource& time) {
  auto* pill = new TintedFrame([colour] { return withAlpha(colour, 0.12); }, [colour] { return withAlpha(colour, 0.35); },
                               -1, parent);
  pill->setObjectName(QStringLiteral("deliveryStatusPill"));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(6);
  // As high with its pulsing dot as without: a change of status leaves what stands around it.
  constexpr int kDotDiameter = 7;
  row->addStrut(PulseDot::sideFor(kDotDiameter));
  if (pulsing) row->addWidget(new PulseDot(colour, kDotDiameter, true, time, pill));
  QLabel* label = boldLabel(text, pill, QFont::Black);
  QFont font = label->font();
  font.setPixelSize(12);
  label->setFont(font);
  setRole(label, KivoRole::tintedText, KivoColor::fixed(colour));
  row->addWidget(label);
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// The match tints are fixed light colours and the theme changes just their opacity: "both" is laid
// on at 0.92 in the light theme but at 0.30 in the dark one, where the page behind shows through.
// An unknown or absent type takes the brand's card colour.
QColor deliveryMatchCardColor(const QWidget* context, const std::optional<QString>& matchType) {
  const QString key = matchKey(matchType);
  const bool dark = darkTheme(context);
  if (key == QLatin1String("same_customer")) return withAlpha(QColor(0xDD, 0xF6, 0xE8), dark ? 0.28 : 0.90);
  if (key == QLatin1String("both")) return withAlpha(QColor(0xD8, 0xF3, 0xDC), dark ? 0.30 : 0.92);
  if (key == QLatin1String("same_store")) return withAlpha(QColor(0xF7, 0xEF, 0xD6), dark ? 0.26 : 0.88);
  return withAlpha(themeFor(context).brand.card, dark ? 0.85 : 0.75);
}

// The match borders are opaque and the same in both themes; other types take the brand's border.
QColor deliveryMatchBorderColor(const QWidget* context, const std::optional<QString>& matchType) {
  const QString key = matchKey(matchType);
  if (key == QLatin1String("same_customer")) return QColor(0x86, 0xD1, 0x9A);
  if (key == QLatin1String("both")) return QColor(0x67, 0xB7, 0x7E);
  if (key == QLatin1String("same_store")) return QColor(0xD8, 0xBE, 0x6E);
  return themeFor(context).brand.border;
}

// The label is looked up first, so a type without one gives nullptr before a frame is made, and
// callers must test the result. `context` is kept as a bare pointer for the paints: pass a widget
// that outlives the chip, even when the chip moves to another parent.
QWidget* deliveryMatchChip(QWidget* context, const std::optional<QString>& matchType) {
  const QString text = deliveryMatchLabel(matchType, deliveryArabic(context));
  if (text.isEmpty()) return nullptr;
  auto* chip = new TintedFrame([context, matchType] { return deliveryMatchCardColor(context, matchType); },
                               [context, matchType] { return deliveryMatchBorderColor(context, matchType); }, -1, context);
  chip->setObjectName(QStringLiteral("deliveryMatchChip"));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 4, 10, 4);
  QLabel* label = boldLabel(text, chip);
  label->setObjectName(QStringLiteral("deliveryMatchChipText"));
  // Dark text on the light chip colours; in the dark theme the tints are faint, so light text.
  setRole(label, KivoRole::fixedText,
          KivoColor::byBrightness(KivoColor::fixed(QColor(0x1D, 0x1D, 0x1B)), KivoColor::fixed(QColor(0xF1, 0xF5, 0xF9))));
  row->addWidget(label);
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return chip;
}

FadeSlide* deliveryFadeSlide(QWidget* child, int delayMs, QWidget* parent, TimeSource& time) {
  return new FadeSlide(child, std::chrono::milliseconds(delayMs), true, time, parent);
}

}  // namespace kivo::delivery
