/*
 * Two helper objects live as children of an area's vertical scroll bar and act on its range and
 * value signals. One gives a remembered offset back when the range grows again; the other keeps
 * one widget of the content at a set height in the view until something else scrolls. Each raises
 * a flag around its own setValue, so that its valueChanged handler can tell that change from a
 * scroll made elsewhere.
 */
#include "core/widgets/scroll_place.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace kivo {

namespace {

constexpr const char* kKeeperName = "kivoScrollPlace";
constexpr const char* kHoldName = "kivoScrollHold";

class ScrollPlaceKeeper final : public QObject {
public:
  ScrollPlaceKeeper(QScrollBar* bar, int place) : QObject(bar), m_bar(bar), m_place(place) {
    setObjectName(QString::fromLatin1(kKeeperName));
    connect(bar, &QAbstractSlider::rangeChanged, this, [this](int, int maximum) { onRange(maximum); });
    connect(bar, &QAbstractSlider::valueChanged, this, [this](int value) { onValue(value); });
  }

  void leaveEnd() {
    m_place = m_bar->value();
    m_atEnd = false;
  }

private:
  // With m_place at 800 and the range cut to 300, the bar drops to 300 while m_place stays 800. A
  // growth to 500 then brings the bar to 500, and one to 1200 brings it to 800.
  void onRange(int maximum) {
    // Qt takes the value into the shorter range next: that is no place of the reader's.
    if (m_bar->value() > maximum) {
      m_clamping = true;
      return;
    }
    // A reader at the end stays at the end (where a page keeps its actions) as it grows.
    const int wanted = m_atEnd ? maximum : std::min(m_place, maximum);
    if (m_bar->value() < wanted) {
      const QScopedValueRollback<bool> restoring(m_restoring, true);
      m_bar->setValue(wanted);
    }
  }
  void onValue(int value) {
    if (m_clamping) {
      m_clamping = false;
      return;
    }
    if (m_restoring) return;
    m_place = value;
    // Without the zero test, content too short to scroll, with value and maximum both 0, would
    // count as being at its end.
    m_atEnd = value > 0 && value == m_bar->maximum();
  }

  QScrollBar* m_bar;
  int m_place;
  bool m_atEnd = false;
  bool m_clamping = false;
  bool m_restoring = false;
};

class ScrollPartHold final : public QObject {
public:
  ScrollPartHold(QScrollArea* area, QWidget* part, int top)
      : QObject(area->verticalScrollBar()), m_area(area), m_bar(area->verticalScrollBar()), m_part(part), m_top(top) {
    setObjectName(QString::fromLatin1(kHoldName));
    part->installEventFilter(this);
    // rangeChanged comes before the bar bounds its value, so a shrinking range is answered here
    // under m_restoring and does not end the hold.
    connect(m_bar, &QAbstractSlider::rangeChanged, this, [this] { apply(); });
    connect(m_bar, &QAbstractSlider::valueChanged, this, [this] {
      // Any scroll but the hold's own is the reader's (or a focused control's) place.
      if (m_restoring) return;
      // The deletion waits for the event loop; clearing the part keeps apply() from scrolling
      // until then.
      m_part.clear();
      deleteLater();
    });
    connect(part, &QObject::destroyed, this, &QObject::deleteLater);
    apply();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_part && event->type() == QEvent::Move) apply();
    return QObject::eventFilter(watched, event);
  }

private:
  void apply() {
    if (!m_part || !m_area->widget() || !m_area->widget()->isAncestorOf(m_part)) return;
    // A part at 900 in the content with m_top 100 wants the bar at 800; when the parts above grow
    // by 50, it moves to 950 and the bar to 850.
    const int wanted = m_part->mapTo(m_area->widget(), QPoint(0, 0)).y() - m_top;
    if (m_bar->value() == std::clamp(wanted, m_bar->minimum(), m_bar->maximum())) return;
    const QScopedValueRollback<bool> restoring(m_restoring, true);
    m_bar->setValue(wanted);
  }

  QScrollArea* m_area;
  QScrollBar* m_bar;
  QPointer<QWidget> m_part;
  int m_top;
  bool m_restoring = false;
};

}  // namespace

void keepScrollPlace(QAbstractScrollArea* area) {
  if (area) keepScrollPlace(area, area->verticalScrollBar()->value());
}

void leaveScrollEnd(QAbstractScrollArea* area) {
  if (!area) return;
  if (auto* keeper = area->verticalScrollBar()->findChild<ScrollPlaceKeeper*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly)) {
    keeper->leaveEnd();
  }
}

void keepScrollPlace(QAbstractScrollArea* area, int place) {
  if (!area || area->verticalScrollBar()->findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly)) return;
  new ScrollPlaceKeeper(area->verticalScrollBar(), place);
}

void holdScrollPart(QScrollArea* area, QWidget* part, int top) {
  if (!area || !part) return;
  // Deleted at once, not later, so that the old hold's handlers are gone before the new one
  // scrolls.
  delete area->verticalScrollBar()->findChild<QObject*>(QString::fromLatin1(kHoldName), Qt::FindDirectChildrenOnly);
  new ScrollPartHold(area, part, top);
}

}  // namespace kivo
