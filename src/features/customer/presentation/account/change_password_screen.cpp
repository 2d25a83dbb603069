/*
 * Shows a card with three password fields and runs the change request from the save button or from
 * Enter in the last field. Both ways start submit, which validates, locks the form through
 * setBusy, waits for the request and then writes the result into the error or success label.
 * m_busy keeps a second submit out while one is running. Language and palette changes pass through
 * changeEvent to applyTexts, which rewrites the fixed wording but not an outcome already on show.
 */
#include "features/customer/presentation/account/change_password_screen.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/account/account_card_parts.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/domain/auth_error.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/customer/data/customer_profile_repository.h"
#include "features/customer/presentation/customer_shared/customer_page.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

ChangePasswordScreen::ChangePasswordScreen(KivoHttpClient* http, QWidget* parent) : QWidget(parent), m_http(http) {
  setObjectName(QStringLiteral("changePasswordScreen"));
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("changePasswordCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  m_heading = new QLabel;
  m_heading->setObjectName(QStringLiteral("changePasswordHeading"));
  m_heading->setWordWrap(true);
  QFont headingFont = m_heading->font();
  headingFont.setWeight(QFont::Bold);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.15);
  m_heading->setFont(headingFont);
  column->addWidget(m_heading);
  m_current = new RegisterFormField(QStringLiteral("currentPassword"), RegisterFormField::Kind::password);
  m_new = new RegisterFormField(QStringLiteral("newPassword"), RegisterFormField::Kind::password);
  m_confirmation = new RegisterFormField(QStringLiteral("confirmPassword"), RegisterFormField::Kind::password);
  for (RegisterFormField* field : {m_current, m_new, m_confirmation}) column->addWidget(field);
  // Enter walks from field to field and submits only from the last one.
  connect(m_current->edit(), &QLineEdit::returnPressed, this, [this] { m_new->edit()->setFocus(); });
  connect(m_new->edit(), &QLineEdit::returnPressed, this, [this] { m_confirmation->edit()->setFocus(); });
  connect(m_confirmation->edit(), &QLineEdit::returnPressed, this, [this] { runDetached(submit()); });
  m_error = new QLabel;
  m_error->setObjectName(QStringLiteral("changePasswordError"));
  m_success = new QLabel;
  m_success->setObjectName(QStringLiteral("changePasswordSuccess"));
  // Both labels start hidden, and setOutcome shows one only when it has text. Plain text matters
  // because the wording of a refusal can come from the reply.
  for (QLabel* label : {m_error, m_success}) {
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->hide();
    column->addWidget(label);
  }
  m_save = new QPushButton;
  m_save->setObjectName(QStringLiteral("changePasswordSave"));
  m_save->setMinimumHeight(44);
  m_save->setCursor(Qt::PointingHandCursor);
  // The spinner sits in a layout inside the button, in the place of the caption, which setBusy
  // blanks while the spinner is visible.
  auto* saveRow = new QHBoxLayout(m_save);
  saveRow->setContentsMargins(0, 0, 0, 0);
  m_spinner = new KivoSpinner(18, 2, QColor(Qt::white));
  m_spinner->hide();
  saveRow->addWidget(m_spinner, 0, Qt::AlignCenter);
  connect(m_save, &QPushButton::clicked, this, [this] { runDetached(submit()); });
  column->addWidget(m_save);
  m_cancel = new QPushButton;
  m_cancel->setObjectName(QStringLiteral("changePasswordCancel"));
  setRole(m_cancel, KivoRole::outlinedButton);
  m_cancel->setMinimumHeight(44);
  m_cancel->setCursor(Qt::PointingHandCursor);
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* nav = ScreenNavigator::of(this); nav && nav->canPop()) nav->pop();
  });
  column->addWidget(m_cancel);

  CustomerPageOptions options;
  options.title = text("Change password", "تغيير كلمة المرور");
  options.content = card;
  m_page = new CustomerPage(std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
  // Must come after the page is created, because applyTexts looks up the title label inside it.
  applyTexts();
}

QString ChangePasswordScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void ChangePasswordScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The page is created near the end of the constructor, so an event that arrives earlier is
  // ignored; the applyTexts call there fills in the wording.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_page) applyTexts();
}

void ChangePasswordScreen::applyTexts() {
  if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) {
    title->setText(text("Change password", "تغيير كلمة المرور"));
  }
  m_heading->setText(text("Update your account password", "حدّث كلمة المرور لحسابك"));
  m_current->setLabelAndHint(text("Current password", "كلمة المرور الحالية"), QString());
  m_new->setLabelAndHint(text("New password", "كلمة المرور الجديدة"), QString());
  m_confirmation->setLabelAndHint(text("Confirm password", "تأكيد كلمة المرور"), QString());
  // A language change during a request must not bring the caption back over the spinner.
  m_save->setText(m_busy ? QString() : text("Save password", "حفظ كلمة المرور"));
  m_cancel->setText(text("Cancel", "إلغاء"));
  const KivoTheme theme = themeFor(this);
  setRole(m_error, KivoRole::errorText);
  setTextColor(m_success, QColor(0x1B, 0x5E, 0x20));
}

