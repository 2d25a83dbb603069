/*
 * Runs the sign-in form for a password, a phone code, Google and the return from a browser.
 * Handlers change plain state members and call refresh(), which writes the form from them and from
 * the auth controller. The sign-in steps are coroutines that await the controller, and its change
 * signal leads back to refresh() as well. A finished sign-in ends in goOnAfterSignIn(), which can
 * be reached both from a coroutine and from that signal but navigates once. The screen may be
 * destroyed during an await, so the coroutines check a guard before they use members again.
 */
#include "features/auth/presentation/screens/login_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/settings/preferences.h"
#include "core/ui/layout_builder.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/data/referral_code_store.h"
#include "features/auth/domain/egyptian_phone.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/login_form_widgets.h"
#include "features/auth/presentation/screens/auth_page_frame.h"
#include "features/auth/presentation/screens/auth_busy_button.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>

#include <chrono>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// The pixmap has 40 pixels a side at ratio 2, so the drawing below uses a 20 by 20 area. refresh()
// asks for the crossed form while the password is readable.
QIcon eyeIcon(const QColor& color, bool crossed) {
  QPixmap pixmap(40, 40);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.6));
  QPainterPath lid;
  lid.moveTo(2, 10);
  // A quadratic curve reaches half way to its control point: with ends at y = 10 and controls at 2
  // and 18, the lids peak at y = 6 and y = 14.
  lid.quadTo(10, 2, 18, 10);
  lid.quadTo(10, 18, 2, 10);
  p.drawPath(lid);
  p.setBrush(color);
  p.drawEllipse(QPointF(10, 10), 2.6, 2.6);
  if (crossed) p.drawLine(QPointF(4, 16), QPointF(16, 4));
  return QIcon(pixmap);
}

// A speech bubble with "SMS" lines: the note that a code will be sent.
QPixmap smsPixmap(const QColor& color) {
  QPixmap pixmap(44, 44);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.6));
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(2, 3, 18, 13), 3, 3);
  p.drawPath(bubble);
  p.drawLine(QPointF(6, 16), QPointF(5, 20));
  p.drawLine(QPointF(5, 20), QPointF(10, 16));
  // Three dots at x = 7, 11 and 15, inside the bubble that spans x = 2 to 20.
  for (int i = 0; i < 3; ++i) p.drawPoint(QPointF(7 + i * 4, 9.5));
  return pixmap;
}

// A clock face with a turning arrow: the remembered e-mail chip.
QIcon historyIcon(const QColor& color) {
  QPixmap pixmap(36, 36);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.5));
  // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
  // at 200 and spanning 300 degrees, the arc ends at 140 and leaves a gap of 60 degrees on the
  // left, where the arrow head is drawn.
  p.drawArc(QRectF(2.5, 2.5, 13, 13), 200 * 16, 300 * 16);
  p.drawLine(QPointF(9, 5.5), QPointF(9, 9));
  p.drawLine(QPointF(9, 9), QPointF(11.5, 11));
  p.drawLine(QPointF(2.5, 6), QPointF(3.4, 9.4));
  p.drawLine(QPointF(3.4, 9.4), QPointF(6.2, 7.6));
  return QIcon(pixmap);
}

// A store that cannot be read counts as no code, so the sign-in goes on without a referral.
QString readReferralCode() {
  try {
    return ReferralCodeStore().read();
  } catch (const std::exception&) {
    return {};
  }
}

// Runs after a sign-in has succeeded. A failure is logged and not passed on, since an exception
// here would make the caller skip goOnAfterSignIn().
void clearReferralCode() {
  try {
    ReferralCodeStore().clear();
  } catch (const std::exception& e) {
    qWarning("login: could not clear the referral code: %s", e.what());
  }
}

// Reduces a location to its path so that it can be compared: "/login/?oauth=success" becomes
// "/login/" and then "/login". The size test keeps a lone "/" from being emptied.
QString pathOf(const QString& location) {
  const int query = location.indexOf(QLatin1Char('?'));
  QString path = query < 0 ? location : location.left(query);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

// The line breaks and leading spaces are the whole layout, because openFixDialog() shows this as
// plain text. kFixAr holds the same steps, so a change here needs one there too.
const char* const kFixEn =
    "1) Get your Android signing SHA-1:\n"
    "   cd android\n"
    "   .\\gradlew.bat signingReport\n"
    "\n"
    "2) In Google Cloud / Firebase Console:\n"
    "   - Add an Android OAuth client for your package name\n"
    "   - Add SHA-1 (and SHA-256 if needed)\n"
    "\n"
    "3) Make sure KIVO_GOOGLE_WEB_CLIENT_ID (web client) matches the same project.\n"
    "\n"
    "Then rebuild and try again.";
const char* const kFixAr =
    "1) احصل على SHA-1 الخاص بتوقيع أندرويد:\n"
    "   cd android\n"
    "   .\\gradlew.bat signingReport\n"
    "\n"
    "2) داخل Google Cloud أو Firebase Console:\n"
    "   - أضف Android OAuth client لاسم الحزمة الخاص بتطبيقك\n"
    "   - أضف SHA-1 (و SHA-256 إذا كان مطلوبًا)\n"
    "\n"
    "3) تأكد أن KIVO_GOOGLE_WEB_CLIENT_ID (web client) من نفس المشروع.\n"
    "\n"
    "بعد ذلك أنشئ نسخة جديدة من التطبيق وجرب مرة أخرى.";

}  // namespace

