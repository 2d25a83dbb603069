#pragma once

#include "features/auth/domain/app_user.h"

#include <QString>

#include <optional>

namespace kivo {

// The area whose pages the user sees: "/admin", "/seller", "/delivery-office", "/delivery",
// "/customer-service" or "/customer"; none without a user.
std::optional<QString> homePrefixFor(const std::optional<AppUser>& user);

// The page of an order, product, store or ticket in the area the user works in (nobody signed in
// counts as a customer). The id is appended as given, except that an order id is cleaned first:
// "%23" and "#" removed, trimmed, and when it is not a plain integer its last run of digits is used.
QString orderPathForUser(const std::optional<AppUser>& user, const QString& id);
QString productPathForUser(const std::optional<AppUser>& user, const QString& id);
QString storePathForUser(const std::optional<AppUser>& user, const QString& id);
QString ticketPathForUser(const std::optional<AppUser>& user, const QString& id);

// Whether the text is an order reference as people see it ("ORD-…", "SO-…", any letter case)
// rather than the order's internal id.
bool isDisplayOrderReference(const QString& text);

// The notification list of the user's area; "/notifications" when nobody is signed in.
QString notificationsPathForUser(const std::optional<AppUser>& user);

}  // namespace kivo
