/*
 * Builds the two dialogs a captain meets while ending a ride: the completion dialog with its cash
 * collection, and the one that asks for a cancellation reason. In the completion dialog, typing in
 * the field and tapping a chip both end by storing m_received and calling refreshCollection, which
 * redraws the chips and the notice from that one number. The coroutines at the end show a dialog,
 * copy its answer out while it is being accepted, and return nothing when it closes in another
 * way.
 */
#include "features/dashboard/presentation/screens/captain/captain_ride_dialogs.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

// A figure with its sign: in Arabic the sign and number keep their left-to-right order before
// the unit.
QString signedMoney(QChar sign, double amount, bool arabic) {
  // The amount is passed as a magnitude and the sign apart from it. Each caller checks that the
  // amount is above zero first, so a discount of 5 arrives as '-' and 5, not as -5.
  if (!arabic) return sign + money(amount, false);
  return latinRun(sign + amountNumber(amount)) + QStringLiteral(" ج.م");
}

// Numbers of this form become opaque colours, because QColor ignores the alpha bits of a plain RGB
// value. The notice reuses green, blue and orange for change, exact and short.
const KivoColor kDialogGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kDialogBlue = KivoColor::fixed(QColor(0x1565C0));
const KivoColor kDialogOrange = KivoColor::fixed(QColor(0xEF6C00));
const KivoColor kDialogAmber = KivoColor::fixed(QColor(0xFFA000));

// One line of the summary: the label at the start, the figure at the end.
QWidget* summaryLine(const QString& label, const QString& value, std::optional<KivoColor> tint, bool strong, QWidget* parent,
                     const QString& name) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives the label all the spare width, which pushes the figure to the far end.
  // In a right-to-left dialog the row mirrors, so no separate Arabic layout is needed.
  row->addWidget(captainLabel(label, strong ? KivoRole::strongText : KivoRole::bodyText, line, strong ? std::optional<int>(800) : std::nullopt), 1);
  auto* figure = new QLabel(value, line);
  figure->setObjectName(name);
  // A tinted figure is drawn at weight 700, or 900 on a strong line. Without a tint the weight
  // stays 700 even when the line is strong.
  if (tint) {
    setLook(figure, {.role = KivoRole::tintedText, .tint = *tint, .shape = KivoShape{.weight = strong ? 900 : 700}});
  } else {
    setRole(figure, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  }
  row->addWidget(figure);
  return line;
}

}  // namespace