// Turns an error into one sentence in the asked language. The `message` kind is the exception: its
// own text is shown as it came, whatever the language, and a blank one falls back to the general
// sentence.
QString loginErrorText(const AuthError& error, bool arabic) {
  const auto pick = [arabic](const char* en, const char* ar) {
    return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en);
  };
  switch (error.kind) {
    case AuthErrorKind::accountBlocked:
      return pick("Account is blocked.", "الحساب موقوف.");
    case AuthErrorKind::invalidCredentials:
      return pick("Invalid credentials.", "البريد أو كلمة المرور غير صحيحة.");
    case AuthErrorKind::network:
      return pick("Network error. Please try again.", "حدث خطأ في الشبكة. حاول مرة أخرى.");
    case AuthErrorKind::googleMisconfigured:
      return pick("Google Sign-In is not configured for this Android app (SHA-1 / package name).",
                  "تسجيل الدخول بجوجل غير مُعد لهذا التطبيق على أندرويد (SHA-1 / اسم الحزمة).");
    case AuthErrorKind::message: {
      const QString message = error.message.value_or(QString()).trimmed();
      if (!message.isEmpty()) return message;
      return pick("Unexpected error.", "حدث خطأ غير متوقع.");
    }
    case AuthErrorKind::unexpected:
      break;
  }
  // Reached through the `unexpected` case. The switch has no default label, so a compiler can warn
  // when a new kind is added without a text.
  return pick("Unexpected error.", "حدث خطأ غير متوقع.");
}

// The preferences are picked from m_deps and not from the moved parameter, so m_deps has to be
// declared before m_prefs in the class. The controller is used without a null check and must
// outlive the screen.
LoginScreen::LoginScreen(LoginScreenDeps deps, QHash<QString, QString> query, bool keepErrorOnOpen, QWidget* parent)
    : QWidget(parent),
      m_deps(std::move(deps)),
      m_prefs(m_deps.preferences ? *m_deps.preferences : Preferences::instance()),
      m_query(std::move(query)),
      m_keepErrorOnOpen(keepErrorOnOpen) {
  setObjectName(QStringLiteral("loginScreen"));
  TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
  // Ends the typing state after a pause; onIdentifierEdited() starts the timer at each edit. The
  // header is tested because it is created later than this timer, in buildColumn().
  m_typingTimer = time.createTimer(false, [this] {
    m_typing = false;
    if (m_header) m_header->setGlowing(false);
  });

  // Remember me as stored; a password left by an earlier version is deleted.
  m_rememberMe = m_prefs.getBool(QString::fromLatin1(kRememberMeKey)).value_or(false);
  m_rememberedEmail = m_prefs.getString(QString::fromLatin1(kRememberEmailKey)).value_or(QString()).trimmed();
  m_prefs.remove(QString::fromLatin1(kRememberPasswordKey));

  installAuthPageFrame(this, buildColumn(), 24);
  connect(&m_deps.auth, &AuthController::changed, this, &LoginScreen::onControllerChanged);
  // Set once the child widgets exist. Until then changeEvent() must not call refresh(), which uses
  // them without checks.
  m_built = true;
  refresh();
}

LoginScreen::~LoginScreen() = default;

