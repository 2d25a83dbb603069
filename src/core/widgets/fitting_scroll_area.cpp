/*
 * Derives the preferred size from the content plus the frame on both sides. With no content set,
 * the base class answers.
 */
#include "core/widgets/fitting_scroll_area.h"

#include <QEvent>

namespace kivo {

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize FittingScrollArea::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  return QSize(QScrollArea::sizeHint().width(), widget()->sizeHint().height() + 2 * frameWidth());
}

bool FittingScrollArea::hasHeightForWidth() const { return widget() != nullptr; }

int FittingScrollArea::heightForWidth(int width) const {
  if (!widget()) return QScrollArea::heightForWidth(width);
  // Content is measured inside the frame: a frame of 1 would leave 298 of 300, and the same 2 are
  // added to the height.
  const int inner = width - 2 * frameWidth();
  const int content = widget()->hasHeightForWidth() ? widget()->heightForWidth(inner) : widget()->sizeHint().height();
  return content + 2 * frameWidth();
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // QScrollArea filters its widget's events itself, so nothing is installed here.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace kivo
