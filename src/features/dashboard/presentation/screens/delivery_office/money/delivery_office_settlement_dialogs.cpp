/*
 * Builds the modal dialogs for an office's daily settlements, each as a coroutine that fills a
 * KivoDialog, suspends in KivoDialog::present() and returns none unless the dialog was accepted. A
 * click handler writes the answer into a shared optional and then calls accept(); the coroutine
 * reads it once it resumes, so the write has to come before the accept. The driver settlement
 * dialog checks its amount while open, whereas the deduction dialog hands back the raw text for
 * the caller to pass to readOfficeDeductionAmount(). Nothing here sends a request: the caller acts
 * on what is returned.
 */
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_settlement_dialogs.h"

#include "core/network/query_params.h"
#include "core/theme/kivo_role.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/office_settlement_card.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace kivo::office {

namespace {

// An order row of the details dialog: a press (or Enter and Space) runs `onTap`.
class SettlementOrderRowFrame : public QFrame {
public:
  SettlementOrderRowFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // A plain QFrame takes no keyboard focus, so without this policy keyPressEvent() would not be
    // reached by tabbing to the row.
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // The release counts only while the pointer is still over the row, so a press can be called
    // off by dragging away. The tap comes last because it may close the dialog that holds this
    // row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
      m_onTap();
      // Skipping the base handler keeps the key from travelling on to the parent widgets, where
      // Enter could act a second time.
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

QLabel* settlementFieldLabel(const QString& text, QWidget* parent) {
  QLabel* label = officeLabel(text, KivoRole::strongText, parent, 700);
  label->setAlignment(readingStart(parent));
  return label;
}

QLineEdit* settlementField(const QString& name, const QString& text, bool decimal, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  // The hint only suggests a keyboard to the input method. It rejects no text, so the amount still
  // has to be parsed when it is read.
  if (decimal) field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return field;
}

// The button's role does not decide the outcome: each dialog connects its own click handler, which
// calls accept() itself and can therefore refuse to close. Auto-default is switched off so that
// Enter in a text field is not taken as a press on this button.
QPushButton* settlementFilledButton(KivoDialog* dialog, const QString& text, const QString& name) {
  QPushButton* button = dialog->addButton(text, KivoDialog::Neutral, name);
  setRole(button, KivoRole::filledButton);
  button->setAutoDefault(false);
  return button;
}

QString settlementTimeOrDash(const QString& time, bool arabic) {
  // A time made only of spaces counts as missing too, so the formatter gets only text with
  // something in it.
  return time.trimmed().isEmpty() ? QStringLiteral("-") : latinRun(formatOfficeIsoDate(time, arabic));
}

}  // namespace

QString officeSettlementDriverName(const DeliveryOfficeSettlement& settlement) {
  return settlement.driverName.isEmpty() ? QStringLiteral("#") + settlement.deliveryId : settlement.driverName;
}

QString officeMemberDisplayName(const DeliveryOfficeMember& member) {
  return member.name.isEmpty() ? QStringLiteral("#") + member.userId : member.name;
}

std::optional<double> readOfficeDeductionAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  // Trimming comes first, so a field of spaces is blank as well. The result 0.0 is a real answer
  // that clears the deduction, while none means unreadable; callers must test the optional and not
  // the number in it.
  if (trimmed.isEmpty()) return 0.0;
  const std::optional<double> amount = json::parseDecimalNumber(trimmed);
  if (!amount || *amount < 0) return std::nullopt;
  return amount;
}