// Creates the widgets of the three modes together and leaves most texts empty for refresh() to
// fill. Changing the mode therefore hides and shows sections instead of rebuilding them. The
// returned column has no parent yet; installAuthPageFrame() puts it in a layout, which takes it
// over.
QWidget* LoginScreen::buildColumn() {
  using namespace ui;
  const KivoTheme theme = themeFor(this);

  m_header = new LoginLogoHeader;
  m_identifier = new LoginTextField(QStringLiteral("loginIdentifier"));
  m_identifier->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  m_password = new LoginTextField(QStringLiteral("loginPassword"));
  m_password->input()->setEchoMode(QLineEdit::Password);
  m_password->setHint(QStringLiteral("********"));
  m_eyeAction = m_password->input()->addAction(eyeIcon(theme.brand.mutedText, false), QLineEdit::TrailingPosition);
  m_eyeAction->setObjectName(QStringLiteral("loginPasswordVisibility"));
  m_code = new LoginTextField(QStringLiteral("loginCode"));
  m_code->setHint(QStringLiteral("123456"));
  m_code->input()->setMaxLength(6);
  // The hint merely suggests a digit keypad; the validator set next does the limiting.
  m_code->input()->setInputMethodHints(Qt::ImhDigitsOnly);
  // Only the ASCII digits: a code in other digits would never match the one sent.
  m_code->input()->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_code->input()));
  m_submit = new AuthBusyButton;
  m_submit->setObjectName(QStringLiteral("loginSubmit"));

  m_passwordSection = new QWidget;
  Column{
      spacing(8),
      Widget(m_password),
      Row{
          spacing(6),
          Widget(new QCheckBox).name("loginRememberMe").with([this](QWidget& w) { m_rememberCheck = static_cast<QCheckBox*>(&w); }),
          Stretch(),
          Button(QString()).name("loginForgotPassword").bindTo(m_forgotButton).onClick(this, [this] {
            ScreenNavigator* nav = ScreenNavigator::of(this);
            const QString target = QStringLiteral("/forgot-password");
            // The navigator is tested first, so the throttle is not asked when there is nowhere to
            // go.
            if (nav && NavigationThrottle::allow(target)) (void)nav->push(target);
          }),
      },
      Button(QString()).name("loginSmsInstead").bindTo(m_smsInsteadButton).align(Qt::AlignLeading).onClick(this, [this] {
        // leaveSmsCode() clears the sent phone on the way back to the password, so this opens the
        // step before the code and not the code field.
        m_smsMode = true;
        refresh();
      }),
  }.attachTo(m_passwordSection);

  m_smsNoteSection = new QWidget;
  Column{
      spacing(8),
      Row{
          spacing(8),
          Text(QString()).name("loginSmsNoteIcon").bindTo(m_smsNoteIcon).align(Qt::AlignTop),
          Text(QString()).name("loginSmsNote").bindTo(m_smsNoteText).wordWrap().stretch(1),
      },
      Button(QString()).name("loginPasswordInstead").bindTo(m_passwordInsteadButton).align(Qt::AlignLeading).onClick(this, [this] {
        m_smsMode = false;
        refresh();
      }),
  }.attachTo(m_smsNoteSection);

  m_codeSection = new QWidget;
  Column{
      spacing(8),
      Widget(m_code),
      Row{
          spacing(6),
          Button(QString()).name("loginChangePhone").bindTo(m_changePhoneButton).onClick(this, [this] {
            // Without a sent phone, mode() falls back to the step before the code. The typed code
            // belonged to that number and goes with it, while the number itself stays in its field
            // for editing.
            m_codeSentPhone.reset();
            m_code->input()->clear();
            m_codeError.reset();
            refresh();
          }),
          Stretch(),
          Button(QString()).name("loginWithPassword").bindTo(m_passwordLoginButton).onClick(this, [this] { leaveSmsCode(); }),
      },
  }.attachTo(m_codeSection);

  m_errorArea = new QWidget;
  Column{
      spacing(6),
      Text(QString()).name("loginError").bindTo(m_errorText).wordWrap().font(14, 700),
      Button(QString()).name("loginHowToFix").bindTo(m_fixButton).align(Qt::AlignLeading).onClick(this, [this] { openFixDialog(); }),
  }.attachTo(m_errorArea);
  m_errorOpacity = new QGraphicsOpacityEffect(m_errorArea);
  m_errorOpacity->setOpacity(1.0);
  m_errorArea->setGraphicsEffect(m_errorOpacity);
  m_errorFade = new QVariantAnimation(this);
  m_errorFade->setDuration(kErrorFadeMs);
  m_errorFade->setStartValue(0.0);
  m_errorFade->setEndValue(1.0);
  connect(m_errorFade, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { m_errorOpacity->setOpacity(v.toDouble()); });

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("loginColumn"));
  Column{
      spacing(14),
      Widget(m_header),
      Text(QString()).name("loginTitle").bindTo(m_title).textAlign(Qt::AlignCenter).font(28, 900),
      Text(QString()).name("loginSubtitle").bindTo(m_subtitle).textAlign(Qt::AlignCenter).wordWrap(),
      Space(6),
      Button(QStringLiteral("Google")).name("loginGoogle").bindTo(m_googleButton).minimumHeight(48).onClick(this, [this] { runGoogle(); }),
      Widget(new QWidget).name("loginGoogleWaiting").with([this, theme](QWidget& row) {
        m_waitingRow = &row;
        Row{
            spacing(10),
            Widget(new KivoSpinner(16, 2, KivoColor::primary())),
            Text(QString()).name("loginGoogleWaitingText").bindTo(m_waitingText).wordWrap().stretch(1),
            Button(QString()).name("loginGoogleCancel").bindTo(m_cancelButton).onClick(this, [this] {
              m_deps.auth.cancelDesktopSocialLogin();
            }),
        }.attachTo(&row);
      }),
      Row{
          spacing(10),
          Widget(new QFrame).name("loginDividerLine").stretch(1).align(Qt::AlignVCenter).with([](QWidget& line) { line.setFixedHeight(1); }),
          Text(QString()).name("loginDivider").bindTo(m_dividerText),
          Widget(new QFrame).name("loginDividerLine").stretch(1).align(Qt::AlignVCenter).with([](QWidget& line) { line.setFixedHeight(1); }),
      },
      Widget(m_identifier),
      Button(QString()).name("loginRememberedEmail").bindTo(m_rememberedChip).align(Qt::AlignLeading).onClick(this, [this] {
        // setText() emits textChanged but not textEdited, so choosing the chip refreshes the form
        // without counting as typing.
        m_identifier->input()->setText(m_rememberedEmail);
      }),
      Widget(m_passwordSection),
      Widget(m_smsNoteSection),
      Widget(m_codeSection),
      Widget(m_errorArea),
      Widget(m_submit),
      Row{
          spacing(4),
          Stretch(),
          Text(QString()).name("loginNoAccount").bindTo(m_noAccount),
          Button(QString()).name("loginSignUp").bindTo(m_signUpButton).onClick(this, [this] {
            if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->go(QStringLiteral("/register"));
          }),
          Stretch(),
      },
  }.attachTo(column);

  setRole(m_googleButton, KivoRole::outlinedButton);
  m_googleButton->setIcon(googleBadgeIcon(22));
  m_googleButton->setIconSize(QSize(22, 22));
  for (QPushButton* b : {m_forgotButton, m_smsInsteadButton, m_passwordInsteadButton, m_changePhoneButton,
                         m_passwordLoginButton, m_fixButton, m_signUpButton, m_cancelButton}) {
    setRole(b, KivoRole::textButton);
  }
  setRole(m_rememberedChip, KivoRole::chip);
  // Has to come before the toggled connection below; otherwise restoring the stored choice would
  // run setRememberMe() and write to the preferences.
  m_rememberCheck->setChecked(m_rememberMe);

  connect(m_rememberCheck, &QCheckBox::toggled, this, &LoginScreen::setRememberMe);
  connect(m_eyeAction, &QAction::triggered, this, [this] {
    m_passwordVisible = !m_passwordVisible;
    refresh();
  });
  // textEdited reports the user's own typing and drives the glow and the sent-code check.
  // textChanged, connected next, also reports setText(), and the chip and the SMS link depend on
  // the text however it got there.
  connect(m_identifier->input(), &QLineEdit::textEdited, this, &LoginScreen::onIdentifierEdited);
  connect(m_identifier->input(), &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(m_identifier->input(), &QLineEdit::returnPressed, this, [this] {
    // Enter submits from this field just in the step where it is the single input. In the other
    // modes a password or a code is still to be entered below.
    if (mode() == Mode::smsBeforeCode) submit();
  });
  connect(m_password->input(), &QLineEdit::returnPressed, this, &LoginScreen::submit);
  connect(m_code->input(), &QLineEdit::returnPressed, this, &LoginScreen::submit);
  connect(m_submit, &QPushButton::clicked, this, &LoginScreen::submit);
  return column;
}

