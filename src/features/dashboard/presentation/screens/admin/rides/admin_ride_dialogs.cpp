// The questions of the rides console's actions: a reason for cancelling a ride or rejecting or
// suspending a captain, the captain to assign, a captain's phone and vehicle. Each keeps what was
// typed when its confirm button is pressed and answers none otherwise.

#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"

#include "core/theme/kivo_role.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kivo::admin {

namespace {

// The confirm button of a question, red when it destroys.
QPushButton* rideDialogConfirm(KivoDialog* dialog, const QString& label, bool destructive, const QString& name) {
  // The Accept kind makes a press finish the dialog as accepted, which is what the accepted
  // handler and the awaited result in promptRideReason rely on. A question that must check its
  // field first cannot use this helper and builds its button as Neutral instead.
  QPushButton* confirm = dialog->addButton(label, KivoDialog::Accept, name);
  // Without `destructive` the button keeps the look that addButton gave it. The caller may set the
  // role again afterwards, so a tint of the prompt wins over this red.
  if (destructive) setRole(confirm, KivoRole::filledButton, KivoColor::error());
  return confirm;
}

// A labelled one-line field of a form.
QLineEdit* rideDialogField(QVBoxLayout* body, QWidget* parent, const QString& label, const QString& value, const QString& name,
                           const QString& hint = QString()) {
  // The caption is a separate label placed above the field, so the order of the calls to this
  // helper is the order of the form from top to bottom.
  body->addWidget(ridesLabel(label, KivoRole::strongText, parent, 700, 12));
  auto* field = new QLineEdit(value, parent);
  field->setObjectName(name);
  // The hint is only a placeholder: a field left untouched still reads as an empty string, not as
  // the hint.
  field->setPlaceholderText(hint);
  body->addWidget(field);
  return field;
}

}  // namespace

// The prompt is taken by value, so its strings live in the coroutine's frame and stay valid while
// the question is open. The answer has three shapes: none when refused, an empty string when
// confirmed without text (possible only without `requiredNote`), and otherwise the text exactly as
// typed.
QCoro::Task<std::optional<QString>> promptRideReason(QWidget* context, RideReasonPrompt prompt) {
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(prompt.name);
  dialog->setTitle(prompt.title);
  // The fallback red applies to the icon even when `destructive` is false; a question that is not
  // a warning has to bring its own tint to get another icon colour.
  const KivoColor tint = prompt.tint.value_or(KivoColor::error());
  if (!prompt.icon.isEmpty()) {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new KivoIconLabel(prompt.icon, 22, tint, dialog));
    heading->addWidget(ridesLabel(prompt.title, KivoRole::strongText, dialog, 800, 16), 1);
    // The heading row repeats the title beside the icon, so the dialog's own title label would
    // show it a second time. It is hidden rather than emptied, and the title set above stays in
    // place.
    dialog->titleLabel()->hide();
    dialog->body()->addLayout(heading);
  }
  QLabel* message = ridesLabel(prompt.message, KivoRole::bodyText, dialog);
  message->setObjectName(QStringLiteral("adminRideDialogMessage"));
  dialog->body()->addWidget(message);
  dialog->body()->addWidget(ridesLabel(prompt.fieldLabel, KivoRole::strongText, dialog, 700, 12));
  auto* field = new QPlainTextEdit(dialog);
  field->setObjectName(QStringLiteral("adminRideDialogReason"));
  field->setPlaceholderText(prompt.fieldHint);
  // A multi-line editor normally inserts a tab character on Tab. Here the key moves on to the
  // buttons, so the question can be answered from the keyboard and no tabs end up in the reason.
  field->setTabChangesFocus(true);
  // The height follows the font: with a line spacing of 16 and the default 2 lines it is 16 * 2 +
  // 18 = 50 pixels. The max() keeps room for one line when `lines` is zero or negative. Longer
  // text scrolls inside the field.
  field->setFixedHeight(field->fontMetrics().lineSpacing() * std::max(1, prompt.lines) + 18);
  dialog->body()->addWidget(field);
  dialog->addButton(prompt.cancelLabel, KivoDialog::Reject, QStringLiteral("adminRideDialogCancel"));
  // The accepted handler writes this string and the coroutine reads it after the await. Sharing
  // the ownership lets each side hold it on its own, and the answer does not need the text field
  // to exist once the dialog has closed.
  auto typed = std::make_shared<QString>();
  if (prompt.requiredNote) {
    // The confirm button accepts only with a reason.
    QPushButton* confirm = dialog->addButton(prompt.confirmLabel, KivoDialog::Neutral, QStringLiteral("adminRideDialogConfirm"));
    // In this branch the button takes the tint, or the fallback red, without looking at
    // `destructive`.
    setRole(confirm, KivoRole::filledButton, tint);
    QPointer<KivoDialog> guard(dialog);
    // The click handler copies the note and the pointer, so it refers to nothing in the
    // coroutine's frame. The time source itself is not copied and has to outlive the dialog.
    const QString note = *prompt.requiredNote;
    TimeSource* time = prompt.time;
    QObject::connect(confirm, &QPushButton::clicked, dialog, [guard, field, note, time] {
      if (!guard) return;
      // Trimming serves the test alone: three spaces count as blank and keep the question open,
      // while " late " passes and is returned with its spaces. A caller that stores the reason
      // trims it itself if it needs to.
      if (field->toPlainText().trimmed().isEmpty()) {
        showKivoSnackBar(guard, note, std::nullopt, {}, std::chrono::seconds(4), KivoSnackBarTone::warning,
                         time ? *time : TimeSource::system());
        return;
      }
      // This emits accepted, so the handler connected below stores the text in the same way for
      // both kinds of confirm button.
      guard->accept();
    });
  } else {
    // Without a required note an empty field is a valid answer and comes back as an empty string,
    // not as none.
    QPushButton* confirm = rideDialogConfirm(dialog, prompt.confirmLabel, prompt.destructive, QStringLiteral("adminRideDialogConfirm"));
    if (prompt.tint) setRole(confirm, KivoRole::filledButton, *prompt.tint);
  }
  // The text is read at the moment of acceptance, while the field still exists. Rejecting does not
  // emit this signal, so `typed` then stays empty.
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, field] { *typed = field->toPlainText(); });
  field->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // The decision rests on the dialog's result and not on `typed`, which is empty both after a
  // refusal and after a confirmation without a reason.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

