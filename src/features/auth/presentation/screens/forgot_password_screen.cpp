/*
 * Runs a one-field form whose visible state is derived from two stored messages and the auth
 * controller. submit() checks the address, awaits the request and stores the outcome; refresh()
 * then writes that state to the widgets, and also runs when the controller reports a change.
 * Messages are stored in both languages, so applyTexts() can end in refresh() after a language
 * change and show them anew.
 */
#include "features/auth/presentation/screens/forgot_password_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/auth/presentation/screens/auth_page_frame.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace kivo {

ForgotPasswordScreen::ForgotPasswordScreen(AuthController& auth, QWidget* parent) : QWidget(parent), m_auth(&auth) {
  setObjectName(QStringLiteral("forgotPasswordScreen"));
  m_title = newAuthTitle();
  m_subtitle = newAuthSubtitle();
  m_email = new RegisterFormField(QStringLiteral("email"), RegisterFormField::Kind::email);
  m_submit = new AuthBusyButton(QStringLiteral("sendResetLink"));
  m_success = newAuthSuccessLine();
  m_successHint = newAuthSubtitle();
  m_successHint->setObjectName(QStringLiteral("successHint"));
  m_successHint->hide();
  m_errorLine = newAuthErrorLine();
  m_backToLogin = newAuthTextButton(QStringLiteral("backToLogin"));

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("forgotPasswordColumn"));
  using namespace ui;
  Column{
      spacing(14),
      newAuthLogoBand(72, 96),
      m_title,
      m_subtitle,
      m_email,
      m_submit,
      m_success,      // after a successful request only
      m_successHint,
      m_errorLine,    // while the controller holds an error
      Row{Stretch(), m_backToLogin, Stretch()},
  }.attachTo(column);
  installAuthPageFrame(this, column, 20);

  connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
  // Leaving is allowed while a request runs.
  connect(m_backToLogin, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/login"));
  });
  connect(&auth, &AuthController::changed, this, &ForgotPasswordScreen::refresh);
  applyTexts();
}

ForgotPasswordScreen::~ForgotPasswordScreen() = default;

QCoro::Task<> ForgotPasswordScreen::submit() {
  // The controller is held by a QPointer, which reads as null once the controller is destroyed.
  // The loading check stops a press from starting a second request while one runs.
  if (!m_auth || m_auth->isLoading()) co_return;
  // Stored even when the address passes, so that refresh() removes an error left by the previous
  // press.
  m_emailError = emailRuleError(m_email->text());
  refresh();
  if (m_emailError) co_return;

  // The user may leave while the request runs, so the screen can be gone when the coroutine
  // resumes. After the await, members may be touched only if this guard is still set.
  QPointer<ForgotPasswordScreen> self(this);
  QCoro::Task<bool> request = m_auth->requestPasswordReset(m_email->text().trimmed());
  const bool sent = co_await std::move(request);
  if (!self) co_return;
  if (sent) {
    m_successMessage = BiText{QStringLiteral("Password reset instructions were sent to your email."),
                              QStringLiteral("تم إرسال تعليمات إعادة تعيين كلمة المرور إلى بريدك الإلكتروني.")};
  } else {
    // An earlier success message stays up while the new request runs and is dropped here if that
    // request fails.
    m_successMessage.reset();
  }
  refresh();
}

void ForgotPasswordScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void ForgotPasswordScreen::applyTexts() {
  const bool ar = prefersArabic(this);
  setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  auto pick = [ar](const char* en, const char* arabic) {
    return ar ? QString::fromUtf8(arabic) : QString::fromUtf8(en);
  };
  m_title->setText(pick("Forgot password", "استعادة كلمة المرور"));
  m_subtitle->setText(pick("Enter your email and we will send password reset instructions.",
                           "أدخل بريدك الإلكتروني وسنرسل لك تعليمات إعادة تعيين كلمة المرور."));
  m_email->setLabelAndHint(pick("Email", "البريد الإلكتروني"), QStringLiteral("name@example.com"));
  m_submit->setLabel(pick("Send reset link", "إرسال رابط إعادة التعيين"));
  m_successHint->setText(pick("Check your inbox and spam folder for the reset message.",
                              "افتح بريدك الإلكتروني وتحقق أيضًا من الرسائل غير المرغوب فيها."));
  m_backToLogin->setText(pick("Back to login", "العودة لتسجيل الدخول"));
  refresh();
}

// Derives the message lines and the busy state afresh, so it may be called after any change. It
// must stay free of requests, because the controller's signal calls it too.
void ForgotPasswordScreen::refresh() {
  const bool ar = prefersArabic(this);
  m_email->setError(m_emailError ? m_emailError->pick(ar) : QString());
  m_success->setText(m_successMessage ? m_successMessage->pick(ar) : QString());
  m_success->setVisible(m_successMessage.has_value());
  m_successHint->setVisible(m_successMessage.has_value());
  // A destroyed controller counts as having no error and, further down, as not busy.
  const std::optional<BiText> error = authErrorText(m_auth ? m_auth->error() : std::nullopt);
  m_errorLine->setText(error ? error->pick(ar) : QString());
  m_errorLine->setVisible(error.has_value());

  const bool busy = m_auth && m_auth->isLoading();
  m_email->setBusy(busy);
  m_submit->setBusy(busy);
}

}  // namespace kivo