// The settlement is taken by value because a coroutine can outlive the caller's object. Both texts
// come back exactly as typed, neither trimmed nor checked.
QCoro::Task<std::optional<OfficeDeductionAnswer>> promptOfficeDeduction(QWidget* context, DeliveryOfficeSettlement settlement) {
  const bool arabic = officeArabic(context);
  QPointer<KivoDialog> dialog(new KivoDialog(context));
  dialog->setObjectName(QStringLiteral("officeDeductionDialog"));
  dialog->setCardWidth(380, 480);
  dialog->setTitle(officeText(arabic, "Manual deduction", "خصم يدوي"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(8);
  body->addWidget(settlementFieldLabel(officeText(arabic, "Amount", "المبلغ"), dialog));
  // A deduction of 0 leaves the field empty, and an empty field reads back as 0, so saving it
  // untouched keeps the same amount.
  const QString prefill = settlement.manualDeductionAmount != 0 ? formatReal(settlement.manualDeductionAmount) : QString();
  QLineEdit* amount = settlementField(QStringLiteral("officeDeductionAmount"), prefill, true, dialog);
  body->addWidget(amount);
  body->addWidget(settlementFieldLabel(officeText(arabic, "Reason", "سبب الخصم"), dialog));
  QLineEdit* reason = settlementField(QStringLiteral("officeDeductionReason"), settlement.manualDeductionReason, false, dialog);
  body->addWidget(reason);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeDeductionCancel"));
  QPushButton* save = settlementFilledButton(dialog, officeText(arabic, "Save", "حفظ"), QStringLiteral("officeDeductionSave"));
  // Owned jointly by the click handler and this coroutine, so the slot for the answer stays valid
  // whichever of them goes first.
  auto answer = std::make_shared<std::optional<OfficeDeductionAnswer>>();
  // The dialog is the connection's context object, so the handler cannot run after the dialog is
  // destroyed, which is why it uses the pointer unchecked.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, amount, reason, answer] {
    *answer = OfficeDeductionAnswer{amount->text(), reason->text()};
    dialog->accept();
  });
  amount->setFocus();
  const int result = co_await KivoDialog::present(dialog);
  // Cancel and any other way of closing end here. On an accepted result the save handler has
  // already filled the answer.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *answer;
}