bool ChangePasswordScreen::validate() {
  const QString required = text("Required.", "مطلوب.");
  const QString current = m_current->text().trimmed();
  const QString fresh = m_new->text().trimmed();
  QString currentError;
  if (current.isEmpty()) currentError = required;
  QString newError;
  // The first failing rule decides the message. Seven letters and a trailing space trim to 7
  // characters and are refused, although 8 were typed.
  if (fresh.isEmpty()) {
    newError = required;
  } else if (fresh.size() < 8) {
    newError = text("Password must be at least 8 characters.", "كلمة المرور يجب أن تكون 8 أحرف على الأقل.");
  } else if (fresh == current) {
    newError = text("New password must be different from the current password.",
                    "كلمة المرور الجديدة يجب أن تختلف عن الحالية.");
  }
  // The confirmation is compared as typed: the new password is sent as typed.
  QString confirmationError;
  // A confirmation of blanks only counts as missing, not as a mismatch.
  if (m_confirmation->text().trimmed().isEmpty()) {
    confirmationError = required;
  } else if (m_confirmation->text() != m_new->text()) {
    confirmationError = text("Password confirmation does not match.", "تأكيد كلمة المرور غير متطابق.");
  }
  // A field that passed gets an empty text, which replaces the error of an earlier attempt.
  m_current->setError(currentError);
  m_new->setError(newError);
  m_confirmation->setError(confirmationError);
  return currentError.isEmpty() && newError.isEmpty() && confirmationError.isEmpty();
}

// Flips the flag together with the controls, so the guard in submit and what the user sees stay in
// step.
void ChangePasswordScreen::setBusy(bool busy) {
  m_busy = busy;
  for (RegisterFormField* field : {m_current, m_new, m_confirmation}) field->setBusy(busy);
  m_save->setEnabled(!busy);
  m_cancel->setEnabled(!busy);
  m_spinner->setVisible(busy);
  m_save->setText(busy ? QString() : text("Save password", "حفظ كلمة المرور"));
}

// An empty text hides its label, so passing two empty strings wipes the previous outcome.
void ChangePasswordScreen::setOutcome(const QString& error, const QString& success) {
  m_error->setText(error);
  m_error->setVisible(!error.isEmpty());
  m_success->setText(success);
  m_success->setVisible(!success.isEmpty());
}

QCoro::Task<void> ChangePasswordScreen::submit() {
  // Enter in the last field gets here without the save button, so disabling that button alone
  // would not keep a second request out.
  if (m_busy) co_return;
  if (!validate()) {
    // Failed validation also signals the end of the attempt; a call turned away as busy signals
    // nothing.
    emit submitFinished();
    co_return;
  }
  setBusy(true);
  setOutcome(QString(), QString());
  // The screen can be destroyed while the request is pending. The guarded pointer then turns null,
  // and it is tested before a member is touched again.
  QPointer<ChangePasswordScreen> self(this);
  // Locals live in the coroutine frame across the wait, so the values sent are the ones just
  // validated.
  const QString current = m_current->text();
  const QString fresh = m_new->text();
  const QString confirmation = m_confirmation->text();
  bool changed = false;
  bool refused = false;  // the HTTP request failed; other failures end quietly
  QString refusal;
  try {
    // Without a client this lands in the catch-all below and ends without a message.
    if (!m_http) throw std::runtime_error("no service");
    CustomerProfileRepository repository(*m_http);
    co_await repository.changePassword(current, fresh, confirmation);
    changed = true;
  } catch (const HttpClientException& failure) {
    refused = true;
    refusal = accountFailureText(failure).value_or(QString());
  } catch (...) {
  }
  if (!self) co_return;
  if (changed) {
    setOutcome(QString(), text("Password changed successfully.", "تم تغيير كلمة المرور بنجاح."));
    // The fields are emptied only on success; after a refusal the typed values stay for another
    // try.
    for (RegisterFormField* field : {m_current, m_new, m_confirmation}) field->setText(QString());
    // Focus is dropped only when it lies inside this screen, so a widget elsewhere keeps it.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  } else if (refused) {
    setOutcome(refusal.isEmpty() ? text("Unable to change password.", "تعذر تغيير كلمة المرور.") : refusal, QString());
  }
  // Reached after success, refusal and quiet failure alike, so the form does not stay locked.
  setBusy(false);
  emit submitFinished();
}

}  // namespace kivo