QCoro::Task<std::optional<std::int64_t>> promptAssignCaptain(QWidget* context, QString rideCode, QList<RideCaptainItem> captains) {
  // With nobody to choose from no dialog opens at all. The caller gets the same none as for a
  // cancelled question, so it has to tell the user about an empty list itself.
  if (captains.isEmpty()) co_return std::nullopt;
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminAssignCaptainDialog"));
  dialog->setTitle(QStringLiteral("تعيين كابتن للمشوار ") + rideCode);
  dialog->body()->addWidget(ridesLabel(QStringLiteral("اختر الكابتن"), KivoRole::strongText, dialog, 700, 12));
  auto* choice = new QComboBox(dialog);
  choice->setObjectName(QStringLiteral("adminAssignCaptainChoice"));
  // The width of the box follows the minimum length of 12 characters set below instead of the
  // longest entry, so a long captain text does not push the dialog wider.
  choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  choice->setMinimumContentsLength(12);
  // The id travels as the entry's data, so the answer depends neither on the shown text nor on the
  // position. Two captains whose texts are equal still give different ids.
  for (const RideCaptainItem& captain : captains) choice->addItem(assignCaptainEntryText(captain), QVariant::fromValue<qint64>(captain.id));
  choice->setCurrentIndex(0);
  dialog->body()->addWidget(choice);
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("adminAssignCaptainCancel"));
  dialog->addButton(QStringLiteral("إسناد الآن"), KivoDialog::Accept, QStringLiteral("adminAssignCaptainConfirm"));
  // This starts as none and is filled only on acceptance with a current entry, so the final
  // co_return can hand it on unchanged.
  auto chosen = std::make_shared<std::optional<std::int64_t>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [chosen, choice] {
    // A combo box reports index -1 when it has no current entry, and the answer then stays none
    // even though the dialog was accepted. Picking the second entry of a captain with id 42 gives
    // index 1 and stores 42.
    if (choice->currentIndex() >= 0) *chosen = choice->currentData().toLongLong();
  });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

