/*
 * Lays a frameless modal dialog exactly over its window, paints the backdrop across it and puts
 * the content at the bottom centre. contentGeometry() decides where the content goes, and presses
 * are judged against the same rectangle. Resizes, layout requests from the content and drags of
 * the handle all end in place(), which applies it. present() wraps the content in a rounded
 * surface, opens the sheet and waits for its outcome.
 */
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/dialog_outcome.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"

#include <QCoro/QCoroSignal>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

KivoBottomSheet::KivoBottomSheet(QWidget* context, QWidget* content, double heightFraction, int maxWidth,
                                     bool fixedHeight, int topMargin)
    : QDialog(context ? context->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      m_content(content),
      m_window(context ? context->window() : nullptr),
      m_backdrop(new ModalBackdrop(this, m_window)),
      m_heightFraction(heightFraction),
      m_maxWidth(maxWidth),
      m_fixedHeight(fixedHeight),
      m_topMargin(topMargin) {
  setObjectName(QStringLiteral("kivoBottomSheet"));
  setModal(true);
  // A window of its own, it is no part of the area it opens from unless told so.
  if (const QString family = textFamilyOf(context); !family.isEmpty()) setTextFamily(this, family);
  if (m_content) {
    m_content->setParent(this);
    // Content that changes its size (a list arriving after a spinner) is placed again.
    m_content->installEventFilter(this);
  }
  onThemeChange(this, [this] {
    // A hidden sheet needs no new picture here, as showEvent() takes one.
    if (isVisible()) m_backdrop->retake();
    update();
  });
  if (QWidget* window = m_window) {
    setLayoutDirection(window->layoutDirection());
    // The sheet is a separate window, so it has to watch the one below to stay over it; see
    // eventFilter().
    window->installEventFilter(this);
    setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
  } else {
    resize(1280, 720);
  }
}

KivoBottomSheet::~KivoBottomSheet() {
  if (m_window) m_window->removeEventFilter(this);
  // Whoever waits for the sheet hears that it ended without a result.
  if (isVisible()) done(QDialog::Rejected);
}

// In a 1280 x 720 window with a fraction of 0.85 and a width limit of 760, the cap is 612; content
// that needs 300 gets 760 x 300 at (260, 420).
QRect KivoBottomSheet::contentGeometry() const {
  const int w = std::min(width(), m_maxWidth);
  int h = int(height() * m_heightFraction);
  if (!m_fixedHeight && m_content) {
    // What the content needs at the sheet's width: wrapped texts take more lines than their hint.
    const int needed = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    // Short content still gets 200, but the cap wins over that minimum: content needing 80 gets
    // 200 under a cap of 612 and 150 under a cap of 150.
    h = std::min(h, std::max(needed, 200));
  }
  // The top margin limits a fixed height too: at a fraction of 1.0, a margin of 40 leaves 680 of
  // 720.
  h = std::min(h, height() - m_topMargin);
  return QRect((width() - w) / 2, height() - h, w, h);
}

void KivoBottomSheet::place() {
  if (m_content) m_content->setGeometry(contentGeometry());
}

void KivoBottomSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintModalBackdrop(painter, rect(), m_backdrop->picture(), this);
}

void KivoBottomSheet::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  place();
}

void KivoBottomSheet::showEvent(QShowEvent* event) {
  if (m_window) setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
  m_backdrop->retake();
  QDialog::showEvent(event);
  // Showing the sheet at an unchanged size need not bring a resize event, so the content is placed
  // here as well.
  place();
}

void KivoBottomSheet::mousePressEvent(QMouseEvent* event) {
  // A press on the content also arrives here when no child accepts it, so the position has to tell
  // it from one on the backdrop.
  const QPoint at = event->position().toPoint();
  const QRect content = contentGeometry();
  if (!content.contains(at)) {
    reject();
    return;
  }
  // The strip of the handle, at the top of the sheet, drags it.
  if (m_dragRange && event->button() == Qt::LeftButton && at.y() < content.top() + 24) {
    m_dragging = true;
    return;
  }
  QDialog::mousePressEvent(event);
}

