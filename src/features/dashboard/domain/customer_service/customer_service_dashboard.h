#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One figure tile of the agent's home. The service's "change", "trend", "color" and "link" are
// not kept.
struct CustomerServiceStatCard {
  QString label;
  QString value;  // already formatted by the service
  // The tile's icon name ("tickets", "resolved", "users", "clock", "satisfaction", "orders"...);
  // none when missing or null, else its text form (7 gives "7").
  std::optional<QString> icon;

  static CustomerServiceStatCard fromJson(const Json& json);
  bool operator==(const CustomerServiceStatCard&) const = default;
};

// One line of recent activity. The service's "type" is not kept.
struct CustomerServiceActivityItem {
  QString title;
  QString subtitle;
  QString time;
  std::optional<QString> link;  // an in-app route; a blank one makes the line inert

  static CustomerServiceActivityItem fromJson(const Json& json);
  bool operator==(const CustomerServiceActivityItem&) const = default;
};

// The agent's home: figures from "stat_cards" and activity from "recent_activity", in the
// service's order; an element that is not an object reads as an empty one.
struct CustomerServiceDashboardPayload {
  std::vector<CustomerServiceStatCard> statCards;
  std::vector<CustomerServiceActivityItem> recentActivity;

  // Never fails: a non-object reads as an empty object.
  static CustomerServiceDashboardPayload fromJson(const Json& json);
  bool operator==(const CustomerServiceDashboardPayload&) const = default;
};

}  // namespace kivo
