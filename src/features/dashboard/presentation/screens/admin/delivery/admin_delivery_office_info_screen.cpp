// The office page's frame, load, key figures, tab bar and actions; the tab bodies are in
// admin_delivery_office_tabs.cpp.

#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_info_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_dialogs.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_editor.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

using namespace admin;

// Prepares only the body host; the frame and the first request wait until the page is shown.
// render() adds to m_bodyLayout without testing it, so the host must come out of
// startDashboardScreen with a QVBoxLayout.
AdminDeliveryOfficeInfoScreen::AdminDeliveryOfficeInfoScreen(QString officeId, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_officeId(std::move(officeId)), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminDeliveryOfficeInfoScreen"));
  startDashboardScreen(this, m_bodyHost, 0);
  m_bodyHost->setObjectName(QStringLiteral("adminOfficeBody"));
  m_bodyLayout = qobject_cast<QVBoxLayout*>(m_bodyHost->layout());
}

// A page that was never shown has no frame that took the body host in, so the host is deleted
// here. Once a frame exists, the host is left to it.
AdminDeliveryOfficeInfoScreen::~AdminDeliveryOfficeInfoScreen() {
  if (!m_frame) delete m_bodyHost;
}

QString AdminDeliveryOfficeInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Loading wins over data already held, so a reload replaces the office with the spinner while
// m_details still keeps the old values. Before the first load has started the page also counts as
// loading, which keeps the failure view from appearing on the first render.
AdminDeliveryOfficeInfoScreen::Body AdminDeliveryOfficeInfoScreen::body() const {
  if (m_loading || !m_started) return Body::loading;
  return m_details ? Body::shown : Body::failed;
}

// The width of the whole window decides, not that of this widget, so margins or side panels around
// the page do not change the layout.
bool AdminDeliveryOfficeInfoScreen::isNarrow() const {
  const QWidget* top = window();
  return (top ? top->width() : width()) < kNarrowBelow;
}

DashboardPage* AdminDeliveryOfficeInfoScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// Draws the whole body again, not just the results, because the highlighted pill changes along
// with the tab's content. The header button is renamed too, since its text depends on the tab. The
// filters in m_filters are left as they are.
void AdminDeliveryOfficeInfoScreen::setTab(OfficeTab tab) {
  if (tab == m_tab) return;
  m_tab = tab;
  refreshHeaderActions();
  render();
}

void AdminDeliveryOfficeInfoScreen::snack(const QString& message) { showAdminSnack(this, message, m_deps, kSnack); }

// The frame is built and the first load started once; showing the page again later keeps its
// content and sends no request.
void AdminDeliveryOfficeInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_frame) {
    buildFrame();
    render();
  }
  if (!m_started) startReload();
}

// Only the shown office has a narrow layout, so a resize draws again just when the width crosses
// the limit compared with the last render. Other resizes leave the widgets, and whatever is typed
// in them, alone.
void AdminDeliveryOfficeInfoScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame && body() == Body::shown && isNarrow() != m_renderedNarrow) render();
}

// Titles and button texts are fixed when the frame is built, so a change of language needs a new
// frame and a new body. The loaded data is kept, and a locale change within the same language does
// nothing.
void AdminDeliveryOfficeInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

