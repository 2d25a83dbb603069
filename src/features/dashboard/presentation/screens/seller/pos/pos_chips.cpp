#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"

#include "core/theme/kivo_color.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

constexpr int kPosChipIconSize = 18;
constexpr int kPosChipGap = 6;
constexpr int kPosChipPadX = 12;
constexpr int kPosChipPadY = 8;
constexpr int kPosChipLabelPx = 12;
constexpr qreal kPosChipRadius = 14;
constexpr int kInfoChipWidest = 280;
constexpr int kInfoChipPadX = 10;

// An info chip's text: it asks for its one line, as wide as the chip may grow, and wraps only a
// text longer than that (a wrapping label would otherwise ask for a narrow column of its own).
class InfoChipText final : public QLabel {
public:
  using QLabel::QLabel;

  QSize sizeHint() const override {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font());
    document.setHtml(text());
    const QMargins margins = contentsMargins();
    const int oneLine = int(std::ceil(document.idealWidth())) + margins.left() + margins.right();
    const int width = std::max(1, std::min(oneLine, kInfoChipWidest - 2 * kInfoChipPadX));
    return QSize(width, heightForWidth(width));
  }
};

}  // namespace

// ---- Action chip ----------------------------------------------------------------------------

PosActionChip::PosActionChip(const QColor& color, const QString& icon, const QString& label,
                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_color(color), m_icon(icon), m_label(label), m_onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("posActionChip"));
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setOffset(0, 6);
  shadow->setBlurRadius(12);
  shadow->setColor(withAlpha(m_color, 0.10));
  setGraphicsEffect(shadow);
}

void PosActionChip::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect())) shadow->setColor(withAlpha(m_color, 0.10));
  update();
}

void PosActionChip::setLabel(const QString& label) {
  if (label == m_label) return;
  m_label = label;
  setAccessibleName(label);
  updateGeometry();
  update();
}

void PosActionChip::setAction(std::function<void()> onTap) {
  m_onTap = std::move(onTap);
  setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PosActionChip::activate() {
  if (!m_onTap || !isEnabled()) return;
  // The action may rebuild the page that holds this chip: run a copy.
  const std::function<void()> action = m_onTap;
  action();
}

QFont PosActionChip::labelFont() const {
  QFont font = this->font();
  font.setPixelSize(kPosChipLabelPx);
  font.setWeight(QFont::ExtraBold);
  return font;
}

QSize PosActionChip::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // Rounded up with a pixel to spare, so that the label is never cut at its own width.
  const int width = kPosChipPadX * 2 + kPosChipIconSize + kPosChipGap +
                    static_cast<int>(std::ceil(metrics.horizontalAdvance(m_label))) + 1;
  const int height = kPosChipPadY * 2 + std::max(kPosChipIconSize, static_cast<int>(std::ceil(metrics.height())));
  return {width, height};
}

QColor PosActionChip::ink() const {
  // The chip's fill lets its own shadow and the glass card below show through, and the page's
  // background shows through the card: the label reads on the fill over the shadow over either.
  const KivoTheme theme = themeFor(this);
  const QColor fill = withAlpha(m_color, 0.16);
  const QColor shadow = withAlpha(m_color, 0.10);
  QColor ink = m_color;
  for (const QColor& below : {theme.brand.card, theme.brand.background}) {
    ink = theme.textOn(ink, composite(fill, composite(shadow, below)));
  }
  return ink;
}

void PosActionChip::paintEvent(QPaintEvent*) {
  // Drawn by hand so that a disabled chip keeps its colours.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor fill = withAlpha(m_color, m_pressed ? 0.24 : 0.16);
  const QColor ink = this->ink();
  painter.setBrush(fill);
  const bool focused = hasFocus() && focusPolicy() != Qt::NoFocus;
  painter.setPen(QPen(withAlpha(m_color, focused ? 0.9 : 0.36), focused ? 1.6 : 1.0));
  painter.drawRoundedRect(box, kPosChipRadius, kPosChipRadius);

  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  const int textWidth = width() - kPosChipPadX * 2 - kPosChipIconSize - kPosChipGap;
  const int iconTop = (height() - kPosChipIconSize) / 2;
  const int iconLeft = rtl ? width() - kPosChipPadX - kPosChipIconSize : kPosChipPadX;
  painter.drawPixmap(QRect(iconLeft, iconTop, kPosChipIconSize, kPosChipIconSize),
                     iconPixmap(m_icon, kPosChipIconSize, ink, devicePixelRatioF()));
  const int textLeft = rtl ? kPosChipPadX : kPosChipPadX + kPosChipIconSize + kPosChipGap;
  painter.setFont(font);
  painter.setPen(ink);
  const QRect textBox(textLeft, 0, std::max(0, textWidth), height());
  painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   metrics.elidedText(m_label, Qt::ElideRight, textBox.width()));
}

