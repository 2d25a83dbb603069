#include "features/dashboard/domain/seller/pos/local_pos_monthly_summary.h"

#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include <algorithm>

namespace kivo {

LocalPosMonthlySummary LocalPosMonthlySummary::fromJson(const Json& json) {
  using namespace pos_json;
  return LocalPosMonthlySummary{
      .month = text(json, "month"),
      .grossSales = decimal(json, "grossSales"),
      .salesCount = integer(json, "salesCount"),
      .lastOrderAtIso = text(json, "lastOrderAtIso"),
      .lastSyncedAtIso = strictOptionalText(json, "lastSyncedAtIso"),
  };
}

Json LocalPosMonthlySummary::toJson() const {
  Json json = Json::object();
  json["month"] = month.toStdString();
  json["grossSales"] = grossSales;
  json["salesCount"] = salesCount;
  json["lastOrderAtIso"] = lastOrderAtIso.toStdString();
  json["lastSyncedAtIso"] = pos_json::textOrNull(lastSyncedAtIso);
  return json;
}

LocalPosMonthlySummary LocalPosMonthlySummary::copyWith(const Changes& changes) const {
  LocalPosMonthlySummary copy = *this;
  if (changes.grossSales) copy.grossSales = *changes.grossSales;
  if (changes.salesCount) copy.salesCount = *changes.salesCount;
  if (changes.lastOrderAtIso) copy.lastOrderAtIso = *changes.lastOrderAtIso;
  if (changes.lastSyncedAtIso) copy.lastSyncedAtIso = *changes.lastSyncedAtIso;
  return copy;
}

const LocalPosMonthlySummary* LocalPosMonthlySummaries::find(const QString& month) const {
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == month; });
  return found == m_entries.end() ? nullptr : &found->second;
}

void LocalPosMonthlySummaries::set(const QString& month, LocalPosMonthlySummary summary) {
  for (Entry& entry : m_entries) {
    if (entry.first == month) {
      entry.second = std::move(summary);
      return;
    }
  }
  m_entries.emplace_back(month, std::move(summary));
}

LocalPosMonthlySummaries LocalPosMonthlySummaries::fromJson(const Json& json) {
  LocalPosMonthlySummaries summaries;
  if (!json.is_object()) return summaries;
  static const Json empty = Json::object();
  for (const auto& [key, value] : json.items()) {
    summaries.set(QString::fromStdString(key), LocalPosMonthlySummary::fromJson(value.is_object() ? value : empty));
  }
  return summaries;
}

Json LocalPosMonthlySummaries::toJson() const {
  Json json = Json::object();
  for (const auto& [month, summary] : m_entries) json[month.toStdString()] = summary.toJson();
  return json;
}

}  // namespace kivo