// Runs on the first show and again after a change of language. Each run creates new header buttons
// and hands the same body host to the new frame; the callers render afterwards to fill it in the
// current language.
void AdminDeliveryOfficeInfoScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // Both actions stay enabled while loading and after a failure.
  auto* attach = new QPushButton(text("Attach store", "ربط محل"));
  attach->setObjectName(QStringLiteral("adminOfficeAttachStore"));
  attach->setAutoDefault(false);
  setRole(attach, KivoRole::outlinedButton);
  attach->setIcon(iconFor(QStringLiteral("storefront"), 18, KivoColor::primaryText()));
  connect(attach, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->showAttachStoreDialog());
  });
  auto* add = new QPushButton;
  add->setObjectName(QStringLiteral("adminOfficeAddMember"));
  add->setAutoDefault(false);
  setRole(add, KivoRole::filledButton);
  add->setIcon(iconFor(QStringLiteral("person_add"), 18, KivoColor::onPrimaryFill()));
  // The role is read from the tab at the moment of the click, so one button serves all tabs:
  // "driver" on the drivers tab, "supervisor" on each of the others. refreshHeaderActions makes
  // the same choice for the label, and the two must stay in step.
  connect(add, &QPushButton::clicked, this, [self] {
    if (!self) return;
    const bool drivers = self->m_tab == OfficeTab::drivers;
    runDetached(self->showAddMemberDialog(drivers ? QStringLiteral("driver") : QStringLiteral("supervisor")));
  });
  m_addMember = add;
  // The button was created without a text; this gives it the one that fits the current tab.
  refreshHeaderActions();
  DashboardPage::Options options;
  options.title = text("Delivery office details", "تفاصيل مكتب الدليفري");
  options.subtitle = text("Complete management of drivers, staff, attached stores, orders, and settlements.",
                          "إدارة متكاملة للسائقين، فريق العمل، المحلات المرتبطة، والأوردرات والتسويات.");
  options.headerInCard = true;
  options.actions = {attach, add};
  options.maxWidth = 1160;
  options.scrollable = true;
  // The refresh awaits the load, so it ends when the load does. The quiet form is used because a
  // failure is already drawn by the page and should not reach the frame as an exception.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  replaceDashboardPageFrame(this, m_frame, m_bodyHost, std::move(options));
}

void AdminDeliveryOfficeInfoScreen::refreshHeaderActions() {
  if (!m_addMember) return;
  m_addMember->setText(m_tab == OfficeTab::drivers ? text("Add driver", "إضافة سائق") : text("Add member", "إضافة عضو"));
}

// For callers that cannot await, such as showEvent and the retry button.
void AdminDeliveryOfficeInfoScreen::startReload() { runDetached(reloadQuietly()); }

// reload() rethrows its failure after drawing it; callers that need only the drawn result go
// through here, so an exception does not end their own work.
QCoro::Task<void> AdminDeliveryOfficeInfoScreen::reloadQuietly() {
  try {
    auto reloading = reload();
    co_await std::move(reloading);
  } catch (...) {
    // The page shows the failure in its error view.
  }
}

// Every load takes the next number, and a reply is applied only if its number is still the newest.
// If load 1 answers after load 2 has started, 1 no longer equals 2, so the spinner stays until
// load 2 answers.
QCoro::Task<void> AdminDeliveryOfficeInfoScreen::reload() {
  const quint64 number = ++m_loadNumber;
  m_started = true;
  m_loading = true;
  render();
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // Client and id are copied first because the page may be destroyed during the wait; after it,
  // members are reached only through `self`.
  KivoHttpClient* http = m_deps.http;
  const QString id = m_officeId;
  std::optional<AdminDeliveryOfficeDetails> received;
  // The failure is kept aside rather than handled in the catch, so that success and failure go
  // through the same update of the page below.
  std::exception_ptr failure;
  try {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDeliveryOfficeDetails(id);
    received = co_await std::move(loading);
  } catch (...) {
    failure = std::current_exception();
  }
  // Only the newest load is shown; an older one still reports its own outcome to its caller.
  if (self && number == self->m_loadNumber) {
    self->m_loading = false;
    // Null after a success, which also clears the error of an earlier load.
    self->m_failure = failure;
    self->m_details = std::move(received);  // a failed load leaves nothing of the office on screen
    self->render();
  }
  // Comes after the page is updated, and also happens when the page is gone or a newer load has
  // taken over, so the caller learns how its own request ended.
  if (failure) std::rethrow_exception(failure);
}

// Throws the old body away and builds the one that body() asks for. Before the first frame there
// is nothing to draw into, and showEvent renders once it exists.
void AdminDeliveryOfficeInfoScreen::render() {
  if (!m_frame) return;
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // Deletion is deferred because render() can run from a click inside the old body: a tab pill
    // calls setTab, which comes here while that button is still emitting its signal.
    m_body->deleteLater();
  }
  // These point into the old body. Clearing them before the new one is built makes renderResults
  // do nothing while the spinner or the error is on screen.
  m_results = nullptr;
  m_resultsLayout = nullptr;
  m_countHost = nullptr;
  // Remembered for resizeEvent, which compares it with the current width class.
  m_renderedNarrow = isNarrow();
  QWidget* built = nullptr;
  switch (body()) {
    case Body::loading: built = buildLoading(m_bodyHost); break;
    case Body::failed: built = buildFailure(m_bodyHost); break;
    case Body::shown: built = buildShown(m_bodyHost); break;
  }
  m_body = built;
  m_bodyLayout->addWidget(built);
  built->show();
  emit rendered();
}

