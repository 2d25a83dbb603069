#include "features/dashboard/presentation/dashboard_shell.h"

#include <QVBoxLayout>

namespace kivo {

DashboardShell::DashboardShell(DashboardRole role, QWidget* child, QWidget* parent)
    : QWidget(parent), m_role(role), m_child(child) {
  setObjectName(QStringLiteral("dashboardShell"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (m_child) layout->addWidget(m_child);
}

}  // namespace kivo
