/*
 * Keeps the navigation stack and turns locations into the pages to show. The state is m_entries:
 * an entry is a single page or a shell with its page stacks, and the last page of the last entry's
 * current stack is the one on top. A location first passes resolve(), which follows redirects;
 * then go() rebuilds the entries, while push() adds to them. Keys tell a view what stayed: a kept
 * key keeps the widget, a new key has it built anew. Changes are announced through changed(), and
 * a pushed page that leaves has its future finished.
 */
#include "app/router/app_router.h"

#include <QUrl>
#include <QWidget>

namespace kivo {

namespace {

// The dynamic property by which of() finds the router; its value has to be stored as a QObject*.
const char* const kRouterProperty = "kivoRouter";

// Routes that redirect are passed over, since they would lead away at once. A branch without a
// plain page falls back to "/".
QString branchRootLocation(const RouteBranch& branch) {
  for (const RouteDef& route : branch.routes) {
    if (route.kind == RouteDef::Kind::Page && !route.redirect) return route.path;
  }
  return QStringLiteral("/");
}

}  // namespace

// The navigation shell one stateful shell entry hands to its frame. It outlives the entry (a frame
// may still hold it for a moment) and does nothing once the entry is gone.
class AppRouter::BranchNavigator final : public StatefulNavigationShell {
public:
  // Keeps the key and looks the entry up on each call, because go() rebuilds m_entries and a
  // pointer to an entry would not survive that.
  BranchNavigator(AppRouter* router, quint64 entryKey) : m_router(router), m_entryKey(entryKey) {}

  quint64 entryKey() const { return m_entryKey; }

  int currentIndex() const override {
    for (const Entry& entry : m_router->m_entries) {
      if (entry.key == m_entryKey) return entry.currentBranch;
    }
    return 0;
  }
  int branchCount() const override {
    for (const Entry& entry : m_router->m_entries) {
      if (entry.key == m_entryKey) return int(entry.stacks.size());
    }
    return 0;
  }
  void goBranch(int index, bool initialLocation) override { m_router->goBranch(m_entryKey, index, initialLocation); }

private:
  AppRouter* m_router;
  quint64 m_entryKey;
};

AppRouter::AppRouter(RouteTable routes, Redirect redirect, const QString& initialLocation, QObject* parent)
    : QObject(parent), m_routes(std::move(routes)), m_redirect(std::move(redirect)) {
  // This runs before anyone can connect to changed(), so a view has to read the first state
  // itself.
  go(initialLocation);
}

// Finishes the futures still waiting with an empty result, so no caller is left waiting for a
// router that is gone.
AppRouter::~AppRouter() { completeAll(m_entries); }

AppRouter* AppRouter::of(const QWidget* view) {
  for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
    const QVariant value = widget->property(kRouterProperty);
    // The nearest widget with the property decides; if its value is no router, the result is null
    // and the search does not go on upwards.
    if (value.isValid()) return qobject_cast<AppRouter*>(value.value<QObject*>());
  }
  return nullptr;
}

// Follows redirects until a location stands. Each round asks the global redirect first and then
// those of the matched chain, parents before children; the first to name another location starts a
// new round.
AppRouter::Resolved AppRouter::resolve(const QString& location) const {
  QString current = location.trimmed();
  int redirects = 0;
  for (;;) {
    RouteMatch match = RouteMatcher::match(m_routes, current);
    std::optional<QString> next;
    if (m_redirect) next = m_redirect(match.state);
    // An answer equal to the current location means stay. Without this, such a rule would run on
    // into the redirect limit.
    if (next && next->trimmed() == current) next.reset();
    if (!next && match.found) {
      for (int i = 0; i < match.chain.size() && !next; ++i) {
        if (!match.chain[i]->redirect) continue;
        next = match.chain[i]->redirect(match.state);
        if (next && next->trimmed() == current) next.reset();
      }
    }
    if (!next) return {std::move(match), false};
    // Exactly kRedirectLimit redirects are followed; one more ends the search with the flag set,
    // which go() and push() turn into a not-found page.
    if (++redirects > kRedirectLimit) return {std::move(match), true};
    current = next->trimmed();
  }
}

