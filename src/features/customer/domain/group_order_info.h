#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One member of a group-order room.
struct GroupOrderMemberInfo {
  std::int64_t id = 0;
  QString displayName;
  bool isHost = false;
  bool isMe = false;
  double totalAmount = 0.0;

  static GroupOrderMemberInfo fromJson(const Json& json);
  bool operator==(const GroupOrderMemberInfo&) const = default;
};

// A group-order room: a shared cart identified by a short code.
struct GroupOrderInfo {
  QString code;
  QString shareUrl;
  QString title;
  QString status = QStringLiteral("open");
  bool isHost = false;  // the caller hosts the room
  QString hostName;
  std::optional<std::int64_t> currentMemberId;
  std::vector<GroupOrderMemberInfo> members;
  std::optional<QString> updatedAt;

  // Exact, case-sensitive comparisons of the status.
  bool isOpen() const { return status == QLatin1String("open"); }
  bool isCancelled() const { return status == QLatin1String("cancelled"); }

  static GroupOrderInfo fromJson(const Json& json);
  bool operator==(const GroupOrderInfo&) const = default;
};

}  // namespace kivo
