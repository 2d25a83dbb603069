#pragma once

#include "features/dashboard/presentation/screens/admin/admin_routes.h"
#include "features/dashboard/presentation/screens/admin/admin_shared.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace kivo {

// The administration's rides console: live rides, captains, invoices and pricing in tabs. The
// orders board embeds it fixed to its live rides. Until the console's lists land it shows a
// panel naming the tab it was opened on.
class AdminRidesScreen : public QWidget {
  Q_OBJECT
public:
  // The tab opened first; `embedded` without its own page header; `fixedTab` shown alone, without
  // the tab bar; the captains' status filter to open with.
  using Arguments = AdminRidesRouteArguments;

  explicit AdminRidesScreen(Arguments arguments, AdminScreenDeps deps = {}, QWidget* parent = nullptr);

  const Arguments& arguments() const { return m_arguments; }
  // The tab the console shows: the fixed one when given, else the initial one.
  int shownTab() const { return m_arguments.fixedTab.value_or(m_arguments.initialTab); }

private:
  Arguments m_arguments;
  AdminScreenDeps m_deps;
};

}  // namespace kivo