QWidget* AdminDeliveryOfficeInfoScreen::buildLoading(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("adminOfficeLoading"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(40, 40, 40, 40);
  column->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), view), 0, Qt::AlignCenter);
  return view;
}

QWidget* AdminDeliveryOfficeInfoScreen::buildFailure(QWidget* parent) {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // The stored exception gives the message; the "No data available." text covers the case of no
  // details and no exception.
  QWidget* view = adminLoadFailedView(parent, text("Could not load office details", "تعذر تحميل تفاصيل المكتب"),
                                      m_failure ? formatError(this, m_failure) : text("No data available.", "لا توجد بيانات متاحة."),
                                      QStringLiteral("adminOfficeRetry"), [self] {
                                        if (self) self->startReload();
                                      });
  view->setObjectName(QStringLiteral("adminOfficeFailed"));
  return view;
}

// Reached only from Body::shown, so m_details holds a value here and in the builders it calls.
QWidget* AdminDeliveryOfficeInfoScreen::buildShown(QWidget* parent) {
  auto* shown = new QWidget(parent);
  shown->setObjectName(QStringLiteral("adminOfficeShown"));
  auto* column = new QVBoxLayout(shown);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildKeyFigures(shown));
  column->addWidget(buildTabBar(shown));
  column->addWidget(buildTabBody(shown));
  column->addStretch(1);
  // Runs after the sections are added, so that it covers all of them; renderResults repeats it for
  // the cards it creates later.
  dropNestedShadows(shown);
  return shown;
}

// The first three figures come from the service's summary, not from the lists behind the tabs, so
// they need not equal the pills' counts. Each of those cards opens its tab, pending members
// leading to the drivers tab; the late deduction has no tab and gets no handler.
QWidget* AdminDeliveryOfficeInfoScreen::buildKeyFigures(QWidget* parent) {
  const AdminDeliveryOfficeDetails& details = *m_details;
  const bool narrow = isNarrow();
  const bool arabic = prefersArabic(this);
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  const auto open = [self](OfficeTab tab) {
    return [self, tab] {
      if (self) self->setTab(tab);
    };
  };
  auto* figures = new QWidget(parent);
  figures->setObjectName(QStringLiteral("adminOfficeFigures"));
  figures->setProperty("narrow", narrow);
  QWidget* orders = adminKpiCard(KivoColor::primary(), QStringLiteral("receipt_long"),
                                 narrow ? text("Tap to view", "اضغط للعرض") : text("Tap to view orders", "اضغط لعرض الطلبات"),
                                 text("Active Orders", "طلبات نشطة"), QString::number(details.summary.activeOrders),
                                 open(OfficeTab::orders), figures);
  QWidget* members = adminKpiCard(office_tone::amber(), QStringLiteral("pending_actions"),
                                  narrow ? text("Review now", "اضغط للاعتماد") : text("Tap to review members", "اضغط للاعتماد"),
                                  text("Pending Members", "عضويات معلقة"), QString::number(details.summary.pendingMembers),
                                  open(OfficeTab::drivers), figures);
  QWidget* settlements = adminKpiCard(office_tone::sky(), QStringLiteral("payments"),
                                      narrow ? text("Review now", "اضغط للمراجعة") : text("Tap to review settlements", "اضغط للمراجعة"),
                                      text("Submitted Settlements", "تسويات معلقة"), QString::number(details.summary.submittedSettlements),
                                      open(OfficeTab::settlements), figures);
  QWidget* late = adminKpiCard(office_tone::rose(), QStringLiteral("timer_off"), narrow ? QString() : text("Per minute delay", "لكل دقيقة تأخير"),
                               text("Late / min", "خصم التأخير"), officeLateDeductionText(details.office.lateDeductionPerMinute, arabic), {},
                               figures);
  orders->setObjectName(QStringLiteral("adminOfficeKpiOrders"));
  members->setObjectName(QStringLiteral("adminOfficeKpiMembers"));
  settlements->setObjectName(QStringLiteral("adminOfficeKpiSettlements"));
  late->setObjectName(QStringLiteral("adminOfficeKpiLate"));
  auto* grid = new QGridLayout(figures);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(12);
  const QList<QWidget*> cards{orders, members, settlements, late};
  for (int i = 0; i < cards.size(); ++i) {
    // Narrow pages get two columns: card 2 lands in row 1, column 0 and card 3 in row 1, column 1.
    // Wide pages put all four in row 0.
    if (narrow) grid->addWidget(cards[i], i / 2, i % 2);
    else grid->addWidget(cards[i], 0, i);
  }
  // Equal stretch keeps the cards the same share of the width whatever their texts are.
  for (int c = 0; c < (narrow ? 2 : 4); ++c) grid->setColumnStretch(c, 1);
  return figures;
}

