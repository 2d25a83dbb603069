#include "features/dashboard/domain/customer_service/customer_service_ticket_rules.h"

#include <QRegularExpression>

namespace kivo::customer_service_tickets {

QString priorityCode(const QString& priority) {
  const QString code = priority.trimmed().toLower();
  if (code == u"low" || code == u"high" || code == u"urgent") return code;
  return QStringLiteral("normal");
}

QStringList nextStatuses(const QString& status) {
  const QString code = status.isEmpty() ? QStringLiteral("open") : status;
  if (code == u"open") return {QStringLiteral("open"), QStringLiteral("in_progress")};
  if (code == u"in_progress") return {QStringLiteral("in_progress"), QStringLiteral("resolved"), QStringLiteral("closed")};
  if (code == u"resolved") return {QStringLiteral("resolved"), QStringLiteral("closed")};
  if (code == u"closed") return {QStringLiteral("closed")};
  return {QStringLiteral("open"), QStringLiteral("in_progress"), QStringLiteral("resolved"), QStringLiteral("closed")};
}

std::optional<QString> walletTopupIdIn(const QString& description) {
  static const QRegularExpression pattern(QStringLiteral("Topup ID:\\s*([0-9]+)"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(description);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

}  // namespace kivo::customer_service_tickets
