#pragma once

#include <QWidget>

namespace kivo {

// The dashboard kinds; the delivery-office dashboard runs under `delivery`.
enum class DashboardRole { seller, delivery, admin, captain, customerService };

// The frame of a role dashboard around the page of the matched route. For now it only hosts that
// page; the navigation, top bar and pollers come with the dashboard shell itself.
class DashboardShell : public QWidget {
  Q_OBJECT

public:
  // Takes ownership of `child`.
  DashboardShell(DashboardRole role, QWidget* child, QWidget* parent = nullptr);

  DashboardRole role() const { return m_role; }
  QWidget* child() const { return m_child; }

private:
  DashboardRole m_role;
  QWidget* m_child;
};

}  // namespace kivo
