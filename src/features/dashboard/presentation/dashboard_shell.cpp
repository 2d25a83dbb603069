/*
 * Builds the frame around a dashboard page and keeps it in step with the router, the signed-in
 * user and the window size. A router change runs through syncFromRouter, which settles the current
 * location, the step history and the page key, then through redraw, which feeds both menus, and
 * placeFrame, which sets the geometry. Taps go the other way: the menus call onNavigate, the
 * navigator moves, and its change comes back through syncFromRouter. The badge refreshes share
 * m_counts with this code and call redraw when a figure changes. The widgets and animations must
 * exist before the first sync, because redraw and placeFrame use them unchecked.
 */
#include "features/dashboard/presentation/dashboard_shell.h"

#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/windows_taskbar_badge.h"
#include "core/settings/preferences.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/brand_background.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_drawer.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"
#include "features/dashboard/presentation/seller_nav_visibility.h"
#include "features/dashboard/presentation/widgets/dashboard_nav.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/dashboard/presentation/widgets/dashboard_top_bar.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kivo {

namespace {

// Cuts off the query: "/seller/orders?page=2" gives "/seller/orders", and a location without a
// question mark comes back whole.
QString shellPathOfLocation(const QString& location) { return location.section(QLatin1Char('?'), 0, 0); }

}  // namespace

