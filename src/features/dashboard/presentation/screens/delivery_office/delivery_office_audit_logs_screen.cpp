/*
 * Shows a delivery office's activity log as a page that loads its rows over the service client and
 * redraws its whole body from one load state. A reload marks the state as running, fetches, stores
 * either rows or an exception, and queues a rebuild, which then draws a spinner, an error with a
 * retry button, an empty notice or the entries. The entries go into a layout widget that switches
 * between one shared panel and separate cards as its width crosses a threshold. Both forms build
 * each row with the same card function, whose icon and colour come from words found in the action
 * text.
 */
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_audit_logs_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo::office {

// The first matching word wins, so the order of the tests is part of the result: an action naming
// both a settlement and an order gets receipt_long, not local_shipping. Unrecognised actions fall
// back to the history icon.
QString officeAuditActionIcon(const QString& action) {
  const QString normal = normalizeOfficeCompare(action);
  if (normal.contains(QLatin1String("settlement"))) return QStringLiteral("receipt_long");
  if (normal.contains(QLatin1String("order"))) return QStringLiteral("local_shipping");
  if (normal.contains(QLatin1String("member"))) return QStringLiteral("groups");
  if (normal.contains(QLatin1String("product"))) return QStringLiteral("inventory_2");
  if (normal.contains(QLatin1String("store"))) return QStringLiteral("storefront");
  return QStringLiteral("history");
}

// The outcome is tested before the subject, so a settlement action containing "confirmed" is green
// and one containing "rejected" is red; amber is left for settlement actions with none of the
// outcome words. The icon is chosen separately and stays receipt_long in all three cases.
KivoColor officeAuditActionColor(const QString& action) {
  const QString normal = normalizeOfficeCompare(action);
  if (normal.contains(QLatin1String("rejected")) || normal.contains(QLatin1String("cancel"))) return KivoColor::fixed(kOfficeRed);
  if (normal.contains(QLatin1String("confirmed")) || normal.contains(QLatin1String("approved"))) return KivoColor::fixed(kOfficeGreen);
  if (normal.contains(QLatin1String("settlement"))) return KivoColor::fixed(kOfficeAmber);
  if (normal.contains(QLatin1String("order"))) return KivoColor::primary();
  return KivoColor::secondary();
}

// In the wide form the entry is a bare widget, because the surrounding panel already supplies the
// glass surface; in the narrow form it is a glass card of its own. Children are therefore built on
// inside, while entry is what the caller places in its layout.
QWidget* officeAuditLogCard(const DeliveryOfficeAuditLogRow& row, bool wide, bool arabic, QWidget* parent) {
  const KivoColor colour = officeAuditActionColor(row.action);
  const QString icon = officeAuditActionIcon(row.action);
  // Applied to the order id, the settlement number and the time; actor and target names are used
  // as they arrive.
  const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };

  QWidget* entry = nullptr;
  QWidget* inside = nullptr;
  if (wide) {
    entry = new QWidget(parent);
    inside = entry;
  } else {
    GlassCard::Options options;
    options.borderRadius = 20;
    options.padding = QMargins(14, 14, 14, 14);
    auto* card = new GlassCard(options, parent);
    entry = card;
    inside = card->content();
  }
  entry->setObjectName(QStringLiteral("officeAuditEntry"));
  entry->setProperty("action", row.action);
  entry->setProperty("icon", icon);
  auto* outer = new QVBoxLayout(inside);
  outer->setContentsMargins(wide ? QMargins(16, 12, 16, 12) : QMargins(0, 0, 0, 0));
  outer->setSpacing(8);
  auto* line = new QHBoxLayout;
  line->setSpacing(12);

  auto* tile = new QFrame(inside);
  tile->setObjectName(QStringLiteral("officeAuditIconTile"));
  tile->setFixedSize(42, 42);
  setLook(tile, {.role = KivoRole::tintedBox, .tint = colour.at(0.12), .side = colour.at(0.24), .shape = KivoShape{.radius = 12}});
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  auto* glyph = new KivoIconLabel(icon, 22, colour, tile);
  glyph->setObjectName(QStringLiteral("officeAuditIcon"));
  tileLayout->addWidget(glyph, 0, Qt::AlignCenter);
  line->addWidget(tile, 0, Qt::AlignTop);

  auto* texts = new QWidget(inside);
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(8);
  auto* description = new ClampedTextLabel(row.description, wide ? 4 : 8, texts);
  description->setObjectName(QStringLiteral("officeAuditDescription"));
  setRole(description, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  description->setAlignment(readingStart(parent, Qt::AlignTop));
  textColumn->addWidget(description);
  // Empty fields give no pill. An entry with only order id 57 and settlement id 12 shows two:
  // "ORD-57" and the settlement word followed by "#12".
  QStringList pillTexts;
  if (!row.actorName.isEmpty()) pillTexts << officeText(arabic, "By ", "بواسطة ") + row.actorName;
  if (!row.targetName.isEmpty()) pillTexts << officeText(arabic, "Target ", "المستهدف ") + row.targetName;
  if (!row.orderId.isEmpty()) pillTexts << latin(QStringLiteral("ORD-") + row.orderId);
  if (!row.settlementId.isEmpty()) pillTexts << officeText(arabic, "Settlement ", "تسوية ") + latin(QStringLiteral("#") + row.settlementId);
  // Without pills the container is not created at all, so the column does not add its 8 pixels of
  // spacing under the description for an empty row.
  if (!pillTexts.isEmpty()) {
    auto* pills = new QWidget(texts);
    pills->setObjectName(QStringLiteral("officeAuditPills"));
    auto* flow = new KivoFlowLayout(pills, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : pillTexts) flow->addWidget(officePlainPill(text, pills, QStringLiteral("officeAuditPill")));
    textColumn->addWidget(pills);
  }
  line->addWidget(texts, 1);

  QLabel* time = officeLabel(latin(formatOfficeIsoDate(row.createdAt, arabic)), KivoRole::mutedText, inside, 700, 12);
  time->setObjectName(QStringLiteral("officeAuditTime"));
  if (wide) {
    time->setFixedWidth(160);
    // AlignAbsolute stops Qt from mirroring left and right again in a right-to-left layout, so the
    // side picked here for Arabic is the physical one.
    time->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (arabic ? Qt::AlignLeft : Qt::AlignRight));
    line->addWidget(time, 0, Qt::AlignTop);
    outer->addLayout(line);
  } else {
    time->setAlignment(readingStart(parent, Qt::AlignTop));
    outer->addLayout(line);
    outer->addWidget(time);
  }
  return entry;
}

