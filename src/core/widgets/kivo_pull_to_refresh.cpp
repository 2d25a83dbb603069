/*
 * Turns a left-button drag from the top of a scroll area, or F5, into one awaited run of the
 * caller's coroutine. The viewport's mouse events pass through eventFilter(), which tracks the
 * drag and calls refresh(). That refuses a second run and hands over to run(), which keeps
 * m_refreshing set and the badge visible until the action ends. Mouse events are only watched, so
 * the list still receives them.
 */
#include "core/widgets/kivo_pull_to_refresh.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QAbstractScrollArea>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace kivo {

namespace {
constexpr int kBadgeSize = 40;
}

KivoPullToRefresh::KivoPullToRefresh(QAbstractScrollArea* list, RefreshAction refresh, double strokeWidth,
                                     QWidget* parent)
    : QWidget(parent), m_list(list), m_action(std::move(refresh)) {
  setObjectName(QStringLiteral("pullToRefresh"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);
  // Mouse events over a scroll area's contents go to its viewport, so the drag is watched there.
  m_list->viewport()->installEventFilter(this);
  m_list->installEventFilter(this);

  m_badge = new QWidget(this);
  m_badge->setObjectName(QStringLiteral("pullToRefreshIndicator"));
  m_badge->setFixedSize(kBadgeSize, kBadgeSize);
  setRole(m_badge, KivoRole::softBox, KivoColor::card(), KivoShape{.radius = kBadgeSize / 2});
  auto* shadow = new QGraphicsDropShadowEffect(m_badge);
  shadow->setBlurRadius(10);
  shadow->setOffset(0, 2);
  shadow->setColor(withAlpha(Qt::black, 0.25));
  m_badge->setGraphicsEffect(shadow);
  auto* badgeLayout = new QVBoxLayout(m_badge);
  badgeLayout->setContentsMargins(8, 8, 8, 8);
  m_indicator = new KivoSpinner(24, strokeWidth, KivoColor::primary(), m_badge);
  badgeLayout->addWidget(m_indicator);
  m_badge->hide();

  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 counts only while the focus is in this widget or a descendant, so two wrapped lists in one
  // window do not compete for the key.
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(shortcut, &QShortcut::activated, this, &KivoPullToRefresh::refresh);
}

// A list too short to scroll has its value at the minimum, so it counts as being at the top.
bool KivoPullToRefresh::atTop() const {
  const QScrollBar* bar = m_list->verticalScrollBar();
  return !bar || bar->value() <= bar->minimum();
}

// The badge lies outside the layout, so it is centred by hand at every resize: a width of 400 puts
// it at x = 180.
void KivoPullToRefresh::placeIndicator() {
  m_badge->move((width() - kBadgeSize) / 2, 12);
  m_badge->raise();
}

void KivoPullToRefresh::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeIndicator();
}

void KivoPullToRefresh::refresh() {
  if (m_refreshing || !m_action) return;
  run();
}

QCoro::Task<void> KivoPullToRefresh::run() {
  // The widget may be deleted while the action is suspended; after the await no member may be
  // touched until this pointer has been checked.
  QPointer<KivoPullToRefresh> self(this);
  m_refreshing = true;
  placeIndicator();
  m_badge->show();
  emit refreshStarted();
  try {
    co_await m_action();
  } catch (...) {
    // The screen shows its own failure.
  }
  if (!self) co_return;
  m_refreshing = false;
  m_badge->hide();
  emit refreshFinished();
}

bool KivoPullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Whether the list is at its top is decided at the press alone: a drag that scrolls up to
        // the top later starts nothing.
        m_dragging = mouse->button() == Qt::LeftButton && atTop();
        m_dragStartY = int(mouse->position().y());
        break;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragging && int(mouse->position().y()) - m_dragStartY >= kPullDistance) {
          // Ends the drag, so one press starts at most one refresh. A press at y = 100 gets here
          // at y = 164.
          m_dragging = false;
          refresh();
        }
        break;
      }
      case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kivo
