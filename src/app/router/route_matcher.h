#pragma once

#include "core/navigation/route.h"

namespace kivo {

// Where a location lands in a route table.
struct RouteMatch {
  bool found = false;
  RouteState state;  // of the deepest matched page; `extra` is left empty
  // The matched page routes from the outermost to the deepest (a parent before its children),
  // with the path each of them matched.
  QList<const RouteDef*> chain;
  QStringList chainLocations;
  const RouteDef* shell = nullptr;  // the shell the pages lie in, if any
  int branch = -1;                  // the branch of a stateful shell
};

// Matches locations against a table in its order: the first route whose pattern matches the whole
// path wins. A page route matches its own path exactly; its children match below it. Literal
// segments compare exactly, ":name" takes one segment (percent-decoded); one trailing slash is
// ignored. Shells may stand at the top level of the table.
class RouteMatcher {
public:
  // The location's path made canonical: a leading "/", no trailing "/" (except for "/" itself).
  static QString canonicalPath(const QString& location);
  // The decoded query of a location; the first value of a repeated key wins.
  static QHash<QString, QString> queryOf(const QString& location);

  static RouteMatch match(const RouteTable& routes, const QString& location);
};

}  // namespace kivo
