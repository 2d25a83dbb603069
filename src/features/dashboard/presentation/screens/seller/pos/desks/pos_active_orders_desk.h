#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"

#include <QWidget>

#include <vector>


namespace kivo {

// The active-orders desk: the open orders not yet delivered, newest first, grouped by driver,
// with "Complete all" and each order's complete, edit, reprint, sections, cancel and refund.
// Whether an order is nearly done is decided each time the desk is drawn.
class PosActiveOrdersDesk : public PosDeskView {
  Q_OBJECT
public:
  PosActiveOrdersDesk(PosDeskActions* actions, QWidget* parent = nullptr);
  void showOrders(const std::vector<LocalPosOrder>& orders) override;

private:
  QWidget* buildTile(const LocalPosOrder& order, QWidget* parent);
};

}  // namespace kivo