DashboardShell::DashboardShell(DashboardRole role, QWidget* child, DashboardShellDeps deps, QWidget* parent)
    : QWidget(parent), m_role(role), m_child(child), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("dashboardShell"));

  DashboardTopBar::Deps barDeps;
  barDeps.currentUser = [this] { return currentUser(); };
  barDeps.settings = m_deps.settings;
  barDeps.notificationsButton = m_deps.notificationsButton;
  m_topBar = new DashboardTopBar(role, std::move(barDeps));
  m_topBar->setOnMenuPressed([this] { onMenuPressed(); });
  if (role == DashboardRole::seller) m_topBar->setOnLogoTap([this] { onLogoTap(); });

  // Both menus share navigation and logout; the drawer's set can also close the drawer, and the
  // side panel's can collapse the panel. The inner lambdas capture the shell itself, so they may
  // outlive this local helper.
  const auto navCallbacks = [this](bool inDrawer) {
    DashboardNav::Callbacks callbacks;
    callbacks.onNavigate = [this](const QString& path) { onNavigate(path); };
    callbacks.onLogout = [this] { onLogout(); };
    if (inDrawer) {
      callbacks.closeDrawer = [this] {
        // The drawer is built further down, around m_drawerNav, so this pointer is still null
        // while the menus are being set up.
        if (m_drawer) m_drawer->close();
      };
    } else {
      callbacks.onToggleCollapsed = [this] { toggleSidebar(); };
    }
    return callbacks;
  };
  m_sideNav = new DashboardNav(false);
  m_sideNav->setCallbacks(navCallbacks(false));
  m_drawerNav = new DashboardNav(true);
  m_drawerNav->setCallbacks(navCallbacks(true));

  // Body: the side panel and the page on the brand background.
  auto* row = new QWidget;
  m_row = new QHBoxLayout(row);
  m_row->setSpacing(0);
  m_sideCard = new GlassCard(GlassCard::Options{QMargins(0, 0, 0, 0), 24, true});
  m_sideCard->setObjectName(QStringLiteral("dashboardSidePanel"));
  m_sideCard->setChild(m_sideNav);
  m_sideHolder = new QWidget;
  m_sideHolder->setObjectName(QStringLiteral("dashboardSideHolder"));
  auto* sideLayout = new QVBoxLayout(m_sideHolder);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(m_sideCard);
  m_row->addWidget(m_sideHolder);
  m_pageArea = new QWidget;
  m_pageArea->setObjectName(QStringLiteral("dashboardPageArea"));
  m_pageAreaLayout = new QVBoxLayout(m_pageArea);
  m_pageAreaLayout->setContentsMargins(0, 0, 0, 0);
  m_pageCard = new GlassCard(GlassCard::Options{QMargins(0, 0, 0, 0), 24, true});
  m_pageCard->setObjectName(QStringLiteral("dashboardPageCard"));
  m_pagePlain = new QWidget;
  m_pagePlain->setObjectName(QStringLiteral("dashboardPagePlain"));
  auto* plainLayout = new QVBoxLayout(m_pagePlain);
  plainLayout->setContentsMargins(0, 0, 0, 0);
  // The card's content needs a layout of its own, because placeFrame moves the page by adding it
  // to the layout of whichever holder it picks.
  new QVBoxLayout(m_pageCard->content());
  m_pageCard->content()->layout()->setContentsMargins(0, 0, 0, 0);
  m_pageAreaLayout->addWidget(m_pageCard);
  m_pageAreaLayout->addWidget(m_pagePlain);
  m_pageCard->hide();
  // The page starts in the plain holder; the first placeFrame moves it onto the card if the width
  // and the location call for that.
  if (m_child) plainLayout->addWidget(m_child);
  m_row->addWidget(m_pageArea, 1);
  m_fade = new QGraphicsOpacityEffect(m_pageArea);
  m_fade->setOpacity(1.0);
  // The effect is enabled only while a transition runs, so a page at rest is painted without
  // passing through it.
  m_fade->setEnabled(false);
  m_pageArea->setGraphicsEffect(m_fade);
  m_body = new BrandBackground(row);
  m_body->setObjectName(QStringLiteral("dashboardBody"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_topBar);
  layout->addWidget(m_body, 1);
  m_drawer = new KivoDrawer(this, m_drawerNav, 300);

  m_pageTransition = new QVariantAnimation(this);
  m_pageTransition->setDuration(kTransitionMs);
  m_pageTransition->setEasingCurve(QEasingCurve::OutCubic);
  m_pageTransition->setStartValue(0.0);
  m_pageTransition->setEndValue(1.0);
  connect(m_pageTransition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    const double t = value.toDouble();
    m_fade->setEnabled(t < 1.0);
    m_fade->setOpacity(t);
    // Slides up from 2 % of the page's height.
    m_slideOffset = static_cast<int>(m_pageArea->height() * 0.02 * (1.0 - t));
    m_pageAreaLayout->setContentsMargins(0, m_pageMargin + m_slideOffset, 0, m_pageMargin);
  });
  // Brings the page to its resting state, with the margin placeFrame last chose, even if a resize
  // changed it during the transition.
  connect(m_pageTransition, &QVariantAnimation::finished, this, [this] {
    m_fade->setEnabled(false);
    m_slideOffset = 0;
    m_pageAreaLayout->setContentsMargins(0, m_pageMargin, 0, m_pageMargin);
  });
  m_sideWidthAnimation = new QVariantAnimation(this);
  m_sideWidthAnimation->setDuration(kTransitionMs);
  m_sideWidthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
  connect(m_sideWidthAnimation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { m_sideCard->setFixedWidth(value.toInt()); });

  // Creation: the lifecycle, the hidden seller screens, the stored side panel state.
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &DashboardShell::onLifecycleChanged);
  connect(&SellerNavVisibilityRevision::instance(), &SellerNavVisibilityRevision::changed, this,
          [this] { loadSellerNavVisibility(); });
  // Without a stored value the side panel starts expanded.
  m_sidebarCollapsed = preferences().getBool(QLatin1String(kSidebarCollapsedKey)).value_or(false);
  // Must be read before dependencyChanged below, since the admin and office pollers refuse to
  // start while this is false.
  m_isForeground = AppLifecycle::instance().isResumed();
  if (m_deps.userChanges) {
    connect(m_deps.userChanges, &QObject::destroyed, this, [this] { m_deps.userChanges = nullptr; });
    // The object is known only as a plain QObject, so its changed() signal is connected by name,
    // and the receiver has to be a declared slot.
    connect(m_deps.userChanges, SIGNAL(changed()), this, SLOT(handleUserChanges()));
  }
  // A child that stacks its pages also reports page switches, which gives a second way to notice
  // that the location changed.
  if (auto* host = qobject_cast<QStackedWidget*>(m_child)) {
    connect(host, &QStackedWidget::currentChanged, this, &DashboardShell::syncFromRouter);
  }
  // The router is reachable once the frame sits in the router's view.
  QTimer::singleShot(0, this, [this] {
    if (ScreenNavigator* nav = navigator()) {
      // A navigator that is no QObject, or has no changed() signal, is left unconnected; checking
      // the signal first avoids a failed connect by name.
      if (auto* object = dynamic_cast<QObject*>(nav); object && object->metaObject()->indexOfSignal("changed()") >= 0) {
        connect(object, SIGNAL(changed()), this, SLOT(handleRouterChanges()));
      }
    }
    syncFromRouter();
  });

  // Seeds the comparison in handleUserChanges, so a changed() signal that brings the same user
  // does not start the role's setup again.
  m_lastUser = currentUser();
  syncFromRouter();
  // Comes last because it may call redraw and starts the pollers; its first refreshes are put off
  // to the event loop through afterFrame.
  dependencyChanged();
}