// ---- The layout by width -------------------------------------------------------------------------------

OfficeAuditLogLayout::OfficeAuditLogLayout(std::vector<DeliveryOfficeAuditLogRow> rows, bool arabic, QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows)), m_arabic(arabic) {
  setObjectName(QStringLiteral("officeAuditLog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The width is still provisional here, since no parent layout has sized the widget yet;
  // resizeEvent corrects the choice once the real width is known.
  arrange(width() >= kWideFromWidth);
}

// Rows are rebuilt only when the width crosses the threshold, not on each resize step, so dragging
// a window edge within one form costs no new widgets.
void OfficeAuditLogLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = event->size().width() >= kWideFromWidth;
  if (wide != m_wide) arrange(wide);
}

// Replaces the content with a fresh one in the requested form. The rows are kept in m_rows, so
// this can be repeated at any time without another load.
void OfficeAuditLogLayout::arrange(bool wide) {
  m_wide = wide;
  if (m_content) {
    // Deletion waits for the event loop, as this can run inside a resize event. Hiding first makes
    // the layout ignore the old content until then, so the two forms never share the space.
    m_content->hide();
    m_content->deleteLater();
  }
  if (wide) {
    GlassCard::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(0, 4, 0, 4);
    auto* panel = new GlassCard(options, this);
    panel->setObjectName(QStringLiteral("officeAuditPanel"));
    auto* column = new QVBoxLayout(panel->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
      // A divider between entries, none after the last.
      if (i > 0) {
        auto* divider = new QFrame(panel);
        divider->setObjectName(QStringLiteral("officeAuditDivider"));
        divider->setFixedHeight(1);
        setRole(divider, KivoRole::divider, KivoColor::divider().at(0.55));
        column->addWidget(divider);
      }
      column->addWidget(officeAuditLogCard(m_rows[i], true, m_arabic, panel));
    }
    m_content = panel;
  } else {
    auto* cards = new QWidget(this);
    cards->setObjectName(QStringLiteral("officeAuditCards"));
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const DeliveryOfficeAuditLogRow& row : m_rows) {
      column->addWidget(officeAuditLogCard(row, false, m_arabic, cards));
      // Added after the last card too, unlike the dividers of the wide form.
      column->addSpacing(12);
    }
    m_content = cards;
  }
  layout()->addWidget(m_content);
  m_arranged = true;
}

// ---- The screen ----------------------------------------------------------------------------------------

