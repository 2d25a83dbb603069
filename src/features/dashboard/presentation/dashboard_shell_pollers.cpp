/*
 * Reads the badge figures of the shell's role, stores them in m_counts and redraws when one has
 * changed. dependencyChanged sets up the role at creation and after a user change, and
 * onLifecycleChanged reacts to the app going to the background or coming back; both start or stop
 * timers and ask for immediate refreshes. Each count refresh takes a run number before its first
 * wait and stores its result only if the shell still lives and no newer run began, so overlapping
 * reads cannot bring back older figures. Location reporting is shared between frames through a
 * common holder count.
 */
#include "features/dashboard/presentation/dashboard_shell.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/data/common/seller_finance_repository.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"

#include <QPointer>

namespace kivo {

namespace {

using namespace std::chrono_literals;

constexpr auto kInventoryAlertsPeriod = 45s;
constexpr auto kOrdersPeriod = 20s;
constexpr auto kAutoPrintPeriod = 20s;
constexpr auto kOfficeTicketsPeriod = 30s;
// Also serves as the end test: a page with fewer rows than asked for is taken as the last.
constexpr int kOrderCountPageSize = 100;
// At 100 rows a page this limits a badge to 2000 orders and bounds the requests of one refresh to
// 20 pages.
constexpr int kOrderCountPageLimit = 20;

// The orders a badge counts: new ones wait or await payment; cancelled, delivered and blank ones
// are not counted; every other status is active.
struct DashboardOrderTally {
  int newOrders = 0;
  int activeOrders = 0;

