#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"

namespace kivo {

SellerOrderAutoPrintMonitor& SellerOrderAutoPrintMonitor::instance() {
  static SellerOrderAutoPrintMonitor monitor;
  return monitor;
}

QCoro::Task<void> SellerOrderAutoPrintMonitor::tick(QWidget*) { co_return; }

void SellerOrderAutoPrintMonitor::resetSession() {}

}  // namespace kivo
