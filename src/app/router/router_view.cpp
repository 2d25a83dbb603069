/*
 * Mirrors the router's entries into live widgets. Each change signal runs a pass that builds what
 * is new, tells kept pages about a new location, drops what has gone and raises the top entry.
 * Widgets are found again by the router's keys, so a page whose key persists keeps its widget and
 * state. An entry without a shell sits directly in the root stack; a shell entry puts its frame
 * there and its pages in a host.
 */
#include "app/router/router_view.h"

#include "app/router/app_router.h"
#include "features/auth/domain/auth_state_source.h"
#include "app/router/not_found_screen.h"
#include "app/router/placeholder_page.h"
#include "core/navigation/route_follower.h"

#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kivo {

RouterView::RouterView(AppRouter* router, const AuthStateSource* auth, QWidget* parent)
    : QWidget(parent), m_router(router), m_auth(auth), m_root(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("routerView"));
  setProperty("kivoRouter", QVariant::fromValue<QObject*>(router));
  ScreenNavigator::attach(this, router);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_root);
  connect(m_router, &AppRouter::changed, this, &RouterView::sync);
  sync();
}

QWidget* RouterView::currentPageWidget() const {
  const AppRouter::Page* page = m_router->currentPage();
  return page ? m_pages.value(page->key).data() : nullptr;
}

QWidget* RouterView::currentShellFrame() const {
  if (m_router->entries().isEmpty()) return nullptr;
  const AppRouter::Entry& top = m_router->entries().last();
  return top.shell ? m_entries.value(top.key).widget.data() : nullptr;
}

void RouterView::sync() {
  // A page built during a sync may navigate at once; that change is applied after this one.
  if (m_syncing) {
    m_dirty = true;
    return;
  }
  m_syncing = true;
  // A change that arrives during a pass sets the flag again, so the loop ends only after a pass
  // that saw none.
  do {
    m_dirty = false;
    syncOnce();
  } while (m_dirty);
  m_syncing = false;
}

// A page kept across a move to another route of its shared page hears of its new location.
void RouterView::followMove(const void* opaque, QWidget* widget) {
  const auto& page = *static_cast<const AppRouter::Page*>(opaque);
  auto known = m_pageLocations.find(page.key);
  // The first call only records the location: the widget was built from this same state and has
  // nothing to learn.
  if (known == m_pageLocations.end()) {
    m_pageLocations.insert(page.key, page.state.location);
    return;
  }
  if (*known == page.state.location) return;
  *known = page.state.location;
  // Following is optional; a widget without this interface is left alone, though its new location
  // is already recorded.
  if (auto* follower = dynamic_cast<RouteFollower*>(widget)) follower->followRoute(page.state);
}

QWidget* RouterView::buildPage(const void* opaque) {
  // The caller must pass an AppRouter::Page here, as the cast cannot check it.
  const auto& page = *static_cast<const AppRouter::Page*>(opaque);
  if (!page.route) {
    std::optional<QString> orderLocation;
    // After too many redirects no order page is tried, so the screen shows the failure instead of
    // navigating once more.
    if (!page.redirectLimitReached) {
      orderLocation = NotFoundScreen::orderLocationFor(page.state.location,
                                                       m_auth ? m_auth->currentUser() : std::optional<AppUser>());
    }
    return new NotFoundScreen(page.state.location, orderLocation, m_router);
  }
  if (page.route->builder) {
    // A builder may return null; the placeholder then takes the page's place.
    if (QWidget* widget = page.route->builder(page.state)) return widget;
  }
  return new PlaceholderPage(page.route->name, page.route->arguments ? page.route->arguments(page.state) : PageArguments{});
}

void RouterView::syncOnce() {
  // Copied: a page's constructor may change the router's stacks.
  const QList<AppRouter::Entry> entries = m_router->entries();
  // Keys met in this pass; whatever the maps hold beyond them is removed at the end.
  QSet<quint64> liveEntries;
  QSet<quint64> livePages;

  for (const AppRouter::Entry& entry : entries) {
    liveEntries.insert(entry.key);
    // Adds an empty view for a new key. The reference survives the page building below, because a
    // sync started from there only sets the dirty flag.
    EntryView& view = m_entries[entry.key];
    if (!entry.shell) {
      const AppRouter::Page& page = entry.stacks.first().first();
      livePages.insert(page.key);
      if (!view.widget) {
        view.widget = buildPage(&page);
        m_pages.insert(page.key, view.widget);
        m_root->addWidget(view.widget);
      }
      followMove(&page, view.widget);
      continue;
    }
    if (!view.widget) {
      auto* host = new QStackedWidget;
      host->setObjectName(QStringLiteral("shellPageHost"));
      // The host is remembered apart from the frame: pages are added to the host, while the frame
      // is what the root stack shows.
      view.host = host;
      view.widget = entry.shell->kind == RouteDef::Kind::StatefulShell
                        ? entry.shell->statefulFrame(m_router->navigationShell(entry.key), host)
                        : entry.shell->frame(host);
      m_root->addWidget(view.widget);
    }
    // Visits the hidden stacks too, so pages of the other branches are built and stay alive.
    for (const auto& stack : entry.stacks) {
      for (const AppRouter::Page& page : stack) {
        livePages.insert(page.key);
        if (QWidget* kept = m_pages.value(page.key)) {
          followMove(&page, kept);
          continue;
        }
        QWidget* widget = buildPage(&page);
        m_pages.insert(page.key, widget);
        followMove(&page, widget);
        if (view.host) view.host->addWidget(widget);
      }
    }
    const auto& current = entry.currentStack();
    if (view.host && !current.isEmpty()) {
      if (QWidget* widget = m_pages.value(current.last().key)) view.host->setCurrentWidget(widget);
    }
  }

  for (auto it = m_pages.begin(); it != m_pages.end();) {
    if (!livePages.contains(it.key())) {
      // Deletion waits for the event loop, since the change may come from code still running in
      // this very page.
      if (it.value()) it.value()->deleteLater();
      m_pageLocations.remove(it.key());
      it = m_pages.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (!liveEntries.contains(it.key())) {
      if (it->widget) {
        m_root->removeWidget(it->widget);
        it->widget->deleteLater();
      }
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
  if (!entries.isEmpty()) {
    // Comes after the removals, because a stacked widget picks another current widget when its
    // current one is removed.
    if (QWidget* top = m_entries.value(entries.last().key).widget) m_root->setCurrentWidget(top);
  }
}

}  // namespace kivo
