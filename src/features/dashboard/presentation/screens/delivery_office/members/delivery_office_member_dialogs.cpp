/*
 * Asks for a decision about one office member: removal, edited details or a wallet adjustment.
 * Each prompt is a coroutine that builds its dialog, waits in KivoDialog::present() and turns any
 * outcome but an accept into false or no value. Answers that carry data are written to a shared
 * optional while the dialog is being accepted, so nothing reads the dialog after the wait. The
 * wallet dialog keeps its state in m_action, m_preview and m_error: its handlers change these and
 * call refresh(), which redraws the form from them. submit() checks the fields and writes m_result
 * before it accepts.
 */
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_dialogs.h"

#include "core/network/query_params.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/json_read.h"
#include "core/widgets/fitting_scroll_area.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivo::office {

namespace {

// refresh() picks one of these two by the action and uses it for the current half, the balance
// box, the amount after the change and the confirm button, so the whole form changes colour
// together.
const QColor kWalletTopupGreen{0x05, 0x96, 0x69};
const QColor kWalletDeductRed{0xDC, 0x26, 0x26};

// A name of spaces only counts as missing and gives the id instead: name "  " with user id "42"
// reads "#42". A name with any other character is returned as stored, outer spaces included.
QString memberDialogName(const DeliveryOfficeMember& member) {
  return member.name.trimmed().isEmpty() ? QStringLiteral("#") + member.userId : member.name;
}

QLabel* memberFieldLabel(const QString& text, QWidget* parent) {
  QLabel* label = officeLabel(text, KivoRole::strongText, parent, 700);
  label->setAlignment(readingStart(parent));
  return label;
}

QLineEdit* memberField(const QString& name, const QString& text, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  return field;
}

// A chooser of fixed values; the stored value stays unchosen when it is none of them.
QComboBox* memberChoice(const QString& name, const std::vector<std::pair<const char*, const char*>>& items, const QString& stored,
                        QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const auto& [text, value] : items) box->addItem(QString::fromLatin1(text), QString::fromLatin1(value));
  // findData() gives -1 for a value not in the list, and setting -1 clears the choice. This call
  // is needed even then: adding the first item to an empty combo box already selects it, so an
  // unknown stored value would otherwise show as the first item.
  box->setCurrentIndex(box->findData(stored));
  return box;
}

}  // namespace

// The member is taken by value because a coroutine's parameters live in its frame: a reference
// could dangle once the caller moves on during the wait. The context widget is used only before
// the wait, while the dialog is being built.
QCoro::Task<bool> confirmOfficeMemberRemoval(QWidget* context, DeliveryOfficeMember member) {
  const bool arabic = officeArabic(context);
  QPointer<KivoDialog> dialog(new KivoDialog(context));
  dialog->setObjectName(QStringLiteral("officeRemoveMemberDialog"));
  dialog->setCardWidth(340, 460);
  dialog->setTitle(officeText(arabic, "Remove member", "إزالة عضو من المكتب"));
  const QString name = memberDialogName(member);
  QLabel* message = officeLabel(arabic ? QStringLiteral("هل تريد إزالة %1 من مكتب الدليفري؟ لن يظهر ضمن أعضاء المكتب بعد ذلك.").arg(name)
                                       : QStringLiteral("Remove %1 from this delivery office? They will no longer appear in office members.").arg(name),
                                KivoRole::bodyText, dialog);
  message->setObjectName(QStringLiteral("officeRemoveMemberMessage"));
  message->setAlignment(readingStart(context, Qt::AlignTop));
  dialog->body()->addWidget(message);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeRemoveMemberCancel"));
  QPushButton* remove = dialog->addButton(officeText(arabic, "Remove", "إزالة"), KivoDialog::Accept, QStringLiteral("officeRemoveMemberConfirm"));
  remove->setIcon(iconFor(QStringLiteral("person_remove"), 18, QColor(Qt::white)));
  setLook(remove, {.role = KivoRole::filledButton, .tint = KivoColor::fixed(QColor(0xB9, 0x1C, 0x1C)), .ink = KivoColor::fixed(QColor(Qt::white))});
  const int result = co_await KivoDialog::present(dialog);
  // Only the Remove button carries the accept answer, so Cancel and any other way of closing give
  // false.
  co_return result == QDialog::Accepted;
}

