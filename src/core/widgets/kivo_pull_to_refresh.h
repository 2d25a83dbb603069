#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace kivo {

class KivoSpinner;

// Pull-to-refresh for a scrolling list on the desktop: dragging the list down while it already
// shows its top starts the refresh, and so does F5 anywhere inside it. The wheel only scrolls: a
// reader turning it back up past the top is reading, not asking for a reload. A round indicator
// at the top spins until the refresh has ended; a pull while it runs does nothing. The refresh's
// own failures are the screen's to report (they are swallowed here).
class KivoPullToRefresh : public QWidget {
  Q_OBJECT

public:
  using RefreshAction = std::function<QCoro::Task<void>()>;

  // How far down from the top a drag has to go, in pixels.
  static constexpr int kPullDistance = 64;

  // Wraps `list` (owned afterwards); the list keeps scrolling as before.
  KivoPullToRefresh(QAbstractScrollArea* list, RefreshAction refresh, double strokeWidth = 2.5,
                    QWidget* parent = nullptr);

  QAbstractScrollArea* list() const { return m_list; }
  bool isRefreshing() const { return m_refreshing; }
  // Starts the refresh as a pull would.
  void refresh();

signals:
  void refreshStarted();
  void refreshFinished();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool atTop() const;
  void placeIndicator();
  QCoro::Task<void> run();

  QAbstractScrollArea* m_list;
  RefreshAction m_action;
  KivoSpinner* m_indicator;
  QWidget* m_badge;
  bool m_refreshing = false;
  bool m_dragging = false;
  int m_dragStartY = 0;
};

}  // namespace kivo