QWidget* AdminDeliveryOfficeInfoScreen::buildTabBar(QWidget* parent) {
  const AdminDeliveryOfficeDetails& details = *m_details;
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // Everyone who is not a driver counts as staff: with 7 members of whom 3 are drivers, the staff
  // pill shows 4. The counts are totals of the loaded lists and do not follow the filters.
  const std::int64_t drivers = std::int64_t(officeDrivers(details.members).size());
  const struct {
    const char* icon;
    QString label;
    std::int64_t count;
  } tabs[] = {
      {"storefront", text("Overview & Stores", "نظرة عامة والمحلات"), std::int64_t(details.stores.size())},
      {"two_wheeler", text("Drivers", "السائقين"), drivers},
      {"group", text("Office Staff", "فريق العمل والإدارة"), std::int64_t(details.members.size()) - drivers},
      {"receipt_long", text("Orders", "الطلبات"), std::int64_t(details.orders.size())},
      {"payments", text("Settlements", "التسويات والماليات"), std::int64_t(details.settlements.size())},
      {"account_balance_wallet", text("Charging Operations", "عمليات الشحن"), std::int64_t(details.chargingOperations.size())},
  };
  // The index serves as both the row in `tabs` and the OfficeTab value, so the rows must stay in
  // the order of the enum and number kOfficeTabCount.
  for (int index = 0; index < kOfficeTabCount; ++index) {
    const auto tab = OfficeTab(index);
    // A button reads "&" as a shortcut mark: doubled, it shows as written.
    const QString label = QString(tabs[index].label).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QPushButton* pill = tabPill(QString::fromLatin1(tabs[index].icon), label, tabs[index].count, tab == m_tab,
                                [self, tab] {
                                  if (self) self->setTab(tab);
                                },
                                row);
    pill->setObjectName(QStringLiteral("adminOfficeTab%1").arg(index));
    layout->addWidget(pill);
  }
  layout->addStretch(1);
  auto* scroll = new AdminSidewaysScroll(row, parent);
  scroll->setObjectName(QStringLiteral("adminOfficeTabs"));
  return scroll;
}

QWidget* AdminDeliveryOfficeInfoScreen::buildTabBody(QWidget* parent) {
  switch (m_tab) {
    case OfficeTab::overview: return buildOverviewTab(parent);
    case OfficeTab::drivers: return buildMembersTab(parent, true);
    case OfficeTab::staff: return buildMembersTab(parent, false);
    case OfficeTab::orders: return buildOrdersTab(parent);
    case OfficeTab::settlements: return buildSettlementsTab(parent);
    case OfficeTab::charging: return buildChargingTab(parent);
  }
  // Only a value outside the listed tabs gets here; the overview stands in for it.
  return buildOverviewTab(parent);
}

// Makes the part of a tab that renderResults empties and refills. What a tab places outside this
// host survives a change of filter. Only the latest host is remembered, so a tab body should
// create just one.
QWidget* AdminDeliveryOfficeInfoScreen::resultsHost(QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("adminOfficeResults"));
  m_resultsLayout = new QVBoxLayout(host);
  m_resultsLayout->setContentsMargins(0, 0, 0, 0);
  m_resultsLayout->setSpacing(16);
  m_results = host;
  return host;
}

