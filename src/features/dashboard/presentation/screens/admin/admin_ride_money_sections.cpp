// The rides console's money sections: captain invoices and payouts, and ride pricing and service
// settings. They read the console's invoices, payouts and settings (loaded by its full load);
// until their pages land each shows a panel naming what it holds.

#include "features/dashboard/presentation/screens/admin/admin_rides_sections.h"

#include "core/widgets/dashboard_empty_state.h"
#include "features/dashboard/presentation/screens/admin/admin_rides_screen.h"

#include <QVBoxLayout>

namespace kivo::admin {

namespace {

QWidget* rideMoneyPanel(const QString& name, const QString& icon, const QString& title, const QString& message, QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(name);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 24, 0, 0);
  DashboardEmptyState::Options options;
  options.title = title;
  options.message = message;
  options.icon = icon;
  column->addWidget(new DashboardEmptyState(options, holder));
  column->addStretch(1);
  return holder;
}

}  // namespace

QWidget* buildAdminRideInvoicesSection(AdminRidesScreen* screen, QWidget* parent) {
  const bool ar = screen->arabic();
  return rideMoneyPanel(QStringLiteral("adminRideInvoicesSection"), QStringLiteral("receipt_long"),
                        ar ? QStringLiteral("فواتير وتسويات") : QStringLiteral("Invoices & Billing"),
                        ar ? QStringLiteral("فواتير الكباتن الأسبوعية وطلبات صرف الأرباح تظهر هنا.")
                           : QStringLiteral("The captains' weekly invoices and payout requests show here."),
                        parent);
}

QWidget* buildAdminRideSettingsSection(AdminRidesScreen* screen, QWidget* parent) {
  const bool ar = screen->arabic();
  return rideMoneyPanel(QStringLiteral("adminRideSettingsSection"), QStringLiteral("tune"),
                        ar ? QStringLiteral("التسعير والإعدادات") : QStringLiteral("Pricing & Settings"),
                        ar ? QStringLiteral("تعريفة المشاوير وحالة الخدمة تظهر هنا.")
                           : QStringLiteral("The ride tariff and the service switch show here."),
                        parent);
}

}  // namespace kivo::admin
