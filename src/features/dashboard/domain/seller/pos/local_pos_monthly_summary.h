#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// The point-of-sale sales of one calendar month as reported to the service for its invoice.
struct LocalPosMonthlySummary {
  QString month;  // "YYYY-MM"
  double grossSales = 0.0;
  std::int64_t salesCount = 0;
  QString lastOrderAtIso;
  std::optional<QString> lastSyncedAtIso;  // last reported to the service

  struct Changes {
    std::optional<double> grossSales;
    std::optional<std::int64_t> salesCount;
    std::optional<QString> lastOrderAtIso;
    std::optional<QString> lastSyncedAtIso;
  };
  // The given fields replaced, the others kept; the month never changes.
  LocalPosMonthlySummary copyWith(const Changes& changes) const;

  // "lastSyncedAtIso" must be a text or null: any other kind throws json::JsonReadError.
  static LocalPosMonthlySummary fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LocalPosMonthlySummary&) const = default;
};

// The month summaries by month key, in the order their keys were first stored.
class LocalPosMonthlySummaries {
public:
  using Entry = std::pair<QString, LocalPosMonthlySummary>;

  const LocalPosMonthlySummary* find(const QString& month) const;
  // Replaces the summary under `month`, or adds it at the end.
  void set(const QString& month, LocalPosMonthlySummary summary);
  const std::vector<Entry>& entries() const { return m_entries; }
  bool isEmpty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }

  // Every entry of an object keeps its key; a value that is not an object reads as an empty
  // summary. Anything but an object gives no entries.
  static LocalPosMonthlySummaries fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LocalPosMonthlySummaries&) const = default;

private:
  std::vector<Entry> m_entries;
};

}  // namespace kivo
