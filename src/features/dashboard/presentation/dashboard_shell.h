#pragma once

#include <QWidget>

#include <functional>

namespace kivo {

// The dashboard kinds; the delivery-office dashboard runs under `delivery`.
enum class DashboardRole { seller, delivery, admin, captain, customerService };

// The frame of a role dashboard around the page of the matched route. For now it hosts that page
// under a plain top row with the notifications bell; the navigation, top bar and pollers come with
// the dashboard shell itself.
class DashboardShell : public QWidget {
  Q_OBJECT

public:
  // Takes ownership of `child`. `notificationsButton` builds the bell of the top row (none: no row).
  DashboardShell(DashboardRole role, QWidget* child, std::function<QWidget*()> notificationsButton = {},
                 QWidget* parent = nullptr);

  DashboardRole role() const { return m_role; }
  QWidget* child() const { return m_child; }
  QWidget* topRow() const { return m_topRow; }

private:
  DashboardRole m_role;
  QWidget* m_child;
  QWidget* m_topRow = nullptr;
};

}  // namespace kivo