  // "Waiting" counts as new, "Ready for pickup" as active, and "Completed" normalizes to
  // "delivered" and is left out. A status unknown to the normalization counts as active.
  void add(const QString& status) {
    const QString normalized = DashboardShell::normalizeDashboardOrderStatus(status);
    if (normalized == QLatin1String("pending") || normalized == QLatin1String("awaiting_payment")) {
      ++newOrders;
    } else if (!normalized.isEmpty() && normalized != QLatin1String("cancelled") &&
               normalized != QLatin1String("delivered")) {
      ++activeOrders;
    }
  }
};

// Any one of the three conditions ends the count. With a last page of 3, page 1 with 100 rows goes
// on, while page 2 with 40 rows stops; an empty page stops as well.
bool lastOrderCountPage(int page, std::size_t rows, const ApiPagination& pagination) {
  return page >= pagination.lastPage || rows < static_cast<std::size_t>(kOrderCountPageSize) ||
         page >= kOrderCountPageLimit;
}

// Counts the orders of up to 20 pages of 100; none when a newer count started meanwhile.
template <typename Row, typename Fetch, typename StatusOf, typename Current>
QCoro::Task<std::optional<DashboardOrderTally>> tallyOrderPages(Fetch fetch, StatusOf statusOf, Current current) {
  DashboardOrderTally tally;
  for (int page = 1;; ++page) {
    auto read = fetch(page);
    const PagedResponse<std::vector<Row>> response = co_await std::move(read);
    // Checked after each page, so an outdated count stops asking for the remaining ones.
    if (!current()) co_return std::nullopt;
    for (const Row& row : response.data) tally.add(statusOf(row));
    if (lastOrderCountPage(page, response.data.size(), response.pagination)) break;
  }
  co_return tally;
}

}  // namespace

// Maps the spellings of a status to one form, ignoring case and outer spaces: " Ready for Pickup "
// becomes "assigned_to_delivery" and "Canceled" becomes "cancelled". The tally compares against
// these forms, so a new spelling of a finished status has to be added here or it counts as active.
QString DashboardShell::normalizeDashboardOrderStatus(const QString& status) {
  const QString s = status.trimmed().toLower();
  if (s.isEmpty()) return {};
  if (s == QLatin1String("waiting") || s == QLatin1String("pending")) return QStringLiteral("pending");
  if (s == QLatin1String("awaiting payment") || s == QLatin1String("awaiting_payment")) return QStringLiteral("awaiting_payment");
  if (s == QLatin1String("ready for delivery") || s == QLatin1String("ready for pickup") ||
      s == QLatin1String("assigned to delivery") || s == QLatin1String("assigned_to_delivery")) {
    return QStringLiteral("assigned_to_delivery");
  }
  if (s == QLatin1String("out for delivery") || s == QLatin1String("out_for_delivery")) return QStringLiteral("out_for_delivery");
  if (s == QLatin1String("picked up") || s == QLatin1String("picked_up")) return QStringLiteral("picked_up");
  if (s == QLatin1String("completed") || s == QLatin1String("delivered")) return QStringLiteral("delivered");
  if (s == QLatin1String("cancelled") || s == QLatin1String("canceled") || s == QLatin1String("cancelled.")) {
    return QStringLiteral("cancelled");
  }
  return s;  // "confirmed", "preparing" and anything else as it reads
}

// ---- Dependency change and lifecycle -------------------------------------------------------------

// Several delivery frames can live at once (an office page with the delivery settings pushed over
// it): the reporting runs while any frame that asked for it lives.
int& DashboardShell::locationTrackingHolders() {
  // A static local makes one count for all frames of the process.
  static int holders = 0;
  return holders;
}

void DashboardShell::beginLocationTracking() {
  m_locationTrackingStarted = true;
  // Only the step from 0 to 1 starts the reporting; a further frame just raises the count.
  if (locationTrackingHolders()++ > 0) return;
  afterFrame([this] {
    // Checked again because the start is deferred and this frame may have ended its reporting in
    // the meantime.
    if (m_locationTrackingStarted && m_deps.startLocationTracking) m_deps.startLocationTracking();
  });
}

// Must be paired with an earlier beginLocationTracking of the same frame. With two holders the
// first call lowers the count to 1 and the reporting goes on; the second reaches 0 and stops it.
void DashboardShell::endLocationTracking() {
  m_locationTrackingStarted = false;
  if (--locationTrackingHolders() == 0 && m_deps.stopLocationTracking) m_deps.stopLocationTracking();
}

// May run many times in a frame's life: the start methods leave a running timer alone, and the
// location reporting begins only once. The delivery role is dealt with first and returns early;
// the switch below serves the other roles.
void DashboardShell::dependencyChanged() {
  const std::optional<AppUser> user = currentUser();
  if (m_role == DashboardRole::delivery) {
    // Begins for the delivery role whoever is signed in; the office check below decides only about
    // the tickets.
    if (!m_locationTrackingStarted) beginLocationTracking();
    if (isDeliveryOfficeStaff(user)) {
      startDeliveryOfficeTicketsPollerIfNeeded();
      afterFrame([this] { runDetached(refreshDeliveryOfficeTicketsCount()); });
      return;
    }
    stopDeliveryOfficeTicketsPoller();
    // A user who is not office staff must not keep the ticket badge of an earlier one.
    if (m_counts.officeOpenTickets != 0) {
      m_counts.officeOpenTickets = 0;
      redraw();
    }
    return;
  }

  if (m_locationTrackingStarted) endLocationTracking();
  stopDeliveryOfficeTicketsPoller();
  const auto resetAutoPrint = [this] {
    if (m_deps.autoPrintReset) {
      m_deps.autoPrintReset();
    } else {
      SellerOrderAutoPrintMonitor::instance().resetSession();
    }
  };

  switch (m_role) {
    case DashboardRole::seller:
      // Tried again at each user change until one load has succeeded.
      if (!m_sellerNavVisibilityLoaded) loadSellerNavVisibility();
      startSellerPollersIfNeeded();
      // Shows the last known count at once; the refresh below replaces it when its read completes.
      if (user) sendTaskbar(m_counts.sellerOrdersBadge);
      afterFrame([this] {
        runDetached(refreshInventoryAlertsCount());
        runDetached(refreshSellerOrdersCount());
        runDetached(refreshSellerFinanceAlertState());
        tickSellerAutoPrint();
      });
      return;
    case DashboardRole::admin:
      stopSellerPollers();
      resetAutoPrint();
      if (m_counts.inventoryAlertsCount != 0 || m_counts.sellerOrdersBadge != 0 || m_counts.openDeliveryRequests != 0) {
        m_counts.inventoryAlertsCount = 0;
        m_counts.sellerOrdersBadge = 0;
        m_counts.sellerNewOrders = 0;
        m_counts.sellerActiveOrders = 0;
        m_counts.openDeliveryRequests = 0;
        m_counts.officeOpenTickets = 0;
        redraw();
      }
      startAdminOrdersPollerIfNeeded();
      if (user) sendTaskbar(m_counts.adminOrdersBadge);
      afterFrame([this] { runDetached(refreshAdminOrdersCount()); });
      return;
    case DashboardRole::captain:
    case DashboardRole::customerService:
      stopAdminOrdersPoller();
      stopSellerPollers();
      resetAutoPrint();
      if (m_counts.inventoryAlertsCount != 0 || m_counts.sellerOrdersBadge != 0 || m_counts.openDeliveryRequests != 0 ||
          m_counts.adminOrdersBadge != 0) {
        DashboardNavCounts cleared;
        // These two values survive the clearing; all other counts return to their defaults.
        cleared.sellerWalletBalance = m_counts.sellerWalletBalance;
        cleared.hiddenSellerNavPaths = m_counts.hiddenSellerNavPaths;
        m_counts = cleared;
        redraw();
      }
      // These roles have no order badge, so the taskbar is cleared even when nobody is signed in.
      sendTaskbar(0);
      return;
    case DashboardRole::delivery:
      // Already handled above; the case keeps the switch complete.
      return;
  }
}

void DashboardShell::onLifecycleChanged(AppLifecycle::State state) {
  if (state == AppLifecycle::State::resumed) {
    // Set before the start methods below, two of which do nothing while it is false.
    m_isForeground = true;
    // Refreshes at once instead of waiting 20 to 45 seconds for a timer. All of them can be called
    // here because each checks the role itself.
    runDetached(refreshAdminOrdersCount());
    runDetached(refreshInventoryAlertsCount());
    runDetached(refreshSellerOrdersCount());
    runDetached(refreshDeliveryOfficeTicketsCount());
    runDetached(refreshSellerFinanceAlertState());
    tickSellerAutoPrint();
    startAdminOrdersPollerIfNeeded();
    startSellerPollersIfNeeded();
    startDeliveryOfficeTicketsPollerIfNeeded();
    return;
  }
  // Any state other than resumed counts as background.
  m_isForeground = false;
  // A seller's pollers go on in the background: the taskbar count and the printing keep up.
  if (m_role != DashboardRole::seller) {
    stopAdminOrdersPoller();
    stopSellerPollers();
    stopDeliveryOfficeTicketsPoller();
  }
}

// ---- Timers ---------------------------------------------------------------------------------------

std::unique_ptr<KivoTimer> DashboardShell::startTimer(std::chrono::milliseconds period,
                                                      QCoro::Task<void> (DashboardShell::*refresh)()) {
  // The callback holds a bare pointer to the shell; the callers keep the returned timer in a
  // member, so it goes when the shell does.
  auto timer = time().createTimer(true, [this, refresh] { runDetached((this->*refresh)()); });
  timer->start(period);
  return timer;
}

void DashboardShell::startSellerPollersIfNeeded() {
  if (!m_isForeground && m_role != DashboardRole::seller) return;
  if (m_role != DashboardRole::seller) return;
  // An existing timer is kept, so a repeated call does not restart its period.
  if (!m_inventoryAlertsTimer) m_inventoryAlertsTimer = startTimer(kInventoryAlertsPeriod, &DashboardShell::refreshInventoryAlertsCount);
  if (!m_sellerOrdersTimer) m_sellerOrdersTimer = startTimer(kOrdersPeriod, &DashboardShell::refreshSellerOrdersCount);
  if (!m_sellerAutoPrintTimer) {
    // Made by hand because tickSellerAutoPrint returns nothing, while startTimer takes a refresh
    // that returns a task.
    m_sellerAutoPrintTimer = time().createTimer(true, [this] { tickSellerAutoPrint(); });
    m_sellerAutoPrintTimer->start(kAutoPrintPeriod);
  }
}

// Resetting both destroys the timers and empties the pointers, which the start and running checks
// read. A refresh already under way is not cancelled by this.
void DashboardShell::stopSellerPollers() {
  m_inventoryAlertsTimer.reset();
  m_sellerOrdersTimer.reset();
  m_sellerAutoPrintTimer.reset();
}

void DashboardShell::startAdminOrdersPollerIfNeeded() {
  if (!m_isForeground || m_role != DashboardRole::admin || m_adminOrdersTimer) return;
  m_adminOrdersTimer = startTimer(kOrdersPeriod, &DashboardShell::refreshAdminOrdersCount);
}

void DashboardShell::stopAdminOrdersPoller() { m_adminOrdersTimer.reset(); }

void DashboardShell::startDeliveryOfficeTicketsPollerIfNeeded() {
  if (!m_isForeground || m_role != DashboardRole::delivery || m_officeTicketsTimer) return;
  // The user is looked up here because onLifecycleChanged calls this without checking who is
  // signed in.
  if (!isDeliveryOfficeStaff(currentUser())) return;
  m_officeTicketsTimer = startTimer(kOfficeTicketsPeriod, &DashboardShell::refreshDeliveryOfficeTicketsCount);
}

void DashboardShell::stopDeliveryOfficeTicketsPoller() { m_officeTicketsTimer.reset(); }

// True only when all three timers exist.
bool DashboardShell::sellerPollersRunning() const {
  return m_inventoryAlertsTimer && m_sellerOrdersTimer && m_sellerAutoPrintTimer;
}
bool DashboardShell::adminPollerRunning() const { return static_cast<bool>(m_adminOrdersTimer); }
bool DashboardShell::officeTicketsPollerRunning() const { return static_cast<bool>(m_officeTicketsTimer); }

// ---- Refreshes ------------------------------------------------------------------------------------

QCoro::Task<void> DashboardShell::refreshSellerOrdersCount() {
  // Nobody signed in: nothing to ask, and no count for nobody.
  if (!currentUser() || m_role != DashboardRole::seller || !m_deps.http) co_return;
  QPointer<DashboardShell> guard(this);
  // Taken before the first wait: if run 5 starts while run 4 is still reading, run 4 finds a
  // different number afterwards and stores nothing.
  const quint64 run = ++m_sellerOrdersRun;
  // Copied out, since the shell and its m_deps may be gone while the pages are read.
  KivoHttpClient* http = m_deps.http;
  // Captures the guard by value and tests it first, so it can be asked after the shell has been
  // destroyed.
  const auto current = [guard, run] { return guard && guard->m_sellerOrdersRun == run; };
  try {
    auto pages = tallyOrderPages<SellerOrder>(
        [http](int page) -> QCoro::Task<PagedResponse<std::vector<SellerOrder>>> {
          // Lives in this coroutine's frame, so it lasts until its read has finished.
          SellerPortalRepository repository(*http);
          auto read = repository.fetchOrders(page, kOrderCountPageSize);
          co_return co_await std::move(read);
        },
        [](const SellerOrder& order) { return order.status; }, current);
    const std::optional<DashboardOrderTally> tally = co_await std::move(pages);
    // No tally means that a newer run took over or the shell is gone, so nothing of the shell may
    // be touched.
    if (!tally) co_return;
    SellerPortalRepository repository(*http);
    auto countRead = repository.fetchDeliveryRequestsOpenCount();
    const std::int64_t requests = co_await std::move(countRead);
    // The request count was a further wait, so the run has to be checked again before guard is
    // used.
    if (!current()) co_return;
    // Three new and five active orders give a badge of 8.
    const int total = tally->newOrders + tally->activeOrders;
    DashboardNavCounts& c = guard->m_counts;
    // Redraws only on a difference, since this runs every 20 seconds and mostly as a check.
    if (total != c.sellerOrdersBadge || tally->newOrders != c.sellerNewOrders ||
        tally->activeOrders != c.sellerActiveOrders || requests != c.openDeliveryRequests) {
      c.sellerOrdersBadge = total;
      c.sellerNewOrders = tally->newOrders;
      c.sellerActiveOrders = tally->activeOrders;
      c.openDeliveryRequests = static_cast<int>(requests);
      guard->redraw();
    }
    guard->sendTaskbar(total);  // the open delivery requests are not part of it
  } catch (...) {
    // After a failure the stored counts stay and the last known total is sent again; an outdated
    // run sends nothing.
    if (current()) guard->sendTaskbar(guard->m_counts.sellerOrdersBadge);
  }
}

QCoro::Task<void> DashboardShell::refreshAdminOrdersCount() {
  if (!currentUser() || m_role != DashboardRole::admin || !m_deps.http) co_return;
  QPointer<DashboardShell> guard(this);
  const quint64 run = ++m_adminOrdersRun;
  KivoHttpClient* http = m_deps.http;
  const auto current = [guard, run] { return guard && guard->m_adminOrdersRun == run; };
  try {
    // A row's status code is preferred and its status text is used when the code is empty; both
    // pass through the same normalization.
    auto pages = tallyOrderPages<AdminOrderRow>(
        [http](int page) -> QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> {
          AdminRepository repository(*http);
          // Asks for active orders only, yet the tally still sorts the rows by status into new,
          // active and uncounted.
          auto read = repository.fetchOrders(page, kOrderCountPageSize, QString(), QStringLiteral("active"));
          co_return co_await std::move(read);
        },
        [](const AdminOrderRow& row) { return row.statusCode.isEmpty() ? row.status : row.statusCode; }, current);
    const std::optional<DashboardOrderTally> tally = co_await std::move(pages);
    // Returning here also protects the uses of guard below, which may be null when there is no
    // tally.
    if (!tally) co_return;
    const int total = tally->newOrders + tally->activeOrders;
    DashboardNavCounts& c = guard->m_counts;
    if (total != c.adminOrdersBadge || tally->newOrders != c.adminNewOrders || tally->activeOrders != c.adminActiveOrders) {
      c.adminOrdersBadge = total;
      c.adminNewOrders = tally->newOrders;
      c.adminActiveOrders = tally->activeOrders;
      guard->redraw();
    }
    guard->sendTaskbar(total);
  } catch (...) {
    if (current()) guard->sendTaskbar(guard->m_counts.adminOrdersBadge);
  }
}

// Shared by the badges that need just one number; the member pointers name the count to write and
// the run counter that protects it. The caller must have checked that m_deps.http is set, because
// it is dereferenced here.
QCoro::Task<void> DashboardShell::refreshTotalCount(std::function<QCoro::Task<std::int64_t>(KivoHttpClient&)> read,
                                                    int DashboardNavCounts::*field, quint64 DashboardShell::*runs) {
  QPointer<DashboardShell> guard(this);
  const quint64 run = ++(this->*runs);
  KivoHttpClient* http = m_deps.http;
  int count = 0;
  try {
    auto total = read(*http);
    count = static_cast<int>(co_await std::move(total));
  } catch (...) {
    count = 0;  // a failed read shows no badge
  }
  // Stands after the try block so that it covers failures too: an older run that fails cannot put
  // 0 over the figure of a newer one.
  if (!guard || guard.data()->*runs != run) co_return;
  if (count != guard->m_counts.*field) {
    guard->m_counts.*field = count;
    guard->redraw();
  }
}

QCoro::Task<void> DashboardShell::refreshInventoryAlertsCount() {
  if (!currentUser() || m_role != DashboardRole::seller || !m_deps.http) co_return;
  auto refresh = refreshTotalCount(
      [](KivoHttpClient& http) -> QCoro::Task<std::int64_t> {
        SellerPortalRepository repository(http);
        auto read = repository.fetchInventoryAlerts(1, 1);
        // Only the total from the pagination is used, so the rows themselves do not matter.
        co_return (co_await std::move(read)).pagination.total;
      },
      &DashboardNavCounts::inventoryAlertsCount, &DashboardShell::m_inventoryRun);
  co_await std::move(refresh);
}

QCoro::Task<void> DashboardShell::refreshDeliveryOfficeTicketsCount() {
  if (m_role != DashboardRole::delivery || !m_deps.http || !isDeliveryOfficeStaff(currentUser())) co_return;
  auto refresh = refreshTotalCount(
      [](KivoHttpClient& http) -> QCoro::Task<std::int64_t> {
        DeliveryOfficeRepository repository(http);
        // Restricts the read to open tickets, so the total is the badge.
        auto read = repository.fetchTickets(1, 1, QStringLiteral("open"));
        co_return (co_await std::move(read)).pagination.total;
      },
      &DashboardNavCounts::officeOpenTickets, &DashboardShell::m_officeTicketsRun);
  co_await std::move(refresh);
}

// Does not use refreshTotalCount, because the balance is a fractional number and a failed read
// must keep the old value instead of showing 0.
QCoro::Task<void> DashboardShell::refreshSellerFinanceAlertState() {
  // Nobody signed in: nothing to ask, and no count for nobody.
  if (!currentUser() || m_role != DashboardRole::seller || !m_deps.http) co_return;
  QPointer<DashboardShell> guard(this);
  const quint64 run = ++m_financeRun;
  KivoHttpClient* http = m_deps.http;
  double balance = 0;
  try {
    SellerFinanceRepository repository(*http);
    auto read = repository.fetchFinance();
    const SellerFinancePayload payload = co_await std::move(read);
    balance = payload.summary.balance;
  } catch (...) {
    co_return;  // the last balance stays
  }
  // Also reached by an older read that completes late; its balance is dropped.
  if (!guard || guard->m_financeRun != run) co_return;
  if (guard->m_counts.sellerWalletBalance != balance) {
    guard->m_counts.sellerWalletBalance = balance;
    guard->redraw();
  }
}

// Called by its timer, on resume and after dependencyChanged, so the role is checked here rather
// than by the callers.
void DashboardShell::tickSellerAutoPrint() {
  if (m_role != DashboardRole::seller) return;
  // The order board prints by itself.
  const ScreenNavigator* nav = navigator();
  // The query is cut off, so "/seller/orders?page=2" still counts as the order board. Without a
  // navigator the path is empty and the pass goes ahead.
  const QString path = nav ? nav->currentLocation().section(QLatin1Char('?'), 0, 0) : QString();
  // The slash in the second test keeps other paths that merely begin alike, such as
  // "/seller/orders-archive", from suppressing the pass.
  if (path == QLatin1String("/seller/orders") || path.startsWith(QLatin1String("/seller/orders/"))) return;
  if (m_deps.autoPrintTick) {
    m_deps.autoPrintTick(this);
  } else {
    runDetached(SellerOrderAutoPrintMonitor::instance().tick(this));
  }
}

}  // namespace kivo
