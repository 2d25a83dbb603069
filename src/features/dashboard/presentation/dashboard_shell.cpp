#include "features/dashboard/presentation/dashboard_shell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kivo {

DashboardShell::DashboardShell(DashboardRole role, QWidget* child, std::function<QWidget*()> notificationsButton,
                               QWidget* parent)
    : QWidget(parent), m_role(role), m_child(child) {
  setObjectName(QStringLiteral("dashboardShell"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (QWidget* bell = notificationsButton ? notificationsButton() : nullptr) {
    m_topRow = new QWidget;
    m_topRow->setObjectName(QStringLiteral("dashboardTopRow"));
    auto* row = new QHBoxLayout(m_topRow);
    row->setContentsMargins(12, 6, 12, 6);
    row->addStretch(1);
    row->addWidget(bell);
    layout->addWidget(m_topRow);
  }
  if (m_child) layout->addWidget(m_child, 1);
}

}  // namespace kivo
