/*
 * Runs the sign-up page. The constructor builds the form, looks for a referral code and sets the
 * texts; from then on clicks, locale changes and the controller's changed signal drive it.
 * Messages and the referral value live in members, and refresh() carries them into the widgets
 * together with the controller's busy flag and error, so code that changes one of them must call
 * refresh() afterwards. submit() checks the terms, then the fields, awaits the registration, and
 * leaves the page only if the controller then has a user.
 */
#include "features/auth/presentation/screens/register_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/data/referral_code_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/auth/presentation/screens/auth_page_frame.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace kivo {

namespace {

constexpr int kMinFullNameLength = 3;

// Two interlocking rounded links, drawn so the box looks the same without an icon theme.
QPixmap linkIcon(const QColor& color, int size) {
  // The pixmap holds twice the pixels at a device ratio of 2, so a size of 18 gives 36 by 36
  // pixels shown as 18 by 18. The ratio is set before the painter opens, which lets all drawing
  // below use the logical size.
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(QPen(color, s / 10, Qt::SolidLine, Qt::RoundCap));
  // Moving the origin to the centre first makes the rotation turn the links around the middle of
  // the icon. At size 18 the first link runs from x = -8.28 to 0.72 and the second from -0.72 to
  // 8.28, so they overlap by 1.44 around the centre. The corner radius is half the height, which
  // rounds the ends fully.
  p.translate(s / 2, s / 2);
  p.rotate(-45);
  p.drawRoundedRect(QRectF(-s * 0.46, -s * 0.16, s * 0.5, s * 0.32), s * 0.16, s * 0.16);
  p.drawRoundedRect(QRectF(-s * 0.04, -s * 0.16, s * 0.5, s * 0.32), s * 0.16, s * 0.16);
  p.end();
  return pixmap;
}

// Returns the box and hands its label back through `text`, because applyTexts() sets the wording
// later. `screen` only supplies the theme colour for the icon; it does not become the parent. The
// box starts hidden, and refresh() shows it once a referral value is known.
QWidget* newInviteBox(const QWidget* screen, QLabel*& text) {
  const QColor primary = themeFor(screen).primaryText();
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("inviteBox"));
  setLook(box, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::primary().at(0.08),
                        .side = KivoColor::primary().at(0.22), .shape = {.radius = 14}});
  auto* icon = new QLabel;
  icon->setPixmap(linkIcon(primary, 18));
  text = new QLabel;
  text->setObjectName(QStringLiteral("inviteText"));
  text->setWordWrap(true);
  QFont font;
  font.setWeight(QFont::ExtraBold);
  text->setFont(font);
  setRole(text, KivoRole::primaryText);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(8);
  row->addWidget(icon);
  row->addWidget(text, 1);
  box->hide();
  return box;
}

}  // namespace