// Refills the results of the current tab without touching the rest of the page. It returns early
// when no results are on screen, as after a failed reload, so actions may call it without checking
// the state first.
void AdminDeliveryOfficeInfoScreen::renderResults() {
  if (!m_results || !m_resultsLayout || !m_details) return;
  clearDashboardColumn(m_resultsLayout);
  switch (m_tab) {
    case OfficeTab::overview: buildStoreResults(m_resultsLayout); break;
    case OfficeTab::drivers: buildMemberResults(m_resultsLayout, true); break;
    case OfficeTab::staff: buildMemberResults(m_resultsLayout, false); break;
    case OfficeTab::orders: buildOrderResults(m_resultsLayout); break;
    case OfficeTab::settlements: buildSettlementResults(m_resultsLayout); break;
    case OfficeTab::charging: buildChargingResults(m_resultsLayout); break;
  }
  dropNestedShadows(m_results);
  emit resultsRendered();
}

// The pointer to member names the filter to change, so one setter serves every text field of
// OfficeDetailFilters. An unchanged text returns early and spares a rebuild. The value lives in
// the page, so it outlasts a render.
void AdminDeliveryOfficeInfoScreen::setSearch(QString OfficeDetailFilters::*field, const QString& typed) {
  if (m_filters.*field == typed) return;
  m_filters.*field = typed;
  renderResults();
}

void AdminDeliveryOfficeInfoScreen::setFilter(QString OfficeDetailFilters::*field, const QString& value) {
  if (m_filters.*field == value) return;
  m_filters.*field = value;
  renderResults();
}

// Without a navigator around the page the request is silently ignored.
void AdminDeliveryOfficeInfoScreen::openPath(const QString& path) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

// ---- Actions -----------------------------------------------------------------------------------

QCoro::Task<void> AdminDeliveryOfficeInfoScreen::runBusyAction(QSet<QString> AdminDeliveryOfficeInfoScreen::*busy, QString id,
                                                                std::function<QCoro::Task<void>(AdminRepository&)> send, QString done) {
  // Shared course of the member and store requests: mark the id busy, send, report, reload,
  // unmark. The page can vanish at either wait, so `self` is tested after each one before a member
  // is used.
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // Each member's or store's own request keeps its own button busy.
  (this->*busy).insert(id);
  // Draws the busy state before the request leaves.
  renderResults();
  KivoHttpClient* http = m_deps.http;
  try {
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    // `send` and `repository` both live in this coroutine until the request has finished, so the
    // task may go on using them while it is suspended.
    auto sending = send(repository);
    co_await std::move(sending);
    if (self) {
      // The message comes before the reload, so the administrator need not wait for the second
      // request to see that the first succeeded.
      self->snack(done);
      // A failed reload shows in the page's error view, under the message of the success.
      auto reloading = self->reloadQuietly();
      co_await std::move(reloading);
    }
  } catch (...) {
    if (self) self->snack(formatError(self, std::current_exception()));
  }
  // Success and failure both end here. The mark stays on during the reload, so the button does not
  // come free while old data is being replaced.
  if (self) {
    (self->*busy).remove(id);
    // The reload rendered while the id was still marked busy, so the results need one more drawing
    // to release the button.
    self->renderResults();
  }
}

QCoro::Task<void> AdminDeliveryOfficeInfoScreen::detachStore(AdminDeliveryOfficeDetailsStore store) {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // A store with a blank name is asked about by its number: seller id 57 reads as "#57".
  const QString name = store.storeName.trimmed().isEmpty() ? QLatin1Char('#') + store.sellerId : store.storeName;
  auto asking = confirm(this, text("Detach store", "فصل محل من المكتب"),
                        pickText(this, QStringLiteral("Detach ") + name + QStringLiteral(" from this delivery office?"),
                                 QStringLiteral("هل تريد فصل ") + name + QStringLiteral(" من مكتب الدليفري؟")),
                        text("Detach", "فصل"));
  const bool yes = co_await std::move(asking);
  // A "no" and a page closed during the question both end here, before anything is sent.
  if (!yes || !self) co_return;
  const QString officeId = m_officeId;
  const QString sellerId = store.sellerId;
  // The ids are captured as copies, so the request does not depend on the page. This call takes
  // the office id first, while the two member calls below take the member id first; all are
  // QStrings, so the compiler would not notice a swap.
  std::function<QCoro::Task<void>(AdminRepository&)> send = [officeId, sellerId](AdminRepository& repository) {
    return repository.detachStoreFromDeliveryOffice(officeId, sellerId);
  };
  auto running = runBusyAction(&AdminDeliveryOfficeInfoScreen::m_detachingStores, sellerId, std::move(send),
                               text("Store detached", "تم فصل المحل"));
  co_await std::move(running);
}