DeliveryOfficeAuditLogsScreen::DeliveryOfficeAuditLogsScreen(OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeAuditLogsScreen"));
  // Has to come first: rebuildFrame passes m_body on, and rebuild fills m_column.
  m_column = startDashboardScreen(this, m_body, 12);
  rebuildFrame();
  QPointer<DeliveryOfficeAuditLogsScreen> self(this);
  auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 reloads only while the keyboard focus is on this screen or one of its children.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [self] {
    if (self) runDetached(self->reload());
  });
  rebuild();
  runDetached(reload());
}

DeliveryOfficeAuditLogsScreen::~DeliveryOfficeAuditLogsScreen() = default;

void DeliveryOfficeAuditLogsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Titles, labels and dates are turned into text when the widgets are built, so a new language
  // needs both the frame and the body made again. The loaded rows are reused without a new
  // request.
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeAuditLogsScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Audit log", "سجل الحركات");
  options.subtitle = officeText(arabic, "Full activity history for this delivery office.", "كل التغييرات والإجراءات التي تمت داخل مكتب الدليفري.");
  QPointer<DeliveryOfficeAuditLogsScreen> self(this);
  // Awaits the load instead of detaching it, so whoever runs the refresh learns when it ends and
  // receives its failure.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Runs one load and applies its outcome only if no newer one has started. Failures are both kept
// for the page and rethrown to the caller. Rows from an earlier success stay in m_entries after a
// failure, but the page shows the error while the state is failed.
QCoro::Task<void> DeliveryOfficeAuditLogsScreen::reload() {
  QPointer<DeliveryOfficeAuditLogsScreen> self(this);
  // Numbers the loads. If load 1 is still waiting when F5 starts load 2, the answer to load 1
  // finds m_generation at 2 and is dropped, and the spinner stays until load 2 ends.
  const quint64 generation = ++m_generation;
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<std::vector<DeliveryOfficeAuditLogRow>> entries;
  std::exception_ptr failure;
  try {
    // Thrown inside the try so that a missing client ends in the same failed state as a request
    // error.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    entries = co_await repository.fetchAuditLogs();
  } catch (...) {
    failure = std::current_exception();
  }
  // The screen may have been destroyed during the await, so self must be tested before any member
  // is read, m_generation included.
  if (self && generation == m_generation) {
    if (entries) m_entries = std::move(*entries);
    m_failure = failure;
    m_state = failure ? LoadState::failed : LoadState::succeeded;
    scheduleRebuild();
  }
  // Uses only the local pointer, so it works with the screen gone; a superseded load still reports
  // its failure to its own caller.
  if (failure) std::rethrow_exception(failure);
}

// Merges several requests in one event loop turn into a single rebuild. The delay also keeps the
// retry button from being cleared away while its own click is still being handled.
void DeliveryOfficeAuditLogsScreen::scheduleRebuild() {
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeAuditLogsScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before rebuilding, so a request made during the rebuild queues another one instead
    // of being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Draws the body from scratch for the current state. The running state is tested first, so a
// reload replaces entries already on the page with the spinner.
void DeliveryOfficeAuditLogsScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  QPointer<DeliveryOfficeAuditLogsScreen> self(this);
  if (m_state == LoadState::running) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeAuditSpinner"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (m_state == LoadState::failed) {
    DashboardEmptyState::Options failed;
    failed.title = officeText(arabic, "Could not load the audit log", "تعذر تحميل سجل الحركات");
    failed.message = officeErrorText(m_failure, arabic);
    failed.icon = QStringLiteral("error_outline");
    // Created without a parent because the empty state that takes it as its action does not exist
    // yet.
    QPushButton* retry = officeButton(officeText(arabic, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                                      std::nullopt, QStringLiteral("officeAuditRetry"), nullptr);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    failed.action = retry;
    auto* state = new DashboardEmptyState(failed, m_body);
    state->setObjectName(QStringLiteral("officeAuditFailed"));
    m_column->addWidget(state);
  } else if (m_entries.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No activity yet", "لا توجد حركات");
    empty.message = officeText(arabic, "Office changes, driver reassignments, and confirmations will appear here.",
                               "ستظهر تعديلات المكتب وتغيير السائقين والتأكيدات هنا.");
    empty.icon = QStringLiteral("history");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeAuditEmpty"));
    m_column->addWidget(state);
  } else {
    // The layout receives its own copy of the rows, so a later load can replace m_entries without
    // touching what is on display.
    m_column->addWidget(new OfficeAuditLogLayout(m_entries, arabic, m_body));
  }
  m_column->addStretch(1);
  // Emitted last, when the column is complete, so listeners can look up the new widgets.
  emit rebuilt();
}

}  // namespace kivo::office