RegisterScreen::RegisterScreen(AuthController& auth, HomeLocationResolver homeLocation, const QUrl& routeAddress,
                               QWidget* parent)
    : QWidget(parent), m_auth(&auth), m_homeLocation(std::move(homeLocation)) {
  setObjectName(QStringLiteral("registerScreen"));
  m_title = newAuthTitle();
  m_fullName = new RegisterFormField(QStringLiteral("fullName"), RegisterFormField::Kind::text);
  m_email = new RegisterFormField(QStringLiteral("email"), RegisterFormField::Kind::email);
  m_password = new RegisterFormField(QStringLiteral("password"), RegisterFormField::Kind::password);
  m_confirmation = new RegisterFormField(QStringLiteral("confirmPassword"), RegisterFormField::Kind::password);
  m_inviteBox = newInviteBox(this, m_inviteText);
  m_terms = new QCheckBox;
  m_terms->setObjectName(QStringLiteral("agreeToTerms"));
  m_errorLine = newAuthErrorLine();
  m_submit = new AuthBusyButton(QStringLiteral("createAccount"));
  m_haveAccount = new QLabel;
  m_haveAccount->setObjectName(QStringLiteral("haveAccount"));
  m_signIn = newAuthTextButton(QStringLiteral("signIn"));

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("registerColumn"));
  using namespace ui;
  Column{
      spacing(14),
      newAuthLogoBand(104, 140),
      m_title,
      m_fullName,
      m_email,
      m_password,
      m_confirmation,
      m_inviteBox,  // shown only while a referral code is known
      m_terms,
      m_errorLine,
      m_submit,
      Row{Stretch(), m_haveAccount, m_signIn, Stretch()},
  }.attachTo(column);
  installAuthPageFrame(this, column, 20);

  // Set before the signal is connected, so ticking the box here does not run the handler below.
  m_terms->setChecked(m_agreedToTerms);
  connect(m_terms, &QCheckBox::toggled, this, [this](bool checked) {
    m_agreedToTerms = checked;
    // Ticking the box settles the complaint about the terms, and the error line becomes free for a
    // controller error again. Unticking adds no message; that waits for the next submit().
    if (checked) m_termsMessage.reset();
    refresh();
  });
  // The returned task is dropped on purpose: a QCoro task starts running at once and carries on
  // without its task object.
  connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
  connect(m_signIn, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/login"));
  });
  connect(&auth, &AuthController::changed, this, &RegisterScreen::refresh);

  // Has to come before applyTexts(), whose closing refresh() decides from the referral value
  // whether the invite box shows.
  loadReferralCode(routeAddress);
  applyTexts();
}

RegisterScreen::~RegisterScreen() = default;

bool RegisterScreen::isArabic() const { return prefersArabic(this); }

void RegisterScreen::loadReferralCode(const QUrl& address) {
  // The flag is set before any work, so the address and the store are consulted once per screen,
  // even if reading the store fails.
  if (m_referralLoaded) return;
  m_referralLoaded = true;
  const QString fromAddress = ReferralCodeStore::codeFromUri(address);
  QString stored;
  try {
    stored = ReferralCodeStore().read();
  } catch (const std::exception&) {
    // An unreadable store only means no pending invitation.
  }
  // A code in the address wins over the stored one: with "AB12" from the address and "CD34" in the
  // store, "AB12" is used. The store counts only when the address has none.
  const QString chosen = fromAddress.isEmpty() ? stored : fromAddress;
  if (!chosen.isEmpty() && m_referralValue.trimmed().isEmpty()) m_referralValue = chosen;
}

// Checks every field without stopping at the first failure, so the user sees all messages
// together. It only stores the results; the caller has to run refresh() to show them.
bool RegisterScreen::validate() {
  m_fullNameError.reset();
  // Outer spaces do not count towards the length: " Al " trims to 2 characters and fails, while
  // "Ali" has 3 and passes.
  if (m_fullName->text().trimmed().size() < kMinFullNameLength)
    m_fullNameError = BiText{QStringLiteral("Enter your full name."), QStringLiteral("اكتب الاسم الكامل بشكل صحيح.")};
  m_emailError = emailRuleError(m_email->text());
  m_passwordError = passwordLengthError(m_password->text());
  m_confirmationError = confirmationError(m_confirmation->text(), m_password->text());
  return !m_fullNameError && !m_emailError && !m_passwordError && !m_confirmationError;
}