AppRouter::Page AppRouter::makePage(const RouteMatch& match, int chainIndex, const std::any& extra) {
  Page page;
  // The key is new each time; go() puts the old one back when the page stays where it stood.
  page.key = m_nextKey++;
  page.route = match.chain[chainIndex];
  page.state = match.state;
  if (chainIndex + 1 < match.chain.size()) {
    // A parent page below its child: it stands at the path it matched itself.
    page.state.location = match.chainLocations[chainIndex];
    // The location stays percent-encoded while the matched path is decoded: "/p/a%20b" becomes
    // "/p/a b".
    page.state.matchedLocation = QUrl::fromPercentEncoding(match.chainLocations[chainIndex].toUtf8());
    // The query was written for the last page of the chain, so its parents do not get it.
    page.state.queryParameters.clear();
  } else {
    page.state.extra = extra;
  }
  return page;
}

AppRouter::Page AppRouter::notFoundPage(const Resolved& resolved, const std::any& extra) {
  Page page;
  page.key = m_nextKey++;
  page.state = resolved.match.state;
  page.state.extra = extra;
  page.redirectLimitReached = resolved.limitReached;
  return page;
}

void AppRouter::complete(Page& page, const QVariant& result) {
  if (!page.completion) return;
  page.completion->addResult(result);
  page.completion->finish();
  // Dropping the promise lets a page pass here twice, as in pop(), and still be finished once.
  page.completion.reset();
}

void AppRouter::completeAll(QList<Entry>& entries) {
  for (Entry& entry : entries) {
    for (auto& stack : entry.stacks) {
      for (Page& page : stack) complete(page, {});
    }
  }
}

// A page that stays where it stood keeps its key, so its view keeps its widget and state: going to
// the location already shown (a sign-in that both the redirect and the login page act on) builds
// nothing again. A pushed page and a top page handed an extra value are built anew.
// Two routes of one shared page count as the page standing where it stood, at its new location.
bool AppRouter::standsAt(const Page& standing, const Page& fresh, bool top, const std::any& extra) {
  // A completion marks a pushed page whose caller still waits, so it must end and not be taken
  // over.
  if (!standing.route || !fresh.route || standing.completion || (top && extra.has_value())) return false;
  if (!standing.route->sharedPage.isEmpty() && standing.route->sharedPage == fresh.route->sharedPage) return true;
  return standing.route == fresh.route && standing.state.location == fresh.state.location;
}

void AppRouter::go(const QString& location, std::any extra) {
  const Resolved resolved = resolve(location);
  const RouteMatch& match = resolved.match;
  // The old entries are set aside for comparison. Whatever is still in previous at the end has
  // left the screen and is completed there.
  QList<Entry> previous = std::move(m_entries);
  m_entries.clear();

  if (!match.found || resolved.limitReached) {
    Entry entry;
    entry.key = m_nextKey++;
    entry.stacks = {{notFoundPage(resolved, extra)}};
    m_entries.append(std::move(entry));
  } else if (match.shell) {
    Entry entry;
    // Just the top entry can be reused; entries below it stay in previous and are dropped.
    if (!previous.isEmpty() && previous.last().shell == match.shell) {
      entry = previous.takeLast();  // the same shell stays mounted and keeps its other branches
    } else {
      entry.key = m_nextKey++;
      entry.shell = match.shell;
      entry.stacks.resize(match.shell->kind == RouteDef::Kind::StatefulShell ? match.shell->branches.size() : 1);
    }
    // A negative branch becomes 0, the single stack of a shell that is not stateful.
    entry.currentBranch = std::max(0, match.branch);
    QList<Page>& stack = entry.stacks[entry.currentBranch];
    QList<Page> standing = std::move(stack);
    stack.clear();
    bool same = true;
    for (int i = 0; i < match.chain.size(); ++i) {
      Page page = makePage(match, i, extra);
      // same holds for an unbroken run from the bottom. Standing pages A, B, C against new pages
      // A, X, C keep the key of A alone, as C now lies on another page.
      same = same && i < standing.size() && standsAt(standing[i], page, i + 1 == match.chain.size(), extra);
      if (same) page.key = standing[i].key;
      stack.append(std::move(page));
    }
    // Kept pages are in this list too, but standsAt() refuses a page with a completion, so no
    // waiting caller is cut off from a page that stays.
    for (Page& page : standing) complete(page, {});
    m_entries.append(std::move(entry));
  } else {
    // Outside a shell each page of the chain has its own entry, compared by position with the old
    // ones; entry key and page key are kept together.
    bool same = true;
    for (int i = 0; i < match.chain.size(); ++i) {
      Entry entry;
      Page page = makePage(match, i, extra);
      same = same && i < previous.size() && !previous[i].shell &&
             standsAt(previous[i].stacks.first().first(), page, i + 1 == match.chain.size(), extra);
      if (same) {
        entry.key = previous[i].key;
        page.key = previous[i].stacks.first().first().key;
      } else {
        entry.key = m_nextKey++;
      }
      entry.stacks = {{std::move(page)}};
      m_entries.append(std::move(entry));
    }
  }
  completeAll(previous);
  emit changed();
}

