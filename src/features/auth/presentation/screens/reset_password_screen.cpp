/*
 * Sets a new password from an e-mail address and a reset token, both filled in beforehand but
 * still editable. submit() validates, shows the outcome, awaits the controller and, on success,
 * stores a message and starts a timer; the timer, not submit(), opens the login page, which leaves
 * time to read the message. Field errors and the success message are kept in members, and
 * refresh() brings them to the widgets along with the controller's error and busy flag. It must
 * therefore run after each change to them.
 */
#include "features/auth/presentation/screens/reset_password_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/ui/layout_builder.h"
#include "core/utils/time_source.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/auth/presentation/screens/auth_page_frame.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <chrono>

namespace kivo {

ResetPasswordScreen::ResetPasswordScreen(AuthController& auth, const QString& email, const QString& token,
                                         QWidget* parent, TimeSource* clock)
    : QWidget(parent), m_auth(&auth), m_clock(clock ? *clock : TimeSource::system()) {
  setObjectName(QStringLiteral("resetPasswordScreen"));
  m_title = newAuthTitle();
  m_subtitle = newAuthSubtitle();
  m_email = new RegisterFormField(QStringLiteral("email"), RegisterFormField::Kind::email);
  m_token = new RegisterFormField(QStringLiteral("token"), RegisterFormField::Kind::text);
  m_password = new RegisterFormField(QStringLiteral("newPassword"), RegisterFormField::Kind::password);
  m_confirmation = new RegisterFormField(QStringLiteral("confirmPassword"), RegisterFormField::Kind::password);
  m_submit = new AuthBusyButton(QStringLiteral("savePassword"));
  m_success = newAuthSuccessLine();
  m_errorLine = newAuthErrorLine();

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("resetPasswordColumn"));
  using namespace ui;
  Column{
      spacing(14),
      newAuthLogoBand(72, 96),
      m_title,
      m_subtitle,
      m_email,
      m_token,
      m_password,
      m_confirmation,
      m_submit,
      m_success,    // after a successful reset only
      m_errorLine,  // while the controller holds an error
  }.attachTo(column);
  installAuthPageFrame(this, column, 20);

  m_email->setText(email);
  m_token->setText(token);
  // The timer is only created here; submit() starts it after a success. Its callback uses the
  // screen, which is why the screen owns the timer.
  m_leaveTimer = m_clock.createTimer(false, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/login"));
  });
  connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
  connect(&auth, &AuthController::changed, this, &ResetPasswordScreen::refresh);
  // Comes last because it writes to nearly every widget and ends in refresh(), so all of them must
  // exist by now.
  applyTexts();
}

// Defined here and not in the header, where KivoTimer is only declared: the unique_ptr needs the
// complete type to delete the timer.
ResetPasswordScreen::~ResetPasswordScreen() = default;

// Evaluates all four fields so that their messages appear together, and leaves showing them to the
// caller's refresh().
bool ResetPasswordScreen::validate() {
  m_emailError = emailRuleError(m_email->text());
  m_tokenError.reset();
  // The token is only required not to be blank; whether it is the right one is left to the reset
  // request. Spaces around a pasted token are ignored here and trimmed again before sending.
  if (m_token->text().trimmed().isEmpty())
    m_tokenError = BiText{QStringLiteral("Reset token is required."), QStringLiteral("رمز إعادة التعيين مطلوب.")};
  m_passwordError = passwordLengthError(m_password->text());
  m_confirmationError = confirmationError(m_confirmation->text(), m_password->text());
  return !m_emailError && !m_tokenError && !m_passwordError && !m_confirmationError;
}

QCoro::Task<> ResetPasswordScreen::submit() {
  if (!m_auth || m_auth->isLoading()) co_return;
  const bool valid = validate();
  // Shows the new messages and removes outdated ones before the early return, so a rejected form
  // still updates.
  refresh();
  if (!valid) co_return;

  // The screen can be destroyed while the request runs. The guarded pointer then reads null, and
  // the coroutine must end without touching a member.
  QPointer<ResetPasswordScreen> self(this);
  // The address and token go out trimmed, but the password goes exactly as typed, matching the
  // rules that counted and compared it with its spaces.
  QCoro::Task<bool> request =
      m_auth->resetPassword(m_email->text().trimmed(), m_password->text(), m_token->text().trimmed());
  const bool done = co_await std::move(request);
  if (!self) co_return;
  if (done) {
    m_successMessage = BiText{QStringLiteral("Password reset successfully. Redirecting to login..."),
                              QStringLiteral("تم تحديث كلمة المرور بنجاح. سيتم تحويلك إلى تسجيل الدخول...")};
    // A second success inside the delay keeps the move the first one scheduled.
    if (!m_leaveTimer->isActive()) m_leaveTimer->start(std::chrono::milliseconds(kLeaveDelayMs));
  } else {
    // Removes the notice of an earlier success, which would otherwise stand beside the failure of
    // this attempt.
    m_successMessage.reset();
  }
  // Needed even though the controller's signal also triggers a refresh: one that ran during the
  // request came before the success message was set or cleared.
  refresh();
}

void ResetPasswordScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The locale decides both the texts and the direction, so a change while the page is open
  // rewrites everything, including messages already shown.
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void ResetPasswordScreen::applyTexts() {
  const bool ar = prefersArabic(this);
  setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  auto pick = [ar](const char* en, const char* arabic) {
    return ar ? QString::fromUtf8(arabic) : QString::fromUtf8(en);
  };
  m_title->setText(pick("Reset password", "إعادة تعيين كلمة المرور"));
  m_subtitle->setText(
      pick("Enter your email, reset token, and new password.", "أدخل البريد الإلكتروني والرمز المرسل ثم كلمة المرور الجديدة."));
  m_email->setLabelAndHint(pick("Email", "البريد الإلكتروني"), QStringLiteral("name@example.com"));
  m_token->setLabelAndHint(pick("Reset token", "رمز إعادة التعيين"),
                           pick("Paste the token from your email", "الصق الرمز من البريد الإلكتروني"));
  m_password->setLabelAndHint(pick("New password", "كلمة مرور جديدة"), QStringLiteral("********"));
  m_confirmation->setLabelAndHint(pick("Confirm password", "تأكيد كلمة المرور"), QStringLiteral("********"));
  m_submit->setLabel(pick("Save password", "حفظ كلمة المرور"));
  refresh();
}

// Rebuilds the changing parts of the page from the members and the controller. If the controller
// is gone, the page shows no controller error and is not busy, while submit() returns at once.
void ResetPasswordScreen::refresh() {
  const bool ar = prefersArabic(this);
  auto shown = [ar](const std::optional<BiText>& text) { return text ? text->pick(ar) : QString(); };
  m_email->setError(shown(m_emailError));
  m_token->setError(shown(m_tokenError));
  m_password->setError(shown(m_passwordError));
  m_confirmation->setError(shown(m_confirmationError));
  m_success->setText(shown(m_successMessage));
  // Visibility follows the presence of a message, so an unused line takes no room in the column.
  // Success and error have separate lines and are decided independently.
  m_success->setVisible(m_successMessage.has_value());
  const std::optional<BiText> error = authErrorText(m_auth ? m_auth->error() : std::nullopt);
  m_errorLine->setText(shown(error));
  m_errorLine->setVisible(error.has_value());

  const bool busy = m_auth && m_auth->isLoading();
  for (RegisterFormField* field : {m_email, m_token, m_password, m_confirmation}) field->setBusy(busy);
  m_submit->setBusy(busy);
}

}  // namespace kivo
