#pragma once

#include <QPushButton>
#include <QToolButton>

class QKeyEvent;

namespace kivo {

// A navigation entry that Enter and Return press as well as Space.
class DashboardNavTile : public QPushButton {
  Q_OBJECT
public:
  using QPushButton::QPushButton;

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The rail's icon-only entry, with the same keys.
class DashboardRailTile : public QToolButton {
  Q_OBJECT
public:
  using QToolButton::QToolButton;

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kivo
