#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The broadcasts, wallet top-up requests, contact inbox and audit log of the administration.
// Texts are the text form of the key, their default (mostly "") when missing or null, not
// trimmed; flags are true only for the boolean true. None of these readers fails.

// The service's answer to a broadcast.
struct AdminBroadcastResult {
  std::int64_t recipients = 0;  // reached, or expected for a scheduled broadcast
  bool scheduled = false;        // scheduled, not sent
  bool pendingApproval = false;  // waits for a super administrator's approval
  std::optional<QString> message;

  static AdminBroadcastResult fromJson(const Json& json);
  bool operator==(const AdminBroadcastResult&) const = default;
};

// One broadcast of the history. The ids and counts are whole integers: a real (7.0) reads 0.
struct AdminBroadcastItem {
  std::int64_t id = 0;
  QString title;
  QString message;
  QString audience = QStringLiteral("all");  // "all", "customer", "seller", "delivery", "customer_service", "admin"
  std::optional<QString> url;
  std::optional<QString> imageUrl;
  QString status = QStringLiteral("pending");  // "pending_approval", "pending", "sent", "rejected"
  std::int64_t recipientCount = 0;
  std::optional<QString> scheduledAt;
  std::optional<QString> sentAt;
  std::optional<QString> failureReason;
  QString creatorName = QStringLiteral("N/A");
  QString creatorRole;
  QString governorate;
  QString createdAt;

  static AdminBroadcastItem fromJson(const Json& json);
  bool operator==(const AdminBroadcastItem&) const = default;
};

// A broadcast to send. With image bytes it goes out as a form carrying the file (and no image
// URL); without, as JSON with the image URL.
struct AdminBroadcastInput {
  QString title;     // as given
  QString message;   // as given
  QString audience;  // as given
  QString url;       // sent trimmed when not blank
  std::optional<QDateTime> scheduledAt;  // sent in UTC; none (or an invalid time) sends now
  std::optional<QString> imageUrl;       // sent trimmed when not blank, and only without bytes
  std::optional<QByteArray> image;
  std::optional<QString> imageFileName;  // "notification.jpg" when none or empty
};

// One wallet top-up request.
struct AdminWalletTopupRow {
  std::int64_t id = 0;
  QString userName;
  QString role;
  double amount = 0.0;
  QString status;
  QString provider;
  QString providerReference;
  QString createdAt;
  std::optional<QString> receiptUrl;
  std::optional<QString> receiptProxyUrl;

  // The status, trimmed and in lower case, is "pending".
  bool isPending() const;

  static AdminWalletTopupRow fromJson(const Json& json);
  bool operator==(const AdminWalletTopupRow&) const = default;
};

// One message of the contact inbox.
struct AdminContactMessage {
  std::int64_t id = 0;
  QString name;
  QString email;
  QString subject;
  QString body;
  QString receivedAt;
  QString status;  // "new", "open", "closed"

  static AdminContactMessage fromJson(const Json& json);
  bool operator==(const AdminContactMessage&) const = default;
};

// One entry of the audit log.
struct AdminAuditLogRow {
  std::int64_t id = 0;
  QString actorName;
  QString action;
  QString entityType;
  QString entityId;  // a text; the screen that acts on the entity reads the number from it
  QString entityLabel;
  QString summary;
  Json details = Json::object();  // the "details" object, {} for any other value
  QString createdAt;

  static AdminAuditLogRow fromJson(const Json& json);
  bool operator==(const AdminAuditLogRow&) const = default;
};

}  // namespace kivo
