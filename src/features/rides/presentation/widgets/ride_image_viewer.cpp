/*
 * Shows one picture in a black child widget laid over the whole window. The constructor creates
 * the image, connects its progress and result signals to the ring and the failure mark, puts the
 * image in the zoom view and shows the viewer. An event filter on the window keeps both the same
 * size. The close button, Escape and the system back all end in close(), which removes the filter
 * and deletes the viewer later.
 */
#include "features/rides/presentation/widgets/ride_image_viewer.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/picture_viewer_bar.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/zoomable_picture_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

// Returns nullptr and opens nothing when context is null or the address is blank after trimming,
// so callers must check the result. The window becomes the parent and destroys the viewer with
// itself.
RideImageViewer* RideImageViewer::open(QWidget* context, const QString& address, const QString& title, Failure failure) {
  QWidget* window = context ? context->window() : nullptr;
  if (!window || address.trimmed().isEmpty()) return nullptr;
  return new RideImageViewer(address.trimmed(), title, window, failure);
}

RideImageViewer::RideImageViewer(const QString& address, const QString& title, QWidget* window, Failure failure) : QWidget(window) {
  setObjectName(QStringLiteral("rideImageViewer"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const PictureViewerBar top = makePictureViewerBar(this, QStringLiteral("close"), QStringLiteral("rideImageViewerClose"));
  QWidget* bar = top.bar;
  QHBoxLayout* barRow = top.row;
  connect(top.button, &QToolButton::clicked, this, &RideImageViewer::close);
  auto* heading = new QLabel(title, bar);
  heading->setObjectName(QStringLiteral("rideImageViewerTitle"));
  setLook(heading, {.role = KivoRole::tintedBox,
                    .tint = KivoColor::fixed(Qt::black),
                    .ink = KivoColor::fixed(Qt::white),
                    .shape = {.radius = 0, .weight = 700, .pixelSize = 16}});
  barRow->addWidget(heading, 1);
  column->addWidget(bar);

  // What shows while the picture loads, and in its place when it fails.
  auto* placeholder = new QWidget;
  auto* placeholderLayout = new QVBoxLayout(placeholder);
  placeholderLayout->setAlignment(Qt::AlignCenter);
  m_ring = new KivoSpinner(40, 3, QColor(Qt::white), placeholder);
  m_ring->setObjectName(QStringLiteral("rideImageViewerRing"));
  placeholderLayout->addWidget(m_ring, 0, Qt::AlignCenter);
  // Either widget ends up in m_failure, so the loadFinished handler shows it without knowing which
  // kind was asked for.
  if (failure == Failure::brokenImage) {
    m_failure = new KivoIconLabel(QStringLiteral("broken_image"), 64, KivoColor::fixed(QColor(255, 255, 255, 138)), placeholder);
  } else {
    auto* text = new QLabel(QStringLiteral("تعذر تحميل الصورة"), placeholder);
    setRole(text, KivoRole::fixedText, KivoColor::fixed(QColor(0xBD, 0xBD, 0xBD)), {.pixelSize = 15});
    m_failure = text;
  }
  m_failure->setObjectName(QStringLiteral("rideImageViewerFailure"));
  m_failure->hide();
  placeholderLayout->addWidget(m_failure, 0, Qt::AlignCenter);

  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::contain;
  options.cacheWidth = 0;  // full resolution
  m_image = new KivoNetworkImage(address, placeholder, options);
  m_image->setObjectName(QStringLiteral("rideImageViewerImage"));
  // With a known size the ring gets a fraction: 300 of 1200 bytes gives 0.25. A total of zero or
  // less gives no value, which also avoids dividing by zero.
  connect(m_image, &KivoNetworkImage::downloadProgress, this, [this](qint64 received, qint64 total) {
    m_ring->setProgress(total > 0 ? std::optional<double>(double(received) / double(total)) : std::nullopt);
  });
  connect(m_image, &KivoNetworkImage::loadFinished, this, [this](bool ok) {
    m_ring->setVisible(false);
    m_failure->setVisible(!ok);
  });
  m_zoom = new ZoomablePictureView(m_image, this);
  m_zoom->setObjectName(QStringLiteral("rideImageViewerZoom"));
  m_zoom->setScaleRange(kMinimumScale, kMaximumScale);
  column->addWidget(m_zoom, 1);

  // No layout manages the viewer inside the window, so it takes the window's size here and again
  // in eventFilter(). A child added to a visible window stays hidden until show(), and raise()
  // puts it above its siblings.
  setGeometry(window->rect());
  window->installEventFilter(this);
  show();
  raise();
  setFocus();
}

bool RideImageViewer::handleSystemBack() {
  close();
  return true;
}

// Deletion is deferred because this runs inside the viewer's own key handler or its button's
// clicked signal, where deleting at once would destroy objects still in use.
void RideImageViewer::close() {
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  deleteLater();
}

bool RideImageViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void RideImageViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || isSystemBackEvent(event)) {
    close();
    return;
  }
  // The text test catches the typographic minus sign, a different character from the hyphen behind
  // Key_Minus.
  if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus || event->text() == QStringLiteral("−")) {
    QCoreApplication::sendEvent(m_zoom, event);
    return;
  }
  QWidget::keyPressEvent(event);
}

void RideImageViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

}  // namespace kivo
