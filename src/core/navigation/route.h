#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace kivo {

class StatefulNavigationShell;

// What a page builder and a route redirect see of the location they serve.
struct RouteState {
  QString location;         // the full location as written, with its query
  QString matchedLocation;  // the matched path, without query
  QHash<QString, QString> pathParameters;   // decoded ":name" segments
  QHash<QString, QString> queryParameters;  // decoded; the first value of a repeated key
  std::any extra;                           // the value handed over with the navigation

  QString pathParameter(const QString& name) const { return pathParameters.value(name); }
  std::optional<QString> queryParameter(const QString& name) const {
    const auto it = queryParameters.constFind(name);
    if (it == queryParameters.constEnd()) return std::nullopt;
    return it.value();
  }
};

using PageBuilder = std::function<QWidget*(const RouteState&)>;
// The arguments a page takes from its location, as name and text, for the placeholder page that
// stands in until the screen exists.
using PageArguments = QList<QPair<QString, QString>>;
using PageArgumentReader = std::function<PageArguments(const RouteState&)>;
using RouteRedirect = std::function<std::optional<QString>(const RouteState&)>;
// The frame of a shell around the page of its navigator (`child`, owned by the frame afterwards).
using ShellFrameBuilder = std::function<QWidget*(QWidget* child)>;
// The frame of a stateful shell: it gets the navigation shell and the page of the current branch.
using StatefulShellFrameBuilder = std::function<QWidget*(StatefulNavigationShell* shell, QWidget* child)>;

struct RouteDef;

// One branch of a stateful shell: its routes and its own page stack.
struct RouteBranch {
  QList<RouteDef> routes;
};

// One entry of a route table. A page route has a path pattern (absolute at the top level or in a
// shell, relative below a parent), a builder or a redirect, and child routes. A page route without
// a builder shows the placeholder page that names `name` (and the arguments `arguments` reads)
// until its screen exists.
// A shell route groups routes that share a frame and a navigator; a stateful shell holds branches,
// each with a navigator that keeps its stack while another branch is shown.
struct RouteDef {
  enum class Kind { Page, Shell, StatefulShell };

  Kind kind = Kind::Page;
  QString path;
  QString name;  // the page's name, shown by the placeholder page
  PageBuilder builder;
  PageArgumentReader arguments;
  // Routes with the same non-empty key show one page: going from one to another keeps the page
  // (its widget and state) and hands it the new location (RouteFollower).
  QString sharedPage;
  RouteRedirect redirect;
  QList<RouteDef> children;  // page: child pages; shell: its routes

  QString shellKey;  // shells: names the shell's navigator
  ShellFrameBuilder frame;
  StatefulShellFrameBuilder statefulFrame;
  QList<RouteBranch> branches;

  static RouteDef page(QString path, QString name, QList<RouteDef> children = {}) {
    RouteDef route;
    route.path = std::move(path);
    route.name = std::move(name);
    route.children = std::move(children);
    return route;
  }
  static RouteDef page(QString path, QString name, PageBuilder builder, QList<RouteDef> children = {}) {
    RouteDef route = page(std::move(path), std::move(name), std::move(children));
    route.builder = std::move(builder);
    return route;
  }
  static RouteDef placeholder(QString path, QString name, PageArgumentReader arguments,
                              QList<RouteDef> children = {}) {
    RouteDef route = page(std::move(path), std::move(name), std::move(children));
    route.arguments = std::move(arguments);
    return route;
  }
  static RouteDef redirectTo(QString path, RouteRedirect redirect) {
    RouteDef route;
    route.path = std::move(path);
    route.redirect = std::move(redirect);
    return route;
  }
  // A redirect that always answers the same location.
  static RouteDef redirectTo(QString path, const QString& target) {
    return redirectTo(std::move(path), [target](const RouteState&) { return std::optional<QString>(target); });
  }
  static RouteDef shell(QString key, ShellFrameBuilder frame, QList<RouteDef> routes) {
    RouteDef route;
    route.kind = Kind::Shell;
    route.shellKey = std::move(key);
    route.frame = std::move(frame);
    route.children = std::move(routes);
    return route;
  }
  static RouteDef statefulShell(QString key, StatefulShellFrameBuilder frame, QList<RouteBranch> branches) {
    RouteDef route;
    route.kind = Kind::StatefulShell;
    route.shellKey = std::move(key);
    route.statefulFrame = std::move(frame);
    route.branches = std::move(branches);
    return route;
  }
};

using RouteTable = QList<RouteDef>;

}  // namespace kivo