DashboardShell::~DashboardShell() {
  // Disposal: the location reporting, the timers and the automatic-print session end with the
  // frame; the taskbar count stays as it is.
  if (m_locationTrackingStarted) endLocationTracking();
  stopAdminOrdersPoller();
  stopSellerPollers();
  stopDeliveryOfficeTicketsPoller();
  if (m_deps.autoPrintReset) {
    m_deps.autoPrintReset();
  } else {
    SellerOrderAutoPrintMonitor::instance().resetSession();
  }
}

ScreenNavigator* DashboardShell::navigator() const { return ScreenNavigator::of(this); }

// Without a callback nobody counts as signed in, and the refreshes that need a user then return at
// once.
std::optional<AppUser> DashboardShell::currentUser() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

TimeSource& DashboardShell::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

Preferences& DashboardShell::preferences() const {
  return m_deps.preferences ? *m_deps.preferences : Preferences::instance();
}

// Runs the action on a later pass of the event loop. The shell is the timer's context, so the
// action is dropped if the shell is destroyed first, and callers may capture this.
void DashboardShell::afterFrame(std::function<void()> action) {
  QTimer::singleShot(0, this, std::move(action));
}

// The update runs detached, so callers neither wait for it nor learn its outcome.
void DashboardShell::sendTaskbar(int count) {
  if (m_deps.syncTaskbar) {
    runDetached(m_deps.syncTaskbar(count));
  } else {
    runDetached(WindowsTaskbarBadge::sync(count));
  }
}

QString DashboardShell::homeLocationFor(DashboardRole role, const std::optional<AppUser>& user) {
  switch (role) {
    case DashboardRole::admin: return QStringLiteral("/admin/home");
    case DashboardRole::seller: return QStringLiteral("/seller/home");
    // Only an office user gets the office home; any other delivery user, and nobody signed in,
    // gets the orders page.
    case DashboardRole::delivery:
      return user && user->isDeliveryOfficeUser() ? QStringLiteral("/delivery-office/home")
                                                  : QStringLiteral("/delivery/orders");
    case DashboardRole::captain: return QStringLiteral("/captain/home");
    case DashboardRole::customerService: return QStringLiteral("/customer-service/home");
  }
  return QStringLiteral("/");
}

QString DashboardShell::home() const { return homeLocationFor(m_role, currentUser()); }

// Built afresh on each call from the present user, counts and language, so a redraw is enough to
// show a change in any of them.
QList<DashboardNavItem> DashboardShell::navItems() const {
  return dashboardNavItemsFor(m_role, currentUser(), m_counts, prefersArabic(this));
}