// Starts at once, without a question. It shares m_busyMembers with removeMember, so either request
// marks the same member as busy.
QCoro::Task<void> AdminDeliveryOfficeInfoScreen::approveMember(AdminDeliveryOfficeDetailsMember member) {
  const QString officeId = m_officeId;
  const QString memberId = member.id;
  std::function<QCoro::Task<void>(AdminRepository&)> send = [officeId, memberId](AdminRepository& repository) {
    return repository.approveDeliveryOfficeMember(memberId, officeId);
  };
  auto running = runBusyAction(&AdminDeliveryOfficeInfoScreen::m_busyMembers, memberId, std::move(send),
                               text("Member approved", "تم اعتماد العضو"));
  co_await std::move(running);
}

QCoro::Task<void> AdminDeliveryOfficeInfoScreen::removeMember(AdminDeliveryOfficeDetailsMember member) {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  const QString name = memberQuestionName(member);
  // The confirming button is red: the member leaves the office.
  auto asking = kivoConfirm(this, text("Remove member", "إزالة عضو من المكتب"),
                            pickText(this, QStringLiteral("Remove ") + name + QStringLiteral(" from this delivery office?"),
                                     QStringLiteral("هل تريد إزالة ") + name + QStringLiteral(" من مكتب الدليفري؟")),
                            text("Remove", "إزالة"), QString(), true);
  const bool yes = co_await std::move(asking);
  if (!yes || !self) co_return;
  // m_officeId is read only after the check above, since the page may have closed while the
  // question was open.
  const QString officeId = m_officeId;
  const QString memberId = member.id;
  std::function<QCoro::Task<void>(AdminRepository&)> send = [officeId, memberId](AdminRepository& repository) {
    return repository.removeDeliveryOfficeMember(memberId, officeId);
  };
  auto running = runBusyAction(&AdminDeliveryOfficeInfoScreen::m_busyMembers, memberId, std::move(send),
                               text("Member removed from office", "تمت إزالة العضو من المكتب"));
  co_await std::move(running);
}

QCoro::Task<void> AdminDeliveryOfficeInfoScreen::showAddMemberDialog(QString role) {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // The closure is a named local because a coroutine lambda reads its captures from the closure
  // itself, which must therefore outlive the task it returns. It stays in this frame until the
  // dialog is done.
  const OfficeReload reload = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  // The qualifier is needed: inside the class the plain name finds this method, which hides the
  // function of the same name in the admin namespace.
  auto showing = admin::showAddMemberDialog(this, m_deps, m_officeId, role, reload);
  co_await std::move(showing);
}

QCoro::Task<void> AdminDeliveryOfficeInfoScreen::showAttachStoreDialog() {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  const OfficeReload reload = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  auto showing = admin::showAttachStoreDialog(this, m_deps, m_officeId, reload);
  co_await std::move(showing);
}

// With a preselected driver the dialog is fixed to that one; without, it offers the drivers
// collected here.
QCoro::Task<void> AdminDeliveryOfficeInfoScreen::showDriverWalletAdjustmentDialog(std::optional<AdminDeliveryOfficeDetailsMember> preselected) {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  const OfficeReload reload = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  // Taken from the data loaded at the time of opening. The header's and tabs' later reloads do not
  // change the list in an open dialog, and without details the list is empty.
  std::vector<AdminDeliveryOfficeDetailsMember> drivers = m_details ? officeDrivers(m_details->members)
                                                                    : std::vector<AdminDeliveryOfficeDetailsMember>();
  auto showing = admin::showDriverWalletAdjustmentDialog(this, m_deps, m_officeId, std::move(drivers), std::move(preselected), reload);
  co_await std::move(showing);
}

QCoro::Task<void> AdminDeliveryOfficeInfoScreen::editOffice() {
  // Without loaded details there is nothing to prefill the form from.
  if (!m_details) co_return;
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  const std::function<QCoro::Task<void>()> reload = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  // The office is passed by value, so a reload that replaces m_details while the editor is open
  // does not disturb it.
  auto editing = admin::editOffice(this, m_details->office, m_deps, reload);
  co_await std::move(editing);
}

}  // namespace kivo
