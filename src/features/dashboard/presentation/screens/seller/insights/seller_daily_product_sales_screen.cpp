/*
 * Shows a store owner the product sales of a chosen period and lets them record expenses and print
 * or save the report. The first show, the refresh action, the timer, a new range and a saved
 * expense all lead to a reload, which reads the first page of orders, the archive and the device's
 * snapshot and builds the report from them. Rendering then rebuilds the whole body from the phase,
 * the report and the error text. A load counter lets only the newest reload publish its result.
 * The flows are coroutines that check a guarded pointer after waiting, since the widget may be
 * gone by then.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_screen.h"

#include "core/platform/date_time_picker.h"
#include "core/platform/direct_printing.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/print_dialog.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

using namespace seller;

namespace {

// Counted from the construction of the screen, not from the last load, so a manual reload does not
// push the next tick back.
constexpr auto kSalesReloadPeriod = std::chrono::seconds(30);
constexpr const char* kSalesPdfName = "seller-product-sales-report.pdf";

// Labels wrap because product names, payees and error-length texts have no limit here and would
// otherwise widen their card.
QLabel* salesText(const QString& value, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(value, parent);
  label->setWordWrap(true);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

// The counter expenses: the latest of the period, and the form of a new one.
class SellerExpensesDialog final : public KivoDialog {
public:
  // Builds the whole form once from the expenses passed in; the list is read here and not kept, so
  // later reloads of the screen do not change an open dialog. The hub and the clock are borrowed
  // and must be there when Save is pressed.
  SellerExpensesDialog(QWidget* context, const std::vector<SellerPosExpenseEntry>& expenses, QString sellerId,
                       LocalHubClient& hub, TimeSource& clock)
      : KivoDialog(context, KivoDialogOptions{.maxWidth = 460 + 48, .minWidth = 300}),
        m_arabic(prefersArabic(context)), m_sellerId(std::move(sellerId)), m_hub(&hub), m_clock(&clock) {
    setObjectName(QStringLiteral("sellerExpensesDialog"));
    setTitle(text("Expenses", "المصروفات"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!expenses.empty()) {
      column->addWidget(salesText(text("Recent expenses in range", "آخر المصروفات في الفترة"), KivoRole::strongText, content, 800));
      // The report sorts its expenses newest first, so the first five are the latest. With fewer
      // than five, the smaller count ends the loop.
      for (std::size_t i = 0; i < std::min<std::size_t>(5, expenses.size()); ++i) {
        const SellerPosExpenseEntry& expense = expenses[i];
        auto* box = new QFrame(content);
        box->setObjectName(QStringLiteral("sellerExpenseEntry"));
        setRole(box, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 8, 12, 8);
        lines->setSpacing(2);
        QLabel* title = salesText(expense.title, KivoRole::strongText, box, 700);
        title->setAlignment(readingStart(context));
        lines->addWidget(title);
        QString amount = formatSellerEgp(expense.amount, m_arabic);
        if (!expense.payee.trimmed().isEmpty()) amount += QStringLiteral(" • ") + expense.payee;
        QLabel* paid = salesText(amount, KivoRole::mutedText, box);
        paid->setAlignment(readingStart(context));
        lines->addWidget(paid);
        column->addWidget(box);
      }
      column->addSpacing(6);
    }
    // Adds a caption and its input to the column and returns the input. The order of the calls is
    // therefore the order on screen and, by Qt's default, the tab order.
    const auto field = [&](const char* english, const char* arabicText, const QString& name) {
      column->addWidget(salesText(text(english, arabicText), KivoRole::mutedText, content));
      auto* edit = new QLineEdit(content);
      edit->setObjectName(name);
      column->addWidget(edit);
      return edit;
    };
    m_title = field("Expense title", "اسم المصروف", QStringLiteral("sellerExpenseTitle"));
    m_amount = field("Amount", "المبلغ", QStringLiteral("sellerExpenseAmount"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The filter works on what is typed; save() still parses the text and refuses what does not
    // yield an amount.
    installKivoInputFilter(m_amount, topupAmountInput);
    m_payee = field("Paid to", "اتصرف لمين", QStringLiteral("sellerExpensePayee"));
    column->addWidget(salesText(text("Note", "ملاحظة"), KivoRole::mutedText, content));
    m_note = new QPlainTextEdit(content);
    m_note->setObjectName(QStringLiteral("sellerExpenseNote"));
    // Tab moves on to the buttons instead of inserting a tab character, so the form can be
    // completed by keyboard.
    m_note->setTabChangesFocus(true);
    const int line = m_note->fontMetrics().lineSpacing();
    // Room for two to three lines of text: with a line spacing of 20 the box is between 58 and 78
    // high and scrolls inside after that.
    m_note->setMinimumHeight(line * 2 + 18);
    m_note->setMaximumHeight(line * 3 + 18);
    column->addWidget(m_note);
    column->addStretch(1);
    scroll->setWidget(content);
    // 460 wide and as tall as the form where the window leaves room; it scrolls beyond.
    if (const QWidget* window = context ? context->window() : nullptr) {
      // A window 800 wide gives the full 460, one of 400 gives 304, and one of 300 stops at 252.
      // For the height, a window 700 high allows up to 440, but a shorter form takes just what it
      // needs.
      scroll->setMinimumWidth(std::clamp(window->width() - 96, 252, 460));
      scroll->setMinimumHeight(std::min(content->sizeHint().height(), std::max(200, window->height() - 260)));
    }
    body()->addWidget(scroll);
    m_cancel = addButton(text("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("sellerExpenseCancel"));
    // Save has the neutral role because pressing it does not yet settle the dialog: save() calls
    // accept() once the expense is recorded, and the screen reloads on that result.
    m_save = addButton(text("Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("sellerExpenseSave"));
    setRole(m_save, KivoRole::filledButton);
    connect(m_save, &QPushButton::clicked, this, [this] { runDetached(save()); });
    m_title->setFocus();
  }

  bool saving() const { return m_saving; }

private:
  QString text(const char* english, const char* arabicText) const {
    return m_arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  }

  // Checks the form, locks the buttons, records the expense and then either accepts the dialog or
  // reports the failure and unlocks it for another try with the entered text still in place.
  QCoro::Task<void> save() {
    // A second click while a recording is pending must not store the expense twice.
    if (m_saving) co_return;
    const QString title = m_title->text().trimmed();
    const std::optional<double> amount = parseTopupAmount(m_amount->text());
    // A blank title or an unreadable amount ends here, before the form is locked, so nothing has
    // to be undone.
    if (title.isEmpty() || !amount) co_return;
    const QDateTime now = m_clock->now();
    SellerPosExpenseRecording recording;
    recording.sellerId = m_sellerId;
    // The id is built from the clock's microseconds, so two expenses saved within the same second
    // still get different ids.
    recording.expense.id = QStringLiteral("expense-") + QString::number(m_clock->nowMicros());
    // Stored in local time, the same time the report's period is compared in.
    recording.expense.createdAtIso = pos_json::isoText(now.toLocalTime());
    recording.expense.title = title;
    recording.expense.amount = *amount;
    recording.expense.payee = m_payee->text().trimmed();
    recording.expense.note = m_note->toPlainText().trimmed();
    // The history texts are fixed in the language in use now and travel with the expense;
    // switching the language later does not translate them.
    recording.historyTitle = expenseHistoryTitle(m_arabic);
    recording.historyDetails = expenseHistoryDetails(title, *amount, m_arabic);
    m_saving = true;
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    // Both the dialog and the hub can be destroyed while the recording is awaited, so each is
    // checked through a guarded pointer before it is used again.
    QPointer<SellerExpensesDialog> self(this);
    QPointer<LocalHubClient> hub(m_hub);
    std::exception_ptr failure;
    try {
      QCoro::Task<void> recordingTask = SellerPosDeviceStore::recordExpense(std::move(recording), *m_hub);
      co_await std::move(recordingTask);
    } catch (...) {
      // The exception is kept rather than handled here, so success and failure both pass the check
      // below before any member is touched.
      failure = std::current_exception();
    }
    if (!self) co_return;
    m_saving = false;
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    if (!failure) {
      accept();
      co_return;
    }
    // Through a host the failure reads as the hub's; on this device as the seller screens'.
    const QString message = hub && hub->writesThroughLocalHost() ? LocalHubClient::formatLocalHubError(failure, m_arabic)
                                                                 : formatSellerError(failure, m_arabic);
    showPlainSnackBar(this, message, std::chrono::seconds(3), *m_clock);
  }

  bool m_arabic;
  QString m_sellerId;
  LocalHubClient* m_hub;
  TimeSource* m_clock;
  QLineEdit* m_title;
  QLineEdit* m_amount;
  QLineEdit* m_payee;
  QPlainTextEdit* m_note;
  QPushButton* m_cancel;
  QPushButton* m_save;
  bool m_saving = false;
};

}  // namespace

// The order matters: the body layout supplies the container that buildPage() wraps, and render()
// needs both. The first render happens in the idle phase, so an owner sees the spinner until the
// first load finishes.
SellerDailyProductSalesScreen::SellerDailyProductSalesScreen(SellerDailyProductSalesScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerDailyProductSalesScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(reload()); });
  QPointer<SellerDailyProductSalesScreen> self(this);
  m_timer = clock().createTimer(true, [self] {
    // A tick is skipped while the screen is hidden or the user is not a seller; the timer itself
    // keeps running.
    if (self && self->isVisible() && self->isOwner()) runDetached(self->reload());
  });
  m_timer->start(kSalesReloadPeriod);
  render();
}

SellerDailyProductSalesScreen::~SellerDailyProductSalesScreen() = default;

QString SellerDailyProductSalesScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerDailyProductSalesScreen::clock() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Asks for the current user on each call, so a change of account or role takes effect at the next
// render or reload.
bool SellerDailyProductSalesScreen::isOwner() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->roles.contains(QStringLiteral("seller"));
}

// The id is trimmed and normalised by the device store itself, so reading the snapshot and
// recording an expense address the same seller. Without a user, the store's rule for a missing id
// applies.
QString SellerDailyProductSalesScreen::sellerId() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return SellerPosDeviceStore::normalizeSellerId(user ? std::optional<QString>(user->id.trimmed()) : std::nullopt);
}

// An injected hub takes precedence; otherwise the client belonging to the current seller is looked
// up on each call.
LocalHubClient& SellerDailyProductSalesScreen::hub() const {
  return m_deps.hub ? *m_deps.hub : LocalHubClient::forSeller(sellerId());
}

// Worked out against the clock at each call: for the presets the end moves on with time, while a
// chosen custom range stays fixed.
SellerSalesRange SellerDailyProductSalesScreen::effectiveRange() const {
  return sellerSalesRange(m_preset, m_customRange, clock().now());
}

void SellerDailyProductSalesScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Product sales summary", "ملخص مبيعات المنتجات");
  options.maxWidth = 1160;
  QPointer<SellerDailyProductSalesScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  // The frame is replaced but the container inside it is kept, so the rendered body survives and
  // only the title and the refresh action are made anew.
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = prefersArabic(this);
  // Qt leaves a child hidden when it is added to a parent that is already visible, so the new
  // frame has to be shown explicitly.
  if (isVisible()) m_frame->show();
}

void SellerDailyProductSalesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Loads on the first show only; coming back to the screen keeps the last report until a refresh
  // or the timer replaces it.
  if (m_started) return;
  m_started = true;
  if (isOwner()) runDetached(reload());
}

void SellerDailyProductSalesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are picked when the widgets are built, so both the frame and the body must be rebuilt
  // when the language switches. Locale changes that keep the language are ignored.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_frameArabic) {
    buildPage();
    render();
  }
}

// Clears the old report and shows the loading state at once, then reads the three sources and
// publishes either a report or an error.
QCoro::Task<void> SellerDailyProductSalesScreen::reload() {
  // Marks this load as the newest. If load 4 is still waiting when a range chip starts load 5,
  // load 4 finds 4 != 5 after its reads and drops its result, so an old period cannot overwrite
  // the new one.
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  m_report.reset();
  render();
  if (!m_deps.http || !isOwner()) co_return;
  QPointer<SellerDailyProductSalesScreen> self(this);
  // Lives in the coroutine's frame and must outlast the reads that use it, which is why all three
  // are awaited before any early return.
  SellerPortalRepository repository(*m_deps.http);
  // The three reads start together; any failure fails the load.
  auto firstPage = settleSellerRead(repository.fetchOrders(1, 200, QStringLiteral("all")));
  auto archive = settleSellerRead(repository.fetchOrdersArchive(QStringLiteral("all")));
  auto device = settleSellerRead(SellerPosDeviceStore::readSnapshot(sellerId()));
  SellerReadOutcome<PagedResponse<std::vector<SellerOrder>>> firstPageRead = co_await std::move(firstPage);
  SellerReadOutcome<std::vector<SellerOrder>> archiveRead = co_await std::move(archive);
  SellerReadOutcome<SellerPosDeviceSnapshot> deviceRead = co_await std::move(device);
  if (!self || number != m_loadNumber) co_return;
  if (firstPageRead.value && archiveRead.value && deviceRead.value) {
    // The period is evaluated after the reads, so a preset's end is the moment the data arrived,
    // not the moment the reload began.
    m_report = buildDailyProductSalesReport(firstPageRead.value->data, *archiveRead.value, *deviceRead.value, effectiveRange());
    m_phase = Phase::loaded;
  } else {
    // When several reads fail, one message is shown: the first page's failure comes before the
    // archive's, and that before the device's.
    const std::exception_ptr failure =
        firstPageRead.failure ? firstPageRead.failure : archiveRead.failure ? archiveRead.failure : deviceRead.failure;
    m_error = formatSellerError(failure, prefersArabic(this));
    m_phase = Phase::failed;
  }
  render();
}

void SellerDailyProductSalesScreen::setRangePreset(SellerSalesRangePreset preset) {
  m_preset = preset;
  // Forgetting the custom range means that the next custom pick starts from the current time
  // instead of the earlier choice.
  if (preset != SellerSalesRangePreset::custom) m_customRange.reset();
  runDetached(reload());
}

// Asks for the days, then the start time, then the end time. Cancelling any step leaves the preset
// and the range as they were, and actionFinished is emitted as long as the screen still exists.
QCoro::Task<void> SellerDailyProductSalesScreen::pickCustomRange() {
  QPointer<SellerDailyProductSalesScreen> self(this);
  const QDateTime now = clock().now().toLocalTime();
  const int year = now.date().year();
  std::optional<DateRange> initial;
  if (m_customRange) initial = DateRange{m_customRange->start.date(), m_customRange->end.date()};
  // In 2026 the days offered run from 2024-01-01 to 2027-01-01. An existing custom range is
  // preselected.
  QCoro::Task<std::optional<DateRange>> picking = pickDateRange(this, QDate(year - 2, 1, 1), QDate(year + 1, 1, 1), initial);
  const std::optional<DateRange> days = co_await std::move(picking);
  if (!self || !days) {
    if (self) emit actionFinished();
    co_return;
  }
  const QTime startAt = m_customRange ? m_customRange->start.time() : now.time();
  QCoro::Task<std::optional<QTime>> pickingStart = kivo::pickTime(this, startAt.hour(), startAt.minute());
  const std::optional<QTime> start = co_await std::move(pickingStart);
  if (!self || !start) {
    if (self) emit actionFinished();
    co_return;
  }
  const QTime endAt = m_customRange ? m_customRange->end.time() : now.time();
  QCoro::Task<std::optional<QTime>> pickingEnd = kivo::pickTime(this, endAt.hour(), endAt.minute());
  const std::optional<QTime> end = co_await std::move(pickingEnd);
  if (!self) co_return;
  if (end) {
    // The preset and the range are set together after the last step, so a reload by the timer
    // between the dialogs still uses the previous period.
    m_preset = SellerSalesRangePreset::custom;
    // The times have no seconds, so an end of 14:05 means 14:05:00 and a sale at 14:05:30 falls
    // outside.
    m_customRange = SellerSalesRange{QDateTime(days->first, QTime(start->hour(), start->minute()), Qt::LocalTime),
                                     QDateTime(days->last, QTime(end->hour(), end->minute()), Qt::LocalTime)};
    runDetached(reload());
  }
  emit actionFinished();
}

QCoro::Task<void> SellerDailyProductSalesScreen::showExpensesDialog() {
  QPointer<SellerDailyProductSalesScreen> self(this);
  // Without a loaded report the dialog opens with no recent entries and offers just the form.
  const std::vector<SellerPosExpenseEntry> expenses = m_report ? m_report->expenses : std::vector<SellerPosExpenseEntry>();
  auto* dialog = new SellerExpensesDialog(this, expenses, sellerId(), hub(), clock());
  const int result = co_await KivoDialog::present(dialog);
  if (!self) co_return;
  // A saved expense changes the expense total and the cash on hand, so the report is read again; a
  // cancelled dialog leaves it alone.
  if (result == QDialog::Accepted) runDetached(reload());
  emit actionFinished();
}

QCoro::Task<void> SellerDailyProductSalesScreen::previewPdf() {
  // Repeats the chip's condition, because the click is handled a turn later and a reload may have
  // cleared the report by then.
  if (!m_report || m_report->rows.empty()) co_return;
  const bool arabic = prefersArabic(this);
  QByteArray document;
  try {
    document = buildProductSalesPdf(*m_report, effectiveRange(), arabic);
  } catch (...) {
    showPlainSnackBar(this, formatSellerError(std::current_exception(), arabic), std::chrono::seconds(3), clock());
    emit actionFinished();
    co_return;
  }
  if (!isVisible()) {
    emit actionFinished();
    co_return;
  }
  QPointer<SellerDailyProductSalesScreen> self(this);
  const QString name = QString::fromLatin1(kSalesPdfName);
  // Emitted before the preview opens, so it tells that the document is ready, not that the preview
  // was closed.
  emit actionFinished();
  // The callbacks hold their own copy of the document, so printing and saving yield exactly what
  // is previewed even if a reload has replaced the report meanwhile.
  showPdfPreview(
      this, document, name, arabic,
      [self, document, name] {
        if (!self) return;
        // The coroutine takes its data as parameters instead of captures: parameters are copied
        // into its frame, while captures would die with this temporary lambda at the first
        // suspension.
        runDetached([](QPointer<SellerDailyProductSalesScreen> screen, QByteArray bytes, QString job) -> QCoro::Task<void> {
          try {
            // The pages are already laid out, so the requested page size is ignored and the same
            // bytes are returned each time.
            PdfPageLayout layout = [bytes](std::optional<QPageSize>) -> QCoro::Task<QByteArray> { co_return bytes; };
            co_await PrintDialogService::current().printWithDialog(screen, job, std::move(layout));
          } catch (...) {
            if (screen) {
              showPlainSnackBar(screen, formatSellerError(std::current_exception(), prefersArabic(screen)), std::chrono::seconds(3));
            }
          }
        }(self, document, name));
      },
      PdfPreviewFrame{QSize(820, 900), 18},
      [self, document] {
        if (self) runDetached(self->shareDocument(document));
      });
}

// The document is taken by value because it has to last while the file dialog is open.
QCoro::Task<void> SellerDailyProductSalesScreen::shareDocument(QByteArray document) {
  QPointer<SellerDailyProductSalesScreen> self(this);
  const bool arabic = prefersArabic(this);
  try {
    FileSaveOptions options;
    options.title = text("Save file", "حفظ الملف");
    options.suggestedName = QString::fromLatin1(kSalesPdfName);
    options.extensions = {QStringLiteral("pdf")};
    options.filterLabel = QStringLiteral("PDF");
    QCoro::Task<std::optional<QString>> asking = FileDialogs::current().saveFile(this, options);
    const std::optional<QString> chosen = co_await std::move(asking);
    // A cancelled dialog or a blank path ends quietly, with no file and no message.
    if (!chosen || chosen->trimmed().isEmpty()) co_return;
    // Written whether or not the screen still exists; only the message afterwards depends on it.
    writeFileAtomically(*chosen, document);
    if (self && self->isVisible()) showPlainSnackBar(self, text("File saved", "تم حفظ الملف"), std::chrono::seconds(3), clock());
  } catch (...) {
    if (self) showPlainSnackBar(self, formatSellerError(std::current_exception(), arabic), std::chrono::seconds(3), clock());
  }
}

// Builds a complete new body for the current state and swaps it for the old one, so no widget is
// ever updated in place. Ownership is checked first, which keeps a loaded report from showing once
// the user is no longer a seller.
void SellerDailyProductSalesScreen::render() {
  if (!m_bodyLayout) return;
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerDailySalesBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (!isOwner()) {
    addSellerEmptyState(column, body, QStringLiteral("sellerDailySalesUnavailable"), text("Unavailable", "غير متاح"),
                        text("This screen is available to the store owner only.", "هذه الشاشة متاحة لصاحب المحل فقط."));
  } else if (m_phase == Phase::idle || m_phase == Phase::loading) {
    column->addSpacing(18);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerDailySalesLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (m_phase == Phase::failed || !m_report) {
    // Also covers a missing report in any remaining phase, so the branch after it can use the
    // report without checking.
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_error.isEmpty() ? text("Could not load the current report", "تعذر تحميل التقرير الحالي") : m_error;
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerDailySalesRetry"));
    // The reload renders at once and replaces the body that holds this button, so it is put off
    // until the click has been fully handled.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(reload()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerDailySalesFailed"));
    column->addWidget(state);
  } else {
    column->addWidget(buildReport(body));
    // The summary card with its range chips stays above the empty message, so the user can pick
    // another period from here.
    if (m_report->rows.empty()) {
      column->addWidget(sellerSectionEmptyCard(text("No orders were found in the selected period.", "لا توجد طلبات داخل الفترة المحددة."),
                                               text("Product sales summary", "ملخص مبيعات المنتجات"), 40, body));
    }
    for (const DailyProductSalesRow& row : m_report->rows) column->addWidget(buildRowCard(row, body));
  }
  column->addStretch(1);
  swapSellerScreenBody(m_bodyLayout, m_body, body);
  // Emitted after the swap, so a listener finds the new widgets in place.
  emit rebuilt();
}

// Builds the summary card: the range and action chips, the period line and the figures. It reads
// the report directly, so render() calls it only once one is loaded.
QWidget* SellerDailyProductSalesScreen::buildReport(QWidget* parent) {
  const bool arabic = prefersArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDailySalesSummary"), column, 20);
  QWidget* content = card->content();
  auto* chips = new QWidget(content);
  auto* chipFlow = new KivoFlowLayout(chips, 10);
  chipFlow->setContentsMargins(0, 0, 0, 0);
  QPointer<SellerDailyProductSalesScreen> self(this);
  const auto chip = [&](const QString& label, const QString& icon, const QString& name) {
    auto* button = new QPushButton(label, chips);
    button->setObjectName(name);
    if (!icon.isEmpty()) button->setIcon(iconFor(icon, 18, KivoColor::onSurface()));
    setRole(button, KivoRole::chip);
    chipFlow->addWidget(button);
    return button;
  };
  struct PresetChip {
    SellerSalesRangePreset preset;
    const char* english;
    const char* arabicText;
    const char* name;
  };
  for (const PresetChip& entry : {PresetChip{SellerSalesRangePreset::today, "Today", "اليوم", "sellerSalesToday"},
                                  PresetChip{SellerSalesRangePreset::week, "7 days", "7 أيام", "sellerSalesWeek"},
                                  PresetChip{SellerSalesRangePreset::month, "This month", "هذا الشهر", "sellerSalesMonth"}}) {
    QPushButton* button = chip(text(entry.english, entry.arabicText), QString(), QString::fromLatin1(entry.name));
    setSelected(button, m_preset == entry.preset);
    // Copied out of the entry because the click comes long after the loop's list is gone.
    const SellerSalesRangePreset preset = entry.preset;
    connect(button, &QPushButton::clicked, this, [self, preset] {
      if (self) self->setRangePreset(preset);
    });
  }
  QPushButton* custom = chip(text("Custom range", "فترة مخصصة"), QStringLiteral("calendar_month"), QStringLiteral("sellerSalesCustom"));
  connect(custom, &QPushButton::clicked, this, [self] {
    // The dialog flow starts from the event loop rather than inside the click. With the screen as
    // the timer's context, the call is dropped if the screen is destroyed first.
    if (self) QTimer::singleShot(0, self, [self] { runDetached(self->pickCustomRange()); });
  });
  QPushButton* pdfChip = chip(QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"), QStringLiteral("sellerSalesPdf"));
  // An empty report has nothing to print, while the expenses chip stays usable because expenses do
  // not depend on sales.
  pdfChip->setEnabled(!m_report->rows.empty());
  connect(pdfChip, &QPushButton::clicked, this, [self] {
    if (self) QTimer::singleShot(0, self, [self] { runDetached(self->previewPdf()); });
  });
  QPushButton* expenses = chip(text("Expenses", "المصروفات"), QStringLiteral("money_off"), QStringLiteral("sellerSalesExpenses"));
  connect(expenses, &QPushButton::clicked, this, [self] {
    if (self) QTimer::singleShot(0, self, [self] { runDetached(self->showExpensesDialog()); });
  });
  column->addWidget(chips);

  auto* period = salesText(formatSalesRangeLabel(effectiveRange(), arabic), KivoRole::mutedText, content, 700);
  period->setObjectName(QStringLiteral("sellerSalesPeriod"));
  column->addWidget(period);

  auto* figures = new QWidget(content);
  figures->setObjectName(QStringLiteral("sellerSalesFigures"));
  auto* figureFlow = new KivoFlowLayout(figures, 12);
  figureFlow->setContentsMargins(0, 0, 0, 0);
  const DailyProductSalesReport& report = *m_report;
  const auto figure = [&](const QString& icon, const char* english, const char* arabicText, const QString& value) {
    figureFlow->addWidget(new SellerMetricPill(icon, text(english, arabicText) + QStringLiteral(": ") + value, figures));
  };
  figure(QStringLiteral("inventory_2"), "Total qty", "إجمالي الكميات", QString::number(report.totalQuantity()));
  figure(QStringLiteral("payments"), "Total sales", "إجمالي المبيعات", sellerMoneyRun(report.totalSales(), arabic));
  figure(QStringLiteral("point_of_sale"), "Today cashier sales", "مبيعات اليوم من الكاشير", sellerMoneyRun(report.cashierSales(), arabic));
  figure(QStringLiteral("shopping_bag"), "Today online total", "إجمالي اليوم من الأونلاين", sellerMoneyRun(report.onlineTotal(), arabic));
  figure(QStringLiteral("money_off"), "Expenses total", "إجمالي المصروفات", sellerMoneyRun(report.totalExpenses(), arabic));
  // The cash sales less the expenses listed before it, held at 0; online sales and counter sales
  // not counted as cash inside the store are not part of it.
  figure(QStringLiteral("account_balance_wallet"), "Actual cash on hand", "صافي الكاش الحالي", sellerMoneyRun(report.cashOnHand(), arabic));
  column->addWidget(figures);
  return card;
}

// One product's card: the name with its combined quantity as a badge, and below it a pill for each
// channel and one for the total. With 2 sold at the counter and 3 online, the badge reads 5.
QWidget* SellerDailyProductSalesScreen::buildRowCard(const DailyProductSalesRow& row, QWidget* parent) {
  const bool arabic = prefersArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerSalesRow"), column, 20);
  QWidget* content = card->content();
  auto* top = new QHBoxLayout;
  auto* name = salesText(row.name, KivoRole::strongText, content, 800);
  name->setObjectName(QStringLiteral("sellerSalesRowName"));
  name->setAlignment(readingStart(this));
  top->addWidget(name, 1);
  QLabel* total = sellerSoftBadge(KivoColor::primary(), QString::number(row.totalQuantity()), content);
  total->setObjectName(QStringLiteral("sellerSalesRowQuantity"));
  top->addWidget(total, 0, Qt::AlignTop);
  column->addLayout(top);
  auto* pills = new QWidget(content);
  auto* flow = new KivoFlowLayout(pills, 10);
  flow->setContentsMargins(0, 0, 0, 0);
  // A channel without sales still gets its pill and shows a dash, so the cards keep the same
  // layout from product to product.
  flow->addWidget(new SellerMetricPill(QStringLiteral("point_of_sale"),
                                       QStringLiteral("POS: ") + salesMetricValue(row.posQuantity, row.posAmount, arabic), pills));
  flow->addWidget(new SellerMetricPill(QStringLiteral("shopping_bag"),
                                       text("Online", "أونلاين") + QStringLiteral(": ") +
                                           salesMetricValue(row.onlineQuantity, row.onlineAmount, arabic),
                                       pills));
  // Shows the amount alone, since the badge already carries the quantity, and formats it as money
  // even when it is 0.
  flow->addWidget(new SellerMetricPill(QStringLiteral("summarize"),
                                       text("Total", "الإجمالي") + QStringLiteral(": ") + formatSellerEgp(row.totalAmount(), arabic),
                                       pills));
  column->addWidget(pills);
  return card;
}

}  // namespace kivo
