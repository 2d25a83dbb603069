/*
 * Builds the support-ticket form, checks what was typed and hands the result to an awaiting
 * caller. ask() opens the dialog and suspends until it ends, while a click on Create runs
 * create(). That either shows a snack bar and leaves the dialog open, or fills m_entered and
 * accepts. Only an accepted outcome makes ask() read m_entered, so it has to be filled before
 * accept().
 */
#include "features/customer/presentation/support/new_ticket_dialog.h"

#include "core/theme/kivo_role.h"

#include "core/utils/json_read.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

NewTicketDialog::NewTicketDialog(QWidget* parent) : KivoDialog(parent) {
  setObjectName(QStringLiteral("newTicketDialog"));
  // Set before the first text() call, because text() hands this widget to pickText. The texts are
  // picked once, here in the constructor.
  setLocale(parent ? parent->locale() : QLocale());
  setLayoutDirection(parent ? parent->layoutDirection() : Qt::LeftToRight);
  setWindowTitle(text("New ticket", "تذكرة جديدة"));
  setCardWidth(280, 520 + 48);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(10);
  auto* heading = new QLabel(text("New ticket", "تذكرة جديدة"));
  heading->setStyleSheet(QStringLiteral("font-weight:900;font-size:16px;"));
  column->addWidget(heading);

  // Adds the label to the column at once, so the order of these calls and of the addWidget calls
  // is the order on screen. The label is returned so that it can be made the buddy of its field.
  const auto caption = [this, column](const char* english, const char* arabic) {
    auto* label = new QLabel(text(english, arabic));
    label->setStyleSheet(QStringLiteral("font-weight:600;"));
    column->addWidget(label);
    return label;
  };
  QLabel* subjectCaption = caption("Subject", "الموضوع");
  m_subject = new QLineEdit;
  m_subject->setObjectName(QStringLiteral("newTicketSubject"));
  subjectCaption->setBuddy(m_subject);
  column->addWidget(m_subject);

  QLabel* priorityCaption = caption("Priority", "الأولوية");
  m_priority = new QComboBox;
  m_priority->setObjectName(QStringLiteral("newTicketPriority"));
  // The first text is shown, the second is the item's data, which create() puts in the ticket:
  // "Medium" is handed back as "normal".
  m_priority->addItem(text("Low", "منخفض"), QStringLiteral("low"));
  m_priority->addItem(text("Medium", "متوسط"), QStringLiteral("normal"));
  m_priority->addItem(text("High", "مرتفع"), QStringLiteral("high"));
  m_priority->addItem(text("Urgent", "عاجل"), QStringLiteral("urgent"));
  // Index 1 is "Medium", so a change in the order of the items above changes the default.
  m_priority->setCurrentIndex(1);
  priorityCaption->setBuddy(m_priority);
  column->addWidget(m_priority);

  QLabel* orderCaption = caption("Order id (optional)", "رقم الطلب (اختياري)");
  m_orderId = new QLineEdit;
  m_orderId->setObjectName(QStringLiteral("newTicketOrderId"));
  // Only a hint to input methods such as on-screen keyboards; a hardware keyboard can still enter
  // other characters.
  m_orderId->setInputMethodHints(Qt::ImhDigitsOnly);
  orderCaption->setBuddy(m_orderId);
  column->addWidget(m_orderId);

  QLabel* descriptionCaption = caption("Description", "الوصف");
  m_description = new QPlainTextEdit;
  m_description->setObjectName(QStringLiteral("newTicketDescription"));
  // Tab moves to the next widget instead of putting a tab character in the description.
  m_description->setTabChangesFocus(true);
  const int line = m_description->fontMetrics().lineSpacing();
  // Room for three to six lines in the current font: a line spacing of 16 gives heights from 68 to
  // 116.
  m_description->setMinimumHeight(line * 3 + 20);
  m_description->setMaximumHeight(line * 6 + 20);
  descriptionCaption->setBuddy(m_description);
  column->addWidget(m_description);

  // The Enter key of the one-line fields moves on, as a keyboard's "next" action does.
  connect(m_subject, &QLineEdit::returnPressed, m_priority, [this] { m_priority->setFocus(Qt::TabFocusReason); });
  connect(m_orderId, &QLineEdit::returnPressed, m_description, [this] { m_description->setFocus(Qt::TabFocusReason); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"));
  cancel->setObjectName(QStringLiteral("newTicketCancel"));
  setRole(cancel, KivoRole::textButton);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
  // would then click one. Both are switched off so that Enter only moves the focus.
  cancel->setAutoDefault(false);
  auto* create = new QPushButton(text("Create", "إنشاء"));
  create->setObjectName(QStringLiteral("newTicketCreate"));
  create->setAutoDefault(false);
  buttons->addWidget(cancel);
  buttons->addWidget(create);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(create, &QPushButton::clicked, this, &NewTicketDialog::create);
}

QString NewTicketDialog::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void NewTicketDialog::create() {
  const QString subject = m_subject->text().trimmed();
  const QString description = m_description->toPlainText().trimmed();
  // Lengths are taken after trimming, so blanks don't count. A subject of "ab" gets the length
  // message, one of only spaces the "required" message.
  if (subject.size() < 3 || description.size() < 5) {
    const QString message =
        subject.isEmpty() || description.isEmpty()
            ? text("Subject and description are required.", "الموضوع والوصف مطلوبان.")
            : text("Subject must be at least 3 characters and description at least 5.",
                   "يجب أن يكون العنوان 3 أحرف على الأقل والوصف 5 أحرف على الأقل.");
    showKivoSnackBar(this, message);
    return;
  }
  CreateTicketData data;
  data.subject = subject;
  data.description = description;
  data.priority = m_priority->currentData().toString();
  // With no current item the data is an empty string, which becomes "normal".
  if (data.priority.isEmpty()) data.priority = QStringLiteral("normal");
  const QString orderText = m_orderId->text().trimmed();
  // A blank field leaves orderId unset and doesn't hold up the ticket.
  if (!orderText.isEmpty()) data.orderId = json::parseDecimalInteger(orderText);
  m_entered = std::move(data);
  accept();
}

QCoro::Task<std::optional<CreateTicketData>> NewTicketDialog::ask(QWidget* parent) {
  // A guarded pointer, since the dialog can be destroyed while this coroutine is suspended, for
  // instance together with its parent. It then reads as null and the result is none.
  QPointer<NewTicketDialog> dialog = new NewTicketDialog(parent);
  dialog->setModal(true);
  // open() returns at once; the waiting is done by the co_await below.
  dialog->open();
  // Found by object name, so the name must stay the same as in the constructor.
  dialog->findChild<QLineEdit*>(QStringLiteral("newTicketSubject"))->setFocus();
  const int outcome = co_await dialogOutcome(dialog.data());
  std::optional<CreateTicketData> entered;
  if (dialog) {
    if (outcome == QDialog::Accepted) entered = dialog->entered();
    // The entered data has been copied out by now, so the dialog may go.
    dialog->deleteLater();
  }
  co_return entered;
}

}  // namespace kivo
