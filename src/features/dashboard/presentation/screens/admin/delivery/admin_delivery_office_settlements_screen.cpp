/*
 * Shows delivery office settlements under search, office and status filters, and lets an admin
 * close out what an office still owes. The first show builds the page frame and starts a load; a
 * filter change, a reset, a retry or a page refresh starts another, and the newest load fills the
 * shared payload or failure from which the sections are drawn. Rendering is a full rebuild: the
 * section area is cleared and replaced with a spinner, an error view or the cards and tables. A
 * close-out works on a copy of the payload, asks in a dialog, sends the chosen office with its
 * settlement ids, then reloads. Since the screen can disappear during a wait, coroutines and
 * callbacks check a guarded pointer before touching it.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_settlements_screen.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kivo {

using namespace admin;

namespace {

// A table no taller than its rows (up to the card's own limit), so a short one leaves no gap.
void fitSettlementsTable(DashboardTableCard* card) {
  // The minimum height becomes the maximum too, which pins the table to one height. The card must
  // therefore be built with its rows before this is called; a card that has no table is left as it
  // is.
  if (QTableWidget* table = card->table()) table->setMaximumHeight(table->minimumHeight());
}

// Gives the amounts on this screen one format with two decimals, so 12.5 reads as 12.50 in cards,
// tables and the dialog alike.
QString settlementsAmount(double amount) { return formatFixedDecimals(amount, 2); }

// The alignment comes from the parent's reading direction, so the parent must be a real widget.
// Without a name the label keeps an empty object name, which suits text that nothing needs to look
// up.
QLabel* settlementsLine(const QString& text, QWidget* parent, KivoRole role, KivoShape shape, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(readingStart(parent));
  setRole(label, role, std::nullopt, shape);
  return label;
}

// The three amounts of an open account over its two counts.
QWidget* officeAccountMiniSummary(const AdminDeliveryOfficeAccountRow& account, bool arabic, QWidget* parent) {
  // The caller's parent owns the summary, and both the account cards and the close-out dialog
  // build one, so the figures look the same before and during a close-out.
  auto* summary = new QWidget(parent);
  summary->setObjectName(QStringLiteral("adminOfficeAccountSummary"));
  auto* column = new QVBoxLayout(summary);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // Each call appends one row, so the order of the calls below is the order on screen. The stretch
  // pushes the label and the amount to opposite ends. Only the emphasized row names its value
  // label, which leaves one such label per summary.
  const auto miniLine = [&](const QString& label, double amount, bool emphasized) {
    auto* row = new QHBoxLayout;
    row->addWidget(settlementsLine(label, summary, KivoRole::bodyText, KivoShape{.pixelSize = 13}));
    row->addStretch(1);
    auto* value = new QLabel(latinRun(settlementsAmount(amount)), summary);
    if (emphasized) {
      value->setObjectName(QStringLiteral("adminOfficeAccountAdmin"));
      setRole(value, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
    } else {
      setRole(value, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
    }
    row->addWidget(value);
    column->addLayout(row);
  };
  miniLine(bilingualText(arabic, "Delivery work", "إجمالي شغل الدليفري"), account.grossCollected, false);
  miniLine(bilingualText(arabic, "Driver net", "صافي السواقين"), account.driverNetAmount, false);
  miniLine(bilingualText(arabic, "Admin account", "المحاسبة مع الأدمن"), account.officeNetAmount, true);
  auto* counts = new QHBoxLayout;
  // Both counts share one row at opposite ends. The number is appended to the translated label,
  // whose trailing space keeps them apart.
  counts->addWidget(settlementsLine(bilingualText(arabic, "Settlements: ", "تسويات: ") + QString::number(account.settlementsCount), summary,
                                    KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 12}));
  counts->addStretch(1);
  counts->addWidget(settlementsLine(bilingualText(arabic, "Orders: ", "أوردرات: ") + QString::number(account.ordersCount), summary,
                                    KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 12}));
  column->addLayout(counts);
  return summary;
}

// What the close-out dialog answers when "Mark delivered" closed it.
struct OfficeCloseOutChoice {
  // Holds the suggested office until the dialog is accepted, and then the dropdown's selection if
  // there was a dropdown. For a fixed account it stays the suggestion.
  QString officeId;
  QString notes;
};

// Asks for the close-out and resumes with the answer, or with nullopt when the dialog is not
// accepted or the context is gone. With an account the office is fixed and shown as a title with
// its amounts; without one a dropdown offers the payload's offices, starting at startOfficeId. The
// arguments are taken by value because the coroutine outlives the expression that started it.
QCoro::Task<std::optional<OfficeCloseOutChoice>> promptOfficeCloseOut(QWidget* context, AdminDeliveryOfficeSettlementsPayload payload,
                                                                      std::optional<AdminDeliveryOfficeAccountRow> account,
                                                                      QString startOfficeId) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return std::nullopt;
  const bool arabic = prefersArabic(guard);
  auto* dialog = new KivoDialog(guard, KivoDialogOptions{.maxWidth = 480, .minWidth = 360});
  dialog->setObjectName(QStringLiteral("adminOfficeCloseOutDialog"));
  dialog->setTitle(bilingualText(arabic, "Close office account", "تصفية حساب المكتب"));
  // Stays null when an account is given; the accept handler then finds no box and keeps the
  // starting office.
  QComboBox* office = nullptr;
  if (account) {
    auto* title = new ClampedTextLabel(officeTitle(account->officeName, account->officeCode), 1, dialog);
    title->setObjectName(QStringLiteral("adminOfficeCloseOutTitle"));
    setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
    dialog->body()->addWidget(title);
    dialog->body()->addWidget(officeAccountMiniSummary(*account, arabic, dialog));
  } else {
    QList<QPair<QString, QString>> entries;
    // Each entry pairs the visible name with the office id, so the box's current data, read on
    // accept, is the id and not the label.
    for (const AdminDeliveryOfficeSettlementOfficeOption& option : payload.offices) entries.append({officeNameWithCode(option.name, option.code), option.id});
    const OfficeDropdown dropdown = officeDropdown(QStringLiteral("adminOfficeCloseOutOffice"), bilingualText(arabic, "Office", "المكتب"), entries,
                                                   startOfficeId, 0, {}, {}, dialog);
    office = dropdown.box;
    dialog->body()->addWidget(dropdown.row);
  }
  auto* notesLabel = new QLabel(bilingualText(arabic, "Notes", "ملاحظات"), dialog);
  setRole(notesLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  dialog->body()->addWidget(notesLabel);
  auto* notes = new QPlainTextEdit(dialog);
  notes->setObjectName(QStringLiteral("adminOfficeCloseOutNotes"));
  // Tab moves on to the buttons instead of typing a tab into the notes, so the dialog can be
  // worked from the keyboard.
  notes->setTabChangesFocus(true);
  notes->setAccessibleName(notesLabel->text());
  // The field's height follows the font: with a line spacing of 16 it may range from 52 (two lines
  // plus 20) to 84 (four lines plus 20) pixels. Longer notes scroll inside it.
  const int line = notes->fontMetrics().lineSpacing();
  notes->setMinimumHeight(line * 2 + 20);
  notes->setMaximumHeight(line * 4 + 20);
  notesLabel->setBuddy(notes);
  dialog->body()->addWidget(notes);
  dialog->addButton(bilingualText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminOfficeCloseOutCancel"));
  QPushButton* mark = dialog->addButton(bilingualText(arabic, "Mark delivered", "تسليم للأدمن"), KivoDialog::Accept,
                                        QStringLiteral("adminOfficeCloseOutConfirm"));
  mark->setIcon(iconFor(QStringLiteral("price_check"), 18, KivoColor::onPrimaryFill()));
  notes->setFocus();
  // Guards taken before the wait, because the dialog owns these widgets and they go away with it.
  QPointer<QComboBox> officeGuard(office);
  QPointer<QPlainTextEdit> notesGuard(notes);
  // Lives in the coroutine frame, so the reference captured by the handler below stays valid while
  // the coroutine is suspended. The starting office is stored first, which leaves an id in place
  // when there is no dropdown or nothing is selected in it.
  OfficeCloseOutChoice choice;
  choice.officeId = startOfficeId;
  // The dialog is deleted after the wait: read what it holds when it answers.
  QObject::connect(dialog, &QDialog::accepted, dialog, [&choice, officeGuard, notesGuard] {
    if (officeGuard && officeGuard->currentIndex() >= 0) choice.officeId = officeGuard->currentData().toString();
    if (notesGuard) choice.notes = notesGuard->toPlainText();
  });
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  // The prefilled choice is thrown away on every other result, so the caller can take an empty
  // optional to mean that nothing may be sent.
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return choice;
}

}  // namespace

// Prepares only the empty body. The frame, the filters and the first load wait for the first show,
// so a screen that is created but never shown makes no request.
AdminDeliveryOfficeSettlementsScreen::AdminDeliveryOfficeSettlementsScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminDeliveryOfficeSettlementsScreen"));
  m_bodyLayout = startDashboardScreen(this, m_body, 16);
  m_body->setObjectName(QStringLiteral("adminSettlementsBody"));
}

AdminDeliveryOfficeSettlementsScreen::~AdminDeliveryOfficeSettlementsScreen() {
  // The page frame takes in the body when it is built. If the screen was never shown there is no
  // frame, and the body has to be deleted here.
  if (!m_frame) delete m_body;
}

// The literals are decoded as UTF-8, which the Arabic texts need. The language is looked up at
// each call, so text already placed in a widget changes only when that widget is rebuilt.
QString AdminDeliveryOfficeSettlementsScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void AdminDeliveryOfficeSettlementsScreen::snack(const QString& message) { showAdminSnack(this, message, m_deps, kSnack); }

// Null until the first show has built the frame, so callers must check the result.
DashboardPage* AdminDeliveryOfficeSettlementsScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

// Loading is tested before the payload, so a reload covers the earlier results with the spinner
// even though they are still held. A screen that has not started counts as loading, which keeps
// the error view from appearing before the first request.
AdminDeliveryOfficeSettlementsScreen::Body AdminDeliveryOfficeSettlementsScreen::body() const {
  if (m_loading || !m_started) return Body::loading;
  return m_payload ? Body::shown : Body::failed;
}

void AdminDeliveryOfficeSettlementsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame comes first, because a load draws its spinner into the section area that
  // buildFrame() creates. Later shows find both conditions met and neither rebuild nor reload.
  if (!m_frame) buildFrame();
  if (!m_started) startReload();
}

void AdminDeliveryOfficeSettlementsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that keeps the same language needs no rebuild. Before the first show there is
  // nothing to rebuild, since buildFrame() reads the language itself when it runs.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) buildFrame();
}

// Builds the filters, the section area and the page frame in the current language, on the first
// show and again after a language switch. It sends no request: the closing renderSections()
// redraws whatever state is already held, so a switch keeps the loaded data and the chosen
// filters.
void AdminDeliveryOfficeSettlementsScreen::buildFrame() {
  m_frameArabic = prefersArabic(this);
  clearDashboardColumn(m_bodyLayout);
  m_bodyLayout->addWidget(buildFilterCard(m_body));
  // The sections get a host of their own below the filters, so a redraw can clear them without
  // destroying the search field the user is typing in.
  m_sectionsHost = new QWidget(m_body);
  m_sectionsHost->setObjectName(QStringLiteral("adminSettlementsSections"));
  m_sectionsLayout = new QVBoxLayout(m_sectionsHost);
  m_sectionsLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->addWidget(m_sectionsHost);
  m_bodyLayout->addStretch(1);
  QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Delivery office settlements", "تسويات مكاتب الدليفري");
  options.maxWidth = 1160;
  options.scrollable = true;
  // Waits for the load, so the page's refresh lasts until the data or the error is on screen. The
  // quiet form is used because the error view already reports a failure.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto reloading = self->reloadQuietly();
    co_await std::move(reloading);
  };
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
  renderSections();
}

QWidget* AdminDeliveryOfficeSettlementsScreen::buildFilterCard(QWidget* parent) {
  QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
  // Carries the typed search into the new field when an earlier one is still there, as after a
  // language switch. The search has no member of its own; the field is its only store.
  const QString typed = m_search ? m_search->text() : QString();
  const OfficeSearchField search = officeSearchField(QStringLiteral("adminSettlementsSearch"),
                                                     text("Search office, driver, or date", "بحث بالمكتب أو السائق أو التاريخ"), typed, 280);
  m_search = search.edit;
  // Every keystroke asks the service at once.
  connect(m_search, &QLineEdit::textChanged, this, [self] {
    if (self) self->startReload();
  });
  // Created without entries; refreshOfficeChoices() fills it now and again after each newest load,
  // since the offices arrive with the payload.
  const OfficeDropdown office = officeDropdown(QStringLiteral("adminSettlementsOffice"), text("Office", "المكتب"), {}, QString(), 240,
                                               [self](QString value) {
                                                 if (!self) return;
                                                 self->m_officeFilter = value;
                                                 self->startReload();
                                               });
  m_office = office.box;
  refreshOfficeChoices();
  // The first entry carries an empty value, which stands for no status filter. The other entries
  // show the status code itself as their label, in both languages.
  QList<QPair<QString, QString>> statuses{{text("All statuses", "كل الحالات"), QString()}};
  for (const char* status : {"submitted", "submitted_to_supervisor", "supervisor_received", "submitted_to_manager", "confirmed"}) {
    statuses.append({QString::fromLatin1(status), QString::fromLatin1(status)});
  }
  const OfficeDropdown status = officeDropdown(QStringLiteral("adminSettlementsStatus"), text("Status", "الحالة"), statuses, m_statusFilter,
                                               220, [self](QString value) {
                                                 if (!self) return;
                                                 self->m_statusFilter = value;
                                                 self->startReload();
                                               });
  m_status = status.box;
  auto* reset = new QPushButton(text("Reset", "إعادة ضبط"));
  reset->setObjectName(QStringLiteral("adminSettlementsReset"));
  reset->setAutoDefault(false);
  setRole(reset, KivoRole::outlinedButton);
  reset->setIcon(iconFor(QStringLiteral("filter_alt_off"), 18, KivoColor::primaryText()));
  connect(reset, &QPushButton::clicked, this, [self] {
    if (!self) return;
    // One load for the whole reset.
    {
      // Clearing the field would otherwise emit textChanged and start a load while the office and
      // status filters still hold their old values. The block ends with this scope, so later
      // typing is heard again.
      const QSignalBlocker quiet(self->m_search);
      self->m_search->clear();
    }
    // The members are emptied as well as the boxes, because reload() takes office and status from
    // the members and only the search from its widget.
    self->m_officeFilter.clear();
    self->m_statusFilter.clear();
    self->m_office->setCurrentIndex(0);
    self->m_status->setCurrentIndex(0);
    self->startReload();
  });
  QWidget* card = inlineFilterCard(text("Settlement filters", "فلترة التسويات"), {search.row, office.row, status.row, reset}, parent);
  card->setObjectName(QStringLiteral("adminSettlementsFilters"));
  return card;
}

// Rebuilds the office list from the payload and selects the current filter again. It must leave
// m_officeFilter unchanged, because it runs at the end of a load that was made with that filter.
void AdminDeliveryOfficeSettlementsScreen::refreshOfficeChoices() {
  if (!m_office) return;
  // Clearing and refilling moves the current index. With signals blocked, that is not taken for a
  // user's choice, which would overwrite the filter and start another load.
  const QSignalBlocker quiet(m_office);
  m_office->clear();
  m_office->addItem(text("All offices", "كل المكاتب"), QString());
  int selected = 0;
  if (m_payload) {
    for (const AdminDeliveryOfficeSettlementOfficeOption& option : m_payload->offices) {
      // The count before adding is the index the new item will get. With \"All offices\" at 0 and
      // offices A, B, C, a filter on B finds a count of 2 and selects 2. Testing for 0 keeps the
      // first match if an id occurs twice.
      if (option.id == m_officeFilter && selected == 0 && !m_officeFilter.isEmpty()) selected = m_office->count();
      m_office->addItem(officeNameWithCode(option.name, option.code), option.id);
    }
  }
  // A filter whose office is not in the payload, for example after a failed load, is added under
  // its bare id. Otherwise the box would say all offices while requests were still narrowed to
  // one.
  if (selected == 0 && !m_officeFilter.isEmpty()) {
    selected = m_office->count();
    m_office->addItem(m_officeFilter, m_officeFilter);
  }
  m_office->setCurrentIndex(selected);
}

// For callers that cannot wait, such as signal handlers. The quiet form keeps a load error from
// escaping a task that nobody awaits.
void AdminDeliveryOfficeSettlementsScreen::startReload() { runDetached(reloadQuietly()); }

QCoro::Task<void> AdminDeliveryOfficeSettlementsScreen::reloadQuietly() {
  try {
    auto reloading = reload();
    co_await std::move(reloading);
  } catch (...) {
    // The sections show the failure in their error view.
  }
}

// Loads with the current filters and publishes the outcome, then rethrows a failure so that an
// awaiting caller learns of it. Several loads may overlap; each takes a number, and only the
// holder of the latest may change the screen.
QCoro::Task<void> AdminDeliveryOfficeSettlementsScreen::reload() {
  // If load 3 is waiting when load 4 starts, the answer to 3 finds m_loadNumber at 4 and is
  // dropped, whichever of them finishes first.
  const quint64 number = ++m_loadNumber;
  m_started = true;
  m_loading = true;
  renderSections();
  QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  // The filters and the client pointer are copied before the wait, so nothing has to be read from
  // the screen until the answer is back and the guard has been checked.
  const QString officeId = m_officeFilter;
  const QString search = m_search ? m_search->text() : QString();
  const QString status = m_statusFilter;
  std::optional<AdminDeliveryOfficeSettlementsPayload> received;
  std::exception_ptr failure;
  try {
    // Thrown inside the try, so a missing client takes the same path as a failed request: stored,
    // shown in the error view and rethrown.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*http);
    auto loading = repository.fetchDeliveryOfficeSettlements(officeId, search, status);
    received = co_await std::move(loading);
  } catch (...) {
    failure = std::current_exception();
  }
  // Only the newest load is shown; an older one still reports its own outcome to its caller.
  if (self && number == self->m_loadNumber) {
    // Failure and payload are replaced together. After an error the received value is empty, so
    // old data is dropped and body() turns to failed; after a success the failure is null.
    self->m_loading = false;
    self->m_failure = failure;
    self->m_payload = std::move(received);
    self->refreshOfficeChoices();
    self->renderSections();
  }
  if (failure) std::rethrow_exception(failure);
}

// Replaces the section area with one new widget for the current state. It can be called at any
// stage: before the frame exists there is no layout and it returns at once.
void AdminDeliveryOfficeSettlementsScreen::renderSections() {
  if (!m_sectionsLayout) return;
  clearDashboardColumn(m_sectionsLayout);
  QWidget* built = nullptr;
  switch (body()) {
    case Body::loading: {
      built = new QWidget(m_sectionsHost);
      built->setObjectName(QStringLiteral("adminSettlementsLoading"));
      auto* column = new QVBoxLayout(built);
      column->setContentsMargins(0, 40, 0, 40);
      column->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), built), 0, Qt::AlignCenter);
      break;
    }
    case Body::failed: {
      QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
      built = adminLoadFailedView(m_sectionsHost, text("Could not load settlements", "تعذر تحميل التسويات"),
                                  m_failure ? formatError(this, m_failure) : text("No data available.", "لا توجد بيانات."),
                                  QStringLiteral("adminSettlementsRetry"), [self] {
                                    if (self) self->startReload();
                                  });
      built->setObjectName(QStringLiteral("adminSettlementsFailed"));
      break;
    }
    case Body::shown: built = buildSections(m_sectionsHost); break;
  }
  m_sectionsLayout->addWidget(built);
  // A child created under a visible parent starts hidden. Showing it here makes the new content
  // visible before the signal goes out.
  built->show();
  emit sectionsRendered();
}

// Needs a loaded payload, which renderSections() ensures by calling it only for Body::shown. The
// labels and tables take formatted text, so later payload changes appear only through another
// render.
QWidget* AdminDeliveryOfficeSettlementsScreen::buildSections(QWidget* parent) {
  const AdminDeliveryOfficeSettlementsPayload& payload = *m_payload;
  auto* sections = new QWidget(parent);
  sections->setObjectName(QStringLiteral("adminSettlementsShown"));
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  const AdminDeliveryOfficeSettlementSummary& summary = payload.summary;
  auto* figures = new DashboardStatsRow(
      {
          {text("Submitted", "تسويات معلقة"), QString::number(summary.submittedCount), QStringLiteral("hourglass_top")},
          {text("Confirmed", "تسويات مؤكدة"), QString::number(summary.confirmedCount), QStringLiteral("verified")},
          {text("Delivery work", "إجمالي شغل الدليفري"), settlementsAmount(summary.grossCollected), QStringLiteral("payments")},
          {text("Net", "صافي المكتب"), settlementsAmount(summary.officeNetAmount), QStringLiteral("account_balance_wallet")},
          {text("Outstanding", "المستحق المفتوح"), settlementsAmount(summary.outstandingOfficeNetAmount), QStringLiteral("receipt")},
      },
      sections);
  figures->setObjectName(QStringLiteral("adminSettlementsFigures"));
  column->addWidget(figures);
  column->addWidget(buildAccountsSection(sections, payload));
  column->addWidget(buildAdminAccountCard(sections, payload));

  // Close-outs already made come from their own list in the payload, while the two tables after
  // this one are both derived from payload.settlements. A missing name or closing time becomes a
  // dash so that no cell is blank.
  QList<QStringList> history;
  for (const AdminDeliveryOfficeAdminSettlementRow& row : payload.adminSettlements) {
    history.append({officeNameWithCode(row.officeName, row.officeCode), row.periodFrom, row.periodTo, QString::number(row.settlementCount),
                    settlementsAmount(row.grossCollected), settlementsAmount(row.driverNetAmount), settlementsAmount(row.officeNetAmount),
                    row.settledByName.isEmpty() ? QStringLiteral("-") : row.settledByName,
                    row.settledAt.isEmpty() ? QStringLiteral("-") : latinRun(formatAdminDateTime(row.settledAt))});
  }
  auto* historyCard = new DashboardTableCard(text("Office close-out history", "سجل تصفيات المكتب"),
                                             {text("Office", "المكتب"), text("From", "من"), text("To", "إلى"), text("Count", "العدد"),
                                              text("Delivery work", "شغل الدليفري"), text("Driver net", "صافي الدليفري"),
                                              text("Office net", "صافي المكتب"), text("By", "بواسطة"), text("Closed at", "وقت التصفية")},
                                             history, {}, sections);
  historyCard->setObjectName(QStringLiteral("adminSettlementsHistory"));
  fitSettlementsTable(historyCard);
  column->addWidget(historyCard);

  QList<QStringList> rollups;
  // Rolls the individual settlements up into summary lines; the table that follows lists the same
  // settlements one by one, so the two can be compared.
  for (const DailyRollupRow& line : buildDailyRollups(payload.settlements)) {
    rollups.append({line.date, officeNameWithCode(line.officeName, line.officeCode), line.driverLabel, QString::number(line.settlements),
                    QString::number(line.orders), QString::number(line.submitted), QString::number(line.confirmed),
                    settlementsAmount(line.deliveryWork), settlementsAmount(line.commission), settlementsAmount(line.deductions),
                    settlementsAmount(line.officeNet)});
  }
  auto* rollupCard = new DashboardTableCard(text("Daily delivery account rollup", "التجميع اليومي لحساب الدليفري"),
                                            {text("Date", "التاريخ"), text("Office", "المكتب"), text("Delivery", "الدليفري"),
                                             text("Settlements", "التسويات"), text("Orders", "الأوردرات"), text("Submitted", "تم الإرسال"),
                                             text("Confirmed", "تم التأكيد"), text("Delivery work", "شغل الدليفري"),
                                             text("Commission", "العمولة"), text("Deductions", "الخصومات"), text("Office net", "صافي المكتب")},
                                            rollups, {}, sections);
  rollupCard->setObjectName(QStringLiteral("adminSettlementsRollup"));
  fitSettlementsTable(rollupCard);
  column->addWidget(rollupCard);

  QList<QStringList> rows;
  for (const AdminDeliveryOfficeSettlementRow& row : payload.settlements) {
    rows.append({row.settlementDate, officeNameWithCode(row.officeName, row.officeCode),
                 row.driverName.isEmpty() ? QStringLiteral("-") : row.driverName, row.status, QString::number(row.orderCount),
                 settlementsAmount(row.grossCollected), settlementsAmount(row.commissionAmount), settlementsAmount(row.officeNetAmount)});
  }
  auto* allCard = new DashboardTableCard(text("All settlements", "كل التسويات"),
                                         {text("Date", "التاريخ"), text("Office", "المكتب"), text("Driver", "السائق"), text("Status", "الحالة"),
                                          text("Orders", "الطلبات"), text("Delivery work", "شغل الدليفري"), text("Commission", "العمولة"),
                                          text("Office net", "صافي المكتب")},
                                         rows, {}, sections);
  allCard->setObjectName(QStringLiteral("adminSettlementsAll"));
  fitSettlementsTable(allCard);
  column->addWidget(allCard);
  // The deductions card is left out completely when no settlement has one, so the null result must
  // not reach the layout.
  if (QWidget* deductions = buildDeductions(sections, payload)) column->addWidget(deductions);
  dropNestedShadows(sections);
  return sections;
}

QWidget* AdminDeliveryOfficeSettlementsScreen::buildAccountsSection(QWidget* parent, const AdminDeliveryOfficeSettlementsPayload& payload) {
  const bool arabic = prefersArabic(this);
  // Without open accounts an empty state stands in for the card, so the section keeps its place
  // and tells the user what would appear there.
  if (payload.officeAccounts.empty()) {
    DashboardEmptyState::Options options;
    options.title = text("No open office accounts", "لا توجد حسابات مكاتب مفتوحة");
    options.message = text("Confirmed delivery settlements not delivered to admin will appear here.",
                           "أي تسويات دليفري مؤكدة ولم يتم تسليمها للأدمن ستظهر هنا.");
    auto* empty = new DashboardEmptyState(options, parent);
    empty->setObjectName(QStringLiteral("adminSettlementsAccountsEmpty"));
    return empty;
  }
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("adminSettlementsAccounts"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(settlementsLine(text("Open office accounts", "حسابات المكاتب المفتوحة"), card->content(), KivoRole::strongText,
                                    KivoShape{.weight = 900, .pixelSize = 16}));
  auto* grid = new QWidget(card->content());
  auto* layout = new ResponsiveColumnsLayout(
      [](int width) {
        if (width >= 1120) return std::vector<int>{1, 1, 1};
        if (width >= 740) return std::vector<int>{1, 1};
        return std::vector<int>{1};
      },
      12, 12, 12, grid);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
  for (const AdminDeliveryOfficeAccountRow& account : payload.officeAccounts) {
    auto* box = new QFrame(grid);
    box->setObjectName(QStringLiteral("adminOfficeAccountCard"));
    // The account cards share one object name, so the office id is attached as a property to tell
    // them apart.
    box->setProperty("officeId", account.officeId);
    setLook(box, KivoLook{.role = KivoRole::softBox, .side = KivoColor::border(), .shape = KivoShape{.radius = 16}});
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(14, 14, 14, 14);
    inner->setSpacing(10);
    auto* title = new ClampedTextLabel(officeTitle(account.officeName, account.officeCode), 1, box);
    title->setObjectName(QStringLiteral("adminOfficeAccountTitle"));
    title->setAlignment(readingStart(box));
    setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
    inner->addWidget(title);
    inner->addWidget(officeAccountMiniSummary(account, arabic, box));
    auto* mark = new QPushButton(text("Mark delivered", "تسليم للأدمن"), box);
    mark->setObjectName(QStringLiteral("adminOfficeAccountMark"));
    mark->setAutoDefault(false);
    setRole(mark, KivoRole::filledButton);
    mark->setIcon(iconFor(QStringLiteral("price_check"), 18, KivoColor::onPrimaryFill()));
    // The account is captured by value, because a reload can replace the payload it came from
    // while the close-out is still waiting.
    connect(mark, &QPushButton::clicked, this, [self, account] {
      if (self) runDetached(self->closeOfficeSettlement(account));
    });
    inner->addWidget(mark);
    layout->addWidget(box);
  }
  column->addWidget(grid);
  return card;
}

QWidget* AdminDeliveryOfficeSettlementsScreen::buildAdminAccountCard(QWidget* parent, const AdminDeliveryOfficeSettlementsPayload& payload) {
  const AdminDeliveryOfficeSettlementSummary& summary = payload.summary;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("adminSettlementsAdminAccount"));
  auto* texts = new QWidget;
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(4);
  textColumn->addWidget(settlementsLine(text("Office account with admin", "حساب المكتب مع الأدمن"), texts, KivoRole::strongText,
                                        KivoShape{.weight = 900, .pixelSize = 16}));
  auto* open = settlementsLine(
      pickText(this, QStringLiteral("Open: "), QStringLiteral("المفتوح: ")) + latinRun(settlementsAmount(summary.outstandingOfficeNetAmount)) +
          pickText(this, QStringLiteral(" - settlements: "), QStringLiteral(" - عدد التسويات: ")) + QString::number(summary.outstandingSettlementsCount),
      texts, KivoRole::bodyText, KivoShape{.pixelSize = 13}, "adminSettlementsOpenLine");
  open->setWordWrap(true);
  textColumn->addWidget(open);
  auto* close = new QPushButton(text("Close office", "تصفية المكتب"));
  close->setObjectName(QStringLiteral("adminSettlementsCloseOffice"));
  close->setAutoDefault(false);
  setRole(close, KivoRole::filledButton);
  close->setIcon(iconFor(QStringLiteral("price_check"), 18, KivoColor::onPrimaryFill()));
  // With no outstanding settlements there is nothing to close, so the button stays visible but
  // disabled. Every reload rebuilds the card and so updates this state.
  close->setEnabled(summary.outstandingSettlementsCount >= 1);
  QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
  connect(close, &QPushButton::clicked, this, [self] {
    // Called without an account, so the dialog lets the user choose the office, unlike the buttons
    // on the account cards.
    if (self) runDetached(self->closeOfficeSettlement());
  });
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new AdminBesideOrBelow(texts, close, kAccountButtonBesideFrom, false, card->content()));
  return card;
}

// Collects the lines before creating a widget, so a payload without deductions returns null and
// leaves no empty card behind.
QWidget* AdminDeliveryOfficeSettlementsScreen::buildDeductions(QWidget* parent, const AdminDeliveryOfficeSettlementsPayload& payload) {
  QStringList lines;
  for (const AdminDeliveryOfficeSettlementRow& row : payload.settlements) {
    // Written as a negated comparison so that zero, negative amounts and NaN are all skipped.
    if (!(row.manualDeductionAmount > 0)) continue;
    // A row with a deduction of 15 and no driver reads as date • office • - • 15.00. The reason is
    // added as a fifth part only when there is one, which avoids a dangling separator.
    QString line = row.settlementDate + QStringLiteral(" • ") + row.officeName + QStringLiteral(" • ") +
                   (row.driverName.isEmpty() ? QStringLiteral("-") : row.driverName) + QStringLiteral(" • ") +
                   latinRun(settlementsAmount(row.manualDeductionAmount));
    if (!row.manualDeductionReason.isEmpty()) line += QStringLiteral(" • ") + row.manualDeductionReason;
    lines << line;
  }
  if (lines.isEmpty()) return nullptr;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("adminSettlementsDeductions"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(settlementsLine(text("Settlement deductions", "خصومات على التسويات"), card->content(), KivoRole::strongText,
                                    KivoShape{.weight = 900, .pixelSize = 16}));
  for (const QString& line : lines) {
    auto* label = settlementsLine(line, card->content(), KivoRole::strongText, KivoShape{.weight = 700, .pixelSize = 13},
                                  "adminSettlementsDeductionLine");
    label->setWordWrap(true);
    column->addWidget(label);
  }
  return card;
}

// Runs one close-out from question to reload. An account fixes the office; without one, the office
// filter helps pick the starting office and the user may change it in the dialog. Errors end up as
// a snack message, so the task can run detached.
QCoro::Task<void> AdminDeliveryOfficeSettlementsScreen::closeOfficeSettlement(std::optional<AdminDeliveryOfficeAccountRow> account) {
  // One close-out at a time: a second press while one is asked or sent does nothing.
  if (!m_payload || m_closing) co_return;
  QPointer<AdminDeliveryOfficeSettlementsScreen> self(this);
  // A copy, because a filter change or refresh can replace m_payload while the dialog is open. The
  // ids sent later are then taken from the data the user was looking at.
  const AdminDeliveryOfficeSettlementsPayload payload = *m_payload;
  const std::optional<QString> startOffice = closeOutOfficeId(payload, m_officeFilter, account);
  if (!startOffice) {
    snack(text("No offices available.", "لا توجد مكاتب متاحة."));
    co_return;
  }
  // Set only after the early returns, so a close-out that never opens its dialog does not block
  // the next one, and before the first wait, so a second press already finds it set.
  m_closing = true;
  auto asking = promptOfficeCloseOut(this, payload, account, *startOffice);
  const std::optional<OfficeCloseOutChoice> choice = co_await std::move(asking);
  // The screen may have been destroyed during the dialog. This check has to come before m_closing
  // or another member is used.
  if (!self) co_return;
  if (!choice) {
    m_closing = false;
    co_return;
  }
  // Worked out from the office that was chosen, not the one first suggested, since the dropdown
  // may have changed it.
  const QStringList ids = closeOutSettlementIds(payload, choice->officeId, account);
  // Copied so that the request does not depend on the screen's members while it is waiting.
  const AdminScreenDeps deps = m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto closing = repository.closeDeliveryOfficeSettlement(choice->officeId, ids, choice->notes);
    co_await std::move(closing);
    if (!self) co_return;
    self->m_closing = false;
    // Uses reload() and not the quiet form, so a load error reaches the catch below and its text
    // is shown instead of the success message.
    auto reloading = self->reload();
    co_await std::move(reloading);
    if (self) self->snack(self->text("Office account marked delivered.", "تم تسليم حساب المكتب للأدمن."));
  } catch (...) {
    if (self) self->snack(formatError(self, std::current_exception()));
  }
  // When sending fails the flag is still set at this point; without this line later presses would
  // be ignored.
  if (self) self->m_closing = false;
}

}  // namespace kivo
