/*
 * Shows one store's invoice settlement and lets the office confirm it with the amount actually
 * received. The constructor builds the page and starts reload(), which stores either a preview or
 * a failure and queues a redraw; rebuild() then draws a spinner, an error panel or the full page
 * from that state. The confirm button starts confirm(), which asks for amount and notes in a
 * dialog, sends them through the repository and reloads the preview. These steps are coroutines
 * that can outlast the screen, so they hold a QPointer to it and check that after waiting before
 * they touch members.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_remittance_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_rules.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace kivo::office {

namespace {

// The value is already in percent and is not scaled: 12.5 means twelve and a half percent, while
// 0.125 would read as a fraction of one percent.
QString remittanceRate(double percent) { return formatFixedDecimals(percent, 2) + QLatin1Char('%'); }

// Trimming serves only the blank test; a date with content goes to the formatter as received.
QString remittanceDateOrDash(const QString& iso, bool arabic) {
  return iso.trimmed().isEmpty() ? QStringLiteral("-") : formatOfficeIsoDate(iso, arabic);
}

// Both fields hold raw text. The amount is parsed later in confirm(), so a bad number is reported
// after the dialog has closed.
struct RemittanceAnswer {
  QString amount;
  QString notes;
};

// Completes with the typed answer, or none for any result but Accepted. The preview is taken by
// value, so the dialog does not depend on m_preview, which a reload can replace while the dialog
// is open.
QCoro::Task<std::optional<RemittanceAnswer>> promptStoreRemittance(QWidget* context, bool arabic,
                                                                   DeliveryOfficeStoreRemittancePreview preview) {
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("officeRemittanceDialog"));
  const QString title = officeText(arabic, "Confirm invoice settlement", "تأكيد تسوية فاتورة المحل");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(340, 500);
  dialog->setTitle(title);
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  QVBoxLayout* column = dialog->body();
  column->setSpacing(8);
  const QString invoice = officeMoney(preview.invoiceAmount);
  const QString count = QString::number(preview.billableOrdersCount);
  const QString rate = formatFixedDecimals(preview.commissionPercent, 2);
  // The Latin figures keep their own order inside the Arabic sentence.
  const QString line = arabic ? QStringLiteral("سيتم إنشاء فاتورة بقيمة ") + latinRun(invoice) + QStringLiteral(" على ") + count +
                                    QStringLiteral(" طلب بنسبة ") + latinRun(rate + QStringLiteral("%")) + QStringLiteral(".")
                              : QStringLiteral("An invoice of ") + invoice + QStringLiteral(" will be created for ") + count +
                                    QStringLiteral(" orders at ") + rate + QStringLiteral("%.");
  QLabel* summary = officeLabel(line, KivoRole::bodyText, dialog);
  summary->setObjectName(QStringLiteral("officeRemittanceSummary"));
  column->addWidget(summary);
  column->addWidget(officeLabel(officeText(arabic, "Actual received amount", "المبلغ الفعلي المستلم"), KivoRole::mutedText, dialog, 700, 12));
  // Starts at the invoice amount, so accepting it unchanged settles the full invoice; a different
  // figure is entered when the store paid more or less.
  auto* amount = new QLineEdit(formatFixedDecimals(preview.invoiceAmount, 2), dialog);
  amount->setObjectName(QStringLiteral("officeRemittanceAmount"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  {
    // "EGP " before the figure, in both languages.
    auto* prefix = new QLabel(QStringLiteral("EGP "), amount);
    setRole(prefix, KivoRole::mutedText);
    // The prefix is a label laid over the field, not part of its text, so amount->text() holds the
    // figure without "EGP ".
    auto* row = new QHBoxLayout(amount);
    row->setContentsMargins(10, 0, 10, 0);
    row->addWidget(prefix);
    row->addStretch(1);
    const int inset = prefix->sizeHint().width() + 4;
    // Text margins are physical left and right, while the row layout mirrors with the dialog's
    // direction. The room is therefore reserved on the side where the label lands: a 30-pixel
    // label gives a left margin of 34 in English and a right margin of 34 in Arabic.
    amount->setTextMargins(arabic ? 0 : inset, 0, arabic ? inset : 0, 0);
  }
  column->addWidget(amount);
  column->addWidget(officeLabel(officeText(arabic, "Notes", "ملاحظات"), KivoRole::mutedText, dialog, 700, 12));
  auto* notes = new QPlainTextEdit(dialog);
  notes->setObjectName(QStringLiteral("officeRemittanceNotes"));
  // Without this, Tab would type a tab character into the notes instead of moving on to the
  // buttons.
  notes->setTabChangesFocus(true);
  const int lineHeight = QFontMetrics(notes->font()).lineSpacing();
  // The box stays between about two and four text lines; with a line spacing of 20 that is 58 to
  // 98 pixels, and longer notes scroll.
  notes->setMinimumHeight(lineHeight * 2 + 18);
  notes->setMaximumHeight(lineHeight * 4 + 18);
  column->addWidget(notes);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeRemittanceCancel"));
  QPushButton* confirm =
      dialog->addButton(officeText(arabic, "Confirm", "تأكيد التسوية"), KivoDialog::Accept, QStringLiteral("officeRemittanceConfirm"));
  // Enter in the amount field confirms through this default button; in the notes it still starts a
  // new line.
  confirm->setDefault(true);
  // Shared by the coroutine and the accepted handler. The handler copies the texts while the
  // fields still exist, so nothing after the wait has to read the dialog's widgets.
  auto typed = std::make_shared<RemittanceAnswer>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, amount, notes] {
    *typed = RemittanceAnswer{amount->text(), notes->toPlainText()};
  });
  amount->setFocus();
  // With the whole figure selected, typing replaces the suggested amount at once.
  amount->selectAll();
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

}  // namespace

// startDashboardScreen() has to run first, because the frame is built around m_body and rebuild()
// fills m_column. The direct rebuild() gives the page content at once, before the first load is
// started.
DeliveryOfficeStoreRemittanceScreen::DeliveryOfficeStoreRemittanceScreen(QString sellerId, OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_sellerId(std::move(sellerId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeStoreRemittanceScreen"));
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();
  QPointer<DeliveryOfficeStoreRemittanceScreen> self(this);
  auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 reacts only while the focus is on this screen or one of its children, so it does not take
  // the key from the rest of the window.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [self] {
    if (self) runDetached(self->reload());
  });
  rebuild();
  runDetached(reload());
}

DeliveryOfficeStoreRemittanceScreen::~DeliveryOfficeStoreRemittanceScreen() = default;

// Uses the clock from the dependencies when there is one, otherwise the system clock. Snack bars
// are timed by it.
TimeSource& DeliveryOfficeStoreRemittanceScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryOfficeStoreRemittanceScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

// Texts are chosen when widgets are built, so a language change means building them again: the
// frame at once, the body through the queued rebuild.
void DeliveryOfficeStoreRemittanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeStoreRemittanceScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Store invoice settlement", "تسوية فاتورة المحل");
  options.subtitle = officeText(arabic, "Review the period, orders, and invoice amount before confirming.",
                                "مراجعة فترة الحساب والطلبات وقيمة الفاتورة قبل تأكيد التسوية.");
  QPointer<DeliveryOfficeStoreRemittanceScreen> self(this);
  // Captures live in the lambda object, not in the coroutine's frame, so self is read only before
  // the wait and must not be used after it.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Loads the preview and records the outcome, then passes any failure on to the caller. While it
// runs the state is "running", so the page shows the spinner instead of the old figures.
QCoro::Task<void> DeliveryOfficeStoreRemittanceScreen::reload() {
  QPointer<DeliveryOfficeStoreRemittanceScreen> self(this);
  // Numbers each load so that only the newest may store its result. If load 1 is still waiting
  // when load 2 starts, the late answer of load 1 finds 1 against 2 and is dropped.
  const quint64 generation = ++m_generation;
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<DeliveryOfficeStoreRemittancePreview> preview;
  std::exception_ptr failure;
  try {
    // Thrown inside the try, so a lacking client ends in the same failed state as a request that
    // went wrong.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    preview = co_await repository.fetchStoreRemittancePreview(m_sellerId);
  } catch (...) {
    failure = std::current_exception();
  }
  // self is tested first because m_generation belongs to the screen, which may have been closed
  // during the request.
  if (self && generation == m_generation) {
    // On failure this stores an empty preview, so figures from an earlier load are not kept beside
    // the error.
    m_preview = std::move(preview);
    m_failure = failure;
    m_state = failure ? LoadState::failed : LoadState::succeeded;
    scheduleRebuild();
  }
  // Uses only the local pointer, so it works even if the screen is gone or this load was
  // overtaken.
  if (failure) std::rethrow_exception(failure);
}

// Asks for the answer, checks the amount, sends the settlement and reloads. It does nothing while
// another settlement is being sent, without a client, or when no order is billable; the button's
// enabled state follows the first and last of these.
QCoro::Task<void> DeliveryOfficeStoreRemittanceScreen::confirm(DeliveryOfficeStoreRemittancePreview preview) {
  if (m_confirming || preview.billableOrdersCount < 1 || !m_deps.http) co_return;
  QPointer<DeliveryOfficeStoreRemittanceScreen> self(this);
  const bool arabic = officeArabic(this);
  const std::optional<RemittanceAnswer> answer = co_await promptStoreRemittance(this, arabic, preview);
  if (!self || !answer) co_return;
  // The typed amount is what gets sent, not the invoice amount; the two may differ. An unreadable
  // amount ends here with a message and no request.
  const std::optional<double> amount = readStoreRemittanceAmount(answer->amount);
  if (!amount) {
    snack(officeText(arabic, "Enter a valid settlement amount.", "اكتب مبلغ صحيح للتسوية."));
    co_return;
  }
  // Set only once a usable amount is in hand, so cancelling the dialog leaves nothing to reset.
  m_confirming = true;
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  try {
    co_await repository.confirmStoreRemittance(m_sellerId, *amount, answer->notes);
    if (self) {
      // Reloading before the message lets it appear over the updated page. The screen may be
      // closed during this wait too, hence the second check.
      co_await reload();
      if (self) snack(officeText(arabic, "Store invoice has been settled.", "تمت تسوية فاتورة المحل."));
    }
  } catch (const HttpClientException& error) {
    if (self) snack(officeDioMessage(error, arabic));
  }
  // Success and a reported HTTP error both arrive here; the busy flag may be cleared only if the
  // screen still exists.
  if (!self) co_return;
  m_confirming = false;
  scheduleRebuild();
}

// ---- View --------------------------------------------------------------------------------------------

void DeliveryOfficeStoreRemittanceScreen::scheduleRebuild() {
  // Several requests before the next event loop turn collapse into one redraw.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeStoreRemittanceScreen> self(this);
  // Waiting for the event loop lets the current handler, such as a click on the confirm button,
  // return before the widgets are replaced.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before drawing, so a request made during rebuild() queues another pass instead of
    // being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

// Clears the column and draws it anew from the current state. Each of the three outcomes ends with
// rebuilt(), sent once its widgets are in place.
void DeliveryOfficeStoreRemittanceScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  if (m_state == LoadState::running) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeRemittanceSpinner"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    emit rebuilt();
    return;
  }
  // The test for a preview also protects the dereference below.
  if (m_state == LoadState::failed || !m_preview) {
    DashboardEmptyState::Options options;
    options.title = officeText(arabic, "Could not load settlement details", "تعذر تحميل تفاصيل التسوية");
    options.message = officeErrorText(m_failure, arabic);
    options.icon = QStringLiteral("error_outline");
    auto* failed = new DashboardEmptyState(options, m_body);
    failed->setObjectName(QStringLiteral("officeRemittanceFailed"));
    m_column->addWidget(failed);
    m_column->addStretch(1);
    emit rebuilt();
    return;
  }
  // This reference is good only during this call, so the handlers below capture copies of what
  // they need.
  const DeliveryOfficeStoreRemittancePreview& preview = *m_preview;

  // The five figures.
  QList<DashboardStatItem> figures{
      {officeText(arabic, "Period orders", "طلبات الفترة"), QString::number(preview.ordersCount), QStringLiteral("receipt_long")},
      {officeText(arabic, "Billable orders", "طلبات قابلة للفوترة"), QString::number(preview.billableOrdersCount),
       QStringLiteral("fact_check")},
      {officeText(arabic, "Gross sales", "إجمالي المبيعات"), officeMoney(preview.grossSales), QStringLiteral("payments")},
      {officeText(arabic, "Commission rate", "نسبة العمولة"), remittanceRate(preview.commissionPercent), QStringLiteral("percent")},
      {officeText(arabic, "Invoice amount", "قيمة الفاتورة"), officeMoney(preview.invoiceAmount), QStringLiteral("request_quote")},
  };
  auto* stats = new DashboardStatsRow(figures, m_body);
  stats->setObjectName(QStringLiteral("officeRemittanceFigures"));
  m_column->addWidget(stats);

  // The settlement card.
  auto* card = new GlassCard(GlassCard::Options{}, m_body);
  card->setObjectName(QStringLiteral("officeRemittanceCard"));
  // A plain QBoxLayout, because its direction is switched later when the card's width changes.
  auto* cardLayout = new QBoxLayout(QBoxLayout::LeftToRight, card->content());
  cardLayout->setContentsMargins(0, 0, 0, 0);
  cardLayout->setSpacing(16);
  auto* details = new QWidget(card);
  auto* detailColumn = new QVBoxLayout(details);
  detailColumn->setContentsMargins(0, 0, 0, 0);
  detailColumn->setSpacing(12);
  QString name = preview.store.storeName.trimmed();
  // Falls back from store name to seller name to id: a store name of spaces, an empty seller name
  // and id 42 give "#42".
  if (name.isEmpty()) name = preview.store.sellerName;
  if (name.isEmpty()) name = QStringLiteral("#") + preview.store.sellerId;
  QLabel* storeName = officeLabel(name, KivoRole::strongText, details, 900, 22);
  storeName->setObjectName(QStringLiteral("officeRemittanceStore"));
  detailColumn->addWidget(storeName);
  auto* facts = new QWidget(details);
  auto* factFlow = new KivoFlowLayout(facts, 12);
  factFlow->setContentsMargins(0, 0, 0, 0);
  // A blank start means there was no earlier settlement, so the card says so instead of showing a
  // dash.
  factFlow->addWidget(officeKv(officeText(arabic, "From", "من"),
                               preview.periodFrom.trimmed().isEmpty() ? officeText(arabic, "First settlement", "أول تسوية")
                                                                      : formatOfficeIsoDate(preview.periodFrom, arabic),
                               facts, QStringLiteral("officeRemittanceFrom")));
  factFlow->addWidget(officeKv(officeText(arabic, "To", "إلى"), formatOfficeIsoDate(preview.periodTo, arabic), facts,
                               QStringLiteral("officeRemittanceTo")));
  factFlow->addWidget(officeKv(officeText(arabic, "Last remittance", "آخر توريد"),
                               preview.lastRemittance ? formatOfficeIsoDate(preview.lastRemittance->confirmedAt, arabic)
                                                      : officeText(arabic, "None", "لا يوجد"),
                               facts, QStringLiteral("officeRemittanceLast")));
  detailColumn->addWidget(facts);
  cardLayout->addWidget(details, 1);

  QPushButton* confirmButton = officeButton(officeText(arabic, "Confirm settlement", "تأكيد تسوية الفاتورة"),
                                            m_confirming ? QString() : QStringLiteral("price_check"), KivoRole::filledButton,
                                            std::nullopt, QStringLiteral("officeRemittanceConfirmButton"), card);
  // With 0 billable orders the button is disabled, with 1 it is enabled, and it stays disabled
  // while a settlement is being sent.
  confirmButton->setEnabled(preview.billableOrdersCount >= 1 && !m_confirming);
  // The spinner takes the place of both text and icon. The minimum width keeps the button from
  // shrinking once it has no text.
  if (m_confirming) {
    confirmButton->setText(QString());
    auto* busy = new QHBoxLayout(confirmButton);
    busy->setContentsMargins(0, 0, 0, 0);
    busy->addWidget(new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), confirmButton), 0, Qt::AlignCenter);
    confirmButton->setMinimumWidth(160);
  }
  QPointer<DeliveryOfficeStoreRemittanceScreen> self(this);
  // Copies the preview, so the dialog shows the same figures as the page on which the button was
  // pressed.
  connect(confirmButton, &QPushButton::clicked, this, [self, preview] {
    if (self) runDetached(self->confirm(preview));
  });
  cardLayout->addWidget(confirmButton, 0, Qt::AlignBottom);
  followOfficeWidth(card, [cardLayout, confirmButton](int width) {
    // At 720 pixels the button sits beside the details, at 719 below them.
    const bool row = width >= 720;
    cardLayout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Bottom alignment lines the button up with the end of the details in a row; when stacked, no
    // alignment lets it fill the card's width.
    cardLayout->setAlignment(confirmButton, row ? Qt::AlignBottom : Qt::Alignment());
  });
  m_column->addWidget(card);

  // The orders the invoice covers.
  QList<QStringList> orderRows;
  // Kept in step with orderRows, so a row number finds its order. With orders A, B and C where B
  // is already invoiced, row 1 is C; indexing preview.orders would give B.
  QStringList orderIds;
  for (const DeliveryOfficeStoreRemittanceOrder& order : preview.orders) {
    // Orders on an earlier invoice are left out of this table, though the preview still lists
    // them.
    if (order.alreadyInvoiced) continue;
    orderRows << QStringList{order.displayId,
                             order.customer.isEmpty() ? QStringLiteral("-") : order.customer,
                             remittanceDateOrDash(order.deliveredAt, arabic),
                             officeMoney(order.collectedAmount),
                             officeMoney(order.grossSales),
                             remittanceRate(order.commissionPercent),
                             officeMoney(order.commissionAmount)};
    orderIds << order.orderId;
  }
  auto* orders = new DashboardTableCard(
      officeText(arabic, "Settlement orders", "طلبات تدخل في التسوية"),
      QStringList{officeText(arabic, "Order", "الأوردر"), officeText(arabic, "Customer", "العميل"),
                  officeText(arabic, "Delivered at", "تاريخ التسليم"), officeText(arabic, "Collected", "المحصل"),
                  officeText(arabic, "Order value", "قيمة الطلب"), officeText(arabic, "Rate", "النسبة"),
                  officeText(arabic, "Invoice amount", "قيمة الفاتورة")},
      orderRows,
      [self, orderIds](int index) {
        // An order without an id has no page to open, so its row ignores the click.
        if (!self || index < 0 || index >= orderIds.size() || orderIds.at(index).isEmpty()) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/delivery-office/orders/") + orderIds.at(index));
      },
      m_body);
  orders->setObjectName(QStringLiteral("officeRemittanceOrders"));
  m_column->addWidget(orders);

  // The earlier settlements.
  QList<QStringList> historyRows;
  // Rows keep the order in which they were received, and the difference is shown as supplied
  // rather than worked out here.
  for (const DeliveryOfficeStoreRemittanceRow& row : preview.history) {
    historyRows << QStringList{remittanceDateOrDash(row.periodFrom, arabic),
                               remittanceDateOrDash(row.periodTo, arabic),
                               QString::number(row.ordersCount),
                               officeMoney(row.grossSales),
                               officeMoney(row.invoiceAmount),
                               officeMoney(row.actualAmount),
                               officeMoney(row.differenceAmount),
                               row.confirmedByName.isEmpty() ? QStringLiteral("-") : row.confirmedByName,
                               remittanceDateOrDash(row.confirmedAt, arabic)};
  }
  // The empty handler means these rows open nothing, unlike the order rows above.
  auto* history = new DashboardTableCard(
      officeText(arabic, "Store settlement history", "سجل تسويات المحل"),
      QStringList{officeText(arabic, "From", "من"), officeText(arabic, "To", "إلى"), officeText(arabic, "Orders", "الطلبات"),
                  officeText(arabic, "Gross sales", "إجمالي المبيعات"), officeText(arabic, "Invoice amount", "قيمة الفاتورة"),
                  officeText(arabic, "Actual received", "المستلم فعلا"), officeText(arabic, "Difference", "الفرق"),
                  officeText(arabic, "By", "بواسطة"), officeText(arabic, "Settled at", "وقت التسوية")},
      historyRows, {}, m_body);
  history->setObjectName(QStringLiteral("officeRemittanceHistory"));
  m_column->addWidget(history);
  // Takes up the spare height, so a short page stays at the top.
  m_column->addStretch(1);
  emit rebuilt();
}

}  // namespace kivo::office
