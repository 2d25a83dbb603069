// The questions of the rides console's actions: a reason for cancelling a ride or rejecting or
// suspending a captain, the captain to assign, a captain's phone and vehicle. Each keeps what was
// typed when its confirm button is pressed and answers none otherwise.

#include "features/dashboard/presentation/screens/admin/admin_ride_dialogs.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "features/dashboard/presentation/screens/admin/admin_rides_rules.h"
#include "features/dashboard/presentation/screens/admin/admin_rides_widgets.h"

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
  // The button is added in the accepting role, so pressing it is what makes the awaiting prompt
  // return an answer. Without `destructive` it keeps the look that addButton gave it.
  QPushButton* confirm = dialog->addButton(label, KivoDialog::Accept, name);
  if (destructive) setRole(confirm, KivoRole::filledButton, KivoColor::error());
  return confirm;
}

// A labelled one-line field of a form.
QLineEdit* rideDialogField(QVBoxLayout* body, QWidget* parent, const QString& label, const QString& value, const QString& name,
                           const QString& hint = QString()) {
  // The caption goes in first and the field directly below it. Fields take their place and their
  // default tab order from the order of the calls, so moving a call moves the field in both. The
  // field is returned so that the caller can read it on acceptance.
  body->addWidget(ridesLabel(label, KivoRole::strongText, parent, 700, 12));
  auto* field = new QLineEdit(value, parent);
  field->setObjectName(name);
  field->setPlaceholderText(hint);
  body->addWidget(field);
  return field;
}

}  // namespace

// Builds the dialog, then suspends until it is finished. `prompt` is taken by value because the
// coroutine outlives the call that started it, and a reference could dangle by then. After the
// wait only the shared string is read, neither the dialog nor its field. None means the question
// was not accepted; an accepted but empty field comes back as an empty string, so a caller that
// requires a reason has to check for that itself.
QCoro::Task<std::optional<QString>> promptRideReason(QWidget* context, RideReasonPrompt prompt) {
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(prompt.name);
  dialog->setTitle(prompt.title);
  // With an icon, the title is written a second time in a row beside it, and the dialog's own
  // title label is hidden so that the text does not show twice. setTitle above still runs in both
  // cases. The stretch of 1 gives the heading text the width the icon leaves over.
  if (!prompt.icon.isEmpty()) {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new KivoIconLabel(prompt.icon, 22, KivoColor::error(), dialog));
    heading->addWidget(ridesLabel(prompt.title, KivoRole::strongText, dialog, 800, 16), 1);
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
  // Tab moves on to the buttons instead of typing a tab character into the reason.
  field->setTabChangesFocus(true);
  // The height follows the font: at a line spacing of 17, three lines give 17 * 3 + 18 = 69
  // pixels. A count of 0 or below is treated as one line, giving 35, so the field never collapses.
  // Longer text scrolls inside the fixed height.
  field->setFixedHeight(field->fontMetrics().lineSpacing() * std::max(1, prompt.lines) + 18);
  dialog->body()->addWidget(field);
  dialog->addButton(prompt.cancelLabel, KivoDialog::Reject, QStringLiteral("adminRideDialogCancel"));
  rideDialogConfirm(dialog, prompt.confirmLabel, prompt.destructive, QStringLiteral("adminRideDialogConfirm"));
  // The string is owned jointly by the handler and this coroutine, so it stays valid whichever of
  // them ends first. The handler copies the text at the moment of acceptance, while the field
  // still exists.
  auto typed = std::make_shared<QString>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, field] { *typed = field->toPlainText(); });
  field->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  // Any result other than Accepted counts as no answer, however the dialog was closed and whatever
  // had been typed.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

