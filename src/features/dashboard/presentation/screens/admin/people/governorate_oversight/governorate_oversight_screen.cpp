/*
 * Shows one governorate administrator's oversight record as a header card over a row of tabs, and
 * lets the viewer block or unblock that administrator. The first showing, F5, the refresh button
 * and the retries all go through reload, which numbers its request, stores the outcome in shared
 * state and calls render. Render alone decides between spinner, failure view and content, so other
 * code changes the state first and then calls it. A record once delivered stays on screen through
 * later loads and failures. The block switch asks first, calls the service, then reloads while its
 * button stays disabled.
 */
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/governorate_oversight_screen.h"

#include "core/errors/format_app_error.h"
#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/governorate_admin_block.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_money_tabs.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_people_tabs.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_pieces.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace std::chrono_literals;

namespace {

// Icon names by tab index, in the same order as tabLabels and the pages added in renderTabs. Index
// 2, for example, is the storefront icon, the stores label and OversightStoresTab, so a tab that
// is moved or added must change in all three places.
constexpr const char* kOversightScreenTabIcons[GovernorateAdminOversightScreen::kTabCount] = {
    "payments", "receipt_long", "storefront", "account_balance_wallet", "history", "local_shipping", "local_taxi",
    "delivery_dining"};

// Adds an object name to the shared oversight label, so that the widget can be found by that name.
QLabel* oversightScreenLabel(const QString& text, QWidget* parent, const char* name, KivoRole role, KivoShape shape = {}) {
  QLabel* label = oversight::label(text, parent, role, shape);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// One item of the header's wrapping line: a small muted icon and its text.
QWidget* oversightScreenFact(const QString& icon, const QString& text, const char* name, QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, QColor(), host));
  QLabel* label = oversightScreenLabel(text, host, name, KivoRole::mutedText, KivoShape{.pixelSize = 13});
  label->setWordWrap(false);
  row->addWidget(label);
  return host;
}

}  // namespace