// Picks between the router's match and the path by the longest entry that covers each. Entries
// ending in "/home" score 1000 plus their length, others 2000 plus theirs: "/seller/home" scores
// 1012 and "/seller/orders/7" under the entry "/seller/orders" scores 2014, so the second wins. On
// equal scores the longer candidate wins, and with equal lengths too the match stays. Two blank
// inputs give "/".
QString DashboardShell::resolveDrawerLocation(const QList<DashboardNavItem>& items, const QString& matchedLocation,
                                              const QString& path) {
  QStringList candidates;
  for (const QString& raw : {matchedLocation.trimmed(), path.trimmed()}) {
    if (raw.isEmpty()) continue;
    // A single product's page counts as the product list, so "/admin/product/12" highlights the
    // "/admin/products" entry.
    candidates.append(raw.startsWith(QLatin1String("/admin/product/")) ? QStringLiteral("/admin/products") : raw);
  }
  if (candidates.isEmpty()) return QStringLiteral("/");
  const auto score = [&items](const QString& candidate) {
    int best = -1;
    for (const DashboardNavItem& item : items) {
      const QString p = item.path.trimmed();
      // The added slash keeps the match to whole path segments: "/seller/pos" covers
      // "/seller/pos/cash-desk" but not "/seller/position".
      if (candidate == p || candidate.startsWith(p + QLatin1Char('/'))) {
        const int value = static_cast<int>(p.size()) + (p.endsWith(QLatin1String("/home")) ? 1000 : 2000);
        best = std::max(best, value);
      }
    }
    return best;
  };
  QString result = candidates.first();
  int resultScore = score(result);
  for (int i = 1; i < candidates.size(); ++i) {
    const int s = score(candidates[i]);
    if (s > resultScore || (s == resultScore && candidates[i].size() > result.size())) {
      result = candidates[i];
      resultScore = s;
    }
  }
  return result;
}

// The order of the tests decides: collapsed beats the "/seller/pos" width, which beats the role.
// An expanded seller panel is 324 at a width of 1200, 300 at 1100 and 250 on "/seller/pos";
// collapsed it is 76 in each case.
int DashboardShell::sidePanelWidthFor(DashboardRole role, bool collapsed, bool pos, int width) {
  if (collapsed) return 76;
  if (pos) return 250;
  if (role == DashboardRole::seller && width >= 1180) return 324;
  return 300;
}

// Returns the holder with its margins, not the card inside it, so its width matches the card but
// its height is larger.
QWidget* DashboardShell::sidePanel() const { return m_sideHolder; }

// Asks whether the card would show if the shell did, so the answer holds before the frame is on
// screen.
bool DashboardShell::pageOnCard() const { return m_pageCard->isVisibleTo(const_cast<DashboardShell*>(this)); }

void DashboardShell::handleRouterChanges() { syncFromRouter(); }

void DashboardShell::handleUserChanges() {
  const std::optional<AppUser> user = currentUser();
  // An unchanged user ends here, so repeated signals do not set off new requests.
  if (user == m_lastUser) return;
  m_lastUser = user;
  dependencyChanged();
  // Needed besides dependencyChanged, which redraws only when it clears counts, while the entries
  // and the home location may depend on the user.
  redraw();
}

void DashboardShell::syncFromRouter() {
  const ScreenNavigator* nav = navigator();
  if (!nav) {
    redraw();  // not in the router's view yet: the entries without a location
    return;
  }
  const QString path = shellPathOfLocation(nav->currentLocation());
  const QString matched = m_deps.matchedLocation ? m_deps.matchedLocation() : path;
  const QList<DashboardNavItem> items = navItems();
  const QString location = resolveDrawerLocation(items, matched, path);
  const QString homeLocation = home();
  // The history starts at home, so going back from a page opened directly has somewhere to lead.
  if (m_dashboardSteps.isEmpty()) m_dashboardSteps.append(homeLocation);
  if (m_dashboardSteps.last() != location) recordDashboardStep(location, homeLocation);
  m_location = location;
  // The generation is part of the key so that a logo tap counts as a new page at the same
  // location: "/seller/home_0" becomes "/seller/home_1".
  const QString key = location + QLatin1Char('_') + QString::number(m_contentGeneration);
  // The key is empty at the first sync with a navigator, so the first page appears without a
  // transition.
  if (!m_pageKey.isEmpty() && key != m_pageKey) startTransition();
  m_pageKey = key;
  redraw();
}