QString LoginScreen::pick(const Bi& text) const { return prefersArabic(this) ? text.ar : text.en; }

// Derived from two fields instead of stored, so it cannot disagree with them. With m_smsMode off
// the result is the password mode whatever the phone holds; with it on, a sent phone decides
// between entering the number and entering the code.
LoginScreen::Mode LoginScreen::mode() const {
  if (!m_smsMode) return Mode::password;
  return m_codeSentPhone ? Mode::smsCodeSent : Mode::smsBeforeCode;
}

bool LoginScreen::chipApplies() const {
  if (!m_rememberMe || m_rememberedEmail.isEmpty()) return false;
  return m_rememberedEmail.toLower().startsWith(m_identifier->text().trimmed().toLower());
}

// Writes the form from the state members and the controller, so a handler changes its members
// first and calls this last. It runs on the identifier's textChanged signal and must therefore not
// set that text itself, or it would call itself again.
void LoginScreen::refresh() {
  const bool arabic = prefersArabic(this);
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  const auto tr = [arabic](const char* en, const char* ar) {
    return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en);
  };
  const bool busy = m_deps.auth.isLoading();
  const Mode current = mode();
  const KivoTheme theme = themeFor(this);

  setRole(m_title, KivoRole::primaryText);
  setRole(m_subtitle, KivoRole::mutedText);
  setRole(m_dividerText, KivoRole::mutedText);
  setRole(m_noAccount, KivoRole::mutedText);
  setRole(m_errorText, KivoRole::errorText);
  // Both divider lines share one object name, so a single lookup finds the pair.
  for (QFrame* line : findChildren<QFrame*>(QStringLiteral("loginDividerLine"))) setRole(line, KivoRole::divider, KivoColor::border());
  m_rememberedChip->setIcon(historyIcon(theme.scheme.onSurface));
  m_smsNoteIcon->setPixmap(smsPixmap(theme.scheme.primary));

  m_title->setText(tr("Login", "تسجيل الدخول"));
  m_subtitle->setText(tr("Sign in to continue shopping, tracking orders, and managing your account.",
                         "سجّل الدخول لمتابعة التسوق وتتبع الطلبات وإدارة حسابك."));
  m_googleButton->setEnabled(!busy);
  m_waitingRow->setVisible(busy);
  m_waitingText->setText(tr("Waiting for browser sign-in...", "بانتظار تسجيل الدخول في المتصفح..."));
  m_cancelButton->setText(tr("Cancel", "إلغاء"));
  m_dividerText->setText(tr("Or email / phone", "أو البريد الإلكتروني / الموبايل"));

  m_identifier->setLabel(tr("Email or phone number", "البريد الإلكتروني أو رقم الموبايل"));
  // A right-to-left mark first, so the mixed Arabic and Latin hint reads in Arabic order.
  m_identifier->setHint((arabic ? QStringLiteral("\u200F") : QString()) + QStringLiteral("you@example.com") +
                        tr(" or 010xxxxxxxx", " أو 010xxxxxxxx"));
  // Validation errors are stored in both languages and picked here, so a message already on screen
  // follows a change of language.
  m_identifier->setError(m_identifierError ? std::optional(pick(*m_identifierError)) : std::nullopt);
  m_identifier->input()->setEnabled(!busy);
  m_rememberedChip->setText(m_rememberedEmail);
  m_rememberedChip->setVisible(chipApplies());

  m_passwordSection->setVisible(current == Mode::password);
  m_password->setLabel(tr("Password", "كلمة المرور"));
  m_password->setError(m_passwordError ? std::optional(pick(*m_passwordError)) : std::nullopt);
  m_password->input()->setEnabled(!busy);
  m_password->input()->setEchoMode(m_passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
  m_eyeAction->setIcon(eyeIcon(theme.brand.mutedText, m_passwordVisible));
  m_eyeAction->setEnabled(!busy);
  {
    // When the stored choice differs from the box, setChecked() emits toggled. Unblocked, that
    // would run setRememberMe(), which writes preferences and calls refresh() from inside
    // refresh().
    const QSignalBlocker quiet(m_rememberCheck);
    m_rememberCheck->setChecked(m_rememberMe);
  }
  m_rememberCheck->setText(tr("Remember me", "تذكرني"));
  m_rememberCheck->setEnabled(!busy);
  m_forgotButton->setText(tr("Forgot password?", "نسيت كلمة المرور؟"));
  m_forgotButton->setEnabled(!busy);
  m_smsInsteadButton->setText(tr("Log in with SMS code instead", "تسجيل الدخول برمز SMS بدلاً من كلمة المرور"));
  // The link appears once the identifier reads as an Egyptian phone number, the kind that
  // runSubmit() can send a code to.
  m_smsInsteadButton->setVisible(isEgyptianPhone(m_identifier->text()));
  m_smsInsteadButton->setEnabled(!busy);

  m_smsNoteSection->setVisible(current == Mode::smsBeforeCode);
  m_smsNoteText->setText(tr("An SMS verification code will be sent to the entered phone number.",
                            "سيتم إرسال كود تحقق عبر SMS إلى رقم الهاتف المدخل."));
  m_passwordInsteadButton->setText(tr("Login with password instead", "الدخول بكلمة المرور بدلاً من ذلك"));
  m_passwordInsteadButton->setEnabled(!busy);

  m_codeSection->setVisible(current == Mode::smsCodeSent);
  m_code->setLabel(tr("Verification code sent to phone", "كود التحقق المرسل للموبايل"));
  m_code->setError(m_codeError ? std::optional(pick(*m_codeError)) : std::nullopt);
  m_code->input()->setEnabled(!busy);
  m_changePhoneButton->setText(tr("Change phone number", "تغيير الرقم"));
  m_changePhoneButton->setEnabled(!busy);
  m_passwordLoginButton->setText(tr("Login with password", "الدخول بكلمة المرور"));
  m_passwordLoginButton->setEnabled(!busy);

  const std::optional<AuthError>& error = m_deps.auth.error();
  const QString errorText = error ? loginErrorText(*error, arabic) : QString();
  m_errorArea->setVisible(error.has_value());
  m_errorText->setText(errorText);
  m_fixButton->setText(tr("How to fix?", "طريقة الحل؟"));
  m_fixButton->setVisible(error && error->kind == AuthErrorKind::googleMisconfigured);
  // refresh() runs at each change of the identifier, so the fade starts only when the text differs
  // from the one last shown. An empty text is remembered too: the same error coming back after it
  // was cleared fades in again. So does an error whose language changes.
  if (errorText != m_shownError) {
    m_shownError = errorText;
    if (!errorText.isEmpty()) {
      m_errorFade->stop();
      // Made invisible before the fade starts, so the new text does not flash at the strength the
      // last fade left behind.
      m_errorOpacity->setOpacity(0.0);
      m_errorFade->start();
    }
  }

  switch (current) {
    case Mode::password:
      m_submit->setLabel(tr("Login", "دخول"));
      break;
    case Mode::smsBeforeCode:
      m_submit->setLabel(tr("Send code", "إرسال كود التحقق"));
      break;
    case Mode::smsCodeSent:
      m_submit->setLabel(tr("Verify code", "تأكيد كود التحقق"));
      break;
  }
  m_submit->setBusy(busy);
  m_noAccount->setText(tr("No account?", "ليس لديك حساب؟"));
  m_signUpButton->setText(tr("Sign up", "إنشاء حساب"));
  m_signUpButton->setEnabled(!busy);
}

void LoginScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Language and theme come from the enclosing window: re-read them when either changes.
  const QEvent::Type type = event->type();
  if (m_built && (type == QEvent::LocaleChange || type == QEvent::PaletteChange || type == QEvent::ParentChange)) {
    refresh();
  }
}

void LoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it reappears, but the query it was opened with is handled
  // at the first one. Later queries come through setRouteQuery().
  if (m_shownOnce) return;
  m_shownOnce = true;
  handleBrowserReturn();
}

// Gives the existing screen a new query. Before the first show it is just stored, since
// showEvent() will handle it. The keep-error flag belonged to the opening, so from now on a query
// without a sign-in result clears an old error.
void LoginScreen::setRouteQuery(QHash<QString, QString> query) {
  m_query = std::move(query);
  m_keepErrorOnOpen = false;
  if (m_shownOnce) handleBrowserReturn();
}

// Drops the three old errors first and then checks what the current mode needs, so a message from
// another mode does not linger. The form is redrawn in both outcomes, and true means that no error
// was set.
bool LoginScreen::validateForm() {
  const Bi required{QStringLiteral("Required."), QStringLiteral("مطلوب.")};
  const QString identifier = m_identifier->text().trimmed();
  m_identifierError.reset();
  m_passwordError.reset();
  m_codeError.reset();
  // A text that is not an Egyptian number passes as an e-mail address if it contains '@': "ab@c"
  // is accepted, "abc" is not.
  if (identifier.isEmpty()) {
    m_identifierError = required;
  } else if (!isEgyptianPhone(identifier) && !identifier.contains(QLatin1Char('@'))) {
    m_identifierError = Bi{QStringLiteral("Please enter a valid email or phone number"),
                           QStringLiteral("يرجى إدخال بريد إلكتروني أو رقم موبايل صحيح")};
  }
  const Mode current = mode();
  // The password is tested as typed, without trimming, because spaces can be part of it.
  if (current == Mode::password && m_password->text().isEmpty()) m_passwordError = required;
  if (current == Mode::smsCodeSent && m_code->text().trimmed().size() != 6) {
    m_codeError = Bi{QStringLiteral("Enter the 6-digit verification code."),
                     QStringLiteral("اكتب كود التحقق المكون من 6 أرقام.")};
  }
  refresh();
  return !m_identifierError && !m_passwordError && !m_codeError;
}

