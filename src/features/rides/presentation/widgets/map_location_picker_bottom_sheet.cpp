/*
 * Shows a content widget as a modal bottom sheet: a translucent dialog covers the whole host
 * window, dims it and holds the content centred at its lower edge. An event filter on the host
 * keeps the dialog aligned as the host moves or resizes. The resulting resize and show events
 * re-place the content, and a press outside it rejects the dialog.
 */
#include "features/rides/presentation/widgets/map_location_picker_bottom_sheet.h"

#include "core/widgets/widget_theme.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kivo {

PickerBottomSheet::PickerBottomSheet(QWidget* window, QWidget* content, double heightFraction, int maxWidth,
                                     bool fixedHeight, int topMargin)
    : QDialog(window, Qt::FramelessWindowHint | Qt::Dialog),
      m_content(content),
      m_window(window),
      m_heightFraction(heightFraction),
      m_maxWidth(maxWidth),
      m_fixedHeight(fixedHeight),
      m_topMargin(topMargin) {
  setObjectName(QStringLiteral("pickerBottomSheet"));
  setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);
  if (m_content) m_content->setParent(this);
  if (window) {
    setLayoutDirection(window->layoutDirection());
    window->installEventFilter(this);
    setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
  } else {
    resize(1280, 720);
  }
}

PickerBottomSheet::~PickerBottomSheet() {
  if (m_window) m_window->removeEventFilter(this);
  // Whoever waits for the sheet hears that it ended without a result.
  if (isVisible()) done(QDialog::Rejected);
}

QRect PickerBottomSheet::contentGeometry() const {
  const int w = std::min(width(), m_maxWidth);
  int h = int(height() * m_heightFraction);
  // Without a fixed height the fraction is only a ceiling: at height 720 and fraction 0.9, a hint
  // of 150 gives min(648, max(150, 200)) = 200.
  if (!m_fixedHeight && m_content) h = std::min(h, std::max(m_content->sizeHint().height(), 200));
  h = std::min(h, height() - m_topMargin);
  return QRect((width() - w) / 2, height() - h, w, h);
}

void PickerBottomSheet::place() {
  if (m_content) m_content->setGeometry(contentGeometry());
}

void PickerBottomSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 100));
}

void PickerBottomSheet::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  place();
}

void PickerBottomSheet::showEvent(QShowEvent* event) {
  if (m_window) setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
  QDialog::showEvent(event);
  // Needed even after setGeometry, since an unchanged size sends no resize event while the
  // content's size hint may have changed.
  place();
}

void PickerBottomSheet::mousePressEvent(QMouseEvent* event) {
  // Presses the content ignores propagate up to here, so the position decides whether to close.
  if (!contentGeometry().contains(event->position().toPoint())) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

bool PickerBottomSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
  }
  // The event is only observed, so the host window still handles it.
  return QDialog::eventFilter(watched, event);
}

// The handle has no parent yet; the caller must give it one or delete it.
QFrame* newSheetDragHandle() {
  auto* handle = new QFrame;
  handle->setObjectName(QStringLiteral("dragHandle"));
  handle->setFixedSize(44, 5);
  handle->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(cssColor(withAlpha(Qt::gray, 0.45))));
  return handle;
}

}  // namespace kivo