QCoro::Task<std::optional<QString>> promptCaptainPhone(QWidget* context, bool arabic, QString phone) {
  KivoDialogOptions options;
  options.maxWidth = 440;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminCaptainPhoneDialog"));
  dialog->setTitle(arabic ? QStringLiteral("إضافة / تعديل رقم هاتف الكابتن") : QStringLiteral("Edit Phone Number"));
  dialog->body()->addWidget(ridesLabel(arabic ? QStringLiteral("أدخل رقم هاتف الكابتن للتواصل وتحديث حسابه:")
                                              : QStringLiteral("Enter captain phone number:"),
                                       KivoRole::bodyText, dialog));
  QLineEdit* field = rideDialogField(dialog->body(), dialog, arabic ? QStringLiteral("رقم الهاتف") : QStringLiteral("Phone Number"), phone,
                                     QStringLiteral("adminCaptainPhoneField"), QStringLiteral("01xxxxxxxxx"));
  // The hint only asks an on-screen keyboard for dialling keys. There is no validator on the
  // field, so the returned text can hold anything that was typed or pasted, and checking it is up
  // to the caller.
  field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // A phone number reads from left to right in Arabic too. The fixed direction also keeps the
  // leading icon on the left, in front of the first digit.
  field->setLayoutDirection(Qt::LeftToRight);
  field->addAction(iconFor(QStringLiteral("phone"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  dialog->addButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject, QStringLiteral("adminCaptainPhoneCancel"));
  dialog->addButton(arabic ? QStringLiteral("حفظ الرقم") : QStringLiteral("Save"), KivoDialog::Accept, QStringLiteral("adminCaptainPhoneSave"));
  auto typed = std::make_shared<QString>();
  // An emptied field is returned as an empty string, which a caller can tell from none, the answer
  // of a cancelled dialog.
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, field] { *typed = field->text(); });
  field->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

QCoro::Task<std::optional<CaptainVehicleForm>> promptCaptainVehicle(QWidget* context, RideCaptainItem captain) {
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminCaptainVehicleDialog"));
  // The texts of this dialog are Arabic in every language, so the direction is set here instead of
  // being taken from the page. Child widgets without a direction of their own inherit it.
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setTitle(QStringLiteral("تعديل مركبة الكابتن #") + QString::number(captain.id));
  QVBoxLayout* body = dialog->body();
  // A value the captain does not have shows as an empty field and comes back as an empty string.
  // The form therefore cannot tell a missing value from one that was cleared, and this holds for
  // the five fields below as well.
  QLineEdit* name = rideDialogField(body, dialog, QStringLiteral("موديل / اسم المركبة"), captain.vehicleName.value_or(QString()),
                                    QStringLiteral("adminCaptainVehicleName"));
  QLineEdit* year = rideDialogField(body, dialog, QStringLiteral("سنة الصنع"), captain.vehicleModelYear.value_or(QString()),
                                    QStringLiteral("adminCaptainVehicleYear"));
  QLineEdit* color = rideDialogField(body, dialog, QStringLiteral("اللون"), captain.vehicleColor.value_or(QString()),
                                     QStringLiteral("adminCaptainVehicleColor"));
  QLineEdit* plate = rideDialogField(body, dialog, QStringLiteral("رقم اللوحة"), captain.plateNumber.value_or(QString()),
                                     QStringLiteral("adminCaptainVehiclePlate"));
  QLineEdit* governorate = rideDialogField(body, dialog, QStringLiteral("المحافظة"), captain.governorate.value_or(QString()),
                                           QStringLiteral("adminCaptainVehicleGovernorate"));
  QLineEdit* city = rideDialogField(body, dialog, QStringLiteral("المدينة"), captain.city.value_or(QString()),
                                    QStringLiteral("adminCaptainVehicleCity"));
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("adminCaptainVehicleCancel"));
  dialog->addButton(QStringLiteral("حفظ التعديل"), KivoDialog::Accept, QStringLiteral("adminCaptainVehicleSave"));
  auto typed = std::make_shared<CaptainVehicleForm>();
  // The form is filled by position, so the order must match the members of CaptainVehicleForm:
  // name, year, colour, plate, governorate, city. They are strings without exception, so a swapped
  // pair would compile and silently store a plate as a colour.
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, name, year, color, plate, governorate, city] {
    *typed = CaptainVehicleForm{name->text(), year->text(), color->text(), plate->text(), governorate->text(), city->text()};
  });
  name->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

