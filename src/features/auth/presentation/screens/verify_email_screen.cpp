/*
 * Asks a user for the code sent by e-mail, and also offers a new code or a way to log out. The
 * three actions are coroutines that begin with the same test of the controller's loading flag, so
 * none starts while a request is running. Both a correct code and a resend that finds the address
 * already verified end in leaveVerified(), which chooses the next page. Messages wait in members
 * until refresh() shows them with the controller's error and busy flag.
 */
#include "features/auth/presentation/screens/verify_email_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/auth/presentation/screens/auth_page_frame.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kivo {

VerifyEmailScreen::VerifyEmailScreen(AuthController& auth, HomeLocationResolver homeLocation,
                                     std::optional<QString> continueTo, QWidget* parent)
    : QWidget(parent), m_auth(&auth), m_homeLocation(std::move(homeLocation)), m_continueTo(std::move(continueTo)) {
  setObjectName(QStringLiteral("verifyEmailScreen"));
  m_title = newAuthTitle();
  m_instructions = newAuthSubtitle();
  // The shared builder names its label "subtitle"; this page gives it a name of its own, as it
  // does below for the success line.
  m_instructions->setObjectName(QStringLiteral("instructions"));
  m_code = new RegisterFormField(QStringLiteral("code"), RegisterFormField::Kind::code);
  // The line edit cuts typed or pasted text at this length, so the length test in submit() is
  // there to catch codes that are too short.
  m_code->edit()->setMaxLength(kCodeLength);
  m_errorLine = newAuthErrorLine();
  m_info = newAuthSuccessLine();
  m_info->setObjectName(QStringLiteral("infoLine"));
  m_submit = new AuthBusyButton(QStringLiteral("verifyEmail"));
  m_resend = newAuthTextButton(QStringLiteral("resendCode"));
  m_logout = newAuthTextButton(QStringLiteral("logOut"));

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("verifyEmailColumn"));
  using namespace ui;
  Column{
      spacing(14),
      newAuthLogoBand(72, 96),
      m_title,
      m_instructions,
      m_code,
      m_errorLine,  // while the controller holds an error
      m_info,       // after a resend that sent a code
      m_submit,
      Row{Stretch(), m_resend, Stretch()},
      Row{Stretch(), m_logout, Stretch()},
  }.attachTo(column);
  installAuthPageFrame(this, column, 20);

  connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
  connect(m_resend, &QPushButton::clicked, this, [this] { resend(); });
  connect(m_logout, &QPushButton::clicked, this, [this] { logout(); });
  connect(&auth, &AuthController::changed, this, &VerifyEmailScreen::refresh);
  applyTexts();
}

VerifyEmailScreen::~VerifyEmailScreen() = default;

// Goes to the page the user was heading for, or to the home page of the user's role if there is
// none. A blank `m_continueTo` counts as none, and outer spaces are dropped: " /orders " leads to
// "/orders".
void VerifyEmailScreen::leaveVerified() {
  const QString continueTo = m_continueTo.value_or(QString()).trimmed();
  const QString target = continueTo.isEmpty() ? m_homeLocation(m_auth ? m_auth->user() : std::nullopt) : continueTo;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(target);
}

QCoro::Task<> VerifyEmailScreen::submit() {
  if (!m_auth || m_auth->isLoading()) co_return;
  const QString code = m_code->text().trimmed();
  // Cleared before the test, so a message from the previous attempt does not outlive a corrected
  // code.
  m_codeError.reset();
  // Only the length is tested. Letters pass this point, and judging the code itself is left to the
  // controller.
  if (code.size() != kCodeLength)
    m_codeError = BiText{QStringLiteral("Enter the 6-digit code."), QStringLiteral("أدخل رمز التحقق المكون من 6 أرقام.")};
  refresh();
  if (m_codeError) co_return;

  // Destroying the screen during the request turns this pointer null, and the test after the await
  // then keeps leaveVerified() from running on a deleted object.
  QPointer<VerifyEmailScreen> self(this);
  QCoro::Task<bool> request = m_auth->verifyEmailCode(code);
  const bool verified = co_await std::move(request);
  // A refused code needs no step here: the page stays open with the typed code, and refresh()
  // shows whatever error the controller holds.
  if (self && verified) leaveVerified();
}

