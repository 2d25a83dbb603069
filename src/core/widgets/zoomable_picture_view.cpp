/*
 * Zooms and pans a content widget by resizing and moving it inside the view; nothing is painted
 * here. The scale and the offset together fix where the picture lies: wheel, pinch, keys and drag
 * change them, and place() turns both into the content's geometry. The room to pan follows from
 * the scale and the view's size, so a change to either must clamp the offset before placing.
 */
#include "core/widgets/zoomable_picture_view.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivo {

ZoomablePictureView::ZoomablePictureView(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content) {
  setFocusPolicy(Qt::StrongFocus);
  grabGesture(Qt::PinchGesture);
  if (m_content) {
    m_content->setParent(this);
    // Wheel and drag events then land on the view itself, whose handlers do the zooming and
    // panning.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    // setParent() hides a widget, so it has to be shown again.
    m_content->show();
  }
}

// The range is widened to include 1 whatever is passed, so resetZoom() stays inside it: (2, 3)
// becomes 1 to 3.
void ZoomablePictureView::setScaleRange(double minimum, double maximum) {
  m_minimumScale = std::min(minimum, 1.0);
  m_maximumScale = std::max(maximum, 1.0);
  if (m_scale < m_minimumScale || m_scale > m_maximumScale) setScale(m_scale, rect().center());
}

QPointF ZoomablePictureView::clampedOffset(QPointF offset) const {
  // Smaller than the view, the picture has no room to move.
  const double spareX = std::max(0.0, (m_scale - 1.0) * width() / 2.0);
  // At scale 2 a view 400 high leaves 200 either way. At 0.5 the bound would be -100; max() makes
  // it 0, since clamp() needs a low end not above the high one.
  const double spareY = std::max(0.0, (m_scale - 1.0) * height() / 2.0);
  return {std::clamp(offset.x(), -spareX, spareX), std::clamp(offset.y(), -spareY, spareY)};
}

void ZoomablePictureView::place() {
  if (!m_content) return;
  const QSizeF size(width() * m_scale, height() * m_scale);
  const QPointF middle = QPointF(width() / 2.0, height() / 2.0) + m_offset;
  const QPointF topLeft = middle - QPointF(size.width() / 2.0, size.height() / 2.0);
  m_content->setGeometry(QRectF(topLeft, size).toRect());
}

void ZoomablePictureView::setScale(double scale, QPointF anchor) {
  const double next = std::clamp(scale, m_minimumScale, m_maximumScale);
  // At a limit of the range nothing moves and no signal goes out.
  if (next == m_scale) return;
  // The anchor's point of the picture stays under the anchor.
  const QPointF middle(width() / 2.0, height() / 2.0);
  const QPointF fromMiddle = anchor - middle - m_offset;
  const double ratio = next / m_scale;
  m_scale = next;
  // In a view 400 wide with no offset, zooming from 1 to 2 at x 300 gives fromMiddle 100 and an
  // offset of 300 - 200 - 200 = -100. m_scale is set first because the clamp reads it.
  m_offset = clampedOffset(anchor - middle - fromMiddle * ratio);
  place();
  emit scaleChanged(m_scale);
}

void ZoomablePictureView::zoomIn() { setScale(m_scale * kStepFactor, rect().center()); }

void ZoomablePictureView::zoomOut() { setScale(m_scale / kStepFactor, rect().center()); }

void ZoomablePictureView::resetZoom() {
  const bool changed = m_scale != 1.0;
  m_scale = 1.0;
  m_offset = {};
  place();
  if (changed) emit scaleChanged(m_scale);
}

void ZoomablePictureView::panBy(QPointF delta) {
  m_offset = clampedOffset(m_offset + delta);
  place();
}

bool ZoomablePictureView::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    auto* gestures = static_cast<QGestureEvent*>(event);
    if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
      if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        // scaleFactor() is the change since the last step, so it multiplies the current scale.
        setScale(m_scale * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
      }
      gestures->accept(pinch);
      return true;
    }
  }
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // The value is an increment: 0.1 enlarges by a tenth.
      setScale(m_scale * (1.0 + gesture->value()), gesture->position());
      return true;
    }
  }
  return QWidget::event(event);
}

void ZoomablePictureView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_offset = clampedOffset(m_offset);
  place();
}

void ZoomablePictureView::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  if (steps == 0) {
    event->ignore();
    return;
  }
  // A wheel notch is 120, so one step of 1.25; -120 gives 0.8 and 60 about 1.12.
  setScale(m_scale * std::pow(kStepFactor, steps / 120.0), event->position());
  event->accept();
}

void ZoomablePictureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_scale > 1.0) {
    m_dragFrom = event->position();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ZoomablePictureView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragFrom) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  panBy(event->position() - *m_dragFrom);
  // Moved along even when the pan was clamped, so a drag pushed past the edge answers at once when
  // it turns back.
  m_dragFrom = event->position();
}

void ZoomablePictureView::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragFrom) {
    m_dragFrom.reset();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void ZoomablePictureView::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (event->key() == Qt::Key_Plus || text == QLatin1String("+")) {
    zoomIn();
  } else if (event->key() == Qt::Key_Minus || text == QStringLiteral("−") || text == QLatin1String("-")) {
    zoomOut();
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace kivo