// Turns the stored rate into the text the field starts with; the form hands this text back as a
// string, so an untouched field returns exactly what was put in here.
QString officeCommissionPrefill(std::optional<double> rate) { return rate ? formatReal(*rate) : QString(); }

// Builds the form from the member's stored values, then waits. The values are not checked here:
// the numeric fields come back as text, so the caller has to handle an empty or unreadable entry.
QCoro::Task<std::optional<OfficeMemberEdit>> promptOfficeMemberEdit(QWidget* context, DeliveryOfficeMember member) {
  const bool arabic = officeArabic(context);
  QPointer<KivoDialog> dialog(new KivoDialog(context));
  dialog->setObjectName(QStringLiteral("officeEditMemberDialog"));
  dialog->setCardWidth(380, 520);
  dialog->setTitle(officeText(arabic, "Edit member", "تعديل العضو"));
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* form = new QWidget(scroll);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // The choices read in English in both languages.
  column->addWidget(memberFieldLabel(officeText(arabic, "Role", "الدور"), form));
  QComboBox* role = memberChoice(QStringLiteral("officeEditMemberRole"),
                                 {{"Driver", "driver"}, {"Customer service", "customer_service"}, {"Supervisor", "supervisor"}, {"Manager", "manager"}},
                                 member.role, form);
  column->addWidget(role);
  column->addWidget(memberFieldLabel(officeText(arabic, "Status", "الحالة"), form));
  QComboBox* status = memberChoice(QStringLiteral("officeEditMemberStatus"),
                                   {{"Pending", "pending"}, {"Active", "active"}, {"Suspended", "suspended"}}, member.status, form);
  column->addWidget(status);
  // Adds a label and its field below what the column already holds, so the order of the calls is
  // the order on screen. It captures by reference, which works because it is called only while the
  // form is being built, before the coroutine suspends.
  const auto text = [&](const char* name, const char* english, const char* arabicText, const QString& value) {
    column->addWidget(memberFieldLabel(officeText(arabic, english, arabicText), form));
    QLineEdit* field = memberField(QString::fromLatin1(name), value, form);
    column->addWidget(field);
    return field;
  };
  QLineEdit* shiftStart = text("officeEditMemberShiftStart", "Shift start", "بداية الشيفت", member.shiftStart);
  QLineEdit* shiftEnd = text("officeEditMemberShiftEnd", "Shift end", "نهاية الشيفت", member.shiftEnd);
  QLineEdit* commission = text("officeEditMemberCommission", "Commission rate", "نسبة الخصم", officeCommissionPrefill(member.commissionRate));
  // An input hint only suggests a keyboard to the platform; it does not stop other characters from
  // being typed or pasted. The same holds for the active order limit below.
  commission->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // A member without a limit gets an empty field, which keeps "no limit stored" apart from a
  // stored 0, shown as "0".
  QLineEdit* maxActive = text("officeEditMemberMaxActive", "Max active orders", "الحد الأقصى للأوردرات النشطة",
                              member.maxActiveOrders ? QString::number(*member.maxActiveOrders) : QString());
  maxActive->setInputMethodHints(Qt::ImhDigitsOnly);
  QLineEdit* notes = text("officeEditMemberNotes", "Notes", "ملاحظات", member.notes);
  column->addStretch(1);
  // Handed over only after the layout is set and filled: Qt's scroll area needs the layout in
  // place first, and the size hint read next must count every field.
  scroll->setWidget(form);
  // The form asks for its full height up to 560 and scrolls beyond that: a hint of 480 gives a
  // minimum of 480, a hint of 700 gives 560.
  scroll->setMinimumHeight(std::min(form->sizeHint().height(), 560));
  dialog->body()->addWidget(scroll, 1);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeEditMemberCancel"));
  QPushButton* save = dialog->addButton(officeText(arabic, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("officeEditMemberSave"));
  setRole(save, KivoRole::filledButton);
  // Shared by the Save handler and the waiting coroutine, so the answer outlives the dialog's
  // widgets. It starts empty and is filled only by Save.
  auto edit = std::make_shared<std::optional<OfficeMemberEdit>>();
  const QString storedRole = member.role;
  const QString storedStatus = member.status;
  // The handler copies what it needs: the field pointers, the stored role and status, and a share
  // of the answer. With the dialog as the connection's context, the connection ends with the
  // dialog and cannot run on deleted fields.
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    OfficeMemberEdit answer;
    // Index -1 means the stored role is not in the list and the user chose nothing, so it goes
    // back unchanged. A stored "owner" shows no choice and is returned as "owner", where the empty
    // combo data would have erased it. The status follows the same rule.
    answer.role = role->currentIndex() >= 0 ? role->currentData().toString() : storedRole;
    answer.status = status->currentIndex() >= 0 ? status->currentData().toString() : storedStatus;
    answer.shiftStart = shiftStart->text();
    answer.shiftEnd = shiftEnd->text();
    answer.commissionRate = commission->text();
    answer.maxActiveOrders = maxActive->text();
    answer.notes = notes->text();
    *edit = std::move(answer);
    // Accepting comes after the answer is stored, since it ends the wait that reads the answer.
    dialog->accept();
  });
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *edit;
}