void DashboardShell::redraw() {
  const std::optional<AppUser> user = currentUser();
  DashboardNavInput input;
  input.items = navItems();
  input.currentPath = m_location;
  input.adminPortalUser = user && user->isAdminPortalUser();
  input.arabic = prefersArabic(this);
  const bool seller = m_role == DashboardRole::seller;
  const bool adminOrSeller = seller || m_role == DashboardRole::admin;
  DashboardNavInput side = input;
  side.style = adminOrSeller ? DashboardNavStyle::dashboard : DashboardNavStyle::customerLike;
  side.collapsed = m_sidebarCollapsed;
  m_sideNav->setInput(side);
  DashboardNavInput drawer = input;
  // An admin gets the dashboard style in the side panel but the customer-like style in the drawer;
  // a seller gets the dashboard style in both, and the other roles the customer-like one.
  drawer.style = seller ? DashboardNavStyle::dashboard : DashboardNavStyle::customerLike;
  drawer.collapsed = false;
  m_drawerNav->setInput(drawer);
  placeFrame();
  emit redrawn();
}

// Derives the whole geometry from the widths, the location and the collapsed state, so it can be
// run again after any change. The page sits on the card only from a width of 720 and outside the
// map and "/seller/pos".
void DashboardShell::placeFrame() {
  const QWidget* win = window();
  const int windowWidth = win ? win->width() : width();
  // The top bar follows the window's width, as onMenuPressed does, while the panels below follow
  // the shell's own width.
  m_topBar->setLayoutState(windowWidth >= kWideFrom, m_sidebarCollapsed);
  const int w = width();
  const bool narrow = w < 720;
  const bool map = m_location.startsWith(QLatin1String("/delivery/map"));
  const bool pos = m_location.startsWith(QLatin1String("/seller/pos"));
  // Ordinary pages get 8 when narrow and 10 when wide; "/seller/pos" gets 4 and 8.
  const int frameMargin = narrow ? (pos ? 4 : 8) : (pos ? 8 : 10);
  // The live map fills the frame to its edges.
  const int margin = map ? 0 : frameMargin;
  m_pageMargin = margin;
  m_pageAreaLayout->setContentsMargins(0, margin + m_slideOffset, 0, margin);
  const bool onCard = !narrow && !map && !pos;
  if (m_child) {
    QWidget* holder = onCard ? m_pageCard->content() : m_pagePlain;
    // Adding the page to the other holder's layout also reparents it; when it already sits in the
    // right holder nothing is moved.
    if (m_child->parentWidget() != holder) holder->layout()->addWidget(m_child);
  }
  m_pageCard->setVisible(onCard);
  m_pagePlain->setVisible(!onCard);

  // The side panel keeps the frame's margin above and below and none towards the page; at the
  // start side 6 when collapsed, else the frame's margin. Beside the live map too, so opening the
  // map moves it by nothing. A layout's margins stay where they are given in a right-to-left
  // frame: the start side is the right there.
  const bool showSide = w >= kWideFrom;
  m_sideHolder->setVisible(showSide);
  m_sideHolder->layout()->setContentsMargins(0, frameMargin, 0, frameMargin);
  const int start = showSide ? (m_sidebarCollapsed ? 6 : frameMargin) : margin;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // A wide left-to-right frame with a collapsed panel and an ordinary page gets 6 on the left and
  // 10 on the right; right-to-left swaps the two.
  m_row->setContentsMargins(rightToLeft ? margin : start, 0, rightToLeft ? start : margin, 0);
  const int target = sidePanelWidthFor(m_role, m_sidebarCollapsed, pos, w);
  if (target != m_sideWidthTarget) {
    // A negative target means no width was set yet, so the first placement does not animate. Later
    // changes start from the card's present width, so a toggle in the middle of an animation turns
    // round without a jump.
    const int from = m_sideWidthTarget < 0 ? target : m_sideCard->width();
    m_sideWidthTarget = target;
    // A running animation would otherwise go on writing its own widths over the new one.
    m_sideWidthAnimation->stop();
    if (from == target || !isVisible()) {
      m_sideCard->setFixedWidth(target);
    } else {
      m_sideWidthAnimation->setStartValue(from);
      m_sideWidthAnimation->setEndValue(target);
      m_sideWidthAnimation->start();
    }
  }
}

