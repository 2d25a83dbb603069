#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace kivo {

// The automatic printing of new online seller orders, one for the whole application. The
// dashboard shell gives it a pass every 20 s while a seller dashboard is open and starts its
// session afresh when another kind of dashboard takes over. The printing itself arrives with the
// order receipts; until then a pass prints nothing.
class SellerOrderAutoPrintMonitor {
public:
  static SellerOrderAutoPrintMonitor& instance();

  // One pass over the newest orders, for the dashboard `context` lies in.
  QCoro::Task<void> tick(QWidget* context);
  // Forgets what the session saw, so the next pass is a first pass again.
  void resetSession();

private:
  SellerOrderAutoPrintMonitor() = default;
};

}  // namespace kivo
