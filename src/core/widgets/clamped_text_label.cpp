#include "core/widgets/clamped_text_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

ClampedTextLabel::ClampedTextLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent), m_maxLines(std::max(1, maxLines)) {
  setTextFormat(Qt::PlainText);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

namespace {

QTextOption clampedTextOption(Qt::LayoutDirection direction) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(direction);
  return option;
}

// A text reads in the direction of its first letter, as a wrapped label's does (figures and signs
// alone left to right): an English review keeps its full stop at its end on an Arabic page, and a
// date its day after its month. The label's direction still places the lines.
Qt::LayoutDirection ownDirection(const QString& text) { return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight; }

}  // namespace

ClampedTextLabel::Laid ClampedTextLabel::layOut(int width) const {
  Laid laid;
  const QMargins m = contentsMargins();
  const int available = std::max(1, width - m.left() - m.right());
  const QString source = text();
  const QFontMetrics metrics(font());
  QTextLayout layout(source, font());
  layout.setTextOption(clampedTextOption(ownDirection(source)));
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(available);
    if (laid.lines.size() + 1 == m_maxLines) {
      // The last line allowed: the rest of the text, cut to the width when it is longer.
      const QString rest = source.mid(line.textStart()).simplified();
      const QString shown = metrics.elidedText(rest, Qt::ElideRight, available);
      laid.cut = shown != rest;
      laid.lines << shown;
      break;
    }
    laid.lines << source.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  if (laid.lines.isEmpty()) laid.lines << QString();
  return laid;
}

ClampedTextLabel::Measured& ClampedTextLabel::measured() const {
  Measured& m = m_measured;
  if (m.text != text() || m.font != font() || m.margins != contentsMargins() || m.direction != layoutDirection()) {
    m = Measured{text(), font(), contentsMargins(), layoutDirection(), {}, std::nullopt};
  }
  return m;
}

const ClampedTextLabel::Laid& ClampedTextLabel::laidAt(int width) const {
  Measured& m = measured();
  for (const auto& [at, laid] : m.byWidth) {
    if (at == width) return laid;
  }
  // A few widths: the natural one, the one given and those a layout tries on its way.
  constexpr std::size_t kWidthsKept = 4;
  if (m.byWidth.size() == kWidthsKept) m.byWidth.erase(m.byWidth.begin());
  m.byWidth.emplace_back(width, layOut(width));
  return m.byWidth.back().second;
}


QStringList ClampedTextLabel::linesAt(int width) const { return laidAt(width).lines; }

bool ClampedTextLabel::isCutAt(int width) const { return laidAt(width).cut; }

int ClampedTextLabel::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return int(laidAt(width).lines.size()) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

int ClampedTextLabel::naturalWidth() const {
  Measured& m = measured();
  if (!m.natural) m.natural = oneLineWidth();
  return *m.natural;
}

int ClampedTextLabel::oneLineWidth() const {
  // Measured as layOut breaks it: the font's advance rounds a shaped line's fractional width
  // down, and at that width the last word went onto a second line.
  QTextLayout layout(text(), font());
  layout.setTextOption(clampedTextOption(ownDirection(text())));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setNumColumns(int(text().size()));
  const qreal natural = line.isValid() ? line.naturalTextWidth() : 0;
  layout.endLayout();
  return int(std::ceil(natural));
}

QSize ClampedTextLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  const int width = naturalWidth() + m.left() + m.right();
  return QSize(width, heightForWidth(width));
}

QSize ClampedTextLabel::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  return QSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
               QFontMetrics(font()).lineSpacing() + m.top() + m.bottom());
}

void ClampedTextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The painter starts in the application's direction; the lines read in the text's own.
  painter.setLayoutDirection(ownDirection(text()));
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const QFontMetrics metrics(font());
  const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
  int y = area.top();
  for (const QString& line : laidAt(width()).lines) {
    const QRect box(area.left(), y, area.width(), metrics.lineSpacing());
    painter.drawText(box, int(horizontal ? horizontal : QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading)) | Qt::AlignVCenter,
                     line);
    y += metrics.lineSpacing();
  }
}

}  // namespace kivo