// Builds the lasting widgets once; records later fill the tab texts, the header and the pages. The
// layouts and hosts are created on m_body and m_content, so the class must declare those two
// before them, because members are initialised in declaration order.
GovernorateAdminOversightScreen::GovernorateAdminOversightScreen(GovernorateAdminOversightArguments arguments,
                                                                 AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      m_arguments(std::move(arguments)),
      m_deps(admin::withDefaults(std::move(deps))),
      m_body(new QWidget),
      m_bodyLayout(new QVBoxLayout(m_body)),
      m_spinnerHost(new QWidget(m_body)),
      m_content(new QWidget(m_body)),
      m_contentLayout(new QVBoxLayout(m_content)),
      m_tabs(new QTabBar),
      m_stack(new QStackedWidget) {
  setObjectName(QStringLiteral("governorateAdminOversightScreen"));
  // Every text of the page is Arabic, so it reads right to left in every language.
  setLayoutDirection(Qt::RightToLeft);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  // The spinner host and the content share this column with the failure view, and render shows one
  // of the three at a time. Each has stretch 1, so the visible one takes the whole height.
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(0);
  auto* spinnerColumn = new QVBoxLayout(m_spinnerHost);
  spinnerColumn->addStretch(1);
  auto* spinner = new KivoSpinner(36, 3.5, KivoColor::primaryText(), m_spinnerHost);
  spinner->setObjectName(QStringLiteral("oversightLoading"));
  spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
  spinnerColumn->addStretch(1);
  m_bodyLayout->addWidget(m_spinnerHost, 1);

  m_content->setObjectName(QStringLiteral("oversightContent"));
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(14);
  // The retry awaits the whole reload, so the banner's task ends only when that load has been
  // applied or dropped.
  auto* banner = new KivoSyncHintBanner(
      [this]() -> QCoro::Task<void> {
        auto reloading = reload();
        co_await std::move(reloading);
      },
      QStringLiteral("تنبيه: تعذر تحديث بيانات الرقابة والطلبات مؤقتاً"),
      QStringLiteral("بيانات الطلبات والرقابة المعروضة محفوظة أمامك، وجاري محاولة إعادة الاتصال تلقائياً."), false,
      m_content);
  banner->setObjectName(QStringLiteral("oversightSyncBanner"));
  m_banner = banner;
  m_contentLayout->addWidget(banner);

  auto* tabPanel = new QFrame(m_content);
  tabPanel->setObjectName(QStringLiteral("oversightTabPanel"));
  setRole(tabPanel, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  auto* tabRow = new QHBoxLayout(tabPanel);
  tabRow->setContentsMargins(6, 4, 6, 4);
  m_tabs->setParent(tabPanel);
  m_tabs->setObjectName(QStringLiteral("oversightTabs"));
  m_tabs->setExpanding(false);
  m_tabs->setUsesScrollButtons(true);
  m_tabs->setElideMode(Qt::ElideNone);
  m_tabs->setDrawBase(false);
  // The tabs start with icons only, because their texts carry counts from the record. Render sets
  // the texts before a record's content can be read.
  for (int index = 0; index < kTabCount; ++index) {
    m_tabs->addTab(iconFor(QString::fromLatin1(kOversightScreenTabIcons[index]), 18, KivoColor::primaryText()), QString());
  }
  tabRow->addWidget(m_tabs, 1);
  m_contentLayout->addWidget(tabPanel);
  m_stack->setParent(m_content);
  m_stack->setObjectName(QStringLiteral("oversightTabPages"));
  m_contentLayout->addWidget(m_stack, 1);
  // The link runs one way, from the bar to the stack. The bar therefore holds the chosen tab, and
  // code that wants another page must change the bar, not the stack.
  connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
  m_bodyLayout->addWidget(m_content, 1);

  auto* refreshKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 works while the focus is on this page or on a widget inside it, and does not fire for other
  // parts of the window.
  refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refreshKey, &QShortcut::activated, this, [this] { runDetached(reload()); });

  // The frame goes into the outer layout made above, so this call has to come after it. The first
  // render then settles which part of the body is visible before the page is shown.
  buildFrame();
  render();
}

GovernorateAdminOversightScreen::~GovernorateAdminOversightScreen() = default;

// Works from the opening arguments, not from the loaded record. Since buildFrame reads it once,
// the frame's line stays the same when a reload brings another name.
QString GovernorateAdminOversightScreen::subtitle() const {
  if (!m_arguments.summary) return QStringLiteral("فحص ورقابة أداء مسؤول المحافظة");
  return m_arguments.summary->name + QStringLiteral(" • محافظة ") + m_arguments.summary->governorateName;
}

int GovernorateAdminOversightScreen::currentTab() const { return m_tabs->currentIndex(); }

// An index outside the tabs is ignored. A call made before the first record still counts: with
// index 3 the bar moves to 3 while the stack is empty, and renderTabs later opens page 3.
void GovernorateAdminOversightScreen::setCurrentTab(int index) {
  if (index >= 0 && index < kTabCount) m_tabs->setCurrentIndex(index);
}

// Must give at least kTabCount texts, as render reads one for each index. The first tab has no
// count; the others append theirs in brackets, so 12 orders give the orders label followed by
// (12). Some counts are totals from the statistics and others are list sizes, so a number need not
// equal the rows on its page.
QStringList GovernorateAdminOversightScreen::tabLabels(const GovernorateAdminOversightData& record) {
  const auto counted = [](const char* label, const QString& count) {
    return QString::fromUtf8(label) + QStringLiteral(" (") + count + QLatin1Char(')');
  };
  return {
      QStringLiteral("التحصيل والأرباح"),
      counted("الطلبات", QString::number(record.ordersStats.totalOrders)),
      counted("المحلات والنسب", QString::number(record.storesStats.totalStores)),
      counted("شحن المكن والمحافظ", QString::number(record.topupsStats.totalTopupsCount)),
      counted("سجل نشاط الأدمن", QString::number(record.activityLogs.size())),
      counted("مكاتب التوصيل", QString::number(record.deliveryOffices.size())),
      counted("المشاوير والكباتن", oversight::statText(record.captainsStats, "total_captains")),
      counted("مناديب التوصيل", QString::number(record.deliveryDriversList.size())),
  };
}

void GovernorateAdminOversightScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page that is hidden and shown again keeps what it has; only the first showing starts a load.
  if (m_started) return;
  m_started = true;
  runDetached(reload());
}

