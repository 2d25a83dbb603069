#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"

#include <QWidget>

#include <vector>


namespace kivo {

// The cash desk: delivered delivery orders paid in cash whose cash the driver still holds, newest
// first; each is confirmed as remitted (which completes it) or refunded.
class PosCashDesk : public PosDeskView {
  Q_OBJECT
public:
  PosCashDesk(PosDeskActions* actions, QWidget* parent = nullptr);
  void showOrders(const std::vector<LocalPosOrder>& orders) override;

private:
  QWidget* buildCard(const LocalPosOrder& order, QWidget* parent);
};

}  // namespace kivo