QCoro::Task<std::optional<InvoicePaymentForm>> promptInvoicePayment(QWidget* context, bool arabic, QString code, double amount) {
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminInvoicePaymentDialog"));
  const KivoColor green = KivoColor::fixed(QColor(0x16A34A));
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("payments"), 22, green, dialog));
  heading->addWidget(ridesLabel(bilingualText(arabic, "Manual Settle", "سداد مباشر / يدوي"), KivoRole::strongText, dialog, 800, 16), 1);
  dialog->body()->addLayout(heading);
  // The amount is only shown, with two decimals. It cannot be edited here and is not part of the
  // answer, so the caller goes on with the figure it passed in.
  const QString money = formatFixedDecimals(amount, 2);
  QLabel* message = ridesLabel(arabic ? QStringLiteral("تسجيل سداد الفاتورة ") + code + QStringLiteral(" بقيمة ") + money + QStringLiteral(" ج.م:")
                                      : QStringLiteral("Record payment for invoice ") + code + QStringLiteral(" (") + money + QStringLiteral(" EGP):"),
                               KivoRole::bodyText, dialog);
  message->setObjectName(QStringLiteral("adminRideDialogMessage"));
  dialog->body()->addWidget(message);
  dialog->body()->addWidget(ridesLabel(bilingualText(arabic, "Payment Method", "طريقة السداد"), KivoRole::strongText, dialog, 700, 12));
  auto* method = new QComboBox(dialog);
  method->setObjectName(QStringLiteral("adminInvoicePaymentMethod"));
  // `value` is the key handed back to the caller and is the same in both languages; the other two
  // columns are only shown. A new method needs a key that the receiver of the form knows.
  const struct {
    const char* value;
    const char* english;
    const char* arabicText;
  } methods[] = {{"cash", "Cash in person", "نقداً باليد في المقر"},
                 {"instapay", "Direct InstaPay", "تحويل انستا باي مباشر"},
                 {"wallet", "Mobile Wallet", "تحويل محفظة إلكترونية"}};
  for (const auto& entry : methods) method->addItem(bilingualText(arabic, entry.english, entry.arabicText), QString::fromLatin1(entry.value));
  method->setCurrentIndex(0);
  dialog->body()->addWidget(method);
  QLineEdit* notes = rideDialogField(dialog->body(), dialog, bilingualText(arabic, "Notes (optional)", "ملاحظات السداد (اختياري)"), QString(),
                                     QStringLiteral("adminInvoicePaymentNotes"));
  dialog->addButton(bilingualText(arabic, "Cancel", "تراجع"), KivoDialog::Reject, QStringLiteral("adminRideDialogCancel"));
  QPushButton* confirm = dialog->addButton(bilingualText(arabic, "Confirm Paid ✓", "تأكيد السداد ✓"), KivoDialog::Accept,
                                           QStringLiteral("adminRideDialogConfirm"));
  setRole(confirm, KivoRole::filledButton, green);
  auto typed = std::make_shared<InvoicePaymentForm>();
  // The method comes from the entry's data, so choosing "Mobile Wallet" or its Arabic text gives
  // "wallet" either way. The notes may be empty, since the field is optional.
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, method, notes] {
    *typed = InvoicePaymentForm{method->currentData().toString(), notes->text()};
  });
  method->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

