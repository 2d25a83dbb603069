#pragma once

#include "features/auth/domain/app_user.h"

#include <QString>

#include <optional>

namespace kivo {

// The rules that run before every navigation and on every sign-in change: the application's
// "kivo" links, sign-in and verification, role homes, captain pages, dashboards that belong to
// other roles and the sections seller staff were not granted.
class AppRedirect {
public:
  // `location` is the full location as written (with query), `matchedLocation` its matched path.
  // Returns where to go instead, or none to go ahead.
  static std::optional<QString> redirect(const QString& location, const QString& matchedLocation,
                                         const std::optional<AppUser>& user);

  // The in-app location of a "kivo" link (group order, order, product, store), or none when the
  // location is not such a link or names nothing this translation knows.
  static std::optional<QString> kivoLinkLocation(const QString& location, const std::optional<AppUser>& user);

  // Pages reachable without signing in.
  static bool isOpenPage(const QString& location, const QString& matchedLocation);

  // "/login", with the query "continue" holding the location unless it is empty or "/login".
  static QString loginRedirectFor(const QString& location);

  // A continue value that is a path of this application ("/..." but not "//..."), trimmed.
  static std::optional<QString> normalizedContinuePath(const QString& value);

  // The section permission a seller page needs, none for pages every seller user may open.
  static std::optional<QString> sellerPermissionForRoute(const QString& path);

  // Whether the dashboard the path lies in (matched on whole segments) belongs to the user; paths
  // outside the role dashboards belong to everyone.
  static bool dashboardBelongsTo(const QString& path, const AppUser& user);
};

}  // namespace kivo
