#include "features/auth/presentation/screens/phone_login_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/data/referral_code_store.h"
#include "features/auth/domain/egyptian_phone.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/login_form_widgets.h"
#include "features/auth/presentation/screens/auth_page_frame.h"
#include "features/auth/presentation/screens/auth_busy_button.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kivo {

namespace {

bool isArabicLanguage(const QLocale& locale) {
  return locale.bcp47Name().section(QLatin1Char('-'), 0, 0).toLower() == QLatin1String("ar");
}

QString readPhoneReferralCode() {
  try {
    return ReferralCodeStore().read();
  } catch (const std::exception&) {
    return {};
  }
}

void clearPhoneReferralCode() {
  try {
    ReferralCodeStore().clear();
  } catch (const std::exception& e) {
    qWarning("phone login: could not clear the referral code: %s", e.what());
  }
}

}  // namespace

QString PhoneLoginScreen::codeSentMessage(const std::optional<QString>& debugCode, bool arabic) {
  const QString code = debugCode.value_or(QString()).trimmed();
  if (!code.isEmpty()) {
    return (arabic ? QStringLiteral("تم إنشاء الكود للتجربة: ") : QStringLiteral("Test code generated: ")) + code;
  }
  return arabic ? QStringLiteral("تم إرسال الكود. اكتب رمز التحقق الذي وصلك.")
                : QStringLiteral("Code sent. Enter the SMS code you received.");
}

QString PhoneLoginScreen::authErrorText(const std::optional<AuthError>& error, bool arabic) {
  const QString message = error ? error->message.value_or(QString()).trimmed() : QString();
  if (!message.isEmpty()) return message;
  if (!error || error->kind != AuthErrorKind::network) {
    return arabic ? QStringLiteral("تعذر إكمال تسجيل الدخول بالموبايل الآن. حاول مرة أخرى بعد قليل.")
                  : QStringLiteral("Unable to complete phone sign-in right now. Please try again shortly.");
  }
  return arabic ? QStringLiteral("تعذر إرسال كود التحقق من الخادم الآن. راجع إعدادات الرسائل في الباك إند وحاول مرة أخرى.")
                : QStringLiteral(
                      "Unable to send the verification code from the server right now. Check backend message "
                      "settings and try again.");
}

PhoneLoginScreen::PhoneLoginScreen(PhoneLoginScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("phoneLoginScreen"));
  const QLocale system = m_deps.systemLocale ? m_deps.systemLocale() : QLocale::system();
  m_arabic = isArabicLanguage(system);
  // The operating system's language, whatever the application's own setting says.
  setLocale(system);
  setLayoutDirection(m_arabic ? Qt::RightToLeft : Qt::LeftToRight);

  using namespace ui;
  m_header = new LoginLogoHeader;
  m_phone = new LoginTextField(QStringLiteral("phoneLoginPhone"));
  m_phone->setLabel(tr2("Phone number", "رقم الهاتف"));
  m_phone->setHint(QStringLiteral("+2010XXXXXXXX"));
  m_phone->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_fullName = new LoginTextField(QStringLiteral("phoneLoginFullName"));
  m_fullName->setLabel(tr2("Full name (optional)", "الاسم الكامل (اختياري)"));
  m_code = new LoginTextField(QStringLiteral("phoneLoginCode"));
  m_code->setLabel(tr2("SMS code", "كود التحقق"));
  m_code->input()->setInputMethodHints(Qt::ImhDigitsOnly);
  m_mainButton = new AuthBusyButton;
  m_mainButton->setObjectName(QStringLiteral("phoneLoginMain"));

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("phoneLoginColumn"));
  Column{
      spacing(14),
      Widget(m_header),
      Text(tr2("Phone login", "تسجيل الدخول بالموبايل")).name("phoneLoginTitle").bindTo(m_title).textAlign(Qt::AlignCenter).font(24, 900),
      Space(6),
      Widget(m_phone),
      Widget(m_fullName),
      Widget(m_code),
      Text(QString()).name("phoneLoginMessage").bindTo(m_messageLabel).wordWrap().font(14, 700),
      Widget(m_mainButton),
      Button(tr2("Back to login", "الرجوع لتسجيل الدخول")).name("phoneLoginBack").bindTo(m_backButton).align(Qt::AlignCenter).onClick(this, [this] {
        if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->go(QStringLiteral("/login"));
      }),
  }.attachTo(column);
  setRole(m_backButton, KivoRole::textButton);
  installAuthPageFrame(this, column, 24);

  connect(m_mainButton, &QPushButton::clicked, this, &PhoneLoginScreen::onMainButton);
  connect(&m_deps.auth, &AuthController::changed, this, &PhoneLoginScreen::refresh);
  refresh();
}

PhoneLoginScreen::~PhoneLoginScreen() = default;