void GovernorateAdminOversightScreen::buildFrame() {
  DashboardPage::Options options;
  options.title = QStringLiteral("لوحة الرقابة الشاملة");
  options.subtitle = subtitle();
  options.maxWidth = 1160;
  options.body = m_body;
  // The back button is supplied as an action, and the frame's own is switched off below so that
  // there is just one.
  options.actions = {new DashboardBackButton};
  options.showBackButton = false;
  options.scrollable = false;  // the tab pages scroll by themselves
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
}

// ---- Loads -------------------------------------------------------------------------------------

QCoro::Task<void> GovernorateAdminOversightScreen::reload() {
  // The page can be destroyed while the request runs. The guarded pointer is tested before any
  // member is touched after the wait.
  QPointer<GovernorateAdminOversightScreen> self(this);
  const quint64 number = ++m_loadNumber;
  m_load = LoadState::waiting;
  // Rendered before the request so that the waiting state shows at once: a spinner on the first
  // load, the kept failure view on a retry, or the old record on a refresh.
  render();
  KivoHttpClient* http = m_deps.http;
  const std::int64_t id = m_arguments.adminId;
  std::optional<GovernorateAdminOversightData> record;
  bool refused = false;
  try {
    if (!http) throw StateError(admin::technicalFailureText());
    // The repository lives in the coroutine's frame, so it outlasts the wait on its own request.
    AdminRepository repository(*http);
    auto fetching = repository.fetchGovernorateAdminOversight(id);
    record = co_await std::move(fetching);
  } catch (...) {
    record.reset();  // shown as the failure views; the reload itself never fails
    refused = isRefusal(std::current_exception());
  }
  if (!self || number != self->m_loadNumber) co_return;
  if (record) {
    self->m_record = std::move(record);
    // Marks the pages as stale, so the next render rebuilds them from this record.
    self->m_tabsCurrent = false;
    self->m_load = LoadState::delivered;
  } else {
    // The previous m_record is left in place on purpose of the display: with one, render keeps the
    // content and shows the banner; without one, it shows the failure view.
    self->m_load = LoadState::failed;
    self->m_refused = refused;
  }
  self->render();
  emit self->loadEnded();
}

