#include "core/widgets/kivo_own_repaint.h"

#include "core/theme/kivo_style.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace kivo {

KivoOwnRepaint::KivoOwnRepaint(QWidget* widget) : QObject(widget), m_widget(widget) {
  widget->installEventFilter(this);
  // The theme's colours change what lies behind, whether or not the widget is painted again.
  onThemeChange(this, [this] { forget(); });
}

void KivoOwnRepaint::update() {
  if (!m_widget->isVisible()) return;
  if (!m_backdrop.isNull() && m_backdrop.deviceIndependentSize().toSize() == m_widget->size()) {
    // Opaque for this paint only: Qt then draws the widget without what lies under it.
    m_own = true;
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
  m_widget->update();
}

void KivoOwnRepaint::paintBackdrop(QPainter& painter, const QPaintEvent* event) {
  if (m_own) {
    m_own = false;
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (!m_backdrop.isNull()) {
      painter.drawImage(QPointF(0, 0), m_backdrop);
      return;
    }
  }
  // Painted as usual: what is on the window's picture under the widget now is what lies behind
  // it. Only a paint of the whole widget, wholly shown, straight into the window's picture shows
  // all of it (a grab or a fade draws into a picture of its own).
  forget();
  QPaintEngine* engine = painter.paintEngine();
  QBackingStore* store = m_widget->window()->backingStore();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || !store || device != store->paintDevice() || device->devType() != QInternal::Image) return;
  if (!event->region().contains(m_widget->rect()) || m_widget->visibleRegion() != QRegion(m_widget->rect())) return;
  const QTransform toDevice = painter.deviceTransform();
  if (toDevice.type() > QTransform::TxScale) return;
  const auto* picture = static_cast<const QImage*>(device);
  const QRect pixels = toDevice.mapRect(QRectF(m_widget->rect())).toAlignedRect();
  if (!picture->rect().contains(pixels)) return;
  m_backdrop = picture->copy(pixels);
  m_backdrop.setDevicePixelRatio(double(pixels.width()) / std::max(1, m_widget->width()));
}

bool KivoOwnRepaint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_widget) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ParentChange:
      case QEvent::PaletteChange:
      case QEvent::StyleChange:
      case QEvent::LayoutDirectionChange:
        forget();
        break;
      default:
        break;
    }
  }
  return false;
}

void KivoOwnRepaint::forget() {
  m_backdrop = QImage();
  if (m_own) {
    m_own = false;
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
  }
}

}  // namespace kivo