QCoro::Task<std::optional<OfficeDriverSettlementRecord>> promptOfficeDriverSettlement(QWidget* context,
                                                                                     std::vector<DeliveryOfficeMember> drivers) {
  // With no drivers there would be nothing to choose, so no dialog opens and the caller sees the
  // same none as for Cancel. A caller that wants to explain this must test the list beforehand.
  if (drivers.empty()) co_return std::nullopt;
  const bool arabic = officeArabic(context);
  QPointer<KivoDialog> dialog(new KivoDialog(context));
  dialog->setObjectName(QStringLiteral("officeDriverSettlementDialog"));
  dialog->setCardWidth(400, 520);
  dialog->setTitle(officeText(arabic, "Submit delivery settlement", "تسليم مستخلص الدليفري"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(8);
  body->addWidget(settlementFieldLabel(officeText(arabic, "Delivery driver", "عامل التوصيل"), dialog));
  auto* driver = new QComboBox(dialog);
  driver->setObjectName(QStringLiteral("officeDriverSettlementDriver"));
  // The user id travels as the item's data and is read back with currentData(), so two drivers
  // with the same name stay distinct.
  for (const DeliveryOfficeMember& member : drivers) driver->addItem(officeMemberDisplayName(member), member.userId);
  driver->setCurrentIndex(0);
  body->addWidget(driver);
  body->addWidget(settlementFieldLabel(officeText(arabic, "Received from driver", "المبلغ المستلم من السواق"), dialog));
  QLineEdit* amount = settlementField(QStringLiteral("officeDriverSettlementAmount"), QString(), true, dialog);
  body->addWidget(amount);
  QLabel* amountError = officeLabel(QString(), KivoRole::errorText, dialog);
  amountError->setObjectName(QStringLiteral("officeDriverSettlementAmountError"));
  // Hidden until a submit fails; a hidden widget takes no room in the layout.
  amountError->hide();
  body->addWidget(amountError);
  body->addWidget(settlementFieldLabel(officeText(arabic, "Difference reason", "سبب الفرق إن وجد"), dialog));
  QLineEdit* reason = settlementField(QStringLiteral("officeDriverSettlementReason"), QString(), false, dialog);
  body->addWidget(reason);
  body->addWidget(settlementFieldLabel(officeText(arabic, "Notes", "ملاحظات"), dialog));
  QLineEdit* notes = settlementField(QStringLiteral("officeDriverSettlementNotes"), QString(), false, dialog);
  body->addWidget(notes);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeDriverSettlementCancel"));
  QPushButton* submit = settlementFilledButton(dialog, officeText(arabic, "Submit", "إرسال"), QStringLiteral("officeDriverSettlementSubmit"));
  auto answer = std::make_shared<std::optional<OfficeDriverSettlementRecord>>();
  QObject::connect(submit, &QPushButton::clicked, dialog, [dialog, driver, amount, amountError, reason, notes, answer, arabic] {
    const DeclaredAmount read = readDeclaredAmount(amount->text());
    // An unreadable amount returns before accept(), which leaves the dialog open with every field
    // as the user typed it.
    if (read.kind == DeclaredAmount::Kind::unreadable) {
      amountError->setText(officeText(arabic, "Invalid amount.", "مبلغ غير صحيح."));
      amountError->show();
      // The label that has just appeared needs extra height, so the card is fitted again; the same
      // is done when it is hidden.
      dialog->fitContent();
      return;
    }
    OfficeDriverSettlementRecord record;
    record.driverUserId = driver->currentData().toString();
    // A readable field that holds no amount leaves actualAmount empty, which keeps "not stated"
    // apart from a stated 0.
    if (read.kind == DeclaredAmount::Kind::amount) record.actualAmount = read.value;
    record.differenceReason = reason->text();
    record.notes = notes->text();
    *answer = std::move(record);
    dialog->accept();
  });
  // textEdited fires for the user's typing and not for setText(), so the error disappears as soon
  // as the amount is being corrected.
  QObject::connect(amount, &QLineEdit::textEdited, amountError, [dialog, amountError] {
    // Avoids refitting the dialog on each keystroke when no error is showing.
    if (amountError->isHidden()) return;
    amountError->hide();
    if (dialog) dialog->fitContent();
  });
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *answer;
}

// Gives back an id only when an order row was pressed; opening that order is left to the caller,
// after this dialog has closed.
QCoro::Task<std::optional<QString>> showOfficeSettlementDetails(QWidget* context, DeliveryOfficeSettlement settlement) {
  const bool arabic = officeArabic(context);
  QPointer<KivoDialog> dialog(new KivoDialog(context, KivoDialogOptions{.maxWidth = 720}));
  dialog->setObjectName(QStringLiteral("officeSettlementDetailsDialog"));
  dialog->setCardWidth(320, 720);
  dialog->setTitle(arabic ? QStringLiteral("تفاصيل تسوية ") + latinRun(settlement.settlementDate)
                          : QStringLiteral("Settlement ") + settlement.settlementDate);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("officeSettlementDetailsScroll"));
  // The content follows the width of the viewport, so the flow layouts inside wrap their items.
  // That is what allows the horizontal scroll bar to be off.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* facts = new QWidget(content);
  facts->setObjectName(QStringLiteral("officeSettlementDetailsFacts"));
  auto* factsFlow = new KivoFlowLayout(facts, 12);
  factsFlow->setContentsMargins(0, 0, 0, 0);
  const auto fact = [&](const char* name, const QString& label, const QString& value) {
    factsFlow->addWidget(officeKv(label, value, facts, QString::fromLatin1(name)));
  };
  fact("officeDetailDriver", officeText(arabic, "Driver", "السائق"), officeSettlementDriverName(settlement));
  fact("officeDetailStatus", officeText(arabic, "Status", "الحالة"), officeSettlementStatusLabel(settlement.status, arabic));
  fact("officeDetailDeclaredAt", officeText(arabic, "Declared at", "أقر بها"), settlementTimeOrDash(settlement.driverDeclaredAt, arabic));
  fact("officeDetailSubmittedAt", officeText(arabic, "Submitted at", "تم إرسالها"), settlementTimeOrDash(settlement.submittedAt, arabic));
  fact("officeDetailConfirmedBy", officeText(arabic, "Confirmed by", "أكدها"),
       settlement.confirmedByName.isEmpty() ? QStringLiteral("-") : settlement.confirmedByName);
  fact("officeDetailConfirmedAt", officeText(arabic, "Confirmed at", "وقت التأكيد"), settlementTimeOrDash(settlement.confirmedAt, arabic));
  fact("officeDetailGross", officeText(arabic, "Delivery work", "شغل الدليفري"), latinRun(officeMoney(settlement.grossCollected)));
  fact("officeDetailNet", officeText(arabic, "Net", "الصافي"), latinRun(officeMoney(settlement.netAmount)));
  column->addWidget(facts);

  QLabel* heading = officeLabel(officeText(arabic, "Settlement orders", "أوردرات التسوية"), KivoRole::strongText, content, 800, 16);
  heading->setAlignment(readingStart(context));
  column->addWidget(heading);
  auto chosen = std::make_shared<std::optional<QString>>();
  // The loop below adds nothing for an empty list, so this line of text stands in for the rows.
  if (settlement.orders.empty()) {
    QLabel* none = officeLabel(officeText(arabic, "No orders recorded.", "لا توجد أوردرات مسجلة."), KivoRole::mutedText, content);
    none->setObjectName(QStringLiteral("officeSettlementDetailsNoOrders"));
    none->setAlignment(readingStart(context));
    column->addWidget(none);
  }
  for (const DeliveryOfficeOrderRow& order : settlement.orders) {
    // The row's handler runs long after this loop step, so it keeps its own copy of the id and no
    // reference to the order.
    const QString orderId = order.orderId;
    auto* row = new SettlementOrderRowFrame(
        [dialog, chosen, orderId] {
          if (!dialog) return;
          *chosen = orderId;
          dialog->accept();
        },
        content);
    row->setObjectName(QStringLiteral("officeSettlementOrderRow"));
    setRole(row, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* flow = new KivoFlowLayout(row, 8);
    flow->setContentsMargins(12, 10, 12, 10);
    QLabel* number = officeLabel(latinRun(order.displayId), KivoRole::strongText, row, 800);
    number->setObjectName(QStringLiteral("officeSettlementOrderNumber"));
    flow->addWidget(number);
    flow->addWidget(officeOrderStatusChip(order.status, arabic, row));
    flow->addWidget(officePlainPill(order.customer.isEmpty() ? QStringLiteral("-") : order.customer, row));
    flow->addWidget(officePlainPill(latinRun(officeMoney(order.totalAmount)), row));
    // An order without an assignment time gets no pill at all, unlike a missing customer, which is
    // shown as "-".
    if (!order.assignedAt.isEmpty()) {
      flow->addWidget(officePlainPill(officeText(arabic, "Assigned: ", "التسكين: ") + latinRun(formatOfficeIsoDate(order.assignedAt, arabic)), row));
    }
    column->addWidget(row);
  }
  // Takes up the spare height, so that a short list stays at the top and its rows are not
  // stretched.
  column->addStretch(1);
  scroll->setWidget(content);
  // The whole content shows while the window has room; beyond that it scrolls.
  scroll->setMinimumHeight(std::min(content->sizeHint().height(), 560));
  dialog->body()->addWidget(scroll, 1);
  dialog->addButton(officeText(arabic, "Close", "إغلاق"), KivoDialog::Reject, QStringLiteral("officeSettlementDetailsClose"));
  const int result = co_await KivoDialog::present(dialog);
  // The Close button ends here with none; a pressed row has stored its id before accepting, so the
  // value below is set.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

}  // namespace kivo::office