// Starts over if a transition is already running. The opacity drops to 0 first, so the new page
// does not flash at full strength.
void DashboardShell::startTransition() {
  m_pageTransition->stop();
  m_fade->setEnabled(true);
  m_fade->setOpacity(0.0);
  m_pageTransition->start();
}

void DashboardShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFrame();
}

void DashboardShell::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A new language changes the entries' texts, so the menus need a redraw; a new direction only
  // swaps margins, for which placeFrame is enough.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) redraw();
  if (event->type() == QEvent::LayoutDirectionChange) placeFrame();
}

// Keeps each location once, with the newest last: home, orders, products followed by orders
// becomes home, products, orders.
void DashboardShell::recordDashboardStep(const QString& rawLocation, const QString& homeLocation) {
  const QString location = rawLocation.trimmed();
  if (location.isEmpty()) return;
  if (m_dashboardSteps.isEmpty()) m_dashboardSteps.append(homeLocation);
  if (m_dashboardSteps.last() == location) return;
  m_dashboardSteps.removeOne(location);
  m_dashboardSteps.append(location);
  // One removal is enough, since a call on a filled list adds at most one step. The oldest step
  // goes, which may be home; handleBack puts home back if the list runs empty.
  if (m_dashboardSteps.size() > kStepLimit) m_dashboardSteps.removeFirst();
}

void DashboardShell::onNavigate(const QString& rawPath) {
  const QString path = rawPath.trimmed();
  if (path.isEmpty() || path == m_location) return;
  // On "/seller/orders/7" a tap on "/seller/orders" is ignored if no longer entry covers the page.
  // On "/seller/pos/cash-desk" with an entry of its own, that entry is the closest, so a tap on
  // "/seller/pos" goes through.
  if (m_location.startsWith(path + QLatin1Char('/'))) {
    // A tap on an entry above the page shown is ignored only when that entry is the page's own:
    // no other entry lies closer to it ("/seller/pos" stays tappable on "/seller/pos/cash-desk").
    QString closest = path;
    for (const DashboardNavItem& item : navItems()) {
      const QString p = item.path.trimmed();
      if ((m_location == p || m_location.startsWith(p + QLatin1Char('/'))) && p.size() > closest.size()) closest = p;
    }
    if (closest == path) return;
  }
  const QString homeLocation = home();
  if (path == homeLocation) {
    // Going home drops the history, so a system back from there is no longer handled by the shell.
    m_dashboardSteps = {homeLocation};
  } else {
    // Recorded before the navigator moves; the sync that follows finds the step already last and
    // adds nothing when it resolves to the same location.
    recordDashboardStep(path, homeLocation);
  }
  ScreenNavigator* nav = navigator();
  if (!nav) return;
  // These pages are pushed rather than gone to, and handleSystemBack leaves the back step to the
  // navigator while it can pop.
  if (path.endsWith(QLatin1String("/settings")) || path.endsWith(QLatin1String("/profile"))) {
    nav->push(path);
  } else {
    nav->go(path);
  }
}

