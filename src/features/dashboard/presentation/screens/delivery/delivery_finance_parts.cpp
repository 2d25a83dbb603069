/*
 * Supplies small building blocks for the delivery pages: labels, a loading ring, a failed state, a
 * rebuild queue and two custom widgets. WidthBreakpointBox sends both its construction and its
 * resize events through apply, which calls the arrange callback only when the wide state changes.
 * DeliveryRebuildQueue folds repeated schedule calls into one zero-delay timer.
 * DeliveryProgressBar keeps a clamped fraction and paints itself from it.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"

#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::delivery {

QLabel* deliveryPageText(const QString& text, QWidget* parent, KivoRole role, KivoShape shape, std::optional<KivoColor> tint) {
  auto* label = new QLabel(text, parent);
  // Plain text keeps Qt from reading markup in the string, so a name containing "<b>" appears
  // literally.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(readingStart(parent));
  setRole(label, role, tint, shape);
  return label;
}

QWidget* deliveryPageLoading(const QString& name, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 40, 0, 40);
  auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), holder);
  // The name goes on the ring, not on the returned holder, so a lookup by name finds the spinner.
  spinner->setObjectName(name);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  return holder;
}

DashboardEmptyState* deliveryFailedState(const QString& message, const QString& name, const QString& retryName,
                                         std::function<void()> retry, QWidget* parent) {
  const bool arabic = deliveryArabic(parent);
  DashboardEmptyState::Options failed;
  failed.title = deliveryLang(arabic, "Failed", "فشل");
  failed.message = message;
  failed.icon = QStringLiteral("error_outline");
  auto* button = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()),
                                 deliveryLang(arabic, "Retry", "إعادة المحاولة"));
  button->setObjectName(retryName);
  setRole(button, KivoRole::filledButton);
  QObject::connect(button, &QPushButton::clicked, button, [retry] {
    // Calling an empty std::function throws, so a missing retry makes the button do nothing.
    if (retry) retry();
  });
  failed.action = button;
  auto* state = new DashboardEmptyState(failed, parent);
  state->setObjectName(name);
  return state;
}

DeliveryRebuildQueue::DeliveryRebuildQueue(QObject* owner, std::function<void()> rebuild)
    : m_owner(owner), m_rebuild(std::move(rebuild)) {}

void DeliveryRebuildQueue::schedule() {
  if (m_queued) return;
  m_queued = true;
  QTimer::singleShot(0, m_owner, [this] {
    // Cleared before the rebuild runs, so a schedule() made during the rebuild queues another turn
    // instead of being dropped.
    m_queued = false;
    if (m_rebuild) m_rebuild();
  });
}

WidthBreakpointBox::WidthBreakpointBox(int from, std::function<void(QWidget*, bool)> arrange, QWidget* parent)
    : QWidget(parent), m_from(from), m_arrange(std::move(arrange)) {
  // The box has no real size yet, so the parent's width serves as the first guess and the next
  // resize corrects it. The callback therefore runs before the caller holds the box pointer.
  apply(parent && parent->width() >= from);
}

void WidthBreakpointBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  apply(event->size().width() >= m_from);
}

void WidthBreakpointBox::apply(bool wide) {
  // m_wide starts as false, so m_arranged is what lets a first narrow arrangement through. With a
  // breakpoint of 600, going from 610 to 700 does nothing, while going to 599 rearranges.
  if (m_arranged && wide == m_wide) return;
  m_arranged = true;
  m_wide = wide;
  // A widget refuses a second layout while it has one, so the old one goes first. Deleting a
  // layout leaves the child widgets alive for the new one.
  delete layout();
  if (m_arrange) m_arrange(this, wide);
}

DeliveryProgressBar::DeliveryProgressBar(double fraction, const QColor& colour, int height, QWidget* parent)
    : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0)), m_colour(colour) {
  setFixedHeight(height);
  setMinimumWidth(40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DeliveryProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF track(rect());
  const double radius = track.height() / 2;
  painter.setBrush(withAlpha(m_colour, 0.16));
  painter.drawRoundedRect(track, radius, radius);
  if (m_fraction <= 0) return;
  QRectF fill = track;
  fill.setWidth(track.width() * m_fraction);
  // Right-to-left bars fill from the right edge: at 0.25 of a 200 pixel track, the 50 pixel fill
  // covers 150 to 200.
  if (layoutDirection() == Qt::RightToLeft) fill.moveRight(track.right());
  painter.setBrush(m_colour);
  painter.drawRoundedRect(fill, radius, radius);
}

}  // namespace kivo::delivery
