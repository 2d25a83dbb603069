#include "features/customer/data/group_order_store.h"

namespace kivo {

GroupOrderStore& GroupOrderStore::instance() {
  static GroupOrderStore store;
  return store;
}

const std::optional<GroupOrderInfo>& GroupOrderStore::activeGroupOrder() { return instance().m_activeGroupOrder; }

const std::optional<QString>& GroupOrderStore::activeCode() { return instance().m_activeCode; }

bool GroupOrderStore::hasActiveGroupOrder() {
  const std::optional<QString>& code = activeCode();
  return code && !code->trimmed().isEmpty();
}

void GroupOrderStore::setActive(const std::optional<GroupOrderInfo>& info) {
  GroupOrderStore& store = instance();
  // Every room answer is a new record, so its listeners hear of it; no room after no room is
  // no change.
  const bool roomNews = info.has_value() || store.m_activeGroupOrder.has_value();
  store.m_activeGroupOrder = info;
  if (roomNews) emit store.activeGroupOrderChanged();
  std::optional<QString> code = info ? std::optional<QString>(info->code) : std::nullopt;
  if (code != store.m_activeCode) {
    store.m_activeCode = std::move(code);
    emit store.activeCodeChanged();
  }
}

void GroupOrderStore::clear() { setActive(std::nullopt); }

}  // namespace kivo
