#pragma once

#include "features/dashboard/presentation/screens/admin/home/admin_home_screen.h"

namespace kivo {

// The administration reports at "/admin/reports": the reporting block of the dashboard figures
// (orders by status, payments by state, three risk signals) with quick links to the orders,
// finance, delivery and products pages. Two rows of two cards from 820 px, else one column.
class AdminReportsScreen : public admin::AdminDashboardFiguresScreen {
  Q_OBJECT
public:
  static constexpr int kTwoColumnsFrom = 820;

  explicit AdminReportsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

protected:
  QString pageTitle() const override;
  QString pageSubtitle() const override;
  QWidget* buildFigures(QWidget* parent, const AdminDashboardStats& stats) override;
};

}  // namespace kivo
