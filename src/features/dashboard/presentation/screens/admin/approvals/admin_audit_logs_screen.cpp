/*
 * Shows the audit log as a paged table or as cards, with search, entity filter, refresh and
 * broadcast approval. Search, filter, view mode and a generation counter live on the screen and
 * are joined by sectionKey; syncSection compares that key with the one the section holds and
 * updates the section when they differ, so a state change becomes a reload. The loader then reads
 * filter and search from the screen itself. The frame is built at the first show and rebuilt when
 * the language or view mode changes, while the state outlives it. Coroutines test a QPointer to
 * the screen after waiting.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_audit_logs_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kivo {

namespace admin {

namespace {

// The green of the broadcast approval.
KivoColor auditApproveGreen() { return KivoColor::fixed(QColor(0xFF2E7D32)); }

// Takes the widget whose language counts as an argument, because the card builder works with the
// parent it is handed; AdminAuditLogsScreen::text does the same with the screen.
QString auditText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Keeps `pressed` disabled while `operation` runs.
QCoro::Task<void> auditWhileBusy(QPointer<QWidget> pressed, std::function<QCoro::Task<void>()> operation) {
  if (pressed) pressed->setEnabled(false);
  // `operation` is a by-value parameter and so lives in this coroutine's frame. The lambda behind
  // it is itself a coroutine that reads its captures, which would dangle if the function object
  // died before the task ended. It must not throw, since the button is enabled again on the normal
  // path alone.
  auto running = operation();
  co_await std::move(running);
  // The button may be destroyed while the operation waits, for instance when the list is rebuilt,
  // so the pointer is tested a second time.
  if (pressed) pressed->setEnabled(true);
}

}  // namespace

const QStringList& auditEntityTypes() {
  // The order is shared with syncChips, which pairs chip i with entry i; "order", for example, is
  // entry 6 and so the seventh chip. The list is static, which keeps the returned reference valid
  // after the call.
  static const QStringList types{QString(),
                                 QStringLiteral("user"),
                                 QStringLiteral("customer"),
                                 QStringLiteral("seller"),
                                 QStringLiteral("store"),
                                 QStringLiteral("delivery"),
                                 QStringLiteral("order"),
                                 QStringLiteral("product"),
                                 QStringLiteral("wallet_topup"),
                                 QStringLiteral("notification_broadcast"),
                                 QStringLiteral("user_wallet"),
                                 QStringLiteral("pricing_settings"),
                                 QStringLiteral("role")};
  return types;
}

QString auditEntityTypeLabel(bool arabic, const QString& type) {
  // The language matters for a blank type alone: "wallet_topup" becomes "wallet topup" in both.
  if (type.trimmed().isEmpty()) return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
  QString label = type;
  label.replace(QLatin1Char('_'), QLatin1Char(' '));
  return label;
}

QString auditTypeText(bool arabic, const AdminAuditLogRow& row) {
  // Type "wallet_topup" with id "15" gives "wallet topup 15"; with an empty id the trim removes
  // the blank left at the end.
  return (auditEntityTypeLabel(arabic, row.entityType) + QLatin1Char(' ') + row.entityId).trimmed();
}

std::optional<std::int64_t> auditApprovableBroadcast(const AdminAuditLogRow& row) {
  if (row.action != QLatin1String(kBroadcastRequestedAction)) return std::nullopt;
  bool whole = false;
  // The conversion takes the whole text or fails: " 42 " gives 42 after the trim, while "42a", an
  // empty id or a number beyond 64 bits clears `whole` and leaves the entry without an approval.
  const qlonglong number = row.entityId.trimmed().toLongLong(&whole);
  if (!whole) return std::nullopt;
  return std::int64_t(number);
}

QString auditDetailsText(const AdminAuditLogRow& row) {
  // A null, an array or a plain value is shown as {} too. The emptiness test alone would not do,
  // because a plain number does not count as empty.
  if (!row.details.is_object() || row.details.empty()) return QStringLiteral("{}");
  return QString::fromStdString(row.details.dump(2));
}

}  // namespace admin

using namespace admin;

AdminAuditLogsScreen::AdminAuditLogsScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))) {
  // Sets up just the empty root layout and the debounce timer. The visible parts wait for
  // showEvent, so a filter or view mode set before that is stored and picked up by buildFrame.
  setObjectName(QStringLiteral("adminAuditLogsScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminAuditLogsScreen> self(this);
  // Runs when the pause in typing has lasted long enough. The comparison uses the trimmed text, so
  // going from "ali" to "ali " does not reload. m_appliedSearch has to change before syncSection,
  // because sectionKey and the loader both read it.
  m_debounce = (m_deps.time ? *m_deps.time : TimeSource::system()).createTimer(false, [self] {
    if (!self) return;
    const QString trimmed = self->m_pendingText.trimmed();
    if (trimmed == self->m_appliedSearch) return;
    self->m_appliedSearch = trimmed;
    if (self->m_clear) self->m_clear->setVisible(!trimmed.isEmpty());
    self->syncSection();
  });
}

AdminAuditLogsScreen::~AdminAuditLogsScreen() {
  if (m_debounce) m_debounce->stop();
  // A refresh that is still waiting is completed here, as the page load that should end it may not
  // report back once the screen is gone. Whoever awaits handleRefresh would otherwise depend on
  // the signal's own timer.
  if (m_refresh && m_refresh->isOpen()) m_refresh->complete();
}

QString AdminAuditLogsScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString AdminAuditLogsScreen::sectionKey() const {
  // A table searched for "ali" with filter "order" at generation 2 gives
  // "audit_table_ali_order_2"; with no search or filter the first key is "audit_table___0". A new
  // setting that changes the loaded rows has to become part of this text, or syncSection sees no
  // difference and skips the update.
  return (m_viewMode == AdminCollectionViewMode::cards ? QStringLiteral("audit_cards_") : QStringLiteral("audit_table_")) +
         m_appliedSearch.trimmed() + QLatin1Char('_') + m_filter.trimmed() + QLatin1Char('_') +
         QString::number(m_generation);
}

void AdminAuditLogsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the test keeps the existing frame, and with it the
  // section and its state, when the screen comes back.
  if (!m_frame) buildFrame();
}

void AdminAuditLogsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fixed when the frame is built, so a switch to or from Arabic needs a new frame.
  // A locale change that keeps the same choice, such as en_US to en_GB, leaves it alone.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Replaces the whole frame from the stored state: the header with search, toggle and chips, a host
// for the section, and the page around them. The order at the end counts, since syncChips needs
// the new chips and syncSection needs the new m_sectionLayout.
void AdminAuditLogsScreen::buildFrame() {
  // Read before the old field goes, so text that was typed but not yet applied is kept. A debounce
  // that is running carries on and applies m_pendingText to the new frame.
  const QString typed = m_search ? m_search->text() : QString();
  // Deletion is deferred because setViewMode can be called from the toggle inside this very frame,
  // whose callback is then still on the stack.
  if (m_frame) {
    m_frame->hide();
    m_frame->setParent(nullptr);
    m_frame->deleteLater();
  }
  // The old section lives on until the deferred deletion, so its QPointer would still be set.
  // Clearing it by hand makes syncSection build a section in the new layout instead of updating
  // the hidden one.
  m_section = nullptr;
  m_chips.clear();
  QPointer<AdminAuditLogsScreen> self(this);

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminAuditBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new GlassCard(body);
  header->setObjectName(QStringLiteral("auditHeaderCard"));
  auto* headerColumn = new QVBoxLayout(header->content());
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(12);
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(10);
  auto* search = new QLineEdit;
  search->setObjectName(QStringLiteral("auditSearch"));
  search->setPlaceholderText(text("Search...", "ابحث..."));
  search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  {
    const QSignalBlocker quiet(search);
    search->setText(typed);
  }
  QAction* clear = search->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("auditSearchClear"));
  clear->setToolTip(text("Clear", "مسح"));
  // Follows the applied search, not the typed text, so the action appears once the debounce has
  // run.
  clear->setVisible(!m_appliedSearch.isEmpty());
  connect(clear, &QAction::triggered, this, [self] {
    if (self) self->clearSearch();
  });
  connect(search, &QLineEdit::textChanged, this, [self](const QString& value) {
    if (self) self->setSearch(value);
  });
  m_search = search;
  m_clear = clear;
  searchRow->addWidget(search, 1);
  auto* toggle = new AdminCollectionViewToggle(m_viewMode, [self](AdminCollectionViewMode mode) {
    if (self) self->setViewMode(mode);
  });
  toggle->setObjectName(QStringLiteral("auditViewToggle"));
  searchRow->addWidget(toggle);
  headerColumn->addLayout(searchRow);

  auto* chipsHost = new QWidget;
  chipsHost->setObjectName(QStringLiteral("auditChips"));
  auto* chips = new KivoFlowLayout(chipsHost, 8);
  chips->setContentsMargins(0, 0, 0, 0);
  for (const QString& type : auditEntityTypes()) {
    auto* chip = new QPushButton(auditEntityTypeLabel(prefersArabic(this), type));
    chip->setObjectName(QStringLiteral("auditChip_") + (type.isEmpty() ? QStringLiteral("all") : type));
    setRole(chip, KivoRole::chip);
    chip->setCursor(Qt::PointingHandCursor);
    // The type is captured by value; for the first chip it is blank, which sets an empty filter.
    connect(chip, &QPushButton::clicked, this, [self, type] {
      if (self) self->setEntityFilter(type);
    });
    chips->addWidget(chip);
    m_chips.append(chip);
  }
  headerColumn->addWidget(chipsHost);
  column->addWidget(header);
  column->addSpacing(12);

  auto* sectionHost = new QWidget(body);
  auto* sectionLayout = new QVBoxLayout(sectionHost);
  sectionLayout->setContentsMargins(0, 0, 0, 0);
  m_sectionLayout = sectionLayout;
  column->addWidget(sectionHost);
  column->addStretch(1);

  DashboardPage::Options options;
  options.title = text("Activity log", "سجل النشاط");
  options.subtitle = text("Activity log", "سجل النشاط");
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = body;
  // The returned task ends together with handleRefresh, so a caller that awaits it waits for the
  // reloaded page and not merely for the start of the request.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->handleRefresh();
    co_await std::move(refreshing);
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Records the language these texts were made in; changeEvent compares against it.
  m_frameArabic = prefersArabic(this);
  syncChips();
  syncSection();
}

void AdminAuditLogsScreen::syncChips() {
  const QStringList& types = auditEntityTypes();
  // The shorter list bounds the loop, so nothing happens before the first frame exists. A chip is
  // lit when its type equals m_filter exactly, so a filter text outside the list lights none.
  for (qsizetype i = 0; i < m_chips.size() && i < types.size(); ++i) {
    if (m_chips.at(i)) setSelected(m_chips.at(i), types.at(i) == m_filter);
  }
}

void AdminAuditLogsScreen::setSearch(const QString& value) {
  m_pendingText = value;
  // A further keystroke restarts the wait: letters typed at 0, 100 and 200 ms lead to a single
  // load at about 450 ms, with the last text.
  m_debounce->stop();
  m_debounce->start(std::chrono::milliseconds(250));
}

void AdminAuditLogsScreen::clearSearch() {
  if (m_search) {
    // Emptying the field would emit textChanged, call setSearch and start the timer again. With
    // signals blocked the clearing takes effect at once, and the stop below drops a wait that was
    // already running.
    const QSignalBlocker quiet(m_search);
    m_search->clear();
  }
  m_pendingText.clear();
  m_debounce->stop();
  // Text typed and cleared within the 250 ms was not applied, so the shown rows still fit and no
  // reload is needed.
  if (m_appliedSearch.isEmpty()) return;
  m_appliedSearch.clear();
  if (m_clear) m_clear->setVisible(false);
  syncSection();
}

void AdminAuditLogsScreen::setEntityFilter(const QString& type) {
  // Choosing the active filter again does not reload; the chips are still synced, so the pressed
  // one keeps its selected look.
  if (type == m_filter) {
    syncChips();
    return;
  }
  m_filter = type;
  syncChips();
  syncSection();
}

void AdminAuditLogsScreen::setViewMode(AdminCollectionViewMode mode) {
  if (mode == m_viewMode) return;
  m_viewMode = mode;
  // Rebuilds the frame and not just the section, so the toggle is created with the new mode too.
  // Before the first show the mode is merely stored.
  if (m_frame) buildFrame();
}

QCoro::Task<void> AdminAuditLogsScreen::handleRefresh() {
  // An older signal is left to its own timer.
  auto signal = std::make_shared<AdminRefreshSignal>(m_deps.time ? *m_deps.time : TimeSource::system());
  // The new generation changes the key although the filters are the same, for example from
  // "audit_table___0" to "audit_table___1". The signal is stored before syncSection, because the
  // listener completes whatever it finds in m_refresh when the page arrives.
  ++m_generation;
  m_refresh = signal;
  syncSection();
  auto waiting = AdminRefreshSignal::wait(signal);
  // No member is touched after this wait, as the destructor is one of the places that complete the
  // signal.
  co_await std::move(waiting);
}

void AdminAuditLogsScreen::syncSection() {
  // There is nothing to fill before the first frame. A debounce that ends that early leaves its
  // text in m_appliedSearch, and buildFrame's own call picks it up.
  if (!m_sectionLayout) return;
  const bool cards = m_viewMode == AdminCollectionViewMode::cards;
  // m_builtCards tells which template type m_section really is, so the casts below hold as long as
  // the two are set together. An update in place changes the key and keeps the loader, builders
  // and title; with an equal key nothing is done, so repeated calls do not reload.
  if (m_section && cards == m_builtCards) {
    if (cards) {
      auto* typed = static_cast<PagedCardsSection<AdminAuditLogRow>*>(m_section.data());
      if (typed->options().key != sectionKey()) {
        auto options = typed->options();
        options.key = sectionKey();
        typed->update(std::move(options));
      }
    } else {
      auto* typed = static_cast<PagedTableSection<AdminAuditLogRow>*>(m_section.data());
      if (typed->options().key != sectionKey()) {
        auto options = typed->options();
        options.key = sectionKey();
        typed->update(std::move(options));
      }
    }
    return;
  }
  if (m_section) {
    m_section->hide();
    m_section->deleteLater();
  }
  m_builtCards = cards;
  m_section = makeSection(cards);
  m_sectionLayout->addWidget(m_section);
}

// Both kinds share one loader and one listener and differ in how a row is drawn. The closures hold
// a QPointer instead of `this`, because a load can finish after the screen has been destroyed.
AdminPagedSectionView* AdminAuditLogsScreen::makeSection(bool cards) {
  QPointer<AdminAuditLogsScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  // The loader reads the filters when it runs: a new key always comes with new filters.
  PageLoader<AdminAuditLogRow> loader = [self, http](int page) -> QCoro::Task<PagedResponse<std::vector<AdminAuditLogRow>>> {
    // Throwing makes a missing connection a failed load; an empty page would read as a log without
    // entries.
    if (!http || !self) throw std::runtime_error("no connection");
    const QString filter = self->m_filter.trimmed();
    const QString search = self->m_appliedSearch.trimmed();
    // A local of the coroutine, so it stays alive until the awaited request has ended.
    AdminRepository repository(*http);
    auto loading = repository.fetchAuditLogs(filter, page, search);
    co_return co_await std::move(loading);
  };
  PageListener<AdminAuditLogRow> loaded = [self](const auto&) {
    // Also runs for loads that no refresh asked for, where m_refresh is empty. The signal is taken
    // out before it is completed, so a later page does not meet it again; the isOpen test covers a
    // signal that was closed earlier.
    if (!self || !self->m_refresh) return;
    const std::shared_ptr<AdminRefreshSignal> kept = std::move(self->m_refresh);
    self->m_refresh.reset();
    if (kept->isOpen()) kept->complete();
  };
  const QString title = text("Activity log", "سجل النشاط");
  TimeSource& clock = m_deps.time ? *m_deps.time : TimeSource::system();
  if (cards) {
    PagedCardsOptions<AdminAuditLogRow> options;
    options.key = sectionKey();
    options.title = title;
    options.loadPage = loader;
    options.onLoaded = loaded;
    options.showRefreshButton = true;
    options.wideColumnCount = 3;
    options.itemBuilder = [self](QWidget* parent, const AdminAuditLogRow& row, SectionRefresh refresh) -> QWidget* {
      if (!self) return nullptr;
      const bool arabic = prefersArabic(parent);
      auto* content = new QWidget;
      auto* column = new QVBoxLayout(content);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(6);
      auto* title = new QLabel(row.summary);
      title->setObjectName(QStringLiteral("auditCardTitle"));
      title->setTextFormat(Qt::PlainText);
      title->setWordWrap(true);
      setRole(title, KivoRole::strongText, std::nullopt, {.weight = 700});
      column->addWidget(title);
      column->addWidget(adminCardField(parent, auditText(parent, "User", "المستخدم"), row.actorName));
      column->addWidget(adminCardField(parent, auditText(parent, "Actions", "إجراءات"), row.action, true));
      column->addWidget(adminCardField(parent, auditText(parent, "Type", "النوع"), auditTypeText(arabic, row), true));
      column->addWidget(adminCardField(parent, auditText(parent, "Date", "التاريخ"), row.createdAt, true));
      if (!row.entityLabel.trimmed().isEmpty()) {
        column->addWidget(adminCardField(parent, QStringLiteral("Entity"), row.entityLabel));
      }
      column->addSpacing(4);
      auto* buttons = new QWidget;
      auto* flow = new KivoFlowLayout(buttons, 8);
      flow->setContentsMargins(0, 0, 0, 0);
      // Null for a row that is not an approvable broadcast request; such a card has the view
      // button alone.
      if (QWidget* approve = self->approveButton(row, refresh)) flow->addWidget(approve);
      flow->addWidget(self->viewButton(row, refresh));
      column->addWidget(buttons);
      auto* card = new AdminItemCard(content, std::nullopt, parent);
      card->setObjectName(QStringLiteral("auditCard"));
      return card;
    };
    auto* section = new PagedCardsSection<AdminAuditLogRow>(std::move(options), clock);
    section->setObjectName(QStringLiteral("auditSection"));
    return section;
  }
  PagedTableOptions<AdminAuditLogRow> options;
  options.key = sectionKey();
  options.title = title;
  options.loadPage = loader;
  options.onLoaded = loaded;
  options.showRefreshButton = true;
  // Six headings for the six cells that rowBuilder returns, in the same order, so a column added
  // here needs its cell there. They are translated once per section, which is enough because a
  // language change rebuilds the frame.
  options.columns = {text("Date", "التاريخ"), text("User", "المستخدم"), text("Actions", "إجراءات"),
                     text("Type", "النوع"), QStringLiteral("Summary"),   text("Actions", "إجراءات")};
  options.rowBuilder = [self](const AdminAuditLogRow& row, SectionRefresh refresh) {
    QList<QWidget*> cells;
    if (!self) return cells;
    auto* action = new AdminBadge(row.action);
    auto* type = new AdminBadge(auditTypeText(prefersArabic(self), row), {.outlined = true});
    // A badge keeps its one-line width in the table (at most the badge's own limit).
    for (AdminBadge* badge : {action, type}) badge->setMinimumWidth(badge->sizeHint().width());
    cells << new AdminTextCell(row.createdAt, 140, {.ltr = true, .fontWeight = 600})
          << new AdminTextCell(row.actorName, 140, {.bold = true}) << action << type
          << new AdminTextCell(row.summary, 280, {.fontWeight = 600});
    QList<QWidget*> actions;
    if (QWidget* approve = self->approveIcon(row, refresh)) actions << approve;
    actions << self->viewButton(row, refresh);
    auto* bar = new AdminActionBar(actions, 170);
    bar->setObjectName(QStringLiteral("auditActionBar"));
    cells << bar;
    return cells;
  };
  auto* section = new PagedTableSection<AdminAuditLogRow>(std::move(options), clock);
  section->setObjectName(QStringLiteral("auditSection"));
  return section;
}

void AdminAuditLogsScreen::startApproval(QPointer<QWidget> pressed, const AdminAuditLogRow& row, SectionRefresh refresh) {
  QPointer<AdminAuditLogsScreen> self(this);
  // Row and callback are copied into the operation, since the approval goes on after the click
  // handler has returned and the list may be rebuilt meanwhile.
  std::function<QCoro::Task<void>()> operation = [self, row, refresh]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto approving = self->approveBroadcastFromLog(row, refresh);
    co_await std::move(approving);
  };
  // A click handler cannot wait, so the task is detached. The button stays disabled from the
  // confirmation dialog until the reply.
  runDetached(auditWhileBusy(std::move(pressed), std::move(operation)));
}

QWidget* AdminAuditLogsScreen::approveIcon(const AdminAuditLogRow& row, SectionRefresh refresh) {
  // The null result tells rowBuilder to leave the icon out of the action bar.
  if (!auditApprovableBroadcast(row)) return nullptr;
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("auditApproveIcon"));
  button->setToolTip(QStringLiteral("موافقة وإرسال الإشعار"));
  button->setIcon(iconFor(QStringLiteral("check_circle"), 20, auditApproveGreen()));
  button->setCursor(Qt::PointingHandCursor);
  QPointer<QWidget> pressed(button);
  // The screen is the context object, so Qt drops the connection when the screen goes and the
  // captured `this` is not used after that.
  connect(button, &QToolButton::clicked, this, [this, pressed, row, refresh] { startApproval(pressed, row, refresh); });
  return button;
}

QWidget* AdminAuditLogsScreen::approveButton(const AdminAuditLogRow& row, SectionRefresh refresh) {
  if (!auditApprovableBroadcast(row)) return nullptr;
  auto* button = new QPushButton(QStringLiteral("موافقة وإرسال"));
  button->setObjectName(QStringLiteral("auditApproveButton"));
  setRole(button, KivoRole::filledButton, auditApproveGreen(), {.padding = QMargins(10, 4, 10, 4)});
  button->setIcon(iconFor(QStringLiteral("check_circle"), 16, KivoColor::fixed(Qt::white)));
  button->setCursor(Qt::PointingHandCursor);
  QPointer<QWidget> pressed(button);
  connect(button, &QPushButton::clicked, this, [this, pressed, row, refresh] { startApproval(pressed, row, refresh); });
  return button;
}

QWidget* AdminAuditLogsScreen::viewButton(const AdminAuditLogRow& row, SectionRefresh refresh) {
  auto* button = new QPushButton(text("View", "عرض"));
  button->setObjectName(QStringLiteral("auditView"));
  setRole(button, KivoRole::outlinedButton, std::nullopt, {.padding = QMargins(10, 4, 10, 4)});
  button->setCursor(Qt::PointingHandCursor);
  QPointer<AdminAuditLogsScreen> self(this);
  // The row is captured by value, as the reference belongs to the builder's call; showDetails
  // takes a further copy into its own coroutine frame.
  connect(button, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->showDetails(row, refresh));
  });
  return button;
}

// The parameters are by value because the coroutine is suspended while the dialog is open, and the
// list entry it came from can disappear in that time.
QCoro::Task<void> AdminAuditLogsScreen::showDetails(AdminAuditLogRow row, SectionRefresh reload) {
  QPointer<AdminAuditLogsScreen> self(this);
  // Result codes kept apart from QDialog's Rejected (0) and Accepted (1), so the answer tells
  // which button closed the dialog. Closing it in the ordinary way matches neither test at the
  // end, and nothing further happens.
  constexpr int kOpenBroadcasts = 10;
  constexpr int kApprove = 11;
  KivoDialogOptions look;
  look.maxWidth = 560;
  auto* dialog = new KivoDialog(this, look);
  dialog->setObjectName(QStringLiteral("auditDetailsDialog"));
  dialog->setTitle(QStringLiteral("#") + QString::number(row.id) + QLatin1Char(' ') + row.action);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (row.action == QLatin1String(kBroadcastRequestedAction)) {
    auto* notice = new QFrame;
    notice->setObjectName(QStringLiteral("auditBroadcastNotice"));
    setRole(notice, KivoRole::tintedBox, KivoColor::fixed(QColor(0xFFF59E0B)), {.radius = 12});
    auto* row2 = new QHBoxLayout(notice);
    row2->setContentsMargins(12, 10, 12, 10);
    row2->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(iconFor(QStringLiteral("info"), 20, KivoColor::fixed(QColor(0xFFB45309))).pixmap(20, 20));
    row2->addWidget(icon, 0, Qt::AlignTop);
    auto* words = new QLabel(QStringLiteral("هذا الطلب بانتظار موافقة السوبر أدمن. يمكنك الموافقة عليه وإرساله مباشرة من هنا."));
    words->setObjectName(QStringLiteral("auditBroadcastNoticeText"));
    words->setWordWrap(true);
    setRole(words, KivoRole::tintedText, KivoColor::fixed(QColor(0xFFB45309)), {.weight = 600});
    row2->addWidget(words, 1);
    column->addWidget(notice);
  }
  auto* details = new QLabel(auditDetailsText(row));
  details->setObjectName(QStringLiteral("auditDetailsJson"));
  details->setTextFormat(Qt::PlainText);
  details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // JSON reads from the left in an Arabic interface too, so direction and alignment are set here
  // instead of being inherited.
  details->setLayoutDirection(Qt::LeftToRight);
  details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  details->setWordWrap(true);
  QFont mono = details->font();
  mono.setFamily(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  details->setFont(mono);
  column->addWidget(details);
  column->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("auditDetailsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  // Measured after the content is filled, as the hint depends on it. Short details get their own
  // height plus 8, so 200 becomes 208; a hint of 500 is held to 360 and the rest can be scrolled.
  scroll->setMinimumHeight(std::min(360, content->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);

  // Wider than the test for approval: an entry about a broadcast with some other action gets the
  // button to the broadcast screen, but no approve button.
  const bool broadcastRelated = row.entityType == QLatin1String("notification_broadcast") ||
                                row.action.contains(QLatin1String("broadcast"));
  if (broadcastRelated) {
    QPushButton* open = dialog->addButton(QStringLiteral("شاشة الإشعارات"), KivoDialog::Neutral,
                                          QStringLiteral("auditOpenBroadcasts"));
    open->setIcon(iconFor(QStringLiteral("notifications"), 16, KivoColor::primaryText()));
    connect(open, &QPushButton::clicked, dialog, [dialog] { dialog->done(kOpenBroadcasts); });
  }
  if (auditApprovableBroadcast(row)) {
    QPushButton* approve = dialog->addButton(QStringLiteral("موافقة وإرسال الإشعار"), KivoDialog::Neutral,
                                             QStringLiteral("auditDetailsApprove"));
    setRole(approve, KivoRole::filledButton, auditApproveGreen());
    approve->setIcon(iconFor(QStringLiteral("check_circle"), 16, KivoColor::fixed(Qt::white)));
    // Closes this dialog with a code instead of approving here; the approval starts after present
    // has returned, with a confirmation of its own.
    connect(approve, &QPushButton::clicked, dialog, [dialog] { dialog->done(kApprove); });
  }
  dialog->addButton(text("Close", "إغلاق"), KivoDialog::Reject, QStringLiteral("auditDetailsClose"));

  auto presenting = KivoDialog::present(dialog);
  const int answer = co_await std::move(presenting);
  // The screen may have been destroyed while the dialog was open, so its members must not be
  // touched before this test.
  if (!self) co_return;
  if (answer == kOpenBroadcasts) {
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(QStringLiteral("/admin/broadcast"));
  } else if (answer == kApprove) {
    auto approving = self->approveBroadcastFromLog(row, reload);
    co_await std::move(approving);
  }
}

QCoro::Task<void> AdminAuditLogsScreen::approveBroadcastFromLog(AdminAuditLogRow row, SectionRefresh) {
  const std::optional<std::int64_t> number = auditApprovableBroadcast(row);
  // m_approving holds the numbers being asked about or sent. A second request for broadcast 42,
  // from the row or from the details dialog, ends here without another dialog or call, while other
  // numbers go ahead.
  if (!number || m_approving.contains(*number)) co_return;
  QPointer<AdminAuditLogsScreen> self(this);
  // Inserted before the first wait, which lets other clicks in. A way out with the screen still
  // alive has to remove the number again, or this broadcast could not be approved from this screen
  // any more.
  m_approving.insert(*number);
  auto* ask = new KivoDialog(this);
  ask->setObjectName(QStringLiteral("auditApproveConfirm"));
  ask->setTitle(QStringLiteral("الموافقة على الإشعار وإرساله"));
  auto* message = new QLabel(QStringLiteral("هل تريد بالتأكيد الموافقة على إرسال الإشعار الجماعي رقم #") +
                             bidiLtr(QString::number(*number)) + QStringLiteral("؟\n") +
                             QStringLiteral("سيتم إرسال الإشعار فوراً إلى الفئة المستهدفة."));
  message->setObjectName(QStringLiteral("auditApproveConfirmMessage"));
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  ask->body()->addWidget(message);
  ask->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("auditApproveConfirmCancel"));
  QPushButton* yes = ask->addButton(QStringLiteral("موافقة وإرسال"), KivoDialog::Accept, QStringLiteral("auditApproveConfirmOk"));
  setRole(yes, KivoRole::filledButton, auditApproveGreen());
  yes->setIcon(iconFor(QStringLiteral("check"), 16, KivoColor::fixed(Qt::white)));
  auto asking = KivoDialog::present(ask);
  const int answer = co_await std::move(asking);
  if (!self) co_return;
  if (answer != QDialog::Accepted) {
    m_approving.remove(*number);
    co_return;
  }
  // The exception is carried out of the try block, so success and failure share the screen test
  // and the removal from m_approving, and the failure ends as a message instead of leaving the
  // task.
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no connection");
    AdminRepository repository(*m_deps.http);
    auto sending = repository.approveBroadcastNotification(*number);
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_approving.remove(*number);
  if (failure) {
    // The generation stays as it is after a failure: the list is not reloaded, and the released
    // number allows another attempt.
    showAdminSnack(this, QStringLiteral("فشل في الموافقة على الإشعار: ") + formatError(this, failure), m_deps,
                   std::chrono::seconds(4));
    co_return;
  }
  showAdminSnack(this, QStringLiteral("تمت الموافقة على الإشعار وإرساله بنجاح"), m_deps, std::chrono::seconds(4));
  // The filters are the same, but the new generation gives a new key, so syncSection reloads the
  // list without a refresh signal.
  ++m_generation;
  syncSection();
}

}  // namespace kivo