void LoginScreen::submit() {
  // One press, one request: nothing starts while a step runs.
  if (m_deps.auth.isLoading()) return;
  // A QCoro task starts at once and carries on after the returned object is dropped. No caller
  // sees its exceptions, so runSubmit() catches them itself.
  runSubmit();
}

QCoro::Task<void> LoginScreen::runSubmit() {
  // The guard turns null if the screen is destroyed during an await. What is needed after one is
  // held in locals, and members are used again only behind this check.
  QPointer<LoginScreen> self(this);
  // The desktop has no platform autofill context to close or save into.
  if (!validateForm()) co_return;
  AuthController& auth = m_deps.auth;
  try {
    if (m_smsMode) {
      // validateForm() accepts an e-mail address in the SMS mode too, so the number has to be
      // tested once more. From here on the normalized form is used.
      const std::optional<QString> phone = normalizeEgyptianPhone(m_identifier->text());
      if (!phone) {
        showKivoSnackBar(this, pick({QStringLiteral("Please enter a valid Egyptian phone number"),
                                     QStringLiteral("يرجى إدخال رقم هاتف مصري صحيح")}));
        co_return;
      }
      if (!m_codeSentPhone) {
        const bool sent = co_await auth.sendPhoneLoginCode(*phone);
        if (!self || !sent) co_return;
        // Storing the phone moves mode() on to the code step, so the next press verifies instead
        // of sending. A failed send returned above and leaves the form where it was.
        m_codeSentPhone = *phone;
        m_code->input()->clear();
        refresh();
        co_return;
      }
      const QString code = m_code->text().trimmed();
      // The code goes with the number it was sent to, not with what the field holds now. The copy
      // also stays valid if m_codeSentPhone is reset during the await.
      const QString sentTo = *m_codeSentPhone;
      const QString referral = readReferralCode();
      const bool signedIn = co_await auth.loginWithPhoneCode(code, sentTo, referral);
      if (!signedIn || !auth.user()) co_return;
      // Done before the guard is tested: the sign-in that carried the referral succeeded, even if
      // the screen has been closed since. This function uses no member.
      clearReferralCode();
      if (self) goOnAfterSignIn();
      co_return;
    }
    const QString identifier = m_identifier->text().trimmed();
    // Read before the await, so the choice at the moment of the press is the one that gets stored.
    const bool remember = m_rememberMe;
    Preferences& prefs = m_prefs;
    co_await auth.login(identifier, m_password->text(), remember);
    // Success is read from the controller: without a user the sign-in did not go through, and
    // nothing is remembered.
    if (!auth.user()) co_return;
    // The sign-in stands even when these writes fail.
    storeRememberedAfterSignIn(prefs, remember, identifier);
    if (!self) co_return;
    if (remember) m_rememberedEmail = identifier;
    refresh();
    goOnAfterSignIn();
  } catch (const std::exception& e) {
    qWarning("login: sign-in step failed: %s", e.what());
  }
}

