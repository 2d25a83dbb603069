#pragma once

#include "features/dashboard/domain/local_pos_order.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace kivo {

class PosDeskActions;

// The active-orders desk: the open orders not yet delivered, newest first, grouped by driver,
// with "Complete all" and each order's complete, edit, reprint, sections, cancel and refund.
// Whether an order is nearly done is decided each time the desk is drawn.
class PosActiveOrdersDesk : public QWidget {
  Q_OBJECT
public:
  PosActiveOrdersDesk(PosDeskActions* actions, QWidget* parent = nullptr);
  void showOrders(const std::vector<LocalPosOrder>& orders);

private:
  QWidget* buildTile(const LocalPosOrder& order, QWidget* parent);

  PosDeskActions* m_actions;
  QVBoxLayout* m_column = nullptr;
  QWidget* m_body = nullptr;
};

}  // namespace kivo
