/*
 * Builds the office's three modal questions about an order, each as a coroutine that returns the
 * answer, or nullopt when the dialog ends in any way but its confirming button. Each prompt
 * follows one path: it makes the shell, fills the column, adds the two buttons and suspends until
 * the dialog ends. The confirming button's handler first writes the inputs into a shared slot and
 * then accepts, and the resumed coroutine reads that slot instead of the widgets. The driver list
 * and its entry texts are plain functions that need no widget.
 */
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_dialogs.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kivo::office {

namespace {

// A dialog of the office with its title; `column` is its content.
KivoDialog* officeDialog(QWidget* context, const QString& name, const QString& title, QVBoxLayout*& column) {
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setCardWidth(320, 460);
  dialog->setTitle(title);
  // Part names derive from the dialog's own name: "officePrepDialog" gives its title label
  // "officePrepDialogTitle".
  dialog->titleLabel()->setObjectName(name + QStringLiteral("Title"));
  column = dialog->body();
  column->setSpacing(10);
  return dialog;
}

QLabel* officeFieldCaption(const QString& text, QWidget* parent) {
  QLabel* caption = officeLabel(text, KivoRole::mutedText, parent, 700, 12);
  return caption;
}

// The confirming button of a dialog: filled, the default for Enter.
QPushButton* officeDialogConfirm(KivoDialog* dialog, const QString& text, const QString& name,
                                 std::optional<KivoColor> tint = std::nullopt) {
  // Every prompt here connects its own click handler to this button and calls accept() there. That
  // is what lets the driver dialog stay open when it refuses a fee.
  QPushButton* button = dialog->addButton(text, KivoDialog::Neutral, name);
  setRole(button, KivoRole::filledButton, tint);
  button->setDefault(true);
  return button;
}

}  // namespace

std::vector<OfficeDriverChoice> eligibleOfficeDrivers(const std::vector<DeliveryOfficeMember>& members) {
  std::vector<OfficeDriverChoice> drivers;
  for (const DeliveryOfficeMember& member : members) {
    // Role and status as the service wrote them: "Driver" or " active" does not count.
    if (member.role != u"driver" || member.status != u"active" || member.acceptingOrdersPaused) continue;
    // Only the id and the name are kept, and an empty result is a normal outcome that callers must
    // handle.
    drivers.push_back(OfficeDriverChoice{member.userId, member.name});
  }
  return drivers;
}

QString officeDriverEntryText(const OfficeDriverChoice& driver) {
  // Only a name of length zero falls back to the id. A driver "Ali" with id 42 reads "Ali (#42)",
  // and without a name "#42".
  if (driver.name.isEmpty()) return QStringLiteral("#") + driver.userId;
  return driver.name + QStringLiteral(" (#") + driver.userId + QLatin1Char(')');
}

// The question is taken by value, so it lives in the coroutine's frame while the dialog is open,
// whatever happens to the caller's copy.
QCoro::Task<std::optional<OfficeAssignAnswer>> promptOfficeAssign(QWidget* context, OfficeAssignQuestion question) {
  const bool arabic = officeArabic(context);
  const bool board = question.fromBoard;
  QVBoxLayout* column = nullptr;
  QPointer<KivoDialog> dialog =
      officeDialog(context, QStringLiteral("officeAssignDialog"),
                   board ? officeText(arabic, "Assign order", "تسكين الطلب")
                         : officeText(arabic, "Reassign delivery driver", "تغيير عامل التوصيل"),
                   column);
  if (board) {
    QLabel* line = officeLabel(officeText(arabic, "Order ", "الطلب ") + latinRun(question.orderNumber), KivoRole::strongText,
                               dialog, 800);
    line->setObjectName(QStringLiteral("officeAssignOrderLine"));
    column->addWidget(line);
  }

  column->addWidget(officeFieldCaption(officeText(arabic, "Driver", "عامل التوصيل"), dialog));
  auto* driver = new QComboBox(dialog);
  driver->setObjectName(QStringLiteral("officeAssignDriver"));
  for (const OfficeDriverChoice& choice : question.drivers) driver->addItem(officeDriverEntryText(choice), choice.userId);
  // A combo box selects its first entry by itself once it is filled. Setting the index explicitly
  // undoes that: findData() gives -1 for an id outside the list, and -1 leaves the box without a
  // choice.
  int chosen = -1;
  if (question.chosenUserId) chosen = driver->findData(*question.chosenUserId);
  driver->setCurrentIndex(chosen);
  column->addWidget(driver);

  // These three stay null for an order that is no store request, and feeHelp also on the order
  // page, so later code tests `fee` before it uses the field or its error line.
  QLineEdit* fee = nullptr;
  QLabel* feeHelp = nullptr;
  QLabel* feeError = nullptr;
  if (question.storeRequest) {
    column->addWidget(officeFieldCaption(board ? officeText(arabic, "Delivery fee (EGP) *", "سعر التوصيل (ج.م) *")
                                               : officeText(arabic, "Delivery fee (EGP)", "سعر التوصيل (ج.م)"),
                                         dialog));
    fee = new QLineEdit(question.feeText, dialog);
    fee->setObjectName(QStringLiteral("officeAssignFee"));
    fee->setPlaceholderText(board ? officeText(arabic, "Enter delivery fee for this order", "أدخل سعر التوصيل لهذا الطلب")
                                  : officeText(arabic, "Enter delivery fee", "تحديد سعر التوصيل المطلوب"));
    fee->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fee->addAction(iconFor(QStringLiteral("delivery_dining"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
    column->addWidget(fee);
    if (board) {
      feeHelp = officeLabel(QString(), KivoRole::mutedText, dialog, std::nullopt, 12);
      feeHelp->setObjectName(QStringLiteral("officeAssignFeeHelp"));
      column->addWidget(feeHelp);
      // Worked out again at every keystroke; the warning never blocks the assignment.
      const auto refreshHelp = [feeHelp, fee, arabic] {
        if (isLowOfficeFee(fee->text())) {
          feeHelp->setText(officeText(arabic, "⚠️ Warning: Delivery fee is less than 15 EGP", "⚠️ تنبيه: سعر التوصيل أقل من 15 ج.م"));
          setLook(feeHelp, {.role = KivoRole::tintedText, .tint = KivoColor::fixed(kOfficeRed),
                            .shape = KivoShape{.weight = 800, .pixelSize = 12}});
        } else {
          feeHelp->setText(officeText(arabic, "Specify delivery fee for this store order", "تحديد سعر التوصيل لاوردر المحل"));
          setRole(feeHelp, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
        }
      };
      // The field may open with a prefilled text, which sends no textChanged, so the first help
      // line has to be set by hand.
      refreshHelp();
      QObject::connect(fee, &QLineEdit::textChanged, feeHelp, refreshHelp);
    }
    feeError = officeLabel(officeText(arabic, "Enter a valid delivery fee.", "اكتب سعر توصيل صحيح."), KivoRole::errorText, dialog,
                           700, 12);
    feeError->setObjectName(QStringLiteral("officeAssignFeeError"));
    // The error line takes its place in the column from the start but shows only after a refused
    // click.
    feeError->hide();
    column->addWidget(feeError);
  }

  column->addWidget(officeFieldCaption(officeText(arabic, "Notes", "ملاحظات"), dialog));
  auto* notes = new QLineEdit(dialog);
  notes->setObjectName(QStringLiteral("officeAssignNotes"));
  column->addWidget(notes);

  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeAssignCancel"));
  QPushButton* confirm = officeDialogConfirm(dialog, board ? officeText(arabic, "Assign", "تسكين") : officeText(arabic, "Save", "حفظ"),
                                             QStringLiteral("officeAssignConfirm"));
  if (board) {
    // No driver, no assignment: with none eligible the button stays disabled.
    const auto refreshConfirm = [confirm, driver] { confirm->setEnabled(driver->currentIndex() >= 0); };
    // The choice was made before the signal is connected, so the button's first state is worked
    // out here.
    refreshConfirm();
    QObject::connect(driver, &QComboBox::currentIndexChanged, confirm, refreshConfirm);
  }

  // The slot is shared between the click handler and this coroutine, so the answer can still be
  // read after the dialog and its widgets are gone.
  auto answer = std::make_shared<std::optional<OfficeAssignAnswer>>();
  const bool storeRequest = question.storeRequest;
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, driver, fee, feeError, notes, answer, storeRequest] {
    OfficeAssignAnswer given;
    // An empty id stands for "no driver chosen". It can only be sent from the order page's
    // variant, because the board disables its button in that case.
    given.driverUserId = driver->currentIndex() >= 0 ? driver->currentData().toString() : QString();
    if (storeRequest && fee) {
      // An empty or unreadable text gives no fee and still goes through. "-5" is refused below,
      // while "0" passes because only values under zero are stopped.
      given.fee = readOfficeFee(fee->text());
      if (given.fee && *given.fee < 0) {
        // A negative fee would charge the driver: nothing is sent until it is mended.
        feeError->show();
        // The error line has just become visible, so the dialog is fitted to its content again.
        dialog->fitContent();
        fee->setFocus();
        return;
      }
    }
    given.notes = notes->text();
    *answer = given;
    // The answer must be stored before accept(), since the coroutine reads it as soon as it
    // resumes with Accepted.
    dialog->accept();
  });
  // Any edit takes the error away without judging the new text; the next click checks it again.
  if (fee) {
    QObject::connect(fee, &QLineEdit::textChanged, feeError, [feeError] { feeError->hide(); });
  }

  const int result = co_await KivoDialog::present(dialog);
  // Cancel and a click outside both end here, so the caller can't tell them apart and needn't.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *answer;
}

QCoro::Task<std::optional<int>> promptOfficePreparationMinutes(QWidget* context) {
  const bool arabic = officeArabic(context);
  QVBoxLayout* column = nullptr;
  QPointer<KivoDialog> dialog =
      officeDialog(context, QStringLiteral("officePrepDialog"), officeText(arabic, "Preparation time", "وقت التجهيز"), column);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  auto* group = new QButtonGroup(dialog);
  // Exclusive together with one chip checked at the start means that one chip stays checked, so
  // checkedId() gives a real choice and not -1.
  group->setExclusive(true);
  for (const int minutes : {15, 30, 45, 60}) {
    auto* chip = new QPushButton(QString::number(minutes) + officeText(arabic, " min", " دقيقة"), dialog);
    chip->setObjectName(QStringLiteral("officePrepChip%1").arg(minutes));
    chip->setCheckable(true);
    chip->setChecked(minutes == 15);
    // Push buttons in a dialog are auto-default, so Enter on a focused chip would press the chip
    // instead of the confirming button.
    chip->setAutoDefault(false);
    setRole(chip, KivoRole::chip);
    // The minutes serve as the button's id, so no lookup is needed later: with the third chip
    // checked, checkedId() is 45.
    group->addButton(chip, minutes);
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officePrepCancel"));
  QPushButton* confirm = officeDialogConfirm(dialog, officeText(arabic, "Confirm", "تأكيد"), QStringLiteral("officePrepConfirm"));
  auto chosen = std::make_shared<std::optional<int>>();
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, group, chosen] {
    *chosen = group->checkedId();
    dialog->accept();
  });
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

QCoro::Task<std::optional<QString>> promptOfficeUnassign(QWidget* context) {
  const bool arabic = officeArabic(context);
  QVBoxLayout* column = nullptr;
  QPointer<KivoDialog> dialog =
      officeDialog(context, QStringLiteral("officeUnassignDialog"), officeText(arabic, "Unassign driver", "إلغاء حجز السائق"), column);
  column->addWidget(officeLabel(officeText(arabic,
                                           "Do you want to unassign the current driver and re-dispatch the order to all office drivers?",
                                           "هل تريد إلغاء حجز السائق وإعادة طرح الطلب لجميع طياري المكتب ليظهر لهم مجدداً؟"),
                                KivoRole::bodyText, dialog));
  column->addWidget(officeFieldCaption(officeText(arabic, "Reason (optional)", "سبب إلغاء الحجز (اختياري)"), dialog));
  auto* reason = new QLineEdit(dialog);
  reason->setObjectName(QStringLiteral("officeUnassignReason"));
  column->addWidget(reason);
  dialog->addButton(officeText(arabic, "Cancel", "تراجع"), KivoDialog::Reject, QStringLiteral("officeUnassignCancel"));
  // The doubled "&&" shows as one "&"; a single one would be taken as the mark of a keyboard
  // shortcut.
  QPushButton* confirm = officeDialogConfirm(dialog, officeText(arabic, "Unassign && Re-dispatch", "إلغاء الحجز وإعادة الطرح"),
                                             QStringLiteral("officeUnassignConfirm"), KivoColor::fixed(kOfficeAmber));
  // A plain string is enough here, because an empty reason is a valid answer and a refusal is told
  // by the dialog's result alone.
  auto given = std::make_shared<QString>();
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, reason, given] {
    *given = reason->text().trimmed();
    dialog->accept();
  });
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *given;
}

}  // namespace kivo::office
