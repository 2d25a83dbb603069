/*
 * Lists wallet top-ups and lets an administrator who may approve them look at the receipt and mark
 * a pending one as paid. The constructor gives the base list a loader and the row builders;
 * tableCells and topupCard show the same record and share rowButtons. Confirm starts confirmTopup,
 * which holds the row busy while runConfirmDialog is open. Inside that dialog financeSubmit checks
 * the amount, sends the request and closes the dialog as accepted only on success. The result
 * travels back to confirmTopup, which shows the notice and reloads. After each wait the code
 * checks that the dialog or the screen still exists before touching it.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_finance_screen.h"

#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kivo {

namespace admin {

// Compares the trimmed, lower-case form, so " PAID " reads as Paid. A status it does not know
// comes back exactly as it was received, neither trimmed nor translated. The filter chips take
// their captions from here too, which keeps them the same as the badges.
QString topupStatusLabel(const QString& status, bool arabic) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("pending")) return arabic ? QStringLiteral("قيد المراجعة") : QStringLiteral("Pending");
  if (key == QLatin1String("paid")) return arabic ? QStringLiteral("تم الدفع") : QStringLiteral("Paid");
  if (key == QLatin1String("failed")) return arabic ? QStringLiteral("فشل") : QStringLiteral("Failed");
  return status;
}

// Follows the same trimming and case rule as topupStatusLabel. Whatever is neither paid nor failed
// gets the pending colours, so an unknown status such as "refunded" shows its own text in the
// pending look.
AdminBadgeLook topupStatusLook(const QString& status) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("paid")) {
    return {.background = KivoColor::fixed(QColor(0xD1, 0xE7, 0xDD)), .foreground = KivoColor::fixed(QColor(0x0F, 0x51, 0x32))};
  }
  if (key == QLatin1String("failed")) {
    return {.background = KivoColor::fixed(QColor(0xF8, 0xD7, 0xDA)), .foreground = KivoColor::fixed(QColor(0x84, 0x20, 0x29))};
  }
  return {.background = KivoColor::fixed(QColor(0xFF, 0xF3, 0xCD)), .foreground = KivoColor::fixed(QColor(0x99, 0x74, 0x04))};
}

// Several provider values share one label: "insta" and "instapay" are one method, and so are
// "card" and "stripe". An unknown provider is shown as received.
QString topupProviderLabel(const QString& provider, bool arabic) {
  const QString key = provider.trimmed().toLower();
  if (key == QLatin1String("insta") || key == QLatin1String("instapay")) {
    return arabic ? QStringLiteral("إنستا باي") : QStringLiteral("InstaPay");
  }
  if (key == QLatin1String("cash")) return arabic ? QStringLiteral("نقدي") : QStringLiteral("Cash");
  if (key == QLatin1String("wallet")) return arabic ? QStringLiteral("محفظة") : QStringLiteral("Wallet");
  if (key == QLatin1String("card") || key == QLatin1String("stripe")) return arabic ? QStringLiteral("بطاقة") : QStringLiteral("Card");
  return provider;
}

// The proxy address wins whenever it is present, and receiptUrl is read only when it is absent. An
// empty result means there is no receipt to open: rowButtons disables View for it and viewReceipt
// returns at once.
QString topupReceiptAddress(const AdminWalletTopupRow& row) {
  if (row.receiptProxyUrl) return row.receiptProxyUrl->trimmed();
  return row.receiptUrl.value_or(QString()).trimmed();
}

// The starting text of the dialog's amount field. Zero, a negative amount and NaN all fail the
// comparison and give an empty field, so the administrator has to type an amount before the
// request can be sent.
QString topupAmountFieldText(double amount) { return amount > 0 ? formatFixedDecimals(amount, 2) : QString(); }

}  // namespace admin

namespace {

// parent may be null, as for the amount cell of the table, in which case the caller places the
// label. The object name is set only when one is given.
QLabel* topupsLabel(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {}, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);  // names and references as the service sent them
  if (name) label->setObjectName(QString::fromLatin1(name));
  setRole(label, role, std::nullopt, shape);
  return label;
}

// Two parts side by side from `rowFrom` of the box's width, else one under the other.
class FinanceSplit : public QWidget {
public:
  // Starts as a row; the first resize event puts it right for the real width. Both parts have the
  // same stretch. In a right-to-left interface Qt mirrors the row, so the first part stands on the
  // right.
  FinanceSplit(QWidget* first, QWidget* second, int rowFrom, QWidget* parent)
      : QWidget(parent), m_rowFrom(rowFrom), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    m_layout->addWidget(first, 1);
    m_layout->addWidget(second, 1);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Measured on the box itself and not on the window. With a limit of 360, a width of 360 gives
    // a row and 359 a stack.
    const auto direction = width() >= m_rowFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction) m_layout->setDirection(direction);
  }

private:
  int m_rowFrom;
  QBoxLayout* m_layout;
};

// A text field's character count, "12/150".
void financeCount(QLabel* counter, qsizetype used, int limit) {
  // used may come from a field without a limit of its own, so the caller is the one who keeps it
  // within limit.
  counter->setText(latinRun(QString::number(used) + QLatin1Char('/') + QString::number(limit)));
}

// The confirm dialog's parts, for its submission (each gone once the dialog is).
struct FinanceConfirmParts {
  // runConfirmDialog fills this struct by position, so the order of the fields here and of the
  // values there must change together.
  QPointer<KivoDialog> dialog;
  QPointer<QLineEdit> amount;
  QPointer<QLineEdit> reference;
  QPointer<QPlainTextEdit> note;
  QPointer<QLabel> amountError;
  QPointer<QLabel> error;
  QPointer<QPushButton> cancel;
  QPointer<QPushButton> submit;
  // Confirm's caption is kept here because the button's text is emptied while a request runs.
  QString submitLabel;
  // Shared, because the struct is copied into the click handler and again into financeSubmit: with
  // a plain bool each copy would have its own flag and a second click would not see the first.
  std::shared_ptr<bool> submitting;
};

// While submitting, the fields and both buttons are disabled and Confirm shows a small ring.
void financeSetBusy(const FinanceConfirmParts& parts, bool busy) {
  *parts.submitting = busy;
  // The fields and buttons belong to the dialog, so this one check covers all the pointers used
  // below.
  if (!parts.dialog) return;
  parts.cancel->setEnabled(!busy);
  parts.amount->setEnabled(!busy);
  parts.reference->setEnabled(!busy);
  parts.note->setEnabled(!busy);
  // The caption goes empty while busy and comes back from submitLabel afterwards.
  parts.submit->setText(busy ? QString() : parts.submitLabel);
  admin::setAdminButtonBusy(parts.submit, busy, QIcon(), KivoColor::onPrimaryFill());
}

// Confirm: the amount must read as a number above 0 (checked only now); then the request, after
// which the dialog closes with success or shows the failure under the fields.
QCoro::Task<void> financeSubmit(FinanceConfirmParts parts, AdminScreenDeps deps, std::int64_t id) {
  // The parameters are taken by value, because the coroutine outlives the click that started it.
  if (!parts.dialog) co_return;
  const std::optional<double> value = readDecimalText(parts.amount->text().trimmed());
  // Text that does not read as a number gives no value, and "0" or "-5" gives one that is refused
  // here. In both cases nothing is sent and the dialog stays open for another try.
  if (!value || *value <= 0) {
    parts.amountError->show();
    // A label that was hidden now takes up room, so the dialog has to be fitted again.
    parts.dialog->fitContent();
    co_return;
  }
  // Clears the messages of an earlier attempt, so that a retry does not run with an old error on
  // show.
  parts.amountError->hide();
  parts.error->hide();
  // Set before the first wait, so a further click during the request finds the flag and returns.
  financeSetBusy(parts, true);
  // The fields are read before the wait, because the dialog and its widgets may be gone after it.
  const QString note = parts.note->toPlainText().trimmed();
  const QString reference = parts.reference->text().trimmed();
  std::exception_ptr failure;
  try {
    AdminRepository repository(admin::connectedHttp(deps.http));
    // The amount sent is the one in the field, which the administrator may have changed, and not
    // the amount of the row.
    auto marking = repository.markWalletTopupPaid(QString::number(id), *value, note, reference);
    co_await std::move(marking);
  } catch (...) {
    // Only stored here: it can be shown only once the dialog is known to exist still, which is
    // checked next.
    failure = std::current_exception();
  }
  if (!parts.dialog) co_return;
  if (!failure) {
    // Ends the wait in runConfirmDialog with Accepted. The controls stay disabled, as the dialog
    // is closing.
    parts.dialog->done(QDialog::Accepted);
    co_return;
  }
  // The controls come back with what was typed still in them, so the administrator can correct it
  // and confirm again.
  financeSetBusy(parts, false);
  parts.error->setText(admin::formatError(parts.dialog, failure));
  parts.error->show();
  parts.dialog->fitContent();
}

}  // namespace

// Unlike the contact inbox, this list sets no width for the table, has a filter and puts a view
// toggle in its header.
AdminFinanceScreen::AdminFinanceScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("finance"),
                            .names = QStringLiteral("adminFinance"),
                            .title = {"Finance", "المالية"},
                            .subtitle = {"Top up wallet", "شحن المحفظة"},
                            .sectionTitle = {"Top up wallet", "شحن المحفظة"},
                            .views = {.tableFrom = std::nullopt},
                            .filter = QString(),
                            .searchOnlyWhileShown = true},
                           parent) {
  admin::PagedListRows<AdminWalletTopupRow> rows;
  // Captures nothing and takes the query by value, so the coroutine's own frame holds what it
  // needs during the wait. The chosen status chip arrives as query.filter and goes to the service
  // along with the search text.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminWalletTopupRow>>> {
    AdminRepository repository(http);
    auto loading = repository.fetchWalletTopups(page, query.search, query.filter);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminFinanceScreen::columns);
  rows.row = admin::guarded(this, &AdminFinanceScreen::tableCells);
  rows.card = admin::guarded(this, &AdminFinanceScreen::topupCard);
  setRows(admin::pagedListSections(std::move(rows)));
}

// Evaluated at each call. It decides whether Confirm is enabled when a row is built and is asked
// again when the button is clicked.
bool AdminFinanceScreen::canApprove() const { return admin::userMay(deps(), "wallet_topups.approve"); }

// One card holds the search field with the view toggle beside it and the status chips below. The
// search field has the stretch, so it takes the width the toggle leaves.
QList<QWidget*> AdminFinanceScreen::listHeader(QWidget* body) {
  auto* toolbar = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 20}, body);
  toolbar->setObjectName(QStringLiteral("adminFinanceToolbar"));
  auto* column = new QVBoxLayout(toolbar->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* first = new QHBoxLayout;
  first->setSpacing(10);
  first->addWidget(searchBar(toolbar->content()), 1);
  first->addWidget(viewToggle(toolbar->content()), 0);
  column->addLayout(first);
  const bool arabic = prefersArabic(this);
  QList<admin::FilterChip> chips{{QString(), text("All", "الكل")}};
  for (const char* value : {"pending", "paid", "failed"}) {
    // The raw value is what the filter carries and the label is only for show, so a change of
    // language does not alter the request.
    const QString status = QString::fromLatin1(value);
    chips.append({status, admin::topupStatusLabel(status, arabic)});
  }
  column->addWidget(filterChips(toolbar->content(), chips, admin::ChipRow::wrapping));
  // The search bar and the view toggle are cards of their own: no shadow inside the toolbar's.
  admin::dropNestedShadows(toolbar);
  return {toolbar};
}

// The eight headings must keep the order in which tableCells appends its cells.
QStringList AdminFinanceScreen::columns() const {
  return {text("ID", "المعرف"),     text("User", "المستخدم"), text("Role", "الدور"),
          text("Method", "الطريقة"), text("Amount", "المبلغ"),  text("Status", "الحالة"),
          text("Created", "تاريخ الإنشاء"), text("Actions", "إجراءات")};
}

// ---- Rows and cards ----------------------------------------------------------------------------

QList<QPushButton*> AdminFinanceScreen::rowButtons(const AdminWalletTopupRow& row, admin::SectionRefresh refresh, bool compact) {
  // Returns exactly two buttons, View and then Confirm, both without a parent. tableCells picks
  // them by index, so their number and order are part of the contract.
  const KivoShape shape = compact ? KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12} : KivoShape{};
  auto* view = new QPushButton(iconFor(QStringLiteral("receipt_long"), 16, KivoColor::primaryText()), text("View", "عرض"));
  view->setObjectName(QStringLiteral("adminTopupView"));
  // A top-up without a receipt address keeps its View button, disabled.
  view->setEnabled(!admin::topupReceiptAddress(row).isEmpty());
  auto* confirmButton = new QPushButton(iconFor(QStringLiteral("check_circle"), 16, KivoColor::primaryText()), text("Confirm", "تأكيد"));
  confirmButton->setObjectName(QStringLiteral("adminTopupConfirm"));
  confirmButton->setProperty("topupId", qint64(row.id));
  // The key is the row id as text, the same one confirmTopup passes to setRowBusy, so that the
  // button follows the busy state of its row. Confirm is allowed only for a pending row and a user
  // who may approve.
  trackRowAction(confirmButton, QString::number(row.id), canApprove() && row.isPending());
  for (QPushButton* button : {view, confirmButton}) {
    button->setAutoDefault(false);
    setRole(button, KivoRole::outlinedButton, std::nullopt, shape);
  }
  QPointer<AdminFinanceScreen> self(this);
  connect(view, &QPushButton::clicked, this, [self, row] {
    if (self) self->viewReceipt(row);
  });
  // Row and refresh are captured by value, so a click works on the record as it was when the
  // button was built; confirmTopup then checks the conditions again.
  connect(confirmButton, &QPushButton::clicked, this, [self, row, refresh] {
    if (self) runDetached(self->confirmTopup(row, refresh));
  });
  return {view, confirmButton};
}

// The payment reference has no column here; the card and the confirm dialog show it.
QList<QWidget*> AdminFinanceScreen::tableCells(const AdminWalletTopupRow& row, admin::SectionRefresh refresh) {
  const bool arabic = prefersArabic(this);
  QList<QWidget*> cells;
  cells << admin::adminCellBadge(QStringLiteral("#") + QString::number(row.id), {}, QStringLiteral("adminTopupId"));
  cells << new admin::AdminTextCell(row.userName, 150, {.bold = true});
  cells << admin::adminCellBadge(row.role, {.outlined = true}, QStringLiteral("adminTopupRole"));
  cells << admin::adminCellBadge(admin::topupProviderLabel(row.provider, arabic), {}, QStringLiteral("adminTopupMethod"));
  cells << topupsLabel(latinRun(admin::formatEgpCompact(row.amount)), nullptr, KivoRole::strongText, KivoShape{.weight = 800},
                        "adminTopupAmount");
  cells << admin::adminCellBadge(admin::topupStatusLabel(row.status, arabic), admin::topupStatusLook(row.status), QStringLiteral("adminTopupStatus"));
  cells << new admin::AdminTextCell(row.createdAt, 140, {.ltr = true});
  const QList<QPushButton*> buttons = rowButtons(row, std::move(refresh), true);
  // Relies on the order fixed in rowButtons: View first, Confirm second.
  cells << new admin::AdminActionBar({buttons[0], buttons[1]}, 250);
  return cells;
}

// Shows the same record as tableCells with the reference added, and with buttons of the normal
// size in a flow layout that can wrap them.
QWidget* AdminFinanceScreen::topupCard(QWidget* parent, const AdminWalletTopupRow& row, admin::SectionRefresh refresh) {
  const bool arabic = prefersArabic(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* title = new ClampedTextLabel(text("Top up wallet", "شحن المحفظة") + QStringLiteral(" #") + QString::number(row.id), 1, content);
  title->setObjectName(QStringLiteral("adminTopupCardTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  auto* status = topupsLabel(admin::topupStatusLabel(row.status, arabic), content, KivoRole::strongText,
                              KivoShape{.weight = 700, .pixelSize = 12}, "adminTopupCardStatus");
  // The title and the status share a line from a width of 360; the amount and the reference below
  // need 420.
  column->addWidget(new FinanceSplit(title, status, 360, content));
  column->addWidget(admin::adminCardField(content, text("User", "المستخدم"), row.userName));
  column->addWidget(admin::adminCardField(content, text("Role", "الدور"), row.role, true));
  column->addWidget(admin::adminCardField(content, text("Method", "الطريقة"), admin::topupProviderLabel(row.provider, arabic)));
  column->addWidget(new FinanceSplit(admin::adminCardField(content, text("Amount", "المبلغ"), admin::formatEgpCompact(row.amount), true),
                                     admin::adminCardField(content, text("Reference", "المرجع"), row.providerReference, true), 420,
                                     content));
  column->addWidget(admin::adminCardField(content, text("Created", "تاريخ الإنشاء"), row.createdAt, true));
  auto* actions = new QWidget(content);
  auto* flow = new KivoFlowLayout(actions, 8);
  for (QPushButton* button : rowButtons(row, std::move(refresh), false)) {
    // The buttons come without a parent, so the actions widget takes them over.
    button->setParent(actions);
    flow->addWidget(button);
  }
  column->addWidget(actions);
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminTopupCard"));
  return card;
}

void AdminFinanceScreen::viewReceipt(const AdminWalletTopupRow& row) {
  const QString address = admin::topupReceiptAddress(row);
  // View is disabled for such a row already; this keeps other callers from opening a viewer
  // without an address.
  if (address.isEmpty()) return;
  admin::ImageViewerScreen::open(this, text("Top up wallet", "شحن المحفظة") + QStringLiteral(" #") + QString::number(row.id),
                                 resolvePublicImageUrl(address, deps().apiBase));
}

// ---- Confirming --------------------------------------------------------------------------------

QCoro::Task<void> AdminFinanceScreen::confirmTopup(AdminWalletTopupRow row, admin::SectionRefresh refresh) {
  const QString rowKey = QString::number(row.id);
  // Checked again at the click, since the button was built earlier. A row whose dialog is already
  // open counts as busy, so a second click does not open another one.
  if (rowBusy(rowKey) || !canApprove() || !row.isPending()) co_return;
  QPointer<AdminFinanceScreen> self(this);
  // The row is busy from before the dialog opens until it has closed, and not just during the
  // request.
  setRowBusy(rowKey, true);
  bool confirmed = false;
  try {
    auto asking = runConfirmDialog(row);
    confirmed = co_await std::move(asking);
  } catch (...) {
    // An exception counts as not confirmed, so the code below still runs and the row does not stay
    // busy.
    confirmed = false;
  }
  // The screen may have been destroyed while the dialog was open. From here on it is reached
  // through self only.
  if (!self) co_return;
  self->setRowBusy(rowKey, false);
  // The notice and the restart of the list are for a screen still on show; the busy mark above is
  // removed either way.
  if (confirmed && self->isVisible()) {
    admin::showAdminSnack(self, self->text("Status updated.", "تم تحديث الحالة."), self->deps(), kStatusSnack);
    self->restartList();
  }
  // Whatever the dialog ended with, the page it was opened from loads again.
  if (refresh) refresh();
}

// Builds the form, waits for the dialog and returns true only for Accepted. A failed request does
// not end the wait: its error appears in the form and the dialog stays open. The helper lambdas
// use the screen and the local variables, so they must be called before the wait only.
QCoro::Task<bool> AdminFinanceScreen::runConfirmDialog(AdminWalletTopupRow row) {
  const bool arabic = prefersArabic(this);
  const auto t = [this](const char* english, const char* arabicText) { return text(english, arabicText); };
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.dismissible = false, .maxWidth = 520 + 48, .minWidth = 360});
  dialog->setObjectName(QStringLiteral("adminTopupDialog"));
  dialog->titleLabel()->setTextFormat(Qt::PlainText);
  dialog->setTitle(t("Top up wallet", "شحن المحفظة") + QStringLiteral(" #") + QString::number(row.id));

  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("adminTopupForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Adds one read-only "label: value" line to the form. It wraps, so a long user name is shown in
  // full.
  const auto line = [&](const char* name, const QString& label, const QString& value) {
    auto* shown = topupsLabel(label + QStringLiteral(": ") + value, form, KivoRole::bodyText, {}, name);
    shown->setWordWrap(true);
    column->addWidget(shown);
  };
  line("adminTopupDialogUser", t("User", "المستخدم"), row.userName);
  line("adminTopupDialogRole", t("Role", "الدور"), row.role);
  line("adminTopupDialogMethod", t("Method", "الطريقة"), admin::topupProviderLabel(row.provider, arabic));

  const auto fieldLabel = [&](const QString& label) {
    column->addSpacing(4);
    column->addWidget(topupsLabel(label, form, KivoRole::mutedText, KivoShape{.weight = 600}));
  };
  fieldLabel(t("Amount", "المبلغ"));
  auto* amount = new QLineEdit(admin::topupAmountFieldText(row.amount), form);
  amount->setObjectName(QStringLiteral("adminTopupAmountField"));
  // Only a hint for on-screen keyboards: it does not stop other text from being entered, so
  // financeSubmit still has to parse the field.
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Digits are typed from left to right in the Arabic interface as well.
  amount->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(amount);
  // The same message serves an empty field, text that is not a number and an amount of zero or
  // less. It stays hidden until Confirm finds one of these.
  auto* amountError = topupsLabel(t("Required.", "مطلوب."), form, KivoRole::errorText, KivoShape{.pixelSize = 12},
                                   "adminTopupAmountError");
  amountError->hide();
  column->addWidget(amountError);

  fieldLabel(t("Reference", "المرجع"));
  auto* reference = new QLineEdit(row.providerReference.trimmed(), form);
  reference->setObjectName(QStringLiteral("adminTopupReferenceField"));
  // QLineEdit cuts text that is already longer than the limit, so this also applies to the
  // reference filled in from the row.
  reference->setMaxLength(kReferenceLimit);
  column->addWidget(reference);
  auto* referenceCount = topupsLabel(QString(), form, KivoRole::mutedText, KivoShape{.pixelSize = 11}, "adminTopupReferenceCount");
  // Puts the count at the end of the line: left in Arabic, right in English. Without AlignAbsolute
  // Qt would swap the two sides in a right-to-left layout.
  referenceCount->setAlignment((prefersArabic(this) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);
  column->addWidget(referenceCount);
  // The first count is set by hand, since the signal is connected only afterwards. It comes after
  // setMaxLength, so it counts the text that was kept.
  financeCount(referenceCount, reference->text().size(), kReferenceLimit);
  connect(reference, &QLineEdit::textChanged, referenceCount,
          [referenceCount](const QString& typed) { financeCount(referenceCount, typed.size(), kReferenceLimit); });

  fieldLabel(t("Note", "ملاحظة"));
  auto* note = new QPlainTextEdit(form);
  note->setObjectName(QStringLiteral("adminTopupNoteField"));
  // Tab moves on to the next control instead of inserting a tab into the note.
  note->setTabChangesFocus(true);
  // Room for about three lines: with a line spacing of 16 the height is 3 * 16 + 20 = 68.
  note->setFixedHeight(3 * note->fontMetrics().lineSpacing() + 20);
  column->addWidget(note);
  auto* noteCount = topupsLabel(QString(), form, KivoRole::mutedText, KivoShape{.pixelSize = 11}, "adminTopupNoteCount");
  noteCount->setAlignment(referenceCount->alignment());
  column->addWidget(noteCount);
  financeCount(noteCount, 0, kNoteLimit);
  // QPlainTextEdit has no maximum length of its own, so the limit is applied after each change.
  connect(note, &QPlainTextEdit::textChanged, noteCount, [note, noteCount] {
    // At most 500 characters, as a field with a limit keeps them.
    const QString typed = note->toPlainText();
    if (typed.size() > kNoteLimit) {
      // setPlainText would emit textChanged and enter this handler again; the blocker holds the
      // signal back until the end of the block.
      const QSignalBlocker quiet(note);
      note->setPlainText(typed.left(kNoteLimit));
      // setPlainText leaves the cursor at the start, so it is moved to the end, where typing can
      // go on.
      note->moveCursor(QTextCursor::End);
    }
    // typed still holds the text from before the cut: after pasting 510 characters it has 510, and
    // the smaller value gives "500/500".
    financeCount(noteCount, std::min<qsizetype>(typed.size(), kNoteLimit), kNoteLimit);
  });

  auto* error = topupsLabel(QString(), form, KivoRole::errorText, KivoShape{.weight = 700}, "adminTopupError");
  error->setWordWrap(true);
  // Hidden until a request fails; financeSubmit fills it with the formatted failure.
  error->hide();
  column->addWidget(error);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminTopupScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area takes ownership of the form, which was created without a parent.
  scroll->setWidget(form);
  // Measured while both error labels are hidden, so they are not part of the height; fitContent is
  // called when one appears. A form hint of 400 gives 408 and one of 600 gives 460, with the rest
  // reached by scrolling.
  scroll->setMinimumHeight(std::min(460, form->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);

  QPushButton* cancel = dialog->addButton(t("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminTopupCancel"));
  // Added as Neutral, because the click does not decide the answer: financeSubmit closes the
  // dialog with Accepted once the request has succeeded.
  QPushButton* submit = dialog->addButton(t("Confirm", "تأكيد"), KivoDialog::Neutral, QStringLiteral("adminTopupSubmit"));
  setRole(submit, KivoRole::filledButton);

  // The caption is read now, before any busy state can empty it.
  FinanceConfirmParts parts{dialog, amount, reference, note, amountError, error, cancel, submit, submit->text(),
                            std::make_shared<bool>(false)};
  // Copied out of the screen, so that the submission does not need the screen to read them.
  const AdminScreenDeps deps = this->deps();
  const std::int64_t id = row.id;
  // The dialog is the context object, so the connection ends with it.
  connect(submit, &QPushButton::clicked, dialog, [parts, deps, id] {
    // Ignores a click while a request is under way, so one dialog has at most one request running.
    if (*parts.submitting) return;
    runDetached(financeSubmit(parts, deps, id));
  });
  auto presenting = KivoDialog::present(dialog);
  const int answer = co_await std::move(presenting);
  // Cancel, or any other way of closing, gives false, and confirmTopup then shows no notice.
  co_return answer == QDialog::Accepted;
}

}  // namespace kivo