// Brings the widgets in line with m_record, m_load, m_refused and m_toggling. It can be called
// again at any time, and both of its exits emit rendered.
void GovernorateAdminOversightScreen::render() {
  const bool haveRecord = m_record.has_value();
  if (!haveRecord) {
    m_content->hide();
    // A failure view already on screen stays there during its retry. A first load has no such view
    // yet, so waiting then shows the spinner.
    const bool failedOrRetrying = m_load == LoadState::failed || (m_failureView && m_load == LoadState::waiting);
    if (failedOrRetrying) {
      // A failure of the other kind (a refusal, an outage) takes the other view.
      if (m_failureView && m_load == LoadState::failed && m_failureViewRefused != m_refused) {
        m_failureView->hide();
        // The retry of this very view may be what led to this render, so its deletion is left to
        // the event loop. Clearing the pointer lets the block below build the replacement.
        m_failureView->deleteLater();
        m_failureView.clear();
      }
      if (!m_failureView) {
        // The maintenance card's own retry keeps it on screen (busy) until a record arrives.
        const KivoRetryAction retry = [this]() -> QCoro::Task<void> {
          auto reloading = reload();
          co_await std::move(reloading);
        };
        m_failureView = failedLoadView(m_refused, retry, *m_deps.time, QStringLiteral("oversightMaintenance"), m_body);
        // Remembers which kind was built. If a refusal is followed by an outage, m_refused turns
        // false while this is still true, and the mismatch above replaces the view.
        m_failureViewRefused = m_refused;
        m_bodyLayout->addWidget(m_failureView, 1);
      }
      m_spinnerHost->hide();
      m_failureView->show();
    } else {
      if (m_failureView) m_failureView->hide();
      m_spinnerHost->show();
    }
    emit rendered();
    return;
  }
  m_spinnerHost->hide();
  if (m_failureView) {
    m_failureView->hide();
    m_failureView->deleteLater();
    m_failureView.clear();
  }
  m_content->show();
  if (m_banner) {
    // Here a record is on screen, so a failed reload is reported by the banner above it instead of
    // replacing the content.
    m_banner->setVisible(m_load == LoadState::failed);
    m_banner->setBusy(m_load == LoadState::waiting);
  }
  // The header is rebuilt on every render, because its block button depends on m_toggling as well
  // as on the record.
  QWidget* header = buildHeader(*m_record, m_content);
  if (m_header) {
    // replaceWidget hands back the old layout item, which the caller then owns, hence the delete.
    // The old card itself goes through deleteLater, since this render may be running inside a
    // click on one of its own buttons.
    delete m_contentLayout->replaceWidget(m_header, header);
    m_header->hide();
    m_header->deleteLater();
  } else {
    // Index 1 lies between the banner at 0 and the tab panel. Later headers take over the same
    // place through replaceWidget.
    m_contentLayout->insertWidget(1, header);
  }
  m_header = header;
  const QStringList labels = tabLabels(*m_record);
  for (int index = 0; index < kTabCount; ++index) m_tabs->setTabText(index, labels.at(index));
  // The pages are rebuilt only for a newly delivered record. Renders for waiting, a failure or the
  // block switch leave them alone, along with whatever state they hold.
  if (!m_tabsCurrent) renderTabs();
  emit rendered();
}

// Replaces all the pages with new ones made from m_record, which must hold a value. The tab bar is
// not touched, so the viewer's choice survives the rebuild.
void GovernorateAdminOversightScreen::renderTabs() {
  m_tabsCurrent = true;
  const int shown = m_tabs->currentIndex();
  while (m_stack->count() > 0) {
    QWidget* page = m_stack->widget(0);
    // Removing a page from the stack does not delete it and leaves the stack as its parent, so it
    // is hidden and deleted separately.
    m_stack->removeWidget(page);
    page->hide();
    page->deleteLater();
  }
  const GovernorateAdminOversightData& record = *m_record;
  m_stack->addWidget(new OversightFinancialsTab(record.financials, record.ordersStats));
  m_stack->addWidget(new OversightOrdersTab(record.ordersStats, record.recentOrders));
  m_stack->addWidget(new OversightStoresTab(record.storesStats, record.storesList));
  m_stack->addWidget(new OversightTopupsTab(record.topupsStats, record.recentTopups));
  m_stack->addWidget(new OversightActivityTab(record.activityLogs, record.usersAddedCount));
  m_stack->addWidget(new OversightDeliveryOfficesTab(record.deliveryOffices));
  m_stack->addWidget(new OversightRidesTab(record.ridesStats, record.captainsStats, record.rideInvoicesStats,
                                           record.captainsList, record.recentRides));
  m_stack->addWidget(new OversightDeliveryDriversTab(record.deliveryDriversStats, record.deliveryDriversList));
  // The first page added to an empty stack becomes current. If the bar stands at 3, the stack
  // would be left at 0 without this line; a bar with no current tab gives -1, which falls back to
  // 0.
  m_stack->setCurrentIndex(shown < 0 ? 0 : shown);
}