// Answers with the id of the chosen captain. The list is taken by value and is used only to fill
// the choice; the answer is read from the entry's data, not looked up in the list again.
QCoro::Task<std::optional<std::int64_t>> promptAssignCaptain(QWidget* context, QString rideCode, QList<RideCaptainItem> captains) {
  // Without captains there is nothing to choose, so no dialog opens. The caller gets the same none
  // as for a cancelled question and cannot tell the two apart.
  if (captains.isEmpty()) co_return std::nullopt;
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminAssignCaptainDialog"));
  dialog->setTitle(QStringLiteral("تعيين كابتن للمشوار ") + rideCode);
  dialog->body()->addWidget(ridesLabel(QStringLiteral("اختر الكابتن"), KivoRole::strongText, dialog, 700, 12));
  auto* choice = new QComboBox(dialog);
  choice->setObjectName(QStringLiteral("adminAssignCaptainChoice"));
  // The width is asked for from 12 characters plus an icon rather than from the longest entry, so
  // a long captain text does not push the dialog wider.
  choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  choice->setMinimumContentsLength(12);
  // Each entry carries its captain's id as data, so the text may change or repeat without
  // affecting which captain is returned. It is stored as qint64 to match the toLongLong that reads
  // it back.
  for (const RideCaptainItem& captain : captains) choice->addItem(assignCaptainEntryText(captain), QVariant::fromValue<qint64>(captain.id));
  // The first captain is preselected: with ids 7 and 9 in the list, confirming straight away
  // answers 7.
  choice->setCurrentIndex(0);
  dialog->body()->addWidget(choice);
  dialog->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("adminAssignCaptainCancel"));
  dialog->addButton(QStringLiteral("إسناد الآن"), KivoDialog::Accept, QStringLiteral("adminAssignCaptainConfirm"));
  auto chosen = std::make_shared<std::optional<std::int64_t>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [chosen, choice] {
    // With no current entry the data would be invalid and convert to 0, which would pass for an
    // id. Leaving `chosen` unset makes the answer none instead.
    if (choice->currentIndex() >= 0) *chosen = choice->currentData().toLongLong();
  });
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

// Starts from the number handed in and answers with the field's text exactly as it stands on
// saving, neither trimmed nor checked. An emptied field is therefore an answer of an empty string,
// distinct from the none of a cancelled dialog.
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
  // This only suggests a dialling layout to on-screen keyboards; it does not filter what a
  // hardware keyboard types or what is pasted.
  field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // A phone number reads left to right in Arabic too. The direction also decides the side of the
  // icon added next: the leading position is then the left edge.
  field->setLayoutDirection(Qt::LeftToRight);
  field->addAction(iconFor(QStringLiteral("phone"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  dialog->addButton(arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject, QStringLiteral("adminCaptainPhoneCancel"));
  dialog->addButton(arabic ? QStringLiteral("حفظ الرقم") : QStringLiteral("Save"), KivoDialog::Accept, QStringLiteral("adminCaptainPhoneSave"));
  auto typed = std::make_shared<QString>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, field] { *typed = field->text(); });
  field->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

// Edits six texts of one captain and returns them together, changed or not. The captain is taken
// by value and stays untouched; applying the form is left to the caller. The dialog is Arabic and
// laid out right to left whatever the console's language.
QCoro::Task<std::optional<CaptainVehicleForm>> promptCaptainVehicle(QWidget* context, RideCaptainItem captain) {
  KivoDialogOptions options;
  options.maxWidth = 480;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminCaptainVehicleDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setTitle(QStringLiteral("تعديل مركبة الكابتن #") + QString::number(captain.id));
  QVBoxLayout* body = dialog->body();
  // A value the captain lacks opens as an empty field here and below, and comes back as an empty
  // string. The form therefore does not show whether a value was missing before or has just been
  // cleared.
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
  // The form is filled by position, so this order has to match the order of the members of
  // CaptainVehicleForm. All six are texts, so two swapped entries would still compile and save,
  // say, the colour as the plate.
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, name, year, color, plate, governorate, city] {
    *typed = CaptainVehicleForm{name->text(), year->text(), color->text(), plate->text(), governorate->text(), city->text()};
  });
  name->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

}  // namespace kivo::admin