// Puts the last page of the chain on top without its parents. The future finishes when that page
// leaves, with the result given to pop() or with an empty value.
QFuture<QVariant> AppRouter::push(const QString& location, std::any extra) {
  const Resolved resolved = resolve(location);
  const RouteMatch& match = resolved.match;
  auto completion = std::make_shared<QPromise<QVariant>>();
  completion->start();
  QFuture<QVariant> future = completion->future();

  if (!match.found || resolved.limitReached) {
    Entry entry;
    entry.key = m_nextKey++;
    Page page = notFoundPage(resolved, extra);
    page.completion = completion;
    entry.stacks = {{page}};
    m_entries.append(std::move(entry));
  } else {
    Page page = makePage(match, int(match.chain.size()) - 1, extra);
    page.completion = completion;
    // A page of the shell already on top joins that shell's stack. Otherwise it gets a new entry
    // above, whose other branches start empty.
    if (match.shell && !m_entries.isEmpty() && m_entries.last().shell == match.shell) {
      Entry& top = m_entries.last();
      const int branch = std::max(0, match.branch);
      // Back comes home to the tab the page was opened from.
      if (branch != top.currentBranch) page.returnBranch = top.currentBranch;
      // Has to follow the line above, which still needs the old branch.
      top.currentBranch = branch;
      top.stacks[branch].append(page);
    } else {
      Entry entry;
      entry.key = m_nextKey++;
      entry.shell = match.shell;
      if (match.shell) {
        entry.stacks.resize(match.shell->kind == RouteDef::Kind::StatefulShell ? match.shell->branches.size() : 1);
        entry.currentBranch = std::max(0, match.branch);
        entry.stacks[entry.currentBranch].append(page);
      } else {
        entry.stacks = {{page}};
      }
      m_entries.append(std::move(entry));
    }
  }
  emit changed();
  return future;
}

// The branch that the top page of `entry` returns to when it is popped, or -1.
int AppRouter::returnBranchOf(const Entry& entry) {
  const QList<Page>& stack = entry.currentStack();
  if (stack.isEmpty()) return -1;
  const int branch = stack.last().returnBranch;
  // The branch must exist, differ from the current one and still hold a page; otherwise pop()
  // would land on an empty stack.
  return branch >= 0 && branch < entry.stacks.size() && branch != entry.currentBranch && !entry.stacks[branch].isEmpty()
             ? branch
             : -1;
}

bool AppRouter::canPop() const {
  if (m_entries.isEmpty()) return false;
  const Entry& top = m_entries.last();
  // There are three ways back: a page below in the stack, a branch to return to, or an entry
  // below. Without any of them pop() does nothing.
  return top.currentStack().size() > 1 || returnBranchOf(top) >= 0 || m_entries.size() > 1;
}