// Uses its arguments alone and touches no member, because runSubmit() calls it before testing
// whether the screen still exists. With `remember` off, the stored address is removed as well.
void LoginScreen::storeRememberedAfterSignIn(Preferences& prefs, bool remember, const QString& identifier) {
  prefs.setBool(QString::fromLatin1(kRememberMeKey), remember);
  if (remember) {
    prefs.setString(QString::fromLatin1(kRememberEmailKey), identifier);
  } else {
    prefs.remove(QString::fromLatin1(kRememberEmailKey));
  }
  prefs.remove(QString::fromLatin1(kRememberPasswordKey));
}

QCoro::Task<void> LoginScreen::runGoogle() {
  // The Google button calls this directly and not through submit(), so it needs its own test for a
  // running step.
  if (m_deps.auth.isLoading()) co_return;
  QPointer<LoginScreen> self(this);
  AuthController& auth = m_deps.auth;
  try {
    const QString referral = readReferralCode();
    co_await auth.loginWithGoogle(referral);
    if (!self || !auth.user()) co_return;
    clearReferralCode();
    goOnAfterSignIn();
  } catch (const std::exception& e) {
    qWarning("login: Google sign-in failed: %s", e.what());
  }
}

// Tells a sign-in result from a plain opening: a result has both `oauth` and `provider`. These two
// are trimmed and put in lower case, so " Success" still matches "success"; `state` is passed on
// exactly as received.
void LoginScreen::handleBrowserReturn() {
  const QString oauth = m_query.value(QStringLiteral("oauth")).trimmed().toLower();
  const QString provider = m_query.value(QStringLiteral("provider")).trimmed().toLower();
  const QString code = m_query.value(QStringLiteral("code")).trimmed();
  const QString reason = m_query.value(QStringLiteral("reason")).trimmed();
  const QString state = m_query.value(QStringLiteral("state"));
  if (oauth.isEmpty() || provider.isEmpty()) {
    // A plain open clears an old error, except the one this screen reopened /login to show.
    if (m_keepErrorOnOpen) return;
    // Runs from the event loop, after the show event or route change that led here is over. With
    // `this` as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { m_deps.auth.clearError(); });
    return;
  }
  // The same result may be delivered more than once, at the first show and again through
  // setRouteQuery(). A success from google with code abc and no reason gives
  // "success|google|abc|", and a repeat of the last key is ignored.
  const QString key = QStringList{oauth, provider, code, reason}.join(QLatin1Char('|'));
  if (m_lastLinkKey == key) return;
  m_lastLinkKey = key;
  QTimer::singleShot(0, this, [=, this] { finishBrowserReturn(oauth, provider, code, reason, state); });
}

// The strings are taken by value so that the coroutine owns copies. References to the timer
// lambda's captures would dangle after the first await, when that lambda is gone.
QCoro::Task<void> LoginScreen::finishBrowserReturn(QString oauth, QString provider, QString code, QString reason,
                                                   QString state) {
  QPointer<LoginScreen> self(this);
  AuthController& auth = m_deps.auth;
  try {
    // A success without a code cannot be completed, so it takes the other branch and is set as an
    // error.
    if (oauth == QLatin1String("success") && !code.isEmpty()) {
      co_await auth.completeDesktopSocialLogin(code, provider, state);
      if (!self) co_return;
      if (auth.user()) {
        goOnAfterSignIn();
        co_return;
      }
    } else {
      auth.setSocialRedirectError(provider, reason);
    }
    if (!auth.user()) {
      // Opening the plain path replaces the location that carried the result. The marker tells the
      // screen to keep the error, which a plain opening would otherwise clear.
      if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->go(QStringLiteral("/login"), LoginKeepsErrorOnOpen{});
    }
  } catch (const std::exception& e) {
    qWarning("login: browser sign-in failed: %s", e.what());
  }
}

