/*
 * Turns a location into a chain of page routes by a depth-first search that backtracks. The path
 * is split while still percent-encoded, then a recursive matcher walks the table and fills the
 * shared result as the recursion unwinds. Each level collects parameters in a copy and hands them
 * up only on success. The result points into the route table, so the table must outlive it.
 */
#include "app/router/route_matcher.h"

#include <QUrl>
#include <QUrlQuery>

namespace kivo {

namespace {

QStringList patternSegments(const QString& pattern) {
  QStringList parts = pattern.split(QLatin1Char('/'));
  // "/a//b" splits into "", "a", "" and "b"; dropping the empty parts means doubled slashes do not
  // matter and "/" has no segments.
  parts.removeAll(QString());
  return parts;
}

QString decoded(const QString& segment) { return QUrl::fromPercentEncoding(segment.toUtf8()); }

struct Matcher {
  const QStringList& segments;  // encoded path segments of the location
  RouteMatch& result;

  // Tries `routes` on segments[from..]; on success fills the chain (deepest first) and returns true.
  bool matchList(const QList<RouteDef>& routes, int from, QHash<QString, QString>& params) {
    for (const RouteDef& route : routes) {
      if (route.kind == RouteDef::Kind::Shell) {
        if (matchList(route.children, from, params)) {
          // Set while unwinding, so of nested shells the outermost is the one that remains.
          result.shell = &route;
          return true;
        }
        continue;
      }
      if (route.kind == RouteDef::Kind::StatefulShell) {
        for (int i = 0; i < route.branches.size(); ++i) {
          if (matchList(route.branches[i].routes, from, params)) {
            result.shell = &route;
            result.branch = i;
            return true;
          }
        }
        continue;
      }
      // A fresh copy per route: a pattern that fails half way, or whose children do not match,
      // leaves no parameters behind for its next sibling.
      QHash<QString, QString> own = params;
      const int next = consume(route.path, from, own);
      if (next < 0) continue;
      // The page is complete when nothing is left over; otherwise a child must take the rest, or
      // the search moves on to the next sibling.
      if (next == segments.size() || matchList(route.children, next, own)) {
        result.chain.prepend(&route);
        // Children have already prepended theirs, so parents end up in front. With "orders/:id"
        // and its child "items", /orders/15/items gives /orders/15 and then /orders/15/items.
        result.chainLocations.prepend(QLatin1Char('/') + segments.mid(0, next).join(QLatin1Char('/')));
        params = own;
        return true;
      }
    }
    return false;
  }

  // The index after the pattern's segments when they match at `from`, else -1.
  int consume(const QString& pattern, int from, QHash<QString, QString>& params) const {
    const QStringList parts = patternSegments(pattern);
    if (from + parts.size() > segments.size()) return -1;
    for (int i = 0; i < parts.size(); ++i) {
      const QString& part = parts[i];
      // Decoding after the split keeps an encoded slash within its segment: "a%2Fb" is one value,
      // "a/b".
      const QString value = decoded(segments[from + i]);
      if (part.startsWith(QLatin1Char(':'))) {
        if (value.isEmpty()) return -1;
        params.insert(part.mid(1), value);
      } else if (part != value) {
        return -1;
      }
    }
    return from + int(parts.size());
  }
};

}  // namespace

QString RouteMatcher::canonicalPath(const QString& location) {
  const QUrl url(location.trimmed(), QUrl::TolerantMode);
  QString path = url.path(QUrl::FullyEncoded);
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

QHash<QString, QString> RouteMatcher::queryOf(const QString& location) {
  QHash<QString, QString> query;
  const QUrl url(location.trimmed(), QUrl::TolerantMode);
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (!query.contains(key)) query.insert(key, value);
  }
  return query;
}

RouteMatch RouteMatcher::match(const RouteTable& routes, const QString& location) {
  RouteMatch result;
  const QString path = canonicalPath(location);
  result.state.location = location.trimmed();
  result.state.matchedLocation = QUrl::fromPercentEncoding(path.toUtf8());
  result.state.queryParameters = queryOf(location);
  const QUrl url(location.trimmed(), QUrl::TolerantMode);
  // Addresses of another scheme or host are never in-app pages.
  if (!url.scheme().isEmpty() || !url.host().isEmpty()) return result;
  const QStringList segments = patternSegments(path);
  QHash<QString, QString> params;
  Matcher matcher{segments, result};
  if (matcher.matchList(routes, 0, params)) {
    result.found = true;
    result.state.pathParameters = params;
    result.state.matchedLocation = QUrl::fromPercentEncoding(path.toUtf8());
  } else {
    result.shell = nullptr;
    result.branch = -1;
  }
  return result;
}

}  // namespace kivo
