#pragma once

#include "features/customer/domain/group_order_info.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

// The active group-order room, so that add-to-cart goes into the room. Process-wide.
class GroupOrderStore : public QObject {
  Q_OBJECT
public:
  static GroupOrderStore& instance();

  static const std::optional<GroupOrderInfo>& activeGroupOrder();
  static const std::optional<QString>& activeCode();
  // A room code that is not blank after trimming is held.
  static bool hasActiveGroupOrder();

  // Publishes the room, then its code (none without a room): activeGroupOrderChanged() is told
  // before activeCode changes. A room is news whenever one is given; the code only when it
  // differs.
  static void setActive(const std::optional<GroupOrderInfo>& info);
  static void clear();

signals:
  void activeGroupOrderChanged();
  void activeCodeChanged();

private:
  GroupOrderStore() = default;

  std::optional<GroupOrderInfo> m_activeGroupOrder;
  std::optional<QString> m_activeCode;
};

}  // namespace kivo