// One sign-in can arrive here twice, from its coroutine and from onControllerChanged(); m_wentOn
// lets the first call navigate. It is set after a navigator has been found, so a call without one
// does not use it up.
void LoginScreen::goOnAfterSignIn() {
  if (m_wentOn) return;
  ScreenNavigator* nav = ScreenNavigator::of(this);
  if (!nav) return;
  m_wentOn = true;
  const QString target = m_query.value(QStringLiteral("continue")).trimmed();
  // The wanted page must be a path within the application: "/cart" is followed, while
  // "//host/page" would name another host. That form, an empty value and a text without a leading
  // slash lead to the home location.
  if (target.startsWith(QLatin1Char('/')) && !target.startsWith(QLatin1String("//"))) {
    nav->go(target);
  } else {
    nav->go(m_deps.homeLocation(m_deps.auth.user()));
  }
}

// Besides redrawing, this goes on once the controller has a user and is idle, whichever step
// brought the user in.
void LoginScreen::onControllerChanged() {
  refresh();
  const AuthController& auth = m_deps.auth;
  if (!auth.user() || auth.isLoading()) return;
  ScreenNavigator* nav = ScreenNavigator::of(this);
  // The screen can still exist while another page is current, and must not navigate away from that
  // one. "/login?continue=/cart" counts as this page, since pathOf() removes the query.
  if (!nav || pathOf(nav->currentLocation()) != QLatin1String("/login")) return;
  // Waiting for the event loop lets the code that emitted the signal return first. The state is
  // tested again because it may have changed by then.
  QTimer::singleShot(0, this, [this] {
    if (m_deps.auth.user() && !m_deps.auth.isLoading()) goOnAfterSignIn();
  });
}

void LoginScreen::onIdentifierEdited(const QString& text) {
  m_typing = true;
  m_header->setGlowing(true);
  m_typingTimer->start(std::chrono::milliseconds(kTypingIdleMs));
  if (!m_codeSentPhone) return;
  // Normalized numbers are compared, so another way of writing the same number keeps the code
  // step. A text that is no phone number gives an empty value, which differs, and the sent code is
  // dropped.
  if (normalizeEgyptianPhone(text) == m_codeSentPhone) return;
  m_codeSentPhone.reset();
  m_code->input()->clear();
  m_codeError.reset();
  refresh();
}

// Takes effect at once, without waiting for a sign-in. Switching off also forgets the address,
// both in the preferences and in the member that chipApplies() reads, so the chip disappears.
// Switching on stores no address; that happens in storeRememberedAfterSignIn().
void LoginScreen::setRememberMe(bool on) {
  m_rememberMe = on;
  m_prefs.setBool(QString::fromLatin1(kRememberMeKey), on);
  m_prefs.remove(QString::fromLatin1(kRememberPasswordKey));
  if (!on) {
    m_prefs.remove(QString::fromLatin1(kRememberEmailKey));
    m_rememberedEmail.clear();
  }
  refresh();
}

// Leaves the code step for the password. The sent phone and the typed code are dropped, so a later
// switch to SMS begins by sending a new code.
void LoginScreen::leaveSmsCode() {
  m_smsMode = false;
  m_codeSentPhone.reset();
  m_code->input()->clear();
  m_codeError.reset();
  refresh();
}

void LoginScreen::openFixDialog() {
  const bool arabic = prefersArabic(this);
  auto* dialog = new KivoDialog(this, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("loginGoogleFixDialog"));
  // open() returns at once, so the dialog outlives this function and has to delete itself when it
  // is closed; accept() from the Done button counts as closing.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  dialog->setWindowTitle(arabic ? QStringLiteral("حل مشكلة Google") : QStringLiteral("Fix Google login"));
  using namespace ui;
  Column{
      margins(20),
      spacing(14),
      Text(dialog->windowTitle()).name("loginGoogleFixTitle").font(18, 700),
      Text(QString::fromUtf8(arabic ? kFixAr : kFixEn)).name("loginGoogleFixText").with([](QLabel& l) {
        // Selectable by mouse and keyboard, so that the commands and names in the steps can be
        // copied.
        l.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        l.setTextFormat(Qt::PlainText);
      }),
      Row{Stretch(), Button(arabic ? QStringLiteral("تم") : QStringLiteral("Done")).name("loginGoogleFixDone").onClick(dialog, [dialog] {
            dialog->accept();
          })},
  }.attachTo(dialog);
  dialog->open();
}

}  // namespace kivo
