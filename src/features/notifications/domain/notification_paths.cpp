/*
 * Turns a user and an id into an in-app path. homePrefixFor picks the user's area from roles and
 * active flags, and the builders below it choose a path pattern by that area; the product, store
 * and ticket builders send areas without a pattern of their own to the customer one. A missing
 * user counts as a customer in these builders, while notificationsPathForUser asks homePrefixFor
 * directly and so can tell the two apart.
 */
#include "features/notifications/domain/notification_paths.h"

#include <QRegularExpression>

namespace kivo {

namespace {

bool hasAnyRole(const AppUser& user, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (user.roles.contains(QLatin1String(name))) return true;
  }
  return false;
}

QString areaOf(const std::optional<AppUser>& user) { return homePrefixFor(user).value_or(QStringLiteral("/customer")); }

// The match is on text alone, with no conversion to a number, so a very long id can't overflow; a
// leading sign counts as part of the integer.
bool isPlainInteger(const QString& text) {
  static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
  return integer.match(text).hasMatch();
}

QString cleanedOrderId(const QString& id) {
  QString cleaned = id;
  // The marks go first because the digits of "%23" would otherwise be taken for the id: "%23abc"
  // would give "23" instead of "abc".
  cleaned.remove(QStringLiteral("%23")).remove(QLatin1Char('#'));
  cleaned = cleaned.trimmed();
  if (cleaned.isEmpty() || isPlainInteger(cleaned)) return cleaned;
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  // Each match overwrites the one before, so "ORD-2024-15" ends as "15"; text without digits, such
  // as "abc", is kept whole.
  QString last;
  for (auto it = digits.globalMatch(cleaned); it.hasNext();) last = it.next().captured(0);
  return last.isEmpty() ? cleaned : last;
}

}  // namespace

std::optional<QString> homePrefixFor(const std::optional<AppUser>& user) {
  if (!user) return std::nullopt;
  // The first hit wins, so the order decides for users with several roles: an admin who also sells
  // lands in "/admin". A seller or delivery user who isn't active falls through to the later
  // checks, and in the end to "/customer".
  if (hasAnyRole(*user, {"super_admin", "admin", "staff_manager"})) return QStringLiteral("/admin");
  if (user->isSellerPortalUser() && user->isSellerActive) return QStringLiteral("/seller");
  if (user->isDeliveryOfficeUser()) return QStringLiteral("/delivery-office");
  if (user->roles.contains(QLatin1String("delivery")) && user->isDeliveryActive) return QStringLiteral("/delivery");
  if (user->roles.contains(QLatin1String("customer_service"))) return QStringLiteral("/customer-service");
  return QStringLiteral("/customer");
}

QString orderPathForUser(const std::optional<AppUser>& user, const QString& id) {
  const QString area = areaOf(user);
  const QString cleaned = cleanedOrderId(id);
  if (area == QLatin1String("/admin")) return QStringLiteral("/admin/order/") + cleaned;
  if (area == QLatin1String("/customer")) return QStringLiteral("/customer/order/") + cleaned;
  return area + QStringLiteral("/orders/") + cleaned;
}

QString productPathForUser(const std::optional<AppUser>& user, const QString& id) {
  const QString area = areaOf(user);
  if (area == QLatin1String("/admin")) return QStringLiteral("/admin/product/") + id;
  if (area == QLatin1String("/seller")) return QStringLiteral("/seller/products/") + id;
  return QStringLiteral("/customer/product/") + id;
}

QString storePathForUser(const std::optional<AppUser>& user, const QString& id) {
  if (areaOf(user) == QLatin1String("/admin")) return QStringLiteral("/admin/store/") + id;
  return QStringLiteral("/customer/store/") + id;
}

QString ticketPathForUser(const std::optional<AppUser>& user, const QString& id) {
  const QString area = areaOf(user);
  if (area == QLatin1String("/admin") || area == QLatin1String("/customer-service")) {
    return area + QStringLiteral("/tickets/") + id;
  }
  return QStringLiteral("/customer/tickets/") + id;
}

QString notificationsPathForUser(const std::optional<AppUser>& user) {
  const std::optional<QString> prefix = homePrefixFor(user);
  return prefix ? *prefix + QStringLiteral("/notifications") : QStringLiteral("/notifications");
}

bool isDisplayOrderReference(const QString& text) {
  const QString value = text.trimmed().toUpper();
  return value.startsWith(QLatin1String("ORD-")) || value.startsWith(QLatin1String("SO-"));
}

}  // namespace kivo
