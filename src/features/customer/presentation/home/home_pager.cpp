#include "features/customer/presentation/home/home_pager.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kivo {

HomePager::HomePager(double pageFraction, int gap, QWidget* parent)
    : QWidget(parent), m_fraction(pageFraction), m_gap(gap), m_animation(new QVariantAnimation(this)) {
  setFocusPolicy(Qt::StrongFocus);
  m_animation->setEasingCurve(QEasingCurve::InOutCubic);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_offset = value.toDouble();
    place();
  });
}

void HomePager::setPages(const QList<QWidget*>& pages) {
  for (const QPointer<QWidget>& old : m_pages) {
    if (old && !pages.contains(old.data())) old->deleteLater();
  }
  m_pages.clear();
  for (QWidget* page : pages) {
    page->setParent(this);
    page->installEventFilter(this);
    page->show();
    m_pages.append(page);
  }
  place();
}

double HomePager::pageWidth() const { return std::max(1.0, width() * m_fraction); }

double HomePager::remainingExtent() const {
  if (m_pages.isEmpty()) return 0;
  return std::max(0, int(m_pages.size()) - 1 - m_index) * (pageWidth() + m_gap);
}

void HomePager::place() {
  const double step = pageWidth() + m_gap;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < m_pages.size(); ++i) {
    if (!m_pages[i]) continue;
    const double start = (i - m_offset) * step;
    const int x = rtl ? int(std::round(width() - start - pageWidth())) : int(std::round(start));
    m_pages[i]->setGeometry(x, 0, int(pageWidth()), height());
  }
}

void HomePager::setIndex(int index) {
  if (index == m_index) return;
  m_index = index;
  emit pageChanged(index);
}

void HomePager::jumpTo(int index) {
  m_animation->stop();
  m_offset = index;
  place();
  setIndex(index);
}

void HomePager::animateTo(int index, int durationMs, QEasingCurve::Type curve) {
  if (m_pages.isEmpty()) return;
  index = std::clamp(index, 0, int(m_pages.size()) - 1);
  m_animation->stop();
  m_animation->setEasingCurve(curve);
  m_animation->setDuration(durationMs);
  m_animation->setStartValue(m_offset);
  m_animation->setEndValue(double(index));
  setIndex(index);
  m_animation->start();
}

bool HomePager::isAnimating() const { return m_animation->state() == QAbstractAnimation::Running; }

void HomePager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void HomePager::keyPressEvent(QKeyEvent* event) {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int delta = 0;
  if (event->key() == Qt::Key_Right) delta = rtl ? -1 : 1;
  if (event->key() == Qt::Key_Left) delta = rtl ? 1 : -1;
  if (delta != 0 && !m_pages.isEmpty()) {
    const int target = std::clamp(m_index + delta, 0, int(m_pages.size()) - 1);
    if (target != m_index) animateTo(target, 300);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HomePager::mousePressEvent(QMouseEvent* event) {
  m_pressed = true;
  m_dragged = false;
  m_pressX = int(event->position().x());
  m_pressOffset = m_offset;
  m_animation->stop();
}

void HomePager::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  const int dx = int(event->position().x()) - m_pressX;
  if (std::abs(dx) > 6) m_dragged = true;
  if (!m_dragged) return;
  const double pages = dx / (pageWidth() + m_gap);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  m_offset = std::clamp(m_pressOffset + (rtl ? pages : -pages), 0.0, std::max(0.0, double(m_pages.size() - 1)));
  place();
}

void HomePager::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  m_pressed = false;
  if (!m_dragged) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const double moved = m_offset - m_index;
  int target = m_index;
  if (moved > 0.15) target = m_index + 1;
  if (moved < -0.15) target = m_index - 1;
  animateTo(target, 250);
}

bool HomePager::eventFilter(QObject* watched, QEvent* event) {
  // Drags that start on a page turn the pager; plain clicks still reach the page.
  auto* page = qobject_cast<QWidget*>(watched);
  if (!page) return false;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
      event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF local = mapFromGlobal(mouse->globalPosition());
    QMouseEvent copy(mouse->type(), local, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
    if (event->type() == QEvent::MouseButtonPress) mousePressEvent(&copy);
    if (event->type() == QEvent::MouseMove) mouseMoveEvent(&copy);
    if (event->type() == QEvent::MouseButtonRelease) {
      const bool dragged = m_dragged;
      mouseReleaseEvent(&copy);
      return dragged;  // a drag is not a tap on the page
    }
  }
  return false;
}

HomePageDots::HomePageDots(Look look, QWidget* parent) : QWidget(parent), m_look(look) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void HomePageDots::setState(int count, int current) {
  m_count = count;
  m_current = current;
  updateGeometry();
  update();
}

QSize HomePageDots::sizeHint() const {
  const int width = m_count <= 0 ? 0
                                 : m_look.current.width() + (m_count - 1) * m_look.other.width() +
                                       m_count * 2 * m_look.spacing;
  return QSize(width, std::max(m_look.current.height(), m_look.other.height()));
}

void HomePageDots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QSize total = sizeHint();
  double x = (width() - total.width()) / 2.0;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int n = 0; n < m_count; ++n) {
    const int i = rtl ? m_count - 1 - n : n;
    const QSize size = i == m_current ? m_look.current : m_look.other;
    x += m_look.spacing;
    painter.setPen(Qt::NoPen);
    painter.setBrush(i == m_current ? theme.scheme.primary : withAlpha(theme.dividerColor, m_look.otherOpacity));
    const QRectF dot(x, (height() - size.height()) / 2.0, size.width(), size.height());
    painter.drawRoundedRect(dot, size.height() / 2.0, size.height() / 2.0);
    x += size.width() + m_look.spacing;
  }
}

}  // namespace kivo
