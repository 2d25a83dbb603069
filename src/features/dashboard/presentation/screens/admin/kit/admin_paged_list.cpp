/*
 * Keeps one list section on screen that matches the current view mode, applied search, filter and
 * a generation counter. These are joined into a key, and changes to them end in syncList, which
 * builds a new section when the key differs from that of the shown one. The page itself is built
 * at the first show, and a change of language replaces its header and offers the shown section for
 * relabelling. Row requests mark their row busy by its id, so buttons rebuilt during a request can
 * take up the same state. Coroutines hold the screen weakly and look again after waiting, since it
 * may be gone by then.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_list_search.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

// The empty value stands for no filter. It equals the filter a screen starts with when its setup
// names none, so "All" is then the selected chip.
QList<FilterChip> activeInactiveChips(const QWidget* page) {
  return {{QString(), pickText(page, QStringLiteral("All"), QStringLiteral("الكل"))},
          {QStringLiteral("active"), pickText(page, QStringLiteral("Active"), QStringLiteral("نشط"))},
          {QStringLiteral("inactive"), pickText(page, QStringLiteral("Inactive"), QStringLiteral("غير نشط"))}};
}

// ---- Header row --------------------------------------------------------------------------------

AdminListHeaderRow::AdminListHeaderRow(QWidget* first, QWidget* second, int spacing, std::function<bool(int)> besideAt,
                                       std::optional<Qt::Alignment> stackedAlignment, QWidget* parent)
    : QWidget(parent),
      m_second(second),
      m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)),
      m_besideAt(std::move(besideAt)),
      m_stackedAlignment(stackedAlignment) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(spacing);
  // The first widget takes the spare width while the second keeps to its own size.
  m_layout->addWidget(first, 1);
  m_layout->addWidget(second, 0);
}

// Sets the two widgets side by side or stacked, by the row's own width. It runs at each resize and
// calls the width rule unchecked, so the row must be given a callable one.
void AdminListHeaderRow::arrange() {
  m_beside = m_besideAt(width());
  const auto direction = m_beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (m_layout->direction() != direction) m_layout->setDirection(direction);
  const Qt::Alignment stacked = m_stackedAlignment ? *m_stackedAlignment : readingStart(this);
  // Beside the first widget the second fills its cell. Stacked, it would stretch over the whole
  // width without an alignment, so it goes to the given side or to where reading starts.
  m_layout->setAlignment(m_second, m_beside ? Qt::Alignment() : stacked);
  if (m_arranged) m_arranged(m_beside);
}

void AdminListHeaderRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// ---- The screen --------------------------------------------------------------------------------

AdminPagedListScreen::AdminPagedListScreen(AdminScreenDeps deps, PagedListSetup setup, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_setup(std::move(setup)), m_filter(m_setup.filter.value_or(QString())) {
  setObjectName(m_setup.names + QStringLiteral("Screen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_search = new AdminListSearch(*m_deps.time, kSearchDelay, this);
  m_search->setApplyOnEnter(m_setup.searchOnEnter);
  // A delay that runs out while the page is hidden leaves the typed text unapplied, and coming
  // back does not start the delay again.
  if (m_setup.searchOnlyWhileShown) {
    QPointer<AdminPagedListScreen> self(this);
    m_search->applyOnlyWhile([self] { return self && self->isVisible(); });
  }
  connect(m_search, &AdminListSearch::applied, this, [this] { syncList(); });
}

AdminPagedListScreen::~AdminPagedListScreen() {
  // A pull may still be waiting in handleRefresh; completing its signal lets that coroutine end
  // instead of waiting for a list that is going away.
  if (m_pendingRefresh) m_pendingRefresh->complete();
}

QString AdminPagedListScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString AdminPagedListScreen::appliedSearch() const { return m_search->appliedText(); }

DashboardPage* AdminPagedListScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// A mode the user picked wins over the width for the rest of the screen's life. Otherwise the
// window's width decides, not the screen's own: with tableFrom at 900, a window of 900 px shows
// the table and one of 899 px the cards. Without tableFrom the setup's starting mode holds.
AdminCollectionViewMode AdminPagedListScreen::effectiveViewMode() const {
  if (m_chosenView) return *m_chosenView;
  if (!m_setup.views.tableFrom) return m_setup.views.start;
  const QWidget* top = window();
  return (top ? top->width() : width()) >= *m_setup.views.tableFrom ? AdminCollectionViewMode::table : AdminCollectionViewMode::cards;
}

// Names what a section shows. For the key "users", the table, the search "ali", the filter
// "active" and generation 2 it gives "users_table_ali_active_2". Raising the generation is the way
// to get a new section when nothing else has changed.
QString AdminPagedListScreen::sectionKey() const {
  QString key = m_setup.key + (effectiveViewMode() == AdminCollectionViewMode::table ? QStringLiteral("_table_") : QStringLiteral("_cards_")) +
                appliedSearch();
  // The filter counts when the setup has one, even an empty one; without it a change of filter
  // would leave the key, and so the list, as it was.
  if (m_setup.filter) key += QLatin1Char('_') + m_filter;
  return key + QLatin1Char('_') + QString::number(m_generation);
}

// Ends an older pull, restarts the list and then waits until pageArrived completes the signal. No
// member is touched after the wait, so the screen may be deleted meanwhile.
QCoro::Task<void> AdminPagedListScreen::handleRefresh() {
  if (m_pendingRefresh) m_pendingRefresh->complete();
  auto signal = std::make_shared<AdminRefreshSignal>(*m_deps.time);
  // Stored before the restart, because a section that answers while it is being built must already
  // find the signal to complete.
  m_pendingRefresh = signal;
  restartList();
  auto waiting = AdminRefreshSignal::wait(signal);
  co_await std::move(waiting);
}

// Called by a section with the key it was built for. After a pull has raised the generation from 3
// to 4, an answer under the key ending in "_3" no longer matches and leaves the pull waiting.
void AdminPagedListScreen::pageArrived(const QString& key) {
  // Only the list on screen ends a pull: a replaced one may still answer.
  if (key != m_builtFor || !m_pendingRefresh) return;
  m_pendingRefresh->complete();
  m_pendingRefresh.reset();
}

// Pressing the selected chip again does nothing, unless the setup restarts on every press; then
// the raised generation changes the key and the same filter loads anew.
void AdminPagedListScreen::setStatus(const QString& filter) {
  if (filter == m_filter && !m_setup.filterRestartsOnEveryPress) return;
  m_filter = filter;
  if (m_setup.filterRestartsOnEveryPress) ++m_generation;
  syncChips();
  syncList();
}

void AdminPagedListScreen::pickViewMode(AdminCollectionViewMode mode) {
  m_chosenView = mode;
  syncList();
}

// Forces a new section with the search, filter and view kept.
void AdminPagedListScreen::restartList() {
  ++m_generation;
  syncList();
}

void AdminPagedListScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The build waits for the first show, and firstShown runs once, after the page stands. Later
  // shows just compare the key, so returning to an unchanged list does not rebuild it.
  if (!m_frame) {
    buildPage();
    firstShown();
  }
  syncList();
}

void AdminPagedListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width can move the view across the table threshold. Within the same mode the key stays
  // equal and the section is kept.
  if (m_frame) syncList();
}

void AdminPagedListScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that stays on the same side of Arabic or not Arabic needs no new labels.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_pageArabic) relabelPage();
}

void AdminPagedListScreen::buildPage() {
  // Forgetting the section and its key makes the syncList at the end build one for the new host.
  m_section = nullptr;
  m_builtFor.clear();
  m_pageArabic = prefersArabic(this);
  auto* body = new QWidget;
  body->setObjectName(m_setup.names + QStringLiteral("Body"));
  m_body = body;
  m_bodyColumn = new QVBoxLayout(body);
  m_bodyColumn->setContentsMargins(0, 0, 0, 0);
  m_bodyColumn->setSpacing(12);
  m_listHost = new QWidget(body);
  m_listLayout = new QVBoxLayout(m_listHost);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  // The list host goes in before the header, whose parts are then inserted above it. The stretch
  // below keeps a short list at the top.
  m_bodyColumn->addWidget(m_listHost);
  m_bodyColumn->addStretch(1);
  m_headerParts.clear();
  buildHeader();

  QPointer<AdminPagedListScreen> self(this);
  DashboardPage::Options options;
  options.title = m_setup.title.in(this);
  options.subtitle = m_setup.subtitle.in(this);
  options.maxWidth = 1160;
  options.scrollable = true;
  // The page's refresh callback holds the screen weakly and ends at once when it is gone.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->handleRefresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, body, std::move(options));
  syncChips();
  pageBuilt();
  syncList();
}

// Asks the screen for its header parts and puts them above the list in the order given. The toggle
// and chips are forgotten first, because viewToggle and filterChips record the new ones while
// listHeader runs.
void AdminPagedListScreen::buildHeader() {
  m_toggle = nullptr;
  m_chips.clear();
  int at = 0;
  for (QWidget* part : listHeader(m_body)) {
    m_bodyColumn->insertWidget(at++, part);
    m_headerParts << part;
  }
}

// Changes the language without reloading: titles are set in place, the header is built anew, and
// the search field gets its typed text back through attach.
void AdminPagedListScreen::relabelPage() {
  m_pageArabic = prefersArabic(this);
  if (DashboardPage* page = frame()) {
    page->setTitle(m_setup.title.in(this));
    page->setSubtitle(m_setup.subtitle.in(this));
  }
  for (const QPointer<QWidget>& part : std::as_const(m_headerParts)) {
    if (!part) continue;
    m_bodyColumn->removeWidget(part);
    // Deletion waits for the event loop, so the old part is hidden to keep it from showing beside
    // its replacement.
    part->hide();
    part->deleteLater();
  }
  m_headerParts.clear();
  buildHeader();
  syncChips();
  pageBuilt();
  if (m_section && m_rows && sectionKey() == m_builtFor) {
    SectionBuild build = sectionBuild(m_builtFor);
    // The row builder is handed the section on screen and may return that same one, which then
    // stays in place with its rows; a different one replaces it. When the key no longer matches,
    // this is skipped and syncList builds the section.
    build.shown = m_section;
    AdminPagedSectionView* section = m_rows(build);
    if (section != m_section) placeSection(section);
  }
  syncList();
}

SectionBuild AdminPagedListScreen::sectionBuild(const QString& key) {
  QPointer<AdminPagedListScreen> self(this);
  SectionBuild build;
  build.key = key;
  build.title = m_setup.sectionTitle.in(this);
  build.view = effectiveViewMode();
  // The query carries the applied text, not what is still being typed, so it agrees with the key.
  build.query = ListQuery{appliedSearch(), m_filter};
  build.http = m_deps.http;
  build.time = m_deps.time;
  // The key is captured by value so that a late answer still names the section it belongs to.
  build.arrived = [self, key] {
    if (self) self->pageArrived(key);
  };
  build.parent = m_listHost;
  return build;
}

// Brings the list in line with the screen's state and can be called at any time: before the page
// is built it does nothing, and with an unchanged key it just sets the toggle, which must follow a
// mode chosen by width as well.
void AdminPagedListScreen::syncList() {
  if (!m_listHost) return;
  if (m_toggle) m_toggle->setValue(effectiveViewMode());
  const QString key = sectionKey();
  if (m_section && key == m_builtFor) return;
  // Set before the builder runs, so that an answer given during the build already matches in
  // pageArrived.
  m_builtFor = key;
  if (!m_rows) {
    clearDashboardColumn(m_listLayout);
    return;
  }
  placeSection(m_rows(sectionBuild(key)));
}

void AdminPagedListScreen::placeSection(AdminPagedSectionView* section) {
  clearDashboardColumn(m_listLayout);
  m_section = section;
  m_section->setObjectName(m_setup.names + QStringLiteral("Section"));
  m_listLayout->addWidget(m_section);
  // A widget added under a parent that is already visible stays hidden until it is shown.
  m_section->show();
}

// ---- Parts of the header -----------------------------------------------------------------------

QWidget* AdminPagedListScreen::peopleTabs(QWidget* parent) {
  QPointer<AdminPagedListScreen> self(this);
  // The navigator's location without its query, so "/people?tab=2" gives "/people". The setup's
  // path stands in when there is no navigator or no location. The press handler asks again, as the
  // location may have changed since the tabs were built.
  const auto currentPath = [self]() -> QString {
    const ScreenNavigator* navigator = self ? ScreenNavigator::of(self) : nullptr;
    const QString path = navigator ? navigator->currentLocation().section(QLatin1Char('?'), 0, 0) : QString();
    return path.isEmpty() && self ? self->m_setup.path : path;
  };
  auto* tabs = new AdminPeopleTabs(currentPath(), [self, currentPath](QString path) {
    if (!self || !AdminPeopleTabs::leadsElsewhere(currentPath(), path)) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(path.trimmed());
  }, parent);
  tabs->setObjectName(m_setup.names + QStringLiteral("PeopleTabs"));
  return tabs;
}

QWidget* AdminPagedListScreen::searchBar(QWidget* parent) {
  const AdminSearchBar bar = adminSearchBar(parent, this, m_setup.names + QStringLiteral("Search"), true);
  // Each rebuilt bar must be attached, or its field would not reach the search.
  m_search->attach(bar.field, bar.clear);
  return bar.card;
}

// Builds the chips as one line that scrolls sideways or as a flow that wraps. For the line the
// chips get a holder without a parent, which is handed to the scroller once it is filled.
QWidget* AdminPagedListScreen::filterChips(QWidget* parent, const QList<FilterChip>& chips, ChipRow row) {
  QWidget* host = nullptr;
  QWidget* chipParent = nullptr;
  QLayout* layout = nullptr;
  QHBoxLayout* line = nullptr;
  if (row == ChipRow::sideways) {
    chipParent = new QWidget;
    line = new QHBoxLayout(chipParent);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    layout = line;
  } else {
    host = new QWidget(parent);
    chipParent = host;
    layout = new KivoFlowLayout(host, 8);
  }
  QPointer<AdminPagedListScreen> self(this);
  for (const FilterChip& chip : chips) {
    auto* button = new QPushButton(chip.label, chipParent);
    button->setObjectName(m_setup.names + QStringLiteral("Status_") + (chip.value.isEmpty() ? QStringLiteral("all") : chip.value));
    // syncChips compares this value with the current filter to find the selected chip.
    button->setProperty("filterValue", chip.value);
    button->setAutoDefault(false);
    setRole(button, KivoRole::chip);
    const QString value = chip.value;
    connect(button, &QPushButton::clicked, this, [self, value] {
      if (self) self->setStatus(value);
    });
    layout->addWidget(button);
    m_chips << button;
  }
  if (line) {
    // The stretch keeps the chips together at the start when the line is wider than they are.
    line->addStretch(1);
    host = new AdminSidewaysScroll(chipParent, parent);
  }
  host->setObjectName(m_setup.names + QStringLiteral("Chips"));
  return host;
}

void AdminPagedListScreen::syncChips() {
  for (const QPointer<QPushButton>& chip : m_chips) {
    if (chip) setSelected(chip, chip->property("filterValue").toString() == m_filter);
  }
}

AdminCollectionViewToggle* AdminPagedListScreen::viewToggle(QWidget* parent) {
  QPointer<AdminPagedListScreen> self(this);
  auto* toggle = new AdminCollectionViewToggle(effectiveViewMode(), [self](AdminCollectionViewMode picked) {
    if (self) self->pickViewMode(picked);
  }, parent);
  toggle->setObjectName(m_setup.names + QStringLiteral("ViewToggle"));
  // Kept so that syncList can move the toggle when the width changes the mode.
  m_toggle = toggle;
  return toggle;
}

QWidget* AdminPagedListScreen::viewToggleRow(QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  AdminCollectionViewToggle* toggle = viewToggle(host);
  toggle->setMaximumWidth(360);
  row->addWidget(toggle, 0, readingStart(this));
  row->addStretch(1);
  return host;
}

// ---- Row actions -------------------------------------------------------------------------------

namespace {
constexpr const char* kRowProperty = "adminListRow";
constexpr const char* kEnabledProperty = "adminListEnabled";

// Wraps a repository call that takes one id as a request. The repository is a local of the
// coroutine, so it lives until the call has finished.
std::function<QCoro::Task<void>(KivoHttpClient&)> oneIdRequest(QCoro::Task<void> (AdminRepository::*request)(std::int64_t), std::int64_t id) {
  return [request, id](KivoHttpClient& http) -> QCoro::Task<void> {
    AdminRepository repository(http);
    auto sending = (repository.*request)(id);
    co_await std::move(sending);
  };
}
}  // namespace

// Ties a button to its row and remembers whether it may be enabled at all. A button built while
// its row is busy starts disabled, and setRowBusy finds it by the property when the row is free
// again.
void AdminPagedListScreen::trackRowAction(QAbstractButton* button, const QString& row, bool enabled) {
  button->setProperty(kRowProperty, row);
  button->setProperty(kEnabledProperty, enabled);
  button->setEnabled(enabled && !rowBusy(row));
}

void AdminPagedListScreen::setRowBusy(const QString& row, bool busy) {
  if (busy) {
    m_busyRows.insert(row);
  } else {
    m_busyRows.remove(row);
  }
  // A reload builds the row's buttons anew meanwhile; those still shown follow here.
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    const QVariant owner = button->property(kRowProperty);
    // A button that was tracked as disabled stays so when its row becomes free.
    if (owner.isValid() && owner.toString() == row) button->setEnabled(!busy && button->property(kEnabledProperty).toBool());
  }
}

// Runs one request per row at a time: a second one for a busy row returns false without sending or
// calling back. True means that the request succeeded and the callbacks ran while the screen still
// existed.
QCoro::Task<bool> AdminPagedListScreen::runRowRequest(RowRequest request) {
  QPointer<AdminPagedListScreen> self(this);
  if (m_busyRows.contains(request.row)) co_return false;
  setRowBusy(request.row, true);
  const AdminScreenDeps deps = m_deps;
  std::exception_ptr failure;
  try {
    if (request.insideLoadingDialog) {
      auto running = runWithLoadingDialog<void>(this, request.send);
      co_await std::move(running);
    } else {
      auto sending = request.send();
      co_await std::move(sending);
    }
  } catch (...) {
    // The error is kept rather than handled here, so that success and failure share the same check
    // of the screen and the same freeing of the row.
    failure = std::current_exception();
  }
  // With the screen gone no callback runs, and the answer is false even if the request went
  // through.
  if (!self) co_return false;
  // The row is freed before the callbacks, so that a reload started by them builds its buttons
  // enabled.
  self->setRowBusy(request.row, false);
  if (failure) {
    // A failure handler of the caller's own replaces the standard message.
    if (request.failed) {
      request.failed(failure);
    } else {
      showAdminSnack(self, formatError(self, failure), deps);
    }
    co_return false;
  }
  if (request.succeeded) request.succeeded();
  if (request.reload) request.reload();
  co_return true;
}

// Makes the view, block or unblock, and delete buttons of an account row. The status is read once,
// without regard to case, so a row whose status changes needs new buttons, which the refresh after
// a request can bring.
QList<QWidget*> AdminPagedListScreen::accountRowActions(const AccountRowActions& actions, const QString& rowId, const QString& name,
                                                        const QString& status, SectionRefresh refresh) {
  const bool blocked = status.toLower().contains(QLatin1String("blocked"));
  // Labels of the page's own: the buttons set them again at a change of language.
  QPushButton* view = adminRowButton(actions.names + QStringLiteral("View"), AdminText{"View", "عرض"}, QStringLiteral("open_in_new"));
  QPushButton* block = blocked ? adminRowButton(actions.names + QStringLiteral("Unblock"), AdminText{"Unblock", "إلغاء الحظر"}, QStringLiteral("lock_open"))
                               : adminRowButton(actions.names + QStringLiteral("Block"), AdminText{"Block", "حظر"}, QStringLiteral("block"));
  QPushButton* remove = adminRowButton(actions.names + QStringLiteral("Delete"), AdminText{"Delete", "حذف"}, QStringLiteral("delete"), true);
  // The converted name is a temporary that lives until the end of this call, long enough for
  // setProperty.
  for (QPushButton* made : {view, block, remove}) made->setProperty(actions.rowProperty.toLatin1().constData(), rowId);
  QPointer<AdminPagedListScreen> self(this);
  const QString path = actions.path + rowId;
  connect(view, &QPushButton::clicked, this, [self, path] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
  });
  connect(block, &QPushButton::clicked, this, [self, actions, rowId, name, refresh, blocked] {
    if (!self) return;
    if (blocked) {
      runDetached(self->unblockAccount(actions, rowId, refresh));
    } else {
      runDetached(self->blockAccount(actions, rowId, name, refresh));
    }
  });
  connect(remove, &QPushButton::clicked, this, [self, actions, rowId, name, refresh] {
    if (self) runDetached(self->deleteAccount(actions, rowId, name, refresh));
  });
  return {view, block, remove};
}

// Reads the number out of a row's id. For an id that gives 0 it shows an error and returns
// nothing, and the callers then stop before sending.
std::optional<std::int64_t> AdminPagedListScreen::accountId(const QString& rowId) {
  const std::int64_t id = admin_json::parseNumericId(rowId);
  // An id without digits would reach account 0.
  if (id != 0) return id;
  showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
  return std::nullopt;
}

QCoro::Task<void> AdminPagedListScreen::sendAccountRequest(QString rowId, AccountRequest request, SectionRefresh refresh) {
  KivoHttpClient* http = m_deps.http;
  const std::function<QCoro::Task<void>()> send = [http, request]() -> QCoro::Task<void> {
    auto sending = request(connectedHttp(http));
    co_await std::move(sending);
  };
  auto running = runRowRequest(RowRequest{rowId, send, refresh, true});
  // The result is not needed, as runRowRequest has already shown a failure.
  co_await std::move(running);
}

// Asks for the block's options, then sends it. The busy check here spares the user a dialog that
// could lead nowhere; runRowRequest checks again, since another action on the row may start while
// the dialog is open.
QCoro::Task<void> AdminPagedListScreen::blockAccount(AccountRowActions actions, QString rowId, QString name, SectionRefresh refresh) {
  QPointer<AdminPagedListScreen> self(this);
  const std::optional<std::int64_t> id = accountId(rowId);
  if (!id || rowBusy(rowId)) co_return;
  auto asking = promptBlockOptions(this, name);
  const std::optional<BlockOptions> choice = co_await std::move(asking);
  // No choice means the dialog was left without an answer.
  if (!choice || !self) co_return;
  const auto block = actions.block;
  const BlockOptions options = *choice;
  const std::int64_t account = *id;
  const AccountRequest request = [block, account, options](KivoHttpClient& http) -> QCoro::Task<void> {
    AdminRepository repository(http);
    auto blocking = (repository.*block)(account, options.permanent, options.reason, options.until);
    co_await std::move(blocking);
  };
  auto sending = self->sendAccountRequest(rowId, request, refresh);
  co_await std::move(sending);
}

// Needs no dialog, so the busy check in runRowRequest is enough.
QCoro::Task<void> AdminPagedListScreen::unblockAccount(AccountRowActions actions, QString rowId, SectionRefresh refresh) {
  const std::optional<std::int64_t> id = accountId(rowId);
  if (!id) co_return;
  auto sending = sendAccountRequest(rowId, oneIdRequest(actions.unblock, *id), refresh);
  co_await std::move(sending);
}

// Sends the deletion after a confirmation that names the account, with the same two busy checks as
// blockAccount.
QCoro::Task<void> AdminPagedListScreen::deleteAccount(AccountRowActions actions, QString rowId, QString name, SectionRefresh refresh) {
  QPointer<AdminPagedListScreen> self(this);
  const std::optional<std::int64_t> id = accountId(rowId);
  if (!id || rowBusy(rowId)) co_return;
  const QString message = pickText(this, QStringLiteral("Delete ") + name + QStringLiteral("? This cannot be undone."),
                                   QStringLiteral("حذف ") + name + QStringLiteral("؟ لا يمكن التراجع عن ذلك."));
  auto asking = confirm(this, actions.deleteTitle.in(this), message, text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // The screen may have been closed while the question stood, so it is reached through the weak
  // pointer from here on.
  if (!confirmed || !self) co_return;
  auto sending = self->sendAccountRequest(rowId, oneIdRequest(actions.remove, *id), refresh);
  co_await std::move(sending);
}

}  // namespace kivo::admin