// The order of the build calls is the order on screen, since each part appends itself to body().
// The language is fixed here for the dialog's whole life: the texts are set once and only the
// notice is rewritten later.
CaptainCompletionDialog::CaptainCompletionDialog(QWidget* context, CompletionFigures figures, bool arabic)
    : KivoDialog(context, KivoDialogOptions{.maxWidth = 520}), m_figures(figures), m_arabic(arabic), m_received(figures.cashDue) {
  setObjectName(QStringLiteral("captainCompletionDialog"));
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  // The dialog's own title stays empty because the heading is laid out in the body, beside its
  // icon.
  setTitle(QString());
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 28, kDialogGreen, this));
  auto* title = captainLabel(text("Complete Trip", "إنهاء المشوار وتحصيل الأجرة"), KivoRole::strongText, this, 800, 18);
  title->setObjectName(QStringLiteral("captainCompletionTitle"));
  head->addWidget(title, 1);
  body()->addLayout(head);
  body()->addWidget(captainLabel(text("Have you reached destination and want to complete ride?",
                                      "هل وصلت بالفعل لوجهة العميل وترغب في إنهاء الرحلة؟"),
                                 KivoRole::bodyText, this));
  buildSummary();
  // Without a collection m_field and the notice pointers stay null and the chip lists stay empty.
  // Code that touches them has to be reached from buildCollection or test for null, as noticeText
  // does.
  if (collectsCash(m_figures)) buildCollection();
  addButton(text("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("captainCompletionCancel"));
  // Accept is what makes ask() return an amount; with any other result the amount is dropped.
  QPushButton* confirm = addButton(text("Confirm Complete", "تأكيد الإنهاء والتحصيل"), KivoDialog::Accept,
                                   QStringLiteral("captainConfirmComplete"));
  confirm->setIcon(iconFor(QStringLiteral("check"), 18, KivoColor::fixed(Qt::white)));
  setLook(confirm, {.role = KivoRole::filledButton, .tint = kDialogGreen, .ink = KivoColor::fixed(Qt::white)});
}

QString CaptainCompletionDialog::text(const char* english, const char* arabicText) const {
  // The literals are read as UTF-8, so the source must keep that encoding or the Arabic texts
  // break.
  return QString::fromUtf8(m_arabic ? arabicText : english);
}

void CaptainCompletionDialog::buildSummary() {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("captainCompletionSummary"));
  setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  column->addWidget(summaryLine(text("Base fare:", "الأجرة الأساسية:"), money(m_figures.baseFare, m_arabic), std::nullopt, false, box,
                                QStringLiteral("captainSummaryBase")));
  // Waiting fee and discount get a line only when above zero, while the base fare and the cash to
  // collect are shown even at zero. The lines print the figures as given; nothing is added up
  // here, so cashDue must arrive already worked out.
  if (m_figures.waitingFee > 0) {
    column->addWidget(summaryLine(text("Waiting fee:", "رسوم وقت الانتظار:"), signedMoney(QLatin1Char('+'), m_figures.waitingFee, m_arabic),
                                  kDialogOrange, false, box, QStringLiteral("captainSummaryWaiting")));
  }
  if (m_figures.discount > 0) {
    column->addWidget(summaryLine(text("Discount:", "خصم نقاط العميل:"), signedMoney(QLatin1Char('-'), m_figures.discount, m_arabic),
                                  kDialogAmber, false, box, QStringLiteral("captainSummaryDiscount")));
  }
  column->addWidget(captainDivider(box));
  column->addWidget(summaryLine(text("Cash to collect:", "المبلغ المطلوب تحصيله:"), money(m_figures.cashDue, m_arabic), kDialogGreen,
                                true, box, QStringLiteral("captainSummaryCash")));
  body()->addWidget(box);
}

