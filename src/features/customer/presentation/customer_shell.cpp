#include "features/customer/presentation/customer_shell.h"

#include <QVBoxLayout>

namespace kivo {

CustomerShell::CustomerShell(StatefulNavigationShell* navigationShell, QWidget* child, QWidget* parent)
    : QWidget(parent), m_navigationShell(navigationShell), m_child(child) {
  setObjectName(QStringLiteral("customerShell"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (m_child) layout->addWidget(m_child);
}

}  // namespace kivo
