#pragma once

#include <QPushButton>
#include <QToolButton>

class QKeyEvent;
class QTimer;

namespace kivo {

// A navigation entry that Enter and Return press as well as Space.
class DashboardNavTile : public QPushButton {
  Q_OBJECT
public:
  using QPushButton::QPushButton;

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The rail's icon-only entry, with the same keys; its label shows as a tooltip 250 ms after the
// pointer comes to rest on it.
class DashboardRailTile : public QToolButton {
  Q_OBJECT
public:
  static constexpr int kTooltipDelayMs = 250;
  explicit DashboardRailTile(QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

private:
  QTimer* m_tooltipTimer;
};

}  // namespace kivo