QCoro::Task<std::optional<QString>> promptApprovePayout(QWidget* context, bool arabic, RidePayoutRow payout) {
  KivoDialogOptions options;
  options.maxWidth = 500;
  options.maxHeight = 720;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminApprovePayoutDialog"));
  const KivoColor green = KivoColor::fixed(QColor(0x16B364));
  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  auto* mark = new QFrame(dialog);
  mark->setFixedSize(36, 36);
  // A radius of 18 is half of the 36 pixel side, which turns the square into a circle. Both have
  // to change together.
  setRole(mark, KivoRole::tintedBox, green.at(0.15), KivoShape{.radius = 18});
  auto* markLayout = new QVBoxLayout(mark);
  markLayout->setContentsMargins(0, 0, 0, 0);
  markLayout->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 22, green, mark), 0, Qt::AlignCenter);
  heading->addWidget(mark);
  heading->addWidget(ridesLabel(bilingualText(arabic, "Confirm Payout Transfer", "تأكيد تحويل وصرف الأرباح"), KivoRole::strongText, dialog, 800, 16), 1);
  dialog->body()->addLayout(heading);

  auto* summary = new QFrame(dialog);
  summary->setObjectName(QStringLiteral("adminApprovePayoutSummary"));
  setLook(summary, {.role = KivoRole::tintedBox, .tint = green.at(0.06), .side = green.at(0.30), .shape = KivoShape{.radius = 12}});
  auto* column = new QVBoxLayout(summary);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  auto* amountRow = new QHBoxLayout;
  amountRow->addWidget(ridesLabel(bilingualText(arabic, "Amount:", "المبلغ المطلوب:"), KivoRole::bodyText, summary, 700, 13), 1);
  QLabel* amount = ridesTintedLabel(ridesFigure(ridesMoney(payout.amount, 2), arabic), green, summary, 900, 18, true);
  amount->setObjectName(QStringLiteral("adminApprovePayoutAmount"));
  // Beside the stretched caption a one-line label would get no width at all.
  amount->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  amountRow->addWidget(amount);
  column->addLayout(amountRow);
  column->addWidget(ridesDivider(summary));
  column->addWidget(ridesLabel(bilingualText(arabic, "Captain: ", "الكابتن: ") + dataRun(payout.captainName), KivoRole::strongText, summary, 700, 13));
  // A payout without a phone gets no row, rather than a caption with nothing behind it. The
  // captain's note further down follows the same rule.
  if (!payout.phone.isEmpty()) {
    column->addWidget(ridesLabel(bilingualText(arabic, "Phone: ", "الهاتف: ") + latinRun(payout.phone), KivoRole::mutedText, summary, std::nullopt, 12));
  }
  auto* methodRow = new QHBoxLayout;
  methodRow->setSpacing(4);
  methodRow->addWidget(ridesLabel(bilingualText(arabic, "Method: ", "طريقة التحويل: "), KivoRole::bodyText, summary, 600, 12));
  methodRow->addWidget(ridesTintedLabel(ridePayoutMethodLabel(payout.method, arabic, true), KivoColor::fixed(QColor(0x1565C0)), summary, 700, 12), 1);
  column->addLayout(methodRow);
  auto* destinationRow = new QHBoxLayout;
  destinationRow->setSpacing(4);
  destinationRow->addWidget(ridesLabel(bilingualText(arabic, "Destination: ", "الحساب / الرقم المحول إليه: "), KivoRole::bodyText, summary, 600, 12));
  QLabel* destination = ridesLabel(payout.destination, KivoRole::strongText, summary, 900, 13);
  destination->setObjectName(QStringLiteral("adminApprovePayoutDestination"));
  // The destination can be selected and copied, so the admin can carry it into the transfer
  // without typing it again.
  destination->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  destinationRow->addWidget(destination, 1);
  column->addLayout(destinationRow);
  if (!payout.notes.isEmpty()) {
    QLabel* note = ridesLabel(bilingualText(arabic, "Captain Note: ", "ملاحظة الكابتن: ") + dataRun(payout.notes), KivoRole::bodyText, summary, std::nullopt, 11);
    // Starting from the label's present font changes only the slant; a fresh QFont would drop the
    // size chosen in the call above.
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    column->addWidget(note);
  }
  dialog->body()->addWidget(summary);
  QLineEdit* reference = rideDialogField(dialog->body(), dialog,
                                         bilingualText(arabic, "Transaction ID / Reference", "رقم العملية / المرجع البنكي (اختياري)"), QString(),
                                         QStringLiteral("adminApprovePayoutReference"),
                                         bilingualText(arabic, "e.g. InstaPay Ref / Tx ID", "مثال: مرجع إنستاباي أو كود تحويل فودافون كاش"));
  // The dialog itself deducts and sends nothing; it only returns the reference. The text announces
  // what follows a confirmation, so it has to stay in step with what the caller does with the
  // answer.
  QLabel* warning = ridesTintedLabel(
      bilingualText(arabic, "⚠️ Note: Confirming will deduct this amount immediately from the captain wallet balance and notify them.",
                    "⚠️ تنبيه: بالضغط على تأكيد التحويل، سيتم خصم هذا المبلغ تلقائياً من محفظة الكابتن وإرسال إشعار لحظي له بتأكيد استلام أرباحه."),
      KivoColor::fixed(QColor(0xFF6F00)), dialog, 600, 11);
  warning->setObjectName(QStringLiteral("adminApprovePayoutWarning"));
  dialog->body()->addWidget(warning);
  dialog->addButton(bilingualText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminRideDialogCancel"));
  // "&&": a button shows a lone ampersand as a shortcut mark.
  QPushButton* confirm = dialog->addButton(bilingualText(arabic, "Confirm && Deduct", "تأكيد التحويل والخصم ✓"), KivoDialog::Accept,
                                           QStringLiteral("adminRideDialogConfirm"));
  setRole(confirm, KivoRole::filledButton, green);
  confirm->setIcon(iconFor(QStringLiteral("check"), 18, KivoColor::fixed(Qt::white)));
  auto typed = std::make_shared<QString>();
  // The reference is optional, so confirming with a blank field yields an empty string. A caller
  // must test whether there is an answer, not whether the text is empty, or it would take such a
  // confirmation for a cancel.
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, reference] { *typed = reference->text(); });
  reference->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

}  // namespace kivo::admin
