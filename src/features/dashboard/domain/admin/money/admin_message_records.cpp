/*
 * Reads the administration's broadcasts, wallet top-ups, contact messages and audit entries from
 * JSON into plain records. Each fromJson stands alone and takes one object, leaning on the shared
 * admin_json readers for defaults. Statuses and times stay as texts; isPending interprets a status
 * only when asked.
 */
#include "features/dashboard/domain/admin/money/admin_message_records.h"

#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

AdminBroadcastResult AdminBroadcastResult::fromJson(const Json& json) {
  using namespace admin_json;
  // Filled by position: scheduled and pendingApproval are neighbouring flags of one type, so a
  // swap would compile unnoticed.
  return AdminBroadcastResult{asInt(at(json, "recipients")), exactTrue(json, "scheduled"),
                              exactTrue(json, "pending_approval"), optionalText(json, "message")};
}

AdminBroadcastItem AdminBroadcastItem::fromJson(const Json& json) {
  using namespace admin_json;
  AdminBroadcastItem b;
  b.id = wholeInteger(at(json, "id"));
  b.title = plainText(json, "title");
  b.message = plainText(json, "message");
  // This default overwrites the field's initial value, so it has to match the one in the
  // declaration, as do those of status and creatorName.
  b.audience = textOr(json, {"audience"}, QStringLiteral("all"));
  b.url = optionalText(json, "url");
  b.imageUrl = optionalText(json, "image_url");
  b.status = textOr(json, {"status"}, QStringLiteral("pending"));
  b.recipientCount = wholeInteger(at(json, "recipient_count"));
  b.scheduledAt = optionalText(json, "scheduled_at");
  b.sentAt = optionalText(json, "sent_at");
  b.failureReason = optionalText(json, "failure_reason");
  b.creatorName = textOr(json, {"creator_name"}, QStringLiteral("N/A"));
  b.creatorRole = plainText(json, "creator_role");
  b.governorate = plainText(json, "governorate");
  b.createdAt = plainText(json, "created_at");
  return b;
}

// Compares a normalised copy, so " Pending " matches while the stored status keeps its original
// form for display.
bool AdminWalletTopupRow::isPending() const { return status.trimmed().toLower() == QLatin1String("pending"); }

AdminWalletTopupRow AdminWalletTopupRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminWalletTopupRow t;
  t.id = asInt(at(json, "id"));
  t.userName = plainText(json, "user_name");
  t.role = plainText(json, "role");
  t.amount = asDouble(at(json, "amount"));
  t.status = plainText(json, "status");
  t.provider = plainText(json, "provider");
  t.providerReference = plainText(json, "provider_reference");
  t.createdAt = plainText(json, "created_at");
  t.receiptUrl = optionalText(json, "receipt_url");
  t.receiptProxyUrl = optionalText(json, "receipt_proxy_url");
  return t;
}

AdminContactMessage AdminContactMessage::fromJson(const Json& json) {
  using namespace admin_json;
  // Six texts follow the id by position, so their order must match the declaration. The time key
  // here is camelCase, unlike the snake_case keys of the other records.
  return AdminContactMessage{asInt(at(json, "id")),          plainText(json, "name"),
                             plainText(json, "email"),       plainText(json, "subject"),
                             plainText(json, "body"),        plainText(json, "receivedAt"),
                             plainText(json, "status")};
}

AdminAuditLogRow AdminAuditLogRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminAuditLogRow a;
  a.id = asInt(at(json, "id"));
  a.actorName = plainText(json, "actor_name");
  a.action = plainText(json, "action");
  a.entityType = plainText(json, "entity_type");
  // Read by text form, so a numeric 42 becomes "42".
  a.entityId = plainText(json, "entity_id");
  a.entityLabel = plainText(json, "entity_label");
  a.summary = plainText(json, "summary");
  // Assigning to the Json member copies the object, so the row does not depend on the reply
  // staying alive.
  a.details = asMap(at(json, "details"));
  a.createdAt = plainText(json, "created_at");
  return a;
}

}  // namespace kivo
