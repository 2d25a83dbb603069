/*
 * Converts cashier history entries to and from JSON and keeps the history within its limit.
 * Reading is lenient for most members but strict for the order id and customer members, whose
 * errors pass through to the caller. Writing puts out every member, with null for an unset
 * optional.
 */
#include "features/dashboard/domain/seller/pos/local_pos_history_entry.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

namespace kivo {

LocalPosHistoryEntry LocalPosHistoryEntry::fromJson(const Json& json) {
  using namespace pos_json;
  LocalPosHistoryEntry entry;
  entry.id = text(json, "id");
  entry.createdAtIso = text(json, "createdAtIso");
  entry.type = text(json, "type");
  entry.title = text(json, "title");
  entry.details = text(json, "details");
  // A missing member leaves the amount unset, which toJson writes as null, so it stays distinct
  // from an amount of 0.
  if (const Json* amount = json::find(json, "amount")) entry.amount = asDouble(*amount);
  entry.itemCount = integer(json, "itemCount");
  entry.orderId = strictOptionalText(json, "orderId");
  entry.customerName = strictOptionalText(json, "customerName");
  entry.customerPhone = strictOptionalText(json, "customerPhone");
  return entry;
}

Json LocalPosHistoryEntry::toJson() const {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["createdAtIso"] = createdAtIso.toStdString();
  json["type"] = type.toStdString();
  json["title"] = title.toStdString();
  json["details"] = details.toStdString();
  json["amount"] = amount ? Json(*amount) : Json();
  json["itemCount"] = itemCount;
  json["orderId"] = pos_json::textOrNull(orderId);
  json["customerName"] = pos_json::textOrNull(customerName);
  json["customerPhone"] = pos_json::textOrNull(customerPhone);
  return json;
}

std::vector<LocalPosHistoryEntry> prependLocalPosHistory(std::vector<LocalPosHistoryEntry> entries,
                                                         const std::vector<LocalPosHistoryEntry>& previous) {
  // New entries have priority: with 3 new and 400 previous, the first 397 previous ones follow and
  // the last 3, the oldest, drop out. More than 400 new ones lose their own tail and leave no room
  // for previous ones.
  if (entries.size() > kLocalPosHistoryLimit) entries.resize(kLocalPosHistoryLimit);
  for (const LocalPosHistoryEntry& entry : previous) {
    if (entries.size() >= kLocalPosHistoryLimit) break;
    entries.push_back(entry);
  }
  return entries;
}

QString localPosHistoryTypeText(LocalPosHistoryType type) {
  // Every value but cancelled reads as "refunded", so a third enumerator would need its own case
  // here.
  return type == LocalPosHistoryType::cancelled ? QStringLiteral("cancelled") : QStringLiteral("refunded");
}

QString localPosHistoryTypeName(LocalPosHistoryType type) {
  return QStringLiteral("LocalPosHistoryType.") + localPosHistoryTypeText(type);
}

}  // namespace kivo