// Creates a new card from the record and the current m_toggling, and returns it for render to
// place. It changes no state of the page itself.
QWidget* GovernorateAdminOversightScreen::buildHeader(const GovernorateAdminOversightData& record, QWidget* parent) {
  const GovernorateAdminProfile& admin = record.admin;
  auto* card = new GlassCard(GlassCard::Options{.padding = {18, 16, 18, 16}, .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("oversightHeader"));
  QWidget* inside = card->content();
  auto* row = new QHBoxLayout(inside);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(oversight::iconCircle(QStringLiteral("shield"), KivoColor::primary(), 52, inside), 0, Qt::AlignTop);

  auto* words = new QVBoxLayout;
  words->setSpacing(8);
  auto* titleHost = new QWidget(inside);
  // The name and the pills sit in a wrapping layout, so on a narrow page they move to a further
  // line instead of being cut off.
  auto* titleFlow = new KivoFlowLayout(titleHost, 8);
  titleFlow->setContentsMargins(0, 0, 0, 0);
  QLabel* name = oversightScreenLabel(admin.name, titleHost, "oversightAdminName", KivoRole::strongText,
                                      KivoShape{.weight = 800, .pixelSize = 20});
  name->setWordWrap(false);
  titleFlow->addWidget(name);
  titleFlow->addWidget(oversight::statusPill(QStringLiteral("محافظة ") + admin.governorateName, KivoColor::primary(), titleHost,
                                             QStringLiteral("oversightAdminGovernorate")));
  titleFlow->addWidget(admin.isBlocked ? oversight::statusPill(QStringLiteral("محظور"), oversight::hue(oversight::Hue::red800),
                                                               titleHost, QStringLiteral("oversightAdminStatus"))
                                       : oversight::statusPill(QStringLiteral("نشط"), oversight::hue(oversight::Hue::green800),
                                                               titleHost, QStringLiteral("oversightAdminStatus")));
  words->addWidget(titleHost);
  auto* factsHost = new QWidget(inside);
  auto* facts = new KivoFlowLayout(factsHost, 14);
  facts->setContentsMargins(0, 0, 0, 0);
  facts->addWidget(oversightScreenFact(QStringLiteral("email"), latinRun(admin.email), "oversightAdminEmail", factsHost));
  // The phone is optional, and both a missing and an empty one leave out the whole item, icon
  // included.
  if (admin.phone && !admin.phone->isEmpty()) {
    facts->addWidget(oversightScreenFact(QStringLiteral("phone"), latinRun(*admin.phone), "oversightAdminPhone", factsHost));
  }
  facts->addWidget(oversightScreenFact(QStringLiteral("calendar_today"), QStringLiteral("تاريخ التعيين: ") + latinRun(admin.createdAt),
                                       "oversightAdminCreated", factsHost));
  words->addWidget(factsHost);
  row->addLayout(words, 1);

  const bool blocked = admin.isBlocked;
  // The button's colour stands for the action, not the state: a blocked administrator has a red
  // status pill beside a green unblock button.
  const KivoColor tone = oversight::hue(blocked ? oversight::Hue::green800 : oversight::Hue::red800);
  auto* block = new QPushButton(blocked ? QStringLiteral("إلغاء الحظر") : QStringLiteral("حظر الحساب"), inside);
  block->setObjectName(QStringLiteral("oversightBlockButton"));
  setLook(block, {.role = KivoRole::outlinedButton, .tint = tone, .ink = tone, .side = tone,
                  .shape = KivoShape{.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 700}});
  if (m_toggling) {
    auto* ring = new KivoSpinner(16, 2, tone, block);
    ring->setObjectName(QStringLiteral("oversightBlockProgress"));
    auto* ringRow = new QHBoxLayout(block);
    ringRow->setContentsMargins(12, 0, 12, 0);
    ringRow->addWidget(ring, 0, Qt::AlignVCenter);
    ringRow->addStretch(1);
    // The ring is laid over the button and is not counted in its size hint, so room is added for
    // it: a hint of 120 becomes a minimum width of 144.
    block->setMinimumWidth(block->sizeHint().width() + 24);
  } else {
    block->setIcon(iconFor(blocked ? QStringLiteral("check_circle") : QStringLiteral("block"), 18, tone));
  }
  // A record the service did not know (404) reads "not blocked" whatever the truth, and the
  // service toggles: pressing here could unblock a blocked administrator.
  block->setEnabled(!m_toggling && !record.fromFallback);
  // The click handler keeps its own copies, because record refers to data that a later reload can
  // replace. The question and the request thus concern the administrator shown when the card was
  // built.
  const std::int64_t id = admin.id;
  const QString adminName = admin.name;
  connect(block, &QPushButton::clicked, this, [this, id, blocked, adminName] { runDetached(toggleBlock(id, blocked, adminName)); });
  row->addWidget(block, 0, Qt::AlignVCenter);

  auto* refresh = new QToolButton(inside);
  refresh->setObjectName(QStringLiteral("oversightRefresh"));
  refresh->setToolTip(QStringLiteral("تحديث البيانات"));
  refresh->setAccessibleName(QStringLiteral("تحديث البيانات"));
  refresh->setIcon(iconFor(QStringLiteral("refresh"), 22, KivoColor::primaryText()));
  refresh->setIconSize(QSize(22, 22));
  setRole(refresh, KivoRole::iconButton);
  // Stays enabled during a load. Pressing it again starts a newer load, and the number check in
  // reload drops the older result.
  connect(refresh, &QToolButton::clicked, this, [this] { runDetached(reload()); });
  row->addWidget(refresh, 0, Qt::AlignVCenter);
  return card;
}

// ---- Block switch ------------------------------------------------------------------------------

QCoro::Task<void> GovernorateAdminOversightScreen::toggleBlock(std::int64_t id, bool isBlocked, QString name) {
  if (m_toggling) co_return;
  QPointer<GovernorateAdminOversightScreen> self(this);
  auto asking = confirmGovernorateAdminBlock(this, isBlocked, name);
  const bool confirmed = co_await std::move(asking);
  // Everything is tested again because the dialog may have been open for long: the page may be
  // gone or hidden. The busy flag is set only after the answer, so another confirmed question may
  // have started a switch meanwhile.
  if (!self || !confirmed || !self->isVisible() || self->m_toggling) co_return;
  m_toggling = true;
  // Rebuilds the header with the button disabled and its progress ring showing before the request
  // goes out.
  render();
  KivoHttpClient* http = m_deps.http;
  std::optional<bool> nowBlocked;
  try {
    if (!http) throw StateError(admin::technicalFailureText());
    AdminRepository repository(*http);
    auto switching = repository.toggleGovernorateAdminBlock(id);
    nowBlocked = co_await std::move(switching);
  } catch (...) {
    // An empty value stands for a failed request, whatever the cause, and leads to the message
    // below without a reload.
    nowBlocked.reset();
  }
  if (!self) co_return;
  if (nowBlocked) {
    admin::showAdminSnack(self, governorateAdminBlockDoneText(*nowBlocked, name), self->m_deps, 4s);
    // The busy flag stays set through this reload, so the button cannot be pressed while the
    // header still shows the state from before the switch.
    auto reloading = self->reload();
    co_await std::move(reloading);
    if (!self) co_return;
  } else {
    admin::showAdminSnack(self, QStringLiteral("جاري العمل على معالجة المشكلة وتحديث البيانات، يرجى المحاولة بعد قليل."),
                          self->m_deps, 4s);
  }
  // Success and failure both end here. The flag is cleared before the render, since buildHeader
  // reads it to decide whether the button can be used again.
  self->m_toggling = false;
  self->render();
  emit self->toggleEnded();
}

}  // namespace kivo
