#pragma once

#include "core/navigation/route.h"
#include "app/router/route_matcher.h"
#include "core/navigation/stateful_navigation_shell.h"
#include "core/navigation/screen_navigator.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QVariant>

#include <memory>

class QWidget;

namespace kivo {

// The application's router, free of widgets: it matches locations against its table, runs the
// redirect before every navigation (and again on refresh()), and keeps the page stacks of the
// root navigator and of every shell (one stack per branch of a stateful shell). RouterView shows
// what it holds.
class AppRouter : public QObject, public ScreenNavigator {
  Q_OBJECT

public:
  // At most this many redirects are chained for one navigation.
  static constexpr int kRedirectLimit = 5;

  // The application-wide rule run before the routes' own redirects; none lets the navigation go on.
  using Redirect = std::function<std::optional<QString>(const RouteState&)>;

  // One page on a navigator's stack.
  struct Page {
    quint64 key = 0;  // unique for the router's life, so views can keep a page's widget
    const RouteDef* route = nullptr;  // none: the not-found page
    RouteState state;
    bool redirectLimitReached = false;  // not-found because the redirects went round too often
    std::shared_ptr<QPromise<QVariant>> completion;  // set for pushed pages
    int returnBranch = -1;  // a page pushed onto another branch of its shell: the branch it came from
  };
  // One entry of the root stack: a page, or a shell with its stacks.
  struct Entry {
    quint64 key = 0;
    const RouteDef* shell = nullptr;
    int currentBranch = 0;
    QList<QList<Page>> stacks;  // a page entry and a plain shell: one stack; a stateful shell: one per branch
    const QList<Page>& currentStack() const { return stacks[currentBranch]; }
  };

  AppRouter(RouteTable routes, Redirect redirect, const QString& initialLocation = QStringLiteral("/"),
            QObject* parent = nullptr);
  ~AppRouter() override;

  // The router of the RouterView at or above `view`, or none.
  static AppRouter* of(const QWidget* view);

  // Replaces the stacks with the pages of `location` (a branch of a stateful shell keeps the
  // stacks of its sibling branches).
  void go(const QString& location, std::any extra = {}) override;
  // Puts the page of `location` on top of the current navigator (or of the root navigator when it
  // lies elsewhere). The result completes with what pop() hands over, or none when the page leaves
  // the stack otherwise.
  QFuture<QVariant> push(const QString& location, std::any extra = {}) override;
  bool canPop() const override;
  void pop(const QVariant& result = {}) override;
  // Runs the redirect again for the current location (after a sign-in change) and goes where it
  // leads.
  void refresh();
  // Builds the page on top afresh: it gets a new key, so the view drops its widget and makes a new one.
  void rebuildTopPage();

  // The location of the page on top, with its query.
  QString currentLocation() const override;
  QString currentPath() const;
  const Page* currentPage() const;
  const QList<Entry>& entries() const { return m_entries; }
  const RouteTable& routes() const { return m_routes; }

  // The navigation shell of the stateful shell entry `entryKey` (for its frame).
  StatefulNavigationShell* navigationShell(quint64 entryKey);

signals:
  // The stacks or the current branch changed.
  void changed();

private:
  class BranchNavigator;
  struct Resolved {
    RouteMatch match;
    bool limitReached = false;
  };

  Resolved resolve(const QString& location) const;
  Page makePage(const RouteMatch& match, int chainIndex, const std::any& extra);
  Page notFoundPage(const Resolved& resolved, const std::any& extra);
  static void complete(Page& page, const QVariant& result);
  static void completeAll(QList<Entry>& entries);
  static int returnBranchOf(const Entry& entry);
  static bool standsAt(const Page& standing, const Page& fresh, bool top, const std::any& extra);
  void goBranch(quint64 entryKey, int index, bool initialLocation);

  RouteTable m_routes;
  Redirect m_redirect;
  QList<Entry> m_entries;
  quint64 m_nextKey = 1;
  std::vector<std::unique_ptr<BranchNavigator>> m_navigators;
};

}  // namespace kivo