void KivoBottomSheet::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging && m_dragRange && height() > 0) {
    // The pointer's distance from the bottom becomes the new fraction: at y 180 of 720 it is 540 /
    // 720 = 0.75, which a range of 0.4 to 0.6 limits to 0.6. The range must be given lower share
    // first, as std::clamp requires. Unless the height is fixed, the fraction remains only a cap,
    // so short content does not grow with the drag.
    const double share = double(height() - event->position().y()) / height();
    m_heightFraction = std::clamp(share, m_dragRange->first, m_dragRange->second);
    place();
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void KivoBottomSheet::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragging) {
    m_dragging = false;
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

bool KivoBottomSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_content && event->type() == QEvent::LayoutRequest) place();
  if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
    // A move leaves the picture's size right; only a resize calls for a new one.
    if (event->type() == QEvent::Resize && isVisible()) m_backdrop->retake();
  }
  return QDialog::eventFilter(watched, event);
}

QCoro::Task<int> KivoBottomSheet::present(QWidget* context, QWidget* content, KivoBottomSheetOptions options) {
  auto* surface = new KivoBottomSheetSurface(content, options.dragHandle);
  QPointer<KivoBottomSheet> sheet =
      new KivoBottomSheet(context, surface, options.heightFraction, options.maxWidth, options.fixedHeight);
  // Without a handle the range stays unset, so a press at the top of the sheet starts no drag.
  if (options.dragHandle) sheet->setDragRange(options.dragRange);
  // Deleted here rather than on close: a sheet deleted on close would be gone before the queued
  // resumption of this wait reaches it.
  auto finished = dialogOutcome(sheet.data());
  sheet->open();
  const int result = co_await std::move(finished);
  // The sheet is a child of the context's window and can be destroyed with it during the wait; the
  // QPointer is then null and there is nothing left to delete.
  if (sheet) sheet->deleteLater();
  co_return result;
}

KivoBottomSheet* KivoBottomSheet::of(const QWidget* content) {
  // The climb starts at the parent and passes whatever lies between, such as the surface present()
  // adds. It finds nothing until the content has been placed in a sheet.
  for (QWidget* w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* sheet = qobject_cast<KivoBottomSheet*>(w)) return sheet;
  }
  return nullptr;
}

KivoBottomSheetSurface::KivoBottomSheetSurface(QWidget* content, bool dragHandle, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bottomSheetSurface"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, dragHandle ? 10 : 0, 0, 0);
  layout->setSpacing(6);
  if (dragHandle) layout->addWidget(newSheetDragHandle(), 0, Qt::AlignHCenter);
  // The stretch gives the content all the height the handle leaves.
  if (content) layout->addWidget(content, 1);
}

void KivoBottomSheetSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const double radius = kCornerRadius;
  QPainterPath path;
  path.moveTo(r.left(), r.bottom() + 1);
  path.lineTo(r.left(), r.top() + radius);
  // Angles count counter-clockwise from three o'clock, so 180 by -90 turns from the left edge to
  // the top, and 90 by -90 below turns from the top to the right edge.
  path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
  path.lineTo(r.right() - radius, r.top());
  path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
  path.lineTo(r.right() + 1, r.bottom() + 1);
  path.closeSubpath();
  painter.fillPath(path, themeFor(this).cardColor);
}

QFrame* newSheetDragHandle() {
  auto* handle = new QFrame;
  handle->setObjectName(QStringLiteral("dragHandle"));
  handle->setFixedSize(44, 5);
  setRole(handle, KivoRole::divider, KivoColor::fixed(Qt::gray).at(0.45), KivoShape{.radius = 2});
  return handle;
}

}  // namespace kivo
