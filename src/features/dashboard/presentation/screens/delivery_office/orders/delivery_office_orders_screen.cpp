/*
 * Runs the board of an office's orders: it loads the active, completed and cancelled groups and
 * draws one tab of them as a page of cards. Full, silent and filter loads each take a number from
 * m_ordersGeneration, and only the newest may replace m_data, through accept(). Changes of data,
 * tab, page or marks reach the widgets through scheduleRebuild(), which redraws the body from the
 * stored state. A press on a card starts a coroutine that asks its question if it has one, marks
 * the order's id in a set, sends the request and ends in completeAction(). The screen can close
 * during a wait, so a coroutine that needs its members afterwards tests a QPointer first.
 */
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_orders_screen.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_card.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_dialogs.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace kivo::office {

namespace {

// The three status groups of one load, asked for at once; the first failure fails the load, once
// every request has ended.
QCoro::Task<OfficeOrdersPayload> loadOfficeOrderGroups(KivoHttpClient* http, QString source) {
  // Inside a coroutine this throw is kept in the task and comes out at the caller's co_await,
  // where the loads already catch the failures of the requests.
  if (!http) throw std::logic_error("The board has no service client.");
  DeliveryOfficeRepository repository(*http);
  // A QCoro task starts running when it is called, so all three requests are under way before the
  // first co_await. They use the repository in this coroutine's frame, which is why none may be
  // left unfinished when the function ends.
  QCoro::Task<std::vector<DeliveryOfficeOrderRow>> active = repository.fetchOrders(QStringLiteral("active"), source);
  QCoro::Task<std::vector<DeliveryOfficeOrderRow>> completed = repository.fetchOrders(QStringLiteral("completed"), source);
  QCoro::Task<std::vector<DeliveryOfficeOrderRow>> cancelled = repository.fetchOrders(QStringLiteral("cancelled"), source);
  OfficeOrdersPayload payload;
  std::exception_ptr failure;
  // Each wait has its own try block: with one block around all three, a failure of the first would
  // leave the function, and destroy the repository, while the other two still run.
  try {
    payload.active = co_await std::move(active);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    payload.completed = co_await std::move(completed);
  } catch (...) {
    // First means first in the order of waiting, not in time: if the completed group fails at once
    // and the active group fails later, the active group's exception is the one rethrown.
    if (!failure) failure = std::current_exception();
  }
  try {
    payload.cancelled = co_await std::move(cancelled);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  co_return payload;
}

QPushButton* boardSegment(const QString& text, const QString& name, bool selected, QWidget* parent) {
  auto* segment = new QPushButton(text, parent);
  segment->setObjectName(name);
  segment->setCursor(Qt::PointingHandCursor);
  segment->setAutoDefault(false);
  setRole(segment, KivoRole::tab, std::nullopt, KivoShape{.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 700});
  setSelected(segment, selected);
  return segment;
}

}  // namespace

// startDashboardScreen() must come first, since the frame and the rebuild both work on m_body and
// m_column. reload() runs up to its first wait inside the constructor and only queues a redraw, so
// the direct rebuild() at the end gives the board its content before the event loop turns.
DeliveryOfficeOrdersScreen::DeliveryOfficeOrdersScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeOrdersScreen"));
  m_column = startDashboardScreen(this, m_body, 12);
  rebuildFrame();

  QPointer<DeliveryOfficeOrdersScreen> self(this);
  auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 works while the focus is on the board or one of its children, so it does not reload the
  // board from elsewhere in the window.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [self] {
    if (self) runDetached(self->reload());
  });
  m_timer = time().createTimer(true, [self] {
    if (self) runDetached(self->reloadSilently());
  });
  m_timer->start(kSilentReloadEvery);
  runDetached(reload());
  rebuild();
}

// The timer goes before the other members and the QWidget base are torn down, so its callback
// cannot start a silent reload on a half-destroyed screen.
DeliveryOfficeOrdersScreen::~DeliveryOfficeOrdersScreen() { m_timer.reset(); }

TimeSource& DeliveryOfficeOrdersScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

std::optional<AppUser> DeliveryOfficeOrdersScreen::currentUser() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

bool DeliveryOfficeOrdersScreen::mayAssign() const { return officeUserMayAssign(currentUser()); }

// Both the user's right and the row's status must allow it. The card asks this when it is drawn
// and confirmOrder() asks again at the press, because the user may have changed in between.
bool DeliveryOfficeOrdersScreen::mayConfirmOrder(const DeliveryOfficeOrderRow& row) const {
  return officeUserMayConfirm(currentUser()) && isOfficeConfirmableStatus(row.status);
}

// Tells whether the board's own route is the current one, so that the silent reload rests while
// another page is open. A supplied currentPath wins over the navigator.
bool DeliveryOfficeOrdersScreen::isOnView() const {
  QString path;
  if (m_deps.currentPath) {
    path = m_deps.currentPath();
  } else if (const ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    path = navigator->currentLocation();
  } else {
    return true;  // standing alone, the board is its own page
  }
  // The query and trailing slashes are cut before the comparison: "/a/b/?x=1" becomes "/a/b/" and
  // then "/a/b". A lone "/" is kept, so the path does not shrink to nothing.
  path = path.section(QLatin1Char('?'), 0, 0);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path == kRoutePath;
}

void DeliveryOfficeOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are chosen when the widgets are built, so a new language needs both the frame, which
  // holds the title, and the body to be made again.
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeOrdersScreen::rebuildFrame() {
  DashboardPage::Options options;
  options.title = officeText(officeArabic(this), "Office orders", "طلبات المكتب");
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  options.scrollable = false;  // the tab pages scroll by themselves
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// ---- Loading -------------------------------------------------------------------------------------

QCoro::Task<void> DeliveryOfficeOrdersScreen::reload() {
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  // Taking a new number outdates the loads still running. If this reload takes 5 and a filter
  // change then takes 6, answer 5 is dropped even when it arrives last, so the lists of the old
  // source cannot cover those of the new one.
  const quint64 generation = ++m_ordersGeneration;
  m_shownState = LoadState::running;
  scheduleRebuild();
  // The members are asked for beside the orders but waited for only after the orders are shown, so
  // a slow members request does not hold the cards back.
  QCoro::Task<MembersOutcome> members = loadMembers();
  std::optional<OfficeOrdersPayload> payload;
  std::exception_ptr failure;
  try {
    payload = co_await loadOfficeOrderGroups(m_deps.http, m_source);
  } catch (...) {
    // The failure is kept rather than thrown here, so that the board can be marked as failed and
    // the members' task is still waited for before the caller hears of it.
    failure = std::current_exception();
  }
  // Only the newest load changes the board; this reload's caller still learns how it went.
  if (self && generation == m_ordersGeneration) {
    if (payload) {
      accept(*payload);
    } else {
      m_shownState = LoadState::failed;
      m_refused = isRefusal(failure);
      scheduleRebuild();
    }
  }
  // loadMembers() hands its failure back as a value, so this wait does not throw for a failed
  // request. When both parts fail, the caller gets the orders' failure. From here on only locals
  // are used, so a closed screen does no harm.
  const MembersOutcome membersOutcome = co_await std::move(members);
  if (failure) std::rethrow_exception(failure);
  if (membersOutcome.failure) std::rethrow_exception(membersOutcome.failure);
}

QCoro::Task<void> DeliveryOfficeOrdersScreen::reloadSilently() {
  // Does nothing while the board is hidden, another route is current or an earlier silent reload
  // still runs, so slow answers do not pile up behind the timer.
  if (m_silentRunning || !isVisible() || !isOnView()) co_return;
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  m_silentRunning = true;
  const quint64 generation = ++m_ordersGeneration;
  std::optional<OfficeOrdersPayload> payload;
  try {
    payload = co_await loadOfficeOrderGroups(m_deps.http, m_source);
  } catch (...) {
    payload.reset();  // a failed silent reload changes nothing and says nothing
  }
  if (!self) co_return;
  // Cleared before the generation test: a silent reload overtaken by another load must still let
  // the next timer tick through. A successful one goes through accept(), which also takes away the
  // notice of an earlier failed load.
  m_silentRunning = false;
  if (generation != m_ordersGeneration || !payload) co_return;
  accept(*payload);
}

// Loads the people from whom assignOrder() picks the drivers, and publishes the result in
// m_members, m_membersState and m_membersFailure. The failure is also returned as a value, so a
// detached call does not raise it.
QCoro::Task<DeliveryOfficeOrdersScreen::MembersOutcome> DeliveryOfficeOrdersScreen::loadMembers() {
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const quint64 generation = ++m_membersGeneration;
  m_membersState = MembersState::running;
  // Whoever waits for the members waits for this load; the previous one's promise, dropped
  // unfinished, lets its waiters look again.
  m_membersPromise = std::make_shared<QPromise<void>>();
  m_membersPromise->start();
  m_membersFuture = m_membersPromise->future();
  KivoHttpClient* http = m_deps.http;
  std::vector<DeliveryOfficeMember> members;
  std::exception_ptr failure;
  try {
    if (!http) throw std::logic_error("The board has no service client.");
    DeliveryOfficeRepository repository(*http);
    members = co_await repository.fetchMembers();
  } catch (...) {
    failure = std::current_exception();
  }
  // An overtaken load leaves the members and the promise alone, since both belong to the newer
  // load by then. On failure the local list is still empty, so m_members is emptied too. The state
  // must be set before finish(), because a waiter that wakes reads m_membersState to decide
  // whether to go on.
  if (self && generation == m_membersGeneration) {
    m_members = std::move(members);
    m_membersFailure = failure;
    m_membersState = failure ? MembersState::failed : MembersState::succeeded;
    m_membersPromise->finish();
  }
  MembersOutcome outcome;
  outcome.failure = failure;
  co_return outcome;
}

void DeliveryOfficeOrdersScreen::setSourceFilter(const QString& source) {
  // Pressing the segment already chosen sends no request and keeps the page. For another source
  // every tab starts again at page 1, because the old page numbers counted a different list.
  if (source == m_source) return;
  m_source = source;
  m_pages = {1, 1, 1};
  m_scroll = {0, 0, 0};
  runDetached(loadForFilter());
}

// Loads the orders for the newly chosen source. Unlike reload() it leaves the members alone, as
// they do not depend on the source, and it shows a failed request on the board instead of throwing
// it, since setSourceFilter() starts it detached and nobody waits for the result.
QCoro::Task<void> DeliveryOfficeOrdersScreen::loadForFilter() {
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const quint64 generation = ++m_ordersGeneration;
  m_shownState = LoadState::running;
  scheduleRebuild();
  std::optional<OfficeOrdersPayload> payload;
  bool refused = false;
  try {
    payload = co_await loadOfficeOrderGroups(m_deps.http, m_source);
  } catch (...) {
    payload.reset();  // the previous lists stay under the notice
    refused = isRefusal(std::current_exception());
  }
  if (!self || generation != m_ordersGeneration) co_return;
  if (payload) {
    accept(*payload);
  } else {
    m_shownState = LoadState::failed;
    m_refused = refused;
    scheduleRebuild();
  }
}

void DeliveryOfficeOrdersScreen::accept(const OfficeOrdersPayload& payload) {
  // The three groups are replaced together, so the tabs always show lists from the same load.
  m_data = payload;
  m_shownState = LoadState::succeeded;
  scheduleRebuild();
}

std::vector<DeliveryOfficeOrderRow> DeliveryOfficeOrdersScreen::rowsOf(Tab tab) const {
  if (!m_data) return {};
  switch (tab) {
    case Tab::active: {
      std::vector<DeliveryOfficeOrderRow> rows;
      for (const DeliveryOfficeOrderRow& row : m_data->active) {
        // The active group is filtered once more by status, so a row already delivered or
        // cancelled is not shown among the orders still to be handled. The other two groups are
        // shown as they came.
        if (!isDeliveredStatus(row.status) && !isCancelledStatus(row.status)) rows.push_back(row);
      }
      return rows;
    }
    case Tab::completed: return m_data->completed;
    case Tab::cancelled: return m_data->cancelled;
  }
  return {};
}

// The page number of the tab being left stays in m_pages, and rebuild() stores its scroll position
// before drawing the new tab, so coming back finds the same place.
void DeliveryOfficeOrdersScreen::setTab(Tab tab) {
  if (tab == m_tab) return;
  m_tab = tab;
  scheduleRebuild();
}

void DeliveryOfficeOrdersScreen::setPage(Tab tab, int page) {
  // Only the lower bound is held here. The upper one depends on how many rows there are at drawing
  // time, so buildTabPage() applies it.
  m_pages[std::size_t(tab)] = std::max(1, page);
  m_scroll[std::size_t(tab)] = 0;
  scheduleRebuild();
}

void DeliveryOfficeOrdersScreen::open(const QString& orderId) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/delivery-office/orders/") + orderId);
}

void DeliveryOfficeOrdersScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

// ---- Actions -------------------------------------------------------------------------------------

QCoro::Task<void> DeliveryOfficeOrdersScreen::completeAction(QCoro::Task<void> request, QString successText, QSet<QString>* marks,
                                                             QString orderId) {
  // The common end of the four order actions. The caller has already put the order's id into
  // `marks`, which keeps a second press from repeating the action; here the id is taken out again
  // once the outcome is known, and the message is shown.
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const QPointer<QObject> owner(this);
  const bool arabic = officeArabic(this);
  const std::function<QCoro::Task<void>()> fullReload = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  std::optional<QString> message;
  try {
    message = co_await officeChangeOutcome(owner, std::move(request), fullReload, successText, arabic);
  } catch (...) {
    // `marks` points to a set inside this screen, so it may be touched only while the screen
    // lives. The mark goes on failure too, or the order would stay blocked for further tries; the
    // exception then goes on to the caller.
    if (self) {
      marks->remove(orderId);
      scheduleRebuild();
    }
    throw;
  }
  // Closed meanwhile: the change is made, but nothing follows.
  if (!self || !message) co_return;
  marks->remove(orderId);
  scheduleRebuild();
  snack(*message);
}

// The row is taken by value because the waits below can outlast the card it came from, which a
// rebuild replaces.
QCoro::Task<void> DeliveryOfficeOrdersScreen::assignOrder(DeliveryOfficeOrderRow row) {
  if (!canAssignOfficeOrder(row) || m_dispatching.contains(row.orderId) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const bool arabic = officeArabic(this);
  const bool storeRequest = row.isStoreDeliveryRequest();
  // A loop, not a single wait: if a new members load starts meanwhile, the old future ends but the
  // state is running again, and the wait moves on to the new future. The future is copied first
  // because loadMembers() may overwrite m_membersFuture during the wait.
  while (m_membersState == MembersState::running) {
    const QFuture<void> pending = m_membersFuture;
    co_await pending;
    if (!self) co_return;
  }
  if (m_membersState == MembersState::failed) {
    // Without the members there is no driver to offer: say why, and ask for them again so the
    // next press can offer drivers.
    snack(officeErrorText(m_membersFailure, arabic));
    runDetached(loadMembers());
    co_return;
  }
  OfficeAssignQuestion question;
  question.fromBoard = true;
  // An order without a display id is named by its own id: "42" is shown as "#42".
  question.orderNumber = row.displayId.isEmpty() ? QStringLiteral("#") + row.orderId : row.displayId;
  question.drivers = eligibleOfficeDrivers(m_members);
  // The first eligible driver is chosen beforehand. With no eligible driver the question is still
  // asked, and an answer without a driver ends the action below before anything is marked or sent.
  if (!question.drivers.empty()) question.chosenUserId = question.drivers.front().userId;
  question.storeRequest = storeRequest;
  question.feeText = officeFeePrefill(row.deliveryFee);
  const std::optional<OfficeAssignAnswer> answer = co_await promptOfficeAssign(this, question);
  if (!self || !answer || answer->driverUserId.isEmpty()) co_return;
  // A fee goes along only for a store's delivery request; for other orders it is dropped even if
  // the answer holds one.
  const std::optional<double> fee = storeRequest ? answer->fee : std::nullopt;
  // Marked only after the answer, so a dismissed question leaves no mark to undo.
  m_dispatching.insert(row.orderId);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.assignOrder(row.orderId, answer->driverUserId, fee, answer->notes);
  const QString success = officeText(arabic, "Order assigned successfully.", "تم تسكين الطلب بنجاح.");
  co_await completeAction(std::move(request), success, &m_dispatching, row.orderId);
}

QCoro::Task<void> DeliveryOfficeOrdersScreen::unassignOrder(DeliveryOfficeOrderRow row) {
  // Assigning and unassigning share m_dispatching, so while one of them runs for an order the
  // other cannot be started for it.
  if (m_dispatching.contains(row.orderId) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const bool arabic = officeArabic(this);
  const std::optional<QString> reason = co_await promptOfficeUnassign(this);
  // Only a missing answer stops here; a reason that comes back empty still counts as an answer and
  // is sent.
  if (!self || !reason) co_return;
  m_dispatching.insert(row.orderId);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.unassignOrder(row.orderId, *reason);
  const QString success = officeText(arabic, "Driver unassigned and order re-dispatched successfully.",
                                     "تم إلغاء حجز السائق وإعادة طرح الطلب بنجاح.");
  co_await completeAction(std::move(request), success, &m_dispatching, row.orderId);
}

QCoro::Task<void> DeliveryOfficeOrdersScreen::confirmOrder(DeliveryOfficeOrderRow row) {
  // A second tap while the confirmation runs does nothing.
  if (m_confirming.contains(row.orderId) || !mayConfirmOrder(row) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const bool arabic = officeArabic(this);
  const std::optional<int> minutes = co_await promptOfficePreparationMinutes(this);
  if (!self || !minutes) co_return;
  m_confirming.insert(row.orderId);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.confirmOrder(row.orderId, *minutes);
  const QString success = officeText(arabic, "Order confirmed.", "تم تأكيد الطلب.");
  co_await completeAction(std::move(request), success, &m_confirming, row.orderId);
}

QCoro::Task<void> DeliveryOfficeOrdersScreen::toggleDriverPaid(DeliveryOfficeOrderRow row) {
  if (m_paidChanges.contains(row.orderId) || !m_deps.http) co_return;
  const bool arabic = officeArabic(this);
  // The new value is the opposite of what the pressed card showed: a row marked paid sends false,
  // and the Arabic text then says that the store is not paid yet. The English text is the same
  // both ways. No question is asked, so the mark is set at once.
  const bool wasPaid = row.driverPaidStore;
  m_paidChanges.insert(row.orderId);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.toggleDriverPaidStore(row.orderId, !wasPaid);
  QString success = QStringLiteral("Payment status updated successfully.");
  if (arabic) {
    success = wasPaid ? QStringLiteral("تم تغيير الحالة إلى لم يدفع للمحل بعد.")
                      : QStringLiteral("تم تسجيل دفع السائق لقيمة الأوردر للمحل بنجاح.");
  }
  co_await completeAction(std::move(request), success, &m_paidChanges, row.orderId);
}

// ---- What the board shows -----------------------------------------------------------------------

void DeliveryOfficeOrdersScreen::scheduleRebuild() {
  // Several changes in one turn of the event loop end in a single redraw.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  // Later, never inside the handler of a control that the rebuild replaces.
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the redraw, so a change made by a listener of rebuilt() queues another redraw
    // instead of being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Draws the body anew from the stored state. Without data it shows the spinner, or the failure
// view once a load has failed. With data the lists always stay: a failed load adds a notice above
// them, and a running one shows nothing extra.
void DeliveryOfficeOrdersScreen::rebuild() {
  // Where each shown tab page stood, so a reload in place keeps the place.
  for (QScrollArea* scroll : m_body->findChildren<QScrollArea*>(QStringLiteral("officeTabPage"))) {
    const int index = scroll->property("officeTab").toInt();
    // Must be read before the column is cleared, as the position lives only in the old scroll bar.
    // The index test keeps the write inside the three-element array.
    if (index >= 0 && index < 3) m_scroll[std::size_t(index)] = scroll->verticalScrollBar()->value();
  }
  clearDashboardColumn(m_column);
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  const KivoRetryAction fullReload = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };

  if (!m_data && m_shownState != LoadState::failed) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeOrdersLoading"));
    m_column->addStretch(1);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    showDashboardColumn(m_column);
    emit rebuilt();
    return;
  }
  if (!m_data) {
    m_column->addWidget(failedLoadView(m_refused, fullReload, time(), QStringLiteral("officeOrdersMaintenance"), m_body));
    m_column->addStretch(1);
    showDashboardColumn(m_column);
    emit rebuilt();
    return;
  }

  if (m_shownState == LoadState::failed) {
    auto* banner = new KivoSyncHintBanner(
        fullReload, officeText(arabic, "Notice: Could not refresh office orders right now", "تنبيه: تعذر تحديث طلبات المكتب من السيرفر مؤقتاً"),
        officeText(arabic, "Office orders remain visible for driver assignments. Reconnecting automatically...",
                   "طلبات المكتب المعروضة محفوظة ومتاحة لمتابعة تسكين المناديب، وجاري محاولة إعادة الاتصال تلقائياً."),
        false, m_body);
    banner->setObjectName(QStringLiteral("officeOrdersSyncHint"));
    banner->setContentsMargins(0, 0, 0, 14);
    m_column->addWidget(banner);
  }

  // The source filter, at the start side.
  auto* filterRow = new QWidget(m_body);
  filterRow->setObjectName(QStringLiteral("officeSourceFilter"));
  auto* filters = new QHBoxLayout(filterRow);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->setSpacing(8);
  struct Source {
    const char* name;
    QString label;
    QString value;
  };
  const Source sources[] = {
      {"officeFilterAll", officeText(arabic, "All orders", "كل الطلبات"), QString()},
      {"officeFilterStoreRequests", officeText(arabic, "Store delivery requests", "طلبات توصيل المحلات"), kStoreRequestsSource},
  };
  for (const Source& source : sources) {
    QPushButton* segment = boardSegment(source.label, QString::fromLatin1(source.name), m_source == source.value, filterRow);
    // The value is copied into the handler because `sources` is gone when rebuild() returns, long
    // before a click.
    connect(segment, &QPushButton::clicked, this, [self, value = source.value] {
      if (self) self->setSourceFilter(value);
    });
    filters->addWidget(segment);
  }
  filters->addStretch(1);
  m_column->addWidget(filterRow);

  // The tabs; their labels carry no counts.
  auto* tabRow = new QWidget(m_body);
  tabRow->setObjectName(QStringLiteral("officeTabs"));
  auto* tabs = new QHBoxLayout(tabRow);
  tabs->setContentsMargins(0, 0, 0, 0);
  tabs->setSpacing(8);
  struct TabEntry {
    const char* name;
    QString label;
    Tab tab;
  };
  const TabEntry entries[] = {
      {"officeTabActive", officeText(arabic, "Active orders", "الطلبات الشغالة"), Tab::active},
      {"officeTabCompleted", officeText(arabic, "Completed", "تم التنفيذ"), Tab::completed},
      {"officeTabCancelled", officeText(arabic, "Cancelled", "تم الإلغاء"), Tab::cancelled},
  };
  for (const TabEntry& entry : entries) {
    QPushButton* tab = boardSegment(entry.label, QString::fromLatin1(entry.name), m_tab == entry.tab, tabRow);
    connect(tab, &QPushButton::clicked, this, [self, which = entry.tab] {
      if (self) self->setTab(which);
    });
    tabs->addWidget(tab);
  }
  tabs->addStretch(1);
  m_column->addWidget(tabRow);

  const std::vector<DeliveryOfficeOrderRow> rows = rowsOf(m_tab);
  // The key holds what makes a page new to the eye: the tab, the stored page, the source and the
  // ids of all the tab's rows in order. A reload that brings the same orders gives the same key
  // and the cards are redrawn without the entrance effect, even if a status changed; an added,
  // removed or moved order plays it again.
  QString key = QStringLiteral("%1|%2|%3|").arg(int(m_tab)).arg(storedPage(m_tab)).arg(m_source);
  for (const DeliveryOfficeOrderRow& row : rows) key += row.orderId + QLatin1Char(',');
  const bool animate = key != m_shownKey;
  m_shownKey = key;
  // The stretch gives the tab page all the height left under the filter and the tabs, since the
  // frame itself does not scroll.
  m_column->addWidget(buildTabPage(m_tab, animate, m_body), 1);
  // The lists the board keeps while it reloads stand in the frame the rebuild is drawn in.
  showDashboardColumn(m_column);
  emit rebuilt();
}

// Builds the scrolling page of one tab: the empty notice, or one page of cards with the pager
// below.
QWidget* DeliveryOfficeOrdersScreen::buildTabPage(Tab tab, bool animate, QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeOrdersScreen> self(this);
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("officeTabPage"));
  // rebuild() reads this property to know which tab's scroll position it is storing.
  scroll->setProperty("officeTab", int(tab));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 4, 8);
  column->setSpacing(14);
  // The scroll area takes ownership of the page, which was made without a parent.
  scroll->setWidget(page);

  const std::vector<DeliveryOfficeOrderRow> rows = rowsOf(tab);
  // Returning here means that the page arithmetic below runs with at least one row.
  if (rows.empty()) {
    DashboardEmptyState::Options empty;
    switch (tab) {
      case Tab::active:
        empty.title = officeText(arabic, "No active orders", "لا توجد طلبات نشطة");
        empty.message = officeText(arabic, "No orders are available for assignment right now.", "لا توجد طلبات متاحة للتسكين الآن.");
        break;
      case Tab::completed:
        empty.title = officeText(arabic, "No completed orders", "لا توجد طلبات منفذة");
        empty.message = officeText(arabic, "Delivered or completed orders will appear here.", "الطلبات التي تم تنفيذها ستظهر هنا.");
        break;
      case Tab::cancelled:
        empty.title = officeText(arabic, "No cancelled orders", "لا توجد طلبات ملغية");
        empty.message = officeText(arabic, "Cancelled orders will appear here for review.", "الطلبات الملغية ستظهر هنا للمراجعة.");
        break;
    }
    auto* state = new DashboardEmptyState(empty, page);
    state->setObjectName(QStringLiteral("officeTabEmpty"));
    column->addWidget(state);
    column->addStretch(1);
    return scroll;
  }

  // The stored page is held within the count for the display only.
  const int pages = officePageCount(qsizetype(rows.size()));
  // If page 4 is stored and the list has shrunk to 2 pages, page 2 is shown while m_pages keeps 4,
  // so page 4 returns if the list grows again. With a page size of 10, page 3 of 25 rows would
  // take rows 20 to 24, the end being cut to the row count.
  const int shownPage = std::clamp(storedPage(tab), 1, pages);
  const std::size_t from = std::size_t(shownPage - 1) * kOfficePageSize;
  const std::size_t to = std::min(rows.size(), from + kOfficePageSize);

  auto* cards = new QWidget(page);
  cards->setObjectName(QStringLiteral("officeTabCards"));
  auto* grid = new ResponsiveColumnsLayout(
      [](int width) {
        if (width >= 1200) return std::vector<int>{1, 1, 1};
        if (width >= 760) return std::vector<int>{1, 1};
        return std::vector<int>{1};
      },
      14, 14);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setEqualHeights(true);
  cards->setLayout(grid);
  // Assigning, unassigning and confirming are offered on the active tab only. The marks for a paid
  // change or a dispatch are passed on for every tab, so a running request shows wherever its
  // order stands.
  const bool active = tab == Tab::active;
  const bool userMayAssign = mayAssign();
  for (std::size_t i = from; i < to; ++i) {
    const DeliveryOfficeOrderRow& row = rows[i];
    OfficeOrderCardState state;
    state.mayAssign = active && userMayAssign && canAssignOfficeOrder(row);
    state.mayConfirm = active && mayConfirmOrder(row);
    state.offerUnassign = active;
    state.confirming = active && m_confirming.contains(row.orderId);
    state.changingPaid = m_paidChanges.contains(row.orderId);
    state.dispatching = m_dispatching.contains(row.orderId);
    OfficeOrderCardActions actions;
    const QString id = row.orderId;
    actions.open = [self, id] {
      if (self) self->open(id);
    };
    // The handlers hold copies of the row, because `rows` ends with this function while the card
    // lives on. An action therefore works with the order as the card showed it.
    actions.assign = [self, row] {
      if (self) runDetached(self->assignOrder(row));
    };
    actions.unassign = [self, row] {
      if (self) runDetached(self->unassignOrder(row));
    };
    actions.confirm = [self, row] {
      if (self) runDetached(self->confirmOrder(row));
    };
    actions.toggleDriverPaid = [self, row] {
      if (self) runDetached(self->toggleDriverPaid(row));
    };
    ModernCard* card = officeAssignmentOrderCard(row, arabic, state, std::move(actions), time(), cards);
    const int position = int(i - from);
    // The delays start again after every sixth card: positions 0 to 5 get 0 to 225, and position 6
    // gets 0 again, so the last cards of a long page do not wait long. The position counts from
    // the start of the page, not of the list.
    grid->addWidget(animate ? static_cast<QWidget*>(officeFadeSlide(card, 45 * (position % 6), cards, time())) : card);
  }
  column->addWidget(cards);
  auto* pager = new OfficePaginationBar(shownPage, pages, qsizetype(rows.size()), arabic,
                                        [self, tab](int next) {
                                          if (self) self->setPage(tab, next);
                                        },
                                        page);
  if (!pager->isEmptyBar()) column->addWidget(pager);
  // Takes up the spare height, so that a few cards stay at the top instead of being spread over
  // the page.
  column->addStretch(1);
  // Back to where the page stood once it is laid out.
  const int offset = m_scroll[std::size_t(tab)];
  QPointer<QScrollArea> scrollGuard(scroll);
  // Set at once, the value would be cut to the range of a scroll bar that has not been laid out
  // yet. If the list has become shorter, the bar holds the offset at its new end. A rebuild that
  // deletes the area first makes this call do nothing.
  QTimer::singleShot(0, scroll, [scrollGuard, offset] {
    if (scrollGuard) scrollGuard->verticalScrollBar()->setValue(offset);
  });
  return scroll;
}

}  // namespace kivo::office