void AppRouter::pop(const QVariant& result) {
  if (!canPop()) return;
  Entry& top = m_entries.last();
  QList<Page>& stack = top.stacks[top.currentBranch];
  // Read before takeLast(), because the value sits on the page being removed.
  const int returnBranch = returnBranchOf(top);
  // A return branch lets even the last page of a stack go. If tab 0 pushed onto the empty tab 2,
  // popping shows tab 0 and leaves tab 2 empty, and goBranch() later opens it at its root.
  if (stack.size() > 1 || returnBranch >= 0) {
    Page page = stack.takeLast();
    if (returnBranch >= 0) top.currentBranch = returnBranch;
    complete(page, result);
  } else {
    Entry entry = m_entries.takeLast();
    // The top page gets the result first; completeAll() then ends the pages left in the entry's
    // other branches with an empty one.
    complete(entry.stacks[entry.currentBranch].last(), result);
    QList<Entry> rest{std::move(entry)};
    completeAll(rest);
  }
  emit changed();
  // The page now on top may no longer be the user's to see (signed out meanwhile).
  refresh();
}

// Resolves the shown location again and navigates when the rules now lead elsewhere; if they do
// not, nothing is rebuilt or announced.
void AppRouter::refresh() {
  const QString current = currentLocation();
  const Resolved resolved = resolve(current);
  if (resolved.match.state.location != current || resolved.limitReached) go(current);
}

void AppRouter::rebuildTopPage() {
  if (m_entries.isEmpty()) return;
  Entry& top = m_entries.last();
  QList<Page>& stack = top.stacks[top.currentBranch];
  if (stack.isEmpty()) return;
  // The new key alone makes the view build the page again; its location, extra value and waiting
  // future stay.
  stack.last().key = m_nextKey++;
  emit changed();
}

QString AppRouter::currentLocation() const {
  const Page* page = currentPage();
  return page ? page->state.location : QString();
}

QString AppRouter::currentPath() const {
  const Page* page = currentPage();
  return page ? page->state.matchedLocation : QString();
}

// The pointer reaches into m_entries, so it must not be kept across a navigation.
const AppRouter::Page* AppRouter::currentPage() const {
  if (m_entries.isEmpty()) return nullptr;
  const QList<Page>& stack = m_entries.last().currentStack();
  return stack.isEmpty() ? nullptr : &stack.last();
}

StatefulNavigationShell* AppRouter::navigationShell(quint64 entryKey) {
  for (const auto& navigator : m_navigators) {
    if (navigator->entryKey() == entryKey) return navigator.get();
  }
  // A navigator is made at the first request for its entry. It sits behind a unique_ptr, so
  // pointers already handed out stay valid while the list grows.
  m_navigators.push_back(std::make_unique<BranchNavigator>(this, entryKey));
  return m_navigators.back().get();
}

void AppRouter::goBranch(quint64 entryKey, int index, bool initialLocation) {
  // A request from a shell that is covered by another entry, or already gone, is dropped.
  if (m_entries.isEmpty() || m_entries.last().key != entryKey) return;
  Entry& top = m_entries.last();
  if (!top.shell || top.shell->kind != RouteDef::Kind::StatefulShell || index < 0 || index >= top.stacks.size()) return;
  // An empty branch has nothing to restore, so it too opens at its root, through go() and its
  // redirects.
  if (initialLocation || top.stacks[index].isEmpty()) {
    go(branchRootLocation(top.shell->branches[index]));
    return;
  }
  // The rules may have changed since the branch was last shown, so its location is resolved again.
  // If it still stands, switching the index is enough and the stack keeps its keys.
  const QString restored = top.stacks[index].last().state.location;
  const Resolved resolved = resolve(restored);
  if (resolved.match.state.location != restored || resolved.limitReached) {
    go(restored);
    return;
  }
  top.currentBranch = index;
  emit changed();
}

}  // namespace kivo