// ---- The wallet adjustment ------------------------------------------------------------------------

std::optional<double> readOfficeWalletAmount(const QString& text) {
  QString normal = text.trimmed();
  normal.replace(QLatin1Char(','), QLatin1Char('.'));
  if (normal.isEmpty()) return std::nullopt;
  return json::parseDecimalNumber(normal);
}

QString officeWalletSuccessText(const OfficeWalletAdjustment& adjustment, bool arabic) {
  const QString amount = officeMoney(adjustment.amount);
  // Only the exact text "deduct" counts as a deduction and any other action reads as a top up, the
  // same split refresh() makes.
  if (adjustment.action == QLatin1String("deduct")) {
    return arabic ? QStringLiteral("تم خصم %1 من محفظة العضو بنجاح.").arg(amount) : QStringLiteral("Deducted %1 from member wallet.").arg(amount);
  }
  return arabic ? QStringLiteral("تم شحن رصيد المحفظة بمبلغ %1 بنجاح.").arg(amount) : QStringLiteral("Wallet topped up with %1.").arg(amount);
}

// Builds every widget once, leaving the texts that depend on the action empty, and lets refresh()
// fill them. refresh() uses nearly all of these widgets, so it may be called only once they exist,
// at the end of the constructor.
OfficeWalletAdjustmentDialog::OfficeWalletAdjustmentDialog(QWidget* context, DeliveryOfficeMember member)
    : KivoDialog(context, KivoDialogOptions{.scrollsBelowHeldTop = true}), m_member(std::move(member)), m_arabic(officeArabic(context)) {
  setObjectName(QStringLiteral("officeWalletDialog"));
  // One width for both actions, and a top that stays where the user switched them: the taller
  // deduction form scrolls where the window leaves it too little room below.
  setCardWidth(440, 440);
  // The whole form shows while the window has room; beyond that it scrolls.
  auto* scroll = new FittingScrollArea(this);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  m_title = officeLabel(QString(), KivoRole::strongText, content, 800, 18);
  m_title->setObjectName(QStringLiteral("officeWalletTitle"));
  m_title->setAlignment(readingStart(context));
  column->addWidget(m_title);
  QLabel* name = officeLabel(memberDialogName(m_member), KivoRole::mutedText, content, std::nullopt, std::nullopt, true);
  name->setObjectName(QStringLiteral("officeWalletMemberName"));
  name->setAlignment(readingStart(context));
  column->addWidget(name);

  auto* halves = new QHBoxLayout;
  halves->setSpacing(6);
  m_topupHalf = officeButton(officeText(m_arabic, "Top Up (+)", "شحن رصيد (+)"), QStringLiteral("add_circle"), KivoRole::outlinedButton,
                             std::nullopt, QStringLiteral("officeWalletTopupHalf"), content);
  m_deductHalf = officeButton(officeText(m_arabic, "Deduct (-)", "خصم من الرصيد (-)"), QStringLiteral("remove_circle"),
                              KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeWalletDeductHalf"), content);
  halves->addWidget(m_topupHalf, 1);
  halves->addWidget(m_deductHalf, 1);
  column->addLayout(halves);
  // The halves only pass on their action; setAction() does the rest, so a call from code and a
  // press behave the same.
  connect(m_topupHalf, &QPushButton::clicked, this, [this] { setAction(QStringLiteral("topup")); });
  connect(m_deductHalf, &QPushButton::clicked, this, [this] { setAction(QStringLiteral("deduct")); });

  m_balanceBox = new QFrame(content);
  m_balanceBox->setObjectName(QStringLiteral("officeWalletBalanceBox"));
  auto* box = new QVBoxLayout(m_balanceBox);
  box->setContentsMargins(12, 10, 12, 10);
  box->setSpacing(6);
  auto* current = new QHBoxLayout;
  current->addWidget(officeLabel(officeText(m_arabic, "Current balance:", "الرصيد الحالي:"), KivoRole::bodyText, m_balanceBox, 600), 1);
  // A member without a balance counts as 0 here, and refresh() uses the same fallback for the
  // balance after the change, so the two lines agree.
  QLabel* balance = officeLabel(latinRun(officeMoney(m_member.walletBalance.value_or(0.0))), KivoRole::strongText, m_balanceBox, 800);
  balance->setObjectName(QStringLiteral("officeWalletBalance"));
  current->addWidget(balance);
  box->addLayout(current);
  m_afterLine = new QWidget(m_balanceBox);
  auto* after = new QVBoxLayout(m_afterLine);
  after->setContentsMargins(0, 0, 0, 0);
  after->setSpacing(6);
  auto* divider = new QFrame(m_afterLine);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  after->addWidget(divider);
  auto* afterRow = new QHBoxLayout;
  m_balanceAfter = officeLabel(QString(), KivoRole::bodyText, m_afterLine, 600);
  m_balanceAfter->setObjectName(QStringLiteral("officeWalletAfterLabel"));
  // On one line whatever the amount beside it: a wider figure would wrap it and grow the dialog.
  m_balanceAfter->setWordWrap(false);
  afterRow->addWidget(m_balanceAfter, 1);
  auto* afterAmount = officeLabel(QString(), KivoRole::tintedText, m_afterLine, 800);
  // This label has no field of its own: refresh() and previewText() look it up by this object
  // name, so the name must stay the same in all three places.
  afterAmount->setObjectName(QStringLiteral("officeWalletAfterAmount"));
  afterRow->addWidget(afterAmount);
  after->addLayout(afterRow);
  // The line's room is kept from the start, so typing an amount neither grows the dialog nor moves
  // its confirm button from under the pointer.
  QSizePolicy keepRoom = m_afterLine->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  m_afterLine->setSizePolicy(keepRoom);
  box->addWidget(m_afterLine);
  column->addWidget(m_balanceBox);

  m_amountLabel = officeLabel(QString(), KivoRole::strongText, content, 700);
  m_amountLabel->setAlignment(readingStart(context));
  column->addWidget(m_amountLabel);
  m_amount = memberField(QStringLiteral("officeWalletAmount"), QString(), content);
  m_amount->setPlaceholderText(officeText(m_arabic, "e.g. 50", "مثال: 50"));
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(m_amount);
  // textChanged also fires when code sets the text, not only for typing, so the preview follows
  // the field either way.
  connect(m_amount, &QLineEdit::textChanged, this, [this] { onAmountChanged(); });
  m_noteLabel = officeLabel(QString(), KivoRole::strongText, content, 700);
  m_noteLabel->setAlignment(readingStart(context));
  column->addWidget(m_noteLabel);
  m_note = memberField(QStringLiteral("officeWalletNote"), QString(), content);
  column->addWidget(m_note);
  m_chips = new QWidget(content);
  m_chips->setObjectName(QStringLiteral("officeWalletChips"));
  auto* flow = new KivoFlowLayout(m_chips, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_chips);
  m_errorLabel = officeLabel(QString(), KivoRole::errorText, content);
  m_errorLabel->setObjectName(QStringLiteral("officeWalletError"));
  m_errorLabel->setAlignment(readingStart(context));
  column->addWidget(m_errorLabel);
  column->addStretch(1);
  scroll->setWidget(content);
  body()->addWidget(scroll, 1);

  addButton(officeText(m_arabic, "Cancel", "إلغاء"), Reject, QStringLiteral("officeWalletCancel"));
  // A neutral button with its own handler rather than an accepting one: submit() must be able to
  // refuse the input and leave the dialog open with an error.
  m_confirm = addButton(QString(), Neutral, QStringLiteral("officeWalletConfirm"));
  connect(m_confirm, &QPushButton::clicked, this, &OfficeWalletAdjustmentDialog::submit);
  // The first drawing has to be asked for directly, because setAction("topup") would return at
  // once with the action already "topup". m_chipsAction is still empty at this point, so this call
  // also makes the first suggestions.
  refresh();
  m_amount->setFocus();
}

QString OfficeWalletAdjustmentDialog::previewText() const {
  // isHidden() tells whether the line itself was hidden, while isVisible() would also be false as
  // long as the dialog is not on screen. The preview can therefore be read before the dialog is
  // shown.
  if (m_afterLine->isHidden()) return QString();
  auto* amount = m_afterLine->findChild<QLabel*>(QStringLiteral("officeWalletAfterAmount"));
  // Removes the invisible left-to-right isolate mark (U+2066) and its closing mark (U+2069), so
  // the caller gets the plain amount.
  return amount->text().remove(QChar(0x2066)).remove(QChar(0x2069));
}

QString OfficeWalletAdjustmentDialog::errorText() const { return m_error; }

// The typed amount and note stay when the action changes, and only the error goes, as it may
// concern the other action's rule. With a balance of 100 and 30 typed, a switch from top up to
// deduction turns the preview from 130 to 70.
void OfficeWalletAdjustmentDialog::setAction(const QString& action) {
  if (action == m_action) return;
  m_action = action;
  m_error.clear();
  refresh();
}

void OfficeWalletAdjustmentDialog::onAmountChanged() {
  // Text that is no number counts as 0, which hides the preview line.
  const double amount = readOfficeWalletAmount(m_amount->text()).value_or(0.0);
  // Edits that leave the amount the same within 0.001 redraw nothing and keep a shown error: "50"
  // changed to "50.0" stops here, "5" changed to "50" goes on. The tolerance affects the preview
  // only, since submit() reads the field again.
  if (std::abs(amount - m_preview) <= 0.001) return;
  m_preview = amount;
  m_error.clear();
  refresh();
}

// Checks the amount first and the note second, so one error shows at a time. A refusal sets
// m_error, redraws and leaves m_result untouched.
void OfficeWalletAdjustmentDialog::submit() {
  const std::optional<double> amount = readOfficeWalletAmount(m_amount->text());
  if (!amount || *amount <= 0) {
    m_error = officeText(m_arabic, "Please enter a valid amount greater than 0.", "يرجى إدخال مبلغ صحيح أكبر من صفر.");
    refresh();
    return;
  }
  const QString note = m_note->text().trimmed();
  // The trimmed note decides, so a reason of spaces only is refused for a deduction. A top up
  // passes with an empty note.
  if (m_action == QLatin1String("deduct") && note.isEmpty()) {
    m_error = officeText(m_arabic, "Please enter the reason for deduction.", "يرجى كتابة سبب الخصم (مطلوب عند الخصم).");
    refresh();
    return;
  }
  // Stored before accept(), because the accepted signal's handler in
  // promptOfficeWalletAdjustment() reads it from there.
  m_result = OfficeWalletAdjustment{m_action, *amount, note};
  accept();
}

// Redraws everything that depends on the action, the amount or the error. It sets each of these
// parts on every call instead of tracking what changed, so a handler needs only to update the
// fields first and then call it.
void OfficeWalletAdjustmentDialog::refresh() {
  const bool topup = m_action != QLatin1String("deduct");
  const KivoColor colour = KivoColor::fixed(topup ? kWalletTopupGreen : kWalletDeductRed);
  m_title->setText(topup ? officeText(m_arabic, "Top Up Wallet", "شحن رصيد المحفظة") : officeText(m_arabic, "Deduct from Wallet", "خصم من رصيد المحفظة"));
  // The current half raised in the action colour, the other flat.
  for (QPushButton* half : {m_topupHalf, m_deductHalf}) {
    // True for the half that matches the action. For a deduction topup is false: the deduct half
    // gives false == false, so it is current, and the top up half gives true == false, so it is
    // not.
    const bool current = (half == m_topupHalf) == topup;
    if (current) {
      setLook(half, {.role = KivoRole::outlinedButton, .tint = colour, .ink = colour, .side = colour.at(0.45),
                     .shape = KivoShape{.radius = 12, .padding = QMargins(10, 8, 10, 8), .weight = 800}});
    } else {
      // A border of no colour: both halves stand as high as each other whichever is current.
      setLook(half, {.role = KivoRole::tonalButton, .tint = KivoColor::fixed(kOfficeSlate), .ink = KivoColor::strongText(),
                     .side = KivoColor::fixed(QColor(Qt::transparent)),
                     .shape = KivoShape{.radius = 12, .padding = QMargins(10, 8, 10, 8), .weight = 600}});
    }
  }
  setLook(m_balanceBox, {.role = KivoRole::tintedBox, .tint = colour.at(0.08), .side = colour.at(0.25), .shape = KivoShape{.radius = 14}});
  const double balance = m_member.walletBalance.value_or(0.0);
  // Zero and negative amounts show no preview. The texts below are still set while the line is
  // hidden, so they are right when it appears.
  m_afterLine->setVisible(m_preview > 0);
  m_balanceAfter->setText(topup ? officeText(m_arabic, "Balance after top up:", "الرصيد بعد الشحن:")
                                : officeText(m_arabic, "Balance after deduction:", "الرصيد بعد الخصم:"));
  auto* afterAmount = m_afterLine->findChild<QLabel*>(QStringLiteral("officeWalletAfterAmount"));
  // The result is not held at 0: a balance of 30 with a deduction of 50 gives -20 here.
  afterAmount->setText(latinRun(officeMoney(topup ? balance + m_preview : balance - m_preview)));
  setRole(afterAmount, KivoRole::tintedText, colour, KivoShape{.weight = 800});
  m_amountLabel->setText(topup ? officeText(m_arabic, "Amount to add (EGP) *", "المبلغ المراد إضافته (ج.م) *")
                               : officeText(m_arabic, "Amount to deduct (EGP) *", "المبلغ المراد خصمه (ج.م) *"));
  m_noteLabel->setText(topup ? officeText(m_arabic, "Top up notes (optional)", "ملاحظات الشحن (اختياري)")
                             : officeText(m_arabic, "Reason for deduction (Required) *", "سبب الخصم (مطلوب) *"));
  m_note->setPlaceholderText(topup ? officeText(m_arabic, "Reason or reference", "سبب الشحن أو رقم إيصال")
                                   : officeText(m_arabic, "Enter deduction reason", "اكتب سبب الخصم بالتفصيل أو اختر من المقترحات"));
  // The suggestions read in Arabic in both languages; made again only for another action, so an
  // amount typed leaves them (and the room they take) as they are.
  if (m_chipsAction != m_action) refreshChips(topup);
  m_errorLabel->setText(m_error);
  m_errorLabel->setVisible(!m_error.isEmpty());
  m_confirm->setText(topup ? officeText(m_arabic, "Confirm Top Up", "تأكيد الشحن") : officeText(m_arabic, "Confirm Deduction", "تأكيد الخصم"));
  // White on the red; on the green white reads 3.8 : 1 only, so a dark label there, its icon alike.
  const QColor onAction = labelOnFill(colour.resolve(themeFor(this)));
  m_confirm->setIcon(iconFor(topup ? QStringLiteral("add_circle_outline") : QStringLiteral("remove_circle_outline"), 18, onAction));
  setLook(m_confirm, {.role = KivoRole::filledButton, .tint = colour});
  // Called last, once the texts, the suggestions and the error label have their final state, since
  // these decide how much room the content needs.
  fitContent();
}

// Replaces the suggestions with those of the current action. It deletes the chips at once, so it
// must not run from a chip's own click: that click calls refresh(), which skips this function
// because m_chipsAction already equals m_action.
void OfficeWalletAdjustmentDialog::refreshChips(bool topup) {
  m_chipsAction = m_action;
  // findChildren() returns a separate list, so deleting while looping over it is fine. Deleting at
  // once rather than later keeps the old chips out of the layout when refresh() fits the content
  // afterwards.
  for (QPushButton* chip : m_chips->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) delete chip;
  static const char* const deductChips[] = {"تأخير في التوصيل", "تلف أو كسر بالطلب", "مخالفة تعليمات العمل", "تسوية نقدية / عجز عهدة",
                                            "شكوى من العميل"};
  static const char* const topupChips[] = {"شحن نقدي", "مكافأة تميز", "تسوية رصيد", "إيداع بنكي / محفظة"};
  // The parameter is a reference to the array itself, which keeps its length for the loop; the two
  // lists differ in length and so in type, hence the generic lambda.
  const auto addChips = [this](auto& texts) {
    for (const char* text : texts) {
      auto* chip = new QPushButton(QString::fromUtf8(text), m_chips);
      chip->setObjectName(QStringLiteral("officeWalletChip"));
      // Push buttons inside a QDialog are auto-default, so Enter could press a suggestion and
      // overwrite the note.
      chip->setAutoDefault(false);
      setRole(chip, KivoRole::chip);
      const QString value = QString::fromUtf8(text);
      connect(chip, &QPushButton::clicked, this, [this, value] {
        // Replaces whatever the note held rather than adding to it. The error is cleared too, as a
        // missing reason may have been what it reported.
        m_note->setText(value);
        m_error.clear();
        refresh();
      });
      m_chips->layout()->addWidget(chip);
      // Qt does not show a child at once when it is added to a parent already on screen, which is
      // the case when the action changes in an open dialog.
      chip->show();
    }
  };
  if (topup) {
    addChips(topupChips);
  } else {
    addChips(deductChips);
  }
}

QCoro::Task<std::optional<OfficeWalletAdjustment>> promptOfficeWalletAdjustment(QWidget* context, DeliveryOfficeMember member) {
  QPointer<OfficeWalletAdjustmentDialog> dialog(new OfficeWalletAdjustmentDialog(context, std::move(member)));
  // Carries the adjustment out of the dialog, so the coroutine does not need the dialog to exist
  // once the wait is over.
  auto result = std::make_shared<std::optional<OfficeWalletAdjustment>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, result] {
    // result() here is the dialog's own accessor for the adjustment; it hides QDialog::result(),
    // which returns the integer code.
    if (dialog) *result = dialog->result();
  });
  const int answer = co_await KivoDialog::present(dialog);
  if (answer != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

}  // namespace kivo::office