// Tries three sources in order: the fallback tied to the location, the app-wide step queue, then
// the dashboard's own history.
void DashboardShell::handleBack() {
  ScreenNavigator* nav = navigator();
  if (!nav) return;
  // A copy, because moving the navigator can change m_location through syncFromRouter.
  const QString location = m_location;
  const QString homeLocation = home();
  const QString fallback = dashboardFallbackFor(location);
  // A fallback that is merely home is passed over, so the recorded steps get a chance to name a
  // closer page.
  if (fallback != location && fallback != homeLocation) {
    nav->go(fallback);
    return;
  }
  const std::optional<QString> previous = AppStepQueue::instance().popFallbackStep(location);
  if (previous && !previous->isEmpty() && *previous != location) {
    nav->go(*previous);
    return;
  }
  // The current page is taken off so that the step before it is last: home, orders on the orders
  // page leaves home as the target.
  if (!m_dashboardSteps.isEmpty() && m_dashboardSteps.last() == location) m_dashboardSteps.removeLast();
  if (m_dashboardSteps.isEmpty()) m_dashboardSteps.append(homeLocation);
  nav->go(m_dashboardSteps.last());
}

// Returns true when the back step was used up here. An open drawer comes first; false is returned
// when the navigator can pop, or at home with no earlier step.
bool DashboardShell::handleSystemBack() {
  if (m_drawer && m_drawer->isOpen()) {
    m_drawer->close();
    return true;
  }
  const ScreenNavigator* nav = navigator();
  if (!nav) return false;
  if (nav->canPop() || (m_location == home() && m_dashboardSteps.size() <= 1)) return false;
  handleBack();
  return true;
}

void DashboardShell::onMenuPressed() {
  const QWidget* win = window();
  if ((win ? win->width() : width()) >= kWideFrom) {
    toggleSidebar();
  } else {
    m_drawer->open();
  }
}

void DashboardShell::toggleSidebar() {
  m_sidebarCollapsed = !m_sidebarCollapsed;
  // Redraws before storing, so the panel reacts first; the constructor reads the stored value for
  // the next frame.
  redraw();
  preferences().setBool(QLatin1String(kSidebarCollapsedKey), m_sidebarCollapsed);
}

void DashboardShell::onLogoTap() {
  // Raising the generation changes the page key, so the sync below plays the transition although
  // the location stays the same.
  ++m_contentGeneration;
  if (m_deps.rebuildTopPage) m_deps.rebuildTopPage();
  syncFromRouter();
}

QCoro::Task<void> DashboardShell::onLogout() {
  QPointer<DashboardShell> guard(this);
  // Copied before the wait, because signing out can destroy this frame and m_deps with it.
  auto syncTaskbar = m_deps.syncTaskbar;
  if (m_deps.logout) {
    try {
      co_await m_deps.logout();
    } catch (...) {
      // The auth controller reports its own failures; the session ends all the same.
    }
  }
  // Nobody is signed in any more: the taskbar count goes, whether this frame still shows or not.
  if (syncTaskbar) {
    runDetached(syncTaskbar(0));
  } else {
    runDetached(WindowsTaskbarBadge::sync(0));
  }
  // From here on the frame is needed for its navigator, so a destroyed one ends the coroutine.
  if (!guard) co_return;
  if (ScreenNavigator* nav = guard->navigator()) nav->go(QStringLiteral("/login"));
}

void DashboardShell::loadSellerNavVisibility() {
  if (m_role != DashboardRole::seller) return;
  QPointer<DashboardShell> guard(this);
  Preferences* store = &preferences();
  // The shell and the store are passed as parameters, which are copied into the coroutine's frame;
  // captures would die with this temporary lambda at the first wait.
  [](QPointer<DashboardShell> shell, Preferences* prefs) -> QCoro::Task<void> {
    QSet<QString> hidden;
    try {
      hidden = co_await loadSellerHiddenNavPaths(prefs);
    } catch (...) {
      // The loaded flag stays false after a failure, so the next dependencyChanged tries again.
      co_return;
    }
    if (!shell) co_return;
    // Read after the wait, so counts that other refreshes stored meanwhile are kept.
    DashboardNavCounts counts = shell->m_counts;
    counts.hiddenSellerNavPaths = hidden;
    shell->m_sellerNavVisibilityLoaded = true;
    shell->setCounts(counts);
    shell->redraw();
  }(guard, store);
}

// Stores only; the caller has to redraw for the menus to show the new values.
void DashboardShell::setCounts(const DashboardNavCounts& counts) { m_counts = counts; }

}  // namespace kivo