QCoro::Task<> RegisterScreen::submit() {
  // A request already under way ends the call here, so a repeated click cannot start a second
  // registration.
  if (!m_auth || m_auth->isLoading()) co_return;
  // The terms come before the field rules. With the box unticked validate() does not run, and the
  // field messages stay as the last attempt left them.
  if (!m_agreedToTerms) {
    m_termsMessage = BiText{QStringLiteral("You must agree to the terms first."),
                            QStringLiteral("يجب الموافقة على الشروط أولاً.")};
    refresh();
    co_return;
  }
  const bool valid = validate();
  m_termsMessage.reset();
  // Runs before the early return, so new messages appear and those of corrected fields disappear
  // whether or not the form is valid.
  refresh();
  if (!valid) co_return;

  // The screen or the controller may be destroyed while the request is awaited. These guarded
  // pointers live in the coroutine and turn null in that case, so they must be tested after the
  // await before any member is touched.
  QPointer<RegisterScreen> self(this);
  QPointer<AuthController> auth = m_auth;
  QCoro::Task<void> request = auth->registerAccount(m_email->text().trimmed(), m_fullName->text().trimmed(),
                                                    m_password->text(), m_referralValue.trimmed());
  co_await std::move(request);
  // registerAccount() returns no result, so a signed-in user is the sign of success. Without one
  // the coroutine stops here, which keeps the stored referral code for another attempt.
  if (!self || !auth || !auth->user()) co_return;
  try {
    ReferralCodeStore().clear();
  } catch (const std::exception&) {
    // The account exists and is signed in; a code left behind only goes with a later sign-up.
  }
  const QString home = m_homeLocation(auth->user());
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(home);
}

void RegisterScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

// Sets every fixed text and the reading direction for the current locale. The closing refresh()
// then picks the stored messages again, so an error already on screen changes language with the
// labels.
void RegisterScreen::applyTexts() {
  const bool ar = isArabic();
  setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  auto pick = [ar](const char* en, const char* arabic) {
    return ar ? QString::fromUtf8(arabic) : QString::fromUtf8(en);
  };
  m_title->setText(pick("Create account", "إنشاء حساب"));
  m_fullName->setLabelAndHint(pick("Full name", "الاسم الكامل"), pick("Your name", "اسمك"));
  m_email->setLabelAndHint(pick("Email", "البريد الإلكتروني"), QStringLiteral("name@example.com"));
  m_password->setLabelAndHint(pick("Password", "كلمة المرور"), QStringLiteral("********"));
  m_confirmation->setLabelAndHint(pick("Confirm password", "تأكيد كلمة المرور"), QStringLiteral("********"));
  m_inviteText->setText(pick("Invite link applied automatically.", "تم تطبيق رابط الدعوة تلقائيا."));
  m_terms->setText(pick("I agree to the terms", "أوافق على الشروط"));
  m_submit->setLabel(pick("Create account", "إنشاء حساب"));
  m_haveAccount->setText(pick("Have an account?", "لديك حساب؟"));
  m_signIn->setText(pick("Sign in", "تسجيل الدخول"));
  refresh();
}

// Works only from the members and the controller's present state, so it may be called repeatedly,
// but not before the constructor has created the widgets. A destroyed controller counts as idle
// and without an error.
void RegisterScreen::refresh() {
  const bool ar = isArabic();
  auto shown = [ar](const std::optional<BiText>& text) { return text ? text->pick(ar) : QString(); };
  m_fullName->setError(shown(m_fullNameError));
  m_email->setError(shown(m_emailError));
  m_password->setError(shown(m_passwordError));
  m_confirmation->setError(shown(m_confirmationError));
  m_inviteBox->setVisible(!m_referralValue.trimmed().isEmpty());

  const bool busy = m_auth && m_auth->isLoading();
  // One line serves two sources, and the terms message takes precedence: after a network failure,
  // submitting with the box unticked replaces the network text until the box is ticked.
  const std::optional<BiText> line = m_termsMessage ? m_termsMessage : authErrorText(m_auth ? m_auth->error() : std::nullopt);
  m_errorLine->setText(shown(line));
  m_errorLine->setVisible(line.has_value());

  for (RegisterFormField* field : {m_fullName, m_email, m_password, m_confirmation}) field->setBusy(busy);
  m_terms->setEnabled(!busy);
  m_submit->setBusy(busy);
  m_signIn->setEnabled(!busy);
}

}  // namespace kivo