QCoro::Task<> VerifyEmailScreen::resend() {
  if (!m_auth || m_auth->isLoading()) co_return;
  QPointer<VerifyEmailScreen> self(this);
  QCoro::Task<std::optional<EmailVerificationSendResult>> request = m_auth->resendEmailVerificationCode();
  const std::optional<EmailVerificationSendResult> result = co_await std::move(request);
  if (!self) co_return;
  // Tested before `sent`, because a user whose address is already verified has no code left to
  // enter. Both the result and its user are optional, so each is checked before it is read.
  if (result && result->user && result->user->emailVerified) {
    leaveVerified();
    co_return;
  }
  if (result && result->sent) {
    m_infoMessage = BiText{QStringLiteral("Verification code sent."), QStringLiteral("تم إرسال رمز التحقق.")};
  } else {
    // With no result, or one that sent nothing, an earlier "Verification code sent." must go, as
    // it would misreport this attempt.
    m_infoMessage.reset();
  }
  // The notice changed after the await, so a refresh triggered by the controller during the
  // request could not have shown it.
  refresh();
}

QCoro::Task<> VerifyEmailScreen::logout() {
  if (!m_auth || m_auth->isLoading()) co_return;
  QPointer<VerifyEmailScreen> self(this);
  QCoro::Task<void> request = m_auth->logout();
  co_await std::move(request);
  // Logging out may take the screen away before the coroutine resumes; looking up the navigator
  // needs a living widget.
  if (!self) co_return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/login"));
}

void VerifyEmailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

// Sets the fixed texts only. The instructions are missing here because they contain the user's
// address, so refresh(), called at the end, writes them.
void VerifyEmailScreen::applyTexts() {
  const bool ar = prefersArabic(this);
  setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  auto pick = [ar](const char* en, const char* arabic) {
    return ar ? QString::fromUtf8(arabic) : QString::fromUtf8(en);
  };
  m_title->setText(pick("Verify Email", "تأكيد البريد الإلكتروني"));
  m_code->setLabelAndHint(pick("Verification code", "رمز التحقق"), QStringLiteral("123456"));
  m_submit->setLabel(pick("Verify Email", "تأكيد البريد الإلكتروني"));
  m_resend->setText(pick("Resend code", "إعادة إرسال الرمز"));
  m_logout->setText(pick("Log out", "تسجيل الخروج"));
  refresh();
}

void VerifyEmailScreen::refresh() {
  const bool ar = prefersArabic(this);
  auto shown = [ar](const std::optional<BiText>& text) { return text ? text->pick(ar) : QString(); };

  // The instructions name the address the code went to, when the user has one.
  const QString email = m_auth && m_auth->user() ? m_auth->user()->email.trimmed() : QString();
  // Covers a missing controller, no signed-in user and a blank address alike, since all three give
  // an empty text.
  if (email.isEmpty()) {
    m_instructions->setText(ar ? QStringLiteral("أدخل رمز التحقق المكون من 6 أرقام المرسل إلى بريدك الإلكتروني.")
                               : QStringLiteral("Enter the 6-digit code sent to your email address."));
  } else {
    m_instructions->setText((ar ? QStringLiteral("أدخل رمز التحقق المكون من 6 أرقام المرسل إلى ")
                                : QStringLiteral("Enter the 6-digit code sent to ")) +
                            email + QLatin1Char('.'));
  }

  m_code->setError(shown(m_codeError));
  const std::optional<BiText> error = authErrorText(m_auth ? m_auth->error() : std::nullopt);
  m_errorLine->setText(shown(error));
  m_errorLine->setVisible(error.has_value());
  m_info->setText(shown(m_infoMessage));
  m_info->setVisible(m_infoMessage.has_value());

  // While a request runs, the code field and all three buttons are locked, in step with the
  // loading test at the start of each action.
  const bool busy = m_auth && m_auth->isLoading();
  m_code->setBusy(busy);
  m_submit->setBusy(busy);
  m_resend->setEnabled(!busy);
  m_logout->setEnabled(!busy);
}

}  // namespace kivo
