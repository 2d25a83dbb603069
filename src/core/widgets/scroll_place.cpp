#include "core/widgets/scroll_place.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace kivo {

namespace {

constexpr const char* kKeeperName = "kivoScrollPlace";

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
    m_atEnd = value > 0 && value == m_bar->maximum();
  }

  QScrollBar* m_bar;
  int m_place;
  bool m_atEnd = false;
  bool m_clamping = false;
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

}  // namespace kivo
