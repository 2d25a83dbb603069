#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kivo::customer_service {

CsTapCard::CsTapCard(int radius, std::function<void()> onTap, QWidget* parent, bool framed)
    : QWidget(parent), m_radius(radius), m_onTap(std::move(onTap)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (framed) {
    m_card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 14, 14, 14), .borderRadius = radius}, this);
    m_content = m_card->content();
    outer->addWidget(m_card);
  } else {
    m_content = new QWidget(this);
    outer->addWidget(m_content);
  }
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

QWidget* CsTapCard::content() const { return m_content; }

void CsTapCard::tap() {
  if (m_onTap) m_onTap();
}

void CsTapCard::mouseReleaseEvent(QMouseEvent* event) {
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    const std::function<void()> action = m_onTap;  // the tap may rebuild the list around this card
    action();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void CsTapCard::keyPressEvent(QKeyEvent* event) {
  if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    event->accept();
    const std::function<void()> action = m_onTap;
    action();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CsTapCard::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(themeFor(this).scheme.primary, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
}

QLabel* csMutedLabel(const QString& text, int weight, QWidget* parent, bool oneLine, int pixelSize) {
  QLabel* label = oneLine ? new ClampedTextLabel(text, 1, parent) : new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  if (!oneLine) label->setWordWrap(true);
  setLook(label, {.role = KivoRole::fixedText, .tint = KivoColor::onSurface().at(0.72), .shape = {.weight = weight, .pixelSize = pixelSize}});
  return label;
}

QLabel* csLabel(const QString& text, int pixelSize, int weight, QWidget* parent, bool oneLine) {
  QLabel* label = oneLine ? new ClampedTextLabel(text, 1, parent) : new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  if (!oneLine) label->setWordWrap(true);
  setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = weight, .pixelSize = pixelSize});
  return label;
}

}  // namespace kivo::customer_service