void PosActionChip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_onTap && isEnabled()) {
    m_pressed = true;
    update();
  }
  event->accept();
}

void PosActionChip::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = m_pressed;
  m_pressed = false;
  update();
  event->accept();
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
}

void PosActionChip::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      activate();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void PosActionChip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The label's width follows the font the chip ends up with.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}

QWidget* makePosActionChip(const QColor& color, const QString& icon, const QString& label, std::function<void()> onTap,
                           QWidget* parent) {
  return new PosActionChip(color, icon, label, std::move(onTap), parent);
}

// ---- Mini info chip -------------------------------------------------------------------------

PosMiniInfoChip::PosMiniInfoChip(const QString& label, const QString& value, QWidget* parent)
    : QLabel(label + QStringLiteral(": ") + value, parent) {
  setObjectName(QStringLiteral("posMiniInfoChip"));
  QFont font = this->font();
  font.setPixelSize(12);
  font.setBold(true);
  setFont(font);
  setContentsMargins(10, 6, 10, 6);
  setWordWrap(true);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QSize PosMiniInfoChip::sizeHint() const {
  const QMargins margins = contentsMargins();
  const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 1 + margins.left() +
                    margins.right();
  return {width, heightForWidth(width)};
}

void PosMiniInfoChip::paintEvent(QPaintEvent* event) {
  {
    const KivoBrandColors brand = brandColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(brand.border, 1));
    painter.setBrush(withAlpha(brand.surface, 0.72));
    const qreal radius = std::min(box.height() / 2, 999.0);
    painter.drawRoundedRect(box, radius, radius);
  }
  QLabel::paintEvent(event);
}

QWidget* makePosMiniInfoChip(const QString& label, const QString& value, QWidget* parent) {
  return new PosMiniInfoChip(label, value, parent);
}

// ---- Seller info chip -----------------------------------------------------------------------

SellerInfoChip::SellerInfoChip(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_label(label), m_value(value), m_phone(isLikelyPhoneValue(value)) {
  setObjectName(QStringLiteral("sellerInfoChip"));
  setMaximumWidth(kInfoChipWidest);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kInfoChipPadX, 6, kInfoChipPadX, 6);
  row->setSpacing(0);
  QFont bold = font();
  bold.setBold(true);
  QFont heavier = font();
  heavier.setWeight(QFont::ExtraBold);
  if (m_phone) {
    auto* name = new QLabel(label + QStringLiteral(": "), this);
    name->setObjectName(QStringLiteral("sellerInfoChipLabel"));
    name->setFont(bold);
    auto* phone = new CopyablePhoneText(value, this);
    phone->setObjectName(QStringLiteral("sellerInfoChipPhone"));
    phone->setFont(heavier);
    row->addWidget(name);
    row->addWidget(phone);
    row->addStretch(1);
  } else {
    auto* text = new InfoChipText(this);
    text->setObjectName(QStringLiteral("sellerInfoChipText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setText(QStringLiteral("<b>%1: </b><span style=\"font-weight:800\">%2</span>")
                      .arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
    row->addWidget(text, 1);
  }
}

QString SellerInfoChip::text() const { return m_label + QStringLiteral(": ") + m_value; }

void SellerInfoChip::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withAlpha(theme.dividerColor, 0.30), 1));
  painter.setBrush(seller::softSurfaceColor(theme, 0.52, 0.24));
  painter.drawRoundedRect(box, 14, 14);
}

}  // namespace kivo