QString PhoneLoginScreen::tr2(const char* en, const char* ar) const {
  return m_arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

void PhoneLoginScreen::setMessage(std::optional<QString> text, bool isError) {
  m_message = std::move(text);
  m_messageIsError = isError;
  refresh();
}

void PhoneLoginScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The colours come from the window the page is placed in (and its theme switches); the language
  // does not: it is the system's.
  const QEvent::Type type = event->type();
  if (!m_title || m_refreshQueued) return;
  if (type == QEvent::PaletteChange || type == QEvent::ParentChange || type == QEvent::StyleChange) {
    // Queued: a new style sheet polishes the labels after this event, with the window's palette.
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_refreshQueued = false;
          refresh();
        },
        Qt::QueuedConnection);
  }
}

void PhoneLoginScreen::refresh() {
  const KivoTheme theme = themeFor(this);
  const bool codeSent = m_sentPhone && !m_sentPhone->isEmpty();
  const bool working = m_sending || m_verifying;

  setRole(m_title, KivoRole::primaryText);

  m_phone->input()->setEnabled(!working && !codeSent);
  m_fullName->input()->setEnabled(!working);
  m_code->setVisible(codeSent);
  m_code->input()->setEnabled(!m_verifying);

  const bool hasMessage = m_message && !m_message->isEmpty();
  m_messageLabel->setVisible(hasMessage);
  m_messageLabel->setText(m_message.value_or(QString()));
  setRole(m_messageLabel, m_messageIsError ? KivoRole::errorText : KivoRole::primaryText);

  const bool busy = working || m_deps.auth.isLoading();
  m_mainButton->setLabel(codeSent ? tr2("Verify code", "تأكيد الكود") : tr2("Send code", "إرسال الكود"));
  m_mainButton->setBusy(busy);
  m_mainButton->setEnabled(!busy);
  m_backButton->setEnabled(!working);
}

void PhoneLoginScreen::onMainButton() {
  if (m_sending || m_verifying || m_deps.auth.isLoading()) return;
  // A detached step handles its own failures: the flags are already cleared when one arrives.
  [](QPointer<PhoneLoginScreen> self, bool codeSent) -> QCoro::Task<void> {
    try {
      if (codeSent) {
        co_await self->confirmCode();
      } else {
        co_await self->sendCode();
      }
    } catch (const std::exception& e) {
      qWarning("phone login: request failed: %s", e.what());
    }
  }(QPointer<PhoneLoginScreen>(this), m_sentPhone && !m_sentPhone->isEmpty());
}

QCoro::Task<void> PhoneLoginScreen::sendCode() {
  const QString typed = m_phone->text().trimmed();
  if (typed.isEmpty()) {
    setMessage(tr2("Enter your phone number first.", "اكتب رقم الهاتف أولًا."), true);
    co_return;
  }
  const std::optional<QString> phone = normalizeEgyptianPhone(typed);
  if (!phone) {
    setMessage(tr2("Enter a valid Egyptian phone number like 010xxxxxxxx or +2010xxxxxxxx.",
                   "اكتب رقم هاتف مصري صحيح مثل 010xxxxxxxx أو +2010xxxxxxxx."),
               true);
    co_return;
  }
  QPointer<PhoneLoginScreen> self(this);
  AuthController& auth = m_deps.auth;
  m_sending = true;
  setMessage(std::nullopt, false);
  const QString fullName = m_fullName->text().trimmed();
  try {
    const bool sent = co_await auth.sendPhoneLoginCode(*phone, fullName);
    if (self) {
      if (sent) {
        m_sentPhone = *phone;
        setMessage(codeSentMessage(auth.phoneDebugCode(), m_arabic), false);
      } else {
        setMessage(authErrorText(auth.error(), m_arabic), true);
      }
    }
  } catch (...) {
    if (self) {
      m_sending = false;
      refresh();
    }
    throw;
  }
  if (self) {
    m_sending = false;
    refresh();
  }
}

QCoro::Task<void> PhoneLoginScreen::confirmCode() {
  const QString sentTo = m_sentPhone.value_or(QString()).trimmed();
  const QString code = m_code->text().trimmed();
  if (sentTo.isEmpty() || code.isEmpty()) {
    setMessage(tr2("Enter the SMS code.", "اكتب كود التحقق."), true);
    co_return;
  }
  QPointer<PhoneLoginScreen> self(this);
  AuthController& auth = m_deps.auth;
  const auto homeLocation = m_deps.homeLocation;
  m_verifying = true;
  setMessage(std::nullopt, false);
  const QString fullName = m_fullName->text().trimmed();
  try {
    const QString referral = readPhoneReferralCode();
    const bool signedIn = co_await auth.loginWithPhoneCode(code, sentTo, referral, fullName);
    if (signedIn && auth.user()) {
      // The code went out with the sign-in; it is spent whether or not the service used it.
      clearPhoneReferralCode();
      if (self) {
        if (ScreenNavigator* nav = ScreenNavigator::of(self)) nav->go(homeLocation(auth.user()));
      }
    } else if (self) {
      setMessage(authErrorText(auth.error(), m_arabic), true);
    }
  } catch (...) {
    if (self) {
      m_verifying = false;
      refresh();
    }
    throw;
  }
  if (self) {
    m_verifying = false;
    refresh();
  }
}

}  // namespace kivo