// Creates the field, the chips and the notice in that order, then calls refreshCollection once.
// That call needs all three to exist, so it has to stay last.
void CaptainCompletionDialog::buildCollection() {
  body()->addWidget(captainLabel(text("Amount received from customer:", "المبلغ المستلم فعلياً من العميل (نقداً):"), KivoRole::strongText,
                                 this, 700));
  auto* fieldRow = new QHBoxLayout;
  fieldRow->setSpacing(10);
  // The starting text is set before textChanged is connected, so filling the field does not count
  // as typing.
  m_field = new QLineEdit(amountFieldText(m_figures.cashDue), this);
  m_field->setObjectName(QStringLiteral("captainCompletionField"));
  m_field->setAlignment(Qt::AlignCenter);
  m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The number keeps its left-to-right order even when the dialog around it runs right to left.
  m_field->setLayoutDirection(Qt::LeftToRight);
  QFont large = m_field->font();
  large.setPixelSize(24);
  large.setBold(true);
  m_field->setFont(large);
  m_field->setMinimumHeight(52);
  fieldRow->addWidget(m_field, 1);
  fieldRow->addWidget(captainLabel(text("EGP", "ج.م"), KivoRole::strongText, this, 800, 18));
  body()->addLayout(fieldRow);
  // The field starts with the due's text; only a change reads it, so the exact due stays received.
  connect(m_field, &QLineEdit::textChanged, this, [this](const QString& typed) {
    // Typed text is turned into an amount by receivedAmount, which is also given the cash due. The
    // result is stored before the refresh, because refreshCollection reads m_received and not the
    // field.
    m_received = receivedAmount(typed, m_figures.cashDue);
    refreshCollection();
  });

  auto* chips = new QWidget(this);
  chips->setObjectName(QStringLiteral("captainCompletionChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  // The helper captures by reference, which holds because it runs only inside this method. The
  // click handler outlives the method, so it copies the amount and the field text.
  const auto addChip = [&](const QString& label, double amount, const QString& fieldText, const QString& name) {
    auto* chip = new QPushButton(label, chips);
    chip->setObjectName(name);
    setRole(chip, KivoRole::chip, KivoColor::fixed(QColor(0xC8E6C9)));
    connect(chip, &QPushButton::clicked, this, [this, amount, fieldText] { setReceived(amount, fieldText); });
    flow->addWidget(chip);
    // The two lists run in parallel: the chip at index i stands for the amount at index i. Append
    // to both together, or refreshCollection will mark the wrong chip.
    m_chips.append(chip);
    m_chipAmounts.append(amount);
  };
  // The exact chip carries the unrounded cash due, while its label and field text are formatted
  // copies of it. Tapping it gives a difference of exactly zero whatever the formatting does.
  addChip(text("Exact (", "المضبوط (") + money(m_figures.cashDue, m_arabic) + QStringLiteral(")"), m_figures.cashDue,
          amountFieldText(m_figures.cashDue), QStringLiteral("captainChipExact"));
  // The quick amounts are whole numbers, so the label, the field text and the object name can all
  // be made from the same integer.
  for (int amount : quickAmountsAbove(m_figures.cashDue)) {
    addChip(QString::number(amount) + (m_arabic ? QStringLiteral(" ج.م") : QStringLiteral(" EGP")), amount, QString::number(amount),
            QStringLiteral("captainChip_%1").arg(amount));
  }
  body()->addWidget(chips);

  m_notice = new QFrame(this);
  m_notice->setObjectName(QStringLiteral("captainCompletionNotice"));
  auto* noticeColumn = new QVBoxLayout(m_notice);
  noticeColumn->setContentsMargins(12, 10, 12, 10);
  noticeColumn->setSpacing(4);
  m_noticeTitle = captainLabel(QString(), KivoRole::tintedText, m_notice, 800);
  m_noticeTitle->setObjectName(QStringLiteral("captainCompletionNoticeTitle"));
  noticeColumn->addWidget(m_noticeTitle);
  m_noticeHint = captainLabel(QString(), KivoRole::bodyText, m_notice);
  m_noticeHint->setObjectName(QStringLiteral("captainCompletionNoticeHint"));
  noticeColumn->addWidget(m_noticeHint);
  body()->addWidget(m_notice);
  // Sets the first state: m_received still equals the cash due, so the exact chip is selected and
  // the notice says "exact".
  refreshCollection();
}

void CaptainCompletionDialog::setReceived(double amount, const QString& fieldText) {
  {
    // Without the blocker, setText would fire textChanged and the handler would read the amount
    // back from the text, replacing the chip's own value. The inner scope ends the blocking before
    // the refresh.
    const QSignalBlocker quiet(m_field);
    m_field->setText(fieldText);
  }
  m_received = amount;
  refreshCollection();
}

void CaptainCompletionDialog::refreshCollection() {
  // The comparison is exact on purpose of selection: a chip is marked whenever the received amount
  // equals its own, so typing a chip's amount can mark it as well as tapping it.
  for (int i = 0; i < m_chips.size(); ++i) setSelected(m_chips[i], m_chipAmounts[i] == m_received);
  // With 85 due and the 100 chip tapped, the difference is 15: the kind becomes "change" and the
  // title shows +15. With 80 received it is -5 and the kind is "short".
  const double difference = m_received - m_figures.cashDue;
  KivoColor tint = kDialogBlue;
  // Only the change case writes a hint. Clearing it first keeps an earlier hint from staying under
  // an exact or short notice.
  m_noticeHint->clear();
  if (difference > 0) {
    m_noticeKind = QStringLiteral("change");
    tint = kDialogGreen;
    m_noticeTitle->setText(text("Customer change: ", "باقي العميل: ") + signedMoney(QLatin1Char('+'), difference, m_arabic));
    m_noticeHint->setText(text("Will be deposited directly into customer's wallet.",
                               "✨ سيتم إيداع هذا المبلغ تلقائياً في محفظة العميل بالتطبيق كرصيد نقدي يمكنه استخدامه فوراً."));
  } else if (difference == 0) {
    m_noticeKind = QStringLiteral("exact");
    m_noticeTitle->setText(text("Exact amount collected", "استلام المبلغ المطلوب بالضبط"));
  } else {
    m_noticeKind = QStringLiteral("short");
    tint = kDialogOrange;
    // The difference is negative here, so it is negated to show the missing amount as a positive
    // figure. Only the Arabic text names that amount.
    m_noticeTitle->setText(m_arabic ? QStringLiteral("المبلغ المدخل أقل من الأجرة المطلوبة بمقدار ") + money(-difference, true)
                                    : QStringLiteral("Entered amount is less than cash due."));
  }
  // An empty hint is hidden so that it takes no room in the notice.
  m_noticeHint->setVisible(!m_noticeHint->text().isEmpty());
  // Fill and border come from the same tint at different strengths, so choosing the tint above
  // recolours the whole notice.
  setLook(m_notice, {.role = KivoRole::tintedBox, .tint = tint.at(0.12), .side = tint.at(0.45), .shape = KivoShape{.radius = 12}});
  setTint(m_noticeTitle, tint);
  // The notice changes height with its texts, so the fit comes after the texts and the hint's
  // visibility are settled.
  fitContent();
}

QString CaptainCompletionDialog::noticeText() const {
  // The title and the hint are created together, so testing one pointer covers both.
  if (!m_noticeTitle) return {};
  return m_noticeHint->text().isEmpty() ? m_noticeTitle->text() : m_noticeTitle->text() + QLatin1Char('\n') + m_noticeHint->text();
}

QCoro::Task<std::optional<double>> CaptainCompletionDialog::ask(QWidget* context, CompletionFigures figures, bool arabic) {
  QPointer<CaptainCompletionDialog> dialog(new CaptainCompletionDialog(context, figures, arabic));
  auto shown = KivoDialog::present(dialog.data());
  // The handler below writes into this local by reference. It lives in the coroutine's frame,
  // which is kept while the coroutine waits for the result.
  std::optional<double> received;
  // The dialog is deleted after its result; the amount is read when it ends.
  QObject::connect(dialog.data(), &QDialog::accepted, dialog.data(), [&received, dialog] {
    if (dialog) received = dialog->received();
  });
  const int result = co_await std::move(shown);
  // Both conditions count: the result must be Accepted, and the amount must have been stored by
  // the handler, otherwise the caller gets none.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return received;
}

QCoro::Task<std::optional<QString>> askCaptainCancelReason(QWidget* context, bool arabic) {
  // Does the work of the completion dialog's text() for this free function, which has no member
  // holding the language.
  const auto pick = [arabic](const char* english, const char* arabicText) { return QString::fromUtf8(arabic ? arabicText : english); };
  QPointer<KivoDialog> dialog(new KivoDialog(context, KivoDialogOptions{.maxWidth = 460}));
  dialog->setObjectName(QStringLiteral("captainCancelDialog"));
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  dialog->setTitle(pick("Cancel Ride", "إلغاء المشوار"));
  dialog->body()->addWidget(captainLabel(pick("Please select cancellation reason:", "يرجى تحديد سبب الإلغاء بدقة:"), KivoRole::bodyText,
                                         dialog.data()));
  auto* reasons = new QComboBox(dialog.data());
  reasons->setObjectName(QStringLiteral("captainCancelReason"));
  // The list takes no language argument, so the same reasons are offered in both languages, and
  // the chosen entry's text is what the caller receives.
  reasons->addItems(cancelReasons());
  // The first reason is preselected, so confirming without touching the list returns that one.
  reasons->setCurrentIndex(0);
  dialog->body()->addWidget(reasons);
  dialog->addButton(pick("Back", "تراجع"), KivoDialog::Reject, QStringLiteral("captainCancelBack"));
  QPushButton* confirm = dialog->addButton(pick("Confirm Cancel", "تأكيد الإلغاء"), KivoDialog::Accept, QStringLiteral("captainCancelConfirm"));
  setLook(confirm, {.role = KivoRole::filledButton, .tint = KivoColor::fixed(QColor(0xD32F2F)), .ink = KivoColor::fixed(Qt::white)});
  std::optional<QString> chosen;
  // The choice is copied while the dialog is being accepted and the combo box, its child, still
  // exists. Reading the box after the wait could touch a deleted widget. The dialog is also the
  // connection's context, so the handler goes when it does.
  QObject::connect(dialog.data(), &QDialog::accepted, dialog.data(), [&chosen, reasons] { chosen = reasons->currentText(); });
  auto shown = KivoDialog::present(dialog.data());
  const int result = co_await std::move(shown);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return chosen;
}

}  // namespace kivo
