#pragma once

#include "features/dashboard/domain/local_pos_order.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace kivo {

class PosDeskActions;

// The cash desk: delivered delivery orders paid in cash whose cash the driver still holds, newest
// first; each is confirmed as remitted (which completes it) or refunded.
class PosCashDesk : public QWidget {
  Q_OBJECT
public:
  PosCashDesk(PosDeskActions* actions, QWidget* parent = nullptr);
  void showOrders(const std::vector<LocalPosOrder>& orders);

private:
  QWidget* buildCard(const LocalPosOrder& order, QWidget* parent);

  PosDeskActions* m_actions;
  QVBoxLayout* m_column = nullptr;
  QWidget* m_body = nullptr;
};

}  // namespace kivo
